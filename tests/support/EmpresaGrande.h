#pragma once

// A company of many employees made from the demo client's few, for the benchmarks that
// open or walk a whole company: the demo's employees copied with new codes, names and
// documents until company 1 has the size asked, and documents with valid check digits.
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zuzaz::test {

// The columns of a table, in their order.
inline QStringList colunasDaTabela(db::Connection &c, const QString &tabela)
{
    QStringList out;
    for (const auto &l : c.execute(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                                  "RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION"),
                                   {tabela})
                             .rows)
        out << l[0].toString();
    return out;
}

// A table of rows owned by an employee, copied with him: its employee and company columns;
// its CODIGO, when it has one, is left to the table's generator.
struct TabelaDoFuncionario {
    QString tabela, funcionario, empresa;
};

// The demo's employees copied until company 1 has n of them: each copy with its own code,
// a name with its number, its own CPF and PIS (without check digits: see
// documentosValidos), and a copy of his model's rows in each table of `tabelas`.
inline void multiplicaFuncionarios(db::Connection &c, int n, const std::vector<TabelaDoFuncionario> &tabelas = {})
{
    const QStringList cols = colunasDaTabela(c, QStringLiteral("FUNCIONARIOS"));
    QStringList valores;
    for (const QString &col : cols) {
        if (col == QLatin1String("CODIGO"))
            valores << QStringLiteral(":NOVO");
        else if (col == QLatin1String("NOME"))
            valores << QStringLiteral("LEFT(NOME, 30) || ' ' || :NOVO");
        else if (col == QLatin1String("CPF"))
            valores << QStringLiteral("LPAD(:NOVO, 11, '0')");
        else if (col == QLatin1String("PIS"))
            valores << QStringLiteral("LPAD(:NOVO + 10000000000, 11, '0')");
        else
            valores << col;
    }
    QString copias;
    for (const TabelaDoFuncionario &t : tabelas) {
        QStringList destino, origem;
        for (const QString &col : colunasDaTabela(c, t.tabela)) {
            if (col == QLatin1String("CODIGO"))
                continue;
            destino << col;
            origem << (col == t.funcionario ? QStringLiteral(":NOVO") : col);
        }
        copias += QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = :MODELO AND %5 = 1; ")
                      .arg(t.tabela, destino.join(QStringLiteral(", ")), origem.join(QStringLiteral(", ")),
                           t.funcionario, t.empresa);
    }
    c.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE NOVO INTEGER; DECLARE MODELO INTEGER; "
                             "DECLARE MODELOS INTEGER; DECLARE I INTEGER = 0; BEGIN "
                             "SELECT COUNT(*), MAX(CODIGO) FROM FUNCIONARIOS WHERE EMP = 1 INTO :MODELOS, :NOVO; "
                             "WHILE (MODELOS + I < %1) DO BEGIN "
                             "NOVO = NOVO + 1; "
                             "SELECT CODIGO FROM FUNCIONARIOS WHERE EMP = 1 ORDER BY CODIGO ROWS MOD(:I, :MODELOS) + 1 "
                             "TO MOD(:I, :MODELOS) + 1 INTO :MODELO; "
                             "INSERT INTO FUNCIONARIOS (%2) SELECT %3 FROM FUNCIONARIOS WHERE EMP = 1 AND CODIGO = :MODELO; "
                             "%4"
                             "I = I + 1; END END")
                  .arg(n)
                  .arg(cols.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), copias));
}

// A PIS with its check digit (weights 3, 2, 9 ... 2 over the first ten digits).
inline QString pisValido(int n)
{
    const QString base = QStringLiteral("1%1").arg(n, 9, 10, QLatin1Char('0'));
    static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i)
        soma += base.at(i).digitValue() * pesos[i];
    const int resto = soma % 11;
    return base + QString::number(resto < 2 ? 0 : 11 - resto);
}

// A CPF with its two check digits, its first nine digits from n.
inline QString cpfValido(int n)
{
    QString cpf = QStringLiteral("%1").arg(100000000 + n, 9, 10, QLatin1Char('0'));
    for (int digito = 0; digito < 2; ++digito) {
        int soma = 0;
        const int peso = cpf.size() + 1;
        for (int i = 0; i < cpf.size(); ++i)
            soma += cpf.at(i).digitValue() * (peso - i);
        const int resto = soma * 10 % 11;
        cpf += QString::number(resto == 10 ? 0 : resto);
    }
    return cpf;
}

// Every employee of the company from `desde` on given a CPF and a PIS of his code with
// valid check digits, in one transaction.
inline void documentosValidos(db::Connection &c, int empresa, int desde)
{
    const auto codigos = c.execute(QStringLiteral("SELECT CODIGO FROM FUNCIONARIOS WHERE EMP = ? AND CODIGO >= ?"),
                                   {empresa, desde});
    db::TransactionScope tr(c);
    db::PreparedStatement muda(c, QStringLiteral("UPDATE FUNCIONARIOS SET CPF = ?, PIS = ? WHERE EMP = ? AND CODIGO = ?"));
    for (const auto &l : codigos.rows) {
        const int codigo = l[0].toInt();
        muda.execute({cpfValido(codigo), pisValido(codigo), empresa, codigo});
    }
    tr.commit();
}

// Whether the server sends a statement's rows as it reads them, in the order of `indice`:
// its plan (Connection::plano) sorts nothing and reads `tabela` first by walking that index
// (all of it, or the range the statement's conditions give).
inline bool lePelaChave(const QString &plano, const QString &tabela, const QString &indice)
{
    if (plano.contains(QLatin1String("Sort")))
        return false;
    const QStringList linhas = plano.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
        if (linhas[i].contains(QLatin1String("-> Table ")))
            return linhas[i].contains(QStringLiteral("\"%1\"").arg(tabela))
                && linhas[i + 1].contains(QStringLiteral("Index \"%1\" ").arg(indice));
    return false;
}

} // namespace zuzaz::test
