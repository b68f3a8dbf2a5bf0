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

// An employee as the contract needs him: every value a key of the templates takes.
struct FuncionarioContrato {
    int codigo = 0;
    QString nome, nacionalidade, estadoCivil, endereco, cargo, cpf, rg, ctps, serie, cep, cidade, salario,
        contrato, jornada;
    QString empresa, numero, bairro, uf, sexo, telefone, celular, nascimento, conjuge, pai, mae, habProfissional,
        pis, cartao, admissao, setor, bancoSalario, agenciaSalario, contaSalario, digContaSalario, nivelSalario;
    QString dataAtual;  // the day of the run
};

// The keys of the document templates: the template editor's legend offers each one (key
// and description) and the contract run fills each one, so a key the legend shows is
// never left raw in a contract and the run fills nothing the legend does not show. The
// legend's own keys come first, in its order; the contract's keys follow ("@nome1",
// "@cargo1" for a second place of a value, the contract's lines). Keys are written in
// lower case and found in any case.
struct ChaveModelo {
    const char16_t *chave;      // "@codigo"
    const char16_t *descricao;  // "Cod./matricula"
    QString (*valor)(const FuncionarioContrato &f, const TextoContrato &c);
};
extern const ChaveModelo ChavesModelo[44];

// "Solteiro", "Casado  " (as the contracts on file have it), "Divorciado", "Separado",
// "Viuvo"; any other code gives an empty text.
QString estadoCivilContrato(int codigo);

// "123.456.789-09" for a CPF of eleven digits (stored with or without its punctuation or
// leading zeros); anything else as stored.
QString cpfContrato(const QString &cpf);

// The replacements of one contract, in the run's order: every key of ChavesModelo, then
// "@cidade" once more for the contract's city (the first "@cidade" takes the employee's,
// the second the contract's).
QList<SubstituicaoTexto> substituicoesContrato(const FuncionarioContrato &f, const TextoContrato &c);

// "000123.docx"; a code longer than six digits is never cut.
QString nomeArquivoContrato(int codigo);

// The marked employees of the company with the data the contract shows: nationality
// from eSocial table 06, address "<street type> <street>, <number>" with the fallback
// texts when a part is missing, job name of the company's salary table `tabela`, the
// sector's and the salary bank's names, dates as dd/mm/yyyy.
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
