// The register tabs of the SIGA screen: "Atos", "Cargos_Sistema", "Setores" and
// "Atos de Pessoal".
#include "Siga.h"

#include "statutory/ArquivoSIGA.h"
#include "statutory/CodigosSIGA.h"
#include "statutory/FolhaMesSIGA.h"

#include "data/RegistroFixo.h"
#include "data/RotinasSistema.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

struct Campo {
    const char *campo;
    const char *titulo;
};

// A dataset of the screen over one table of the company.
ClientDataSet *tabela(QObject *dono, db::Connection *con, const char *nome, const QString &sql, const char *tabela,
                      const char *chaves)
{
    auto *c = new ClientDataSet(S(nome), dono);
    if (con)
        c->setConnection(con);
    c->setCommandText(sql);
    c->setUpdateTable(S(tabela));
    c->setKeyFields(S(chaves));
    return c;
}

// The edits of a register, in columns of label and field.
QGridLayout *edicoes(QWidget *pagina, DataSource *fonte, const char *prefixo, std::initializer_list<Campo> campos,
                     int colunas = 2)
{
    auto *grade = new QGridLayout;
    int i = 0;
    for (const auto &c : campos) {
        auto *e = new DBEdit(fonte, S(c.campo), pagina);
        e->setObjectName(S(prefixo) + S(c.campo));
        grade->addWidget(new QLabel(S(c.titulo), pagina), i / colunas, (i % colunas) * 2);
        grade->addWidget(e, i / colunas, (i % colunas) * 2 + 1);
        ++i;
    }
    return grade;
}

DBRadioGroup *radio(QWidget *pagina, DataSource *fonte, const char *campo, const char *titulo,
                    const QStringList &itens, const QStringList &valores)
{
    auto *r = new DBRadioGroup(fonte, S(campo), S(titulo), pagina);
    r->setObjectName(S("RG") + S(campo));
    r->setItems(itens);
    r->setValues(valores);
    r->setColumns(itens.size() > 3 ? 3 : itens.size());
    return r;
}

// A bar without some of its actions: their buttons leave the bar for good.
void semAcoes(MaintenanceBar *barra, std::initializer_list<CadastroPadrao::Acao> acoes)
{
    for (CadastroPadrao::Acao a : acoes) {
        QAbstractButton *b = barra->cadastro().button(a);
        barra->cadastro().setButton(a, nullptr);
        if (b)
            b->hide();
    }
}

void soAlterar(MaintenanceBar *barra)
{
    semAcoes(barra, {CadastroPadrao::Novo, CadastroPadrao::Excluir});
}

} // namespace

void TFR_Siga::montaCadastros()
{
    // "Atos": the month's act rows.
    TabAtos = new QWidget(PageControl1);
    TabAtos->setObjectName(S("TabAtos"));
    CDS_CompSiga = tabela(this, m_conexao, "CDS_CompSiga",
                          S("SELECT A.*, F.NOME FROM FUNCIONARIOS_SIGA A "
                            "LEFT JOIN FUNCIONARIOS F ON F.CODIGO = A.CODIGO AND F.EMP = A.EMPRESA "
                            "WHERE A.EMPRESA = :wemp AND A.MESANO = :wmes ORDER BY A.CODIGO, A.ID"),
                          "FUNCIONARIOS_SIGA", "ID");
    CDS_CompSiga->onNewRecord = [this](ClientDataSet &d) {
        d.fieldByName(S("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        d.fieldByName(S("MESANO")).setAsString(mesAnoMes());
        for (const char *c : {"ANTSIGA", "CARGOEFETIVO", "ONUSCEDENTE", "ACUMULO"})
            d.fieldByName(S(c)).setAsInteger(2);
        d.fieldByName(S("CONCURSO")).setAsString(S("N"));
        d.fieldByName(S("STATUS")).setAsInteger(0);
        if (!CDS_Pessoal->isEmpty())
            d.fieldByName(S("CODIGO")).setAsInteger(CDS_Pessoal->fieldByName(S("MATFUN")).asInteger());
    };
    DS_CompSiga = new DataSource(CDS_CompSiga, this);
    DBGridAtos = new DBGrid(DS_CompSiga, TabAtos);
    DBGridAtos->setObjectName(S("DBGridAtos"));
    DBGridAtos->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridAtos->addColumn(S("NOME"), S("Nome"), 230);
    DBGridAtos->setReadOnly(true);
    DBGridAtos->setColumnSearch(true);
    auto *formAtos = new QWidget;
    auto *la = new QVBoxLayout(formAtos);
    la->addLayout(edicoes(formAtos, DS_CompSiga, "EdAto",
                          {{"CODIGO", "Matrícula"}, {"TIPOATO", "Tipo de Ato"}, {"NUMATO", "Nr. Ato"},
                           {"IMPRENSSA", "Imprensa"}, {"NRCONCURSO", "Nr. Concurso"}, {"ORGAO", "Orgão"},
                           {"ORGAOCEDEN", "Orgão Cedente"}, {"FUNCAO", "Função"}, {"FUNCAODE", "Função que exerce"},
                           {"LOTACAO", "Lotação"}, {"FUNDAMENTO", "Fundamento Legal"},
                           {"CARGOACUM", "Cargo Acumulado"}, {"NRATOAFAST", "Nr. Ato Afast."},
                           {"IMPATOAFAST", "Imprensa Ato Afast."}, {"DATAPUBLIC", "Data Publicação"},
                           {"DATAAFAST", "Data Afastamento"}, {"DATA_ATO", "Data do Ato"},
                           {"TERMCTR", "Término Contrato"}, {"DATAEFETIVACAO", "Data Efetivação"},
                           {"JUSTIFICA", "Justificativa"}}));
    const QStringList simNao{S("Sim"), S("Não")};
    const QStringList umDois{S("1"), S("2")};
    auto *radios = new QGridLayout;
    radios->addWidget(radio(formAtos, DS_CompSiga, "CARGOEFETIVO", "Cargo Efetivo", simNao, umDois), 0, 0);
    radios->addWidget(radio(formAtos, DS_CompSiga, "ACUMULO", "Acúmulo", simNao, umDois), 0, 1);
    radios->addWidget(radio(formAtos, DS_CompSiga, "ONUSCEDENTE", "Ônus Cedente", simNao, umDois), 0, 2);
    radios->addWidget(radio(formAtos, DS_CompSiga, "ANTSIGA", "Anterior ao SIGA", simNao, umDois), 0, 3);
    radios->addWidget(radio(formAtos, DS_CompSiga, "CONCURSO", "Concurso", simNao, {S("S"), S("N")}), 0, 4);
    radios->addWidget(radio(formAtos, DS_CompSiga, "TIPOREGIME", "Regime",
                            {S("C L T"), S("Estatutário"), S("Contrato Temp"), S("Agente Politico"),
                             S("Comissionado")},
                            {S("1"), S("2"), S("3"), S("4"), S("5")}),
                      1, 0, 1, 3);
    radios->addWidget(radio(formAtos, DS_CompSiga, "STATUS", "Situação",
                            {S("Enviar"), S("Não Enviar"), S("Já Enviado")}, {S("0"), S("1"), S("9")}),
                      1, 3, 1, 2);
    la->addLayout(radios);
    BarraAtos = new MaintenanceBar(DS_CompSiga, formAtos);
    BarraAtos->setObjectName(S("BarraAtos"));
    BarraAtos->BTNovo->setText(S("Incluir"));
    la->addWidget(BarraAtos);
    la->addStretch();
    auto *rolagem = new QScrollArea(TabAtos);
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(formAtos);
    auto *lAtos = new QHBoxLayout(TabAtos);
    lAtos->addWidget(DBGridAtos, 1);
    lAtos->addWidget(rolagem, 3);
    PageControl1->insertTab(1, TabAtos, S("Atos"));

    // "Cargos_Sistema": the jobs of the salary table and the court's jobs.
    TabCargos = new QWidget(PageControl1);
    TabCargos->setObjectName(S("TabCargos"));
    CDS_Cargos = tabela(this, m_conexao, "CDS_Cargos",
                        S("SELECT * FROM CARGOSSALARIOS WHERE EMPRESA = :wemp AND TABELA = :wtab ORDER BY CODIGO"),
                        "CARGOSSALARIOS", "CODIGO;EMPRESA;TABELA");
    DS_Cargos = new DataSource(CDS_Cargos, this);
    DBGridCargos = new DBGrid(DS_Cargos, TabCargos);
    DBGridCargos->setObjectName(S("DBGridCargos"));
    DBGridCargos->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridCargos->addColumn(S("NOMECARGO"), S("Descrição"), 260);
    DBGridCargos->addColumn(S("COD_SIGA"), S("Código SIGA"), 100);
    DBGridCargos->addColumn(S("TIPO_SIGA"), S("Tipo"), 45);
    DBGridCargos->setReadOnly(true);
    DBGridCargos->setColumnSearch(true);
    CDS_CargosSIGA = tabela(this, m_conexao, "CDS_CargosSIGA", S("SELECT * FROM SIGA_CARGOS ORDER BY SIGADESC"),
                            "SIGA_CARGOS", "CODIGO");
    DS_CargosSIGA = new DataSource(CDS_CargosSIGA, this);
    DBGridCargosSIGA = new DBGrid(DS_CargosSIGA, TabCargos);
    DBGridCargosSIGA->setObjectName(S("DBGridCargosSIGA"));
    DBGridCargosSIGA->addColumn(S("NOSSOCOD"), S("Nosso"), 60);
    DBGridCargosSIGA->addColumn(S("SIGACOD"), S("Cod Siga"), 95);
    DBGridCargosSIGA->addColumn(S("SIGADESC"), S("Descrição"), 260);
    DBGridCargosSIGA->setReadOnly(true);
    DBGridCargosSIGA->setColumnSearch(true);
    auto *formCargos = new QWidget(TabCargos);
    auto *lcf = new QVBoxLayout(formCargos);
    lcf->addLayout(edicoes(formCargos, DS_Cargos, "EdCargo",
                           {{"QTD_VAGAS", "Vagas"}, {"LEI", "Lei"}, {"DATA_LEI", "Data da Lei"},
                            {"DATA_INI", "Início Vigência"}, {"SALARIO01", "Salário Inicial"},
                            {"SALARIO06", "Salário Final"}, {"TIPO_SIGA", "Tipo SIGA"},
                            {"TIPO_FUNCAO", "Tipo Função"}, {"COD_SIGA", "Código SIGA"}},
                           3));
    BarraCargos = new MaintenanceBar(DS_Cargos, formCargos);
    BarraCargos->setObjectName(S("BarraCargos"));
    soAlterar(BarraCargos);
    BTAtzCodSiga = BarraCargos->addButton(S("BTAtzCodSiga"), S("Atz CodSiga"), MaintenanceBar::Shown::WhileBrowsing);
    lcf->addWidget(BarraCargos);
    auto *lCargos = new QGridLayout(TabCargos);
    lCargos->addWidget(DBGridCargos, 0, 0);
    lCargos->addWidget(DBGridCargosSIGA, 0, 1);
    lCargos->addWidget(formCargos, 1, 0, 1, 2);
    lCargos->setRowStretch(0, 1);
    PageControl1->insertTab(2, TabCargos, S("Cargos_Sistema"));
    BarraCargos->cadastro().setBefore(CadastroPadrao::Alterar, [this] {
        const QString recusa = CargoInformadoSIGA(CDS_Cargos->fieldByName(S("DATA_SIGA")).asDate());
        if (recusa.isEmpty())
            return true;
        ShowMessage(recusa);
        return false;
    });
    BarraCargos->cadastro().setAfter(CadastroPadrao::Alterar, [this] {
        if (auto *e = findChild<DBEdit *>(S("EdCargoCOD_SIGA")))
            e->setFocus();
    });
    BarraCargos->cadastro().setBefore(CadastroPadrao::Salvar, [this] {
        Field &cod = CDS_Cargos->fieldByName(S("COD_SIGA"));
        if (cod.asString().trimmed().isEmpty())
            cod.setAsString(CodigoSigaPadrao(int(CDS_Cargos->fieldByName(S("TIPO_SIGA")).asInteger()),
                                             CDS_Cargos->fieldByName(S("CODIGO")).asString()));
        return true;
    });
    BarraCargos->cadastro().showWhileBrowsing(BTFechar);
    connect(BTAtzCodSiga, &QPushButton::clicked, this, [this] { guarded([this] { BTAtzCodSigaClick(); }); });
    connect(DBGridCargosSIGA, &DBGrid::rowDoubleClicked, this,
            [this] { guarded([this] { DBGridCargosSIGADblClick(); }); });

    // "Setores": the company's sectors and the court's bodies.
    TabSetores = new QWidget(PageControl1);
    TabSetores->setObjectName(S("TabSetores"));
    CDS_Setores = tabela(this, m_conexao, "CDS_Setores", S("SELECT * FROM SETORES WHERE EMPRESA = :wemp ORDER BY CODIGO"),
                         "SETORES", "CODIGO;EMPRESA");
    CDS_Setores->persistentField(S("IMPRIM")).onGetText = [](const Field &f) {
        return f.asInteger() == 0 ? S("Sim") : S("Não");
    };
    DS_Setores = new DataSource(CDS_Setores, this);
    DBGridSetores = new DBGrid(DS_Setores, TabSetores);
    DBGridSetores->setObjectName(S("DBGridSetores"));
    DBGridSetores->addColumn(S("CODIGO"), S("Código"), 70);
    DBGridSetores->addColumn(S("NOMESETOR"), S("Nome"), 260);
    DBGridSetores->addColumn(S("ORGAO_SIGA"), S("Orgão SIGA"), 80);
    DBGridSetores->addColumn(S("CLASSE_SIGA"), S("Classe SIGA"), 80);
    DBGridSetores->addColumn(S("IMPRIM"), S("Gerar"), 50);
    DBGridSetores->setReadOnly(true);
    DBGridSetores->setColumnSearch(true);
    CDS_Orgao = tabela(this, m_conexao, "CDS_Orgao", S("SELECT * FROM SIGA_ORGAO ORDER BY CODIGO"), "SIGA_ORGAO",
                       "CODIGO");
    DS_Orgao = new DataSource(CDS_Orgao, this);
    DBGridOrgao = new DBGrid(DS_Orgao, TabSetores);
    DBGridOrgao->setObjectName(S("DBGridOrgao"));
    DBGridOrgao->addColumn(S("CODIGO"), S("Código"), 60);
    DBGridOrgao->addColumn(S("DESCRICAO"), S("Descrição"), 260);
    DBGridOrgao->setReadOnly(true);
    auto *formOrgao = new QWidget(TabSetores);
    auto *lof = new QVBoxLayout(formOrgao);
    lof->addLayout(edicoes(formOrgao, DS_Orgao, "EdOrgao", {{"CODIGO", "Código"}, {"DESCRICAO", "Descrição"}}));
    auto *barraOrgao = new MaintenanceBar(DS_Orgao, formOrgao);
    barraOrgao->setObjectName(S("BarraOrgao"));
    lof->addWidget(barraOrgao);
    BarraSetores = new MaintenanceBar(DS_Setores, TabSetores);
    BarraSetores->setObjectName(S("BarraSetores"));
    soAlterar(BarraSetores);
    BarraSetores->cadastro().setAfter(CadastroPadrao::Alterar, [this] {
        if (CDS_Orgao->active() && !CDS_Orgao->isEmpty())
            CDS_Setores->fieldByName(S("ORGAO_SIGA")).setAsString(CDS_Orgao->fieldByName(S("CODIGO")).asString());
    });
    auto *lSet = new QGridLayout(TabSetores);
    lSet->addWidget(DBGridSetores, 0, 0);
    lSet->addWidget(DBGridOrgao, 0, 1);
    lSet->addWidget(BarraSetores, 1, 0);
    lSet->addWidget(formOrgao, 1, 1);
    lSet->setRowStretch(0, 1);
    PageControl1->insertTab(3, TabSetores, S("Setores"));

    // "Atos de Pessoal": the act movements of the current employee of the personnel list.
    TabAtoPessoal = new QWidget(PageControl1);
    TabAtoPessoal->setObjectName(S("TabAtoPessoal"));
    CDS_MovSIGA = tabela(this, m_conexao, "CDS_MovSIGA",
                         S("SELECT M.*, T.DESCRICAO AS NOMEATO FROM SIGA_MOVATOS M "
                           "LEFT JOIN SIGA_TIPOATO T ON T.CODIGO = M.TIPOATO "
                           "WHERE M.EMPRESA = :wemp AND M.MATFUN = :wcod ORDER BY M.DATAATO, M.CODIGO"),
                         "SIGA_MOVATOS", "CODIGO");
    CDS_MovSIGA->onNewRecord = [this](ClientDataSet &d) {
        d.fieldByName(S("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        d.fieldByName(S("MATFUN")).setAsInteger(CDS_MovSIGA->paramByName(S("wcod")).asInteger());
        d.fieldByName(S("MESANO")).setAsString(mesAnoMes());
        d.fieldByName(S("STATUS")).setAsInteger(0);
    };
    DS_MovSIGA = new DataSource(CDS_MovSIGA, this);
    DBGridMovAtos = new DBGrid(DS_MovSIGA, TabAtoPessoal);
    DBGridMovAtos->setObjectName(S("DBGridMovAtos"));
    DBGridMovAtos->addColumn(S("TIPOATO"), S("Ato"), 50);
    DBGridMovAtos->addColumn(S("NOMEATO"), S("Descrição"), 260);
    DBGridMovAtos->addColumn(S("MESANO"), S("Referência"), 75);
    DBGridMovAtos->addColumn(S("DATAATO"), S("Data"), 85);
    DBGridMovAtos->addColumn(S("STATUS"), S("Situação"), 60);
    DBGridMovAtos->addColumn(S("PROTOCOLO"), S("Protocolo"), 100);
    DBGridMovAtos->setReadOnly(true);
    auto *formMov = new QWidget(TabAtoPessoal);
    auto *lmf = new QVBoxLayout(formMov);
    lmf->addLayout(edicoes(formMov, DS_MovSIGA, "EdMov",
                           {{"TIPOATO", "Ato"}, {"DATAATO", "Data"}, {"PROTOCOLO", "Protocolo"}}, 3));
    BarraMovAtos = new MaintenanceBar(DS_MovSIGA, formMov);
    BarraMovAtos->setObjectName(S("BarraMovAtos"));
    semAcoes(BarraMovAtos, {CadastroPadrao::Excluir});
    BarraMovAtos->cadastro().setBefore(CadastroPadrao::Novo, [this] {
        if (CDS_MovSIGA->active())
            return true;
        ShowMessage(S("Escolha o servidor na lista do mês (Zuzaz do Mês) antes de incluir o ato."));
        return false;
    });
    BTGerarAtos = BarraMovAtos->addButton(S("BTGerarAtos"), S("Gerar"), MaintenanceBar::Shown::WhileBrowsing);
    BarraMovAtos->cadastro().showWhileBrowsing(BTExecutarMes);
    lmf->addWidget(BarraMovAtos);
    auto *lMov = new QVBoxLayout(TabAtoPessoal);
    lMov->addWidget(DBGridMovAtos, 1);
    lMov->addWidget(formMov);
    PageControl1->insertTab(4, TabAtoPessoal, S("Atos de Pessoal"));
    connect(BTGerarAtos, &QPushButton::clicked, this, [this] { guarded([this] { BTGerarAtosClick(); }); });
    connect(CDS_Pessoal, &ClientDataSet::afterScrolled, this, [this] {
        guarded([this] {
            if (!m_conexao || CDS_MovSIGA->state() == DataSetState::Edit ||
                CDS_MovSIGA->state() == DataSetState::Insert)
                return;
            CDS_MovSIGA->close();
            if (CDS_Pessoal->isEmpty())
                return;
            CDS_MovSIGA->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
            CDS_MovSIGA->paramByName(S("wcod")).setAsInteger(CDS_Pessoal->fieldByName(S("MATFUN")).asInteger());
            CDS_MovSIGA->open();
        });
    });
}

void TFR_Siga::abreCadastros()
{
    const int empresa = sessao().CodEmpresa;
    CDS_CompSiga->close();
    CDS_CompSiga->paramByName(S("wemp")).setAsInteger(empresa);
    CDS_CompSiga->paramByName(S("wmes")).setAsString(mesAnoMes());
    CDS_CompSiga->open();
    CDS_Cargos->close();
    CDS_Cargos->paramByName(S("wemp")).setAsInteger(empresa);
    CDS_Cargos->paramByName(S("wtab")).setAsInteger(sessao().NumTabSalarios);
    CDS_Cargos->open();
    CDS_CargosSIGA->close();
    CDS_CargosSIGA->open();
    CDS_Setores->close();
    CDS_Setores->paramByName(S("wemp")).setAsInteger(empresa);
    CDS_Setores->open();
    CDS_Orgao->close();
    CDS_Orgao->open();

    const auto lista = [this](QComboBox *combo, const char *sql) {
        const QString atual = combo->currentData().toString();
        combo->clear();
        combo->addItem(QString(), QVariant());
        for (const auto &row : m_conexao->execute(S(sql)).rows)
            combo->addItem(row[0].toString().trimmed() + S(" - ") + row[1].toString().trimmed(),
                           row[0].toString().trimmed());
        const int i = combo->findData(atual);
        combo->setCurrentIndex(i < 0 ? 0 : i);
    };
    for (QComboBox *c : {CBTipoCargo, CBLinTipoCargo})
        lista(c, "SELECT CODIGO, DESCRICAO FROM SIGA_TIPOCARGO ORDER BY CODIGO");
    for (QComboBox *c : {CBFuncao, CBLinFuncao})
        lista(c, "SELECT CODIGO, MAX(DESCRICAO) FROM SIGA_FUNCAO GROUP BY CODIGO ORDER BY 2");
    for (QComboBox *c : {CBClasse, CBLinClasse})
        lista(c, "SELECT CODIGO, MAX(DESCRICAO) FROM SIGA_CLASSE GROUP BY CODIGO ORDER BY 2");
    lista(CBLinFuncaoTmp, "SELECT CODSIGA, DESCRICAO FROM SIGA_TEMP ORDER BY DESCRICAO");
}

void TFR_Siga::BTAtzCodSigaClick()
{
    if (!m_conexao)
        return;
    AtualizaCodigosSIGA(*m_conexao, sessao().CodEmpresa, sessao().NumTabSalarios);
    CDS_Cargos->refresh();
}

void TFR_Siga::DBGridCargosSIGADblClick()
{
    if (!m_conexao || CDS_Cargos->isEmpty() || CDS_CargosSIGA->isEmpty())
        return;
    if (const QString recusa = CargoInformadoSIGA(CDS_Cargos->fieldByName(S("DATA_SIGA")).asDate());
        !recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    if (CDS_Cargos->state() == DataSetState::Browse)
        CDS_Cargos->edit();
    CDS_Cargos->fieldByName(S("COD_SIGA")).setAsString(CDS_CargosSIGA->fieldByName(S("SIGACOD")).asString().trimmed());
    SalvaRegistro(*CDS_Cargos);
}

void TFR_Siga::BTGerarAtosClick()
{
    if (!m_conexao)
        return;
    const QString caminho = caminho2017();
    if (caminho.isEmpty())
        return;
    const ArquivoSIGA arquivo(LeEmpresaSIGA(*m_conexao, sessao().CodEmpresa), CBMes->currentIndex() + 1,
                              EdAno->value(), QDateTime::currentDateTime());
    QString erro;
    const QString linha = arquivo.marcadorAtos(&erro);
    if (linha.isEmpty() ||
        !GravaLinhasArquivo({linha}, caminho, S("nome da empresa"), &erro))
        ShowMessage(erro);
}

} // namespace zuzaz
