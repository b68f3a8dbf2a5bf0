#include "DiasAfastamento.h"

#include "data/Dados.h"
#include "platform/dataset/ClientDataSet.h"

#include <algorithm>

namespace zuzaz {

namespace {

// Days after the last day of leave up to the end of the period.
int diasApos(const QDate &datFim, const QDate &fim)
{
    return int(datFim.daysTo(fim));
}

} // namespace

DiasDoAfastamento diasDoAfastamento(int codigo, const QDate &datIni, const QDate &datFim, const QDate &inicio,
                                    const QDate &fim)
{
    DiasDoAfastamento r;
    if (!datIni.isValid() || !inicio.isValid() || !fim.isValid())
        return r;
    const int diasMes = inicio.daysInMonth();
    const int d = datIni.day();
    const bool temFim = datFim.isValid();
    auto limita = [diasMes](qint64 dias) { return int(std::clamp<qint64>(dias, 0, diasMes)); };

    switch (codigo) {
    case 112:
    case 114: {
        qint64 pago = d - 1;
        if (temFim && datFim <= inicio)
            pago += datFim.daysTo(inicio);
        r.pago = limita(pago);
        r.inss = r.pago;
        r.fgts = r.pago;
        break;
    }
    case 113:
    case 116: {
        qint64 pago = 0;
        if (datIni < inicio) {
            // on leave when the month began: paid only after the return within the month
            if (temFim && datFim < fim)
                pago = diasApos(datFim, fim);
        } else if (datIni <= fim) {
            // leave began in the month: the days before it, and those after the return
            if (temFim && datFim < fim)
                pago = d + diasApos(datFim, fim);
            else
                pago = d - 1;
        }
        r.pago = limita(pago);
        r.inss = r.pago;
        r.fgts = codigo == 113 ? diasMes : r.pago;
        break;
    }
    case 115: {
        if (datIni < inicio) {
            if (temFim && datFim < fim) {
                r.pago = limita(diasApos(datFim, fim));
                r.pagoAfast = limita(inicio.daysTo(datFim) + 1);
            } else {
                // not ended, or running to the end of the month or beyond
                r.pagoAfast = diasMes;
            }
        } else if (datIni <= fim) {
            r.pago = limita(d);
            r.pagoAfast = limita(diasMes - d);
        }
        r.inss = r.pago + r.pagoAfast;
        r.fgts = r.inss;
        break;
    }
    default:
        break;
    }
    return r;
}

bool DiasAfastamento(ClientDataSet &ocorrencia, const QDate &inicio, const QDate &fim)
{
    const Field &fimLicenca = ocorrencia.fieldByName(QStringLiteral("DATFIM"));
    const DiasDoAfastamento dias = diasDoAfastamento(
        int(ocorrencia.fieldByName(QStringLiteral("CODIGO")).asInteger()),
        ocorrencia.fieldByName(QStringLiteral("DATINI")).asDate(), fimLicenca.isNull() ? QDate() : fimLicenca.asDate(),
        inicio, fim);
    ocorrencia.fieldByName(QStringLiteral("DIAS_PG")).setAsInteger(dias.pago);
    ocorrencia.fieldByName(QStringLiteral("DIAS_INSS")).setAsInteger(dias.inss);
    ocorrencia.fieldByName(QStringLiteral("DIAS_FGTS")).setAsInteger(dias.fgts);
    ocorrencia.fieldByName(QStringLiteral("DIAS_PGAFT")).setAsInteger(dias.pagoAfast);
    return false;
}

bool DiasAfastamento(TDMDados &dados, const QDate &inicio, const QDate &fim)
{
    return DiasAfastamento(*dados.CDS_Ocorrencias, inicio, fim);
}

} // namespace zuzaz
