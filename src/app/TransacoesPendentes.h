#pragma once

namespace zuzaz {

class TDMDados;

// A save and its audit record are one transaction over the client's database and the
// year's audit database, committed in two phases. A workstation killed, or its link
// dropped, between the phases leaves that transaction prepared on the server (in
// limbo), and every read of its rows fails until it is ended. At login, right after
// the databases connect, each one found in either database is committed or rolled back
// by what the other database holds, so the save is kept whole or dropped whole; one
// that cannot be decided now (the other database unreachable) is named to the user.
void resolveTransacoesPendentes(TDMDados &dados);

} // namespace zuzaz
