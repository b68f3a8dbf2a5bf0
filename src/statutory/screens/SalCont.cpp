#include "SalCont.h"

#include "EscolheFuncionario.h"
#include "PrintSalCont.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"
#include "platform/widgets/FormHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

namespace {

// The guide's amounts as the screen shows them: column, caption, member.
struct CampoGuia {
    const char *campo;
    const char *rotulo;
    Currency GuiaGPSFGTS::*membro;
};

const CampoGuia camposGuia[] = {
    {"BASE_INSSEMP", "Base INSS Empresa", &GuiaGPSFGTS::baseInssEmpresa},
    {"BASE_INSSFUN", "Base INSS Segurados", &GuiaGPSFGTS::baseInssFuncionario},
    {"BASE_FGTS8", "Base FGTS 8%", &GuiaGPSFGTS::baseFgts8},
    {"BASE_FGTS2", "Base FGTS 2%", &GuiaGPSFGTS::baseFgts2},
    {"PROLABORE", "Pró-labore", &GuiaGPSFGTS::prolabore},
    {"SALFAM", "Salário Família", &GuiaGPSFGTS::salFam},
    {"SALMAT", "Salário Maternidade", &GuiaGPSFGTS::salMat},
    {"INSS_SEGURADOS", "INSS Segurados", &GuiaGPSFGTS::inssSegurados},
    {"INSS_EMPRESA", "INSS Empresa", &GuiaGPSFGTS::inssEmpresa},
    {"OUT_ENTIDADES", "Outras Entidades", &GuiaGPSFGTS::outrasEntidades},
    {"FGTS_8", "FGTS 8%", &GuiaGPSFGTS::fgts8},
    {"FGTS_2", "FGTS 2%", &GuiaGPSFGTS::fgts2},
    {"ALQ_FAP", "Alíquota FAP", &GuiaGPSFGTS::aliquotaFap},
    {"ALQ_RAT", "Alíquota RAT", &GuiaGPSFGTS::aliquotaRat},
    {"ALQ_EMPRESA", "Alíquota Empresa", &GuiaGPSFGTS::aliquotaEmpresa},
    {"ALQ_OUT", "Alíquota Outras Ent.", &GuiaGPSFGTS::aliquotaOutras},
    {"TOTAL_GPS", "Total GPS", &GuiaGPSFGTS::totalGps},
    {"TOTAL_FGTS", "Total FGTS", &GuiaGPSFGTS::totalFgts},
};

QString campo(const char *nome)
{
    return QString::fromLatin1(nome);
}

bool editando(const ClientDataSet &ds)
{
    return ds.state() == DataSetState::Insert || ds.state() == DataSetState::Edit;
}

} // namespace

TFR_SalCont::TFR_SalCont(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_SalCont"));
    setWindowTitle(S("Salário de Contribuição"));
    resize(1000, 600);

    BitBtn1 = new QPushButton(S("Localizar"), this);
    BitBtn1->setObjectName(S("BitBtn1"));
    LbFuncionario = new QLabel(this);
    LbFuncionario->setObjectName(S("LbFuncionario"));
    QFont negrito = LbFuncionario->font();
    negrito.setBold(true);
    LbFuncionario->setFont(negrito);

    Extrato_CDS = new ClientDataSet(S("Extrato_CDS"), this);
    Extrato_CDS->addFieldDef(S("anomes"), FieldType::String, 6);
    Extrato_CDS->addFieldDef(S("salcont"), FieldType::Currency);
    Extrato_CDS->addFieldDef(S("vlcont"), FieldType::Currency);
    Extrato_CDS->addFieldDef(S("dtpag"), FieldType::Date);
    Extrato_CDS->addFieldDef(S("chave"), FieldType::Integer);
    Extrato_CDS->createDataSet();
    Extrato_CDS->setIndexFieldNames(S("anomes"));
    Extrato_CDS->fieldByName(S("salcont")).setDisplayFormat(S("#,##0.00"));
    Extrato_CDS->fieldByName(S("vlcont")).setDisplayFormat(S("#,##0.00"));
    // "YYYYMM" shown as month/year.
    Extrato_CDS->fieldByName(S("anomes")).onGetText = [](const Field &f) {
        const QString v = f.asString();
        return v.size() == 6 ? v.right(2) + S("/") + v.left(4) : v;
    };
    DS_Extrato = new DataSource(Extrato_CDS, this);
    DBGrid1 = new DBGrid(DS_Extrato, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("anomes"), S("Mês/Ano"), 80);
    DBGrid1->addColumn(S("salcont"), S("Sal. Contribuição"), 120);
    DBGrid1->addColumn(S("vlcont"), S("Contribuição"), 110);
    DBGrid1->addColumn(S("dtpag"), S("Dt. Pagto"), 90);
    DBGrid1->setReadOnly(true);

    Guias_CDS = new ClientDataSet(S("Guias_CDS"), this);
    Guias_CDS->addFieldDef(S("MESANO"), FieldType::String, 6);
    for (const CampoGuia &c : camposGuia)
        Guias_CDS->addFieldDef(campo(c.campo), FieldType::Currency);
    Guias_CDS->addFieldDef(S("DATA_REC"), FieldType::Date);
    Guias_CDS->addFieldDef(S("DATA_VENC"), FieldType::Date);
    Guias_CDS->createDataSet();
    DS_Guias = new DataSource(Guias_CDS, this);

    GBGuia = new QGroupBox(S("Guia de Recolhimento"), this);
    GBGuia->setObjectName(S("GBGuia"));
    auto *grade = new QGridLayout(GBGuia);
    int i = 0;
    for (const CampoGuia &c : camposGuia) {
        auto *e = new DBEdit(DS_Guias, campo(c.campo), GBGuia);
        e->setObjectName(S("Ed") + campo(c.campo));
        const int linha = i / 2, col = (i % 2) * 2;
        grade->addWidget(new QLabel(QString::fromUtf8(c.rotulo), GBGuia), linha, col);
        grade->addWidget(e, linha, col + 1);
        ++i;
    }
    auto *venc = new DBDateEdit(DS_Guias, S("DATA_VENC"), GBGuia);
    venc->setObjectName(S("EdDATA_VENC"));
    grade->addWidget(new QLabel(S("Vencimento"), GBGuia), i / 2, (i % 2) * 2);
    grade->addWidget(venc, i / 2, (i % 2) * 2 + 1);

    PnPagto = new QWidget(this);
    PnPagto->setObjectName(S("PnPagto"));
    EdDataRec = new DBDateEdit(DS_Guias, S("DATA_REC"), PnPagto);
    EdDataRec->setObjectName(S("EdDataRec"));
    auto *pagto = new QHBoxLayout(PnPagto);
    pagto->setContentsMargins(0, 0, 0, 0);
    pagto->addWidget(new QLabel(S("Data de Pagamento"), PnPagto));
    pagto->addWidget(EdDataRec);
    pagto->addStretch();

    auto botao = [this](const char *nome, const char *legenda) {
        auto *b = new QPushButton(QString::fromUtf8(legenda), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    BtNov = botao("BtNov", "Incluir");
    BtAlt = botao("BtAlt", "Alterar");
    BTSal = botao("BTSal", "Salvar");
    BTCan = botao("BTCan", "Cancelar");
    BitBtn2 = botao("BitBtn2", "Imprimir");
    BTFec = botao("BTFec", "Fechar");

    auto *topo = new QHBoxLayout;
    topo->addWidget(BitBtn1);
    topo->addWidget(LbFuncionario, 1);
    auto *direita = new QVBoxLayout;
    direita->addWidget(GBGuia);
    direita->addWidget(PnPagto);
    direita->addStretch();
    auto *meio = new QHBoxLayout;
    meio->addWidget(DBGrid1, 1);
    meio->addLayout(direita, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BtNov, BtAlt, BTSal, BTCan, BitBtn2})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BTFec);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(meio, 1);
    layout->addLayout(botoes);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BtNov, &QPushButton::clicked, this, [this] { guarded([this] { BtNovClick(); }); });
    connect(BTSal, &QPushButton::clicked, this, [this] { guarded([this] { BTSalClick(); }); });
    connect(BTCan, &QPushButton::clicked, this, [this] { guarded([this] { BTCanClick(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(BTFec, &QPushButton::clicked, this, [this] { guarded([this] { BTFecClick(); }); });
    setLeavesWithoutChecks(BTCan);
    // "Alterar" has no action of its own: "Incluir" opens a month's stored guide for its payment date.
    BtAlt->setEnabled(false);

    mostraBotoes();
}

void TFR_SalCont::mostraBotoes()
{
    const bool edita = editando(*Guias_CDS);
    const bool comFuncionario = m_matfun != 0;
    BitBtn1->setVisible(!edita);
    BtNov->setVisible(comFuncionario && !edita);
    BtAlt->setVisible(comFuncionario && !edita);
    BitBtn2->setVisible(comFuncionario && !edita);
    BTSal->setVisible(edita);
    BTCan->setVisible(edita);
    PnPagto->setVisible(edita);
    GBGuia->setVisible(edita && m_guia.codigo == 0);
    DBGrid1->setEnabled(!edita);
}

void TFR_SalCont::BitBtn1Click()
{
    if (!EscolheFuncionario(this, 1))  // "Ativos"
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    mostraFuncionario(int(func.fieldByName(S("CODIGO")).asInteger()), func.fieldByName(S("NOME")).asString());
}

void TFR_SalCont::mostraFuncionario(int matfun, const QString &nome)
{
    m_matfun = matfun;
    LbFuncionario->setText(QString::number(matfun) + S(" - ") + nome.trimmed());
    preencheExtrato();
    mostraBotoes();
}

void TFR_SalCont::preencheExtrato()
{
    if (!m_conexao || m_matfun == 0)
        return;
    const QString atual = Extrato_CDS->isEmpty() ? QString() : Extrato_CDS->fieldByName(S("anomes")).asString();
    Extrato_CDS->emptyDataSet();
    for (const MesContribuicao &m : MesesContribuicao(*m_conexao, sessao().CodEmpresa, m_matfun)) {
        Extrato_CDS->append();
        Extrato_CDS->fieldByName(S("anomes")).setAsString(m.anoMes());
        Extrato_CDS->fieldByName(S("salcont")).setAsCurrency(m.salario);
        Extrato_CDS->fieldByName(S("vlcont")).setAsCurrency(m.contribuicao);
        if (m.pagamento.isValid())
            Extrato_CDS->fieldByName(S("dtpag")).setAsDate(m.pagamento);
        Extrato_CDS->post();
    }
    Extrato_CDS->first();
    if (!atual.isEmpty())
        Extrato_CDS->locate(S("anomes"), {atual});
}

void TFR_SalCont::guiaParaTela(const GuiaGPSFGTS &g)
{
    Guias_CDS->fieldByName(S("MESANO")).setAsString(g.mesAno);
    for (const CampoGuia &c : camposGuia)
        Guias_CDS->fieldByName(campo(c.campo)).setAsCurrency(g.*c.membro);
    if (g.dataRecolhimento.isValid())
        Guias_CDS->fieldByName(S("DATA_REC")).setAsDate(g.dataRecolhimento);
    if (g.dataVencimento.isValid())
        Guias_CDS->fieldByName(S("DATA_VENC")).setAsDate(g.dataVencimento);
}

GuiaGPSFGTS TFR_SalCont::guiaDaTela() const
{
    GuiaGPSFGTS g = m_guia;
    for (const CampoGuia &c : camposGuia)
        g.*c.membro = Guias_CDS->fieldByName(campo(c.campo)).asCurrency();
    const Field &rec = Guias_CDS->fieldByName(S("DATA_REC"));
    g.dataRecolhimento = rec.isNull() ? QDate() : rec.asDate();
    const Field &venc = Guias_CDS->fieldByName(S("DATA_VENC"));
    g.dataVencimento = venc.isNull() ? QDate() : venc.asDate();
    return g;
}

void TFR_SalCont::BtNovClick()
{
    if (!m_conexao || m_matfun == 0 || Extrato_CDS->isEmpty())
        return;
    const QString anoMes = Extrato_CDS->fieldByName(S("anomes")).asString();
    const QString mesAno = anoMes.right(2) + anoMes.left(4);
    m_guia = AbreGuiaDoMes(*m_conexao, sessao().CodEmpresa, mesAno);

    Guias_CDS->emptyDataSet();
    Guias_CDS->append();
    guiaParaTela(m_guia);
    if (m_guia.codigo != 0) {
        // A stored guide: only its payment date is edited.
        Guias_CDS->post();
        Guias_CDS->edit();
    }
    if (Guias_CDS->fieldByName(S("DATA_REC")).isNull()) {
        const QDate vencimento = VencimentoGuia(mesAno);
        if (vencimento.isValid())
            Guias_CDS->fieldByName(S("DATA_REC")).setAsDate(vencimento);
    }
    mostraBotoes();
    EdDataRec->setFocus();
}

void TFR_SalCont::BTSalClick()
{
    if (!m_conexao || !editando(*Guias_CDS))
        return;
    FieldDataLink::updateRecord(Guias_CDS);
    Guias_CDS->post();
    GuiaGPSFGTS g = guiaDaTela();
    try {
        GravaGuia(*m_conexao, g);
    } catch (...) {
        // Nothing was written (a lost server, say): the typed values stay for the next "Salvar".
        Guias_CDS->edit();
        throw;
    }
    Guias_CDS->emptyDataSet();
    m_guia = GuiaGPSFGTS();
    // Saved or refused, the statement shows what is stored now.
    preencheExtrato();
    mostraBotoes();
}

void TFR_SalCont::BTCanClick()
{
    FieldDataLink::discardChanges(Guias_CDS);
    if (editando(*Guias_CDS))
        Guias_CDS->cancel();
    Guias_CDS->emptyDataSet();
    m_guia = GuiaGPSFGTS();
    mostraBotoes();
}

void TFR_SalCont::BitBtn2Click()
{
    if (m_matfun == 0)
        return;
    ClientDataSet *empresa = nullptr;
    if (DMDados) {
        empresa = DMDados->CDS_Empresa;
        if (!empresa->active())
            empresa->open();
        empresa->locate(S("CODIGO"), {sessao().CodEmpresa});
    }
    // The worker read anew: the shared employees list may hold another search by now.
    ClientDataSet trabalhador(S("Funcionario_CDS"));
    if (m_conexao) {
        trabalhador.setConnection(m_conexao);
        trabalhador.setCommandText(S("SELECT * FROM FUNCIONARIOS WHERE CODIGO = :WMAT AND EMP = :WEMP"));
        trabalhador.paramByName(S("WMAT")).setAsInteger(m_matfun);
        trabalhador.paramByName(S("WEMP")).setAsInteger(sessao().CodEmpresa);
        trabalhador.open();
    }
    TFR_PrintSalCont impressao(Extrato_CDS, empresa, m_conexao ? &trabalhador : nullptr);
    impressao.RLReport1->preview();
}

void TFR_SalCont::BTFecClick()
{
    if (editando(*Guias_CDS))
        BTCanClick();
    close();
}

} // namespace zuzaz
