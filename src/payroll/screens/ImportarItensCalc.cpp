#include "ImportarItensCalc.h"

#include "CalcZuzaz.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/ItensManuais.h"
#include "platform/office/Spreadsheet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/GradeTexto.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

AbaImportarItens::AbaImportarItens(TFR_CalcZuzaz &tela, TDMDados &dados)
    : m_tela(tela)
    , m_dados(dados)
{
    setObjectName(QStringLiteral("TabImportar"));
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->verticalHeader()->setVisible(true);
    BitBtn16 = new QPushButton(QStringLiteral("Localizar"), this);
    BitBtn16->setObjectName(QStringLiteral("BitBtn16"));
    BitBtn15 = new QPushButton(QStringLiteral("Gravar"), this);
    BitBtn15->setObjectName(QStringLiteral("BitBtn15"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn16);
    botoes->addWidget(BitBtn15);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(botoes);
    connect(BitBtn16, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn16Click(); }); });
    connect(BitBtn15, &QPushButton::clicked, this, [this] { guarded([&] { BitBtn15Click(); }); });
}

bool AbaImportarItens::carrega(const QString &arquivo)
{
    const office::ReadResult lido = office::readFirstSheet(arquivo);
    if (!lido.ok) {
        ShowMessage(lido.error);
        return false;
    }
    PreencheGrade(StringGrid1, office::toImportGrid(lido.sheet));
    return true;
}

void AbaImportarItens::BitBtn16Click()
{
    const QString arquivo = EscolhePlanilha(this);
    if (!arquivo.isEmpty())
        carrega(arquivo);
}

void AbaImportarItens::BitBtn15Click()
{
    const Sessao &s = sessao();
    const ResultadoImportacao r = ImportaItensGrade(m_dados.TOLV.connection(), s.CodEmpresa, s.MesAno, LinhasDaGrade(StringGrid1));
    if (!r.ok()) {
        ShowMessage(r.mensagem());
        return;
    }
    m_tela.DS_FolMesDataChange();
    ShowMessage(QStringLiteral("Valores gravados com sucesso"));
    m_tela.PageControl2->setCurrentIndex(0);
}

void instalaImportarItens(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    tela.PageControl2->addTab(new AbaImportarItens(tela, dados), QStringLiteral("Importar Excel"));
}

} // namespace zuzaz
