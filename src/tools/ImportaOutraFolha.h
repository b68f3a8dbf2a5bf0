#pragma once

#include "Importacao.h"

#include <QList>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace zuzaz {

namespace db {
class Connection;
}

// The text files of these importers come in Windows-1252 or DOS 850 (see ArquivoTexto).
//
// One client's previous payroll system, read from its printed payslip listing (a
// text file of fixed columns):
//  - a line whose 4th character is "." starts an employee: the digits of its first ten
//    characters are the registration number (FUNCIONARIOS.CARTAO), characters 12-38
//    the name;
//  - after a line whose characters 2-6 read "CARGO", each line with digits in
//    characters 1-5 is a pay item: code = those digits, description 6-36, earning =
//    the digits and comma of 47-56, deduction = those of 61-70;
//  - a line whose characters 2-5 read "PREF" (a page header) ends the items.
//  The "Fixos" reading of the same listing takes the item's quantity from characters
//  38-43, the earning from 47-56 and the deduction from 59-71.
struct ItemContraCheque {
    int linha = 0;
    int codigo = 0;
    QString descricao;
    std::optional<Currency> provento, desconto, quantidade;
};
struct FuncionarioContraCheque {
    int linha = 0;
    qint64 registro = 0;
    QString nome;
    QList<ItemContraCheque> itens;
};
enum class LeituraContraCheque { Valores, Fixos };
// The listing's employees and items; lines that do not read as stated are refused in r.
QList<FuncionarioContraCheque> LeContraCheques(const QStringList &linhas, ResultadoImportador &r,
                                               LeituraContraCheque leitura = LeituraContraCheque::Valores);

// "Criar Tab Rde Outros": each item code of the listing into the code map RDE_OUTROS
// (COD_OUTRO) of the company, with its description and TIPO "R" (an earning) or "D"
// (a deduction); a code already mapped gets the description again.
ResultadoImportador ImportaCodigosOutros(db::Connection &con, const ArquivoTexto &arquivo, int empresa);

// "Contra Cheque": for each employee of the listing (found by CARTAO in the company)
// and item whose map row has TIPO_FIXO, the employee's fixed item of the mapped code
// (NOSSOCOD) when he has none: INCIDE and TIPRDE from the map row, DATINI today,
// VALRDE the earning for our codes below 501, else the deduction. Refused lines: an
// employee not found, "Codigo - <code> - <description>Não Cadastrado na Tabela
// RDE_OUTROS", "Codigo - <code> - <description>Não Associado a nossa tabela".
ResultadoImportador ImportaContraCheque(db::Connection &con, const ArquivoTexto &arquivo, int empresa, const QDate &hoje);

// The client's item codes (ours, the map's NOSSOCOD) that the "Fixos" reading also
// turns into register fields of the employee; an empty code is not looked for.
struct ItensCadastroFixos {
    QString sindicato;      // union fee: CNPJSIND := cnpjSindicato (a union of SINDICATOS)
    QString cnpjSindicato;
    QString planoSaude;     // health plan: PLANO_SAUDE 1, VALOR_PLANO := the amount, RDE_PLANO := the code
    QString tempoServico;   // length of service: TEMPOSER := the quantity, PERCTEMSERV, INTERV, VENCATS below
    Currency percentualTempoServico;
    int intervaloTempoServico = 0;  // years between increases
    QDate vencimentoTempoServico;   // the next increase
};

// "Fixos ": the listing read with the quantity column. For each employee (by CARTAO)
// and item whose map row's TIPO_FIXO is "V" (a value: VALRDE the earning for our
// codes below 501, else the deduction) or "P" (a percentage: VALRDE the quantity), the
// fixed item of NOSSOCOD when the employee has none; then the register fields of the
// codes in `cadastro`, written only where they differ. Refused as "Contra Cheque";
// also a union CNPJ with a wrong check digit or not in SINDICATOS, a percentage item
// without quantity, a register code seen twice for one employee with other values.
ResultadoImportador ImportaFixosContraCheque(db::Connection &con, const ArquivoTexto &arquivo, int empresa, const QDate &hoje,
                                             const ItensCadastroFixos &cadastro);

// The same system's employee register: one employee a line, fields separated by ";"
// (a text): registration number (CARTAO), name, CPF, CTPS, PIS, RG,
// address, district, postal code, city, father, mother, birth date, admission date
// (six digits each, day, month and a two-digit year, the century that puts the date
// nearest before `hoje`) and salary (decimal comma).
// Each line a new employee of the company with the next code: sector = `prefixoSetor`
// + "001001" and job "99001" (both must exist: the salary refresh below maps the job
// later), level 1, 220 hours, category "01", nationality "10", race 2, RAIS link 1,
// FGTS option date = admission, IMPRIM "N", DATACAD `hoje`, OBSERVACAO "Importado
// Outro Sistema". Refused: a line without the 15 fields (a line break inside a
// field), an empty or broken name, a name (also the father's or mother's) with a
// character no name has, a bad date, dates that make no sense (importacao::
// datasSemSentido: admission before birth, birth a century ago), a salary that is not an amount, a
// CPF or PIS with a wrong check digit, a registration number that is not one or is
// repeated in the file. A registration number (CARTAO) the company already has is
// kept as it is, so a second import adds nothing.
ResultadoImportador ImportaCadastroOutroSistema(db::Connection &con, const ArquivoTexto &arquivo, int empresa,
                                                const QString &prefixoSetor, const QDate &hoje);
inline constexpr int CamposCadastroOutroSistema = 15;

// The same system's dependants listing (fixed columns): an employee line
// begins with his number (a digit in characters 1-8; other lines, headings and totals,
// are passed over) and holds the name in characters 9-48 (found by NOME in the
// company); the lines after it
// that begin with six blanks are his dependants, the name in 26-55 and the birth date
// as day (63-64), month (65-66) and year (67-70); a line that does not begin with three
// blanks ends the block. Each a DEPENDENTES row: REGISTRO "IMPORT", DEPIR 0, BAIXA =
// the fourteenth birthday (the family allowance's age limit, Lei 8.213/91 art. 66), DEPSF
// 1 when BAIXA is before `hoje` (he no longer counts), else 0. Refused: an employee
// name the company lacks or has twice, a bad birth date (after `hoje` or a century
// before it), a dependant before any employee, a broken name or one with a character
// no name has. A dependant the employee already has (same name) is kept.
ResultadoImportador ImportaDependentesOutroSistema(db::Connection &con, const ArquivoTexto &arquivo, int empresa,
                                                   const QDate &hoje);

// The salary refresh of the imported employees: the job groups still to map (the
// company's employees with IMPRIM other than "S", by job, with the job's name and
// first salary) and the statement that gives the employees of one old job the new
// job and level, IMPRIM "S".
struct GrupoCargoImportado {
    QString funcao, nomeCargo;
    Currency salario01;
    int quantidade = 0;
};
QList<GrupoCargoImportado> GruposCargosImportados(db::Connection &con, int empresa);
int FuncionariosAAtualizar(db::Connection &con, int empresa);  // IMPRIM "N"
// Refused (nothing written, the reason returned) for a job the company lacks or a
// level outside 1-12; else the count of employees moved, in one transaction.
struct ResultadoRemapeamento {
    QString erro;
    int funcionarios = 0;
};
ResultadoRemapeamento RemapeiaCargoImportado(db::Connection &con, int empresa, const QString &funcaoAtual,
                                            const QString &novaFuncao, int nivel);

} // namespace zuzaz
