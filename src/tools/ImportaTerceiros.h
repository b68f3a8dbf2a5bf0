#pragma once

#include "Importacao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}

// Importers of the console's tab "Diversas": reference lists in fixed columns and the
// DOS version's yearly payroll tables. Each reads and checks its whole file first and
// writes in one transaction or not at all (see Importacao.h). Text files come in
// Windows-1252 or DOS 850 (see ArquivoTexto).

// "JAN/98" -> "011998", "MAR/2001" -> "032001" (month then year, as MESANO): the month
// abbreviation in capitals in columns 1-3, then a four-digit year in columns 5-8, or a
// two-digit one in columns 5-6 read in the century that puts the month nearest before
// `hoje` ("JAN/05" is January 2005, "DEZ/99" December 1999). Anything else gives an empty text.
QString GravaMes(const QString &texto, const QDate &hoje = QDate::currentDate());

// A former system's employee register printed to a text file: each
// employee a block of labelled lines from "Registro" to "Local" (both at column 2).
// Registration number (EMAIL: columns 18-26; CARTAO: the digits of columns 18-30),
// name, birth and admission dates (dd/mm/yy, the two-digit year read in the century
// that puts the date nearest before `hoje`), address, postal code, PIS and
// CPF (check digits), sector (columns 72-73 of "Local Trab", zero-filled to 9) and job
// ("Cargo" at column 2, columns 18-20 zero-filled to 5), both known in the company,
// marital status, sex, schooling, nationality, dependants, CTPS, series and CBO. New
// employees take the next codes of the company. An employee whose registration number
// (CARTAO) the company already has is kept as it is. Refused besides: a name with a
// character no name has, dates that make no sense (importacao::datasSemSentido).
ResultadoImportador ImportaCadastroRelatorio(db::Connection &con, const ArquivoTexto &arquivo, int empresa,
                                             const QDate &hoje = QDate::currentDate());

// The same system's pay record cards: "SEGURADO" lines select the
// employee by the registration number the register stored in EMAIL (columns 16-24);
// a month line ("JAN/98", see GravaMes) opens a block of item lines; each item (code
// in columns 15-17, "000" when column 16 is ":") goes to the history with its earning
// (columns 68-77, when column 75 is the decimal comma) and deduction (50-59, comma in
// 57), TIPORDE 4 when this system already calculated that item in the month, else 0.
// A code no catalogue item carries as COD_TERCEIRO is added to TABREMDESC. An item the
// history already holds with the same amounts is passed over.
ResultadoImportador ImportaFichasRelatorio(db::Connection &con, const ArquivoTexto &arquivo, int empresa);

// The same system's newer register printout "FICHA2015.TXT", read for
// the employees' jobs: a line whose columns 1-12 read "01.MATRICULA" names the employee
// by the digits of columns 19-30 (his CARTAO in the company); when the same line has
// "03.CARGO OCUPADO" in columns 91-106, columns 110-149 are his job's name. A job of
// that name (NOMECARGO, of the company) gives its code; a name the company lacks
// becomes a job of salary table `tabela`, group "99", code "99" + the number of the
// company's jobs + 1 in three digits (the next free one when taken). The employee gets
// the job as FUNCAO; one already in it is passed over, and an employee line without a
// job changes nothing. Refused: a registration number the company lacks, an empty job
// name or one with a control character.
ResultadoImportador ImportaCargosFicha2015(db::Connection &con, const ArquivoTexto &arquivo, int empresa, int tabela = 1);

// The IBGE city list (text, fixed columns): UF in columns 3-4, the
// seven-digit code in columns 8-14, the name from column 18 (at most 50 characters,
// less the last one, the list's closing mark). A line is refused for an unknown UF,
// a code that is not seven digits or does not begin with the UF's IBGE number, an
// empty name or one with a control character, a code repeated in the file. Blank
// lines are passed over. A code already in CIDADES_IBGE is kept as it is.
ResultadoImportador ImportaCidadesIBGE(db::Connection &con, const ArquivoTexto &arquivo);

// The DIRF's principal occupations (text): code in columns 1-3 (three
// digits), description in columns 5-154. A code already in DIRF_OCUPACAO is kept.
ResultadoImportador ImportaOcupacoesDIRF(db::Connection &con, const ArquivoTexto &arquivo);

// The postal-code list of a workbook (first sheet, every row: five-digit prefix in
// column A, city in B, UF in C) into ranges (CEP_SEQ): the prefixes above `acimaDe`,
// ordered by prefix and city, each run of one city a range from its first prefix to
// its last, with the city's IBGE code when CIDADES_IBGE has exactly one city of that
// name in that UF, the names compared without case and accents ("Guarulhos" is
// "GUARULHOS"). A range whose first prefix and UF are already there is kept.
ResultadoImportador ImportaFaixasCep(db::Connection &con, const QString &planilha, const QString &acimaDe = QString());

// The DOS version's tables of a year, "FL<ano>.dbf" (payroll headers) and
// "RD<ano>.dbf" (pay items) in the folder, names in any case, read as code page 850
// (or the one their header names), into the company's payroll history.
//  - Header (FOLGERAL), one per employee and month: bases, totals and the employee's
//    sector, job, contract and name of today, STATUS 2, LOTE = the month
//    (as the keyed months' LOTE: 1 to 12); a header already there is kept.
//  - Item (RDEGERAL, TIPORDE 0): the catalogue item's incidences, VALREM for codes
//    up to 500, VALDES above; an item already there (employee, month, code) is kept.
// Refused: an employee the company lacks, a month that is not YYYYMM, a number that is
// not one, an item code the catalogue lacks, a key repeated in the table.
ResultadoImportador ImportaFolhaDos(db::Connection &con, const QString &pasta, int ano, int empresa);

// The look-up of a client's billing patients in the postal-code ranges. The billing
// database is named by the system parameter BANCO_FAT ("host:path"; empty when not set)
// and opened only for the look-up; its patient list is PACIENTES with the postal code in
// CEP. The ranges shown are those that hold the first patient's postal code (its first
// five digits between CEP_I and CEP_F), by CEP_I.
QString BancoFaturamento(db::Connection &principal);
struct FaixaCep {
    QString cepI, cepF, cidade, uf, codIbge;
};
// The first patient's postal code (digits only; empty without patients).
QString CepPrimeiroPaciente(db::Connection &faturamento);
QList<FaixaCep> FaixasDoCep(db::Connection &con, const QString &cep);

} // namespace zuzaz
