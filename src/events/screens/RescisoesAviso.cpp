// The terminations screen's notice tab ("Aviso Prévio"), its configuration tab, the
// calculation, averages, extras and print menus: the parts of TFR_Rescisoes added on
// top of the header operations of Rescisoes.cpp.
#include "Rescisoes.h"

#include "events/AvisoPrevio.h"
#include "events/CalculoRescisao.h"
#include "events/DireitosRescisao.h"
#include "events/Rescisao.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/MediasVariaveis.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

} // namespace

void TFR_Rescisoes::montaAviso()
{
    TabAviso = new QWidget(PageControl1);
    TabAviso->setObjectName(S("TabAviso"));
    PageControl1->addTab(TabAviso, S("Aviso Prévio"));

    Aviso_CDS = new ClientDataSet(S("Aviso_CDS"), this);
    Aviso_CDS->setConnection(&DMDados->TOLV.connection());
    Aviso_CDS->setCommandText(QString::fromLatin1(SqlAvisos));
    Aviso_CDS->setUpdateTable(S("RESCISAO_AVISO"));
    Aviso_CDS->setKeyFields(S("CODIGO"));
    Aviso_DS = new DataSource(Aviso_CDS, this);

    DBGridAviso = new DBGrid(Aviso_DS, TabAviso);
    DBGridAviso->setObjectName(S("DBGridAviso"));
    DBGridAviso->setReadOnly(true);
    DBGridAviso->addColumn(S("MATFUN"), S("Código"), 60);
    DBGridAviso->addColumn(S("NOME"), S("Nome"), 260);
    DBGridAviso->addColumn(S("ADMISSAO"), S("Admissão"), 90);
    DBGridAviso->addColumn(S("DATA_AVISO"), S("Dt. Aviso"), 90);
    DBGridAviso->addColumn(S("DATA_SAIDA"), S("Dt. Saída"), 90);
    DBGridAviso->addColumn(S("DIAS_AVISO"), S("Dias"), 50);

    DTAvisoIni = new QDateEdit(TabAviso);
    DTAvisoIni->setObjectName(S("DTAvisoIni"));
    setupDatePicker(DTAvisoIni);
    DTAvisoFim = new QDateEdit(TabAviso);
    DTAvisoFim->setObjectName(S("DTAvisoFim"));
    setupDatePicker(DTAvisoFim);
    auto botao = [this](QPushButton *&b, const char *nome, const char *texto) {
        b = new QPushButton(S(texto), TabAviso);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
    };
    botao(BTExecutar, "BTExecutar", "Executar");
    botao(BTNovAviso, "BTNovAviso", "Novo");
    botao(BTSalAviso, "BTSalAviso", "Salvar");
    botao(BTExcAviso, "BTExcAviso", "Excluir");
    botao(BTCanAviso, "BTCanAviso", "Cancelar");
    botao(BTCancelaAviso, "BTCancelaAviso", "Cancelar Aviso");
    botao(BTGerar, "BTGerar", "Gerar");
    botao(BTImpAviso, "BTImpAviso", "Imprimir");
    BTGerar->setToolTip(S("Gera a rescisão deste aviso"));

    auto edit = [this](DBEdit *&e, const char *campo, QWidget *pai) {
        e = new DBEdit(Aviso_DS, QString::fromLatin1(campo), pai);
        e->setObjectName(S("DB") + QString::fromLatin1(campo));
    };
    GBAviso = new QGroupBox(S("Aviso"), TabAviso);
    GBAviso->setObjectName(S("GBAviso"));
    edit(DBDATA_AVISO, "DATA_AVISO", GBAviso);
    edit(DBDATA_SAIDA, "DATA_SAIDA", GBAviso);
    edit(DBDIAS_AVISO, "DIAS_AVISO", GBAviso);
    edit(DBDIAS_ANTES, "DIAS_ANTES", GBAviso);
    edit(DBADMISSAO, "ADMISSAO", GBAviso);
    DBADMISSAO->setDataReadOnly(true);
    edit(DBOBS_AVISO, "OBS_AVISO", GBAviso);
    RGTipoAviso = new DBRadioGroup(Aviso_DS, S("TIPO_AVISO"), S("Tipo"), GBAviso);
    RGTipoAviso->setObjectName(S("RGTipoAviso"));
    RGTipoAviso->setItems({S("Indenizado Empregador/Empregado"), S("Indenizado Empregado/Empregador"),
                           S("Trabalhado Empregado/Empregador"), S("Trabalhado Empregador/Empregado")});
    RGTipoAviso->setValues({S("0"), S("1"), S("2"), S("3")});
    RGTipoES = new DBRadioGroup(Aviso_DS, S("TIPO"), S("Tipo eSocial"), GBAviso);
    RGTipoES->setObjectName(S("RGTipoES"));
    RGTipoES->setItems({S("1 - Trabalhado, 2 horas a menos por dia"), S("2 - Trabalhado, dias corridos a menos"),
                        S("4 - Dado pelo empregado"), S("5 - Rural, um dia a menos por semana"),
                        S("6 - Acordo entre as partes")});
    RGTipoES->setValues({S("1"), S("2"), S("4"), S("5"), S("6")});
    RGReducao = new DBRadioGroup(Aviso_DS, S("REDUCAO"), S("Redução da Jornada"), GBAviso);
    RGReducao->setObjectName(S("RGReducao"));
    RGReducao->setItems({S("02 horas diárias"), S("07 Dias ")});
    RGReducao->setValues({S("2"), S("7")});
    edit(DBIND_CUMP, "IND_CUMP", GBAviso);
    DBIND_CUMP->setToolTip(S("0 total, 1 parcial por novo emprego, 2 parcial pelo empregador, 3 outro parcial, "
                             "4 indenizado ou não exigido"));
    auto *ga = new QGridLayout(GBAviso);
    const std::pair<const char *, QWidget *> campos[] = {{"Data Aviso", DBDATA_AVISO}, {"Data Saída", DBDATA_SAIDA},
                                                          {"Dias", DBDIAS_AVISO},        {"Dias/Descanso", DBDIAS_ANTES},
                                                          {"Admissão", DBADMISSAO},       {"Cumprimento", DBIND_CUMP}};
    int col = 0;
    for (const auto &[rotulo, w] : campos) {
        ga->addWidget(new QLabel(S(rotulo), GBAviso), 0, col);
        ga->addWidget(w, 1, col++);
    }
    ga->addWidget(RGTipoAviso, 2, 0, 1, 3);
    ga->addWidget(RGTipoES, 2, 3, 1, 3);
    ga->addWidget(RGReducao, 3, 0, 1, 3);
    ga->addWidget(new QLabel(S("Observações (eSocial)"), GBAviso), 4, 0, 1, 6);
    ga->addWidget(DBOBS_AVISO, 5, 0, 1, 6);

    GBCancelamento = new QGroupBox(S("Em Caso de Cancelamento (eSocial)"), TabAviso);
    GBCancelamento->setObjectName(S("GBCancelamento"));
    edit(DBDATA_CANC, "DATA_CANC", GBCancelamento);
    edit(DBOBS_CANC, "OBS_CANC", GBCancelamento);
    RGMotCanc = new DBRadioGroup(Aviso_DS, S("MOT_CANC"), S("Motivo Cancelamnto"), GBCancelamento);
    RGMotCanc->setObjectName(S("RGMotCanc"));
    RGMotCanc->setItems({S("1 - Reconsideração"), S("2 - Determinação judicial"), S("3 - Determinação legal"),
                         S("9 - Outros")});
    RGMotCanc->setValues({S("1"), S("2"), S("3"), S("9")});
    auto *gc = new QGridLayout(GBCancelamento);
    gc->addWidget(new QLabel(S("Data"), GBCancelamento), 0, 0);
    gc->addWidget(DBDATA_CANC, 1, 0);
    gc->addWidget(RGMotCanc, 0, 1, 2, 1);
    gc->addWidget(new QLabel(S("Observações"), GBCancelamento), 2, 0, 1, 2);
    gc->addWidget(DBOBS_CANC, 3, 0, 1, 2);

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(S("Período"), TabAviso));
    periodo->addWidget(DTAvisoIni);
    periodo->addWidget(DTAvisoFim);
    periodo->addWidget(BTExecutar);
    periodo->addStretch(1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BTNovAviso, BTSalAviso, BTExcAviso, BTCanAviso, BTCancelaAviso, BTGerar, BTImpAviso})
        botoes->addWidget(b);
    botoes->addStretch(1);
    auto *l = new QVBoxLayout(TabAviso);
    l->addLayout(periodo);
    l->addWidget(DBGridAviso, 1);
    l->addWidget(GBAviso);
    l->addWidget(GBCancelamento);
    l->addLayout(botoes);
    GBCancelamento->setVisible(false);
    GBAviso->setVisible(false);

    connect(Aviso_CDS, &ClientDataSet::layoutReset, this, [this] { mostraBotoesAviso(); });
    connect(Aviso_CDS, &ClientDataSet::dataChanged, this, [this] {
        mostraBotoesAviso();
        const QString tipo = Aviso_CDS->active() && !Aviso_CDS->isEmpty()
                                 ? Aviso_CDS->fieldByName(S("TIPO_AVISO")).asString().trimmed()
                                 : QString();
        RGReducao->setVisible(tipo == QLatin1String("2") || tipo == QLatin1String("3"));
    });
}

bool TFR_Rescisoes::avisoEditando() const
{
    const DataSetState s = Aviso_CDS->state();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

void TFR_Rescisoes::mostraBotoesAviso()
{
    const bool ed = avisoEditando();
    for (QPushButton *b : {BTNovAviso, BTExcAviso, BTGerar, BTImpAviso, BTExecutar})
        b->setVisible(!ed);
    for (QPushButton *b : {BTSalAviso, BTCanAviso})
        b->setVisible(ed);
    BTCancelaAviso->setVisible(ed && Aviso_CDS->state() == DataSetState::Edit);
    DBGridAviso->setEnabled(!ed);
    if (!ed) {
        GBAviso->setVisible(false);
        GBCancelamento->setVisible(false);
    }
}

void TFR_Rescisoes::BTExecutarClick()
{
    Aviso_CDS->close();
    Aviso_CDS->paramByName(S("WTAB")).setAsInteger(sessao().NumTabSalarios);
    Aviso_CDS->paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
    Aviso_CDS->paramByName(S("WINI")).setAsDate(DTAvisoIni->date());
    Aviso_CDS->paramByName(S("WFIM")).setAsDate(DTAvisoFim->date());
    Aviso_CDS->open();
    mostraBotoesAviso();
}

int TFR_Rescisoes::escolheFuncionario()
{
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
        func.open();
    }
    const int resultado = openScreen(S("TFR_PesquisaFunc"), this, [](QDialog &d) {
        if (auto *filtro = d.findChild<DBRadioGroup *>(S("RadioGroup1")))
            filtro->setItemIndex(1);
    });
    if (resultado == mrCancel || func.isEmpty())
        return 0;
    return int(func.fieldByName(S("CODIGO")).asInteger());
}

void TFR_Rescisoes::posicionaFuncionario(int matFun)
{
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
        func.open();
    }
    if (!func.locate(S("CODIGO"), {matFun}))
        return;
    ClientDataSet &sind = *DMDados->CDS_Sindicatos;
    if (!sind.active())
        sind.open();
    sind.locate(S("CNPJ"), {func.fieldByName(S("CNPJSIND")).asString().trimmed()});
}

void TFR_Rescisoes::BTNovAvisoClick()
{
    const Sessao &s = sessao();
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (escolheFuncionario() == 0)
        return;
    if (!Aviso_CDS->active())
        BTExecutarClick();
    Aviso_CDS->append();
    Aviso_CDS->fieldByName(S("MATFUN")).setAsInteger(func.fieldByName(S("CODIGO")).asInteger());
    Aviso_CDS->fieldByName(S("EMPRESA")).setAsInteger(s.CodEmpresa);
    Aviso_CDS->fieldByName(S("ADMISSAO")).setAsDate(func.fieldByName(S("ADMISSAO")).asDate());
    Aviso_CDS->fieldByName(S("NOME")).setAsString(func.fieldByName(S("NOME")).asString());
    GBAviso->setVisible(true);
    GBCancelamento->setVisible(false);
    mostraBotoesAviso();
    RGTipoES->setFocus();
}

void TFR_Rescisoes::DBDATA_AVISOExit()
{
    if (!avisoEditando() || !DBDATA_AVISO->commit())
        return;
    const QDate dataAviso = Aviso_CDS->fieldByName(S("DATA_AVISO")).asDate();
    if (!dataAviso.isValid())
        return;
    const QDate admissao = AdmissaoFuncionario(DMDados->TOLV.connection(), sessao().CodEmpresa,
                                               int(Aviso_CDS->fieldByName(S("MATFUN")).asInteger()));
    const AvisoCalculado a = CalculaAvisoPrevio(DMDados->TOLV.connection(), admissao, dataAviso);
    Aviso_CDS->fieldByName(S("DATA_SAIDA")).setAsDate(a.saida);
    Aviso_CDS->fieldByName(S("DIAS_AVISO")).setAsInteger(a.dias);
    Aviso_CDS->fieldByName(S("DIAS_ANTES")).setAsInteger(a.diasAntes);
}

void TFR_Rescisoes::BTSalAvisoClick()
{
    if (!avisoEditando())
        return;
    for (DBEdit *e : {DBDATA_AVISO, DBDATA_SAIDA, DBDIAS_AVISO, DBDIAS_ANTES, DBIND_CUMP, DBOBS_AVISO, DBDATA_CANC,
                      DBOBS_CANC})
        if (!e->commit())
            return;
    const int matFun = int(Aviso_CDS->fieldByName(S("MATFUN")).asInteger());
    Aviso_CDS->post();
    if (Aviso_CDS->applyUpdates(0) > 0)
        return;
    BTExecutarClick();
    Aviso_CDS->locate(S("MATFUN"), {matFun});
}

void TFR_Rescisoes::BTExcAvisoClick()
{
    if (avisoEditando() || !Aviso_CDS->active() || Aviso_CDS->isEmpty())
        return;
    DMDados->ConfirmaExclusao(*Aviso_CDS);
    mostraBotoesAviso();
}

void TFR_Rescisoes::BTCanAvisoClick()
{
    Aviso_CDS->cancel();
    mostraBotoesAviso();
}

void TFR_Rescisoes::BTCancelaAvisoClick()
{
    if (!Aviso_CDS->active() || Aviso_CDS->isEmpty())
        return;
    if (!avisoEditando())
        Aviso_CDS->edit();
    GBAviso->setVisible(false);
    GBCancelamento->setVisible(true);
    mostraBotoesAviso();
    GBCancelamento->setVisible(true);
    DBDATA_CANC->setFocus();
}

void TFR_Rescisoes::BTGerarClick()
{
    if (avisoEditando() || !Aviso_CDS->active() || Aviso_CDS->isEmpty())
        return;
    const Sessao &s = sessao();
    db::Connection &c = DMDados->TOLV.connection();
    AvisoParaRescisao a;
    a.matFun = int(Aviso_CDS->fieldByName(S("MATFUN")).asInteger());
    a.dataAviso = Aviso_CDS->fieldByName(S("DATA_AVISO")).asDate();
    a.dataSaida = Aviso_CDS->fieldByName(S("DATA_SAIDA")).asDate();
    a.diasAviso = int(Aviso_CDS->fieldByName(S("DIAS_AVISO")).asInteger());
    a.indenizado = AvisoIndenizado(Aviso_CDS->fieldByName(S("TIPO_AVISO")).asString(),
                                   Aviso_CDS->fieldByName(S("IND_CUMP")).asString());
    const QString erro = VerificaGerarRescisao(c, s.CodEmpresa, a.matFun);
    if (!erro.isEmpty()) {
        ShowMessage(erro);
        return;
    }
    const auto f = c.execute(S("select setor, salario, fixos from funcionarios where codigo = ? and emp = ?"),
                             {a.matFun, s.CodEmpresa});
    if (f.rows.empty()) {
        ShowMessage(TextoFuncionarioNaoLocalizado);
        return;
    }
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    cds.setFiltered(false);
    AcrescentaRescisaoDoAviso(cds, s.CodEmpresa, a, f.rows[0][0].toString().trimmed(),
                              Currency::fromVariant(f.rows[0][1]).value_or(Currency()),
                              Currency::fromVariant(f.rows[0][2]).value_or(Currency()));
    DireitosPendentes = S("S");
    DMDados->CDS_RdeRes->close();
    PageControl1->setCurrentWidget(TabRescisoes);
    mostraBotoes();
    DBCODAFT->setFocus();
}

void TFR_Rescisoes::BTGerarAvisoClick()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (editando() || !cds.active() || cds.isEmpty())
        return;
    if (!Aviso_CDS->active())
        BTExecutarClick();
    AcrescentaAvisoDaRescisao(*Aviso_CDS, sessao().CodEmpresa, int(cds.fieldByName(S("CODIGO")).asInteger()),
                              cds.fieldByName(S("AVISO")).asDate(), cds.fieldByName(S("SAIDA")).asDate());
    Aviso_CDS->fieldByName(S("NOME")).setAsString(cds.fieldByName(S("NOME")).asString());
    Aviso_CDS->fieldByName(S("ADMISSAO")).setAsDate(cds.fieldByName(S("ADMISSAO")).asDate());
    PageControl1->setCurrentWidget(TabAviso);
    GBAviso->setVisible(true);
    mostraBotoesAviso();
    GBAviso->setVisible(true);
}

// --- configuration -----------------------------------------------------------------------

void TFR_Rescisoes::montaConfiguracao()
{
    TabConfiguracao = new QWidget(PageControl1);
    TabConfiguracao->setObjectName(S("TabConfiguracao"));
    PageControl1->addTab(TabConfiguracao, S("Configuração"));
    DBGridOcorrencias = new DBGrid(DMDados->DS_TabOco, TabConfiguracao);
    DBGridOcorrencias->setObjectName(S("DBGridOcorrencias"));
    DBGridOcorrencias->setReadOnly(true);
    DBGridOcorrencias->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridOcorrencias->addColumn(S("DESCRICAO"), S("Descrição"), 380);
    Direitos_CDS = new ClientDataSet(S("Direitos_CDS"), this);
    Direitos_CDS->setConnection(&DMDados->TOLV.connection());
    Direitos_CDS->setCommandText(S("select * from rescisoes_direitos where codaft = :WAFT order by descricao"));
    Direitos_CDS->setUpdateTable(S("RESCISOES_DIREITOS"));
    Direitos_CDS->setKeyFields(S("CODIGO"));
    Direitos_CDS->persistentField(S("TIPO")).onGetText = [](const Field &f) {
        return f.asInteger() == 0 ? S("0 - Paga") : S("1 - Não paga");
    };
    DBGridDireitos = new DBGrid(new DataSource(Direitos_CDS, this), TabConfiguracao);
    DBGridDireitos->setObjectName(S("DBGridDireitos"));
    DBGridDireitos->setReadOnly(true);
    DBGridDireitos->addColumn(S("CODRES"), S("Campo"), 60);
    DBGridDireitos->addColumn(S("CODRDE"), S("Nosso Cód"), 70);
    DBGridDireitos->addColumn(S("DESCRICAO"), S("Descrição"), 320);
    DBGridDireitos->addColumn(S("TIPO"), S("Tipo"), 100);
    auto *l = new QVBoxLayout(TabConfiguracao);
    l->addWidget(new QLabel(S("Tipos de Afastamentos"), TabConfiguracao));
    l->addWidget(DBGridOcorrencias, 1);
    l->addWidget(new QLabel(S("Clique Duplo no Grid Acima para visualizar verbas"), TabConfiguracao));
    l->addWidget(DBGridDireitos, 1);
    connect(DBGridOcorrencias, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridOcorrenciasDblClick(); }); });
    connect(DBGridDireitos, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridDireitosDblClick(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        guarded([this] {
            ClientDataSet &cds = *DMDados->CDS_Rescisoes;
            if (PageControl1->currentWidget() == TabRescisoes && !editando())
                aplicaFiltroPeriodo();
            const bool ha = cds.active() && !cds.isEmpty();
            mostraDireitosCausa(ha ? int(cds.fieldByName(S("CODAFT")).asInteger()) : 0);
        });
    });
}

void TFR_Rescisoes::mostraDireitosCausa(int causa)
{
    Direitos_CDS->close();
    Direitos_CDS->paramByName(S("WAFT")).setAsInteger(causa);
    Direitos_CDS->open();
}

void TFR_Rescisoes::DBGridOcorrenciasDblClick()
{
    ClientDataSet &oco = *DMDados->CDS_TabOco;
    if (oco.active() && !oco.isEmpty())
        mostraDireitosCausa(int(oco.fieldByName(S("CODIGO")).asInteger()));
}

void TFR_Rescisoes::DBGridDireitosDblClick()
{
    if (!Direitos_CDS->active() || Direitos_CDS->isEmpty())
        return;
    Direitos_CDS->edit();
    Field &tipo = Direitos_CDS->fieldByName(S("TIPO"));
    tipo.setAsInteger(tipo.asInteger() == 0 ? 1 : 0);
    Direitos_CDS->post();
    Direitos_CDS->applyUpdates(0);
}

// --- calculation, averages, extras, prints ----------------------------------------------

void TFR_Rescisoes::BtCal1Click()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (editando() || !cds.active() || cds.isEmpty())
        return;
    const int codigo = int(cds.fieldByName(S("CODIGO")).asInteger());
    const int via = int(cds.fieldByName(S("VIARES")).asInteger());
    CalculaRescisao(*DMDados);
    cds.locate(S("CODIGO;VIARES"), {codigo, via});
    VerRdeRes();
    mostraMultaFGTS();
    mostraBotoes();
}

void TFR_Rescisoes::calculaMedias()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (!cds.active() || cds.isEmpty())
        return;
    db::Connection &c = DMDados->TOLV.connection();
    const PeriodoMedia p = PeriodoMediasRescisao(c, sessao().CodEmpresa, int(cds.fieldByName(S("CODIGO")).asInteger()),
                                                 cds.fieldByName(S("SAIDA")).asDate());
    const QVariant aceito = runAction(S("TFR_CalcMedias"), this,
                                      {{S("MATFUN"), p.matFun},
                                       {S("EMPRESA"), p.empresa},
                                       {S("DATAINI"), p.inicio},
                                       {S("DATAFIM"), p.fim},
                                       {S("PARA"), int(p.para)},
                                       {S("LIBERADO"), cds.fieldByName(S("STATUS")).asInteger() != 0},
                                       {S("FIMAQU"), p.fimAquisitivo}});
    if (!aceito.toBool())
        return;
    GravaMediasRescisao(*DMDados, ResumoMedias(c, p));
}

void TFR_Rescisoes::BTMediasClick()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (editando() || !cds.active() || cds.isEmpty())
        return;
    const int codigo = int(cds.fieldByName(S("CODIGO")).asInteger());
    const int via = int(cds.fieldByName(S("VIARES")).asInteger());
    calculaMedias();
    cds.locate(S("CODIGO;VIARES"), {codigo, via});
    VerRdeRes();
}

void TFR_Rescisoes::BTExtrasClick()
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (editando() || !cds.active() || cds.isEmpty())
        return;
    const int codigo = int(cds.fieldByName(S("CODIGO")).asInteger());
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
        func.open();
    }
    if (!func.locate(S("CODIGO"), {codigo})) {
        ShowMessage(TextoFuncionarioNaoLocalizado);
        return;
    }
    openScreen(S("TFR_ExtraInd"), this);
    BtCal1Click();
}

void TFR_Rescisoes::BTManualClick()
{
    const QString manual = S("C:\\Velmo\\Manuais\\002-Manual de Instruções.pdf");
    if (!QFileInfo::exists(paths::mapPath(manual))) {
        ShowMessage(S("Arquivo de Ajuda não Localizado"));
        return;
    }
    runAction(S("TFR_VerPDF"), this, {{S("documento"), manual}, {S("descricao"), S("002-Manual de Instruções")}});
}

void TFR_Rescisoes::montaImpressao()
{
    // The documents of a termination and the notice letters are report forms of their own,
    // opened by name.
    MenuImprimir = new QMenu(this);
    MenuImprimir->setObjectName(S("MenuImprimir"));
    const std::pair<const char *, const char *> documentos[] = {
        {"Rescisão", "TFR_PrintRescisaoNovo"},
        {"Rescisão Modelo Ant", "TFR_PrintRescisao"},
        {"Termo de Quitação", "TFR_PrintTermoQuitacaoRescisao"},
        {"Termo de homologação", "TFR_PrintTermoHomologacaoRescisao"},
        {"Relatório", "TFR_PrintRelrescisoes"},
        {"Extrato Médias", "TFR_PrintMediasRescisao"},
        {"Seguro Desemprego", "TFR_PrintSeguro"}};
    for (const auto &[titulo, tela] : documentos) {
        const QString nome = S(tela);
        setScreenCaption(nome, S(titulo));
        MenuImprimir->addAction(S(titulo), this, [this, nome] { guarded([this, nome] { imprime(nome); }); });
    }
    BTImprimir->setMenu(MenuImprimir);

    MenuImpAviso = new QMenu(this);
    MenuImpAviso->setObjectName(S("MenuImpAviso"));
    const std::pair<const char *, const char *> cartas[] = {
        {"1 - Empregador / Empregado", "TFR_PrintAviso"},    {"2 - Empregado / Empregador", "TFR_PrintAvso1"},
        {"3 - Empregado / Empregador", "TFR_PrintAviso2"},   {"4 - Empregador / Empregado", "TFR_PrintAviso3"},
        {"5 - Término Contrato Experiência", "TFR_PrintComTerCont"}};
    MenuImpAviso->addSection(S("Idenizado"));
    int n = 0;
    for (const auto &[titulo, tela] : cartas) {
        if (n == 2)
            MenuImpAviso->addSection(S("Trabalhado"));
        if (n == 4)
            MenuImpAviso->addSeparator();
        ++n;
        const QString nome = S(tela);
        setScreenCaption(nome, S(titulo));
        MenuImpAviso->addAction(S(titulo), this, [this, nome] {
            guarded([this, nome] {
                if (Aviso_CDS->active() && !Aviso_CDS->isEmpty())
                    runAction(nome, this,
                              {{S("EMPRESA"), sessao().CodEmpresa},
                               {S("MATFUN"), int(Aviso_CDS->fieldByName(S("MATFUN")).asInteger())}});
            });
        });
    }
    BTImpAviso->setMenu(MenuImpAviso);
}

void TFR_Rescisoes::imprime(const QString &tela)
{
    ClientDataSet &cds = *DMDados->CDS_Rescisoes;
    if (!cds.active() || cds.isEmpty())
        return;
    if (tela == QLatin1String("TFR_PrintMediasRescisao")) {
        const PeriodoMedia p = PeriodoMediasRescisao(DMDados->TOLV.connection(), sessao().CodEmpresa,
                                                     int(cds.fieldByName(S("CODIGO")).asInteger()),
                                                     cds.fieldByName(S("SAIDA")).asDate());
        runAction(tela, this,
                  {{S("MATFUN"), p.matFun}, {S("EMPRESA"), p.empresa}, {S("DATAINI"), p.inicio},
                   {S("DATAFIM"), p.fim}, {S("PARA"), int(p.para)}});
        return;
    }
    const int codigo = int(cds.fieldByName(S("CODIGO")).asInteger());
    const int via = int(cds.fieldByName(S("VIARES")).asInteger());
    // The termination form and the terms print the termination's amounts: never those of a
    // termination changed since it was calculated, and the clerk is told of a fine that
    // lacks the FGTS balance before the form goes out.
    const bool documentoDaRescisao =
        tela == QLatin1String("TFR_PrintRescisaoNovo") || tela == QLatin1String("TFR_PrintRescisao") ||
        tela == QLatin1String("TFR_PrintTermoQuitacaoRescisao") ||
        tela == QLatin1String("TFR_PrintTermoHomologacaoRescisao");
    if (documentoDaRescisao) {
        db::Connection &c = DMDados->TOLV.connection();
        const QString calculo = VerificaCalculoEmDia(c, {sessao().CodEmpresa, codigo, via}, S("imprimir"));
        if (!calculo.isEmpty()) {
            ShowMessage(calculo);
            return;
        }
        const QString semSaldo =
            AvisoSaldoFgts(PercentualMultaDaCausa(c, int(cds.fieldByName(S("CODAFT")).asInteger())),
                           cds.fieldByName(S("SALDO_RESCISAO")).asCurrency());
        if (!semSaldo.isEmpty() && !prompter().confirm(semSaldo + S(" Imprimir assim mesmo?"), S("Multa FGTS")))
            return;
    }
    VerRdeRes();
    if (tela == QLatin1String("TFR_PrintRelrescisoes"))
        runAction(tela, this,
                  {{S("EMPRESA"), sessao().CodEmpresa}, {S("DATAINI"), DTIni->date()}, {S("DATAFIM"), DTFim->date()}});
    else
        runAction(tela, this, {{S("EMPRESA"), sessao().CodEmpresa}, {S("CODIGO"), codigo}, {S("VIARES"), via}});
    cds.locate(S("CODIGO;VIARES"), {codigo, via});
    linhaMudou();
}

} // namespace zuzaz
