#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace zuzaz {

namespace db {
class Connection;
}

// The change log of the system ("Controle de Atualizações do Sistema"): three support
// lists, the modules (ATZ_SISTEMAS), the changes of each module (ATZ_MANUTENCAO, by
// module and date) and who read each change (ATZ_LIDO), kept in a support database on a
// Firebird server named in the system parameter BANCO_ATZ ("host:path" or an alias), or in
// the client's own database when the parameter is empty; and the client's own list of
// changes received (ATUALIZACAO).

// The support database named in the system parameters; empty: the client's own.
QString BancoSuporteAtualizacoes(db::Connection &principal);
// Records it (the parameter row added when missing).
void DefineBancoSuporteAtualizacoes(db::Connection &principal, const QString &banco);

// Creates the three lists in a support database that lacks them.
void GaranteListasAtualizacao(db::Connection &suporte);

// The SQL of the change list: of one module (0: every module) from a date on, by module
// and date. Parameters :WSIS and :WDAT.
QString SqlAlteracoes();

struct LeitorAtualizacao {
    int usuario = 0;
    QString nome;  // from USUARIOS of the client's database
    QDate data;
    QTime hora;
};
// Who read the change of the module and date, in the order of reading.
QList<LeitorAtualizacao> LeitoresAtualizacao(db::Connection &suporte, db::Connection &principal, int sistema,
                                             const QDate &dataAtz);

} // namespace zuzaz
