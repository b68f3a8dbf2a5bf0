#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The employment contract run of the employee record's "Contratos" tab: the
// word-processor contract file (a .docx) is filled once for every employee marked
// for printing (FUNCIONARIOS.IMPRIM = 'S') and saved as one copy per employee; the
// employees' marks for the run.
namespace zuzaz {

namespace db {
class Connection;
}

struct SubstituicaoTexto {
    QString chave;  // "@NOME"
    QString valor;
};

// Fills the keys of a WordprocessingML part (word/document.xml), in the order given:
// each entry replaces the first occurrence of its key still in the text, as the
// word processor's find-and-replace does (letters in any case; a key is not taken as
// the start of a longer word, so "@NOME" leaves "@NOME1" for its own entry). A key
// split by the word processor over several runs of one paragraph is found all the
// same; the value takes the first run's formatting. Keys never match across
// paragraphs. Returns the keys that found no place (in order).
QStringList preencheDocumentoXml(QString &xml, const QList<SubstituicaoTexto> &substituicoes);

// The contract text chosen on the tab (table CONTRATO).
struct TextoContrato {
    QString numero, cidade, linha1, linha2, linha3;
};

// An employee as the contract needs him.
struct FuncionarioContrato {
    int codigo = 0;
    QString nome, nacionalidade, estadoCivil, endereco, cargo, cpf, rg, ctps, serie, cep, cidade, salario,
        contrato, jornada;
};

// "Solteiro", "Casado  " (as the contracts on file have it), "Divorciado", "Separado",
// "Viuvo"; any other code gives an empty text.
QString estadoCivilContrato(int codigo);

// The twenty replacements of one contract, in the run's order.
QList<SubstituicaoTexto> substituicoesContrato(const FuncionarioContrato &f, const TextoContrato &c);

// "000123.docx"; a code longer than six digits is never cut.
QString nomeArquivoContrato(int codigo);

// The marked employees of the company with the data the contract shows: nationality
// from eSocial table 06, address "<street type> <street>, <number>" with the fallback
// texts when a part is missing, job name of the company's salary table `tabela`.
QList<FuncionarioContrato> funcionariosMarcados(db::Connection &conn, int empresa, int tabela);

struct ResultadoContratos {
    QStringList arquivos;  // written, one per employee
};

// Fills `modelo` for every marked employee of the company and saves each copy in
// `pasta` (owner-only, each copy whole or not at all), then stores the contract's
// number as each employee's CONTRATO in one transaction. A template that cannot be
// read stops the run before any file is written. No marked employee: nothing is
// written. Throws std::runtime_error with a Portuguese message.
ResultadoContratos geraContratos(db::Connection &conn, int empresa, int tabela, const TextoContrato &contrato,
                                 const QString &modelo, const QString &pasta);

// The marks for the run, limited to the company: all on or all off; codes from `de`
// to `ate`; admissions from `de` to `ate`; one employee toggled ('N' when it is
// anything but 'N', else 'S'). Each returns the rows changed.
long marcaTodosContrato(db::Connection &conn, int empresa, bool marcar);
long marcaContratoPorCodigo(db::Connection &conn, int empresa, int de, int ate);
long marcaContratoPorAdmissao(db::Connection &conn, int empresa, const QDate &de, const QDate &ate);
QString proximaMarcaContrato(const QString &atual);

} // namespace zuzaz
