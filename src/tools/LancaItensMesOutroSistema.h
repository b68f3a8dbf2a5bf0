#pragma once

#include "tools/LancaOutroSistema.h"

#include <QDate>

namespace zuzaz {

namespace db {
class Connection;
}

// The upkeep of a month keyed from another payroll system on the console's "Lançar" >
// "Zuzaz" page: one item changed, summed, deleted or saved again, and the employee group
// (a new employee, the leave and exit of one, the month's header deleted). Each pass is one
// transaction: whole or nothing; a refusal (RecusaLancamento) names the employee, the
// month and the reason.

// "Alterar": the item's quantity and value replaced, or with somar ("Somar" = "Sim") the
// value typed added to the stored one. An item with weekly rest moves its reflex by the
// difference. Refuses a month missing or checked (STATUS 9) and an item not in the month.
struct AlteracaoItemMes {
    ItemMesOutroSistema item;
    Currency quant;
    Currency valor;
    bool somar = false;
};
ResultadoLancamento AlteraItemMesOutroSistema(db::Connection &con, const AlteracaoItemMes &a);

// "Excluir": the item deleted; the month's totals follow. Same refusals as "Alterar".
ResultadoLancamento ExcluiItemMesOutroSistema(db::Connection &con, const ItemMesOutroSistema &item);

// "Atualiza": the item saved again as it is, so that the month's totals and bases are
// computed once more. Same refusals as "Alterar".
ResultadoLancamento AtualizaItemMesOutroSistema(db::Connection &con, const ItemMesOutroSistema &item);

// "Informações Cadastrais" > "Incluir" and "Salvar": a new employee with the code typed (the
// time-card number is the same code). Refuses a code the company has ("Codigo Já
// Cadastrado"), an empty name, a sector or job the company lacks and a CPF or PIS whose
// check digits fail.
struct FuncionarioOutroSistema {
    int empresa = 0;
    int tabSalarios = 0;  // the company's salary table, where the job is looked up
    int codigo = 0;
    QString nome;
    QDate nascimento;
    QString setor;
    QString funcao;
    QString cpf, ctps, serie, pis;
    QDate admissao;
};
ResultadoLancamento IncluiFuncionarioOutroSistema(db::Connection &con, const FuncionarioOutroSistema &f);

// "Alterar" and "Salvar" of the group: the employee's leave or termination code (CODAFT, 0
// for none) and exit date (DESLIG, none when invalid) and, when the keyed month has a
// header, its CODAFT. Refuses an employee the company lacks, a code TABOCO lacks, an exit
// before the admission and a checked month (STATUS 9).
ResultadoLancamento AlteraSituacaoFuncionarioOutroSistema(db::Connection &con, int empresa, int matFun, const QString &mesAno,
                                                          int codAft, const QDate &deslig);

} // namespace zuzaz
