#pragma once

// A company's payroll month on real Firebird: company 1 (and company 2 for the links of
// one person in two companies), March 2026 the current processing month, its calendar
// and statutory parameters, a small catalogue and employees on the job "01001" (level 3:
// 3000,00). The month list DMDados.CDS_FolMes is opened as the calculation screen holds
// it.
#include "data/Dados.h"
#include "data/ModuloDadosFixture.h"
#include "data/ParametrosSistema.h"
#include "payroll/FuncCalc.h"

#include <QStringList>

namespace zuzaz::test {

inline Currency moeda(const char *texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

class FolhaDoMes : public ModuloDados {
public:
    using ModuloDados::exec;
    using ModuloDados::valor;
    std::unique_ptr<TFuncCalc_DM> calc;

    void SetUp() override
    {
        ModuloDados::SetUp();
        sessao().NumTabParametros = 1;
        sessao().MesAnterior = QStringLiteral("022026");
        sessao().NivelUsuario = 1;
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        exec(QStringLiteral("INSERT INTO MES_PROC (CODIGO, MESANO, ATUAL) VALUES (1, '032026', 'S')"));
        exec(QStringLiteral(
            "INSERT INTO TABPARAMETROS (NUMERO, DATAINI, SALMIN, FAIXA1INSS, FAIXA2INSSF, FAIXA3INSSF, FAIXA4INSSF, "
            "ALQINSS1, ALQINSS2, ALQINSS3, ALQINSS4, MAXINSS, MAXIRRF, FAIXA1IRRF, ALQ1IRRF, DEDUC1IRRF, "
            "FAIXA2IRRFF, ALQ2IRRF, DEDUC2IRRF, FAIXA3IRRFF, ALQ3IRRF, DEDUC3IRRF, FAIXA4IRRFI, FAIXA4IRRFF, "
            "ALQ4IRRF, DEDUC4IRRF, FAIXA5IRRF, ALQ5IRRF, DEDUC5IRRF, AUX_CRECHE, VLALIMENT, PERCENALIMENT) "
            "VALUES (1, '2020-03-01', 1412, 1045, 2089.60, 3134.40, 6101.06, 7.5, 9, 12, 14, 713.10, 10, 1903.98, 0, "
            "0, 2826.65, 7.5, 142.80, 3751.05, 15, 354.80, 3751.06, 4664.68, 22.5, 636.13, 4664.69, 27.5, 869.36, "
            "0, 0, 0)"));
        for (int empresa : {1, 2}) {
            exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, CNPJ, TABPARAMETROS, PG31DIASADM, EXTR110, EXTR125, "
                                "PROV_FER, MULTA_FGTS, DIV_MULTAFGTS, PAG_LOTE, DESC_VT) "
                                "VALUES (?, ?, 1, 0, 50, 100, 11.11, 40, 100, 'N', 0)"),
                 {empresa, empresa == 1 ? QStringLiteral("11111111000191") : QStringLiteral("22222222000191")});
            exec(QStringLiteral("INSERT INTO SETORES (CODIGO, EMPRESA, IMPRIM) VALUES ('001001001', ?, 0)"), {empresa});
            exec(QStringLiteral("INSERT INTO TIPOCONTRATO (CODIGO, EMPRESA, IMPRIM) VALUES (1, ?, 0)"), {empresa});
            exec(QStringLiteral("INSERT INTO CALENDARIO (MESANO, EMPRESA, DOMINGOS, FERIASDOS, UTIL, DIAS) "
                                "VALUES ('032026', ?, 4, 1, 25, 31)"),
                 {empresa});
            exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, SALARIO01, SALARIO03) "
                                "VALUES ('01001', ?, 1, 1000, 3000)"),
                 {empresa});
            for (const char *codigo : {"101", "105", "109", "110", "133", "150"})
                rubrica(codigo, "SSSSSNNSS", empresa);
            for (const char *codigo : {"501", "502", "503", "504", "505", "507", "508", "512", "530"})
                rubrica(codigo, "NNNNNNNNN", empresa);
        }
    }

    // The parameter table's INSS and IRRF of 2026: INSS 7,5 % to 1.621,00, 9 % to 2.902,84,
    // 12 % to 4.354,27, 14 % to 8.475,55, ceiling 988,09; the IRRF bands in force since May
    // 2025, the simplified discount of 607,20 and the reduction of Lei 15.270/2025.
    void tabela2026()
    {
        exec(QStringLiteral(
            "UPDATE TABPARAMETROS SET DATAINI = '2026-01-01', FAIXA1INSS = 1621, FAIXA2INSSF = 2902.84, "
            "FAIXA3INSSF = 4354.27, FAIXA4INSSF = 8475.55, MAXINSS = 988.09, FAIXA1IRRF = 2428.80, "
            "DEDUC2IRRF = 182.16, DEDUC3IRRF = 394.16, DEDUC4IRRF = 675.49, DEDUC5IRRF = 908.73, DEDDEP = 189.59, "
            "DESCSIMPIRRF = 607.20, REDIRRFISENTO = 5000, REDIRRFMAX = 312.89, REDIRRFLIMITE = 7350, "
            "REDIRRFCONST = 978.62, REDIRRFPERC = 13.3145 WHERE NUMERO = 1"));
    }

    // A catalogue item; flags INSS, IR, FGTS, SINDICAL, EXTRA, RSR, ADC, DECIMO, FERIAS.
    void rubrica(const char *codigo, const char *flags, int empresa = 1)
    {
        QVariantList f;
        for (int i = 0; i < 9; ++i)
            f << QString(QLatin1Char(flags[i]));
        exec(QStringLiteral("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, "
                            "ADC, DECIMO, FERIAS, PAG_AUT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S')"),
             {QString::fromLatin1(codigo), empresa, QStringLiteral("ITEM ") + QString::fromLatin1(codigo), f[0], f[1],
              f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
    }
    // An employee of the company on level 3 (3000,00), admitted long ago, active, without
    // the annual union contribution of March.
    void empregado(int codigo, const QString &nome, const QString &cpf, int empresa = 1, int seqcpf = 1,
                   int codaft = 0)
    {
        exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, FUNCAO, NIVSAL, TIPO_SALARIO, JORNADA, CPF, "
                            "SEQCPF, CODAFT, SETOR, CODCON, ADMISSAO, PROLABORE, PGDSR, DESC_IR, CSINDICAL) "
                            "VALUES (?, ?, ?, '01001', 3, 1, 220, ?, ?, ?, '001001001', 1, '2020-05-04', '101', 0, 'S', 1)"),
             {codigo, empresa, nome, cpf, seqcpf, codaft});
    }
    void parametro(const char *id, const char *v)
    {
        exec(QStringLiteral("INSERT INTO PAR_SISTEMA (PAR_ID, PAR_VALOR) VALUES (?, ?)"),
             {ChaveParametro(QString::fromLatin1(id)), QString::fromLatin1(v)});
    }
    // The month list of the company as the calculation screen holds it.
    void abreLista(int empresa = 1)
    {
        sessao().CodEmpresa = empresa;
        ClientDataSet &fol = *dados->CDS_FolMes;
        fol.close();
        fol.paramByName(QStringLiteral("wmes")).setAsString(QStringLiteral("032026"));
        fol.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
        fol.open();
        fol.setIndexFieldNames(QStringLiteral("MATFUN"));
    }
    bool vaiPara(int matfun) { return dados->CDS_FolMes->locate(QStringLiteral("MATFUN"), {matfun}); }

    // The employee's items of the month as "code kN tN value", by code, kind and origin.
    QStringList itens(int matfun, int empresa = 1, const char *tabela = "RDEMES")
    {
        QStringList r;
        for (const auto &row : exec(QStringLiteral("SELECT CODRDE, TIPORDE, TIPO, VALOR FROM %1 WHERE MATFUN = ? "
                                                   "AND EMPRESA = ? AND MESANO = '032026' ORDER BY CODRDE, TIPORDE, TIPO")
                                        .arg(QString::fromLatin1(tabela)),
                                    {matfun, empresa})
                                   .rows)
            r << QStringLiteral("%1 k%2 t%3 %4")
                     .arg(row[0].toString(), row[1].toString(), row[2].toString(),
                          Currency::fromVariant(row[3])->toBrazilianPlain(2));
        return r;
    }
    // Header columns as stored: "BRUTO=...;DESCTO=...;...".
    QString cabecalho(int matfun, int empresa = 1, const char *tabela = "FOLMES")
    {
        const auto r = exec(QStringLiteral("SELECT STATUS, BRUTO, DESCTO, LIQUIDO, BASINSS, BASIRRF, BASFGTS, SALMES "
                                           "FROM %1 WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = '032026'")
                                .arg(QString::fromLatin1(tabela)),
                            {matfun, empresa});
        if (r.rows.empty())
            return QStringLiteral("(nenhum)");
        QStringList partes;
        for (int i = 0; i < 8; ++i)
            partes << (i == 0 ? r.rows[0][0].toString() : Currency::fromVariant(r.rows[0][size_t(i)])->toBrazilianPlain(2));
        return partes.join(QLatin1Char(';'));
    }
    Currency dinheiro(const QString &sql, const std::vector<QVariant> &params = {})
    {
        return Currency::fromVariant(valor(sql, params)).value_or(Currency());
    }
};

} // namespace zuzaz::test
