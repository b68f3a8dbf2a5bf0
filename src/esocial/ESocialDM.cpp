#include "ESocialDM.h"

#include "data/Dados.h"

namespace zuzaz {

TDM_ESocial *DM_ESocial = nullptr;

TDM_ESocial::TDM_ESocial(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("DM_ESocial"), parent)
{
    auto set = [](ClientDataSet *&cds, DataSource *&ds, Chain c) {
        cds = c.cds;
        ds = c.ds;
    };
    set(TB03_CDS, TB03_DS,
        namedChain(QStringLiteral("TB03_CDS"), QStringLiteral("TB03_DS"), dados.TOLV,
                   QStringLiteral("select * from TB03_NATRUB"), QStringLiteral("TB03_NATRUB"),
                   QStringLiteral("TB03_COD")));
    set(TB19_CDS, TB19_DS,
        namedChain(QStringLiteral("TB19_CDS"), QStringLiteral("TB19_DS"), dados.TOLV,
                   QStringLiteral("select * from TB19_MOTDESL"), QStringLiteral("TB19_MOTDESL"),
                   QStringLiteral("TB19_COD")));
    set(Incid_CDS, Incid_DS,
        namedChain(QStringLiteral("Incid_CDS"), QStringLiteral("Incid_DS"), dados.TOLV,
                   QStringLiteral("select * from TAB_INCIDENCIAS where INCID_SIGLA = :wid order by INCID_ID"),
                   QStringLiteral("TAB_INCIDENCIAS"), QStringLiteral("INCID_ID")));
    set(ES1010_CDS, ES1010_DS,
        namedChain(QStringLiteral("ES1010_CDS"), QStringLiteral("ES1010_DS"), dados.TOLV,
                   QStringLiteral("select * from ES_1010"), QStringLiteral("ES_1010"), QStringLiteral("ID")));
}

TDM_ESocial::~TDM_ESocial()
{
    if (DM_ESocial == this)
        DM_ESocial = nullptr;
}

} // namespace zuzaz
