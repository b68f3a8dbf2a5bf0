#pragma once

#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

inline const QString TextoMaisDeUmMesAberto =
    QStringLiteral("Existe mais de um mês em proessamento impossivel continuar");
inline const QString TextoNenhumMesAberto =
    QStringLiteral("Não Existe nenhum mês em proessamento impossivel continuar");
inline const QString TextoMesAnoJaLancado = QStringLiteral("Mês e Ano Já Lançado");

// The one processing month open (MES_PROC.STATUS other than "F") that a monthly
// calculation runs on, or the message that stops it (none open, several open).
struct MesEmProcessamento {
    QString mesAno;
    QString erro;
    bool ok() const { return erro.isEmpty(); }
};
MesEmProcessamento MesEmProcessamentoUnico(db::Connection &connection);

// MESANO of a processing month: the month with two digits and the year as typed.
QString MesAnoDe(int mes, const QString &ano);

// True when a processing month with that MESANO exists already, other than the row of
// code `exceto` (the row being changed; 0 for a new one).
bool MesAnoLancado(db::Connection &connection, const QString &mesAno, int exceto = 0);

} // namespace zuzaz
