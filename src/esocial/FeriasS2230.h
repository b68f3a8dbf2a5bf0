#pragma once

#include "esocial/ArquivoEvento.h"
#include "esocial/TrocaMonitor.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The eSocial hand-off of a released vacation: the start of the vacation reported as a
// temporary leave (S-2230, reason 15) through the monitor exchange of the company's own
// eSocial folder (EMPRESA.PASTASOCIAL), and the send logged in ES_CONTROLE.
namespace zuzaz {

namespace db { class Connection; }

// What the vacation leave file carries.
struct DadosS2230Ferias {
    QString versao;     // verProc: EMPRESA.VERSAOESOCIAL
    QString cnpj;       // nrInsc: EMPRESA.CNPJ as stored
    QString cpf, pis;   // cpfTrab, nisTrab
    QString matricula;  // FUNCIONARIOS.ES2200_108
    QDate inicio;       // dtIniAfast: INIG01
    QString nome;       // FUNCIONARIOS.NOME, for the refusal
};

// What the vacation leave cannot be sent without: the company's CNPJ and the worker's CPF,
// each with its check digits, and the worker's eSocial registration. Empty when complete.
QStringList FaltasS2230Ferias(const DadosS2230Ferias &d);

// The employee and company of a receipt of the session's company; the folder in pasta.
DadosS2230Ferias LeDadosS2230Ferias(db::Connection &c, int matFun, const QDate &inig01, QString *pasta = nullptr);

// "S2230.INI" of a vacation: the sections of the leave event in their order, each after
// the first preceded by a line of one blank; indRetif 1, codCateg empty, codMotAfast 15,
// infoMesmoMtv N, every other value empty; dates dd/MM/yyyy.
void EscreveS2230Ferias(ArquivoEvento &arq, const DadosS2230Ferias &d);

struct EnvioS2230Ferias {
    QString protocolo;   // empty when the event was not sent
    QStringList retorno; // the answer's lines
    QString mensagem;    // what the clerk is told
};

// The hand-off after the release: refused first, with nothing written nor logged, while
// FaltasS2230Ferias lists something ("Evento S-2230 Aviso de Férias do funcionário 7 - ANA
// não enviado ao esocial: corrija no cadastro CPF do funcionário válido (...)."); then deletes the old answer of the folder (a stale one never
// counts), writes S2230.INI and the command "ENT.TXT", waits for "SAI.TXT" (the wait's
// limits bound it), reads the protocol, and appends the ES_CONTROLE row ("S-2230",
// MESANO the notice date's year and month, the user, the answer text; the protocol empty
// when there is none, also when the monitor did not answer or nothing could be written).
// The message: "Evento S-2230 Aviso de Férias enviado ao esocial consulte situação no
// modulo do eSocial" with a protocol, "Evento S-2230 Aviso de Férias não enviado ao
// esocial envie no modulo do eSocial" without.
EnvioS2230Ferias EnviaS2230Ferias(db::Connection &c, int matFun, const QDate &inig01, monitor::Espera &espera);

} // namespace zuzaz
