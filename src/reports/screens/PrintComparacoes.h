#pragma once

// The comparison printouts of the calculation screen, each over the lists the screen
// built (in memory):
// - TFR_PrintCompMes: the employees who entered or left the payroll (MATFUN, NOME,
//   ADMISSAO, DESLIG, TIPOMOV, ...) by movement type, closing with "R E S U M O   D A
//   M O V I M E N T A Ç Ã O" and the caller's four count lines (WANT, WATU, WENT, WSAI);
// - TFR_PrintFLComparaSint "ZUZAZ DE PAGAMENTO COMPARATIVA": one line per employee (MATFUN,
//   NOME, SETOR, VLANT, VLATUAL, DIFERENCA) and "TOTAIS";
// - TFR_PrintComparativo "RELATÓRIO COMPARATIVO DE VALOR PAGOS": MATFUN, NOME, SALATU,
//   SALANT, VL_ATUAL, VL_ANT, DIF and "TOTAIS" of the last three;
// - TFR_PrintFolCompara "ZUZAZ DE PAGAMENTO COMPARATIVA": per employee (MATFUN, NOME,
//   ADMISSAO, NOMCON, NOMESETOR, NOMECARGO, VL_ANT, VL_ATU, DIFERENCA) his codes (an
//   in-memory list linked by MATFUN: CODRDE, DESCRDE, VL_ANT, VL_ATU, DIFERENCA) and his
//   "TOTAIS";
// - TFR_PrintINSSDif "ZUZAZ DE PAGAMENTO ANALÍTICA POR SETOR": the report centre's payroll
//   list (TDMRelat.CDS_Zuzaz as it holds it), one line per row with the employer's and the
//   employee's INSS bases (BASEMP, BASINSS);
// - TFR_PrintDifCalc "DIVERGÊNCIAS ENCONTRADAS LOTE ENVIADO X PROCESSADO": the bank-documents
//   tab's batch list (MATFUN, NOME, CONTA, LIQUIDO, LIQACEITO, VLDIF, STATUS) as filtered,
//   one line per employee and "TOTAIS" of the three amounts.
#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Label;
class Report;
} // namespace report

enum class FormaComparacao { CompMes, FLComparaSint, Comparativo, FolCompara, INSSDif, DifCalc };

class TFR_PrintComparacao : public QObject {
public:
    // itens: the codes of FolCompara (null for the others).
    TFR_PrintComparacao(FormaComparacao forma, ClientDataSet *lista, ClientDataSet *itens, ClientDataSet *empresa,
                        QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Label *Referencia;                                // RLLabel22 (CompMes) or RLLabel2
    report::Label *WANT = nullptr, *WATU = nullptr, *WENT = nullptr, *WSAI = nullptr;  // CompMes
};


} // namespace zuzaz
