#pragma once

#include "EnvioEvento.h"
#include "EventoS1200.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace zuzaz {

class ClientDataSet;
class TDM_ESocial;

namespace db {
class Connection;
}

// One row of the payroll list the batch walks (FOLGERAL joined with the employee).
struct LinhaFolhaES {
    int matFun = 0;
    QString nome;
    Currency inss;   // INSS withheld in the period
    Currency bruto;  // gross of the period (the 13th salary declares it as item "107")
    int seqCpf = 1;  // FUNCIONARIOS.SEQCPF, the link's order among the CPF's (null: the first)
    int empresa = 0; // the link's company when it is another of the root (vinculosDaFolha); 0: the list's
};

// The rows of the payroll list as it is filtered, in its order.
QList<LinhaFolhaES> linhasDaFolha(ClientDataSet &folha);

// Leiaute S-1.3: the declarant of the periodic events (ideEmpregador) is the CNPJ root, so a
// link of company `outra` (its CNPJ `cnpj`) is with the employer of company `empresa` (whose
// root is `raiz`) when it is that company or another of its root.
bool mesmoDeclarante(int empresa, const QString &raiz, int outra, const QString &cnpj);

// The company's workers with more than one link (one CPF, several employee codes) holding a
// payroll row in the period, in the company or in another company of the database with the
// same CNPJ root (one employer for eSocial): under each of the company's link's code, every
// link of his CPF with such a row, as the list would give it, the company's own first in the
// order of the employee codes, then the others' by company and code (`empresa` set). One read
// for a batch: the remuneration and payment events of such a worker are one each for all his
// links.
QHash<int, QList<LinhaFolhaES>> vinculosDaFolha(db::Connection &conn, int empresa, const QString &mesAno);
// The released links of the period whose CPF has another link of the company, or of another
// company of its CNPJ root, still to release in it (its header not released): under the
// released link's code, that link as "20 - NOME" (with "(empresa 2)" in another company).
// Sent now, the event would leave that link out, and its own later would be a second event of
// the worker and period; the batches wait for it. One read for a batch.
QHash<int, QString> vinculosAindaSemLiberar(db::Connection &conn, int empresa, const QString &mesAno);
// The refusal of a worker whose other link is still to release (`vinculo` "20 - NOME").
QString textoVinculoSemLiberar(const QString &vinculo, const QString &evento);

struct ResultadoLote {
    int enviados = 0;          // employees whose event was handed over and logged
    bool recusado = false;     // nothing was sent (question answered No, over 50, check refused)
    bool interrompido = false; // the batch stopped at `matFunParada`
    int matFunParada = 0;
    QString motivo;            // who and why, as told to the clerk
    QList<int> semRemuneracao; // left out: nothing paid in the period, no event owed
};

// The remuneration batch of the payroll page: at most 50 employees, one event each
// through the monitor, in the event his regime requires (S-1200, or S-1202 for the servant
// in a regime of his own: eventoDaRemuneracao), each logged (ES_CONTROLE "S-1200" or
// "S-1202") and marked in the employee's payroll row of the period (FOLGERAL.IDEPG_ES, and
// SIT_ES from the log row when the answer carried a protocol) and in his released vacation
// receipt paid in the period, whose items the statement declares (RECFER.IDEPG_ES, which
// the vacation's payment quotes). An employee with nothing
// paid in the period owes no event (deveRemuneracao): he is left out, and the clerk told
// who at the end. A batch that stops says at which employee and why; the employees sent
// before it stay sent and recorded.
class LoteS1200 {
public:
    static constexpr int MaximoPorLote = 50;

    using Enviador = std::function<monitor::Envio(const QString &evento, const monitor::VarianteEnvio &variante,
                                                  const std::function<bool(ArquivoEvento &)> &escreve)>;

    LoteS1200(TDM_ESocial &esocial, db::Connection &conn);

    int empresa = 0;
    int numTabParametros = 0;
    int indRetif = 1;   // the action chosen: 1 inclusion, 2 change
    QString verProc;
    // The send of one event (the screen's road); by default enviadorDaPasta.
    Enviador envia;
    // The action and version check of the screen (ValidaEnvio); none: accepted.
    std::function<bool()> valida;
    // "Conultar Retorno ?" "Sim": the protocol of the row just logged is consulted at once
    // (the screen's ConsultaProtocolo, which stores the situation in the log row).
    bool consultar = false;
    std::function<void()> consulta;
    // Told after each employee done (handed over, or left out with nothing to declare),
    // with how many so far (the screen's bar).
    std::function<void(int feitos)> progresso;

    ResultadoLote envia50(const QList<LinhaFolhaES> &linhas, const QString &mesAno);

private:
    TDM_ESocial &m_esocial;
    db::Connection &m_conn;
};

// A send straight through the exchange folder, keeping the answer's protocol, XML name
// and lines in the eSocial state as the screen does (both emptied before every send).
LoteS1200::Enviador enviadorDaPasta(const QString &pasta, monitor::Espera &espera, ArquivoEvento &arquivo);

} // namespace zuzaz
