#include "Manad.h"

#include "statutory/FolhasMANAD.h"

#include "data/RotinasSistema.h"
#include "data/MesProcessamento.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

QString S(const char *texto)
{
    return QString::fromUtf8(texto);
}

struct CampoCadastro {
    const char *campo;
    const char *titulo;
};

// A register tab: its fields in two columns over the maintenance bar.
MaintenanceBar *paginaCadastro(QWidget *pagina, DataSource *fonte, const char *prefixo,
                               std::initializer_list<CampoCadastro> campos)
{
    auto *grade = new QGridLayout;
    int i = 0;
    for (const auto &c : campos) {
        auto *e = new DBEdit(fonte, QString::fromLatin1(c.campo), pagina);
        e->setObjectName(QString::fromLatin1(prefixo) + QString::fromLatin1(c.campo));
        grade->addWidget(new QLabel(S(c.titulo), pagina), i / 2, (i % 2) * 2);
        grade->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    auto *barra = new MaintenanceBar(fonte, pagina);
    barra->BTNovo->setText(S("Incluir"));
    auto *layout = new QVBoxLayout(pagina);
    layout->addLayout(grade);
    layout->addStretch();
    layout->addWidget(barra);
    return barra;
}

} // namespace

TFR_Manad::TFR_Manad(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_Manad"));
    setWindowTitle(S("TOLV - Arquivo digital MANAD"));
    resize(1000, 620);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));

    // "Informações do Período"
    auto *periodo = new QWidget(PageControl1);
    CBVersao = new QComboBox(periodo);
    CBVersao->setObjectName(S("CBVersao"));
    CBVersao->addItems({S("1.0.0.0 "), S("1.0.0.1"), S("1.0.0.2")});
    CBFinalidade = new QComboBox(periodo);
    CBFinalidade->setObjectName(S("CBFinalidade"));
    CBFinalidade->addItems(
        {S("61 Solicitação de Auditor-Fiscal da Secretaria da Receita Previdênciária através de MPF"),
         S("62 Entrega na Secreetaria da Receita Previdênciaria - Movimento anual de órgão público, conforme "
           "intimação."),
         S("90 Dados Internos UF")});
    CBMes = new QComboBox(periodo);
    CBMes->setObjectName(S("CBMes"));
    CBMes->addItems({S("Jan"), S("Fev"), S("Mar"), S("Abr"), S("Mai"), S("Jun"), S("Jul"), S("Ago"), S("Set"),
                     S("Out"), S("Nov"), S("Dez"), S("Dec")});
    SEAno = new QSpinBox(periodo);
    SEAno->setObjectName(S("SEAno"));
    SEAno->setRange(2000, 2100);
    // The processing month and its days, until "Executar" takes the month chosen.
    const QDate mes = diaDoProcessamento();
    CBMes->setCurrentIndex(mes.month() - 1);
    SEAno->setValue(mes.year());
    DTIni = new QDateEdit(mes, periodo);
    DTIni->setObjectName(S("DTIni"));
    DTFim = new QDateEdit(QDate(mes.year(), mes.month(), mes.daysInMonth()), periodo);
    DTFim->setObjectName(S("DTFim"));
    for (QDateEdit *d : {DTIni, DTFim}) {
        d->setDisplayFormat(S("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    BTExecutar = new QPushButton(S("Executar"), periodo);
    BTExecutar->setObjectName(S("BTExecutar"));
    BTGerar = new QPushButton(S("Gerar"), periodo);
    BTGerar->setObjectName(S("BTGerar"));
    BTFechar = new QPushButton(S("Fechar"), periodo);
    BTFechar->setObjectName(S("BTFechar"));

    CDS_Manad = new ClientDataSet(S("CDS_Manad"), this);
    CDS_Manad->addFieldDef(S("MATFUN"), FieldType::Integer);
    CDS_Manad->addFieldDef(S("NOME"), FieldType::String, 50);
    CDS_Manad->addFieldDef(S("MESANO"), FieldType::String, 6);
    CDS_Manad->addFieldDef(S("ADMISSAO"), FieldType::Date);
    CDS_Manad->addFieldDef(S("CPF"), FieldType::String, 11);
    CDS_Manad->addFieldDef(S("BRUTO"), FieldType::Currency);
    CDS_Manad->addFieldDef(S("MANAD"), FieldType::String, 3);
    CDS_Manad->createDataSet();
    DS_Manad = new DataSource(CDS_Manad, this);
    DBGrid1 = new DBGrid(DS_Manad, periodo);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("MATFUN"), S("Código"), 60);
    DBGrid1->addColumn(S("NOME"), S("Nome"), 300);
    DBGrid1->addColumn(S("MESANO"), S("Mês"), 60);
    DBGrid1->addColumn(S("ADMISSAO"), S("Admissão"), 85);
    DBGrid1->addColumn(S("CPF"), S("CPF"), 100);
    DBGrid1->addColumn(S("BRUTO"), S("Vl. Bruto"), 95);
    DBGrid1->addColumn(S("MANAD"), S("MANAD"), 55);
    DBGrid1->setReadOnly(true);

    auto *form = new QFormLayout;
    form->addRow(S("Versão"), CBVersao);
    form->addRow(S("Finalidade do Arquivo"), CBFinalidade);
    auto *mesAno = new QHBoxLayout;
    mesAno->addWidget(new QLabel(S("Mês"), periodo));
    mesAno->addWidget(CBMes);
    mesAno->addWidget(new QLabel(S("Ano"), periodo));
    mesAno->addWidget(SEAno);
    mesAno->addWidget(DTIni);
    mesAno->addWidget(DTFim);
    mesAno->addStretch();
    mesAno->addWidget(BTExecutar);
    mesAno->addWidget(BTGerar);
    mesAno->addWidget(BTFechar);
    auto *lp = new QVBoxLayout(periodo);
    lp->addLayout(form);
    lp->addLayout(mesAno);
    lp->addWidget(new QLabel(S("Clique na coluna para localizar / Clique Duplo para marcar/desmarcar"), periodo));
    lp->addWidget(DBGrid1, 1);
    PageControl1->addTab(periodo, S("Informações do Período"));

    // "Contador" and "Técnico Resp. Arquivo": the company's rows.
    const auto cadastro = [this](const char *nome, const char *tabela, const char *chave) {
        auto *c = new ClientDataSet(S(nome), this);
        if (m_conexao)
            c->setConnection(m_conexao);
        c->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE EMPRESA = :wemp ORDER BY %2")
                              .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave)));
        c->setUpdateTable(QString::fromLatin1(tabela));
        c->setKeyFields(QString::fromLatin1(chave) + S(";EMPRESA"));
        c->onNewRecord = [](ClientDataSet &d) { d.fieldByName(S("EMPRESA")).setAsInteger(sessao().CodEmpresa); };
        return c;
    };
    CDS_Contador = cadastro("CDS_Contador", "CONTADOR", "CODIGO");
    DS_Contador = new DataSource(CDS_Contador, this);
    auto *contador = new QWidget(PageControl1);
    BarraContador = paginaCadastro(contador, DS_Contador, "EdCont",
                                   {{"NOME", "Nome"}, {"CNPJ", "CNPJ"}, {"CPF", "CPF"}, {"CRC", "CRC"},
                                    {"INICIO", "Inicio"}, {"FINAL", "Final"}, {"ENDERECO", "Endereço"},
                                    {"NUM", "Número"}, {"COMPL", "Complemento"}, {"BAIRRO", "Bairro"},
                                    {"CEP", "CEP"}, {"UF", "UF"}, {"CAIXA_POSTAL", "Caixa Postal"},
                                    {"FONE", "Fone"}, {"EMAIL", "E-Mail"}});
    PageControl1->addTab(contador, S("Contador"));

    CDS_Ormeda = cadastro("CDS_Ormeda", "ORMEDA", "CNPJ");
    DS_Ormeda = new DataSource(CDS_Ormeda, this);
    auto *tecnico = new QWidget(PageControl1);
    BarraOrmeda = paginaCadastro(tecnico, DS_Ormeda, "EdOrm",
                                 {{"CNPJ", "CNPJ"}, {"RSOCIAL", "Nome "}, {"CARGO", "Cargo"}, {"INICIO", "Inicio"},
                                  {"FINAL", "Final"}, {"CPF", "CPF"}, {"FONE", "Fone"}, {"FAX", "FAX"},
                                  {"EMAIL", "E-Mail"}});
    PageControl1->addTab(tecnico, S("Técnico Resp. Arquivo"));
    for (auto [barra, primeiro] : {std::pair{BarraContador, "EdContNOME"}, std::pair{BarraOrmeda, "EdOrmCNPJ"}}) {
        const QString nome = S(primeiro);
        barra->cadastro().setAfter(CadastroPadrao::Novo, [this, nome] {
            if (auto *e = findChild<DBEdit *>(nome))
                e->setFocus();
        });
    }

    // "Linhas": every line written while the screen is open.
    auto *linhas = new QWidget(PageControl1);
    CDS_Linhas = new ClientDataSet(S("CDS_Linhas"), this);
    CDS_Linhas->addFieldDef(S("LINHA"), FieldType::Integer);
    CDS_Linhas->addFieldDef(S("MATFUN"), FieldType::Integer);
    CDS_Linhas->addFieldDef(S("NOME"), FieldType::String, 50);
    CDS_Linhas->addFieldDef(S("BLOCO"), FieldType::String, 4);
    CDS_Linhas->createDataSet();
    DS_Linhas = new DataSource(CDS_Linhas, this);
    DBGrid2 = new DBGrid(DS_Linhas, linhas);
    DBGrid2->setObjectName(S("DBGrid2"));
    DBGrid2->addColumn(S("LINHA"), S("Linha"), 70);
    DBGrid2->addColumn(S("MATFUN"), S("Código"), 70);
    DBGrid2->addColumn(S("NOME"), S("Nome"), 320);
    DBGrid2->addColumn(S("BLOCO"), S("Bloco"), 60);
    DBGrid2->setReadOnly(true);
    auto *ll = new QVBoxLayout(linhas);
    ll->addWidget(new QLabel(S("Clique na coluna para localizar"), linhas));
    ll->addWidget(DBGrid2, 1);
    PageControl1->addTab(linhas, S("Linhas"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    connect(BTExecutar, &QPushButton::clicked, this, [this] { guarded([this] { BTExecutarClick(); }); });
    connect(BTGerar, &QPushButton::clicked, this, [this] { guarded([this] { BTGerarClick(); }); });
    connect(BTFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid1DblClick(); }); });
    DBGrid1->setColumnSearch(true);
    DBGrid2->setColumnSearch(true);

    if (m_conexao) {
        guarded([this] {
            for (ClientDataSet *c : {CDS_Contador, CDS_Ormeda}) {
                c->paramByName(S("wemp")).setAsInteger(sessao().CodEmpresa);
                c->open();
            }
        });
    }
}

TFR_Manad::~TFR_Manad() = default;

QString TFR_Manad::pasta() const
{
    return paths::mapPath(S("C:\\VELMO\\MANAD"));
}

void TFR_Manad::BTExecutarClick()
{
    if (!m_conexao)
        return;
    const int ano = SEAno->value();
    const int indice = CBMes->currentIndex();
    m_mes = indice + 1;  // "Dec", the thirteenth entry: the 13th salary
    m_ano = ano;
    const int mesCalendario = m_mes == 13 ? 12 : m_mes;
    const QDate inicio(ano, mesCalendario, 1);
    DTIni->setDate(inicio);
    DTFim->setDate(QDate(ano, mesCalendario, inicio.daysInMonth()));
    PreparaMANAD(*m_conexao, sessao().CodEmpresa, PeriodoMANAD{m_mes, m_ano}.mesAno(), DTFim->date());
    carregaFolhas();
}

void TFR_Manad::carregaFolhas()
{
    const auto folhas = ListaFolhasMANAD(*m_conexao, sessao().CodEmpresa, PeriodoMANAD{m_mes, m_ano}.mesAno(),
                                         DTFim->date());
    const int atual = CDS_Manad->isEmpty() ? 0 : int(CDS_Manad->fieldByName(S("MATFUN")).asInteger());
    CDS_Manad->emptyDataSet();
    for (const auto &f : folhas) {
        CDS_Manad->append();
        CDS_Manad->fieldByName(S("MATFUN")).setAsInteger(f.matfun);
        CDS_Manad->fieldByName(S("NOME")).setAsString(f.nome);
        CDS_Manad->fieldByName(S("MESANO")).setAsString(f.mesAno);
        if (f.admissao.isValid())
            CDS_Manad->fieldByName(S("ADMISSAO")).setAsDate(f.admissao);
        CDS_Manad->fieldByName(S("CPF")).setAsString(f.cpf);
        CDS_Manad->fieldByName(S("BRUTO")).setAsCurrency(f.bruto);
        CDS_Manad->fieldByName(S("MANAD")).setAsString(f.manad ? S("Sim") : S("Não"));
        CDS_Manad->post();
    }
    CDS_Manad->first();
    if (atual)
        CDS_Manad->locate(S("MATFUN"), {atual});
}

void TFR_Manad::DBGrid1DblClick()
{
    if (!m_conexao || CDS_Manad->isEmpty())
        return;
    AlternaMarcaMANAD(*m_conexao, sessao().CodEmpresa, int(CDS_Manad->fieldByName(S("MATFUN")).asInteger()));
    carregaFolhas();
}

void TFR_Manad::gravalinha(const LinhaMANAD &linha)
{
    CDS_Linhas->append();
    CDS_Linhas->fieldByName(S("LINHA")).setAsInteger(linha.linha);
    CDS_Linhas->fieldByName(S("MATFUN")).setAsInteger(linha.matfun);
    CDS_Linhas->fieldByName(S("NOME")).setAsString(linha.nome.left(50));
    CDS_Linhas->fieldByName(S("BLOCO")).setAsString(linha.bloco);
    CDS_Linhas->post();
}

void TFR_Manad::BTGerarClick()
{
    if (!m_conexao)
        return;
    if (m_mes == 0) {
        ShowMessage(S("Clique em Executar antes de gerar o arquivo."));
        return;
    }
    PeriodoMANAD periodo{m_mes, m_ano, CBVersao->currentIndex(),
                         CBFinalidade->currentText().left(2), DTFim->date()};
    const int contador = CDS_Contador->active() && !CDS_Contador->isEmpty()
                             ? int(CDS_Contador->fieldByName(S("CODIGO")).asInteger())
                             : 0;
    const QString tecnico = CDS_Ormeda->active() && !CDS_Ormeda->isEmpty()
                                ? CDS_Ormeda->fieldByName(S("CNPJ")).asString()
                                : QString();
    const ConteudoMANAD conteudo =
        LeConteudoMANAD(*m_conexao, sessao().CodEmpresa, sessao().NumTabSalarios, periodo, contador, tecnico);

    const QString dir = pasta();
    if (!QDir(dir).exists())
        CriaPasta(dir);
    if (!QDir(dir).exists()) {
        ShowMessage(S("Não foi possivel criar o diretório ") + QDir::toNativeSeparators(dir) +
                    S(" para gravar o arquivo. Crie Manualmente..."));
        return;
    }
    std::vector<LinhaMANAD> log;
    QString erro;
    if (!ArquivoMANAD(conteudo).grava(QDir(dir).filePath(ArquivoMANAD::nomeArquivo(m_mes, m_ano)), &erro, &log)) {
        ShowMessage(erro);
        return;
    }
    for (const auto &l : log)
        gravalinha(l);
    CDS_Linhas->first();
    ShowMessage(S("Arquivo Gravado com sucesso"));
}

} // namespace zuzaz
