#include "AbaRais.h"

#include "DIRF.h"
#include "annual/AnoBase.h"
#include "annual/DeclaracaoRAIS.h"
#include "annual/TabelaRais.h"

#include "data/Dados.h"
#include "data/RotinasSistema.h"
#include "data/MesProcessamento.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zuzaz {

AbaRais::AbaRais(TFR_DIRF &tela)
    : m_tela(tela)
{
    setObjectName(QStringLiteral("TabRais"));
    SpinAnoRais = new QSpinBox(this);
    SpinAnoRais->setObjectName(QStringLiteral("SpinAnoRais"));
    // Any base year the screen's own year box accepts can be copied here.
    SpinAnoRais->setRange(2010, AnoBaseMaximo(diaDoProcessamento()));
    SpinAnoRais->setValue(AnoBaseDevido(diaDoProcessamento()));
    EdContAssociativa = new QLineEdit(this);
    EdContAssociativa->setObjectName(QStringLiteral("EdContAssociativa"));
    EdContAssociativa2 = new QLineEdit(this);
    EdContAssociativa2->setObjectName(QStringLiteral("EdContAssociativa2"));
    BtnExecutarRAIS = new QPushButton(QStringLiteral("Executar"), this);
    BtnExecutarRAIS->setObjectName(QStringLiteral("BtnExecutarRAIS"));
    BtnExecutarRAIS->setVisible(false);

    DBGridRais = new DBGrid(DMDados ? DMDados->DS_Rais : nullptr, this);
    DBGridRais->setObjectName(QStringLiteral("DBGridRais"));
    DBGridRais->addColumn(QStringLiteral("IMPRIM"), QStringLiteral("Gerar"), 40);
    DBGridRais->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Mat."), 50);
    DBGridRais->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 240);
    DBGridRais->addColumn(QStringLiteral("ULT_SAL"), QStringLiteral("Ult. Salário"), 90);
    DBGridRais->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 100);
    DBGridRais->addColumn(QStringLiteral("PIS"), QStringLiteral("PIS"), 100);
    DBGridRais->addColumn(QStringLiteral("DNASCTO"), QStringLiteral("Nascimento"), 80);
    DBGridRais->addColumn(QStringLiteral("ADMISSAO"), QStringLiteral("Admissão"), 80);
    DBGridRais->addColumn(QStringLiteral("RENDTOT"), QStringLiteral("Total RAIS"), 100);
    DBGridRais->setReadOnly(true);

    auto *tipo = new QGroupBox(QStringLiteral("Tipo"), this);
    RBOriginal = new QRadioButton(QStringLiteral("Original"), tipo);
    RBOriginal->setChecked(true);
    RBRetificadora = new QRadioButton(QStringLiteral("Retificadora"), tipo);
    auto *lt = new QHBoxLayout(tipo);
    lt->addWidget(RBOriginal);
    lt->addWidget(RBRetificadora);
    EdDataBase = new QLineEdit(QStringLiteral("0"), this);
    EdDataBase->setObjectName(QStringLiteral("EdDataBase"));
    EdDataBase->setMaximumWidth(40);
    BtGravaRAIS = new QPushButton(QStringLiteral("Gravar"), this);
    BtGravaRAIS->setObjectName(QStringLiteral("BtGravaRAIS"));

    auto *todos = new QGroupBox(QStringLiteral(" Todos "), this);
    RBMarcar = new QRadioButton(QStringLiteral("Marcar"), todos);
    RBDesmarcar = new QRadioButton(QStringLiteral("Desmarcar"), todos);
    auto *lto = new QHBoxLayout(todos);
    lto->addWidget(RBMarcar);
    lto->addWidget(RBDesmarcar);
    BitBtn1 = new QPushButton(QStringLiteral("..."), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setMaximumWidth(30);
    BitBtn6 = new QPushButton(QStringLiteral("..."), this);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    BitBtn6->setMaximumWidth(30);

    // The panel of the current row: the twelve months' remuneration and overtime hours and
    // the 13th-salary months, read only; the contract salary and the two 13th-salary
    // instalments can be corrected by hand.
    DataSource *fonte = DMDados ? DMDados->DS_Rais : nullptr;
    const QStringList nomes{QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"), QStringLiteral("ABR"),
                            QStringLiteral("MAI"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AGO"),
                            QStringLiteral("SET"), QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ")};
    if (DMDados) {
        for (const QString &sufixo : nomes)
            DMDados->CDS_Rais->persistentField(QStringLiteral("TOT") + sufixo).setDisplayFormat(QStringLiteral("#,##0.00"));
        for (const char *campo : {"ADIDEC", "SEGDEC"})
            DMDados->CDS_Rais->persistentField(QLatin1String(campo)).setDisplayFormat(QStringLiteral("#,##0.00"));
    }
    auto *meses = new QGridLayout;
    meses->setHorizontalSpacing(4);
    meses->setVerticalSpacing(2);
    const auto caixa = [this, fonte](const QString &campo, bool editavel) {
        auto *e = new DBEdit(fonte, campo, this);
        e->setObjectName(QStringLiteral("Ed") + campo);
        e->setDataReadOnly(!editavel);
        e->setReadOnly(!editavel);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    for (int m = 0; m < 12; ++m) {
        const int linha = m % 4, coluna = (m / 4) * 3;
        const QString sufixo = nomes[m];
        auto *rotulo = new QLabel(sufixo.left(1) + sufixo.mid(1).toLower() + QStringLiteral(" Valor/Extras"), this);
        meses->addWidget(rotulo, linha, coluna);
        auto *valor = caixa(QStringLiteral("TOT") + sufixo, false);
        valor->setMinimumWidth(80);
        meses->addWidget(valor, linha, coluna + 1);
        auto *extras = caixa(QStringLiteral("EXTRA_") + sufixo, false);
        extras->setMaximumWidth(45);
        meses->addWidget(extras, linha, coluna + 2);
    }
    const struct {
        const char *titulo, *valor, *mes;
        bool valorEditavel;
    } decimo[] = {{"Dec I Valor/Mês", "ADIDEC", "MESADI", true},
                  {"Dec II Valor/Mês", "SEGDEC", "PAGDEC", true},
                  {"Ultimo Salário", "ULT_SAL", nullptr, true}};
    for (int i = 0; i < 3; ++i) {
        meses->addWidget(new QLabel(QString::fromUtf8(decimo[i].titulo), this), i, 9);
        auto *valor = caixa(QString::fromLatin1(decimo[i].valor), decimo[i].valorEditavel);
        valor->setMinimumWidth(80);
        meses->addWidget(valor, i, 10);
        if (decimo[i].mes) {
            auto *mes = caixa(QString::fromLatin1(decimo[i].mes), false);
            mes->setMaximumWidth(45);
            meses->addWidget(mes, i, 11);
        }
    }
    auto *painel = new QHBoxLayout;
    BTAlt = new QPushButton(QStringLiteral("Altera"), this);
    BTSal = new QPushButton(QStringLiteral("Salva"), this);
    BTCan = new QPushButton(QStringLiteral("Cancela"), this);
    painel->addStretch();
    for (QPushButton *b : {BTAlt, BTSal, BTCan})
        painel->addWidget(b);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Ano - Base"), this));
    topo->addWidget(SpinAnoRais);
    topo->addWidget(new QLabel(QStringLiteral("Cod. Cont Associativa"), this));
    topo->addWidget(EdContAssociativa, 1);
    topo->addWidget(BitBtn1);
    topo->addWidget(new QLabel(QStringLiteral("Cod. Cont Associativa 2"), this));
    topo->addWidget(EdContAssociativa2, 1);
    topo->addWidget(BitBtn6);
    topo->addWidget(BtnExecutarRAIS);
    auto *arquivo = new QHBoxLayout;
    arquivo->addWidget(todos);
    arquivo->addWidget(tipo);
    arquivo->addWidget(new QLabel(QStringLiteral("Data Base"), this));
    arquivo->addWidget(EdDataBase);
    arquivo->addStretch();
    arquivo->addWidget(BtGravaRAIS);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addLayout(arquivo);
    lay->addWidget(DBGridRais, 1);
    lay->addLayout(meses);
    lay->addLayout(painel);

    connect(BtnExecutarRAIS, &QPushButton::clicked, this, [this] { guarded([this] { BtnExecutarRAISClick(); }); });
    connect(BtGravaRAIS, &QPushButton::clicked, this, [this] { guarded([this] { BtGravaRAISClick(); }); });
    connect(RBMarcar, &QRadioButton::clicked, this, [this] { guarded([this] { todosClick(true); }); });
    connect(RBDesmarcar, &QRadioButton::clicked, this, [this] { guarded([this] { todosClick(false); }); });
    connect(DBGridRais, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridRaisDblClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn6Click(); }); });
    connect(BTAlt, &QPushButton::clicked, this, [this] {
        guarded([this] {
            ClientDataSet &rais = *DMDados->CDS_Rais;
            if (rais.active() && !rais.isEmpty()) {
                rais.edit();
                if (auto *e = findChild<DBEdit *>(QStringLiteral("EdULT_SAL")))
                    e->setFocus();
            }
        });
    });
    connect(BTSal, &QPushButton::clicked, this, [this] { guarded([this] { SalvaRegistro(*DMDados->CDS_Rais); }); });
    connect(BTCan, &QPushButton::clicked, this, [this] {
        guarded([this] {
            if (DMDados->CDS_Rais->active())
                DMDados->CDS_Rais->cancel();
        });
    });
}

void AbaRais::todosClick(bool marcar)
{
    MarcaLinhasRAIS(DMDados->TOLV.connection(), sessao().CodEmpresa, QString::number(SpinAnoRais->value()), marcar);
    if (DMDados->CDS_Rais->active())
        DMDados->CDS_Rais->refresh();
}

void AbaRais::DBGridRaisDblClick()
{
    ClientDataSet &rais = *DMDados->CDS_Rais;
    if (!rais.active() || rais.isEmpty())
        return;
    rais.edit();
    Field &f = rais.fieldByName(QStringLiteral("IMPRIM"));
    f.setAsInteger(f.asInteger() == 0 ? 1 : 0);
    SalvaRegistro(rais);
}

void AbaRais::BitBtn1Click()
{
    escolheRubrica(EdContAssociativa);
}

void AbaRais::BitBtn6Click()
{
    escolheRubrica(EdContAssociativa2);
}

void AbaRais::escolheRubrica(QLineEdit *caixa)
{
    ClientDataSet &rde = *DMDados->CDS_TabRde;
    if (openScreen(QStringLiteral("TFR_PesqRde"), this) == mrCancel || !rde.active() || rde.isEmpty())
        return;
    caixa->setText(rde.fieldByName(QStringLiteral("CODIGO")).asString().trimmed() + QStringLiteral("-")
                   + rde.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed());
}

void AbaRais::preparaAno(const QString &ano)
{
    SpinAnoRais->setValue(ano.toInt());
    const auto r = DMDados->TOLV.connection().execute(
        QStringLiteral("SELECT COUNT(*) FROM RAIS WHERE ANO = ? AND EMPRESA = ?"), {ano, sessao().CodEmpresa});
    BtnExecutarRAIS->setVisible(r.rows.empty() || r.rows[0][0].toLongLong() == 0);
}

void AbaRais::BtnExecutarRAISClick()
{
    ClientDataSet &rais = *DMDados->CDS_Rais;
    TabelaRais tabela(*DMDados);
    tabela.progresso = [this](int posicao, int total) {
        m_tela.ProgressBar1->setVisible(true);
        m_tela.ProgressBar1->setMaximum(total);
        m_tela.ProgressBar1->setValue(posicao);
    };
    // The rows of the tab's base year are checked, built and shown; the screen's
    // year box only fills it.
    TabelaRais::Opcoes op;
    op.ano = QString::number(SpinAnoRais->value());
    op.empresa = sessao().CodEmpresa;
    op.tabela = sessao().NumTabSalarios;
    op.mesPrimeiraParcela = m_tela.CBMes1->currentIndex() + 1;
    op.mesSegundaParcela = m_tela.CBMes2->currentIndex() + 1;
    op.codContribuicao = EdContAssociativa->text().left(3);
    rais.disableControls();
    try {
        tabela.executa(op);
    } catch (...) {
        rais.enableControls();
        throw;
    }
    m_tela.ProgressBar1->setVisible(false);
    m_tela.BTGravaDIRF->setVisible(true);
    rais.first();
    rais.enableControls();
}

void AbaRais::BtGravaRAISClick()
{
    if (EdContAssociativa->text().trimmed().isEmpty()
        && !Confirma(QStringLiteral("Voce não informou código da contribuição confederativa continua")))
        return;
    const QString pasta = paths::mapPath(m_tela.EdPasta->text());
    if (!QDir(pasta).exists())
        CriaPasta(pasta);
    if (!QDir(pasta).exists()) {
        ShowMessage(QStringLiteral("Não foi possivel criar o diretório ") + QDir::toNativeSeparators(pasta) +
                    QStringLiteral(" para gravar o Arquivo Crie Manualmente..."));
        return;
    }
    ClientDataSet &rais = *DMDados->CDS_Rais;
    if (!rais.active() || rais.isEmpty()) {
        ShowMessage(QStringLiteral("Escolha o Ano e Clique no botão executar antes de gravar"));
        return;
    }
    OpcoesRAIS o;
    o.empresa = sessao().CodEmpresa;
    o.tabelaSalarios = sessao().NumTabSalarios;
    o.anoLayout = QString::number(m_tela.SpinEdit1->value());
    o.anoBase = QString::number(SpinAnoRais->value());
    o.retificadora = RBRetificadora->isChecked();
    o.dataBase = EdDataBase->text().trimmed();
    o.hoje = QDate::currentDate();
    const DeclaracaoRAIS declaracao = LeDeclaracaoRAIS(DMDados->TOLV.connection(), o);
    if (declaracao.empregados.empty()) {
        ShowMessage(QStringLiteral("Nenhum funcionario marcado"));
        return;
    }
    QString erro;
    if (!ArquivoRAIS(declaracao).grava(QDir(pasta).filePath(ArquivoRAIS::nomeArquivo(o.anoBase)), &erro)) {
        ShowMessage(erro);
        return;
    }
    rais.first();
    ShowMessage(QStringLiteral("Arquivo RAIS gerado com sucesso na pasta: ") + QDir::toNativeSeparators(pasta));
}

} // namespace zuzaz
