#pragma once

#include <QString>
#include <functional>

namespace zuzaz {

class TDM_ESocial;
namespace db {
class Connection;
}

// Records the send of a table event (S-1000, S-1005, S-1020, S-1070) once the monitor
// answered: the send-log row (ES_CONTROLE: the event, the XML name and protocol of the
// answer, the answer's text) and, when the answer brought a protocol, the situation of
// the records the file carried (`marcaEnviados`, run on the connection), in one
// transaction: both are written or neither. An answer without a protocol is logged and
// leaves the records as they were. Returns whether the records were marked.
bool registraEnvioTabela(TDM_ESocial &esocial, db::Connection &conn, const QString &arquivoLog,
                         const std::function<void(db::Connection &)> &marcaEnviados);

} // namespace zuzaz
