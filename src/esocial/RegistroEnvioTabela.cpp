#include "RegistroEnvioTabela.h"

#include "ESocialDM.h"
#include "EstadoESocial.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

bool registraEnvioTabela(TDM_ESocial &esocial, db::Connection &conn, const QString &arquivoLog,
                         const std::function<void(db::Connection &)> &marcaEnviados)
{
    const EstadoESocial &e = estadoESocial();
    const bool marca = !e.wProtocolo.isEmpty() && marcaEnviados;
    try {
        db::TransactionScope t(conn);
        esocial.GravaControle(QString(), e.wXmlGerado, arquivoLog, e.wProtocolo, QString(), 0);
        if (marca)
            marcaEnviados(conn);
        t.commit();
    } catch (...) {
        // The log row the dataset took for written went with the rollback.
        ClientDataSet &c = *esocial.Controle_CDS;
        c.cancelUpdates();
        c.close();
        c.open();
        throw;
    }
    return marca;
}

} // namespace zuzaz
