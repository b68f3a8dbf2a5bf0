// The health page "S-2220 Monit Saúde" of the eSocial screen: the employee's ASO records
// (S_2220) with the clinical exams of each (S_2220EXAMES), the S-2220 send of the current
// ASO and its consult. The rules are esocial/SaudeOcupacional.h.
#include "GerarEsocial.h"
#include "PaginasSaude.h"

#include "CadMed.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/DMDados2.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "esocial/SaudeOcupacional.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

constexpr int TabelaProcedimentos = 22;  // "22.27-Procedimentos Diag" of the eSocial picker

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

CadastroPadrao *manutencao(QObject *dono, DataSource *fonte, const QString &tabela,
                           std::initializer_list<QPushButton *> botoes)
{
    auto *c = new CadastroPadrao(fonte, dono);
    c->setTabela(tabela);
    int i = 0;
    for (QPushButton *b : botoes)
        c->setButton(CadastroPadrao::Acao(i++), b);
    return c;
}

} // namespace

EnvioSaude envioSaude(TFR_GerarEsocial &tela)
{
    EnvioSaude envio(*DM_ESocial, DMDados->TOLV.connection());
    envio.empresa = sessao().CodEmpresa;
    envio.indRetif = tela.TipoEnvio->itemIndex() + 1;
    envio.verProc = estadoESocial().wVerProc;
    envio.envia = [&tela](const QString &evento, const monitor::VarianteEnvio &variante,
                          const std::function<bool(ArquivoEvento &)> &escreve) {
        return tela.Envia(evento, variante, escreve);
    };
    envio.valida = [&tela] { return tela.ValidaEnvioTrabalhador(); };
    envio.consulta = [&tela](const GravaJunto &junto) { tela.ConsultaProtocolo(junto); };
    return envio;
}

QWidget *TFR_GerarEsocial::criaPaginaSaude()
{
    TabSaude = new QWidget;
    TabSaude->setObjectName(QStringLiteral("TabSaude"));
    QWidget *p = TabSaude;
    ClientDataSet *aso = Dados2 ? Dados2->S2220_CDS : nullptr;
    ClientDataSet *exames = Dados2 ? Dados2->S2220Exe_CDS : nullptr;
    auto *fAso = aso ? new DataSource(aso, this) : nullptr;
    auto *fExame = exames ? new DataSource(exames, this) : nullptr;
    auto *fMedicos = Dados2 ? new DataSource(Dados2->Medicos_CDS, this) : nullptr;
    if (aso)
        aso->setCommandText(QStringLiteral("select * from S_2220 where MATFUN = :WMAT and (EMPRESA = :wemp or EMPRESA "
                                           "is null) order by DATA_ASO, CODIGO"));
    if (exames)
        exames->setCommandText(QStringLiteral("select * from S_2220EXAMES where ID_S2220 = :wid order by DATA, CODIGO"));

    FuncSaude = new QLineEdit(p);
    FuncSaude->setObjectName(QStringLiteral("FuncSaude"));
    FuncSaude->setReadOnly(true);
    BitBtn31 = botao(p, "BitBtn31", QStringLiteral("..."));
    BitBtn31->setToolTip(QStringLiteral("Localizar Funcionário"));
    BitBtn31->setMaximumWidth(32);

    // The ASO records.
    GrupoAso = new QGroupBox(QStringLiteral("Informações do Exame Médico Ocupacional"), p);
    GrupoAso->setObjectName(QStringLiteral("GrupoAso"));
    GridAso = new DBGrid(fAso, GrupoAso);
    GridAso->setObjectName(QStringLiteral("GridAso"));
    GridAso->addColumn(QStringLiteral("DATA_ASO"), QStringLiteral("Data ASO"), 90);
    GridAso->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50);
    GridAso->addColumn(QStringLiteral("RESULTADO"), QStringLiteral("Resultado"), 70);
    GridAso->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"), 80);
    GridAso->setReadOnly(true);
    PainelAso = new QWidget(GrupoAso);
    PainelAso->setObjectName(QStringLiteral("PainelAso"));
    auto *tipo = new DBRadioGroup(fAso, QStringLiteral("TIPO"), QStringLiteral("Tipo de Exame ocupacional"), PainelAso);
    tipo->setObjectName(QStringLiteral("TipoAso"));
    tipo->setItems({QStringLiteral("Admissional"), QStringLiteral("Periódico"), QStringLiteral("Retorno ao Trabalho"),
                    QStringLiteral("Mudança de Função"), QStringLiteral("Monitoração Pontual"),
                    QStringLiteral("Demissional")});
    tipo->setValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                     QStringLiteral("4"), QStringLiteral("9")});
    tipo->setColumns(3);
    auto *dataAso = new DBDateEdit(fAso, QStringLiteral("DATA_ASO"), PainelAso);
    dataAso->setObjectName(QStringLiteral("DataAso"));
    auto *resultado = new DBRadioGroup(fAso, QStringLiteral("RESULTADO"), QStringLiteral("Resultado"), PainelAso);
    resultado->setObjectName(QStringLiteral("ResultadoAso"));
    resultado->setItems({QStringLiteral("Apto"), QStringLiteral("Inapto")});
    resultado->setValues({QStringLiteral("A"), QStringLiteral("I")});
    resultado->setColumns(2);
    IncASO = botao(PainelAso, "IncASO", QStringLiteral("Novo"));
    AltASO = botao(PainelAso, "AltASO", QStringLiteral("Alterar"));
    ExcASO = botao(PainelAso, "ExcASO", QStringLiteral("Excluir"));
    SalASO = botao(PainelAso, "SalASO", QStringLiteral("Salvar"));
    CanASO = botao(PainelAso, "CanASO", QStringLiteral("Cancelar"));
    auto *envio = new QGroupBox(QStringLiteral("Gerar e Enviar xml"), PainelAso);
    BT2220 = botao(envio, "BT2220", QStringLiteral("Gerar"));
    RetSaude = botao(envio, "RetSaude", QStringLiteral("Consultar"));
    BtExcSaude = botao(envio, "BtExcSaude", QStringLiteral("Excluir"));
    BtExcSaude->setToolTip(QStringLiteral("Exclui no eSocial (S-3000) o envio escolhido no histórico"));
    auto *lEnvio = new QHBoxLayout(envio);
    lEnvio->addWidget(BT2220);
    lEnvio->addWidget(RetSaude);
    lEnvio->addWidget(BtExcSaude);
    auto *dataResultado = new QHBoxLayout;
    dataResultado->addWidget(new QLabel(QStringLiteral("Data do ASO"), PainelAso));
    dataResultado->addWidget(dataAso);
    dataResultado->addWidget(resultado);
    dataResultado->addStretch(1);
    auto *bAso = new QHBoxLayout;
    for (QPushButton *b : {IncASO, AltASO, ExcASO, SalASO, CanASO})
        bAso->addWidget(b);
    bAso->addStretch(1);
    bAso->addWidget(envio);
    auto *lPainel = new QVBoxLayout(PainelAso);
    lPainel->setContentsMargins(0, 0, 0, 0);
    lPainel->addWidget(tipo);
    lPainel->addLayout(dataResultado);
    lPainel->addLayout(bAso);
    lPainel->addStretch(1);
    auto *lAso = new QHBoxLayout(GrupoAso);
    lAso->addWidget(GridAso, 1);
    lAso->addWidget(PainelAso, 1);

    // The clinical exams of the current ASO.
    GrupoExames = new QGroupBox(QStringLiteral("Detalhe das avaliações clinica"), p);
    GrupoExames->setObjectName(QStringLiteral("GrupoExames"));
    GridExames = new DBGrid(fExame, GrupoExames);
    GridExames->setObjectName(QStringLiteral("GridExames"));
    GridExames->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 90);
    GridExames->addColumn(QStringLiteral("COD_PROC"), QStringLiteral("Procedimento"), 90);
    GridExames->addColumn(QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 50);
    GridExames->addColumn(QStringLiteral("IND_RESULT"), QStringLiteral("Resultado"), 70);
    GridExames->setReadOnly(true);
    auto *pExame = new QWidget(GrupoExames);
    pExame->setObjectName(QStringLiteral("PainelExame"));
    auto *dataExame = new DBDateEdit(fExame, QStringLiteral("DATA"), pExame);
    dataExame->setObjectName(QStringLiteral("DataExame"));
    auto *proc = new DBEdit(fExame, QStringLiteral("COD_PROC"), pExame);
    proc->setObjectName(QStringLiteral("CodProc"));
    proc->setMaxLength(4);
    proc->setFixedWidth(60);
    Pesq27 = botao(pExame, "Pesq27", QStringLiteral("..."));
    Pesq27->setMaximumWidth(32);
    auto *ordem = new DBRadioGroup(fExame, QStringLiteral("ORDEM"), QStringLiteral("Ordem"), pExame);
    ordem->setObjectName(QStringLiteral("OrdemExame"));
    ordem->setItems({QStringLiteral("1 Inicial"), QStringLiteral("2 Sequêncial")});
    ordem->setValues({QStringLiteral("1"), QStringLiteral("2")});
    ordem->setColumns(2);
    auto *indicacao = new DBRadioGroup(fExame, QStringLiteral("IND_RESULT"), QStringLiteral("Indicação dos Resultados"),
                                       pExame);
    indicacao->setObjectName(QStringLiteral("IndResult"));
    indicacao->setItems({QStringLiteral("1 Normal"), QStringLiteral("2 Alterado"), QStringLiteral("3 Estável"),
                         QStringLiteral("4 Agravamento")});
    indicacao->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    indicacao->setColumns(2);
    auto medicoCombo = [&](const char *coluna, const char *nome) {
        auto *c = new DBLookupComboBox(pExame);
        c->setObjectName(QString::fromLatin1(nome));
        c->setDataSource(fExame);
        c->setDataField(QString::fromLatin1(coluna));
        if (fMedicos)
            c->setLookup(fMedicos, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
        return c;
    };
    auto *medicoAso = medicoCombo("MEDICO_ASO", "MedicoAso");
    auto *medicoPcmso = medicoCombo("MEDICO_PCMSO", "MedicoPcmso");
    PesMed1 = botao(pExame, "PesMed1", QStringLiteral("..."));
    PesMed1->setMaximumWidth(32);
    PesMed2 = botao(pExame, "PesMed2", QStringLiteral("..."));
    PesMed2->setMaximumWidth(32);
    auto *obs = new DBMemo(fExame, QStringLiteral("OBSERVACAO"), pExame);
    obs->setObjectName(QStringLiteral("ObsExame"));
    obs->setMaximumHeight(40);
    IncPCM = botao(GrupoExames, "IncPCM", QStringLiteral("Novo"));
    AltPCM = botao(GrupoExames, "AltPCM", QStringLiteral("Alterar"));
    ExcPCM = botao(GrupoExames, "ExcPCM", QStringLiteral("Excluir"));
    SalPCM = botao(GrupoExames, "SalPCM", QStringLiteral("Salvar"));
    CanPCM = botao(GrupoExames, "CanPCM", QStringLiteral("Cancelar"));
    auto linha = [](std::initializer_list<QWidget *> ws) {
        auto *l = new QHBoxLayout;
        for (QWidget *w : ws)
            l->addWidget(w);
        return l;
    };
    auto *fExames = new QFormLayout;
    fExames->addRow(QStringLiteral("Data"), dataExame);
    fExames->addRow(QStringLiteral("Procedimento Diagnóstico"), linha({proc, Pesq27}));
    fExames->addRow(QStringLiteral("Médico emitente ASO"), linha({medicoAso, PesMed1}));
    fExames->addRow(QStringLiteral("Médico Resp. PCMSO"), linha({medicoPcmso, PesMed2}));
    fExames->addRow(QStringLiteral("Observação"), obs);
    auto *bExame = new QHBoxLayout;
    for (QPushButton *b : {IncPCM, AltPCM, ExcPCM, SalPCM, CanPCM})
        bExame->addWidget(b);
    bExame->addStretch(1);
    auto *radiosExame = new QHBoxLayout;
    radiosExame->addWidget(ordem);
    radiosExame->addWidget(indicacao, 1);
    auto *lpExame = new QVBoxLayout(pExame);
    lpExame->setContentsMargins(0, 0, 0, 0);
    lpExame->addLayout(fExames);
    lpExame->addLayout(radiosExame);
    // The exam buttons stay outside the panel that is enabled only while editing.
    auto *lGrade = new QVBoxLayout;
    lGrade->addWidget(GridExames, 1);
    lGrade->addLayout(bExame);
    auto *lExames = new QHBoxLayout(GrupoExames);
    lExames->addLayout(lGrade, 1);
    lExames->addWidget(pExame, 1);

    auto *historico = new QGroupBox(QStringLiteral("Historico de Envios"), p);
    GridHistSaude = new DBGrid(DM_ESocial ? DM_ESocial->Controle_DS : nullptr, historico);
    GridHistSaude->setObjectName(QStringLiteral("GridHistSaude"));
    colunasHistorico(GridHistSaude);
    (new QVBoxLayout(historico))->addWidget(GridHistSaude);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Funcionário"), p));
    topo->addWidget(FuncSaude, 1);
    topo->addWidget(BitBtn31);
    topo->addStretch(1);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(GrupoExames, 3);
    baixo->addWidget(historico, 2);
    auto *layout = new QVBoxLayout(p);
    layout->addLayout(topo);
    layout->addWidget(GrupoAso, 1);
    layout->addLayout(baixo, 1);

    CadAso = CadExame = nullptr;
    if (fAso && fExame) {
        CadAso = manutencao(this, fAso, QStringLiteral("S_2220"), {IncASO, AltASO, ExcASO, SalASO, CanASO});
        CadAso->enableWhileBrowsing(GridAso);
        CadAso->enableWhileBrowsing(envio);
        CadAso->enableWhileBrowsing(GrupoExames);
        CadAso->enableWhileBrowsing(BitBtn31);
        CadAso->enableWhileEditing(tipo);
        CadAso->enableWhileEditing(dataAso);
        CadAso->enableWhileEditing(resultado);
        CadAso->setAfter(CadastroPadrao::Novo, [this, aso] {
            aso->fieldByName(QStringLiteral("MATFUN")).setAsInteger(m_matExclusao);
            aso->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
            aso->fieldByName(QStringLiteral("SIT_ES")).setAsString(QStringLiteral("0"));
        });
        // An ASO is removed with nothing of it left behind: its exams go first.
        CadAso->setBefore(CadastroPadrao::Excluir, [exames] {
            if (!temLinha(exames))
                return true;
            ShowMessage(QStringLiteral("Exclua os exames deste ASO antes de excluí-lo."));
            return false;
        });
        for (auto acao : {CadastroPadrao::Salvar, CadastroPadrao::Cancelar, CadastroPadrao::Excluir})
            CadAso->setAfter(acao, [this] { S2220_DSDataChange(); });

        CadExame = manutencao(this, fExame, QStringLiteral("S_2220EXAMES"), {IncPCM, AltPCM, ExcPCM, SalPCM, CanPCM});
        CadExame->enableWhileBrowsing(GridExames);
        CadExame->enableWhileBrowsing(GrupoAso);
        CadExame->enableWhileBrowsing(BitBtn31);
        CadExame->enableWhileEditing(pExame);
        for (QWidget *w : {static_cast<QWidget *>(Pesq27), static_cast<QWidget *>(PesMed1), static_cast<QWidget *>(PesMed2)})
            CadExame->showWhileEditing(w);
        CadExame->setBefore(CadastroPadrao::Novo, [aso] {
            if (temLinha(aso) && aso->fieldByName(QStringLiteral("CODIGO")).asInteger() > 0)
                return true;
            ShowMessage(QStringLiteral("Grave o ASO antes de incluir os exames."));
            return false;
        });
        CadExame->setAfter(CadastroPadrao::Novo, [aso, exames] {
            exames->fieldByName(QStringLiteral("ID_S2220")).setAsInteger(aso->fieldByName(QStringLiteral("CODIGO")).asInteger());
            exames->fieldByName(QStringLiteral("SIT_ES")).setAsString(QStringLiteral("0"));
        });
        connect(fAso, &DataSource::stateChanged, this, [this] { guarded([&] { S2220_DSStateChange(); }); });
        connect(fExame, &DataSource::stateChanged, this, [this] { guarded([&] { S2220Exe_DSStateChange(); }); });
        connect(aso, &ClientDataSet::afterScrolled, this, [this, aso] {
            if (aso->state() != DataSetState::Insert)
                guarded([&] { S2220_DSDataChange(); });
        });
    }
    connect(BitBtn31, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn31Click(); }); });
    connect(Pesq27, &QPushButton::clicked, this, [this] { guarded([&] { Pesq27Click(); }); });
    connect(PesMed1, &QPushButton::clicked, this, [this] { guarded([&] { PesMed1Click(); }); });
    connect(PesMed2, &QPushButton::clicked, this, [this] { guarded([&] { PesMed2Click(); }); });
    connect(BT2220, &QPushButton::clicked, this, [this] { guarded([&] { BT2220Click(); }); });
    connect(RetSaude, &QPushButton::clicked, this, [this] { guarded([&] { RetSaudeClick(); }); });
    connect(BtExcSaude, &QPushButton::clicked, this, [this] { guarded([&] { BtExcSaudeClick(); }); });
    GrupoAso->setVisible(false);
    GrupoExames->setVisible(false);
    BT2220->setVisible(false);
    RetSaude->setVisible(false);
    BtExcSaude->setVisible(false);
    S2220_DSStateChange();
    S2220Exe_DSStateChange();
    return TabSaude;
}

void TFR_GerarEsocial::BitBtn31Click()
{
    // The employee pick of the exclusion page, which also sets its month and history.
    BitBtn45Click();
    ClientDataSet *aso = Dados2 ? Dados2->S2220_CDS : nullptr;
    if (m_matExclusao == 0 || !aso)
        return;
    FuncSaude->setText(Edit16->text());
    aso->close();
    aso->paramByName(QStringLiteral("WMAT")).setValue(m_matExclusao);
    aso->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    aso->open();
    if (!Dados2->Medicos_CDS->active())
        Dados2->Medicos_CDS->open();
    GrupoAso->setVisible(true);
    GrupoExames->setVisible(true);
    S2220_DSDataChange();
}

void TFR_GerarEsocial::S2220_DSStateChange()
{
    if (CadAso)
        CadAso->updateState();
}

void TFR_GerarEsocial::S2220Exe_DSStateChange()
{
    if (CadExame)
        CadExame->updateState();
}

void TFR_GerarEsocial::S2220_DSDataChange()
{
    ClientDataSet *aso = Dados2 ? Dados2->S2220_CDS : nullptr;
    ClientDataSet *exames = Dados2 ? Dados2->S2220Exe_CDS : nullptr;
    BT2220->setVisible(false);
    RetSaude->setVisible(false);
    if (!aso || !exames)
        return;
    const int codigo = temLinha(aso) ? int(aso->fieldByName(QStringLiteral("CODIGO")).asInteger()) : 0;
    exames->close();
    exames->paramByName(QStringLiteral("wid")).setValue(codigo);
    exames->open();
    if (!temLinha(aso)) {
        historicoDe(m_matExclusao, QStringLiteral("------"), {QStringLiteral("S-2220")});
        return;
    }
    historicoDe(m_matExclusao, QString(), {QStringLiteral("S-2220")});
    BT2220->setVisible(aso->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed() != QLatin1String("1"));
    ClientDataSet *c = DM_ESocial ? DM_ESocial->Controle_CDS : nullptr;
    RetSaude->setVisible(temLinha(c) && !c->fieldByName(QStringLiteral("PROTOCOLO")).asString().trimmed().isEmpty()
                         && c->fieldByName(QStringLiteral("RECIBO")).asString().trimmed().isEmpty());
    BtExcSaude->setVisible(historicoExcluivel(QStringLiteral("S-2220")));
}

void TFR_GerarEsocial::BtExcSaudeClick()
{
    excluiDoHistorico(QStringLiteral("S-2220"));
    S2220_DSDataChange();
}

void TFR_GerarEsocial::Pesq27Click()
{
    ClientDataSet *exames = Dados2 ? Dados2->S2220Exe_CDS : nullptr;
    if (!editando(exames) || !DM_ESocial)
        return;
    const int resultado = openScreen(QStringLiteral("TFR_TabEsocial"), this, [](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(TabelaProcedimentos);
    });
    ClientDataSet &tb27 = *DM_ESocial->TB27_CDS;
    if (resultado == mrCancel || !temLinha(&tb27))
        return;
    exames->fieldByName(QStringLiteral("COD_PROC")).setAsString(tb27.fieldByName(QStringLiteral("TB27_COD")).asString().trimmed());
}

void TFR_GerarEsocial::PesMed1Click()
{
    ClientDataSet *exames = Dados2 ? Dados2->S2220Exe_CDS : nullptr;
    if (!editando(exames))
        return;
    const QVariant codigo = escolheProfissional(this);
    if (!codigo.isNull())
        exames->fieldByName(QStringLiteral("MEDICO_ASO")).setAsInteger(codigo.toInt());
}

void TFR_GerarEsocial::PesMed2Click()
{
    ClientDataSet *exames = Dados2 ? Dados2->S2220Exe_CDS : nullptr;
    if (!editando(exames))
        return;
    const QVariant codigo = escolheProfissional(this);
    if (!codigo.isNull())
        exames->fieldByName(QStringLiteral("MEDICO_PCMSO")).setAsInteger(codigo.toInt());
}

void TFR_GerarEsocial::BT2220Click()
{
    ClientDataSet *aso = Dados2 ? Dados2->S2220_CDS : nullptr;
    if (!temLinha(aso) || !DM_ESocial || !DMDados)
        return;
    EnvioSaude envio = envioSaude(*this);
    envio.monitoramento(int(aso->fieldByName(QStringLiteral("CODIGO")).asInteger()));
    S2220_DSDataChange();
}

void TFR_GerarEsocial::RetSaudeClick()
{
    ClientDataSet *aso = Dados2 ? Dados2->S2220_CDS : nullptr;
    if (!temLinha(aso) || !DM_ESocial || !DMDados)
        return;
    const int codigo = int(aso->fieldByName(QStringLiteral("CODIGO")).asInteger());
    EnvioSaude envio = envioSaude(*this);
    if (envio.consultaMonitoramento(codigo).aceito) {
        aso->refresh();
        aso->locate(QStringLiteral("CODIGO"), QVariantList{codigo});
    }
    S2220_DSDataChange();
}

} // namespace zuzaz
