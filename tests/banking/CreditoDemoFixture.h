#pragma once

// The demo client's December calculated and released as a clerk would, ready to be
// credited: shared by the credit engine's tests and the credit screen's.
#include "banking/CreditoConta.h"
#include "data/ModuloDadosFixture.h"
#include "payroll/FuncCalc.h"
#include "platform/db/Schema.h"
#include "support/DezembroDemo.h"
#include "support/Golden.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuzaz::test {

class CreditoDemo : public test::ModuloDados {
protected:
    std::unique_ptr<TFuncCalc_DM> calc;
    QTemporaryDir pasta;

    void SetUp() override
    {
        ModuloDados::SetUp();
        db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
        calc = std::make_unique<TFuncCalc_DM>(*dados);
        preparaDezembroDemo(*dados);
        sessao().NivelUsuario = 9;
        int liberados = 0;
        ASSERT_NO_FATAL_FAILURE(calculaELiberaDezembroDemo(*dados, *calc, prompter, &liberados));
        ASSERT_EQ(liberados, 19);
        prompter->clear();
    }

    db::Connection &con() { return dados->TOLV.connection(); }

    // Every released row of the batch marked, as "Todos" / "Marcar" does.
    PedidoCredito pedido()
    {
        PedidoCredito p;
        p.empresa = 1;
        p.mesAno = QStringLiteral("122026");
        p.lote = 12;
        p.banco = QStringLiteral("237");
        for (const auto &l : exec(QStringLiteral("SELECT MATFUN FROM FOLGERAL WHERE MESANO = '122026'")).rows)
            p.marcados << l[0].toInt();
        p.sequencia = 1;
        p.dataCredito = QDate(2026, 12, 30);
        p.pasta = pasta.path();
        p.arquivo = NomeArquivoCredito(p.banco, QStringLiteral("BANCO BRADESCO S.A."), p.mesAno, p.lote);
        return p;
    }
    static RemessaCNAB240::Relogio relogio()
    {
        return [] { return QDateTime(QDate(2026, 12, 28), QTime(9, 15, 0)); };
    }
    QString estado()
    {
        QStringList r;
        for (const auto &l : exec(QStringLiteral("SELECT MATFUN, STATUS, REMERSSA FROM FOLGERAL WHERE MESANO = '122026' "
                                                 "ORDER BY MATFUN")).rows)
            r << QStringLiteral("%1:%2:%3").arg(l[0].toString(), l[1].toString(), l[2].toString());
        r << valor(QStringLiteral("SELECT ARQUIVO FROM BANCOS WHERE CODIGO = '237'")).toString();
        r << valor(QStringLiteral("SELECT COUNT(*) FROM LOTE_DOCPAG")).toString();
        return r.join(QLatin1Char(' '));
    }
    Currency liquido(int matFun)
    {
        return *Currency::fromVariant(
            valor(QStringLiteral("SELECT LIQUIDO FROM FOLGERAL WHERE MATFUN = ? AND MESANO = '122026'"), {matFun}));
    }
};

} // namespace zuzaz::test
