// The rows check of the month benchmark (support/LinhasGravadas.h): what the program wrote
// and what its bare pair wrote are compared value by value as exact text, money to the
// ten-thousandth, so a pair writing another amount fails it and an honest one passes.
#include "platform/currency/Currency.h"
#include "support/LinhasGravadas.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <functional>

using namespace zuzaz;

namespace {

struct Item {
    int matFun;
    const char *codigo;
    const char *valor, *quant;  // SQL text: "1593.90"
};

// Two employees' December items: salary (30 days), an allowance and another salary.
const std::vector<Item> Itens = {{2, "001", "1593.90", "30"}, {2, "101", "120.50", "1"}, {8, "001", "2100.00", "30"}};

const QString Insere = QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, QUANT, "
                                      "CODSET) VALUES (?, 1, '122026', ?, 0, 1, %1, %2, '001001001')");

// The program's road: every amount bound as Currency.
void escrevePrograma(db::Connection &c)
{
    for (const Item &i : Itens)
        c.execute(Insere.arg(QStringLiteral("?"), QStringLiteral("?")),
                  {i.matFun, QString::fromLatin1(i.codigo),
                   QVariant::fromValue(*Currency::parse(QString::fromLatin1(i.valor))),
                   QVariant::fromValue(*Currency::parse(QString::fromLatin1(i.quant)))});
}

// A pair's road: the amounts as SQL text, each item through `muda` first.
void escrevePar(db::Connection &c, const std::function<bool(Item &)> &muda)
{
    for (Item i : Itens)
        if (!muda || muda(i))
            c.execute(Insere.arg(QStringLiteral("CAST(? AS NUMERIC(18,4))"), QStringLiteral("CAST(? AS NUMERIC(18,4))")),
                      {i.matFun, QString::fromLatin1(i.codigo), QString::fromLatin1(i.valor), QString::fromLatin1(i.quant)});
}

TEST(LinhasDoPar, AChangedAmountFailsTheCheckAndHonestPairsPass)
{
    test::TestDatabase banco;
    db::Connection &c = banco.connection();
    const std::vector<test::TabelaComparada> tabelas{
        {QStringLiteral("RDEMES"), QStringLiteral("EMPRESA = ? AND MESANO = ?"), {1, QStringLiteral("122026")}}};
    struct Caso {
        const char *nome;
        std::function<bool(Item &)> muda;  // false: the item is left out
        QString diferenca;                 // what the check says (empty: the pair passes)
    };
    const std::vector<Caso> casos = {
        {"the honest pair", {}, {}},
        {"the honest pair, amounts with four decimals", [](Item &i) { i.valor = i.matFun == 8 ? "2100.0000" : i.valor; return true; }, {}},
        // (the database copies an earning's amount into VALREM)
        {"1.593,90 written as 0,01", [](Item &i) { i.valor = QByteArray(i.valor) == "1593.90" ? "0.01" : i.valor; return true; },
         QStringLiteral("RDEMES: 3 linhas do programa, 3 do par; na primeira linha diferente: VALOR 1593.9000 / 0.0100, "
                        "VALREM 1593.9000 / 0.0100")},
        {"a ten-thousandth more in a quantity", [](Item &i) { i.quant = i.matFun == 8 ? "30.0001" : i.quant; return true; },
         QStringLiteral("RDEMES: 3 linhas do programa, 3 do par; na primeira linha diferente: QUANT 30.0000 / 30.0001")},
        {"an amount's sign", [](Item &i) { i.valor = QByteArray(i.codigo) == "101" ? "-120.50" : i.valor; return true; },
         QStringLiteral("RDEMES: 3 linhas do programa, 3 do par; na primeira linha diferente: VALOR 120.5000 / -120.5000, "
                        "VALREM 120.5000 / -120.5000")},
    };
    const QString apaga = QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = 1 AND MESANO = '122026'");
    for (const Caso &caso : casos) {
        c.execute(apaga);
        escrevePrograma(c);
        const test::Impressao programa = test::impressao(c, tabelas);
        ASSERT_EQ(programa.at(QStringLiteral("RDEMES")).linhas.size(), 3) << caso.nome;
        c.execute(apaga);
        escrevePar(c, caso.muda);
        EXPECT_EQ(test::diferencas(programa, test::impressao(c, tabelas)).join(QLatin1Char('\n')), caso.diferenca)
            << caso.nome;
    }
    // A row left out is counted.
    c.execute(apaga);
    escrevePrograma(c);
    const test::Impressao programa = test::impressao(c, tabelas);
    c.execute(apaga);
    escrevePar(c, [](Item &i) { return i.matFun != 8; });
    EXPECT_TRUE(test::diferencas(programa, test::impressao(c, tabelas))
                    .value(0)
                    .startsWith(QStringLiteral("RDEMES: 3 linhas do programa, 2 do par; ")));
}

// Every kind of value the database gives has its own exact text; none is empty.
TEST(LinhasDoPar, EveryStoredKindHasItsExactText)
{
    struct Caso {
        const char *nome;
        QVariant valor;
        QString texto;
    };
    const std::vector<Caso> casos = {
        {"money", QVariant::fromValue(Currency::fromRaw(15939000)), QStringLiteral("1593.9000")},
        {"money, a ten-thousandth", QVariant::fromValue(Currency::fromRaw(1)), QStringLiteral("0.0001")},
        {"negative money", QVariant::fromValue(Currency::fromRaw(-5000)), QStringLiteral("-0.5000")},
        {"NULL", QVariant(), QStringLiteral("<nulo>")},
        {"an integer", QVariant(qlonglong(42)), QStringLiteral("42")},
        {"a date", QVariant(QDate(2026, 12, 31)), QStringLiteral("2026-12-31")},
        {"a timestamp to the millisecond", QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58, 7))),
         QStringLiteral("2026-12-31T23:59:58.007")},
        {"a double to its last digit", QVariant(0.1 + 0.2), QStringLiteral("0.30000000000000004")},
        {"binary bytes", QVariant(QByteArray("\xff\x00", 2)), QStringLiteral("0xff00")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(test::textoExato(c.valor), c.texto) << c.nome;
}

} // namespace
