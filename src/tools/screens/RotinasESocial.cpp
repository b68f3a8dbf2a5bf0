// The console's "E_Social" tab: a staging grid filled from a worksheet and the loaders that
// write its rows to reference tables, the bank return codes from a text file and the
// rebuild of the eSocial send log from the older send table, and the data fixes of single
// clients ("Correções").
#include "Rotinas.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/ImportaOutroSistema.h"
#include "platform/db/Database.h"
#include "platform/office/Spreadsheet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/GradeTexto.h"
#include "platform/widgets/ScreenRegistry.h"
#include "tools/CargasESocial.h"
#include "tools/CorrecoesESocial.h"
#include "tools/LancaOutroSistema.h"

#include <QDate>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

bool executa(const std::function<ResultadoLancamento()> &passo)
{
    try {
        ShowMessage(passo().mensagem());
        return true;
    } catch (const RecusaLancamento &e) {
        ShowMessage(e.texto());
        return false;
    }
}
} // namespace

std::function<QString(QWidget *, bool planilha)> TFR_Rotinas::escolheArquivo = [](QWidget *pai, bool planilha) {
    return planilha ? EscolhePlanilha(pai)
                    : QFileDialog::getOpenFileName(pai, QStringLiteral("Localizar"), QString(),
                                                   QStringLiteral("Textos (*.txt *.TXT);;Todos (*.*)"));
};

void TFR_Rotinas::montaESocial()
{
    TabESocial = new QWidget(PageControl1);
    TabESocial->setObjectName(S("TabESocial"));
    PageControl1->addTab(TabESocial, S("E_Social"));

    GradeES = new QTableWidget(0, 0, TabESocial);
    GradeES->setObjectName(S("GradeES"));
    BtESLocalizar = botaoNomeado(TabESocial, "BtESLocalizar", S("Localizar"));
    LbESLinhas = new QLabel(TabESocial);
    LbESLinhas->setObjectName(S("LbESLinhas"));

    auto *cargas = new QGroupBox(S("Tabelas"), TabESocial);
    struct Botao {
        const char *nome, *titulo;
        CargaPlanilha qual;
        bool arquivoProprio;
    };
    static const Botao botoes[] = {
        {"BtTabMin", "Tab Min", CargaPlanilha::Minutos, false},
        {"BtMatMed", "Gravar", CargaPlanilha::MatMed, false},
        {"BtSiope", "Tabela SIOPE", CargaPlanilha::Siope, false},
        {"BtSigaTemp", "Siga Temp", CargaPlanilha::SigaTemp, true},
        {"BtCargosSiga", "Cargos SIGA", CargaPlanilha::SigaCargos, true},
        {"BtIbge", "Importa IBGE", CargaPlanilha::Ibge, true},
    };
    auto *lc = new QGridLayout(cargas);
    int i = 0;
    for (const Botao &b : botoes) {
        QPushButton *bt = botaoNomeado(cargas, b.nome, S(b.titulo));
        lc->addWidget(bt, i / 3, i % 3);
        ++i;
        const CargaPlanilha qual = b.qual;
        const bool proprio = b.arquivoProprio;
        connect(bt, &QPushButton::clicked, this, [this, qual, proprio] { guarded([&] { CarregaGradeES(qual, proprio); }); });
    }
    auto *outros = new QGroupBox(S("Diversos"), TabESocial);
    BtRetornoBanco = botaoNomeado(outros, "BtRetornoBanco", S("Retorno Banco"));
    BtRetornoBanco->setToolTip(S("Códigos de retorno dos bancos (arquivo texto do padrão FEBRABAN)"));
    BtAtzControle = botaoNomeado(outros, "BtAtzControle", S("Atz Controle ES"));
    auto *bingo = botaoNomeado(outros, "BtBingo", S("Bingo"));
    bingo->setToolTip(S("Cartelas de uma planilha no banco do outro sistema (IMPORTA.TXT)"));
    auto *lo = new QVBoxLayout(outros);
    lo->addWidget(BtRetornoBanco);
    lo->addWidget(BtAtzControle);
    lo->addWidget(bingo);
    connect(bingo, &QPushButton::clicked, this, [this] { guarded([this] { BtBingoClick(); }); });

    auto *correcoes = montaCorrecoesES();

    auto *topo = new QHBoxLayout;
    topo->addWidget(BtESLocalizar);
    topo->addWidget(LbESLinhas, 1);
    auto *direita = new QVBoxLayout;
    direita->addWidget(cargas);
    direita->addWidget(outros);
    direita->addWidget(correcoes);
    direita->addStretch();
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(GradeES, 1);
    corpo->addLayout(direita);
    auto *l = new QVBoxLayout(TabESocial);
    l->addLayout(topo);
    l->addLayout(corpo, 1);

    connect(BtESLocalizar, &QPushButton::clicked, this, [this] { guarded([this] { abrePlanilhaES(); }); });
    connect(BtRetornoBanco, &QPushButton::clicked, this, [this] { guarded([this] { BtRetornoBancoClick(); }); });
    connect(BtAtzControle, &QPushButton::clicked, this, [this] {
        guarded([this] { executa([this] { return RefazControleESocial(*m_conexao); }); });
    });
}

QGroupBox *TFR_Rotinas::montaCorrecoesES()
{
    // One pass each over the session company's history; the month or year they work on is
    // the one typed here.
    auto *grupo = new QGroupBox(S("Correções"), TabESocial);
    grupo->setObjectName(S("GBCorrecoesES"));
    EdMesCorrecao = new QLineEdit(grupo);
    EdMesCorrecao->setObjectName(S("EdMesCorrecao"));
    EdMesCorrecao->setInputMask(S("99/9999;_"));
    EdMesCorrecao->setText(QDate::currentDate().toString(S("MM/yyyy")));
    EdMesCorrecao->setMaximumWidth(90);
    auto mes = [this] { return QString(EdMesCorrecao->text()).remove(QLatin1Char('/')); };
    auto ano = [this] { return EdMesCorrecao->text().mid(3).toInt(); };
    const struct {
        const char *nome;
        const char *titulo;
        const char *tabela;
        std::function<ResultadoLancamento(db::Connection &, int, const PerguntaPasse &)> passe;
    } passes[] = {
        {"BtSetorRderes", "Por Setor em RDERES", "RDERES",
         [](db::Connection &c, int e, const PerguntaPasse &p) { return SetorNasVerbasRescisao(c, e, p); }},
        {"BtSetorFolha", "Setor", "FOLGERAL",
         [](db::Connection &c, int e, const PerguntaPasse &p) { return SetorDoCadastroNaFolha(c, e, p); }},
        {"BtCeiFuncionarios", "Atz CEI Funcionarios", "FUNCIONARIOS",
         [mes](db::Connection &c, int e, const PerguntaPasse &p) { return CeiDosFuncionarios(c, e, mes(), p); }},
        {"BtFeriasAno", "Atz Zuzaz c/ Férias", "FOLGERAL",
         [ano](db::Connection &c, int e, const PerguntaPasse &p) { return FeriasNaFolhaDoAno(c, e, ano(), p); }},
        {"BtFeriasMes", "Colocar Código Férias", "FOLGERAL",
         [mes](db::Connection &c, int e, const PerguntaPasse &p) { return FeriasNaFolhaDoMes(c, e, mes(), p); }},
        {"BtIncInss", "Atz. IncINSS RDE", "RDEGERAL",
         [ano](db::Connection &c, int e, const PerguntaPasse &p) { return IncidenciaInssDoAno(c, e, ano(), p); }},
    };
    auto *grade = new QGridLayout(grupo);
    grade->addWidget(new QLabel(S("Mês"), grupo), 0, 0);
    grade->addWidget(EdMesCorrecao, 0, 1);
    int i = 2;
    for (const auto &x : passes) {
        QPushButton *bt = botaoNomeado(grupo, x.nome, S(x.titulo));
        grade->addWidget(bt, i / 2, i % 2);
        ++i;
        const QString titulo = S(x.titulo);
        const QString tabela = S(x.tabela);
        const auto passe = x.passe;
        connect(bt, &QPushButton::clicked, this, [this, titulo, tabela, passe] {
            guarded([&] {
                executaPasse(titulo, tabela,
                             [this, passe](const PerguntaPasse &p) { return passe(*m_conexao, sessao().CodEmpresa, p); });
            });
        });
    }
    // The worksheet passes: the remittances from a worksheet of their own, the items from the grid.
    QPushButton *remessas = botaoNomeado(grupo, "BtRemessasPlanilha", S("Remessas"));
    remessas->setToolTip(S("Planilha: coluna A o funcionário, coluna B o número da remessa, na folha do mês acima"));
    grade->addWidget(remessas, i / 2, i % 2);
    ++i;
    connect(remessas, &QPushButton::clicked, this, [this, mes] {
        guarded([&] {
            if (!abrePlanilhaES())
                return;
            QList<QStringList> linhas = LinhasDaGrade(GradeES);
            if (!linhas.isEmpty())
                linhas.removeFirst();
            const QString m = mes();
            executaPasse(S("Remessas"), S("FOLGERAL"), [this, linhas, m](const PerguntaPasse &p) {
                return RemessasDaPlanilha(*m_conexao, sessao().CodEmpresa, m, linhas, p);
            });
        });
    });
    QPushButton *verbas = botaoNomeado(grupo, "BtVerbasPlanilha", S("Verbas da Planilha"));
    verbas->setToolTip(S("Grade: coluna A o funcionário, B a verba, C o mês (AAAAMM), E o valor"));
    grade->addWidget(verbas, i / 2, i % 2);
    ++i;
    connect(verbas, &QPushButton::clicked, this, [this] {
        guarded([&] {
            QList<QStringList> linhas = LinhasDaGrade(GradeES);
            if (!linhas.isEmpty())
                linhas.removeFirst();
            if (linhas.isEmpty()) {
                ShowMessage(S("Localize a planilha antes de gravar."));
                return;
            }
            executaPasse(S("Verbas da Planilha"), S("RDEGERAL"), [this, linhas](const PerguntaPasse &p) {
                return ItensDaPlanilha(*m_conexao, sessao().CodEmpresa, linhas, p);
            });
        });
    });
    QPushButton *cadastro = botaoNomeado(grupo, "BtCadastroFuncionarios", S("Cadastro Funcionários"));
    grade->addWidget(cadastro, i / 2, i % 2);
    connect(cadastro, &QPushButton::clicked, this, [this] { guarded([this] { openScreen(S("TFR_Funcionarios"), this); }); });
    return grupo;
}

bool TFR_Rotinas::abrePlanilhaES()
{
    const QString arquivo = escolheArquivo ? escolheArquivo(this, true) : QString();
    if (arquivo.isEmpty())
        return false;
    const office::ReadResult lido = office::readFirstSheet(arquivo);
    if (!lido.ok)
        throw std::runtime_error(lido.error.toStdString());
    PreencheGrade(GradeES, office::toImportGrid(lido.sheet));
    LbESLinhas->setText(S("%1 linhas na planilha").arg(std::max(0, GradeES->rowCount() - 1)));
    return true;
}

void TFR_Rotinas::CarregaGradeES(CargaPlanilha qual, bool arquivoProprio)
{
    if (arquivoProprio && !abrePlanilhaES())
        return;
    // Grid row 0 holds the column numbers; the worksheet's rows follow.
    QList<QStringList> linhas = LinhasDaGrade(GradeES);
    if (!linhas.isEmpty())
        linhas.removeFirst();
    if (linhas.isEmpty()) {
        ShowMessage(S("Localize a planilha antes de gravar."));
        return;
    }
    executa([&] { return CarregaPlanilha(*m_conexao, qual, linhas); });
}

void TFR_Rotinas::BtBingoClick()
{
    if (!DMDados || !abrePlanilhaES())
        return;
    QList<QStringList> linhas = LinhasDaGrade(GradeES);
    if (!linhas.isEmpty())
        linhas.removeFirst();
    db::Database &origem = OutroSistema(*DMDados).IMP_OUT;
    if (const QString erro = ConectaBancoImportacao(origem, DMDados->TOLV, LeArquivoImportacao()); !erro.isEmpty()) {
        ShowMessage(erro);
        return;
    }
    executa([&] { return CarregaCartelas(origem.connection(), linhas); });
}

void TFR_Rotinas::BtRetornoBancoClick()
{
    const QString arquivo = escolheArquivo ? escolheArquivo(this, false) : QString();
    if (arquivo.isEmpty())
        return;
    if (executa([&] { return CarregaRetornosBancoDoArquivo(*m_conexao, arquivo); }))
        ShowMessage(S("Valores gravados com sucesso"));
}

} // namespace zuzaz
