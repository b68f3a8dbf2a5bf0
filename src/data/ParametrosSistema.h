#pragma once

#include "platform/currency/Currency.h"

#include <QList>
#include <QString>

namespace zuzaz {

class ClientDataSet;

// The system parameters of the client database (PAR_SISTEMA): folders, due days and
// switches that many screens read by their key PAR_ID. The column holds 10 characters,
// so a longer key is stored cut ("DESC_FERIAS" is the row "DESC_FERIA") and every
// look-up cuts the key it searches for the same way.
inline constexpr int TamanhoChaveParametro = 10;

// The key as the column stores it: the first 10 characters.
QString ChaveParametro(const QString &parId);

// Which edit field a parameter's kind (PAR_TIPO) shows on the parameter screen, and so
// which column holds its value.
enum class CampoParametro {
    Nenhum,      // "N" (a number written in PAR_VLTEXTO) and unknown kinds: no field
    Texto,       // "C": PAR_VLTEXTO
    Percentual,  // "P", "I": PAR_DECIMAL
    Moeda,       // "M": PAR_VLMOEDA
    SimNao,      // "L": PAR_VALOR "S"/"N"
};
CampoParametro CampoDoTipo(const QString &parTipo);

// One parameter the screen's "Atualizar" adds when it is missing, with its default.
// A null text (QString()) is an empty column.
struct ParametroPadrao {
    QString parId;  // as the readers name it (may be longer than the column)
    QString nome;
    QString tipo;
    QString valor;    // PAR_VALOR
    QString vlTexto;  // PAR_VLTEXTO
    Currency vlMoeda;
    Currency decimal;
};

// The defaults, in the order "Atualizar" adds them (24 parameters).
const QList<ParametroPadrao> &ParametrosPadrao();

// Moves the parameters dataset (PAR_SISTEMA) to the row of the key, cut to the column's
// 10 characters, through the index on PAR_ID (set when the dataset has another one).
// False, and the row unchanged, when no row has it.
bool LocalizaParametro(ClientDataSet &parSis, const QString &parId);

// "Atualizar": for each default, in order, when no row carries its key, appends one with
// the default values, posts it and applies it at once, then refreshes the list. Rows that
// exist are never changed. Returns how many were added. The dataset must be open.
int AtualizaParametros(ClientDataSet &parSis);

} // namespace zuzaz
