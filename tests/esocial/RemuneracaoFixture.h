#pragma once

// A company with an eSocial prefix, a parameter table with the contribution ceiling,
// a few pay items with their rubrics, and employees with their released payroll rows,
// for the rubric and remuneration events.
#include "ESocialFixture.h"
#include "data/DigitosVerificadores.h"
#include "esocial/LoteS1200.h"

namespace zuzaz::test {

class RemuneracaoFixture : public ESocialFixture {
protected:
    static constexpr const char *Teto = "908.86";

    void SetUp() override
    {
        ESocialFixture::SetUp();
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, COD_ES, LOTTRIB_ES, EXTR110, EXTR125, "
                            "TABPARAMETROS) VALUES (1, 'EMPRESA TESTE', '11222333000181', 'ZZ', 'LOT01', 50, 100, 1)"));
        exec(QStringLiteral("INSERT INTO TABPARAMETROS (NUMERO, MAXINSS, FAIXA4IRRFI, FAIXA4IRRFF, DEDUC4IRRF, "
                            "FAIXA5IRRF, DEDUC5IRRF, AUX_CRECHE, VLALIMENT, PERCENALIMENT) "
                            "VALUES (1, ?, 0, 0, 0, 0, 0, 0, 0, 0)"),
             {QString::fromLatin1(Teto)});
        rubrica("101", "SALÁRIO BASE", "ZZ101", "TAB01");
        rubrica("107", "13º SALÁRIO", "ZZ107", "TAB01");
        rubrica("109", "ADIANTAMENTO 13º SALÁRIO", "ZZ109", "TAB01");
        rubrica("110", "HORAS EXTRAS 50%", "ZZ110", "TAB01");
        rubrica("125", "HORAS EXTRAS 100%", "ZZ125", "TAB01");
        rubrica("501", "INSS", "ZZ501", "TAB01");
        rubrica("502", "IRRF", "ZZ502", "TAB01");
        rubrica("505", "VALE TRANSPORTE", "ZZ505", "TAB01");
        rubrica("520", "DESCONTO SEM RUBRICA", "", "TAB01");
        sessao().CodEmpresa = 1;
        sessao().NumTabParametros = 1;
    }
    void rubrica(const char *codigo, const char *descricao, const char *codRubr, const char *ideTab,
                 const char *sit = "0")
    {
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, ATIVO, SIT_ES, ES1010_14, ES1010_15) "
                            "VALUES (?, 1, ?, 'S', ?, ?, ?)"),
             {QString::fromLatin1(codigo), QString::fromUtf8(descricao), QString::fromLatin1(sit),
              *codRubr ? QVariant(QString::fromLatin1(codRubr)) : QVariant(), QString::fromLatin1(ideTab)});
    }
    // A valid CPF of its own for each employee code: the base 318476198 + code with its check
    // digits (employee 7's is 31847620507).
    static QString cpfDoFuncionario(int codigo)
    {
        const QString base = QString::number(318476198 + codigo);
        return base + CalculaDigitosCPF(base);
    }
    void funcionario(int codigo, const QString &nome, const QString &categ = QStringLiteral("101"))
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, PIS, ES2200_152, ES2200_108, "
                            "ES1200_70) VALUES (?, 1, ?, ?, ?, ?, ?, '1')"),
             {codigo, nome, cpfDoFuncionario(codigo),
              QStringLiteral("%1").arg(12073456100LL + codigo, 11, 10, QLatin1Char('0')), categ,
              QStringLiteral("MAT%1").arg(codigo, 4, 10, QLatin1Char('0'))});
    }
    void folha(int matfun, const QString &mesAno, const QString &sitEs = QStringLiteral("0"))
    {
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SIT_ES) VALUES (?, 1, ?, ?)"),
             {matfun, mesAno, sitEs});
    }
    void item(int matfun, const QString &mesAno, const char *codigo, const char *quant, const char *valor,
              int tipo = 0)
    {
        exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, QUANT, VALOR) "
                            "VALUES (?, 1, ?, ?, ?, ?, ?)"),
             {matfun, mesAno, QString::fromLatin1(codigo), tipo, QString::fromLatin1(quant),
              QString::fromLatin1(valor)});
    }
    void vinculo(int matfun, const char *cnpj, const char *categ, const char *remun, const char *inss,
                 const QString &ini = QStringLiteral("2026-01-01"), const QString &fim = QStringLiteral("2026-12-31"))
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS_VINC (MATFUN, TIPOINSC, CNPJ, NOME, ES1200_23, DATA_INI, "
                            "DATA_FIM, ES1200_24, INSSDESC) VALUES (?, '1', ?, 'OUTRA EMPRESA', ?, ?, ?, ?, ?)"),
             {matfun, QString::fromLatin1(cnpj), QString::fromLatin1(categ), QDate::fromString(ini, Qt::ISODate),
              QDate::fromString(fim, Qt::ISODate), QString::fromLatin1(remun), QString::fromLatin1(inss)});
    }
    // The payroll rows of the period as the list shows them, in employee order.
    QList<LinhaFolhaES> linhas(const QString &mesAno)
    {
        QList<LinhaFolhaES> r;
        for (const auto &row : exec(QStringLiteral("SELECT g.MATFUN, f.NOME, g.INSS, g.BRUTO FROM FOLGERAL g "
                                                   "JOIN FUNCIONARIOS f ON f.CODIGO = g.MATFUN AND f.EMP = g.EMPRESA "
                                                   "WHERE g.EMPRESA = 1 AND g.MESANO = ? ORDER BY g.MATFUN"),
                                    {mesAno})
                                   .rows) {
            LinhaFolhaES l;
            l.matFun = row[0].toInt();
            l.nome = row[1].toString();
            l.inss = Currency::fromVariant(row[2]).value_or(Currency());
            l.bruto = Currency::fromVariant(row[3]).value_or(Currency());
            r << l;
        }
        return r;
    }
};

} // namespace zuzaz::test
