#pragma once

#include "platform/currency/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

// Transport vouchers (VALETRANSP: one row per employee and month, vouchers of each
// fortnight, days, cost) and the month's order file for the voucher supplier.
namespace zuzaz {

namespace db {
class Connection;
}

// The month's cost of an entry: (first + second fortnight) × the company's cost of one
// voucher (EMPRESA.CUSTOVT), rounded to the cent. The fare of the transport line does not
// enter it.
Currency CustoValeTransporte(int quant, int quant2, const Currency &custoUnitario);
// EMPRESA.CUSTOVT of the company (0 when empty).
Currency CustoUnitarioVT(db::Connection &c, int empresa);

// Why an employee may not get a new entry in the month, or empty when he may:
// terminated (CODAFT 1 to 99) "Funcionário desligado em..: " + his termination date;
// already entered in the month for the company "Já existe lançamento para este mês".
QString RecusaNovoValeTransporte(db::Connection &c, int empresa, int matFun, const QString &mesAno);

// The month after "MMYYYY" ("122026" -> "012027").
QString MesSeguinteVT(const QString &mesAno);

// "Duplicar": copies the company's entries of the month into the next month (CODIGO,
// CUSTO, NDIAS, QUANT, QUANT2; the journey, the transport line and the vouchers per day
// are not copied), in one transaction. An employee who already has an entry in the next
// month keeps it and gets no second one. Returns how many were copied.
int DuplicaValesTransporte(db::Connection &c, int empresa, const QString &mesAno);

// One line of the order file.
struct PedidoValeTransporte {
    QString cpf;
    int dias = 0;
    Currency custo;
    QString nome;
    QString cartao;  // the employee's voucher card number (FUNCIONARIOS.CARTAOVT)
    int codigo = 0;  // the employee, to name him in a refusal
};

// The company's entries of the month with their employees, by employee code.
std::vector<PedidoValeTransporte> PedidosValeTransporte(db::Connection &c, int empresa, const QString &mesAno);

// The order file's lines: "0800", then per entry CPF | days (2 digits) | cost "#,##0.00"
// (Brazilian separators) | name | characters 4 and 5 of the card number | "000".
QString LinhaPedidoValeTransporte(const PedidoValeTransporte &p);
QStringList LinhasPedidoValeTransporte(const std::vector<PedidoValeTransporte> &pedidos);

// The faults of the order's lines, each naming the employee and the field: a CPF of 11
// digits with its check digits, days from 0 to 99, a cost of zero or more, a name, and no
// "|" or control character (TAB, line break) in a text, which would add a field or a line.
QStringList FalhasPedidoValeTransporte(const std::vector<PedidoValeTransporte> &pedidos);

// Writes the order file (Windows-1252, CR LF after every line) whole or not at all; an
// existing file is replaced. Every line is checked first: a fault writes nothing. Empty
// when written, otherwise the reason (every fault, one a line).
QString GravaPedidoValeTransporte(const QString &caminho, const std::vector<PedidoValeTransporte> &pedidos);

// The request form ("Pedido de Concessão") over an employee's entries of a month, one
// per entry, in the order entered. Each row holds the entry (REGISTRO, CODIGO, MESANO,
// PERCURSO, ID_CONDUCAO), the transport line's name CONDUCAO (empty when the entry names
// none or a line no longer kept), the employee (NOME, CTPS, SERIE, ENDERECO, NUMERO,
// BAIRRO, NOMCID, DATAI_VT) and the employer (EMP_RSOCIAL, the company's short name when
// it has no corporate name; EMP_CNPJ, EMP_ENDERECO, EMP_NUMERO, EMP_BAIRRO, EMP_CIDADE,
// EMP_UF, EMP_LOGO). Parameters :wemp (company), :wmes ("MMYYYY"), :wcod (employee).
QString ConsultaPedidoConcessaoVT();

// The journey as the request form prints it: "1" "Residência Trabalho", "2" "Trabalho
// Residência", anything else nothing.
QString TextoPercursoVT(const QString &percurso);
// "CTPS / série" as the form prints it, either part alone when the other is empty.
QString CtpsSerieVT(const QString &ctps, const QString &serie);
// The employer's street line: "street, number - district", the parts present.
QString EnderecoEmpregadorVT(const QString &endereco, const QString &numero, const QString &bairro);

// One transport line an employee rides, as his voucher declaration lists it.
struct ConducaoDeclaracaoVT {
    QString percurso;  // "Residência Trabalho", "Trabalho Residência" or empty
    QString conducao;  // the line's name (VALE_CONDUCAO.DESCRICAO)
    int valesDia = 0;  // vouchers per day (VALE_DIA)
    Currency tarifa;   // the line's unit fare (VALOR_UM)
};

// The transport lines of the employee's latest month of voucher entries in the company
// (the entries that name a line), in the order entered; empty when he has none. One read.
std::vector<ConducaoDeclaracaoVT> ConducoesDeclaracaoVT(db::Connection &c, int empresa, int matFun);

} // namespace zuzaz
