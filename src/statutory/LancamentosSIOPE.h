#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <map>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The monthly SIOPE report of an education fund: payment-order covers (SIOPE_CAPA) of a
// month to send, and under them one row per professional (SIOPE) whose amounts are summed
// from the released payroll of a processing month. Months are "MMYYYY"; 13 and 14 are the
// two 13th-salary instalments. Every operation works on the session company's rows and
// happens whole or not at all.

// Which of the month's items the SIOPE sums take: the payroll's (every kind but 9) or
// the complementary payroll's (kind 9 only).
enum class SomaSIOPE { Normal, Complementar };

// A history item as the sums read it.
struct ItemSIOPE {
    QString codigo;  // three-character text
    int tipoRde = 0;
    bool incideSiope = false;  // TABREMDESC.INC_SIOPE "S"
    Currency valor;
};

struct ValoresSIOPE {
    Currency bruto;   // SIOPE earnings less the non-SIOPE deductions
    Currency descto;  // SIOPE deductions
    Currency liquido() const { return bruto - descto; }
};

// The SIOPE gross ("B") and deductions ("D") of an employee's items.
ValoresSIOPE CalcSiope(const std::vector<ItemSIOPE> &itens, SomaSIOPE soma);
// The sum of the items whose pay item is not marked for SIOPE (VALDED).
Currency SomaNaoSIOPE(const std::vector<ItemSIOPE> &itens);

// The contract class of a contract code: 1 or 3 "Efetivo" (1), 2 "Temporário" (2),
// any other "Outros" (4).
std::pair<int, QString> ClasseContratoSIOPE(int codcon);

// The description of the professional type: 1 "Profissionais do magistério",
// 2 "Outros Prof. da Educação", otherwise empty.
QString TipoProfissionalSIOPE(int tipo);

// The row status text of the lists ("Pendência ", "Liberado  ", "Enviado   ", "Aceito    ").
QString SituacaoSIOPE(const QString &status);

// A released payroll header of the processing month, with the professional's SIOPE
// classification (employees lacking a location, category or type are not listed) and
// the SIOPE sums of his items.
struct FonteSIOPE {
    int matfun = 0;
    QString codset, nome, mesAno, funcao, nomeSetor, classe;
    int lote = 0;
    QString remessa;
    QString c06, c07, c10;
    int c11 = 0;
    QString c12;
    int c13 = 0;
    QString c14;
    Currency c15;  // history gross
    Currency descto, liquido, salfam;
    int siopeLoc = 0, siopeCat = 0;
    ValoresSIOPE siope;
    Currency valded;
};

std::vector<FonteSIOPE> FontesSIOPE(db::Connection &con, int empresa, const QString &mesPro, SomaSIOPE soma);

// The history items of the company's employees in a month, per employee, in one read.
std::map<int, std::vector<ItemSIOPE>> ItensSIOPE(db::Connection &con, int empresa, const QString &mesAno);

struct CapaSIOPE {
    int codigo = 0;
    QString mesAno;  // month to send
    QString ordem;
    QString recurso;  // "001" FUNDEB 40 %, "002" FUNDEB 60 %
    QString mesPro;
    Currency bruto, descto, liquido;
    QString status;  // "0" to release, "1" released
};

CapaSIOPE CapaSIOPEDe(db::Connection &con, int empresa, int codigo);

// Adds a professional under the cover for the month to send. False when he already has
// a row for that month ("Serv. Já Consta para envio").
bool IncluiServidorSIOPE(db::Connection &con, int empresa, const CapaSIOPE &capa, const FonteSIOPE &fonte);

// "Lançar": adds every source row whose professional has no row yet for the month to
// send; returns how many were added.
int LancaServidoresSIOPE(db::Connection &con, int empresa, const CapaSIOPE &capa,
                         const std::vector<FonteSIOPE> &fontes);

// "Marcar": the rows of the cover must add up to its net; then every complete row
// (type and category above 0) gets the status chosen (0 to 3) and the cover is released.
// Returns the refusal ("" when marked).
QString MarcaOrdemSIOPE(db::Connection &con, int empresa, int codigoCapa, int situacao);

// "Checar": every row of every cover of the month to send is reclassified from its
// employee and its cover's fund share; complete rows are released ("1"), the others
// pending ("0"). Returns the number of rows checked.
int ChecaSIOPE(db::Connection &con, int empresa, const QString &mesEnv);

// The "Cadastro" page's save: the employee of the SIOPE row gets his professional type,
// category and location, and the row takes them (released when all three are set,
// pending otherwise); one transaction.
void ClassificaServidorSIOPE(db::Connection &con, int empresa, int codigoLinha, int tipo, int categoria, int local);

// The history items of a row's employee in its processing month, for the "Detalhado"
// page: code, kind, description, quantity, value.
struct ItemDetalhadoSIOPE {
    QString codigo;
    int tipo = 0;
    QString descricao;
    Currency quantidade, valor;
};
std::vector<ItemDetalhadoSIOPE> ItensDetalhadosSIOPE(db::Connection &con, int empresa, int matfun,
                                                     const QString &mesPro);

// "Desmarcar Tudo": deletes the rows of the processing month (status other than "9").
int ZeraMesSIOPE(db::Connection &con, int empresa, const QString &mesPro);

// Deletes a cover and its rows. Refused on a released cover ("Lançamento já foi liberado").
QString ExcluiCapaSIOPE(db::Connection &con, int empresa, int codigoCapa);

} // namespace zuzaz
