// The console's "E_Social" tab: a staging grid filled from a worksheet and the loaders that
// write its rows to reference tables, the bank return codes from a text file and the
// rebuild of the eSocial send log from the older send table.
#include "Rotinas.h"

#include "platform/office/Spreadsheet.h"
#include "platform/textfile/TextFile.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/GradeTexto.h"
#include "tools/CargasESocial.h"
#include "tools/LancaOutroSistema.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
    auto *lo = new QVBoxLayout(outros);
    lo->addWidget(BtRetornoBanco);
    lo->addWidget(BtAtzControle);

    auto *topo = new QHBoxLayout;
    topo->addWidget(BtESLocalizar);
    topo->addWidget(LbESLinhas, 1);
    auto *direita = new QVBoxLayout;
    direita->addWidget(cargas);
    direita->addWidget(outros);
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

void TFR_Rotinas::BtRetornoBancoClick()
{
    const QString arquivo = escolheArquivo ? escolheArquivo(this, false) : QString();
    if (arquivo.isEmpty())
        return;
    const std::optional<QStringList> linhas = TextFileReader::readAll(arquivo);
    if (!linhas) {
        ShowMessage(S("Não foi possível ler o arquivo %1. Nada foi gravado.").arg(arquivo));
        return;
    }
    if (executa([&] { return CarregaRetornosBanco(*m_conexao, *linhas); }))
        ShowMessage(S("Valores gravados com sucesso"));
}

} // namespace zuzaz
