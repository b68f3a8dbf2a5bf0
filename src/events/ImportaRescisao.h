#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

// Import of a termination paid by another payroll system ("Importar"): its items are
// compared with our catalogue through the code map (TABREMDEPARA) and, when every
// difference is settled, written as a new termination of the session's company.
namespace zuzaz {

namespace db {
class Connection;
struct ConnectionParams;
}

inline const QString TextoConfirmaImportacao = QStringLiteral("Confirma Importação");
inline const QString TextoCodigoNaoLocalizado = QStringLiteral("Codigo Provento/Desconto não localizado");
inline const QString TextoCpfNaoCadastrado = QStringLiteral("CPF deste funcionário não cadastrado e nossa base");
inline const QString TextoJaExisteRescisao =
    QStringLiteral("Já existe uma rescisãoem nossa base para este funcionário");
inline const QString MotivoImportado = QStringLiteral("Importado SPDATA");

// One item of the other system's termination.
struct ItemTerceiro {
    QString codOut;  // their event code
    QString descricao;
    Currency quant;
    Currency valor;
};

// A row of the comparison list.
struct LinhaComparacao {
    QString codOut;
    QString nossoCod;  // empty while their code is not mapped
    QString descricao;
    Currency quant;
    Currency valorOut;
    Currency nossoValor;
    Currency diferenca() const { return valorOut - nossoValor; }
};

// The other system's termination.
struct RescisaoTerceiro {
    QString cpf;
    QString nome;
    QDate aviso;
    QDate demissao;
    int mes = 0;
    int ano = 0;
    QString codAfastamento;  // their leave code (matched against TABOCO.CODAFT)
};

// The other system's termination as its database lists it, with the keys its items are
// read by.
struct RescisaoOutroSistema {
    int codFunc = 0;
    int idRemessa = 0;
    RescisaoTerceiro rescisao;
};

// A connection to the other system's database at caminho (the session's
// BancoOutroSistema, a Windows path mapped as every path is), with the user and password
// of base; null, after telling the clerk, when it cannot be opened.
std::unique_ptr<db::Connection> ConectaOutroSistema(const QString &caminho, const db::ConnectionParams &base);

// The other system's terminations with dismissal date after inicio and up to fim, by
// name (FPRESCISAO with FPFUNC and FPREMESSA), on a connection to that database.
std::vector<RescisaoOutroSistema> RescisoesOutroSistema(db::Connection &outro, const QDate &inicio, const QDate &fim);
// Their items of one employee and run (FPFICHA_EVENTO with FPEVENTO): processed value
// above 0, events other than 61 and 19, by kind and code.
std::vector<ItemTerceiro> ItensOutroSistema(db::Connection &outro, int codFunc, int idRemessa);

// The comparison list of their items: each code translated through the code map (read
// once); a mapped row takes their value as ours, an unmapped one keeps an empty code,
// a zero value of ours and the message TextoCodigoNaoLocalizado (once per list).
std::vector<LinhaComparacao> MontaComparacao(db::Connection &conexao, const std::vector<ItemTerceiro> &itens,
                                            bool avisar = true);

// Double click on a catalogue item: the current row takes our code and their value
// (difference 0).
void AssociaCodigo(LinhaComparacao &linha, const QString &nossoCod);

// "Importar" is offered when the differences add up to zero.
bool PodeImportar(const std::vector<LinhaComparacao> &linhas);

// Our employee of the company with that CPF and no leave code (0 when none or more
// than one), and whether he already has a termination there.
struct FuncionarioImportacao {
    int codigo = 0;
    int encontrados = 0;
    bool temRescisao = false;
};
FuncionarioImportacao FuncionarioPorCpf(db::Connection &conexao, int empresa, const QString &cpf);

// "Importar": asks "Confirma Importação" (caption "Rescisões"), then in one transaction
// writes the termination header (copy 1, state 0, "Importado SPDATA") and one hand item
// per comparison row, in the company given (the session's). Refused, with nothing
// written: no employee of that CPF ("CPF deste funcionário não cadastrado e nossa
// base"), an existing termination, or a row whose code is not mapped or is missing
// from the company's catalogue (the message names the row's line, from 1). True when
// imported.
bool ImportaRescisaoTerceiro(db::Connection &conexao, int empresa, const RescisaoTerceiro &rescisao,
                             const std::vector<LinhaComparacao> &linhas);

} // namespace zuzaz
