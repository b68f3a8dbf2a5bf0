// The console's tab "Diversas": reference lists of other systems and the DOS version's
// yearly payroll tables. Each button runs one importer (tools/ImportaTerceiros.h) and
// shows what it wrote, or the refused lines and that nothing was written.
#include "Rotinas.h"

#include "data/Sessao.h"
#include "platform/office/Dbf.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "tools/ImportaOutraFolha.h"
#include "tools/ImportaTerceiros.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }
} // namespace

namespace {
// The file of the folder, its name in any case; the name as asked when missing.
QString arquivoDaPasta(const QString &pasta, const QString &nome)
{
    const QString a = office::findFileNoCase(pasta, nome);
    return a.isEmpty() ? QDir(pasta).filePath(nome) : a;
}
} // namespace

void TFR_Rotinas::montaDiversas()
{
    TabDiversas = new QWidget(PageControl1);
    TabDiversas->setObjectName(S("TabDiversas"));
    PageControl1->addTab(TabDiversas, S("Diversas"));

    EdPasta = new QLineEdit(paths::mapPath(S("D:\\VELMO")), TabDiversas);
    EdPasta->setObjectName(S("EdPasta"));
    auto *pasta = new QHBoxLayout;
    pasta->addWidget(new QLabel(S("Pasta dos arquivos"), TabDiversas));
    pasta->addWidget(EdPasta, 1);

    auto *tabelas = new QGroupBox(S("Tabelas"), TabDiversas);
    BitBtn31 = botaoNomeado(tabelas, "BitBtn31", S("Tabela de Cidades IBGE"));
    BitBtn94 = botaoNomeado(tabelas, "BitBtn94", S("Tabelas Teceiros"));
    BitBtn128 = botaoNomeado(tabelas, "BitBtn128", S("CEPFAT"));
    auto *lt = new QHBoxLayout(tabelas);
    lt->addWidget(BitBtn31);
    lt->addWidget(BitBtn94);
    lt->addWidget(BitBtn128);
    lt->addStretch(1);

    auto *dos = new QGroupBox(S("Importar Fl DOS"), TabDiversas);
    SpinEdit3 = new QSpinBox(dos);
    SpinEdit3->setObjectName(S("SpinEdit3"));
    SpinEdit3->setRange(1980, QDate::currentDate().year());
    SpinEdit3->setValue(2002);
    BitBtn51 = botaoNomeado(dos, "BitBtn51", S("Executar"));
    BtIntDos = botaoNomeado(dos, "BtIntDos", S("Migração do DOS..."));
    auto *ld = new QHBoxLayout(dos);
    ld->addWidget(new QLabel(S("Ano"), dos));
    ld->addWidget(SpinEdit3);
    ld->addWidget(BitBtn51);
    ld->addSpacing(24);
    ld->addWidget(BtIntDos);
    ld->addStretch(1);

    auto *outro = new QGroupBox(S("Outro sistema"), TabDiversas);
    Edit8 = new QLineEdit(S("1"), outro);
    Edit8->setObjectName(S("Edit8"));
    Edit8->setMaximumWidth(60);
    BitBtn33 = botaoNomeado(outro, "BitBtn33", S("Importar Cadastro"));
    BitBtn34 = botaoNomeado(outro, "BitBtn34", S("Importar Ficha"));
    auto *lo = new QHBoxLayout(outro);
    lo->addWidget(new QLabel(S("Arquivo CADASTRO"), outro));
    lo->addWidget(Edit8);
    lo->addWidget(BitBtn33);
    lo->addWidget(BitBtn34);
    lo->addStretch(1);

    auto *folha = new QGroupBox(S("Folha anterior do cliente"), TabDiversas);
    EdArquivoFolha = new QLineEdit(folha);
    EdArquivoFolha->setObjectName(S("EdArquivoFolha"));
    BtTabRdeOutros = botaoNomeado(folha, "BtTabRdeOutros", S("Criar Tab Rde Outros"));
    BtContraCheque = botaoNomeado(folha, "BtContraCheque", S("Contra Cheque"));
    auto *lf = new QHBoxLayout(folha);
    lf->addWidget(new QLabel(S("Pasta e Nome do Arquivo"), folha));
    lf->addWidget(EdArquivoFolha, 1);
    lf->addWidget(BtTabRdeOutros);
    lf->addWidget(BtContraCheque);

    // importers on the left, the company's rebuilds and fixes on the right
    auto *duas = new QHBoxLayout(TabDiversas);
    auto *v = new QVBoxLayout;
    auto *direita = new QVBoxLayout;
    duas->addLayout(v, 1);
    duas->addLayout(direita, 1);
    montaDiversasPasses(direita);
    v->addLayout(pasta);
    v->addWidget(tabelas);
    v->addWidget(dos);
    v->addWidget(outro);
    v->addWidget(folha);
    v->addStretch(1);

    connect(BitBtn31, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn31Click);
    connect(BitBtn94, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn94Click);
    connect(BitBtn51, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn51Click);
    connect(BitBtn128, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn128Click);
    connect(BitBtn33, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn33Click);
    connect(BitBtn34, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn34Click);
    connect(BtTabRdeOutros, &QPushButton::clicked, this, &TFR_Rotinas::BtTabRdeOutrosClick);
    connect(BtContraCheque, &QPushButton::clicked, this, &TFR_Rotinas::BtContraChequeClick);
    connect(BtIntDos, &QPushButton::clicked, this, [this] { guarded([this] { openScreen(S("TFR_IntDosWin"), this); }); });
}

void TFR_Rotinas::BitBtn31Click()
{
    guarded([this] {
        ShowMessage(ImportaCidadesIBGE(*m_conexao, arquivoDaPasta(EdPasta->text(), S("IBGE.TXT"))).mensagem());
    });
}

void TFR_Rotinas::BitBtn94Click()
{
    guarded([this] {
        // Without the list there is nothing to do.
        const QString arquivo = office::findFileNoCase(EdPasta->text(), S("OCUPPRINCIPAL.TXT"));
        if (arquivo.isEmpty())
            return;
        ShowMessage(ImportaOcupacoesDIRF(*m_conexao, arquivo).mensagem());
    });
}

void TFR_Rotinas::BitBtn51Click()
{
    guarded([this] {
        ShowMessage(ImportaFolhaDos(*m_conexao, EdPasta->text(), SpinEdit3->value(), sessao().CodEmpresa).mensagem());
    });
}


void TFR_Rotinas::BitBtn33Click()
{
    guarded([this] {
        const QString nome = S("CADASTRO%1.TXT").arg(Edit8->text().trimmed());
        ShowMessage(ImportaCadastroRelatorio(*m_conexao, arquivoDaPasta(EdPasta->text(), nome), sessao().CodEmpresa).mensagem());
    });
}

void TFR_Rotinas::BitBtn34Click()
{
    guarded([this] {
        ShowMessage(ImportaFichasRelatorio(*m_conexao, arquivoDaPasta(EdPasta->text(), S("FICHA.TXT")), sessao().CodEmpresa)
                        .mensagem());
    });
}

void TFR_Rotinas::BitBtn128Click()
{
    guarded([this] {
        const QString planilha = QFileDialog::getOpenFileName(this, S("Planilha de CEPs"), EdPasta->text(),
                                                              S("Planilhas (*.xlsx *.xls)"));
        if (planilha.isEmpty())
            return;
        ShowMessage(ImportaFaixasCep(*m_conexao, planilha).mensagem());
    });
}

void TFR_Rotinas::BtTabRdeOutrosClick()
{
    guarded([this] { ShowMessage(ImportaCodigosOutros(*m_conexao, EdArquivoFolha->text(), sessao().CodEmpresa).mensagem()); });
}

void TFR_Rotinas::BtContraChequeClick()
{
    guarded([this] {
        ShowMessage(ImportaContraCheque(*m_conexao, EdArquivoFolha->text(), sessao().CodEmpresa, QDate::currentDate()).mensagem());
    });
}

} // namespace zuzaz
