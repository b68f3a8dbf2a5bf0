#include "AbaRais.h"

#include "DIRF.h"
#include "annual/DeclaracaoRAIS.h"
#include "annual/TabelaRais.h"

#include "data/Dados.h"
#include "data/RotinasSistema.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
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
    SpinAnoRais->setRange(2010, QDate::currentDate().year() + 1);
    SpinAnoRais->setValue(QDate::currentDate().year() - 1);
    EdContAssociativa = new QLineEdit(this);
    EdContAssociativa->setObjectName(QStringLiteral("EdContAssociativa"));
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

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Ano - Base"), this));
    topo->addWidget(SpinAnoRais);
    topo->addWidget(new QLabel(QStringLiteral("Cod. Cont Associativa"), this));
    topo->addWidget(EdContAssociativa, 1);
    topo->addWidget(BtnExecutarRAIS);
    topo->addWidget(tipo);
    topo->addWidget(new QLabel(QStringLiteral("Data Base"), this));
    topo->addWidget(EdDataBase);
    topo->addWidget(BtGravaRAIS);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(DBGridRais, 1);

    connect(BtnExecutarRAIS, &QPushButton::clicked, this, [this] { guarded([this] { BtnExecutarRAISClick(); }); });
    connect(BtGravaRAIS, &QPushButton::clicked, this, [this] { guarded([this] { BtGravaRAISClick(); }); });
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
        ShowMessage(QStringLiteral("Não foi possivel criar o diretório C:\\VELMO\\ZUZAZ para gravar o Arquivo Crie "
                                   "Manualmente..."));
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
    ShowMessage(QStringLiteral("Arquivo RAIS gerado com sucesso na pasta: ") + m_tela.EdPasta->text());
}

} // namespace zuzaz
