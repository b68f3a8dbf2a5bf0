#pragma once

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

// Causes whose notice is indemnified when the notice date equals the exit date.
bool CausaComAvisoIndenizado(int causa);

// The resignation (cause 4).
bool CausaPedidoDemissao(int causa);

// Notice days of a cause: 30 for a resignation, whatever the years; otherwise 30 for an indemnified notice of causes 3, 4 and 19, plus the
// notice-days table's days for the years of service (diasTabela, nullopt without a
// row; the callers read the row of the greatest years up to the employee's); for 22
// years or more without a row, 90. A missing row below 22 years adds 0.
int DiasAvisoDaCausa(int causa, const QDate &aviso, const QDate &saida, int anosServico,
                     std::optional<int> diasTabela);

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
