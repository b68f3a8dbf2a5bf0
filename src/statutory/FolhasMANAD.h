#pragma once

#include "ArquivoMANAD.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The payroll rows the MANAD file may declare: the released history headers of the
// month "MMYYYY" (or "13YYYY" for the 13th salary) of one company with net pay above
// zero, of workers without a current leave admitted up to the period's last day, by
// employee number. `manad` is the worker's flag (FUNCIONARIOS.MANAD "S").
struct FolhaMANAD {
    int matfun = 0;
    QString nome;
    QString mesAno;
    QDate admissao;
    QString cpf;
    Currency bruto;
    bool manad = false;
};

std::vector<FolhaMANAD> ListaFolhasMANAD(db::Connection &con, int empresa, const QString &mesAno,
                                         const QDate &ultimoDia);

// "Executar": marks the company's active workers for printing and registers, with his
// admission date, every listed worker the MANAD register does not have yet; one
// transaction. Returns the rows of the month.
std::vector<FolhaMANAD> PreparaMANAD(db::Connection &con, int empresa, const QString &mesAno,
                                     const QDate &ultimoDia);

// Switches a worker in or out of the file ("S" <-> "N"). False when the worker is not
// among the company's employees.
bool AlternaMarcaMANAD(db::Connection &con, int empresa, int codigo);

// What the file of the period declares: the company, the accountant row `contador` and
// the software-house row `cnpjTecnico` of the company (empty when missing), the listed
// workers whose flag is "S" with their job in salary table `tabelaSalarios` and their
// month's items summed per code, and the company's sectors and pay items.
struct PeriodoMANAD {
    int mes = 0;  // 13: the 13th salary
    int ano = 0;
    int versao = 0;
    QString finalidade;
    QDate ultimoDia;
    QString mesAno() const;
};

ConteudoMANAD LeConteudoMANAD(db::Connection &con, int empresa, int tabelaSalarios, const PeriodoMANAD &periodo,
                              int contador, const QString &cnpjTecnico);

} // namespace zuzaz
