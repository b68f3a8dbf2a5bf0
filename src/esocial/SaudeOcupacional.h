#pragma once

#include "EnvioExclusao.h"
#include "EventoS2210.h"
#include "EventoS2220.h"
#include "EventoS2240.h"
#include "LoteS1200.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zuzaz {

class TDM_ESocial;

namespace db {
class Connection;
}

// The occupational-health records of the company's employees and their events: the ASO
// records (S_2220 with their exams S_2220EXAMES, event S-2220) and the work-accident
// records (S_2210, event S-2210). A record written before the tables kept the company is
// read as one of its employee's company.

// The professional of the register with that code; empty when none.
ProfissionalSaude leProfissional(db::Connection &conn, const QVariant &codigo);

struct LeituraSaude {
    int matFun = 0;
    QString nome, situacao;
    QString mesAno;  // MMYYYY of the ASO or of the accident: the log row's period
};

// One ASO record with its exams (in date order) and the doctors the exams name (the first
// exam naming each). False when it is not one of the company's.
bool leMonitoramentoS2220(db::Connection &conn, int empresa, int codigo, MonitoramentoS2220 &m, LeituraSaude &l);
// The captions of what the ASO cannot be sent without: the company's CNPJ and the worker's
// CPF with their check digits, his registration, the ASO's data and doctor; the programme
// doctor's CPF, when given, with its check digits.
QStringList faltasS2220(const MonitoramentoS2220 &m);

bool leAcidenteS2210(db::Connection &conn, int empresa, int codigo, AcidenteS2210 &a, LeituraSaude &l);
// The same for the work accident; the CNPJ of the place of the accident, when given as a
// CNPJ, with its check digits.
QStringList faltasS2210(const AcidenteS2210 &a);

// One risk period (ES_2240 of the company's employee) with its environments and agents, in
// the order they were entered. False when it is not one of the company's.
bool leCondicaoS2240(db::Connection &conn, int empresa, int periodo, CondicaoS2240 &c, LeituraSaude &l);

// The risk period of the employee an S-2240 declares: the first by start date not yet sent
// (SIT_ES not "A"), or, for a rectification, the last one sent. 0 when there is none.
int periodoS2240(db::Connection &conn, int empresa, int matFun, bool retificacao);

struct ResultadoSaude {
    bool enviado = false;
    bool aceito = false;
    QString motivo;  // the refusal, who and why
};

// "Gerar" and "Consultar" of the two health pages. A send is refused, naming the employee
// and the fields, while something required is missing or the record was accepted; it is
// logged ("S-2220"/"S-2210") with the record's month and employee. The work-accident
// record keeps the send's protocol, written with the log row; a consult of the current log
// row that brings a receipt marks the record accepted ("1", and the receipt in the
// accident's RECIBO) in the transaction that stores the receipt in the log.
class EnvioSaude {
public:
    EnvioSaude(TDM_ESocial &esocial, db::Connection &conn);

    int empresa = 0;
    int indRetif = 1;
    QString verProc;
    LoteS1200::Enviador envia;
    std::function<bool()> valida;
    std::function<void(const GravaJunto &junto)> consulta;

    ResultadoSaude monitoramento(int codigoAso);
    ResultadoSaude acidente(int codigoAcidente);
    // S-2240 of one risk period: refused, nothing written, naming the employee and what is
    // missing, or when an original send finds the period sent already; a rectification
    // (indRetif 2) needs the receipt of the event corrected. Logged as "S-2240" with the
    // month of the period's start and the employee; the period is marked sent ("A") with
    // the log row.
    ResultadoSaude condicaoAmbiental(int periodo, const QString &nrRecibo = QString());
    ResultadoSaude consultaMonitoramento(int codigoAso);
    ResultadoSaude consultaAcidente(int codigoAcidente);

private:
    ResultadoSaude recusa(const QString &evento, const LeituraSaude &l, const QString &situacao,
                          const QStringList &faltas);
    ResultadoSaude consultaDe(const QString &tabela, int codigo);
    // The send of a record read (`lido`): refused while something is missing or it was
    // accepted, else written by `grava` and logged as "S-" + the event's digits.
    ResultadoSaude enviaLido(bool lido, const QString &naoLocalizado, const QString &rotulo, const LeituraSaude &l,
                             const QStringList &faltas, const QString &evento,
                             const std::function<void(ArquivoEvento &)> &grava, const GravaJunto &junto);
    TDM_ESocial &m_esocial;
    db::Connection &m_conn;
};

} // namespace zuzaz
