#pragma once

#include "ArquivoEvento.h"
#include "EventoS1200.h"
#include "platform/currency/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuzaz {

// The worker of a notice or termination event.
struct VinculoDesligamento {
    QString cpf;        // FUNCIONARIOS.CPF
    QString pis;        // FUNCIONARIOS.PIS
    QString matricula;  // FUNCIONARIOS.ES2200_108
};

// The notice of dismissal (S-2250) from the employee's notice row (RESCISAO_AVISO).
struct AvisoS2250 {
    QString verProc, cnpj;
    VinculoDesligamento vinculo;
    QDate dtAvPrv;        // DATA_AVISO
    QDate dtPrevDeslig;   // DATA_SAIDA
    QString tpAvPrevio;   // TIPO
    QString observacao;   // OBS_AVISO
};

// A dependant in the health plan (DEPENDENTES with DEPPLANO above zero).
struct DependentePlano {
    QString tpDep, cpf, nome;
    QDate nascto;
    Currency perPlano;  // PER_PLANO, the share of the plan item borne for him, in percent
};

// The termination (S-2299): the RESCISOES row, its employee and its pay items (RDERES).
struct DesligamentoS2299 {
    QString verProc, cnpj;
    VinculoDesligamento vinculo;
    QString mtvDeslig;        // the eSocial reason of the occurrence (COD_ES)
    QDate dtDeslig;           // SAIDA
    QDate dtAvPrv;            // the notice's date (AVISO.DATA_AVISO), when there is one
    Currency vlAviso;         // VLAVISO
    QDate dataPagVerbas;      // DATA_PAG_VERBAS
    Currency vlPensao;        // VL_PENSAO
    Currency percPensao;      // PERC_FGTS_PENSAO
    QString certObito, nrProcTrab;
    QString ideDmDev;         // the termination's MESANO
    QString codLotacao;       // EMPRESA.LOTTRIB_ES
    QString prefixoRubrica;   // EMPRESA.COD_ES
    Currency extr110, extr125;  // EMPRESA.EXTR110, EXTR125: the factor of the overtime items
    QList<ItemRemuneracao> verbas;  // the pay items in code order
    // The health plan: the operator of the employee's plan, the plan item's value when
    // the termination has it, and the dependants in the plan.
    bool temPlano = false;
    QString cnpjOper, regANS;
    Currency valorPlano;
    QList<DependentePlano> dependentes;
    QString grauExp;          // FUNCIONARIOS.ES1200_70
    QString indSimples;       // EMPRESA.IND_SIMPLES
    QString classTrib;        // EMPRESA.ES1000_18, the tax classification S-1000 declares
};

// The employer's tax classification (eSocial table 08) is the Simples Nacional's with the
// employer's contribution substituted ("03"): the only one whose S-2299 carries infoSimples
// (leiaute S-1.3, S-2299 ideEstabLot/infoSimples: "O se classTrib em S-1000 = [03]", "N nos
// demais casos").
bool simplesComSubstituicao(const QString &classTrib);

// The share of the plan item of one dependant: value × percent / 100, four decimals.
Currency valorDependentePlano(Currency valorPlano, Currency perPlano);

// "S2299.INI" ("[evtDeslig]") in leiaute S-1.3: ideVinculo (cpfTrab, matricula),
// infoDeslig (reason, date, the notice's date dtAvPrv, indPagtoAPI "S" with its projected
// end when the notice was paid, pensAlim 0 or 2 with vrAlim, nrProcTrab when there is one),
// then "dmDev01" and "ideEstabLot0101" with one "detVerbas0101" + NNN per pay item
// (quantity and factor for the hour, INSS, IRRF and absence items "110", "125", "501",
// "502", "507", "508", "536", "545"), "infoAgNocivo0101" when known and "infoSimples0101" when the employer's classification
// takes it (simplesComSubstituicao).
// An empty line before every group after the first. (The notice event S-2250 left the
// layout: its send is refused, see eventoNaoRecebido.)
void gravaS2299(ArquivoEvento &arq, const DesligamentoS2299 &deslig);

} // namespace zuzaz
