#pragma once

// Terminations on a fresh client database: the shell's data modules, a company 1 whose
// open month is 03/2026 and employees written with only what a termination reads.
#include "app/ShellFixture.h"
#include "events/Rescisao.h"
#include "platform/dataset/ClientDataSet.h"

namespace zuzaz::test {

inline Currency dinheiro(const char *texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

class RescisaoFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        sessao().CodEmpresa = 1;
        sessao().MesAno = QStringLiteral("032026");
    }

    db::Connection &conexao() { return dados->TOLV.connection(); }

    void funcionario(int codigo, int emp, const QDate &admissao, const QVariant &vencFer = QDate(2026, 6, 1))
    {
        exec(QStringLiteral("insert into funcionarios (codigo, emp, nome, admissao, vencfer, setor, salario, fixos, "
                            "codaft) values (?, ?, ?, ?, ?, '001001001', ?, ?, 0)"),
             {codigo, emp, QStringLiteral("FUNCIONARIO %1").arg(codigo), admissao, vencFer,
              QVariant::fromValue(dinheiro("2000.00")), QVariant::fromValue(dinheiro("150.00"))});
    }
    void aviso(int matFun, int emp, const QDate &dataAviso, const QDate &dataSaida)
    {
        exec(QStringLiteral("insert into rescisao_aviso (matfun, empresa, data_aviso, data_saida) values (?, ?, ?, ?)"),
             {matFun, emp, dataAviso, dataSaida});
    }
    void rescisao(int codigo, int emp, int via, int status, const QString &mesAno, int causa = 2,
                  const QDate &saida = QDate(2026, 3, 20))
    {
        exec(QStringLiteral("insert into rescisoes (codigo, empresa, viares, status, mesano, codaft, aviso, saida) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?)"),
             {codigo, emp, via, status, mesAno, causa, saida.addDays(-29), saida});
    }
    void item(int codigo, int emp, int via, const char *codRde, const char *valor)
    {
        exec(QStringLiteral("insert into rderes (codigo, empresa, viares, codrde, tipolan, tipo, valor) "
                            "values (?, ?, ?, ?, 0, 0, ?)"),
             {codigo, emp, via, QString::fromLatin1(codRde), QVariant::fromValue(dinheiro(valor))});
    }
    int contaItens(int codigo, int emp, int via)
    {
        return scalar(QStringLiteral("select count(*) from rderes where codigo = ? and empresa = ? and viares = ?"),
                      {codigo, emp, via})
            .toInt();
    }
    int statusRescisao(int codigo, int emp, int via)
    {
        const QVariant v = scalar(
            QStringLiteral("select status from rescisoes where codigo = ? and empresa = ? and viares = ?"),
            {codigo, emp, via});
        return v.isNull() ? -1 : v.toInt();
    }
    int codAft(int codigo, int emp)
    {
        return scalar(QStringLiteral("select codaft from funcionarios where codigo = ? and emp = ?"), {codigo, emp})
            .toInt();
    }
    QDate deslig(int codigo, int emp)
    {
        return scalar(QStringLiteral("select deslig from funcionarios where codigo = ? and emp = ?"), {codigo, emp})
            .toDate();
    }
    void dispensado(int codigo, int emp, int causa, const QDate &data)
    {
        exec(QStringLiteral("update funcionarios set codaft = ?, deslig = ? where codigo = ? and emp = ?"),
             {causa, data, codigo, emp});
    }
    ClientDataSet &abreRescisoes()
    {
        ClientDataSet &cds = *dados->CDS_Rescisoes;
        cds.close();
        cds.paramByName(QStringLiteral("wemp")).setAsInteger(1);
        cds.open();
        return cds;
    }
};

} // namespace zuzaz::test
