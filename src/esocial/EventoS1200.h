#pragma once

#include "ArquivoEvento.h"
#include "platform/currency/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuzaz {

// The worker of one remuneration event (one employee, one period).
struct TrabalhadorS1200 {
    int matFun = 0;
    QDate datIni, datFim;  // the period's first and last day
    QString cpf;           // FUNCIONARIOS.CPF
    QString pis;           // FUNCIONARIOS.PIS
    QString categ;         // FUNCIONARIOS.ES2200_152, eSocial worker category
    QString matric;        // FUNCIONARIOS.ES2200_108, eSocial registration of the link
    QString grauRis;       // FUNCIONARIOS.ES1200_70, degree of exposure
    QString regPrev;       // FUNCIONARIOS.ES2200_110, social security regime of the link (2: RPPS)
    Currency inss;         // INSS withheld in the period (FOLGERAL.INSS)
};

// Another employment link covering the whole period (FUNCIONARIOS_VINC).
struct VinculoS1200 {
    QString tipoInsc;   // TIPOINSC
    QString cnpj;       // CNPJ
    QString categ;      // ES1200_23
    Currency remun;     // ES1200_24
    Currency inssDesc;  // INSSDESC
    // A link of this database in a company of another CNPJ root (its released header of
    // the period): its INSS was the proportional share of the contribution on both links'
    // pay, so this employer too applies the rate of the worker's whole pay to its own.
    bool rateado = false;
};

// One remuneration item (the page's item list).
struct ItemRemuneracao {
    QString codRde;     // pay-item code
    QString descRde;    // description
    Currency valor;
    Currency quant;
    // TABREMDESC.ES1010_14 and ES1010_15, the item's eSocial columns: shown and checked
    // before the send (VerRubricas); the event names the rubric by codigoRubrica.
    QString codRubr;
    QString ideTabRubr;
    QString tipoRde;    // item kind text
};

// What the event takes from the company and the statutory table.
struct EmpregadorS1200 {
    QString cnpj;        // EMPRESA.CNPJ as stored
    QString codLotacao;  // EMPRESA.LOTTRIB_ES
    QString prefixoRubrica;  // EMPRESA.COD_ES, the prefix of the rubric codes
    Currency extr110;    // EMPRESA.EXTR110
    Currency extr125;    // EMPRESA.EXTR125
    Currency maxInss;    // TABPARAMETROS.MAXINSS
};

// The statement of another link of the same worker with this employer in the period.
struct DemonstrativoS1200 {
    TrabalhadorS1200 trabalhador;
    QList<ItemRemuneracao> itens;
    // A link in another company of the database with the same CNPJ root (one employer for
    // eSocial): that company's code and its establishment, tax allocation unit, rubric prefix
    // and overtime rates. 0: the event's own company (EventoS1200::empregador).
    int empresa = 0;
    EmpregadorS1200 empregador;
};

struct EventoS1200 {
    QString mesAno;     // MMYYYY, "13" + year for the 13th salary
    int empresa = 0;    // the company sending it (its code), whose link `trabalhador` is
    int indRetif = 1;   // 1 inclusion, 2 change
    QString verProc;
    EmpregadorS1200 empregador;
    TrabalhadorS1200 trabalhador;
    QList<VinculoS1200> vinculos;
    QList<ItemRemuneracao> itens;
    // Leiaute S-1.3: one remuneration event per worker (cpfTrab) and period; a worker with
    // several links with this employer has one statement (dmDev) per link in it, the first
    // being `trabalhador`/`itens` (the lowest employee code of the sending company), these the
    // others, in order: the company's own links, then those of its root's other companies.
    QList<DemonstrativoS1200> outrosVinculos;
};

// The statement identifier (ideDmDev) of one link's statement of the period: the period
// itself ("122026", "132026"), or, for a worker with several links in the event, the period
// and the employee code ("122026-12"): leiaute S-1.3, S-1200 dmDev/ideDmDev "único dentro do
// mesmo perApur para cada um dos demonstrativos do trabalhador". The payment (S-1210) quotes it.
QString ideDmDevS1200(const QString &mesAno, int matFun, bool variosVinculos);
// The same of a worker whose links in the event are in more than one company of the root
// (`empresa` the link's): the period, the company and the employee code ("122026-2-9"), as
// an employee code is unique only within its company.
QString ideDmDevS1200(const QString &mesAno, int matFun, int empresa);
// The statement identifier of `d` in `evento`, by the rules above.
QString ideDmDevS1200(const EventoS1200 &evento, const DemonstrativoS1200 &d);
// The company data a statement is written with: its own company's, or the event's.
const EmpregadorS1200 &empregadorDoDemonstrativo(const EventoS1200 &evento, const DemonstrativoS1200 &d);

// "2019-03" for "032019"; the year alone for the 13th salary ("132019").
QString perApurS1200(const QString &mesAno);
bool ehDecimo(const QString &mesAno);
// The period's first and last day: 1 to 31 December of the year for the 13th salary,
// else the month's first and last day. Invalid dates for a malformed period.
void periodoS1200(const QString &mesAno, QDate &inicio, QDate &fim);
// The other-links indicator: "3" when nothing was withheld here, "2" when here plus
// there equals the ceiling, "1" below it; empty above it (no indicator line).
QString indicadorMV(Currency inssAqui, Currency inssOutro, Currency teto);
// "###0.00" with the Brazilian decimal comma.
QString valorS1200(Currency v);
// The value as the event writes it (rounded to cents) is above zero: the layout takes
// qtdRubr, fatorRubr and vrRubr of a remuneration item only so ("Deve ser maior que 0").
bool acimaDeZero(Currency v);
// The factor of a pay item in the remuneration and termination events: the company's
// overtime rate for "110" and "125" (EMPRESA.EXTR110, EXTR125), 1 for every other item.
Currency fatorRubrica(const QString &codRde, Currency extr110, Currency extr125);
// Writes the item's quantity and factor; the layout takes them only above zero
// (qtdRubr, fatorRubr: "Deve ser maior que 0"), so a zero (as written) leaves the key out.
void quantidadeEFator(ArquivoEvento &a, Currency quantidade, Currency fator);

// What the worker lacks for the event, as the batch tells it ("grau de exposição a agentes
// nocivos não informado no cadastro eSocial do funcionário", "CPF do funcionário válido (o
// informado, ..., tem dígito verificador errado)" for the company's CNPJ, the worker's CPF or
// another link's number with wrong check digits); empty when every required field has its data.
QString faltaS1200(const EventoS1200 &evento);
// The company's CNPJ, the worker's CPF, his items and his category: what both remuneration
// events (S-1200 and S-1202) require; empty when all are there.
QString faltaRemuneracao(const EventoS1200 &evento, const QList<VinculoS1200> &vinculos);

// Writes "S1200.INI" (the event "[evtRemun]" in leiaute S-1.3) into the open file.
void gravaS1200(ArquivoEvento &arq, const EventoS1200 &evento);

// What both remuneration events write alike: the root section, the event's identification,
// the employer and the worker's CPF ("[ideTrabalhador]" left open for what follows).
void gravaInicioRemuneracao(ArquivoEvento &arq, const EventoS1200 &evento, const QString &raiz);
// The statements of the event in order, the worker's link first: (link, its items).
QList<DemonstrativoS1200> demonstrativos(const EventoS1200 &evento);
// Statement `n` (from 1) of the period both write alike: "[dmDevNNN]" (ideDmDevS1200, codCateg
// the link's category), then the establishment group `estabelecimento` + NNN + "001"
// ("ideEstabLot" in the S-1200, "ideEstab" in the S-1202) with the tpInsc and nrInsc of the
// statement's company, left open for what follows.
void gravaDemonstrativo(ArquivoEvento &arq, const EventoS1200 &evento, int n, const DemonstrativoS1200 &d,
                        const QString &estabelecimento);
// One "[itensRemun" + `prefixo` + NNN "]" block per item above zero, numbered from 001, the
// rubrics and overtime rates of `empregador` (the statement's company).
void gravaItensRemuneracao(ArquivoEvento &arq, const EmpregadorS1200 &empregador, const QList<ItemRemuneracao> &itens,
                           const QString &prefixo);
// "0010011" for statement 1: the index of its establishment, pay and items groups.
QString indiceDemonstrativo(int n);

} // namespace zuzaz
