#pragma once

#include <QString>

// Posting a termination item into the payroll history ("Coletiva"): the item leaves the
// termination and is added to the employee's history row of the chosen month.
namespace zuzaz {

struct ChaveRescisao;
namespace db {
class Connection;
}

inline const QString TextoConfirmaGravacao = QStringLiteral("Confirma Gravação");
inline const QString ObservacaoPagoRescisao = QStringLiteral("Pago Na rescisão");

// The history code an item posts under: "001" and "002" (salary balance) as "101",
// any other code as itself.
QString CodigoHistoricoRescisao(const QString &codRde);

// The history month "MM" + year of the chosen month (1 to 12); empty for another month.
QString MesAnoLancamento(int mes, int ano);

// "Gravar": asks "Confirma Gravação" (caption "Rescisões"), then in one transaction
// appends the employee's history header of the month when there is none (sector,
// contract, job, batch = month, STATUS 2), adds the item's value to the history item of
// its code (TIPORDE 0; appended with the catalogue's incidence flags and the quantity
// when missing; the database keeps VALREM/VALDES from VALOR), marks it "Pago Na
// rescisão" and deletes the termination item. An item already posted (no longer in the
// termination), an employee or code the company lacks, or a month out of range is
// refused with a message naming the employee; nothing is written then. True when posted.
bool LancaItemRescisaoHistorico(db::Connection &conexao, const ChaveRescisao &chave, const QString &codRde,
                                int tipoLan, int mes, int ano);

// Double click on an item: its "OK" mark (CTA_CONTABIL) switches between "S" and "N".
// Answers the new mark (empty when the item is not found).
QString AlternaOkItemRescisao(db::Connection &conexao, const ChaveRescisao &chave, const QString &codRde,
                              int tipoLan);

} // namespace zuzaz
