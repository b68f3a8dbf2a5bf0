#pragma once

#include <QDate>
#include <QString>

// The review of the month's open leave occurrences before the month close (codes above
// 100, STATUS 0): ending one ("Baixar"), changing one ("Alterar") and bringing all of
// them up to the new month ("Altualizar"). Each is one transaction on the session
// company's rows only; a refusal names the employee and the reason, and leaves the rows
// as they were.
namespace zuzaz {

namespace db { class Connection; }

// The company's open leave occurrences (parameter WEMP), by code and name, as the close
// screen lists and prints them; DESCOCO20 is the description cut to 20 characters.
inline const QString SqlOcorrenciasAbertas = QStringLiteral(
    "SELECT O.MATFUN, F.NOME, O.CODIGO, T.DESCRICAO AS DESCOCO, SUBSTRING(T.DESCRICAO FROM 1 FOR 20) AS DESCOCO20, "
    "O.DATINI, O.DATFIM, O.DIAS_PG, O.DIAS_FGTS, O.DIAS_PGAFT, O.MES_DECPG, O.MES_DECFGTS FROM OCORRENCIAS O "
    "JOIN FUNCIONARIOS F ON F.CODIGO = O.MATFUN AND F.EMP = O.EMPRESA LEFT JOIN TABOCO T ON T.CODIGO = O.CODIGO "
    "WHERE O.EMPRESA = :WEMP AND O.CODIGO > 100 AND O.STATUS = 0 ORDER BY O.CODIGO, F.NOME");

// The key of an occurrence of the company.
struct ChaveOcorrencia {
    int matFun = 0;
    int codigo = 0;
    QDate datIni;
};

struct ResultadoOcorrencia {
    bool ok = false;
    QString mensagem;  // the refusal
    int alteradas = 0;
};

// "Baixar": the open occurrence gets STATUS 1. Refused with "Baixa já foi realizada..."
// when it is already ended, and when it is not an occurrence of the company.
ResultadoOcorrencia BaixaOcorrencia(db::Connection &c, int empresa, const ChaveOcorrencia &chave);

// What "Alterar" changes of an occurrence.
struct EdicaoOcorrencia {
    QDate datFim;  // null: without an end
    int diasPg = 0, diasFgts = 0, diasPgAft = 0;
    int mesDecPg = 0, mesDecFgts = 0;
};

// "Baixar" with the values typed while ending it ("Salvar"): the edit as AlteraOcorrencia
// and STATUS 1, in one transaction; refused as both.
ResultadoOcorrencia BaixaOcorrencia(db::Connection &c, int empresa, const ChaveOcorrencia &chave,
                                    const EdicaoOcorrencia &edicao);

// "Alterar": the end date and the day and month counts of the open occurrence. Refused
// when the end is before the start, a day count is outside 0..31, a month count outside
// 0..12, or the occurrence is ended or not of the company.
ResultadoOcorrencia AlteraOcorrencia(db::Connection &c, int empresa, const ChaveOcorrencia &chave,
                                     const EdicaoOcorrencia &edicao);

// "Altualizar": the company's open occurrences against the first day of the new month
// novoMes ("MMYYYY"): maternity (115) and illness (116) ending before it are ended
// (STATUS 1); a maternity ending within the new month gets DIAS_PGAFT := the day of its
// end (30 at most: the month counts 30 days)
// and DIAS_PG := 30 - DIAS_PGAFT. Illness day counts are left as typed. All the
// rows in one transaction; alteradas counts the rows changed.
ResultadoOcorrencia AtualizaOcorrencias(db::Connection &c, int empresa, const QString &novoMes);

} // namespace zuzaz
