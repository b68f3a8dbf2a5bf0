#include "MesAnteriorCalc.h"

#include "CalcZuzaz.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

AbaMesAnterior::AbaMesAnterior(TFR_CalcZuzaz &tela, TDMDados &dados)
    : m_dados(dados)
{
    setObjectName(QStringLiteral("TabMesAnterior"));
    MesAnterior_CDS = new ClientDataSet(QStringLiteral("MesAnterior_CDS"), this);
    MesAnterior_CDS->setConnection(&dados.TOLV.connection());
    MesAnterior_CDS->setCommandText(QStringLiteral(
        "SELECT R.CODRDE, R.TIPORDE, COALESCE(T.DESCRICAO, '') AS DESCRDE, R.QUANT, R.VALOR, R.TOTPARC "
        "FROM RDEGERAL R LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
        "WHERE R.MATFUN = :wmat AND R.MESANO = :wmes AND R.EMPRESA = :wemp ORDER BY R.CODRDE, R.TIPORDE"));
    for (const char *f : {"QUANT", "VALOR"})
        MesAnterior_CDS->persistentField(QString::fromLatin1(f)).setDisplayFormat(QStringLiteral("#,##0.00"));
    MesAnterior_DS = new DataSource(MesAnterior_CDS, this);
    DBGridMesAnterior = new DBGrid(MesAnterior_DS, this);
    DBGridMesAnterior->setObjectName(QStringLiteral("DBGridMesAnterior"));
    DBGridMesAnterior->addColumn(QStringLiteral("CODRDE"), QStringLiteral("Cód"), 40);
    DBGridMesAnterior->addColumn(QStringLiteral("DESCRDE"), QStringLiteral("Descrição"), 240);
    DBGridMesAnterior->addColumn(QStringLiteral("QUANT"), QStringLiteral("Qtd."), 64);
    DBGridMesAnterior->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 92);
    DBGridMesAnterior->addColumn(QStringLiteral("TOTPARC"), QStringLiteral("Parcela"), 60);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGridMesAnterior);

    connect(dados.CDS_FolMes, &ClientDataSet::afterScrolled, this, [this, &tela] {
        if (tela.PageControl2->currentWidget() == this)
            guarded([&] { recarrega(); });
    });
    connect(tela.PageControl2, &QTabWidget::currentChanged, this, [this, &tela](int) {
        if (tela.PageControl2->currentWidget() == this)
            guarded([&] { recarrega(); });
    });
}

void AbaMesAnterior::recarrega()
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    const Sessao &s = sessao();
    MesAnterior_CDS->close();
    MesAnterior_CDS->paramByName(QStringLiteral("wmat"))
        .setAsInteger(fol.active() && !fol.isEmpty() ? fol.fieldByName(QStringLiteral("MATFUN")).asInteger() : 0);
    MesAnterior_CDS->paramByName(QStringLiteral("wmes")).setAsString(s.MesAnterior);
    MesAnterior_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    MesAnterior_CDS->open();
}

void instalaMesAnteriorCalc(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    tela.PageControl2->addTab(new AbaMesAnterior(tela, dados), QString::fromUtf8("Mês Anterior"));
}

} // namespace zuzaz
