#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

// Date and count rules of a termination header, free of datasets and screens.
namespace zuzaz {

// Messages of the exit-date check.
inline const QString TextoSaidaAntesAviso = QStringLiteral("Data da Saída não pode ser menor que data do aviso..");
inline const QString TextoSaidaAntesAdmissao =
    QStringLiteral("Data da Saída não pode ser menor que data de admissão..");

// The quotient numerador / denominador rounded to the nearest whole number, halves to
// the even one (45 / 30 = 1.5 gives 2, 75 / 30 = 2.5 gives 2). denominador > 0.
qint64 DivideArredondaPar(qint64 numerador, qint64 denominador);

// Exit date offered when the notice date is left with no exit date: notice + 29 days.
QDate SaidaPeloAviso(const QDate &aviso);

// The exit date checked against the notice and the admission: the message, or empty
// when it stands. An empty date on either side is not compared.
QString ValidaDataSaida(const QDate &aviso, const QDate &saida, const QDate &admissao);

// Days of salary due in the exit month: the exit day when the exit is after the notice;
// otherwise the current value stays (nullopt).
std::optional<int> DiasSalarioDaSaida(const QDate &aviso, const QDate &saida);

// Whole years of service completed at the notice date (an anniversary reached counts).
int AnosDeServico(const QDate &admissao, const QDate &aviso);

// Months worked up to the exit: days / 30 rounded, halves to even.
int MesesTrabalhados(const QDate &admissao, const QDate &saida);

// What a termination cause means for the notice, by its eSocial reason (TABOCO.COD_ES,
// eSocial table 19 "Motivos de Desligamento"); a cause without one is read by its code
// in the standard cause table (4, the resignation).
enum class AvisoDaCausa {
    Proporcional,    // the employer ends a contract of no fixed term: Lei 12.506/2011
    PedidoDemissao,  // the employee resigns (reason 07): 30 days, CLT art. 487 II
    SemAviso,        // just cause (01) or a fixed term reaching its end (06): no notice
    Acordo,          // agreement of both parties (33), CLT art. 484-A: the notice's days of
                     // Lei 12.506/2011, whose whole period projects (CLT art. 487 §1º),
                     // an indemnified one paid by half (484-A I a)
};
AvisoDaCausa AvisoPelaCausa(int causa, const QString &motivoEsocial);

// Notice days of a cause: 30 for a resignation whatever the years, 0 for a cause without
// notice, otherwise the notice-days table's whole notice for the years of service
// (diasTabela, nullopt without a row; the callers read the row of the greatest years up
// to the employee's); without a row, the law's 30 days plus 3 per whole year, at most 90.
int DiasAvisoDaCausa(AvisoDaCausa causa, int anosServico, std::optional<int> diasTabela);

// The rate of the FGTS fine on the balance for termination purposes, by the cause's
// eSocial reason: 40 % on a dismissal without just cause, the employer's early end of a
// fixed term, a rescission for the employer's fault and a closing (Lei 8.036/1990 art. 18
// §1º), 20 % on mutual fault and force majeure (art. 18 §2º) and on an agreement of both
// parties (CLT art. 484-A I b), 0 otherwise (resignation, just cause, end of a fixed
// term, death, retirement). A cause without a reason is read by its code in the standard
// cause table (2, the dismissal without just cause).
int PercentualMultaFGTS(int causa, const QString &motivoEsocial);

// The days of a resignation's notice the employee did not work, which the employer may
// deduct from what he owes him (CLT art. 487 §2º): the whole notice when the exit is on
// the notice date (nothing of it worked); otherwise the notice's days less the days from
// the notice date to the exit, both counted (the notice date + 29 is the whole 30 days
// worked), never below 0. Without a notice date, 0.
int DiasAvisoNaoCumpridos(const QDate &aviso, const QDate &saida, int diasAviso);

// The FGTS fine of a termination (Lei 8.036/1990 art. 18 §§1º and 2º; CLT art. 484-A I b):
// its base is the balance for termination purposes (typed for the GRRF) plus the deposits
// the termination itself owes, the FGTS rate of the worker on the termination's FGTS base
// (the month's pay, the indemnified notice and its 13th: the items that bear FGTS); the
// amount is the cause's rate (PercentualMultaFGTS) of that base, in cents.
struct MultaFGTS {
    Currency base;
    int percentual = 0;
    Currency valor;
};
MultaFGTS CalculaMultaFGTS(const Currency &saldo, const Currency &baseFgtsRescisao, const Currency &aliquotaFgts,
                           int percentual);

// A month and year counted back from a date's month (antes 1 the month before,
// crossing into the previous year).
struct MesAnoRef {
    int mes = 0;
    int ano = 0;
};
MesAnoRef MesAntes(const QDate &data, int antes);

// "MMYYYY" of a date.
QString MesAnoDaData(const QDate &data);

} // namespace zuzaz
