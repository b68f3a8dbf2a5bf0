#include "employees/ImpressosFuncionario.h"
#include "support/TestDatabase.h"

#include "platform/dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

TEST(ImpressosFuncionario, TextsForStoredCodes)
{
    struct Caso {
        int codigo;
        const char *ficha;
        const char *lista;
    } casos[] = {
        {1, "Solteiro", "Solteiro(a)"}, {2, "Casado", "Casado(a)"}, {3, "Outros", "Divorciado(a)"},
        {4, "", "Separado(a)"},         {5, "", "Viuvo(a)"},         {0, "", ""},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(EstadoCivilFicha(c.codigo), S(c.ficha)) << c.codigo;
        EXPECT_EQ(EstadoCivilLista(c.codigo), S(c.lista)) << c.codigo;
    }
    EXPECT_EQ(SimNaoDependente(0), S("Sim"));
    EXPECT_EQ(SimNaoDependente(1), S("Não"));
    EXPECT_EQ(SimNaoDependente(2), S("Não"));

    const std::pair<const char *, const char *> tipos[] = {
        {"03", "Conjuge / Companheiro(a)"}, {"04", "Filho(a)"}, {"06", "Enteado(a)"},
        {"08", "Pai/Mãe"}, {"00", "Agregado/Outros"}, {"05", "05"}, {"", ""},
    };
    for (const auto &[tipo, texto] : tipos)
        EXPECT_EQ(TipoDependenteIR(S(tipo)), S(texto)) << tipo;

    EXPECT_EQ(SituacaoNoSetor(0), S("Ativo"));
    EXPECT_EQ(SituacaoNoSetor(150), S("Afastado(a)"));
    EXPECT_EQ(SituacaoNoSetor(5), S("Afastado(a)"));
    EXPECT_EQ(CodigoENome(7, S("ANA LIMA ")), S("00007 - ANA LIMA"));
    EXPECT_EQ(LocalDataAutorizacao(S("VALE DO RIO CLARO "), QDate(2026, 3, 5)),
              S("VALE DO RIO CLARO,  05 de Março de 2026"));
    EXPECT_EQ(PeriodoHorario(QTime(7, 0), QTime(11, 30)), S("07:00 às 11:30"));
    EXPECT_EQ(PeriodoHorario(QVariant(), QTime(11, 30)), QString());
}

// Company 1 with employee 10 (every code found) and 11 (no code found); company 2 holds
// a sector and a job under the same codes, which must not be read for company 1.
class BuscasFichaTest : public ::testing::Test {
protected:
    test::TestDatabase banco;
    db::Connection &c = banco.connection();

    void SetUp() override
    {
        c.execute(QStringLiteral("update or insert into EMPRESA (CODIGO, NOME) values (1, 'UM')"));
        c.execute(QStringLiteral("update or insert into EMPRESA (CODIGO, NOME) values (2, 'DOIS')"));
        c.execute(QStringLiteral("update or insert into TABNACION (CODIGO, DESCRICAO) values ('Z01', 'BRASILEIRA') matching (CODIGO)"));
        c.execute(QStringLiteral("update or insert into CIDADES_IBGE (CODIGO, UF, CIDADE) values ('9999901', 'BA', 'VALE DO RIO') matching (CODIGO)"));
        c.execute(QStringLiteral("update or insert into GRAUINSTRUCAO (CODIGO, DESCRICAO) values ('Z1', 'SUPERIOR') matching (CODIGO)"));
        c.execute(QStringLiteral("update or insert into BANCOS (CODIGO, DESCRICAO) values ('Z01', 'BANCO DO VALE') matching (CODIGO)"));
        c.execute(QStringLiteral("insert into SETORES (CODIGO, EMPRESA, NOMESETOR) values ('001001001', 1, 'ESCOLA')"));
        c.execute(QStringLiteral("insert into SETORES (CODIGO, EMPRESA, NOMESETOR) values ('002002002', 2, 'OUTRA')"));
        c.execute(QStringLiteral("insert into CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO) values ('01001', 1, 1, 'PROFESSOR')"));
        c.execute(QStringLiteral("insert into CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO) values ('01001', 1, 2, 'OUTRA TABELA')"));
        c.execute(QStringLiteral("insert into CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO) values ('02002', 2, 1, 'OUTRA EMPRESA')"));
        const auto h = c.execute(QStringLiteral(
            "insert into HORARIO (DESCRICAO, ENTRADA01, SAIDA01, ENTRADA02, SAIDA02) "
            "values ('COMERCIAL', '07:00', '11:00', '13:00', '17:00') returning CODIGO"));
        const int horario = h.rows.front()[0].toInt();
        c.execute(QStringLiteral(
                      "insert into FUNCIONARIOS (CODIGO, EMP, NOME, NACIONALIDADE, ES2200_25, SETOR, GRAU, FUNCAO, "
                      "BCOSAL, HORARIO, SALARIO, TIPO_SALARIO) values "
                      "(10, 1, 'ANA', 'Z01', '9999901', '001001001', 'Z1', '01001', 'Z01', ?, 2500, 1)"),
                  {horario});
        c.execute(QStringLiteral(
            "insert into FUNCIONARIOS (CODIGO, EMP, NOME, NACIONALIDADE, ES2200_25, SETOR, GRAU, FUNCAO, BCOSAL, "
            "SALARIO) values (11, 1, 'BIA', 'ZZZ', '0000000', '002002002', 'Z9', '02002', 'ZZZ', 1800)"));
    }
};

TEST_F(BuscasFichaTest, NamesOfTheEmployeesCodesInHisCompany)
{
    c.execute(QStringLiteral("insert into FUNCIONARIOS_SAL (MATFUN, EMPRESA, DATA, VL_SALARIO) values (10, 1, '2024-03-01', 2000)"));
    c.execute(QStringLiteral("insert into FUNCIONARIOS_SAL (MATFUN, EMPRESA, DATA, VL_SALARIO) values (10, 1, '2023-01-01', 1500)"));
    c.execute(QStringLiteral("insert into FUNCIONARIOS_SAL (MATFUN, EMPRESA, DATA, VL_SALARIO) values (10, 2, '2020-01-01', 900)"));

    const BuscasFicha b = LeBuscasFicha(c, 1, 10, 1);
    ASSERT_TRUE(b.achado);
    EXPECT_EQ(b.nacionalidade, S("BRASILEIRA"));
    EXPECT_EQ(b.naturalidade, S("VALE DO RIO"));
    EXPECT_EQ(b.nomeSetor, S("ESCOLA"));
    EXPECT_EQ(b.instrucao, S("SUPERIOR"));
    EXPECT_EQ(b.nomeCargo, S("PROFESSOR")) << "the job of the salary table asked for";
    EXPECT_EQ(b.banco, S("BANCO DO VALE"));
    EXPECT_EQ(b.periodo[0], S("07:00 às 11:00"));
    EXPECT_EQ(b.periodo[1], S("13:00 às 17:00"));
    EXPECT_EQ(b.periodo[2], QString());
    EXPECT_EQ(b.salarioInicial, Currency::fromInt(1500)) << "the earliest salary of the company's history";
    EXPECT_EQ(LeBuscasFicha(c, 1, 10, 2).nomeCargo, S("OUTRA TABELA"));
}

TEST_F(BuscasFichaTest, FallbacksWhenACodeIsNotFound)
{
    const BuscasFicha b = LeBuscasFicha(c, 1, 11, 1);
    ASSERT_TRUE(b.achado);
    EXPECT_EQ(b.nacionalidade, QString());
    EXPECT_EQ(b.naturalidade, S("0000000")) << "the birthplace's code";
    EXPECT_EQ(b.nomeSetor, QString()) << "a sector of another company is not read";
    EXPECT_EQ(b.instrucao, S("Z9")) << "the schooling's code";
    EXPECT_EQ(b.nomeCargo, QString()) << "a job of another company is not read";
    EXPECT_EQ(b.banco, QString());
    EXPECT_EQ(b.periodo[0], QString());
    EXPECT_EQ(b.salarioInicial, Currency::fromInt(1800)) << "no history: the current salary";

    EXPECT_FALSE(LeBuscasFicha(c, 2, 10, 1).achado) << "the employee of another company";
}

TEST_F(BuscasFichaTest, JobNamesOfTheCompanysTable)
{
    const auto nomes = NomesCargos(c, 1, 1);
    EXPECT_EQ(nomes.size(), 1);
    EXPECT_EQ(nomes.value(QStringLiteral("01001")), S("PROFESSOR"));
    EXPECT_FALSE(nomes.contains(QStringLiteral("02002")));
}

TEST_F(BuscasFichaTest, OccupationalMedicineListTakesTheCompanysActiveEmployees)
{
    c.execute(QStringLiteral("update FUNCIONARIOS set ESTCIV = 2, CODAFT = 0 where CODIGO = 10"));
    c.execute(QStringLiteral("update FUNCIONARIOS set ESTCIV = 5, CODAFT = 0 where CODIGO = 11"));
    const char *outros[] = {
        "insert into FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT, FUNCAO, SETOR) values (12, 1, 'CAIO', 5, '01001', '001001001')",
        "insert into FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT, FUNCAO, SETOR) values (13, 1, 'DANI', 150, '01001', '001001001')",
        "insert into FUNCIONARIOS (CODIGO, EMP, NOME, CODAFT, FUNCAO, SETOR) values (14, 2, 'EVA', 0, '02002', '002002002')",
    };
    for (const char *sql : outros)
        c.execute(QString::fromLatin1(sql));

    ClientDataSet lista(QStringLiteral("Lista_CDS"));
    lista.setConnection(&c);
    lista.setCommandText(ConsultaMedOcup());
    lista.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    lista.paramByName(QStringLiteral("wtab")).setAsInteger(1);
    lista.setIndexFieldNames(QStringLiteral("SETOR;NOME"));
    lista.open();
    ASSERT_EQ(lista.recordCount(), 2) << "only the active employees of company 1";
    lista.first();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("CODIGO")).asInteger(), 10);
    EXPECT_EQ(lista.fieldByName(QStringLiteral("NOMECARGO")).asString().trimmed(), S("PROFESSOR"));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("NOMESETOR")).asString().trimmed(), S("ESCOLA"));
    EXPECT_EQ(lista.fieldByName(QStringLiteral("ESTCIVIL")).asString().trimmed(), S("Casado(a)"));
    lista.next();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("CODIGO")).asInteger(), 11) << "listed without a job in the table";
    EXPECT_TRUE(lista.fieldByName(QStringLiteral("NOMECARGO")).asString().trimmed().isEmpty());
    EXPECT_EQ(lista.fieldByName(QStringLiteral("ESTCIVIL")).asString().trimmed(), S("Viuvo(a)"));
}

} // namespace
