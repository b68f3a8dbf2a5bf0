#pragma once

#include "EventoS1210.h"
#include "LoteS1200.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace zuzaz {

class TDM_ESocial;

namespace db {
class Connection;
}

// The monitor's output folder of a company and period, recorded in the log row of a
// payment: "C:\ACBrMonitorPLUS\Arqs\" + CNPJ + "\eSocial\" + MMYYYY + "\eSocial\".
QString pastaXmlPagamento(const QString &cnpj, const QString &mesAno);

// A termination of a worker's link paid in a payroll period's month (RESCISOES released),
// in the company or in another company of its CNPJ root.
struct RescisaoDoCpf {
    int matFun = 0, empresa = 0, viaRes = 1;
    QString nome;
    QDate saida;
    QString situacao;        // RESCISOES.SIT_ES
    QString situacaoFolha;   // FOLGERAL.SIT_ES of the payroll link it was found by
};
// The released terminations of the links of the company's workers with a payroll row in the
// period (their CPF, in the company or another of its root) whose leaving date falls in the
// period's month or the next (a payroll may be paid in the next): under the code of the
// company's payroll link, in order of company, code and copy. One read for a batch.
QHash<int, QList<RescisaoDoCpf>> rescisoesDosVinculos(db::Connection &conn, int empresa, const QString &mesAno);

struct ResultadoPagamento {
    int enviados = 0;           // payments handed over and logged
    bool recusado = false;      // nothing was sent; `motivo` says who and why when told
    bool interrompido = false;  // the payroll batch stopped at `matFunParada`
    int matFunParada = 0;
    QString motivo;
    QString situacao;           // the situation written in the source row; empty: unchanged
};

// The payment events (S-1210) of the payroll page, the vacation page and the
// termination page. Each send is logged ("S-1210", the employee, the period, the
// monitor's output folder) and quotes the remuneration statement the source row keeps in
// IDEPG_ES:
// - payroll: every row of the list, one exchange each; with "Conultar Retorno ?" the
//   protocol is consulted and the log row's situation copied into FOLGERAL.SIT_ES ("0"
//   when not consulted). A worker with more than one link in the company (one CPF) gets one
//   event at the first of his rows in the list, paying the statement of every link of his
//   with a payroll row in the period (listed or not): each of those links is logged (a copy
//   of the event's log row under its code) and gets the situation; his later rows are not
//   sent again. A batch that stops says at which employee (link) and why.
// - vacation: the receipt of a month, always consulted; a receipt found marks RECFER.SIT_ES
//   "9". A receipt whose payment was confirmed is not sent again.
//   The termination of one of his links (in the company or another of its CNPJ root) paid in
//   the month of the payroll's payment goes in that same event (tpPgto 2, its S-2299's
//   statement), logged under its code too and confirmed ("9") with it.
// - termination: no consult, no situation; a termination whose payment was confirmed
//   ("9") is not sent again, nor one whose worker has another link's payroll paid in the
//   month of its leaving: the payroll's S-1210 pays it (one S-1210 per worker and period).
class PagamentoS1210 {
public:
    PagamentoS1210(TDM_ESocial &esocial, db::Connection &conn);

    int empresa = 0;
    int numTabParametros = 0;
    int indRetif = 1;
    QString verProc;
    LoteS1200::Enviador envia;
    std::function<bool()> valida;
    bool consultar = false;
    // The consult of the row just logged (leaves wRecibo and the row's SIT_ES).
    std::function<void()> consulta;
    // Told after each row of the payroll list done (its event handed over, or paid by the
    // event of another link of his CPF), with how many so far (the screen's bar).
    std::function<void(int feitos)> progresso;

    ResultadoPagamento folha(const QList<LinhaFolhaES> &linhas, const QString &mesAno);
    ResultadoPagamento ferias(int matFun, const QDate &inig01, const QString &mesAno);
    ResultadoPagamento rescisao(int matFun, int viaRes);
    // "Excluir" of the vacation page: the exclusion (S-3000) of the event of the current
    // send-log row (TDM_ESocial::Controle_CDS) of the receipt's employee, refused in a
    // closed period, without a version chosen ("Marque a versão") or without the row's
    // receipt; logged with the excluded event, consulted at once, and a receipt found puts
    // the vacation receipt back to "0".
    ResultadoPagamento exclusaoFerias(int matFun, const QDate &inig01, const QString &mesAno);

    // The event of one payroll row as it is sent (net with the December advance of the
    // 13th salary) when the worker has no other link with a payroll row in the period (folha
    // then pays each link's statement in one event); false when the employee or his payroll
    // row is missing.
    bool eventoFolha(int matFun, const QString &mesAno, EventoS1210 &ev);
    bool eventoFerias(int matFun, const QDate &inig01, const QString &mesAno, EventoS1210 &ev, QString *situacao);
    bool eventoRescisao(int matFun, int viaRes, EventoS1210 &ev, QString *mesAno, QString *situacao);

private:
    void comum(EventoS1210 &ev, const QString &mesAno);
    // eventoFolha, with or without the income tax complement, of a link of the company or of
    // another company of its root (`daEmpresa`, 0: the company).
    bool folhaDoVinculo(int matFun, const QString &mesAno, EventoS1210 &ev, bool comComplemento, int daEmpresa = 0);
    // Why the termination of `matFun` (leaving on `saida`) is paid by a payroll's S-1210: the
    // payroll of his CPF (the company or another of its root) paid in that month, named;
    // empty when there is none.
    QString folhaQuePagaARescisao(int matFun, const QDate &saida);
    // eventoRescisao of a link of the company or of another of its root.
    bool rescisaoDoVinculo(int matFun, int daEmpresa, int viaRes, EventoS1210 &ev, QString *mesAno,
                           QString *situacao);
    // `outrosVinculos`: the other links the event pays, each logged with a copy of its row;
    // `codigoLog`: the code of the event's log row.
    bool enviaUm(const EventoS1210 &ev, int matFun, const QString &mesAno, bool deRescisao,
                 monitor::ResultadoEnvio *resultado, const QList<int> &outrosVinculos = {},
                 int *codigoLog = nullptr);
    TDM_ESocial &m_esocial;
    db::Connection &m_conn;
};

} // namespace zuzaz
