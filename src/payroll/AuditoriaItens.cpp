#include "AuditoriaItens.h"

#include "data/Auditoria.h"
#include "data/Dados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

// The snapshot of the item's row as the audit log keeps it; empty when there is none.
QString registroDoItem(TDMDados &dados, const ChaveItemMes &k)
{
    ClientDataSet item(QStringLiteral("ItemAuditado_CDS"));
    item.setConnection(&dados.TOLV.connection());
    item.setCommandText(QStringLiteral("SELECT * FROM RDEMES WHERE MATFUN = :WMAT AND EMPRESA = :WEMP AND "
                                       "MESANO = :WMES AND CODRDE = :WCOD AND TIPORDE = :WTIPORDE AND TIPO = :WTIPO"));
    item.paramByName(QStringLiteral("WMAT")).setAsInteger(k.matFun);
    item.paramByName(QStringLiteral("WEMP")).setAsInteger(k.empresa);
    item.paramByName(QStringLiteral("WMES")).setAsString(k.mesAno);
    item.paramByName(QStringLiteral("WCOD")).setAsString(k.codigo);
    item.paramByName(QStringLiteral("WTIPORDE")).setAsInteger(k.tipoRde);
    item.paramByName(QStringLiteral("WTIPO")).setAsInteger(k.tipo);
    item.open();
    return item.isEmpty() ? QString() : textoRegistroLog(item);
}

} // namespace

QString AlteraItemMesAuditado(TDMDados &dados, const ChaveItemMes &chave, int operacao,
                              const std::function<QString()> &altera)
{
    db::Connection &c = dados.TOLV.connection();
    iniciaTransacaoAuditada(dados);
    try {
        const QString antes = operacao == LogExclusao ? registroDoItem(dados, chave) : QString();
        const QString recusa = altera();
        if (!recusa.isEmpty()) {
            c.rollback();
            return recusa;
        }
        const QString registro = operacao == LogExclusao ? antes : registroDoItem(dados, chave);
        dados.GravaRegistrosLog({RegistroLog{QStringLiteral("RDEMES"), chave.matFun, operacao, registro}});
        c.commit();
        return QString();
    } catch (...) {
        if (c.inTransaction())
            c.rollback();
        throw;
    }
}

} // namespace zuzaz
