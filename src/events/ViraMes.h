#pragma once

#include "platform/currency/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// The month close: once every employee's month of the company is released to the
// history, the events that fall due with the next month are applied (salary-level steps,
// length-of-service increments, returns from vacation, dependants leaving the family
// allowance, fixed-item counters), the month's working tables of the company are
// deleted, the company's processing month moves on and MES_PROC closes the month and
// opens the next.
//
// The close holds the calculation lock and runs as one transaction: a refusal or a
// failed write leaves every table as it was. Thirteenth-salary runs ("13"/"14" + year)
// are never touched.
namespace zuzaz {

namespace db {
class Connection;
struct ConnectionParams;
}

// "122026" -> "012027".
QString proximoMesAno(const QString &mesAno);

// The headers of the company's month not yet released (STATUS other than 2), whatever
// sectors or contracts are ticked: "code - name" each, by code.
QStringList CabecalhosSemLiberar(db::Connection &c, int empresa, const QString &mesAno);

// A released header whose net differs from the sum of its history items.
struct DiferencaLiquido {
    int matFun = 0;
    QString nome;
    Currency liqFol;  // FOLGERAL.LIQUIDO
    Currency liqRde;  // sum of VALREM - VALDES of its RDEGERAL rows
    Currency difLiq() const { return liqFol - liqRde; }
};
std::vector<DiferencaLiquido> DiferencasLiquido(db::Connection &c, int empresa, const QString &mesAno);

// The other open sessions of the client database (USUARIOS_ACESSOS with STATUS "A"
// other than this user's on this machine): "user name (machine)" each.
QStringList OutrasSessoesAbertas(db::Connection &c, int codUsu, const QString &maquina);

struct ResultadoVirada {
    bool virou = false;
    QString mensagem;  // the refusal, when not closed
    QString novoMes;
    int niveis = 0, tempoServico = 0, retornoFerias = 0, dependentes = 0, fixos = 0;
    int mesesCalendario = 0, feriados = 0;  // the new year's calendar, when it was made
};

// What the close says when it is done: the program ends, and a calendar made for the new
// year is named so the clerk adds the local holidays.
QString MensagemVirada(const ResultadoVirada &r);

// The close of the company's processing month mesAno into the next. Refused (nothing
// changed) when the lock is held, when the company's processing month is no longer
// mesAno (another workstation closed it), or with "Existe(m) Funcionário(s) sem liberar
// calculos" and the headers not released.
//  - level step: employees with a history header of the month whose DATALT falls in
//    the new month go one level up (up to 6) and DATALT moves five years on;
//  - return from vacation: employees with a receipt paid in the month (MESPER1) and not
//    dismissed get CODAFT 0, no DESLIG, PAGDEC "M" turned "N";
//  - length of service: the company's employees active or on leave whose VENCATS falls
//    in the new month: VENCATS + INTERV years, TEMPOSER + PERCTEMSERV;
//  - dependants whose BAIXA is before the new month stop counting for family allowance;
//  - fixed items with an end (OCORRE not 999 and not reached): NUMVEZ := the history
//    rows of that code and the item's value;
//  - FOLMES, RDEMES, EXTMES of the month and company deleted; EMPRESA.MESPROC := the
//    new month; MES_PROC rows of the month "F" and a row of the new month "P" (once);
//  - the company's calendar of the new month's year (CALENDARIO months and the year's
//    FERIADOS) made from the standard holidays when it is missing, so January is
//    calculated at once.
ResultadoVirada ViraMes(db::Connection &c, int empresa, const QString &mesAno, int codUsu, const QString &ip);

// The backup step: a copy of the client's main database made through Firebird's
// services (the same copy the schema upgrade makes, on every platform): beside the
// database, named by date, time and version, by the engine that holds the database
// (for "host:path", a file of the server). It says where the copy went, or why none
// was made.
struct ResultadoBackup {
    bool ok = false;
    QString arquivo;
    QString mensagem;
};
ResultadoBackup CopiaAntesDaVirada(const db::ConnectionParams &banco, const QString &versao, const QDateTime &quando);

} // namespace zuzaz
