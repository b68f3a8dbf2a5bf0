#pragma once

// The report centre's annual sheet (one value per employee and month of a year) and the
// payroll check (each history header against the sums of its items).
#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

// "Valor para Referência": which value of the month goes into the sheet.
enum class ValorPlanilha { SalarioBase, Bruto, Liquido };

struct FiltroPlanilhaAnual {
    qint64 empresa = 0;
    QString ano;             // "YYYY"
    qint64 tabela = 0;       // the company's salary table
    qint64 usuario = 0;      // the user whose ticked sectors count
    ValorPlanilha valor = ValorPlanilha::SalarioBase;
    int mes1 = 0, mes2 = 1;  // "Mês 1" and "Mês 2": 0 January .. 11 December
};

// The sheet's column of a month: "JAN" ... "DEZ" for 0 to 11.
QString ColunaMesPlanilha(int mes);

// The sheet ResumoAnual1_CDS in memory (MATFUN, NOME, ADMISSAO, SETOR, CONTRATO, JAN .. DEZ,
// DEC, TOT, PERCEN, CODSET, CODSEC, DIF), indexed on MATFUN.
void CriaPlanilhaAnual(ClientDataSet &planilha);

// Empties the sheet and fills it with the year's history rows of the company for the
// user's ticked sectors, the ticked contract types and the ticked jobs of the salary
// table: one row per employee, with the sector and contract of his first month; months
// "13" and "14" are left out. DIF is the column of mes1 minus that of mes2. progresso
// hears (done, total) per history row. Returns the number of employees.
int MontaPlanilhaAnual(db::Connection &con, const FiltroPlanilhaAnual &filtro, ClientDataSet &planilha,
                       const std::function<void(int, int)> &progresso = {});

// "Marcar"/"Desmarcar" "Todos" of the jobs: IMPRIM := valor (0 ticked, 1 not) on every job of
// the company's salary table.
void MarcaCargosTabela(db::Connection &con, qint64 empresa, qint64 tabela, int valor);

// The payroll check: a history header (its totals) and the sums of its items.
struct CabecalhoFolha {
    qint64 matfun = 0;
    QString nome;
    Currency bruto, descto, liquido;
};
struct SomaItensFolha {
    qint64 matfun = 0;
    Currency vlb, vld, vli;  // earnings, deductions, earnings minus deductions
};
// The sums of the month's items of the company by employee, as the header's totals are
// composed (the items of a complementary payment, kind 9, are kept apart from them).
std::vector<SomaItensFolha> SomasItensFolha(db::Connection &con, qint64 empresa, const QString &mesAno);
// The messages of the check, in order: each item sum without its header ("Verifique a
// matricula - " + employee) or whose header differs, by employee; then each header without
// items or that differs ("Verifique a folha de - " + employee + "-" + name), by employee.
QStringList ChecaFolha(std::vector<CabecalhoFolha> folha, std::vector<SomaItensFolha> somas);

} // namespace zuzaz
