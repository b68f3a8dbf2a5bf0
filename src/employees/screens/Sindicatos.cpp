#include "Sindicatos.h"

#include "PrintContSin.h"
#include "employees/RegrasSindicatos.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "data/UsoCadastro.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

const QStringList basesContribuicao{QStringLiteral("Salário Base"), QStringLiteral("Salário Minimo"),
                                    QStringLiteral("Valor Bruto"), QStringLiteral("Selecionar")};
const QStringList valoresBase{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

DataSource *fonteSindicatos()
{
    return DMDados ? DMDados->DS_Sindicatos : nullptr;
}

DBEdit *campo(const char *nome, const char *campo, QWidget *pai)
{
    auto *e = new DBEdit(fonteSindicatos(), QString::fromLatin1(campo), pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

DBRadioGroup *base(const char *nome, const char *campo, QWidget *pai)
{
    auto *rg = new DBRadioGroup(fonteSindicatos(), QString::fromLatin1(campo), QStringLiteral("Incidir Sobre:"), pai);
    rg->setObjectName(QString::fromLatin1(nome));
    rg->setColumns(2);
    rg->setItems(basesContribuicao);
    rg->setValues(valoresBase);
    return rg;
}

DBLookupComboBox *codigos(const char *nome, const char *campo, QWidget *pai)
{
    auto *cb = new DBLookupComboBox(pai);
    cb->setObjectName(QString::fromLatin1(nome));
    cb->setDataSource(fonteSindicatos());
    cb->setDataField(QString::fromLatin1(campo));
    if (DMDados)
        cb->setLookup(DMDados->DS_TabRde, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    return cb;
}

DBLookupComboBox *meses(const char *nome, QWidget *pai)
{
    auto *cb = new DBLookupComboBox(pai);
    cb->setObjectName(QString::fromLatin1(nome));
    if (DMDados)
        cb->setLookup(DMDados->DS_Meses, QStringLiteral("MES"), QStringLiteral("NOME"));
    return cb;
}

DBCheckBox *marca(const char *nome, const char *campo, const QString &titulo, const char *marcado,
                  const char *desmarcado, QWidget *pai)
{
    auto *ck = new DBCheckBox(fonteSindicatos(), QString::fromLatin1(campo), titulo, pai);
    ck->setObjectName(QString::fromLatin1(nome));
    ck->setValues(QString::fromLatin1(marcado), QString::fromLatin1(desmarcado));
    return ck;
}

QLabel *rotulo(const QString &texto, QWidget *pai)
{
    return new QLabel(texto, pai);
}

} // namespace

TFR_Sindicatos::TFR_Sindicatos(ClientDataSet *associados, ClientDataSet *contrib, ClientDataSet *remDesc,
                               QWidget *parent)
    : QDialog(parent), m_associados(associados), m_contrib(contrib), m_remDesc(remDesc)
{
    setObjectName(QStringLiteral("FR_Sindicatos"));
    setWindowTitle(QStringLiteral("TOLV - Cadastro de terceiros"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabCadastro = new QWidget;
    TabCadastro->setObjectName(QStringLiteral("TabCadastro"));
    TabContribuicoes = new QWidget;
    TabContribuicoes->setObjectName(QStringLiteral("TabContribuicoes"));
    PageControl1->addTab(TabCadastro, QStringLiteral("Cadastro"));
    PageControl1->addTab(TabContribuicoes, QStringLiteral("Contribuições"));

    // --- the union -------------------------------------------------------------------
    DBGrid1 = new DBGrid(fonteSindicatos(), TabCadastro);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 130);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 320);
    DBGrid1->addColumn(QStringLiteral("FONE"), QStringLiteral("Telefone"), 100);

    EdCNPJ = campo("EdCNPJ", "CNPJ", TabCadastro);
    EdCNPJ->setEditMask(QStringLiteral("00.000.000/0000-00;0;_"));
    EdNome = campo("EdNome", "NOME", TabCadastro);
    EdCodigoSin = campo("EdCodigoSin", "CODIGOSIN", TabCadastro);
    auto *dados = new QGridLayout;
    dados->addWidget(rotulo(QStringLiteral("CNPJ"), TabCadastro), 0, 0);
    dados->addWidget(EdCNPJ, 1, 0);
    dados->addWidget(rotulo(QStringLiteral("Nome"), TabCadastro), 0, 1);
    dados->addWidget(EdNome, 1, 1);
    dados->addWidget(rotulo(QStringLiteral("Código Sindical"), TabCadastro), 0, 2);
    dados->addWidget(EdCodigoSin, 1, 2);

    auto *mensal = new QGroupBox(QStringLiteral("Contribuição Associativa (mensal)"), TabCadastro);
    EdPercentual = campo("EdPercentual", "PERCENTUAL", mensal);
    RGTipo = base("RGTipo", "TIPO", mensal);
    CBCodRde = codigos("CBCodRde", "CODRDE", mensal);
    auto *lm = new QGridLayout(mensal);
    lm->addWidget(rotulo(QStringLiteral("% Cont Conf."), mensal), 0, 0);
    lm->addWidget(EdPercentual, 1, 0);
    lm->addWidget(RGTipo, 0, 1, 2, 1);
    lm->addWidget(rotulo(QStringLiteral("Gravar Na Zuzaz com o código de Desconto"), mensal), 2, 0, 1, 2);
    lm->addWidget(CBCodRde, 3, 0, 1, 2);

    auto *anual = new QGroupBox(QStringLiteral(" Contribuição Assistência (Anual)"), TabCadastro);
    EdPercAssist = campo("EdPercAssist", "PERC_ASSIST", anual);
    RGTipoAssist = base("RGTipoAssist", "TIPO_ASSIST", anual);
    CBCodRdeAssist = codigos("CBCodRdeAssist", "CODRDE_ASSIST", anual);
    CBCodRdeAssist->setDataReadOnly(true);
    EdCodRdeAssist = campo("EdCodRdeAssist", "CODRDE_ASSIST", anual);
    CBMesAssist = meses("CBMesAssist", anual);
    CBMesAssist->setDataSource(fonteSindicatos());
    CBMesAssist->setDataField(QStringLiteral("MESCONT_ASSIST"));
    auto *la = new QGridLayout(anual);
    la->addWidget(rotulo(QStringLiteral("% Cont Conf."), anual), 0, 0);
    la->addWidget(EdPercAssist, 1, 0);
    la->addWidget(RGTipoAssist, 0, 1, 2, 1);
    la->addWidget(EdCodRdeAssist, 2, 0);
    la->addWidget(CBCodRdeAssist, 2, 1);
    la->addWidget(rotulo(QStringLiteral("Mês Descto"), anual), 3, 0);
    la->addWidget(CBMesAssist, 3, 1);

    auto *demissao = new QGroupBox(QStringLiteral(" Quando o Funcionário Pedir demissão com menos de um ano Pagar"),
                                   TabCadastro);
    CKFerias = marca("CKFerias", "PGFERIAS", QStringLiteral("Férias Proporcionail"), "S", "N", demissao);
    CKDecimo = marca("CKDecimo", "PGDECIMO", QStringLiteral("Décimo Proporcional"), "S", "N", demissao);
    auto *ld = new QHBoxLayout(demissao);
    ld->addWidget(CKFerias);
    ld->addWidget(CKDecimo);

    // Ticked: the contribution is deducted in the second instalment (0).
    CKContDecimo = marca("CKContDecimo", "CONT_DECIMO", QStringLiteral("Descontar Contribuição na II Parcela do Décimo"),
                         "0", "1", TabCadastro);
    EdDiasAviso = campo("EdDiasAviso", "DIASPGAVISO", TabCadastro);
    EdAuxCreche = campo("EdAuxCreche", "AUX_CRECHE", TabCadastro);
    auto *outros = new QGridLayout;
    outros->addWidget(rotulo(QStringLiteral("Dias a Pg Aviso"), TabCadastro), 0, 0);
    outros->addWidget(EdDiasAviso, 1, 0);
    outros->addWidget(rotulo(QStringLiteral("Aux Creche"), TabCadastro), 0, 1);
    outros->addWidget(EdAuxCreche, 1, 1);
    outros->addWidget(CKContDecimo, 1, 2);

    auto *cad = new QVBoxLayout(TabCadastro);
    cad->addWidget(DBGrid1, 1);
    cad->addLayout(dados);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(mensal);
    caixas->addWidget(anual);
    cad->addLayout(caixas);
    cad->addWidget(demissao);
    cad->addLayout(outros);

    // --- contributions ---------------------------------------------------------------
    CBMes = new QComboBox(TabContribuicoes);
    CBMes->setObjectName(QStringLiteral("CBMes"));
    EdAno = new QLineEdit(TabContribuicoes);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setMaxLength(4);
    BitBtn2 = new QPushButton(QStringLiteral("Executar"), TabContribuicoes);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    BitBtn3 = new QPushButton(QStringLiteral("Imprimir"), TabContribuicoes);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setAutoDefault(false);
    DBGrid2 = new DBGrid(m_contrib ? new DataSource(m_contrib, this) : nullptr, TabContribuicoes);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumn(QStringLiteral("MATFUN"), QStringLiteral("Matric"), 60);
    DBGrid2->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome do Funcionário"), 280);
    DBGrid2->addColumn(QStringLiteral("CTPS"), QStringLiteral("CTPS"), 90);
    DBGrid2->addColumn(QStringLiteral("SERIE"), QStringLiteral("Série"), 60);
    DBGrid2->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid3 = new DBGrid(m_associados ? new DataSource(m_associados, this) : nullptr, TabContribuicoes);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Matric"), 60);
    DBGrid3->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome do Funcionário"), 280);
    DBGrid3->addColumn(QStringLiteral("NOMESETOR"), QStringLiteral("Setor"), 180);
    DBGrid3->addColumn(QStringLiteral("NOMECARGO"), QStringLiteral("Função"), 180);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(rotulo(QStringLiteral("Mês"), TabContribuicoes));
    filtro->addWidget(CBMes);
    filtro->addWidget(rotulo(QStringLiteral("Ano"), TabContribuicoes));
    filtro->addWidget(EdAno);
    filtro->addWidget(BitBtn2);
    filtro->addWidget(BitBtn3);
    filtro->addStretch();
    auto *lc = new QVBoxLayout(TabContribuicoes);
    lc->addLayout(filtro);
    lc->addWidget(DBGrid2, 1);
    lc->addWidget(DBGrid3, 1);

    // --- maintenance ------------------------------------------------------------------
    Barra = new MaintenanceBar(fonteSindicatos(), this);
    Barra->setObjectName(QStringLiteral("Barra"));
    BTNov = Barra->BTNovo;
    BTAlt = Barra->BTAlterar;
    BTExc = Barra->BTExcluir;
    BTSal = Barra->BTSalvar;
    BtCan = Barra->BTCancelar;
    const std::pair<QPushButton *, const char *> nomes[] = {{BTNov, "BTNov"}, {BTAlt, "BTAlt"}, {BTExc, "BTExc"},
                                                            {BTSal, "BTSal"}, {BtCan, "BtCan"}};
    for (const auto &[botao, nome] : nomes)
        botao->setObjectName(QString::fromLatin1(nome));
    BTNov->setText(QStringLiteral("&Novo"));
    BTAlt->setText(QStringLiteral("&Alterar"));
    BTExc->setText(QStringLiteral("&Excluir"));
    BTSal->setText(QStringLiteral("&Salvar"));
    BtCan->setText(QStringLiteral("&Cancelar"));
    BTFec = Barra->addButton(QStringLiteral("BTFec"), QStringLiteral("&Fechar"), MaintenanceBar::Shown::WhileBrowsing);

    CadastroPadrao &c = cadastro();
    c.setTabela(QStringLiteral("SINDICATOS"));
    c.setAfter(CadastroPadrao::Novo, [this] {
        EdCNPJ->setDataReadOnly(false);
        EdCNPJ->setFocus();
    });
    c.setAfter(CadastroPadrao::Alterar, [this] {
        EdCNPJ->setDataReadOnly(true);
        EdNome->setFocus();
    });
    // A union its employees still belong to is kept.
    c.setBefore(CadastroPadrao::Excluir, [] {
        ClientDataSet &s = *DMDados->CDS_Sindicatos;
        return s.isEmpty() || PodeExcluir(UsoSindicato(DMDados->TOLV.connection(),
                                                       s.fieldByName(QStringLiteral("CNPJ")).asString(),
                                                       s.fieldByName(QStringLiteral("NOME")).asString()));
    });
    c.setAction(CadastroPadrao::Excluir, [] {
        if (!DMDados->ConfirmaExclusao(*DMDados->CDS_Sindicatos))
            throw Abort{};
    });
    c.setAfter(CadastroPadrao::Salvar, [] { DMDados->CDS_Sindicatos->refresh(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(Barra);
    resize(900, 700);

    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
    connect(BTFec, &QPushButton::clicked, this, [this] { guarded([this] { BTFecClick(); }); });
}

CadastroPadrao &TFR_Sindicatos::cadastro()
{
    return Barra->cadastro();
}

void TFR_Sindicatos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] {
            FormShow();
            FormActivate();
        });
    }
}

void TFR_Sindicatos::FormShow()
{
    ClientDataSet &meses = *DMDados->CDS_Meses;
    if (!meses.active())
        meses.open();
    meses.setFiltered(false);
    meses.setFilter(QStringLiteral("MES<13"));
    meses.setFiltered(true);
    CBMes->clear();
    for (meses.first(); !meses.eof(); meses.next())
        CBMes->addItem(meses.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
                       meses.fieldByName(QStringLiteral("MES")).asInteger());
    CBMesAssist->reloadList();

    ClientDataSet &tabRde = *DMDados->CDS_TabRde;
    tabRde.close();
    tabRde.setCommandText(QStringLiteral("SELECT * FROM TABREMDESC WHERE EMPRESA = :WEMP ORDER BY DESCRICAO"));
    tabRde.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    tabRde.open();

    ClientDataSet &sindicatos = *DMDados->CDS_Sindicatos;
    sindicatos.close();
    sindicatos.open();
}

void TFR_Sindicatos::FormActivate()
{
    if (m_associados) {
        m_associados->close();
        m_associados->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
        m_associados->open();
    }
    if (m_remDesc) {
        m_remDesc->close();
        m_remDesc->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
        m_remDesc->open();
    }
}

void TFR_Sindicatos::DBGrid1DblClick()
{
    ClientDataSet &sindicatos = *DMDados->CDS_Sindicatos;
    if (!m_associados || !sindicatos.active() || sindicatos.isEmpty())
        return;
    m_associados->close();
    m_associados->paramByName(QStringLiteral("wcnpj")).setAsString(sindicatos.fieldByName(QStringLiteral("CNPJ")).asString());
    m_associados->paramByName(QStringLiteral("wtab")).setAsInteger(sessao().NumTabSalarios);
    m_associados->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    m_associados->open();
}

void TFR_Sindicatos::BitBtn2Click()
{
    if (!m_contrib)
        return;
    const QVariant mes = CBMes->currentData();
    m_contrib->close();
    m_contrib->paramByName(QStringLiteral("wmes")).setAsString(MesAnoContribuicao(mes.toInt(), EdAno->text()));
    m_contrib->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    m_contrib->open();
}

void TFR_Sindicatos::BitBtn3Click()
{
    TFR_PrintContSin impressao(m_contrib, DMDados->CDS_Empresa);
    impressao.RLLabel1->setCaption(TituloContribuicao(CBMes->currentText(), EdAno->text()));
    impressao.RLReport1->preview();
}

void TFR_Sindicatos::BTFecClick()
{
    DMDados->CDS_Meses->setFiltered(false);
    DMDados->CDS_TabRde->close();
    for (ClientDataSet *cds : {m_associados, m_contrib, m_remDesc})
        if (cds)
            cds->close();
    done(mrCancel);
}

} // namespace zuzaz
