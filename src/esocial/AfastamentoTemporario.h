#pragma once

#include "EnvioExclusao.h"
#include "EventoS2230.h"
#include "LoteS1200.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zuzaz {

class TDM_ESocial;

namespace db {
class Connection;
}

// The leaves of the "S-2230 Afast Temp" page (S_2230, keyed per month MMYYYY) and their
// sends. Every read is of the company's employees; a leave written before the table kept
// its company is read as one of its employee's company.

// The month list of the page: the leaves of a month with the employee's name.
QString sqlAfastamentosDoMes();  // parameters :wemp, :wmes

// True when the employee already has, in that month, another leave with that reason
// (`codigoProprio`, the leave being saved, is not counted).
bool afastamentoRepetido(db::Connection &conn, int empresa, int matFun, const QString &mesAno, const QString &codAft,
                         int codigoProprio = 0);
inline const QString MensagemAfastamentoRepetido = QStringLiteral("Já existe um afastamento com este código neste mês");

// One leave as the event file carries it, with who it is and its situation.
struct LeituraS2230 {
    AfastamentoS2230 evento;
    int matFun = 0;
    QString nome, mesAno, situacao;
};
// False when the leave or its employee is not one of the company's.
bool leAfastamentoS2230(db::Connection &conn, int empresa, int codigo, LeituraS2230 &l);

// The captions of the fields a leave cannot be sent without: the company's CNPJ and the
// employee's CPF (with their check digits), his eSocial registration, the start and the
// reason.
QStringList faltasS2230(const AfastamentoS2230 &a);

struct ResultadoAfastamento {
    bool enviado = false;
    bool aceito = false;  // the consult found the receipt: the leave is at "1"
    QString motivo;       // the refusal, who and why
};

// "Gerar" and "Consultar" of the page. The send logs "S-2230" with the leave's month and
// employee; the consult of the current log row (TDM_ESocial::Controle_CDS) that brings a
// receipt marks the leave accepted ("1") in the transaction that stores the receipt.
class EnvioAfastamento {
public:
    EnvioAfastamento(TDM_ESocial &esocial, db::Connection &conn);

    int empresa = 0;
    int indRetif = 1;  // the action chosen: 1 inclusion, 2 change
    QString verProc;
    LoteS1200::Enviador envia;
    std::function<bool()> valida;
    // The screen's protocol consult of the current log row, writing `junto` with it.
    std::function<void(const GravaJunto &junto)> consulta;

    ResultadoAfastamento gera(int codigo);
    ResultadoAfastamento consultaLinha(int codigo);

private:
    TDM_ESocial &m_esocial;
    db::Connection &m_conn;
};

} // namespace zuzaz
