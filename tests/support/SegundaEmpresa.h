#pragma once

#include "platform/db/FbConnection.h"

#include <QString>
#include <QVariant>
#include <initializer_list>

namespace zuzaz::test {

// A second company in the client database whose employees carry the same codes as
// employees of company 1: an employee code is unique only within its company, so a read
// that forgets the company finds these rows too. Each employee is a copy of company 1's
// employee of that code (name, admission, salary, sector) under the other company; when
// company 1 has no such employee, a bare row is made.
inline void criaSegundaEmpresa(db::Connection &c, int empresa, std::initializer_list<int> codigos)
{
    if (c.execute(QStringLiteral("select count(*) from EMPRESA where CODIGO = ?"), {empresa}).rows[0][0].toInt() == 0)
        c.execute(QStringLiteral("insert into EMPRESA (CODIGO, NOME, RSOCIAL, CNPJ, TIPOINSC, MESPROC) "
                                 "select ?, 'OUTRA EMPRESA LTDA', 'OUTRA EMPRESA LTDA', '11222333000181', 1, MESPROC "
                                 "from EMPRESA where CODIGO = 1"),
                  {empresa});
    for (const int codigo : codigos) {
        const auto r = c.execute(QStringLiteral("insert into FUNCIONARIOS (CODIGO, EMP, NOME, ADMISSAO, SETOR, FUNCAO, "
                                                "SALARIO, CODAFT, CPF, PIS) "
                                                "select CODIGO, ?, substring('OUTRO ' || NOME from 1 for 50), ADMISSAO, SETOR, FUNCAO, SALARIO, "
                                                "CODAFT, CPF, PIS from FUNCIONARIOS where CODIGO = ? and EMP = 1 "
                                                "returning CODIGO"),
                                 {empresa, codigo});
        if (r.rows.empty())
            c.execute(QStringLiteral("insert into FUNCIONARIOS (CODIGO, EMP, NOME) values (?, ?, 'OUTRO FUNCIONARIO')"),
                      {codigo, empresa});
    }
}

} // namespace zuzaz::test
