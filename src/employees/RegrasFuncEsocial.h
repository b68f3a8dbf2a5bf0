#pragma once

// The checks of the employee's eSocial complement before a save: the other employment
// links (FUNCIONARIOS_VINC), which the INSS calculation and the periodic events read, and
// the admission data of the employee row that the admission event reads.
#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace zuzaz {

inline const QString TextoVinculoSemValores =
    QString::fromUtf8("É obrigatório colocar o valor da remuneração e INSS Desc. no outro emprego");

// A refusal: the message and the column whose control takes the focus.
struct RecusaEsocial {
    QString mensagem;
    QString campo;
};

// One other employment link as typed.
struct VinculoEmprego {
    QString tipoInsc;     // "1" CNPJ, "2" CPF
    QString inscricao;    // the other employer's number (mask characters allowed)
    QString nome;
    std::optional<QDate> dataIni, dataFim;
    Currency remuneracao;  // ES1200_24
    Currency inssDesc;     // INSSDESC
};

// The refusal of a link's save, in the order of the form: the kind of registration, the
// number with its length (14 digits for a CNPJ, 11 for a CPF), the company name, both dates
// in order, then the pay and the INSS withheld (both must be non-zero). None when it can be
// saved.
std::optional<RecusaEsocial> RecusaVinculo(const VinculoEmprego &v);

// The refusal of the employee row's eSocial data: a fixed-term contract ("160-Prazo" 2)
// needs its end ("161-Dt. Término") on or after the admission; a registration number of
// "130-Tipo Doc"/"131-Inscrição" and of the workplace "165-Tipo"/"166-Inscrição" has the
// length of its kind (CNPJ 14, CPF 11 digits) when it is given. campo(name) reads a column of the row.
std::optional<RecusaEsocial> RecusaComplementoEsocial(const std::function<QVariant(const char *)> &campo);

} // namespace zuzaz
