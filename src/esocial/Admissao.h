#pragma once

// The admission sends of the eSocial screen's "S-2190 Admissão" tab: the admission
// (S-2200) or start of a worker without link (S-2300) of one employee, the preliminary
// admission (S-2190) of the employees marked "Aceito", and the consult that marks the
// employee accepted. Each send is logged in ES_CONTROLE.
#include "EventoS2190.h"
#include "EventoS2200.h"
#include "LoteS1200.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace zuzaz {

class TDM_ESocial;

namespace db {
class Connection;
}

// Reads the admission of an employee of the company: the employee row, his dependants
// that count for income tax or family allowance (DEPIR 0 or DEPSF 0), his weekly
// schedule (HORARIO_FUNC, when the database has it), the job's eSocial code, the
// company's CNPJ and prefix. False when the employee is not in the company.
bool leAdmissaoS2200(db::Connection &conn, int empresa, int matFun, AdmissaoS2200 &adm);

// The employee data an admission cannot go without, named as the employee record shows
// them: CPF (11 digits), name, birth and admission dates, "152-Categoria", race,
// education, country of birth and nationality, and with a street its number, CEP, town
// (IBGE code) and state; for an S-2200 also "109-Regime", "110-Regime Previdenciário", "157-Und Pagamento", "160-Prazo" and,
// under the labour-law regime ("109-Regime" 1), the admission type, indicator, working
// regime, nature, the base month (MES_CONV) and the union's CNPJ (with its check digits),
// and under the statutory regime (2) the type of provision and the date of entry and, in a
// regime of his own ("110-Regime Previdenciário" 2), "146-Tipo de Plano", "Sujeito ao Teto
// do RGPS", "Recebe Abono Permanência" and, where the admission must carry it, "Início do
// Abono Permanência"; for a public-administration employer (administracaoPublica) "Cargo
// Público Acumulável", unless at the initial load. A dependant's CPF, when given, must have
// its check digits. Empty when complete.
QStringList faltasAdmissao(const AdmissaoS2200 &adm);

// The worker data a registry change (S-2205) cannot go without (leiaute S-1.3,
// dadosTrabalhador): CPF (11 digits), name, race, education, nationality, the address as
// for the admission, each dependant's CPF (when given) with its check digits and, for a
// worker without link, each dependant's incapacity for work. Empty when complete.
QStringList faltasAlteracaoCadastral(const AdmissaoS2200 &adm);

// What a contract change (S-2206) cannot go without: CPF, name, "110-Regime
// Previdenciário", "152-Categoria", the workplace's inscription and type (a CNPJ with its
// check digits), under the labour-law regime the working regime, nature and union's CNPJ,
// for a public-administration employer "Cargo Público Acumulável", and for a statutory
// servant in a regime of his own the plan, ceiling and bonus marks. Empty when complete.
QStringList faltasAlteracaoContratual(const AdmissaoS2200 &adm);

// "S-2200" or "S-2300".
QString nomeEventoAdmissao(bool semVinculo);

// The worker categories of eSocial table 01 with an employment or statutory link, whose
// start is the admission (S-2200): "Empregado" 101 to 108 and 111 and the public agents 301,
// 302, 303, 306, 307, 309, 310, 312 and 314 (leiaute S-1.3, REGRA_REMUN_TRAB_EXISTENTE_RET a).
bool categoriaComVinculo(const QString &codCateg);
// The categories of table 01 of a worker without employment or statutory link (TSVE), the
// only ones S-2300 takes: every other code of the table ("Avulso" 2XX, the public agents
// 304, 305, 308, 311 and 313, "Cessão" 4XX, 5XX, "Contribuinte Individual" 7XX,
// "Bolsista" 9XX).
bool categoriaSemVinculo(const QString &codCateg);

struct ResultadoAdmissao {
    bool enviado = false;
    int enviados = 0;   // the preliminary admission: workers sent
    QString motivo;     // the refusal, who and why
};

class EnvioAdmissao {
public:
    EnvioAdmissao(TDM_ESocial &esocial, db::Connection &conn);

    int empresa = 0;
    QString mesAno;          // the processing month (base date's year)
    QString verProc;
    QString modoLancamento;  // "inclusao" or "alteracao" (the header of S-2190)
    int indRetif = 1;        // 1 inclusion, 2 change
    LoteS1200::Enviador envia;
    std::function<bool()> valida;

    // S-2200 (or S-2300) of the employee, nrRecibo being the receipt of the history row
    // chosen (empty for a first send). Refused, with nothing written, when an S-2300 is
    // asked for a category that is not of a worker without link (naming the category and,
    // for a linked one, the S-2200 to use), when the job has no
    // eSocial code, the company's CNPJ is missing or wrong, or a required field is missing; the send is logged ("S-2200" for both
    // events, the employee's code, the protocol and XML of the answer).
    ResultadoAdmissao admissao(int matFun, bool semVinculo, const QString &nrRecibo);

    // S-2190 of each employee given, one event per employee (the monitor takes one event
    // from a file), each logged as "S-2190". An employee without CPF, birth or admission
    // date stops the batch before anything is sent; a send that fails stops it there.
    ResultadoAdmissao preliminar(const QList<int> &matFuns);
    // S-2205 of the employee: his registry data as the record holds them now, changed on
    // `dtAlteracao`; nrRecibo the receipt of the S-2205 being corrected (indRetif 2), else
    // empty. Refused, nothing written, naming the employee and what is missing; logged as
    // "S-2205" with the employee's code.
    ResultadoAdmissao alteracaoCadastral(int matFun, bool semVinculo, const QString &nrRecibo,
                                         const QDate &dtAlteracao);
    // S-2206 of the employee: his contract (job, pay, schedule, contract type, workplace) as
    // the record holds it now, changed on `dtAlteracao`; nrRecibo as for the S-2205.
    // Refused, nothing written, naming the employee and what is missing; logged as "S-2206".
    ResultadoAdmissao alteracaoContratual(int matFun, const QString &nrRecibo, const QDate &dtAlteracao);

private:
    // The registry and contract changes: read, check, send and log the employee's event.
    ResultadoAdmissao alteracao(const QString &evento, const QString &nome, int matFun, bool semVinculo,
                                const QString &nrRecibo,
                                const std::function<QStringList(const AdmissaoS2200 &)> &faltasDe,
                                const std::function<void(ArquivoEvento &, const AdmissaoS2200 &)> &grava);

    TDM_ESocial &m_esocial;
    db::Connection &m_conn;
};

// After the consult of an admission's log row found a receipt: the employee is accepted
// (FUNCIONARIOS.SIT_ES "1"). Runs inside the transaction that writes the consult into the
// log row, so both are kept or neither.
void marcaAdmissaoAceita(db::Connection &conn, int empresa, int matFun);

} // namespace zuzaz
