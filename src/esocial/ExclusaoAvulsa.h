#pragma once

#include "EventoS3000.h"
#include "LoteS1200.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zuzaz {

class TDM_ESocial;

namespace db {
class Connection;
}

// The events the exclusion page offers, in its order ("S-1200", "S-1202", "S-1210",
// "S-2299", "S-2240"), and their captions.
QStringList eventosExcluiveis();
QStringList legendasEventosExcluiveis();

// The period of the exclusion page: month index 0..11, or 12 for the 13th salary ("Dec"),
// and the year give MMYYYY.
QString mesAnoExclusao(int mesIndice, int ano);

// The exclusion typed on the page: the chosen event and the receipt typed, the worker
// (CPF, PIS, category) and the period. "nisTrab=" stays empty for the categories "901",
// "903", "904" and for an S-1210; the payroll period is filled for the payroll events
// (S-1200, S-1202, S-1210): annual for the 13th salary (the year alone), else YYYY-MM.
EventoS3000 exclusaoDaPagina(const QString &evento, const QString &recibo, const QString &mesAno,
                             const QString &cpf, const QString &pis, const QString &categoria);

struct ResultadoExclusaoAvulsa {
    bool enviado = false;
    QString motivo;
};

// "Excluir" of the exclusion page: refused, saying why, without an employee, an event or
// a receipt; logs "S-3000" with the excluded event; no consult.
class ExclusaoAvulsa {
public:
    ExclusaoAvulsa(TDM_ESocial &esocial, db::Connection &conn);

    int empresa = 0;
    QString verProc;
    LoteS1200::Enviador envia;
    std::function<bool()> valida;

    ResultadoExclusaoAvulsa exclui(int matFun, const QString &evento, const QString &recibo, const QString &mesAno);

private:
    TDM_ESocial &m_esocial;
    db::Connection &m_conn;
};

} // namespace zuzaz
