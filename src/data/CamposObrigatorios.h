#pragma once

#include <QString>
#include <QStringList>

namespace zuzaz {

class ClientDataSet;

// Mandatory fields configured per table (CAMPOS_OBRIG): a row with OBRIGA "S" makes the
// save of that table refuse an empty CAMPO, naming the field by DESCRICAO. The rows are
// read through a dataset over "CAMPOS_OBRIG where TABELA = :wtb order by DESCRICAO" (the
// calculation module's CamposObr_CDS).

inline const QString TextoCampoObrigatorio = QStringLiteral("Obrigatório preencher o campo - ");
inline const QString TextoQuantidadeZero = QStringLiteral("Quantidade deve ser maior que zero para o campo - ");
inline const QString TextoValorZero = QStringLiteral("Valor deve ser maior que zero para o campo - ");

// (Re)opens the dataset on the rows of one table, in the query's order (DESCRICAO).
void AbreCamposObrig(ClientDataSet &camposObr, const QString &tabela);

// The check on save: for every configured row with OBRIGA "S" whose CAMPO is empty in the
// record's current row (null, or a text of blanks only), shows "Obrigatório preencher o
// campo - " + DESCRICAO (the field's name when the description is blank). True when at
// least one was shown. A CAMPO the record does not have stops the check with the
// dataset's field-not-found error (DataSetError).
bool ChecaCamposObrig(ClientDataSet &camposObr, const QString &tabela, ClientDataSet &registro);

// The check on leaving one field, by kind: "N" a quantity, "V" a money value, anything
// else text. Only a configured field with OBRIGA "S" is checked: a text left empty, or a
// quantity or value that is empty or zero ("0", "0,00", "000") gives its one message.
// True when a message was shown. Leaves the dataset indexed on "CAMPO;DESCRICAO".
bool ChecaCampoObrig(ClientDataSet &camposObr, const QString &tabela, const QString &campo, const QString &tipo,
                     const QString &valor);

// The double click on a field row: any value other than "S" becomes "S", "S" becomes "N".
QString AlternaObriga(const QString &obriga);
// Toggles OBRIGA of the current row, posts and applies at once. False on an empty list.
bool MarcaCampoObrig(ClientDataSet &camposObr);

// The fields a dataset holds, in order. A dataset never opened yet holds no field
// objects here; then the columns its query returns are read (the query run with its
// parameters, on the same connection).
QStringList CamposDoDataSet(ClientDataSet &dataSet);

// "Gerar Campos": appends one row per field, in order, with CAMPO := the field's name and
// TABELA := the table (the other columns empty); each row is posted, applied at once and
// the list refreshed. Returns how many rows were added. Running it twice lists every
// field twice.
int GravaCampoBr(ClientDataSet &camposObr, const QStringList &campos, const QString &tabela);

// The main module's dataset whose fields "Gerar Campos" lists for a table name
// ("FUNCIONARIOS" -> "CDS_Funcionarios"); empty for a table that generates nothing.
QString DataSetDosCampos(const QString &tabela);

} // namespace zuzaz
