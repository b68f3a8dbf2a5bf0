// The work-accident page "S-2210 CAC" of the eSocial screen: the chosen employee's
// occurrences, his work-accident records (S_2210) with their fields, the S-2210 send of
// the current record and its consult. The rules are esocial/SaudeOcupacional.h.
#include "GerarEsocial.h"
#include "PaginasSaude.h"

#include "CadMed.h"
#include "data/Dados.h"
#include "data/RotinasTexto.h"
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
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

constexpr int TabelaCodificacaoAcidente = 19;  // "19.24-Codific Acidente Trabalho" of the eSocial picker

ClientDataSet *acidentes()
{
    return Dados2 ? Dados2->S2210_CDS : nullptr;
}

struct Campo {
    const char *coluna, *legenda;
    int tamanho;  // 0: the field's own (dates, hours, numbers)
};

struct Radio {
    const char *coluna, *legenda;
    QStringList itens, valores;
};

} // namespace

QWidget *TFR_GerarEsocial::criaPaginaCAT()
{
    TabCAT = new QWidget;
    TabCAT->setObjectName(QStringLiteral("TabCAT"));
    QWidget *p = TabCAT;
    ClientDataSet *cat = acidentes();
    auto *fonte = cat ? new DataSource(cat, this) : nullptr;
    if (cat)
        cat->setCommandText(QStringLiteral("select * from S_2210 where MATFUN = :wmat and (EMPRESA = :wemp or EMPRESA is "
                                           "null) order by DATA_ACIDENTE, CODIGO"));

    FuncCAT = new QLineEdit(p);
    FuncCAT->setObjectName(QStringLiteral("FuncCAT"));
    FuncCAT->setReadOnly(true);
    BitBtn14 = new QPushButton(QStringLiteral("Localizar Funcionario"), p);
    BitBtn14->setObjectName(QStringLiteral("BitBtn14"));

    Ocorrencias_CDS = new ClientDataSet(QStringLiteral("Ocorrencias_CDS"), this);
    if (DMDados)
        Ocorrencias_CDS->setConnection(&DMDados->TOLV.connection());
    Ocorrencias_CDS->setCommandText(QStringLiteral("SELECT * FROM OCORRENCIAS WHERE MATFUN = :wmat AND EMPRESA = :wemp "
                                                   "ORDER BY DATINI"));
    GridOcorrencias = new DBGrid(new DataSource(Ocorrencias_CDS, this), p);
    GridOcorrencias->setObjectName(QStringLiteral("GridOcorrencias"));
    GridOcorrencias->addColumn(QStringLiteral("DATINI"), QStringLiteral("Dt. Início"), 90);
    GridOcorrencias->addColumn(QStringLiteral("DATFIM"), QStringLiteral("Dt. Final"), 90);
    GridOcorrencias->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220);
    GridOcorrencias->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"), 60);
    GridOcorrencias->setReadOnly(true);

    GridCAT = new DBGrid(fonte, p);
    GridCAT->setObjectName(QStringLiteral("GridCAT"));
    GridCAT->addColumn(QStringLiteral("DATA_ACIDENTE"), QStringLiteral("Data Acidente"), 90);
    GridCAT->addColumn(QStringLiteral("TIPO_CAT"), QStringLiteral("Tipo CAT"), 60);
    GridCAT->addColumn(QStringLiteral("TIPO_ACIDENTE"), QStringLiteral("Tipo Acidente"), 80);
    GridCAT->addColumn(QStringLiteral("RECIBO"), QStringLiteral("Recibo"), 160);
    GridCAT->addColumn(QStringLiteral("SIT_ES"), QStringLiteral("Situação"), 60);
    GridCAT->setReadOnly(true);
    if (cat)
        cat->persistentField(QStringLiteral("SIT_ES")).onGetText = [](const Field &f) {
            const QString v = f.asString().trimmed();
            return v == QLatin1String("1") ? QStringLiteral("Aceito  ") : v == QLatin1String("0") ? QStringLiteral("A Enviar") : QString();
        };

    // The record's fields, in the order of the communication.
    PainelCAT = new QWidget;
    PainelCAT->setObjectName(QStringLiteral("PainelCAT"));
    auto edita = [&](const Campo &c, QWidget *pai) -> DBEdit * {
        const QString col = QString::fromLatin1(c.coluna);
        DBEdit *e = col.startsWith(QLatin1String("DATA")) ? new DBDateEdit(fonte, col, pai) : new DBEdit(fonte, col, pai);
        e->setObjectName(QStringLiteral("Cat_") + col);
        if (c.tamanho > 0)
            e->setMaxLength(c.tamanho);
        return e;
    };
    auto radio = [&](const Radio &r, QWidget *pai) {
        auto *g = new DBRadioGroup(fonte, QString::fromLatin1(r.coluna), QString::fromUtf8(r.legenda), pai);
        g->setObjectName(QStringLiteral("Cat_") + QString::fromLatin1(r.coluna));
        g->setItems(r.itens);
        g->setValues(r.valores);
        g->setColumns(int(r.itens.size()) > 3 ? 2 : int(r.itens.size()));
        return g;
    };
    auto grupo = [&](const QString &titulo, std::initializer_list<Campo> campos, std::initializer_list<Radio> radios,
                     QFormLayout **form = nullptr) {
        auto *g = new QGroupBox(titulo, PainelCAT);
        auto *f = new QFormLayout(g);
        for (const Campo &c : campos)
            f->addRow(QString::fromUtf8(c.legenda), edita(c, g));
        for (const Radio &r : radios)
            f->addRow(radio(r, g));
        if (form)
            *form = f;
        return g;
    };
    const QStringList simNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
    const QStringList sn = {QStringLiteral("S"), QStringLiteral("N")};
    QFormLayout *fAcidente = nullptr, *fLocal = nullptr, *fAtestado = nullptr;
    auto *gAcidente = grupo(QStringLiteral("Acidente"),
                            {{"DATA_ACIDENTE", "Data do Acidente", 0},
                             {"HORA_ACIDENTE", "Hora do Acidente", 0},
                             {"ANTES_ACIDENTE", "Horas Trabalhadas Antes", 0},
                             {"COD_ACIDENTE", "Situação Geradora (Tab 16)", 9},
                             {"DATA_OBITO", "Data do Óbito", 0},
                             {"RECIBO_CAT", "Recibo CAT de Origem", 40}},
                            {{"TIPO_CAT", "Tipo de CAT", {QStringLiteral("1 Inicial"), QStringLiteral("2 Reabertura"), QStringLiteral("3 Óbito")},
                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
                             {"OBITO", "Houve Óbito", simNao, sn},
                             {"COMUNIC_AP", "Com Policia", simNao, sn},
                             {"EMITIDA_POR", "Emitida por", {QStringLiteral("Empregador"), QStringLiteral("Ordem Judicial"), QStringLiteral("Órgão Fiscalizador")},
                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}}},
                            &fAcidente);
    auto *tipoAcidente = edita({"TIPO_ACIDENTE", "", 9}, gAcidente);
    TipoAcid = new QPushButton(QStringLiteral("..."), gAcidente);
    TipoAcid->setObjectName(QStringLiteral("TipoAcid"));
    TipoAcid->setMaximumWidth(32);
    auto *lTipo = new QHBoxLayout;
    lTipo->addWidget(tipoAcidente);
    lTipo->addWidget(TipoAcid);
    fAcidente->insertRow(1, QStringLiteral("Tipo de Acidente  (Tab 24) "), lTipo);

    auto *gLocal = grupo(QStringLiteral("Local do Acidente"),
                         {{"DESC_LOCAL", "Descrição do Local", 200},
                          {"COD_LOCAL", "Cód. Ambiente", 30},
                          {"TIPO_LOG", "Tipo Logradouro", 4},
                          {"LOGRADOURO", "Logradouro", 100},
                          {"NUMERO", "Número", 10},
                          {"COMPLEMENTO", "Complemento", 30},
                          {"BAIRRO", "Bairro", 60},
                          {"COD_IBGE", "Município (IBGE)", 7},
                          {"UF_LOCAL", "UF", 2},
                          {"PAIS_LOCAL", "País", 3},
                          {"CEP_EXTERIOR", "Cód. Postal Exterior", 12},
                          {"TIPO_INSC", "Tipo Inscrição do Local", 1},
                          {"INSCRICAO", "Inscrição do Local", 14}},
                         {{"LOCAL_ACIDENTE", "Tipo de Local do Acidente",
                           {QStringLiteral("1 Estab. do empregador"), QStringLiteral("2 Estab. no exterior"),
                            QStringLiteral("3 Estab. de terceiros"), QStringLiteral("4 Via pública"),
                            QStringLiteral("5 Área rural"), QStringLiteral("6 Embarcação"), QStringLiteral("9 Outros")},
                           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("9")}}},
                         &fLocal);
    fLocal->insertRow(7, QStringLiteral("CEP"), edita({"CEP_LOCAL", "", 8}, gLocal));
    // The address search stays at hand while the record is only browsed.
    BTCep = new QPushButton(QStringLiteral("CEP do Local do Acidente"), p);
    BTCep->setObjectName(QStringLiteral("BTCep"));

    auto *gAtestado = grupo(QStringLiteral("Lesão e Atestado Médico"),
                            {{"COD_PARTE", "Parte Atingida (Tab 13)", 9},
                             {"AGENTE_CAUSADOR", "Agente Causador (Tab 14)", 9},
                             {"CNES", "CNES", 7},
                             {"DATA_ATEND", "Data do Atendimento", 0},
                             {"HORA_ATEND", "Hora do Atendimento", 0},
                             {"DURACAO", "Duração do Tratamento (dias)", 0},
                             {"COD_LESAO", "Natureza da Lesão (Tab 17)", 9},
                             {"DESC_LESAO", "Descrição da Lesão", 200},
                             {"DIAGNOSTICO", "Diagnóstico Provável", 100},
                             {"COD_CID", "CID", 4}},
                            {{"PARTE_ATINGIDA", "Lateralidade",
                              {QStringLiteral("Não aplicável"), QStringLiteral("Esquerda"), QStringLiteral("Direita"), QStringLiteral("Ambas")},
                              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
                             {"INDIC_INTERN", "Houve Internação", simNao, sn},
                             {"IND_AFAST", "Houve Afastamento", simNao, sn}},
                            &fAtestado);
    auto *medico = new DBLookupComboBox(gAtestado);
    medico->setObjectName(QStringLiteral("Cat_COD_MEDICO"));
    medico->setDataSource(fonte);
    medico->setDataField(QStringLiteral("COD_MEDICO"));
    if (Dados2)
        medico->setLookup(new DataSource(Dados2->Medicos_CDS, this), QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    PesMedCat = new QPushButton(QStringLiteral("..."), gAtestado);
    PesMedCat->setObjectName(QStringLiteral("PesMedCat"));
    PesMedCat->setMaximumWidth(32);
    auto *lMed = new QHBoxLayout;
    lMed->addWidget(medico, 1);
    lMed->addWidget(PesMedCat);
    fAtestado->addRow(QStringLiteral("Médico Emitente"), lMed);
    auto *obsMedico = new DBMemo(fonte, QStringLiteral("OBS_MEDICO"), gAtestado);
    obsMedico->setObjectName(QStringLiteral("Cat_OBS_MEDICO"));
    obsMedico->setMaximumHeight(50);
    fAtestado->addRow(QStringLiteral("Observação Médica"), obsMedico);
    auto *obsCat = new DBMemo(fonte, QStringLiteral("OBS_CAT"), gAcidente);
    obsCat->setObjectName(QStringLiteral("Cat_OBS_CAT"));
    obsCat->setMaximumHeight(50);
    fAcidente->addRow(QStringLiteral("Observação da CAT"), obsCat);

    auto *lPainel = new QHBoxLayout(PainelCAT);
    lPainel->addWidget(gAcidente, 1, Qt::AlignTop);
    lPainel->addWidget(gLocal, 1, Qt::AlignTop);
    lPainel->addWidget(gAtestado, 1, Qt::AlignTop);
    auto *rolagem = new QScrollArea(p);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(PainelCAT);

    IncCat = new QPushButton(QStringLiteral("Incluir"), p);
    IncCat->setObjectName(QStringLiteral("IncCat"));
    AltCat = new QPushButton(QStringLiteral("Alterar"), p);
    AltCat->setObjectName(QStringLiteral("AltCat"));
    ExcCat = new QPushButton(QStringLiteral("Excluir"), p);
    ExcCat->setObjectName(QStringLiteral("ExcCat"));
    SalCat = new QPushButton(QStringLiteral("Salvar"), p);
    SalCat->setObjectName(QStringLiteral("SalCat"));
    CanCat = new QPushButton(QStringLiteral("Cancelar"), p);
    CanCat->setObjectName(QStringLiteral("CanCat"));
    auto *envio = new QGroupBox(QStringLiteral("Gerar e Enviar xml"), p);
    BT2210 = new QPushButton(QStringLiteral("Gerar"), envio);
    BT2210->setObjectName(QStringLiteral("BT2210"));
    RetCat = new QPushButton(QStringLiteral("Consultar"), envio);
    RetCat->setObjectName(QStringLiteral("RetCat"));
    BtExcCat = new QPushButton(QStringLiteral("Excluir"), envio);
    BtExcCat->setObjectName(QStringLiteral("BtExcCat"));
    BtExcCat->setToolTip(QStringLiteral("Exclui no eSocial (S-3000) o envio escolhido no histórico"));
    auto *lEnvio = new QHBoxLayout(envio);
    lEnvio->addWidget(BT2210);
    lEnvio->addWidget(RetCat);
    lEnvio->addWidget(BtExcCat);
    auto *historico = new QGroupBox(QStringLiteral("Historico de Envios"), p);
    GridHistCAT = new DBGrid(DM_ESocial ? DM_ESocial->Controle_DS : nullptr, historico);
    GridHistCAT->setObjectName(QStringLiteral("GridHistCAT"));
    colunasHistorico(GridHistCAT);
    (new QVBoxLayout(historico))->addWidget(GridHistCAT);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Funcionário"), p));
    topo->addWidget(FuncCAT, 2);
    topo->addWidget(BitBtn14);
    topo->addStretch(1);
    auto *listas = new QHBoxLayout;
    listas->addWidget(GridOcorrencias, 2);
    listas->addWidget(GridCAT, 2);
    listas->addWidget(historico, 3);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {IncCat, AltCat, ExcCat, SalCat, CanCat})
        botoes->addWidget(b);
    botoes->addWidget(BTCep);
    botoes->addStretch(1);
    botoes->addWidget(envio);
    auto *layout = new QVBoxLayout(p);
    layout->addLayout(topo);
    layout->addLayout(listas, 1);
    layout->addLayout(botoes);
    layout->addWidget(rolagem, 3);

    CadCAT = nullptr;
    if (fonte) {
        CadCAT = new CadastroPadrao(fonte, this);
        CadCAT->setTabela(QStringLiteral("S_2210"));
        CadCAT->setButton(CadastroPadrao::Novo, IncCat);
        CadCAT->setButton(CadastroPadrao::Alterar, AltCat);
        CadCAT->setButton(CadastroPadrao::Excluir, ExcCat);
        CadCAT->setButton(CadastroPadrao::Salvar, SalCat);
        CadCAT->setButton(CadastroPadrao::Cancelar, CanCat);
        CadCAT->enableWhileBrowsing(GridCAT);
        CadCAT->enableWhileBrowsing(envio);
        CadCAT->enableWhileBrowsing(BitBtn14);
        CadCAT->enableWhileEditing(PainelCAT);
        CadCAT->showWhileEditing(TipoAcid);
        CadCAT->showWhileEditing(PesMedCat);
        CadCAT->setBefore(CadastroPadrao::Novo, [this] {
            if (m_matCAT > 0)
                return true;
            ShowMessage(QStringLiteral("Localize o funcionário antes de incluir a CAT."));
            return false;
        });
        CadCAT->setAfter(CadastroPadrao::Novo, [this, cat] {
            cat->fieldByName(QStringLiteral("MATFUN")).setAsInteger(m_matCAT);
            cat->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
            cat->fieldByName(QStringLiteral("SIT_ES")).setAsString(QStringLiteral("0"));
            cat->fieldByName(QStringLiteral("TIPO_CAT")).setAsString(QStringLiteral("1"));
        });
        for (auto acao : {CadastroPadrao::Salvar, CadastroPadrao::Cancelar, CadastroPadrao::Excluir})
            CadCAT->setAfter(acao, [this] { S2210_DSDataChange(); });
        connect(cat, &ClientDataSet::afterScrolled, this, [this, cat] {
            if (cat->state() != DataSetState::Insert)
                guarded([&] { S2210_DSDataChange(); });
        });
    }
    connect(BitBtn14, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn14Click(); }); });
    connect(TipoAcid, &QPushButton::clicked, this, [this] { guarded([&] { TipoAcidClick(); }); });
    connect(BTCep, &QPushButton::clicked, this, [this] { guarded([&] { BTCepClick(); }); });
    connect(PesMedCat, &QPushButton::clicked, this, [this] { guarded([&] { PesMedCatClick(); }); });
    connect(BT2210, &QPushButton::clicked, this, [this] { guarded([&] { BT2210Click(); }); });
    connect(RetCat, &QPushButton::clicked, this, [this] { guarded([&] { RetCatClick(); }); });
    connect(BtExcCat, &QPushButton::clicked, this, [this] { guarded([&] { BtExcCatClick(); }); });
    BT2210->setVisible(false);
    RetCat->setVisible(false);
    BtExcCat->setVisible(false);
    if (CadCAT)
        CadCAT->updateState();
    return TabCAT;
}

void TFR_GerarEsocial::BitBtn14Click()
{
    const int escolhido = pesquisaFuncionario();
    if (escolhido == 0)
        return;
    m_matCAT = escolhido;
    FuncCAT->setText(StrZero(m_matCAT, 5) + QLatin1Char('-')
                     + DMDados->CDS_Funcionarios->fieldByName(QStringLiteral("NOME")).asString());
    Ocorrencias_CDS->close();
    Ocorrencias_CDS->paramByName(QStringLiteral("wmat")).setValue(m_matCAT);
    Ocorrencias_CDS->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    Ocorrencias_CDS->open();
    if (ClientDataSet *cat = acidentes()) {
        cat->close();
        cat->paramByName(QStringLiteral("wmat")).setValue(m_matCAT);
        cat->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
        cat->open();
    }
    if (Dados2 && !Dados2->Medicos_CDS->active())
        Dados2->Medicos_CDS->open();
    S2210_DSDataChange();
}

void TFR_GerarEsocial::TipoAcidClick()
{
    ClientDataSet *cat = acidentes();
    if (!editando(cat) || !DM_ESocial)
        return;
    const int resultado = openScreen(QStringLiteral("TFR_TabEsocial"), this, [](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(TabelaCodificacaoAcidente);
    });
    ClientDataSet &tb24 = *DM_ESocial->TB24_CDS;
    if (resultado == mrCancel || !temLinha(&tb24))
        return;
    cat->fieldByName(QStringLiteral("TIPO_ACIDENTE")).setAsString(tb24.fieldByName(QStringLiteral("TB24_COD")).asString().trimmed());
}

void TFR_GerarEsocial::BTCepClick()
{
    ClientDataSet *cat = acidentes();
    if (!temLinha(cat))
        return;
    auto t = [&](const char *c) { return cat->fieldByName(QString::fromLatin1(c)).asString().trimmed(); };
    const QString titulo = t("TIPO_LOG") + QLatin1Char(' ') + t("LOGRADOURO") + QLatin1Char(' ') + t("NUMERO")
        + QStringLiteral(" Bairro..: ") + t("BAIRRO");
    runAction(QStringLiteral("TFR_PagWeb"), this,
              {{QStringLiteral("endereco"), QStringLiteral("EnderecoBuscaCep")}, {QStringLiteral("titulo"), titulo}});
}

void TFR_GerarEsocial::PesMedCatClick()
{
    ClientDataSet *cat = acidentes();
    if (!editando(cat))
        return;
    const QVariant codigo = escolheProfissional(this);
    if (!codigo.isNull())
        cat->fieldByName(QStringLiteral("COD_MEDICO")).setAsInteger(codigo.toInt());
}

void TFR_GerarEsocial::S2210_DSDataChange()
{
    ClientDataSet *cat = acidentes();
    BT2210->setVisible(false);
    RetCat->setVisible(false);
    if (m_matCAT <= 0)
        return;
    historicoDe(m_matCAT, QString(), {QStringLiteral("S-2210")});
    if (!temLinha(cat))
        return;
    BT2210->setVisible(cat->fieldByName(QStringLiteral("SIT_ES")).asString().trimmed() != QLatin1String("1"));
    ClientDataSet *c = DM_ESocial ? DM_ESocial->Controle_CDS : nullptr;
    RetCat->setVisible(temLinha(c) && !c->fieldByName(QStringLiteral("PROTOCOLO")).asString().trimmed().isEmpty()
                       && c->fieldByName(QStringLiteral("RECIBO")).asString().trimmed().isEmpty());
    BtExcCat->setVisible(historicoExcluivel(QStringLiteral("S-2210")));
}

void TFR_GerarEsocial::BtExcCatClick()
{
    excluiDoHistorico(QStringLiteral("S-2210"));
    S2210_DSDataChange();
}

void TFR_GerarEsocial::BT2210Click()
{
    ClientDataSet *cat = acidentes();
    if (!temLinha(cat) || !DM_ESocial || !DMDados)
        return;
    const int codigo = int(cat->fieldByName(QStringLiteral("CODIGO")).asInteger());
    EnvioSaude envio = envioSaude(*this);
    if (envio.acidente(codigo).enviado) {
        cat->refresh();
        cat->locate(QStringLiteral("CODIGO"), QVariantList{codigo});
    }
    S2210_DSDataChange();
}

void TFR_GerarEsocial::RetCatClick()
{
    ClientDataSet *cat = acidentes();
    if (!temLinha(cat) || !DM_ESocial || !DMDados)
        return;
    const int codigo = int(cat->fieldByName(QStringLiteral("CODIGO")).asInteger());
    EnvioSaude envio = envioSaude(*this);
    if (envio.consultaAcidente(codigo).aceito) {
        cat->refresh();
        cat->locate(QStringLiteral("CODIGO"), QVariantList{codigo});
    }
    S2210_DSDataChange();
}

} // namespace zuzaz
