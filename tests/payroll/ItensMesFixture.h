#pragma once

// An employee's payroll month in company 1, March 2026: the header (FOLMES) open in
// DMDados.CDS_FolMes, the employee in CDS_Funcionarios, the calendar in CDS_Calend, and
// builders for catalogue items and the month's items. The same employee code exists in
// company 2 with a header and catalogue of its own, which no write of company 1 touches.
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/LancaRde.h"

#include <QStringList>

namespace zuzaz::test {

inline Currency dinheiro(const char *texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

class MesDoFuncionario : public ModuloDados {
public:
    using ModuloDados::exec;
    using ModuloDados::valor;
    std::unique_ptr<TDMdados1> dados1;
    std::unique_ptr<LancamentoRde> lanca;

    void SetUp() override
    {
        ModuloDados::SetUp();
        dados1 = std::make_unique<TDMdados1>(*dados);
        lanca = std::make_unique<LancamentoRde>(*dados);
        for (int empresa : {1, 2}) {
            exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, IMPRIM) VALUES ('001001001', ?, 0)"), {empresa});
            exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, IMPRIM) VALUES (1, ?, 0)"), {empresa});
            exec(QStringLiteral("INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, FERIASDOS, UTIL, DIAS) "
                                "VALUES ('032026', ?, 4, 1, 25, 31)"),
                 {empresa});
        }
        funcionario(7, QStringLiteral("ANA"));
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, FUNCAO, NIVSAL, TIPO_SALARIO) "
                            "VALUES (7, 2, 'ANA OUTRA', '01001', 1, 1)"));
        cabecalho(7, 1);
        cabecalho(7, 2);
        abreMes(7);
    }

    // A catalogue item; flags in the order INSS, IR, FGTS, SINDICAL, EXTRA, RSR, ADC,
    // DECIMO, FERIAS ("SSSNNNNSS").
    void rubrica(const char *codigo, const char *flags, int empresa = 1, const char *codRef = nullptr, int salmat = 0)
    {
        QVariantList f;
        for (int i = 0; i < 9; ++i)
            f << QString(QLatin1Char(flags[i]));
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, "
                            "ADC, DECIMO, FERIAS, COD_REF, SALMAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(codigo), empresa, QStringLiteral("ITEM ") + QString::fromLatin1(codigo), f[0], f[1],
              f[2], f[3], f[4], f[5], f[6], f[7], f[8], codRef ? QVariant(QString::fromLatin1(codRef)) : QVariant(),
              salmat});
        dados->CDS_TabRde->close();
    }
    void cabecalho(int matfun, int empresa, int status = 0)
    {
        exec(QStringLiteral("INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET, CODCON, NOMEFUN, STATUS) "
                            "VALUES (?, ?, '032026', '001001001', 1, 'ANA', ?)"),
             {matfun, empresa, status});
    }
    // The header and the employee of company 1 current, as the calculation expects them.
    void abreMes(int matfun)
    {
        ClientDataSet &fol = *dados->CDS_FolMes;
        fol.close();
        fol.paramByName(QStringLiteral("WMES")).setAsString(QStringLiteral("032026"));
        fol.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
        fol.open();
        EXPECT_TRUE(fol.locate(QStringLiteral("MATFUN"), {matfun}));
        AbreFuncionario(*dados);
        ClientDataSet &cal = *dados->CDS_Calend;
        cal.close();
        cal.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
        cal.open();
    }
    // An item already in the month (TIPO 1 entered by hand).
    void item(const char *codigo, int tiporde, int tipo, const char *valor, int empresa = 1, int matfun = 7)
    {
        exec(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) "
                            "VALUES (?, ?, '032026', ?, ?, ?, ?)"),
             {matfun, empresa, QString::fromLatin1(codigo), tiporde, tipo, QVariant::fromValue(dinheiro(valor))});
    }
    // The employee's items of the month as "code kN tN value qQ" (kind, origin,
    // value and quantity in Brazilian text), by code, kind and origin.
    QStringList itens(int empresa = 1, int matfun = 7)
    {
        QStringList r;
        for (const auto &row : exec(QStringLiteral("SELECT CODRDE, TIPORDE, TIPO, VALOR, QUANT FROM RDEMES "
                                                   "WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = '032026' "
                                                   "ORDER BY CODRDE, TIPORDE, TIPO"),
                                    {matfun, empresa})
                                   .rows)
            r << QStringLiteral("%1 k%2 t%3 %4 q%5")
                     .arg(row[0].toString(), row[1].toString(), row[2].toString(),
                          Currency::fromVariant(row[3])->toBrazilianPlain(),
                          Currency::fromVariant(row[4])->toBrazilianPlain());
        return r;
    }
    // One column of the employee's item (first of the code and kind).
    QVariant colunaItem(const char *coluna, const char *codigo, int tiporde, int empresa = 1)
    {
        return valor(QStringLiteral("SELECT %1 FROM RDEMES WHERE MATFUN = 7 AND EMPRESA = ? AND MESANO = '032026' "
                                    "AND CODRDE = ? AND TIPORDE = ?")
                         .arg(QString::fromLatin1(coluna)),
                     {empresa, QString::fromLatin1(codigo), tiporde});
    }
    // A figure of the header as the program reads it back (the current CDS_FolMes row).
    Currency total(const char *coluna)
    {
        return dados->CDS_FolMes->fieldByName(QString::fromLatin1(coluna)).asCurrency();
    }
    Currency totalNoBanco(const char *coluna, int empresa)
    {
        return *Currency::fromVariant(
            valor(QStringLiteral("SELECT %1 FROM FOLMES WHERE MATFUN = 7 AND EMPRESA = ? AND MESANO = '032026'")
                      .arg(QString::fromLatin1(coluna)),
                  {empresa}));
    }
};

} // namespace zuzaz::test
