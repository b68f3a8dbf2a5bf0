#include "LibCCWeb.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

TFR_LibCCWeb::TFR_LibCCWeb(ClientDataSet *historico, ClientDataSet *folhaCentro, QWidget *parent)
    : QDialog(parent)
    , m_historico(historico)
    , m_folhaCentro(folhaCentro)
{
    setObjectName(S("FR_LibCCWeb"));
    setWindowTitle(QString::fromUtf8("TOLV - Lançar Valores de outros meses"));
    auto *caixa = new QGroupBox(QString::fromUtf8("Identificação Funcionário"), this);
    LBCodigo = new QLabel(caixa);
    LBNome = new QLabel(caixa);
    LBAdmissao = new QLabel(caixa);
    BTPesquisa = botaoNomeado(caixa, "BTPesquisa", S("..."));
    wireNotAvailable(BTPesquisa);
    auto *fc = new QFormLayout(caixa);
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(LBCodigo, 1);
    codigo->addWidget(BTPesquisa);
    fc->addRow(QString::fromUtf8("Código"), codigo);
    fc->addRow(S("Nome"), LBNome);
    fc->addRow(QString::fromUtf8("Admissão"), LBAdmissao);

    DBGrid1 = new DBGrid(m_historico ? new DataSource(m_historico, this) : nullptr, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("MESANO"), QString::fromUtf8("Mês"), 70);
    DBGrid1->addColumn(S("BRUTO"), S("Bruto"), 100);
    DBGrid1->addColumn(S("DESCTO"), S("Descto"), 100);
    DBGrid1->addColumn(S("LIQUIDO"), QString::fromUtf8("Líquido"), 100);
    DBGrid1->addColumn(S("STATUS"), QString::fromUtf8("Situação"), 70);
    DBGrid1->setReadOnly(true);

    BTFechar = botaoNomeado(this, "BTFechar", S("Fechar"));
    connect(BTFechar, &QPushButton::clicked, this, [this] { guarded([this] { BTFecharClick(); }); });
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BTFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caixa);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(rodape);
    resize(640, 480);
}

void TFR_LibCCWeb::BTFecharClick()
{
    if (m_folhaCentro)
        m_folhaCentro->close();
    close();
}

void TFR_LibCCWeb::closeEvent(QCloseEvent *event)
{
    if (m_historico)
        m_historico->setFiltered(false);
    QDialog::closeEvent(event);
}

} // namespace zuzaz
