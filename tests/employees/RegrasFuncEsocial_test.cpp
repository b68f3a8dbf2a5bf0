#include "employees/RegrasFuncEsocial.h"

#include <gtest/gtest.h>

#include <QVariantMap>

using namespace zuzaz;

namespace {

VinculoEmprego valido()
{
    VinculoEmprego v;
    v.tipoInsc = QStringLiteral("1");
    v.inscricao = QStringLiteral("12.345.678/0001-95");
    v.nome = QStringLiteral("OUTRA EMPRESA LTDA");
    v.dataIni = QDate(2026, 1, 1);
    v.dataFim = QDate(2026, 12, 31);
    v.remuneracao = Currency::fromInt(1500);
    v.inssDesc = Currency::fromInt(120);
    return v;
}

// Each required field of another employment link refused in the form's order, with the
// control to focus; the pay and the INSS withheld must both be non-zero.
TEST(RegrasFuncEsocial, OtherEmploymentLinkRequiredFields)
{
    EXPECT_FALSE(RecusaVinculo(valido()));
    VinculoEmprego cpf = valido();
    cpf.tipoInsc = QStringLiteral("2");
    cpf.inscricao = QStringLiteral("123.456.789-09");
    EXPECT_FALSE(RecusaVinculo(cpf));

    struct Caso {
        const char *nome;
        std::function<void(VinculoEmprego &)> muda;
        const char *campo;
    };
    const std::vector<Caso> casos{
        {"no kind", [](VinculoEmprego &v) { v.tipoInsc.clear(); }, "TIPOINSC"},
        {"kind 3", [](VinculoEmprego &v) { v.tipoInsc = QStringLiteral("3"); }, "TIPOINSC"},
        {"no number", [](VinculoEmprego &v) { v.inscricao = QStringLiteral("  .   .   /    -  "); }, "CNPJ"},
        {"short CNPJ", [](VinculoEmprego &v) { v.inscricao = QStringLiteral("1234567800019"); }, "CNPJ"},
        {"CNPJ as CPF", [](VinculoEmprego &v) { v.tipoInsc = QStringLiteral("2"); }, "CNPJ"},
        {"no name", [](VinculoEmprego &v) { v.nome = QStringLiteral("  "); }, "NOME"},
        {"no start", [](VinculoEmprego &v) { v.dataIni.reset(); }, "DATA_INI"},
        {"no end", [](VinculoEmprego &v) { v.dataFim.reset(); }, "DATA_FIM"},
        {"end before start", [](VinculoEmprego &v) { v.dataFim = QDate(2025, 12, 31); }, "DATA_FIM"},
        {"no pay", [](VinculoEmprego &v) { v.remuneracao = Currency(); }, "ES1200_24"},
        {"no INSS withheld", [](VinculoEmprego &v) { v.inssDesc = Currency(); }, "ES1200_24"},
    };
    for (const Caso &k : casos) {
        VinculoEmprego v = valido();
        k.muda(v);
        const auto r = RecusaVinculo(v);
        ASSERT_TRUE(r) << k.nome;
        EXPECT_EQ(r->campo, QString::fromLatin1(k.campo)) << k.nome;
        EXPECT_FALSE(r->mensagem.isEmpty());
    }
    VinculoEmprego semInss = valido();
    semInss.inssDesc = Currency();
    EXPECT_EQ(RecusaVinculo(semInss)->mensagem, TextoVinculoSemValores);
}

TEST(RegrasFuncEsocial, AdmissionDataOfTheEmployeeRow)
{
    auto recusa = [](const QVariantMap &linha) {
        return RecusaComplementoEsocial([&](const char *c) { return linha.value(QString::fromLatin1(c)); });
    };
    const QVariantMap base{{"ADMISSAO", QDate(2026, 3, 1)}, {"ES2200_160", "1"}, {"ES2200_130", "1"},
                           {"ES2200_165", "1"}};
    EXPECT_FALSE(recusa(base)) << "indefinite term, no numbers typed";

    struct Caso {
        const char *nome;
        QVariantMap muda;
        const char *campo;  // empty: accepted
    };
    const std::vector<Caso> casos{
        {"fixed term without end", {{"ES2200_160", "2"}}, "ES2200_161"},
        {"fixed term ending before admission", {{"ES2200_160", "2"}, {"ES2200_161", QDate(2026, 2, 1)}}, "ES2200_161"},
        {"fixed term with end", {{"ES2200_160", "2"}, {"ES2200_161", QDate(2026, 8, 31)}}, ""},
        {"temporary work CNPJ short", {{"ES2200_131", "123"}}, "ES2200_131"},
        {"temporary work CPF", {{"ES2200_130", "2"}, {"ES2200_131", "12345678909"}}, ""},
        {"workplace CNPJ", {{"ES2200_166", "12345678000195"}}, ""},
        {"workplace CPF short", {{"ES2200_165", "2"}, {"ES2200_166", "1234567890"}}, "ES2200_166"},
        {"workplace CNO not measured", {{"ES2200_165", "4"}, {"ES2200_166", "123"}}, ""},
    };
    for (const Caso &k : casos) {
        QVariantMap linha = base;
        for (auto it = k.muda.cbegin(); it != k.muda.cend(); ++it)
            linha.insert(it.key(), it.value());
        const auto r = recusa(linha);
        if (*k.campo == 0)
            EXPECT_FALSE(r) << k.nome;
        else {
            ASSERT_TRUE(r) << k.nome;
            EXPECT_EQ(r->campo, QString::fromLatin1(k.campo)) << k.nome;
        }
    }
}

} // namespace
