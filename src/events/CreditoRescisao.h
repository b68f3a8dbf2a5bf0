#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

// The bank credit of terminations ("Arq Banco"): which terminations are credited, the
// bank-deposit list they fill and the caption of its printout. The file itself is the
// deposit-list remittance (banking/RemessaDeposito.h, GravaArqBanco) with the
// description DescricaoRemessaRescisoes.
namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

inline const QString MarcaCreditoSim = QStringLiteral("Sim");
inline const QString MarcaCreditoNao = QStringLiteral("Não");
inline const QString TextoRescisaoNaoLiberada = QStringLiteral("Rescisão não foi liberada");
// "Rescisões" and seven blanks: the remittance's 16-character description.
inline const QString DescricaoRemessaRescisoes = QStringLiteral("Rescisões       ");

// One termination of the tab's list with the screen's mark (held in memory only).
struct RescisaoCredito {
    int codigo = 0;
    int via = 1;
    int status = 0;
    Currency liquido;
    QString marca;  // MarcaCreditoSim / MarcaCreditoNao
    QString nome;   // the employee's name, salary bank and exit date, for the tab's grid
    QString banco;
    QDate saida;
};

// The mark a termination gets on entering the tab: "Sim" once released (STATUS above 0).
QString MarcaInicialCreditoRescisao(int status);

// Double click: an unreleased termination keeps its mark and the clerk is told
// "Rescisão não foi liberada"; otherwise the mark switches. Answers the new mark.
QString AlternaMarcaCreditoRescisao(int status, const QString &marca);

// The company's terminations whose exit date lies in the period, with their marks
// as on entering the tab.
std::vector<RescisaoCredito> RescisoesParaCredito(db::Connection &conexao, int empresa, const QDate &inicio,
                                                  const QDate &fim);

// Empties the deposit list (TDMRelat.CDS_ArqBco's fields) and appends one row per
// termination with the employee's salary account (read once for the company) and the
// termination's net, IMPRIM "S". With soMarcadas only the released terminations marked
// "Sim" go in, ordered by bank and name ("Banco", "Gerar Arq."); otherwise every one, in
// the list's order (entering the tab). A termination whose employee the company lacks
// is left out. Returns the rows appended.
int PreencheListaCreditoRescisoes(db::Connection &conexao, int empresa, const std::vector<RescisaoCredito> &rescisoes,
                                  ClientDataSet &lista, bool soMarcadas);

// "Rescisões Período..: " first date " a " last date.
QString TituloListaCreditoRescisoes(const QDate &inicio, const QDate &fim);

} // namespace zuzaz
