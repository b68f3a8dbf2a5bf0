#pragma once

// The employee lists the registry report centre prints over its selected list
// (TDMRelat.CDS_RelCad, ordered by the caller): by contract type, numbered, the check
// sheet, by sector, by job with their fixed pay, by contract type with sector and job, and
// by secretariat and sector. Each form takes the list and the current company (logo and
// name of the page header).
#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;

namespace db {
class Connection;
}

namespace report {
class Group;
class Label;
class Report;
} // namespace report

// The title the forms with a typed title print: the text typed, or the form's own title
// while the box is empty.
QString TituloDigitado(const QString &digitado, const QString &padrao);

// "Relação de Funcionários - Modelo 01": one group per contract type (DESCRICAO), the
// employee's documents, hours, salary and birth date. A4 landscape. Caller orders
// "DESCRICAO;NOME".
class TFR_PrintRelCad01 : public QObject {
public:
    TFR_PrintRelCad01(ClientDataSet *lista, ClientDataSet *empresa, const QString &titulo = {},
                      QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel1;   // the title
    report::Group *RLGroup1;   // DESCRICAO
};

// "Relação de Funcionários - Modelo 02" (RLLabel1, the caller puts the month there): a
// month's payroll rows with salary, other pay and net ("TOTAL") and their sums. A4 landscape.
class TFR_PrintRelcad02 : public QObject {
public:
    TFR_PrintRelcad02(ClientDataSet *mes, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel1;
};

// "RELAÇÃO DE FUNCIONÁRIOS ": the employees numbered in the list's order with code and CPF.
class TFR_PrintModelII : public QObject {
public:
    TFR_PrintModelII(ClientDataSet *lista, ClientDataSet *empresa, const QString &titulo = {},
                     QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *NOMEREL;

private:
    int m_seq = 0;
};

// "DADOS ESSENCIAIS FICHA CADASTRAL": one block per employee to check the register
// against (documents, job, salary and fixed pay, sector).
class TFR_PrintFichaConf : public QObject {
public:
    TFR_PrintFichaConf(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
};

// "Relação de Funcionários Setor": one group per sector with its head count, average salary
// and the sums of salary, fixed pay and total. A4 landscape. Caller orders "SETOR;NOME".
class TFR_PrintFuncSet : public QObject {
public:
    TFR_PrintFuncSet(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Group *RLGroup1;   // SETOR
};

// "VALORES A INDIVIDUALIZAR POR FUNCIONÁRIOS": one group per job with the count and the sums
// of salary, fixed pay and total. Caller orders "FUNCAO;NOME".
class TFR_PrintFxSalario : public QObject {
public:
    TFR_PrintFxSalario(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Group *RLGroup1;   // FUNCAO
};

// "Funcionários por tipo de contrato": one group per contract type (CODCON, the type whose
// description heads the group) with its count. A4 landscape. Caller orders "CODCON;NOME".
class TFR_PrintTipoCont : public QObject {
public:
    TFR_PrintTipoCont(ClientDataSet *lista, ClientDataSet *empresa, QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Group *RLGroup1;   // CODCON
};

// "RELAÇÃO DE FUNCIONÁRIOS POR SETOR": groups by secretariat (its code and name read from
// SECRETARIAS of the company) and, inside, by sector with the sector's count. Caller orders
// "CODSEC;SETOR;NOME".
class TFR_PrintRelSecrt : public QObject {
public:
    TFR_PrintRelSecrt(ClientDataSet *lista, ClientDataSet *empresa, db::Connection *connection,
                      QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Group *RLGroup1;   // CODSEC
    report::Group *RLGroup2;   // SETOR
};

// "Aniversariantes do Mês": the company's name, the month's name (RLLabel3) and the
// employees born in it, day (two digits), name and sector, in the list's order (by day).
class TFR_PrintAniv : public QObject {
public:
    TFR_PrintAniv(ClientDataSet *aniversarios, ClientDataSet *empresa, const QString &nomeMes = {},
                  QObject *owner = nullptr);
    report::Report *RLReport1;
    report::Label *RLLabel3;   // the month's name
};

// The heading of a secretariat: its code + " - " + its name in the company's SECRETARIAS
// (the code alone and " - " when the secretariat has no row).
QString TextoSecretaria(db::Connection &connection, int empresa, const QString &codsec);

} // namespace zuzaz
