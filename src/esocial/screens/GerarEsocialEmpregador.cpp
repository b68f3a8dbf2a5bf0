// The page "Empreagador" of the eSocial screen: the employer's eSocial registration, kept
// on the current company row, and the employer event S-1000.
#include "GerarEsocialEmpregador.h"

#include "GerarEsocial.h"
#include "GerarEsocialCampos.h"

#include "data/Dados.h"
#include "data/Dados1.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "esocial/PlanilhaS1000.h"
#include "esocial/RegistroEnvioTabela.h"
#include "data/Sessao.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zuzaz {

using namespace paginaES;

namespace {

const QString ManualS1000 = QStringLiteral("C:\\Velmo\\Manuais\\S1000 Tabela do Estabelecimento.pdf");

const QStringList SimNao = {QStringLiteral("Sim"), QStringLiteral("Não")};

DataSource *dsEmpresa()
{
    return DMDados ? DMDados->DS_Empresa : nullptr;
}

ClientDataSet *empresa()
{
    return DMDados ? DMDados->CDS_Empresa : nullptr;
}

// The eSocial picker on one of its tables; unless closed with its close button the
// company column takes the code of the chosen row.
void escolheCodigo(QWidget *pai, int tabela, const char *dataSet, const char *campoCodigo, const char *coluna)
{
    const int r = openScreen(QStringLiteral("TFR_TabEsocial"), pai, [tabela](QDialog &d) {
        if (auto *rg = d.findChild<DBRadioGroup *>(QStringLiteral("RGTabelas")))
            rg->setItemIndex(tabela);
    });
    if (r == mrCancel || !DM_ESocial || !empresa())
        return;
    ClientDataSet *lista = DM_ESocial->dataSet(QString::fromLatin1(dataSet));
    if (!lista || !lista->active() || lista->isEmpty())
        return;
    empresa()->fieldByName(QString::fromLatin1(coluna))
        .setAsString(lista->fieldByName(QString::fromLatin1(campoCodigo)).asString().trimmed());
}

} // namespace

std::function<QString(QWidget *)> PaginaEmpregador::escolhePlanilha = [](QWidget *pai) {
    return QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar planilha"), QString(),
                                        QStringLiteral("Planilha do Excel (*.xlsx)"));
};

PaginaEmpregador::PaginaEmpregador(TFR_GerarEsocial &tela)
    : m_tela(tela)
{
    setObjectName(QStringLiteral("TabEmpregador"));
    DataSource *ds = dsEmpresa();
    QScrollArea *rolagem = nullptr;
    QWidget *corpo = corpoRolavel(this, rolagem);
    auto *colunas = new QHBoxLayout(corpo);
    auto *esquerda = new QVBoxLayout;
    auto *direita = new QVBoxLayout;
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);

    // --- identification and registration
    auto *ident = new QGroupBox(QStringLiteral("Informações do Empregador"), corpo);
    auto *g = new QGridLayout(ident);
    TipoInsc = opcoes(ident, ds, "TIPOINSC", QStringLiteral("09-Tipo Insc"),
                      {QStringLiteral("CNPJ"), QStringLiteral("CPF")}, {QStringLiteral("1"), QStringLiteral("2")}, 2);
    g->addWidget(TipoInsc, 0, 0, 2, 1);
    NrInsc = edita(g, 0, 1, ds, "CNPJ", QStringLiteral("10-Nr Inscrição"));
    DtIni = edita(g, 0, 2, ds, "ES1000_14", QStringLiteral("14-Dt Inicial"));
    DtFim = edita(g, 0, 3, ds, "ES1000_15", QStringLiteral("15-Dt. Final"));
    DtIni->setPlaceholderText(QStringLiteral("AAAA-MM"));
    DtFim->setPlaceholderText(QStringLiteral("AAAA-MM"));
    LimEmp = botao(ident, "LimEmp", QStringLiteral("Limpar"));
    g->addWidget(LimEmp, 1, 3, Qt::AlignBottom);
    NomeEmp = edita(g, 2, 0, ds, "RSOCIAL", QStringLiteral("17-Nome do Empregador"), 4);

    auto lista = [&](int linha, const char *campo, const QString &rotulo, DBLookupComboBox *&combo, DBEdit *&caixa,
                     QPushButton *&pesq, const char *nomePesq, DataSource *listaDs, const char *chave,
                     const char *texto) {
        caixa = edita(g, linha, 0, ds, campo, rotulo);
        combo = new DBLookupComboBox(ident);
        combo->setObjectName(QStringLiteral("LC_") + QString::fromLatin1(campo));
        combo->setDataSource(ds);
        combo->setDataField(QString::fromLatin1(campo));
        if (listaDs)
            combo->setLookup(listaDs, QString::fromLatin1(chave), QString::fromLatin1(texto));
        g->addWidget(combo, linha, 1, 1, 2, Qt::AlignBottom);
        pesq = botao(ident, nomePesq, QStringLiteral("..."));
        pesq->setFixedWidth(28);
        g->addWidget(pesq, linha, 3, Qt::AlignBottom | Qt::AlignLeft);
    };
    lista(3, "ES1000_18", QStringLiteral("18-Classificação Tributária"), ListaClassTrib, ClassTrib, PesqClassTrib,
          "PesqClassTrib", DM_ESocial ? DM_ESocial->TB08_DS : nullptr, "TB08_COD", "TB08_DESC");
    lista(4, "ES1000_19", QStringLiteral("19-Natureza Jurídica"), ListaNatJur, NatJur, PesqNatJur, "PesqNatJur",
          DM_ESocial ? DM_ESocial->TB21_DS : nullptr, "TB21_COD", "TB21_DESC");
    esquerda->addWidget(ident);

    auto *indicadores = new QWidget(corpo);
    auto *gi = new QGridLayout(indicadores);
    gi->setContentsMargins(0, 0, 0, 0);
    gi->addWidget(opcoes(indicadores, ds, "ES1000_20", QStringLiteral("20-Cooperativa"),
                         {QStringLiteral("Não é Cooperativa"), QStringLiteral("Cooperativa de Trabalho"),
                          QStringLiteral("Cooperativa de Produção"), QStringLiteral("Outras Cooperativas")},
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 2),
                  0, 0, 1, 4);
    const QStringList zeroUm = {QStringLiteral("0"), QStringLiteral("1")};
    gi->addWidget(opcoes(indicadores, ds, "ES1000_21", QStringLiteral("21-Construtora"), SimNao, zeroUm, 2), 1, 0);
    gi->addWidget(opcoes(indicadores, ds, "ES1000_22", QStringLiteral("22-Desoneração"), SimNao, zeroUm, 2), 1, 1);
    gi->addWidget(opcoes(indicadores, ds, "ES1000_23", QStringLiteral("23-Ponto Eletrônico"), SimNao, zeroUm, 2), 1, 2);
    gi->addWidget(opcoes(indicadores, ds, "ES1000_24", QStringLiteral("24-Educativa"), SimNao, zeroUm, 2), 1, 3);
    gi->addWidget(opcoes(indicadores, ds, "ES1000_25", QStringLiteral("25-Trab Temporário"), SimNao,
                         {QStringLiteral("S"), QStringLiteral("N")}, 2),
                  2, 0);
    edita(gi, 2, 1, ds, "ES1000_26", QStringLiteral("26-Reg Temporário MT"));
    esquerda->addWidget(indicadores);

    // --- exemption
    auto *isencao = new QGroupBox(QStringLiteral("Dados de Isenção"), corpo);
    auto *gs = new QGridLayout(isencao);
    edita(gs, 0, 0, ds, "ES1000_28", QStringLiteral("28-Nome da Empresa que concedeu o certificado"), 3);
    edita(gs, 1, 0, ds, "ES1000_29", QStringLiteral("29-Nr Certificado"));
    edita(gs, 1, 1, ds, "ES1000_32", QStringLiteral("32-Protocolo"));
    edita(gs, 1, 2, ds, "ES1000_34", QStringLiteral("34-Pag. DOU"));
    gs->addWidget(new QLabel(QStringLiteral("30-Datas Emissão 31-Vencimento  33-Validação"), isencao), 2, 0, 1, 3);
    auto *datas = new QHBoxLayout;
    for (const char *c : {"ES1000_30", "ES1000_31", "ES1000_33"}) {
        auto *d = new DBDateEdit(ds, QString::fromLatin1(c), isencao);
        d->setObjectName(QStringLiteral("ED_") + QString::fromLatin1(c));
        datas->addWidget(d);
    }
    gs->addLayout(datas, 3, 0, 1, 3);
    esquerda->addWidget(isencao);

    // --- contact
    auto *contato = new QGroupBox(QStringLiteral("Dados do Contato"), corpo);
    auto *gc = new QGridLayout(contato);
    edita(gc, 0, 0, ds, "NOMERES", QStringLiteral("37-Nome"), 2);
    edita(gc, 0, 2, ds, "CPFRES", QStringLiteral("38-CPF"));
    edita(gc, 1, 0, ds, "FONE_RESPONSAVEL", QStringLiteral("39-Fone Fixo"));
    edita(gc, 1, 1, ds, "ES1000_40", QStringLiteral("40-Celular"));
    edita(gc, 1, 2, ds, "EMAIL_RESPONSAVEL", QStringLiteral("41-Email"));
    direita->addWidget(contato);

    // --- public bodies
    auto *publico = new QWidget(corpo);
    auto *gp = new QGridLayout(publico);
    gp->setContentsMargins(0, 0, 0, 0);
    edita(gp, 0, 0, ds, "ES1000_43", QStringLiteral("43-SIAFI"));
    gp->addWidget(opcoes(publico, ds, "ES1000_45", QStringLiteral("45-EFR"), SimNao, zeroUm, 2), 0, 1);
    edita(gp, 0, 2, ds, "ES1000_46", QStringLiteral("46-CNPJ Ente Federativo"));
    direita->addWidget(publico);

    auto *ente = new QGroupBox(QStringLiteral("Informações do Órgão Público Estadual ou Municipal"), corpo);
    auto *ge = new QGridLayout(ente);
    edita(ge, 0, 0, ds, "ES1000_48", QStringLiteral("48-Nome"), 2);
    escolhe(ge, 0, 2, ds, "ES1000_49", QStringLiteral("49-UF"), DMdados1 ? DMdados1->DS_Estados : nullptr,
            QStringLiteral("UF"), QStringLiteral("UF"));
    edita(ge, 1, 0, ds, "ES1000_50", QStringLiteral("50-Cód IBGE"));
    PesqCidade = botao(ente, "PesqCidade", QStringLiteral("..."));
    PesqCidade->setFixedWidth(28);
    ge->addWidget(PesqCidade, 1, 1, Qt::AlignBottom | Qt::AlignLeft);
    ge->addWidget(opcoes(ente, ds, "ES1000_51", QStringLiteral("51-Prev Prop"), SimNao,
                         {QStringLiteral("S"), QStringLiteral("N")}, 2),
                  1, 2);
    ge->addWidget(opcoes(ente, ds, "ES1000_52", QStringLiteral("52-Subteto"),
                         {QStringLiteral("Executivo"), QStringLiteral("Judicário"), QStringLiteral("Legislativo"),
                          QStringLiteral("Todos os Poderes")},
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("9")}, 4),
                  2, 0, 1, 2);
    edita(ge, 2, 2, ds, "ES1000_53", QStringLiteral("53-Valor"));
    direita->addWidget(ente);

    auto *complementar = new QWidget(corpo);
    auto *gm = new QGridLayout(complementar);
    gm->setContentsMargins(0, 0, 0, 0);
    gm->addWidget(opcoes(complementar, ds, "ES1000_64", QStringLiteral("64-Inf Complementar PJ"),
                         {QStringLiteral("Normal"), QStringLiteral("Extinção"), QStringLiteral("Fusão"),
                          QStringLiteral("Cisão"), QStringLiteral("Incorporação")},
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                          QStringLiteral("4")},
                         3),
                  0, 0);
    // Stored "01", "2" and, for the third item, its caption (the event file carries the
    // layout's codes).
    gm->addWidget(opcoes(complementar, ds, "ES1000_66", QStringLiteral("66-Inf Complementar PF"),
                         {QStringLiteral("Situação Normal"), QStringLiteral("Encerramento de Espólio"),
                          QStringLiteral("Saida Permanente do Pais ")},
                         {QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("Saida Permanente do Pais ")}, 1),
                  0, 1);
    direita->addWidget(complementar);
    SitEmp = situacao(corpo, ds, "SitEmp");
    direita->addWidget(SitEmp);
    esquerda->addStretch(1);
    direita->addStretch(1);

    // --- buttons
    auto *botoes = new QHBoxLayout;
    AltEmp = botao(this, "AltEmp", QStringLiteral("Alterar"));
    SalEmp = botao(this, "SalEmp", QStringLiteral("Salvar"));
    CanEmp = botao(this, "CanEmp", QStringLiteral("Cancelar"));
    AjudaS1000 = botao(this, "AjudaS1000", QStringLiteral("S1000"));
    ExcelS1000 = botao(this, "ExcelS1000", QStringLiteral("Gerar Excel"));
    GerarS1000 = botao(this, "GerarS1000", QStringLiteral("Gerar"));
    for (QPushButton *b : {AltEmp, SalEmp, CanEmp, AjudaS1000, ExcelS1000, GerarS1000})
        botoes->addWidget(b);
    botoes->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rolagem, 1);
    layout->addLayout(botoes);

    m_cadastro = new CadastroPadrao(ds, this);
    ligaBotoes(*m_cadastro, nullptr, AltEmp, nullptr, SalEmp, CanEmp);
    m_cadastro->setAfter(CadastroPadrao::Salvar, [] {
        if (empresa())
            empresa()->refresh();
    });
    for (QWidget *w : {static_cast<QWidget *>(PesqClassTrib), static_cast<QWidget *>(PesqNatJur),
                       static_cast<QWidget *>(PesqCidade), static_cast<QWidget *>(LimEmp)})
        m_cadastro->showWhileEditing(w);
    for (QWidget *w : {static_cast<QWidget *>(AjudaS1000), static_cast<QWidget *>(ExcelS1000),
                       static_cast<QWidget *>(GerarS1000)})
        m_cadastro->enableWhileBrowsing(w);
    m_cadastro->updateState();

    auto clique = [this](QPushButton *b, void (PaginaEmpregador::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { guarded([&] { (this->*h)(); }); });
    };
    clique(PesqClassTrib, &PaginaEmpregador::PesqClassTribClick);
    clique(PesqNatJur, &PaginaEmpregador::PesqNatJurClick);
    clique(PesqCidade, &PaginaEmpregador::PesqCidadeClick);
    clique(LimEmp, &PaginaEmpregador::LimEmpClick);
    clique(AjudaS1000, &PaginaEmpregador::AjudaS1000Click);
    clique(ExcelS1000, &PaginaEmpregador::ExcelS1000Click);
    clique(GerarS1000, &PaginaEmpregador::GerarS1000Click);
}

PaginaEmpregador::~PaginaEmpregador() = default;

void PaginaEmpregador::PesqClassTribClick()
{
    escolheCodigo(this, 4, "TB08_CDS", "TB08_COD", "ES1000_18");
}

void PaginaEmpregador::PesqNatJurClick()
{
    escolheCodigo(this, 16, "TB21_CDS", "TB21_COD", "ES1000_19");
}

void PaginaEmpregador::PesqCidadeClick()
{
    if (openScreen(QStringLiteral("TFR_PesqIBGE"), this) == mrCancel || !DMdados1 || !empresa())
        return;
    ClientDataSet &ibge = *DMdados1->CDS_CodIbge;
    if (!ibge.active() || ibge.isEmpty())
        return;
    ClientDataSet &emp = *empresa();
    emp.fieldByName(QStringLiteral("ES1000_48")).setAsString(ibge.fieldByName(QStringLiteral("CIDADE")).asString());
    emp.fieldByName(QStringLiteral("ES1000_49")).setAsString(ibge.fieldByName(QStringLiteral("UF")).asString());
    emp.fieldByName(QStringLiteral("ES1000_50")).setAsString(ibge.fieldByName(QStringLiteral("CODIGO")).asString());
}

void PaginaEmpregador::LimEmpClick()
{
    ClientDataSet *emp = empresa();
    if (!emp || !m_cadastro->editing())
        return;
    emp->fieldByName(QStringLiteral("ES1000_14")).clear();
    emp->fieldByName(QStringLiteral("ES1000_15")).clear();
}

void PaginaEmpregador::AjudaS1000Click()
{
    if (!QFileInfo::exists(paths::mapPath(ManualS1000))) {
        ShowMessage(QStringLiteral("Arquivo de Ajuda não Localizado"));
        return;
    }
    m_tela.hide();
    runAction(QStringLiteral("TFR_VerPDF"), this,
              {{QStringLiteral("documento"), ManualS1000},
               {QStringLiteral("descricao"), QStringLiteral("S1000 Tabela do Estabelecimento.pdf")}});
    m_tela.show();
}

void PaginaEmpregador::ExcelS1000Click()
{
    if (!m_tela.ValidaEnvio() || !empresa())
        return;
    const QString arquivo = escolhePlanilha ? escolhePlanilha(this) : QString();
    if (arquivo.isEmpty())
        return;
    QString erro;
    if (!exportaS1000Planilha(*empresa(), estadoESocial().wModoLancamento, arquivo, &erro))
        ShowMessage(erro);
}

void PaginaEmpregador::GerarS1000Click()
{
    if (!DM_ESocial || !DMDados)
        return;
    const monitor::Envio envio = m_tela.Envia(QStringLiteral("S1000"), monitor::varianteTabela(QStringLiteral("S1000")),
                                              [](ArquivoEvento &) { return DM_ESocial->GeraS1000(); });
    if (!envio.respondido())
        return;
    const int codigo = sessao().CodEmpresa;
    const bool marcado = registraEnvioTabela(*DM_ESocial, DMDados->TOLV.connection(), QStringLiteral("S-1000"),
                                             [codigo](db::Connection &c) {
                                                 c.execute(QStringLiteral("update EMPRESA set SIT_ES = '2' "
                                                                          "where CODIGO = ?"),
                                                           {codigo});
                                             });
    if (marcado && empresa())
        empresa()->refresh();
}

} // namespace zuzaz
