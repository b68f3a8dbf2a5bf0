#include "AbaInfComplementar.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QVBoxLayout>

namespace zuzaz {

AbaInfComplementar::AbaInfComplementar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabInfComplementar"));
    CDS_RdeMarca = new ClientDataSet(QStringLiteral("CDS_RdeMarca"), this);
    CDS_RdeMarca->setCommandText(
        QStringLiteral("SELECT * FROM TABREMDESC WHERE EMPRESA = :wemp ORDER BY CODIGO"));
    CDS_RdeMarca->setUpdateTable(QStringLiteral("TABREMDESC"));
    CDS_RdeMarca->setKeyFields(QStringLiteral("CODIGO;EMPRESA"));
    CDS_RdeMarca->persistentField(QStringLiteral("IMPRIM")).onGetText = [](const Field &f) {
        return f.isNull() ? QString() : f.asInteger() == 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
    };
    DS_RdeMarca = new DataSource(CDS_RdeMarca, this);
    DBGridRubricas = new DBGrid(DS_RdeMarca, this);
    DBGridRubricas->setObjectName(QStringLiteral("DBGridRubricas"));
    DBGridRubricas->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    DBGridRubricas->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320);
    DBGridRubricas->addColumn(QStringLiteral("IMPRIM"), QStringLiteral("OK"), 50);
    DBGridRubricas->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGridRubricas);

    connect(DBGridRubricas, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGridRubricasDblClick(); }); });
    connect(DBGridRubricas, &DBGrid::titleClicked, this,
            [this](int c) { guarded([this, c] { DBGridRubricasTitleClick(c); }); });
}

void AbaInfComplementar::abre()
{
    CDS_RdeMarca->close();
    if (DMDados)
        CDS_RdeMarca->setConnection(&DMDados->TOLV.connection());
    CDS_RdeMarca->paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    CDS_RdeMarca->open();
}

// 0 becomes 1, any other mark 0; saved and applied at once, so that the mark is not
// lost when the screen closes.
void AbaInfComplementar::DBGridRubricasDblClick()
{
    ClientDataSet &rde = *CDS_RdeMarca;
    if (!rde.active() || rde.isEmpty())
        return;
    rde.edit();
    Field &f = rde.fieldByName(QStringLiteral("IMPRIM"));
    f.setAsInteger(!f.isNull() && f.asInteger() == 0 ? 1 : 0);
    SalvaRegistro(rde);
}

void AbaInfComplementar::DBGridRubricasTitleClick(int column)
{
    LocalizaColuna(*DBGridRubricas, column);
}

} // namespace zuzaz
