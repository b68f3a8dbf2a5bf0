#pragma once

#include <QString>
#include <functional>

namespace zuzaz {

// The version of the application that issues the events, written as "verProc" (leiaute
// S-1.3, ideEvento/verProc: "Informar a versão do aplicativo emissor do evento", 1 to 20
// characters): the system's own version, whatever layout version the screen shows.
QString versaoProcessoEmissao();

// What the eSocial screen's pages and every sender share, kept between sends for the
// lifetime of the program: the action and version chosen, the period and employee of
// the current send, the folder the monitor watches, and what the last answer and consult
// carried.
struct EstadoESocial {
    QString wModoLancamento = QStringLiteral("inclusao");  // "inclusao" or "alteracao"
    QString wVerProc = versaoProcessoEmissao();  // the system's version (verProc)
    QString wMesAno;      // MMYYYY of the periodic and closing pages
    int wMatFun = 0;      // employee of the current per-employee send
    QString PastaAcbr;    // the exchange folder of the screen

    QString wProtocolo;   // protocol of the last answer
    QString wXmlGerado;   // XML file name of the last answer
    QString wRecibo;      // receipt found by the last consult
    QString wSituacao;    // situation computed by the last consult
    qint64 wContador = 0; // checks of the last wait

    QString Memo1;        // the answer memo's text (the last answer or consult)
};

EstadoESocial &estadoESocial();

// After a logged send: consults its protocol (when the answer brought one and a consult
// is given) and tells whether the consult found a receipt (left in wRecibo).
bool reciboDaConsulta(const std::function<void()> &consulta);

} // namespace zuzaz
