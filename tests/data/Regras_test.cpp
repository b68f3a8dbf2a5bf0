// Record rules of the shared datasets: what every save, delete and validation of
// their rows does, and the words shown for stored codes.
#include "ModuloDadosFixture.h"

#include "data/Dados1.h"
#include "data/Regras.h"
#include "platform/widgets/CadastroPadrao.h"

#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::ModuloDados;

namespace {

// Turns a literal into the exact decimal the assertions compare. The parse result is dereferenced
// without a check, so the text must be a well formed number with a decimal point, as "1499.425".
Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// --- display texts ---------------------------------------------------------------------------

struct TextoCaso {
    // Becomes the last part of the generated test name, so it must be unique in the suite and hold
    // only letters, digits and underscores, which is what GoogleTest accepts.
    const char *nome;
    // Picks the list in textosDoModulo, where a value other than 0 or 1 falls through to the third
    // list.
    int modulo;  // 0 TDMDados, 1 TDMdados1, 2 TDadosTerc
    const char *dataSet;
    // Compared with the list entry case by case: the month's payroll case needs "imprim" in lower
    // case, because that is how its entry is spelled.
    const char *campo;
    FieldType tipo;
    QVariant valor;
    // Read as UTF-8 for the accents. Trailing blanks belong to the expected text, since the
    // comparison is exact.
    const char *esperado;
};

// Returns the module's own list by reference; nothing is copied or built for the test.
const QList<TextoCodigos> &textosDoModulo(int modulo)
{
    return modulo == 0 ? textosDados() : modulo == 1 ? textosDados1() : textosTerc();
}

class TextoExibido : public ::testing::TestWithParam<TextoCaso> {};

// Needs no database: a dataset of one field is created in memory, the code is stored, the matching
// list entry is attached to the field, and only then is the display text read.
TEST_P(TextoExibido, ShowsTheWordsOfTheCode)
{
    const TextoCaso &c = GetParam();
    ClientDataSet cds;
    // An integer field takes no width; the text fields get 20 characters, more than the one-letter
    // or one-digit codes of the cases need.
    cds.addFieldDef(QString::fromLatin1(c.campo), c.tipo, c.tipo == FieldType::Integer ? 0 : 20);
    cds.createDataSet();
    cds.append();
    cds.fieldByName(QString::fromLatin1(c.campo)).setValue(c.valor);
    cds.post();
    // Tells a missing entry from an entry that shows nothing. Several cases expect an empty text,
    // so the search itself has to be checked before the text is.
    bool achou = false;
    for (const TextoCodigos &t : textosDoModulo(c.modulo))
        if (t.dataSet == QLatin1String(c.dataSet) && t.campo == QLatin1String(c.campo)) {
            // Attaches both the code list and the text for codes outside it. That second text is
            // what makes an unknown code read as empty in one field and as a word in another.
            defineTextoCodigos(cds.fieldByName(t.campo), t.codigos, t.outros);
            achou = true;
        }
    ASSERT_TRUE(achou) << c.dataSet << "." << c.campo;
    EXPECT_EQ(cds.fieldByName(QString::fromLatin1(c.campo)).displayText(), QString::fromUtf8(c.esperado));
}

// An invalid QVariant, stored as a null field. It is kept apart from 0 and from the empty string
// because the lists may give null a text of its own.
const QVariant nulo;

// Each group mixes listed codes, codes outside the list and nulls, since the fallback differs by
// field: IMPRIM with 2 is empty in CDS_TabRde, while a null IMPRIM in CDS_Cargos reads "Sim". Two
// datasets may also share a field name with different texts, as the padded "Aceito" of module 0,
// which is longer than that of module 1. Trimming or unifying the words breaks these cases.
INSTANTIATE_TEST_SUITE_P(
    Codigos, TextoExibido,
    ::testing::Values(
        TextoCaso{"TabRde_imprim_0_sim", 0, "CDS_TabRde", "IMPRIM", FieldType::Integer, 0, "Sim"},
        TextoCaso{"Depend_depir_0_sim", 0, "CDS_Depend", "DEPIR", FieldType::Integer, 0, "Sim"},
        TextoCaso{"Depend_depsf_1_nao", 0, "CDS_Depend", "DEPSF", FieldType::Integer, 1, "Não"},
        TextoCaso{"TabRde_imprim_2_vazio", 0, "CDS_TabRde", "IMPRIM", FieldType::Integer, 2, ""},
        TextoCaso{"Cargos_imprim_1_nao", 0, "CDS_Cargos", "IMPRIM", FieldType::Integer, 1, "Não"},
        TextoCaso{"Cargos_imprim_nulo_sim", 0, "CDS_Cargos", "IMPRIM", FieldType::Integer, nulo, "Sim"},
        TextoCaso{"FolMes_imprim_minusculo", 0, "CDS_FolMes", "imprim", FieldType::Integer, 5, "Sim"},
        TextoCaso{"Funcionarios_imprim_S", 0, "CDS_Funcionarios", "IMPRIM", FieldType::String, "S", "Sim"},
        TextoCaso{"Funcionarios_imprim_outro", 0, "CDS_Funcionarios", "IMPRIM", FieldType::String, "X", "Não"},
        TextoCaso{"FolMes_status_liberada_com_brancos", 0, "CDS_FolMes", "STATUS", FieldType::Integer, 2, "Liberada  "},
        TextoCaso{"FolMes_status_3", 0, "CDS_FolMes", "STATUS", FieldType::Integer, 3, "Dep Autor."},
        TextoCaso{"FolMes_status_9_vazio", 0, "CDS_FolMes", "STATUS", FieldType::Integer, 9, ""},
        TextoCaso{"FolGeral_8_enc_bco", 0, "CDS_FolGeral", "STATUS", FieldType::Integer, 8, "Enc Bco"},
        TextoCaso{"FolGeral_9_pag_ok", 0, "CDS_FolGeral", "STATUS", FieldType::Integer, 9, "Pag OK"},
        TextoCaso{"FolGeral_2_normal", 0, "CDS_FolGeral", "STATUS", FieldType::Integer, 2, "Normal"},
        TextoCaso{"Rescisoes_status_0", 0, "CDS_Rescisoes", "STATUS", FieldType::Integer, 0, "A liberar"},
        TextoCaso{"RdeMes_tiporde_1_ferias", 0, "CDS_RdeMes", "TIPORDE", FieldType::Integer, 1, "Férias     "},
        TextoCaso{"RdeMes_tiporde_4", 0, "CDS_RdeMes", "TIPORDE", FieldType::Integer, 4, "Mês Anterior"},
        TextoCaso{"RdeMes_tiporde_8_salario", 0, "CDS_RdeMes", "TIPORDE", FieldType::Integer, 8, "Salário    "},
        TextoCaso{"RdeGeral_tiporde_1_ferias", 0, "CDS_RdeGeral", "TIPORDE", FieldType::Integer, 1, "Férias     "},
        TextoCaso{"RdeMes_pag_aut", 0, "CDS_RdeMes", "PAG_AUT", FieldType::String, "N", "Não"},
        TextoCaso{"RdeFix_incide_M", 0, "CDS_RdeFix", "INCIDE", FieldType::String, "M", "Minímo"},
        TextoCaso{"RdeFix_incide_branco", 0, "CDS_RdeFix", "INCIDE", FieldType::String, " ", ""},
        TextoCaso{"RdeFix_desvio_nulo", 0, "CDS_RdeFix", "DESVIO", FieldType::Integer, nulo, "Não"},
        TextoCaso{"Ferias_sitrec_1", 0, "CDS_Ferias", "SITREC", FieldType::Integer, 1, "Calculada "},
        TextoCaso{"Ferias_sit_es_outro", 0, "CDS_Ferias", "SIT_ES", FieldType::String, "0", "A Enviar"},
        TextoCaso{"ProgFerias_9", 0, "CDS_ProgFerias", "STATUS", FieldType::Integer, 9, "Gozadas       "},
        TextoCaso{"Lotes_9", 0, "CDS_Lotes", "STATUS", FieldType::Integer, 9, "Liberado"},
        TextoCaso{"ExtMes_0", 0, "CDS_ExtMes", "STATUS", FieldType::Integer, 0, "A Liberar"},
        TextoCaso{"Setores_classe_P", 0, "CDS_Setores", "CLASSE", FieldType::String, "P", "Rec. Prop."},
        TextoCaso{"Setores_classe_nula", 0, "CDS_Setores", "CLASSE", FieldType::String, nulo, "Não Clasif"},
        TextoCaso{"Funcionarios_sit_es_1", 0, "CDS_Funcionarios", "SIT_ES", FieldType::String, "1", "Aceito            "},
        TextoCaso{"Ocorrencias_sit_es_0_barra_invertida", 0, "CDS_Ocorrencias", "SIT_ES", FieldType::String, "0",
                  "A Enviar\\Devolvido"},
        TextoCaso{"Horario_sit_es_1", 0, "CDS_Horario", "SIT_ES", FieldType::String, "1", "Não Enviar"},
        TextoCaso{"Rescisoes_sit_es_1", 0, "CDS_Rescisoes", "SIT_ES", FieldType::String, "1", "Enviar Rescisão"},
        TextoCaso{"RdeRes_tipo_es_F", 0, "CDS_RdeRes", "TIPO_ES", FieldType::String, "F", "Zuzaz"},
        TextoCaso{"RdeRes_tipo_es_nulo", 0, "CDS_RdeRes", "TIPO_ES", FieldType::String, nulo, "Rescisão"},
        TextoCaso{"NivUsuario_incluir_0", 1, "CDS_NivUsuario", "INCLUIR", FieldType::Integer, 0, "Sim"},
        TextoCaso{"NivUsuario_imprimir_1", 1, "CDS_NivUsuario", "IMPRIMIR", FieldType::Integer, 1, "Não"},
        TextoCaso{"ModFormulario_0", 1, "CDS_ModFormulario", "SITUACAO", FieldType::Integer, 0, "Inativo"},
        TextoCaso{"Caged_2_vazio", 1, "CDS_Caged", "IMPRIM", FieldType::String, "2", ""},
        TextoCaso{"Ferias1_sit_es_16_caracteres", 1, "CDS_Ferias", "SIT_ES", FieldType::String, "1", "Aceito          "},
        TextoCaso{"FuncNomeia_vazio_baixado", 1, "CDS_FuncNomeia", "STATUS", FieldType::String, "", "Baixado"},
        TextoCaso{"FuncNomeia_A_ativo", 1, "CDS_FuncNomeia", "STATUS", FieldType::String, "A", "Ativo"},
        TextoCaso{"Horario_dia_7", 1, "Horario_CDS", "DIA_SEM", FieldType::String, "7", "Dom"},
        TextoCaso{"Horario_dia_9_vazio", 1, "Horario_CDS", "DIA_SEM", FieldType::String, "9", ""},
        TextoCaso{"Remessa_fechada", 2, "Remessa", "FECHADA", FieldType::String, "S", "Sim"}),
    [](const ::testing::TestParamInfo<TextoCaso> &info) { return std::string(info.param.nome); });

// The cases above attach the texts by hand; here the module's own datasets are opened, which
// proves that building the module has already attached them.
TEST_F(ModuloDados, DisplayTextsAreOnTheModulesDatasets)
{
    exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 1, '022026', 8)"));
    exec(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, VALOR) "
                        "VALUES (1, 1, '022026', '120', 1, 10)"));
    ClientDataSet &fol = *dados->CDS_FolGeral;
    // The parameters are set before open, because they select the rows the query brings; the month
    // is text in the form MMYYYY.
    fol.paramByName(QStringLiteral("WANO")).setAsString(QStringLiteral("022026"));
    fol.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    fol.open();
    EXPECT_EQ(fol.fieldByName(QStringLiteral("STATUS")).displayText(), QStringLiteral("Enc Bco"));
    ClientDataSet &rde = *dados->CDS_RdeGeral;
    rde.paramByName(QStringLiteral("WMAT")).setAsInteger(1);
    rde.paramByName(QStringLiteral("WMES")).setAsString(QStringLiteral("022026"));
    rde.open();
    EXPECT_EQ(rde.fieldByName(QStringLiteral("TIPORDE")).displayText(), QStringLiteral("Férias     "));
    EXPECT_EQ(rde.fieldByName(QStringLiteral("TIPORDE")).text(), QStringLiteral("1"));  // editors keep the code

    TDMdados1 dados1(*dados);
    // Checks only that a text handler is present, on the field definition itself, so the dataset
    // need not be opened nor its table filled.
    EXPECT_TRUE(bool(dados1.CDS_NivUsuario->persistentField(QStringLiteral("ALTERAR")).onGetText));
}

TEST_F(ModuloDados, ReceiptStatusOfTheAuxiliaryModuleReadsReleasedAboveZero)
{
    TDMdados1 dados1(*dados);
    // The vacation receipts of a month are a dataset of this module; installed by name.
    auto *ferias = new ClientDataSet(QStringLiteral("CDS_Ferias"), &dados1);
    // The dataset did not exist when the module was constructed, so the rules are installed again
    // now that it can be found. Moving this call above its creation would leave the field without
    // a text.
    instalaRegrasDados1(dados1);
    // The field is added after the rules are installed, so the text must also reach a field that
    // does not exist yet at that moment.
    ferias->addFieldDef(QStringLiteral("SITREC"), FieldType::Integer);
    ferias->createDataSet();
    // The rule is a threshold and not a list of codes: -1 and 0 give one text, 1 and 2 the other.
    const std::pair<int, const char *> casos[] = {{-1, "A Liberar"}, {0, "A Liberar"}, {1, "Liberada"}, {2, "Liberada"}};
    for (const auto &[sitrec, texto] : casos) {
        ferias->append();
        ferias->fieldByName(QStringLiteral("SITREC")).setAsInteger(sitrec);
        ferias->post();
        EXPECT_EQ(ferias->fieldByName(QStringLiteral("SITREC")).displayText(), QString::fromUtf8(texto)) << sitrec;
    }
}

// --- employee before post ------------------------------------------------------------------

class RegraFuncionario : public ModuloDados {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the inserts below run through what it prepares.
        ModuloDados::SetUp();
        // Only level 3 of the scale gets a salary, 2000,00; it is the amount the salary tests
        // expect to find again.
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO03) "
                            "VALUES ('01001', 1, 1, 'AUXILIAR', 2000)"));
        // the same job in another company's table must not be read
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, SALARIO03) "
                            "VALUES ('01001', 2, 1, 'AUXILIAR', 9000)"));
    }
    // Adds a fixed item for company 1. The type "V" makes the last argument an amount, and "P" a
    // percentage. VALOR is left out on purpose, so whatever is found there later was written by
    // the rule.
    void fixo(int matfun, const char *codrde, const char *tiprde, const char *incide, const char *valrde)
    {
        exec(QStringLiteral("INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, TIPRDE, INCIDE, VALRDE) VALUES (?, 1, ?, ?, ?, ?)"),
             {matfun, QString::fromLatin1(codrde), QString::fromLatin1(tiprde), QString::fromLatin1(incide),
              QVariant::fromValue(money(valrde))});
    }
};

TEST_F(RegraFuncionario, SalaryOfTheScaleFixedItemsAndTotal)
{
    funcionario(7, QStringLiteral("JOAO"));
    fixo(7, "120", "V", " ", "150");   // 150,00
    fixo(7, "130", "P", "S", "10");    // 10 % of the level salary: 200,00
    fixo(7, "560", "V", " ", "40");    // a deduction: valued, not in the total
    ClientDataSet &f = abreFuncionario(7);
    f.edit();
    // A typed salary that differs from the scale: the post must replace 1,00 with 2000,00.
    f.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(money("1"));
    f.post();
    EXPECT_EQ(f.fieldByName(QStringLiteral("SALARIO")).asCurrency(), money("2000"));
    // 150,00 + 200,00 = 350,00; the 40,00 of item 560 stays out. The total below is then 2000,00 +
    // 350,00 = 2350,00.
    EXPECT_EQ(f.fieldByName(QStringLiteral("FIXOS")).asCurrency(), money("350"));
    EXPECT_EQ(f.fieldByName(QStringLiteral("SALTOTAL")).asCurrency(), money("2350"));
    f.applyUpdates(0);
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SALTOTAL FROM FUNCIONARIOS WHERE CODIGO = 7"))),
              money("2350"));
    // The insert gave this item no VALOR, so 40,00 shows that the employee's post also values the
    // items left out of the total.
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT VALOR FROM RDEFIXAS WHERE CODRDE = '560'"))), money("40"));
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(RegraFuncionario, MissingLevelIsSaidOnceAndTheRowIsStillSaved)
{
    // The last argument leaves the level null, so there is no column of the scale to read the
    // salary from.
    funcionario(8, QStringLiteral("MARIA"), QStringLiteral("01001"), QVariant());
    fixo(8, "120", "V", " ", "150");
    ClientDataSet &f = abreFuncionario(8);
    f.edit();
    // With no level the typed 999,00 is not kept either: the salary ends at zero.
    f.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(money("999"));
    f.post();
    f.applyUpdates(0);
    // The whole list is compared, so a second message from the post or from applyUpdates would
    // fail here.
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Nivel salarial do funcionário MARIA não definido")});
    EXPECT_EQ(f.fieldByName(QStringLiteral("SALARIO")).asCurrency(), Currency());
    // With the salary at zero the total is just the fixed items. The row is saved all the same:
    // the warning does not abort the post.
    EXPECT_EQ(f.fieldByName(QStringLiteral("SALTOTAL")).asCurrency(), f.fieldByName(QStringLiteral("FIXOS")).asCurrency());
    EXPECT_EQ(Currency::fromVariant(valor(QStringLiteral("SELECT SALARIO FROM FUNCIONARIOS WHERE CODIGO = 8"))), Currency());
}

TEST_F(RegraFuncionario, OtherSalaryTypesKeepTheTypedSalary)
{
    // Level 3 has a salary in the scale, so the lookup would succeed; it is the last argument, 5,
    // that makes the rule leave the typed 37,50 alone.
    funcionario(9, QStringLiteral("PEDRO"), QStringLiteral("01001"), 3, 5);
    ClientDataSet &f = abreFuncionario(9);
    f.edit();
    f.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(money("37.5"));
    f.post();
    EXPECT_EQ(f.fieldByName(QStringLiteral("SALARIO")).asCurrency(), money("37.5"));
}

struct InssCaso {
    const char *nome;
    // A QVariant and not a string, so that a case can store a null code.
    QVariant codoco;
    // True when the post must clear both the amount and its validity month, false when both must
    // stay as stored.
    bool limpa;
};

// ModuloDados already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class InssOutroVinculo : public RegraFuncionario, public ::testing::WithParamInterface<InssCaso> {};

TEST_P(InssOutroVinculo, ClearedWithoutASecondLinkCode)
{
    funcionario(10, QStringLiteral("LUCAS"));
    // Both values are put in the database before the dataset is opened. The edit and post that
    // follow change nothing themselves, so a cleared field can only come from the rule.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CODOCO = ?, INSSDESC = 321.5, INSSPG_VALIDADE = '122026' WHERE CODIGO = 10"),
         {GetParam().codoco});
    ClientDataSet &f = abreFuncionario(10);
    f.edit();
    f.post();
    EXPECT_EQ(f.fieldByName(QStringLiteral("INSSPG_VALIDADE")).isNull(), GetParam().limpa);
    // The amount is compared as currency with zero, while the validity month must be really null.
    EXPECT_EQ(f.fieldByName(QStringLiteral("INSSDESC")).asCurrency(), GetParam().limpa ? Currency() : money("321.5"));
}

// The codes 01 and 04 and a null code clear the values, 05 and 07 keep them; a null therefore
// counts as having no second link.
INSTANTIATE_TEST_SUITE_P(
    Codoco, InssOutroVinculo,
    ::testing::Values(InssCaso{"codigo_01", QStringLiteral("01"), true}, InssCaso{"codigo_04", QStringLiteral("04"), true},
                      InssCaso{"nulo", QVariant(), true}, InssCaso{"codigo_05_segundo_vinculo", QStringLiteral("05"), false},
                      InssCaso{"codigo_07", QStringLiteral("07"), false}),
    [](const ::testing::TestParamInfo<InssCaso> &info) { return std::string(info.param.nome); });

// --- month and termination items ------------------------------------------------------------

// The month's items of employee 1 of company 1, March 2026, open.
ClientDataSet &abreItensDoMes(TDMDados &dados)
{
    ClientDataSet &rde = *dados.CDS_RdeMes;
    // The same employee, month and company that novoItemDoMes writes into a new row; change them
    // in both places or the new rows no longer belong to the open selection.
    rde.paramByName(QStringLiteral("WMATFUN")).setAsInteger(1);
    rde.paramByName(QStringLiteral("WMES")).setAsString(QStringLiteral("032026"));
    rde.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    rde.open();
    return rde;
}

// A new item of that month with its key, before its value.
void novoItemDoMes(ClientDataSet &rde, const char *codigo)
{
    // The row is left in insert state. The caller fills in VALOR and posts, and the post is what
    // fires the rule.
    rde.append();
    rde.fieldByName(QStringLiteral("MATFUN")).setAsInteger(1);
    rde.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(1);
    rde.fieldByName(QStringLiteral("MESANO")).setAsString(QStringLiteral("032026"));
    // The code is text with leading zeros, as "001".
    rde.fieldByName(QStringLiteral("CODRDE")).setAsString(QString::fromLatin1(codigo));
}

TEST_F(ModuloDados, MonthItemValueGoesToOneSideByItsCode)
{
    ClientDataSet &rde = abreItensDoMes(*dados);
    // The border lies between 500, still an earning, and 501, the first deduction; 001 and 999 are
    // the two ends.
    const struct {
        const char *codigo;
        bool provento;
    } casos[] = {{"001", true}, {"500", true}, {"501", false}, {"999", false}};
    for (const auto &c : casos) {
        novoItemDoMes(rde, c.codigo);
        // Both sides start at 5,00, so the rule has to fill the right side and also zero the
        // other. A rule that only wrote the right one would leave 5,00 behind.
        rde.fieldByName(QStringLiteral("VALREM")).setAsCurrency(money("5"));  // a stale value on the other side
        rde.fieldByName(QStringLiteral("VALDES")).setAsCurrency(money("5"));
        rde.fieldByName(QStringLiteral("VALOR")).setAsCurrency(money("123.45"));
        rde.post();
        EXPECT_EQ(rde.fieldByName(QStringLiteral("VALREM")).asCurrency(), c.provento ? money("123.45") : Currency()) << c.codigo;
        EXPECT_EQ(rde.fieldByName(QStringLiteral("VALDES")).asCurrency(), c.provento ? Currency() : money("123.45")) << c.codigo;
    }
}

TEST_F(ModuloDados, MonthItemValueIsKeptInCents)
{
    // A pay item is money paid: its value is rounded to cents, half away from zero, on
    // every post, before the database sees it.
    ClientDataSet &rde = abreItensDoMes(*dados);
    // The ties tell this rounding from the half-to-even kind: 1499,425 would go to 1499,42 there,
    // and goes to 1499,43 here. Each case has a code of its own, so no two rows of the month share
    // a key.
    const struct {
        const char *nome;
        const char *codigo;
        const char *valor;
        const char *guardado;
    } casos[] = {
        {"an earning's tie goes up", "101", "1499.425", "1499.43"},
        {"below the tie goes down", "102", "1499.4249", "1499.42"},
        {"a deduction's tie goes up too", "501", "0.005", "0.01"},
        {"a negative tie goes away from zero", "103", "-2.345", "-2.35"},
        {"cents stay as they are", "104", "10.20", "10.20"},
    };
    for (const auto &c : casos) {
        novoItemDoMes(rde, c.codigo);
        rde.fieldByName(QStringLiteral("VALOR")).setAsCurrency(money(c.valor));
        rde.post();
        EXPECT_EQ(rde.fieldByName(QStringLiteral("VALOR")).asCurrency(), money(c.guardado)) << c.nome;
        // Comparing the codes as text gives the numeric order only because all of them have three
        // digits.
        const bool provento = QLatin1String(c.codigo) < QLatin1String("501");
        // The side must receive the amount already rounded, so the rounding has to come before the
        // split. With the raw 0,005 in VALDES the two columns would disagree.
        EXPECT_EQ(rde.fieldByName(QString::fromLatin1(provento ? "VALREM" : "VALDES")).asCurrency(), money(c.guardado))
            << c.nome;
    }
}

TEST_F(ModuloDados, TerminationItemTakesFormFieldSideKindAndCopy)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (5, 1, 'ANA')"));
    // The termination is copy 2, while the items below are typed with copy 1; the difference shows
    // that the rule sets the copy.
    exec(QStringLiteral("INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES) VALUES (5, 1, 2)"));
    // Only item 216 has a form field. The other codes find none and must keep the "XX" they were
    // given.
    exec(QStringLiteral("INSERT INTO RESCISOES_CAMPOS (CODRES, DESCRICAO, CODRDE) VALUES ('52', 'ADICIONAL', '216')"));
    ClientDataSet &res = *dados->CDS_Rescisoes;
    res.paramByName(QStringLiteral("wemp")).setAsInteger(1);
    res.open();
    // Stops here if the termination was not loaded, as the copy number expected from the items
    // below is the one in this row.
    ASSERT_EQ(res.recordCount(), 1);

    ClientDataSet &itens = *dados->CDS_RdeRes;
    itens.paramByName(QStringLiteral("WMAT")).setAsInteger(5);
    itens.paramByName(QStringLiteral("wvia")).setAsInteger(2);
    itens.open();
    // Codes 100 and 215 and the deduction 501 keep the "R", while 101, 216 and 500 change to "F".
    // The neighbours 100 and 101, 215 and 216, 500 and 501 mark where the outcome changes.
    const struct {
        const char *codigo;
        const char *tipoEs;  // expected; the row starts with "R"
        // 0 for an earning and 1 for a deduction; it also serves as the condition that picks the
        // side checked below.
        int tiporde;
        const char *codres;
    } casos[] = {
        {"215", "R", 0, "XX"},  // kept: paid in the termination
        {"216", "F", 0, "52"},  // paid in the month's payroll; form field found
        {"100", "R", 0, "XX"},
        {"101", "F", 0, "XX"},
        {"500", "F", 0, "XX"},
        {"501", "R", 1, "XX"},
    };
    for (const auto &c : casos) {
        itens.append();
        itens.fieldByName(QStringLiteral("CODIGO")).setAsInteger(5);
        itens.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(1);
        itens.fieldByName(QStringLiteral("VIARES")).setAsInteger(1);
        itens.fieldByName(QStringLiteral("CODRDE")).setAsString(QString::fromLatin1(c.codigo));
        // Starting values the rule may overwrite: "R" turns to "F" for some codes, "XX" to the
        // form field when there is one, and copy 1 to copy 2.
        itens.fieldByName(QStringLiteral("TIPO_ES")).setAsString(QStringLiteral("R"));
        itens.fieldByName(QStringLiteral("CODRES")).setAsString(QStringLiteral("XX"));
        itens.fieldByName(QStringLiteral("VALOR")).setAsCurrency(money("80"));
        itens.post();
        EXPECT_EQ(itens.fieldByName(QStringLiteral("TIPO_ES")).asString(), QString::fromLatin1(c.tipoEs)) << c.codigo;
        EXPECT_EQ(itens.fieldByName(QStringLiteral("TIPORDE")).asInteger(), c.tiporde) << c.codigo;
        EXPECT_EQ(itens.fieldByName(QStringLiteral("VALDES")).asCurrency(), c.tiporde ? money("80") : Currency());
        EXPECT_EQ(itens.fieldByName(QStringLiteral("VALREM")).asCurrency(), c.tiporde ? Currency() : money("80"));
        EXPECT_EQ(itens.fieldByName(QStringLiteral("CODRES")).asString(), QString::fromLatin1(c.codres)) << c.codigo;
        EXPECT_EQ(itens.fieldByName(QStringLiteral("VIARES")).asInteger(), 2) << c.codigo;
    }
}

// --- vacation receipt, schedules, leave and dependants ----------------------------------------

TEST_F(ModuloDados, DeletingAReceiptDeletesItsItemsFirst)
{
    // Two receipts of the same employee and company, told apart only by their start date, so a
    // delete that ignored the date would also take the other's items.
    const QDate inicio(2026, 1, 10), outro(2026, 7, 1);
    for (const QDate &d : {inicio, outro})
        exec(QStringLiteral("INSERT INTO RECFER (MATFUN, EMPRESA, INIG01) VALUES (7, 1, ?)"), {d});
    for (const char *codigo : {"120", "121", "122"})
        exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) VALUES (7, 1, ?, ?, 10)"),
             {inicio, QString::fromLatin1(codigo)});
    exec(QStringLiteral("INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, VALOR01) VALUES (7, 1, ?, '120', 10)"), {outro});

    ClientDataSet &ferias = *dados->CDS_Ferias;
    ferias.paramByName(QStringLiteral("WMAT")).setAsInteger(7);
    ferias.paramByName(QStringLiteral("WEMPRESA")).setAsInteger(1);
    ferias.open();
    dados->CDS_RdeFer->open();
    // Makes sure the record about to be deleted is the January receipt, the one with three items;
    // otherwise the counts below would prove nothing.
    ASSERT_EQ(ferias.fieldByName(QStringLiteral("INIG01")).asDate(), inicio);
    ferias.deleteRecord();
    // the items are gone from the database before the caller applies the receipt
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEFER WHERE INIG01 = ?"), {inicio}).toInt(), 0);
    // The receipt's own delete is still pending in the dataset: its row leaves the database only
    // with applyUpdates.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RECFER WHERE INIG01 = ?"), {inicio}).toInt(), 1);
    ferias.applyUpdates(0);
    // Of two receipts and four items, one receipt and its single item remain.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RECFER")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDEFER")).toInt(), 1);
}

TEST_F(ModuloDados, ScheduleActionsFollowTheTableRight)
{
    exec(QStringLiteral("INSERT INTO HORARIO (CODIGO, DESCRICAO) VALUES (1, 'COMERCIAL')"));
    // Keeps every question the rule asks, in order, so that the test can check both the operation
    // and the table name.
    QList<std::pair<int, QString>> perguntas;
    bool permite = false;
    // The callback is set for the whole program and holds references to local variables, so it
    // must be removed before the test ends.
    setVerificaAcesso([&](Operacao op, const QString &tabela, ClientDataSet *) {
        perguntas.append({int(op), tabela});
        return permite;
    });
    // The destructor removes the callback on every way out, an exception included. It is declared
    // after the variables the callback uses, so it is destroyed before them.
    struct Restaura {
        ~Restaura() { setVerificaAcesso(nullptr); }
    } restaura;

    ClientDataSet &h = *dados->CDS_Horario;
    h.open();
    // guardAbort returns false when the action was aborted. The refusal must come before the state
    // changes, so the dataset is still browsing its one row after the three attempts.
    EXPECT_FALSE(guardAbort([&] { h.append(); }));
    EXPECT_FALSE(guardAbort([&] { h.edit(); }));
    EXPECT_FALSE(guardAbort([&] { h.deleteRecord(); }));
    EXPECT_EQ(h.state(), DataSetState::Browse);
    EXPECT_EQ(h.recordCount(), 1);
    // 0 is the insert, 1 the edit and 2 the delete. Comparing the whole list also proves that each
    // attempt asks just once.
    const QList<std::pair<int, QString>> esperadas = {
        {0, QStringLiteral("HORARIO")}, {1, QStringLiteral("HORARIO")}, {2, QStringLiteral("HORARIO")}};
    EXPECT_EQ(perguntas, esperadas);

    // The callback reads this variable by reference, so the new answer counts without installing
    // it again.
    permite = true;
    h.edit();
    EXPECT_EQ(h.state(), DataSetState::Edit);
    h.cancel();
}

TEST_F(ModuloDados, LeaveEndBeforeItsStartIsRefused)
{
    exec(QStringLiteral("INSERT INTO OCORRENCIAS (MATFUN, EMPRESA, CODIGO, DATINI, DATFIM) VALUES (7, 1, 101, ?, ?)"),
         {QDate(2026, 3, 10), QDate(2026, 3, 20)});
    ClientDataSet &oco = *dados->CDS_Ocorrencias;
    oco.paramByName(QStringLiteral("Wfun")).setAsInteger(7);
    oco.open();
    oco.edit();
    Field &fim = oco.fieldByName(QStringLiteral("DATFIM"));
    // The check runs when the field is assigned, not at the post, and the refused date is not
    // kept: the field goes back to 20 March.
    EXPECT_FALSE(guardAbort([&] { fim.setAsDate(QDate(2026, 3, 9)); }));
    EXPECT_EQ(prompter->messages(), QStringList{TextoDataFinalMenor});
    EXPECT_EQ(fim.asDate(), QDate(2026, 3, 20));
    fim.setAsDate(QDate(2026, 3, 10));  // same day is accepted
    fim.clear();                        // and so is an open leave
    EXPECT_TRUE(fim.isNull());
    // Still the one message of the refusal, so neither the same day nor the cleared date raised
    // another.
    EXPECT_EQ(prompter->messages().size(), 1);
}

TEST_F(ModuloDados, DependantBirthDateGivesTheCutOffDates)
{
    exec(QStringLiteral("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME) VALUES (7, 1, 'JOAO')"));
    ClientDataSet &dep = *dados->CDS_Depend;
    dep.paramByName(QStringLiteral("WMAT")).setAsInteger(7);
    dep.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    dep.open();
    dep.append();
    // Setting the birth date fills both dates at once, before any post: 14 years later in BAIXA
    // and 6 years later in BAIXA_AUX.
    dep.fieldByName(QStringLiteral("NASCTO")).setAsDate(QDate(2015, 3, 10));
    EXPECT_EQ(dep.fieldByName(QStringLiteral("BAIXA")).asDate(), QDate(2029, 3, 10));
    EXPECT_EQ(dep.fieldByName(QStringLiteral("BAIXA_AUX")).asDate(), QDate(2021, 3, 10));
    // born on 29 February: the birthday of a common year is 1 March, and the date is kept
    dep.fieldByName(QStringLiteral("NASCTO")).setAsDate(QDate(2016, 2, 29));
    EXPECT_EQ(dep.fieldByName(QStringLiteral("NASCTO")).asDate(), QDate(2016, 2, 29));
    EXPECT_EQ(dep.fieldByName(QStringLiteral("BAIXA")).asDate(), QDate(2030, 3, 1));
    EXPECT_EQ(dep.fieldByName(QStringLiteral("BAIXA_AUX")).asDate(), QDate(2022, 3, 1));
    EXPECT_TRUE(prompter->messages().isEmpty());
    // The row was only a means to fire the field's rule and is never posted.
    dep.cancel();
}

TEST(CutOffDate, LeapDayLandsOnTheLeapDayOfALeapYear)
{
    // 2016 + 4 = 2020 is a leap year, so 29 February exists and is kept; 2016 + 14 = 2030 is not,
    // and the date moves on to 1 March.
    EXPECT_EQ(dataDeCorte(QDate(2016, 2, 29), 4), QDate(2020, 2, 29));
    EXPECT_EQ(dataDeCorte(QDate(2016, 2, 29), 14), QDate(2030, 3, 1));
    EXPECT_EQ(dataDeCorte(QDate(2016, 12, 31), 6), QDate(2022, 12, 31));
    // An invalid birth date gives an invalid cut-off date, not one counted from some default day.
    EXPECT_FALSE(dataDeCorte(QDate(), 6).isValid());
}

// --- computed totals of the auxiliary modules ---------------------------------------------------

ClientDataSet &memoria(ClientDataSet &cds, const QStringList &campos)
{
    // The fields have to be defined before createDataSet, which builds the in-memory dataset from
    // them.
    for (const QString &c : campos)
        cds.addFieldDef(c, FieldType::Currency, 4);
    cds.createDataSet();
    return cds;
}

TEST(RegrasTotais, NetOfRpaTotalOfSummaryAndImportDifference)
{
    ClientDataSet rpa;
    memoria(rpa, {QStringLiteral("VLBRUTO"), QStringLiteral("INSS"), QStringLiteral("IRRF"), QStringLiteral("ISS"),
                  QStringLiteral("OUTROS"), QStringLiteral("LIQUIDO")});
    // The rule is a plain function put straight in the hook, so it can be tested on any dataset
    // with the right field names, without a module or a database.
    rpa.beforePost = &regraRPAAntesGravar;
    rpa.append();
    rpa.fieldByName(QStringLiteral("VLBRUTO")).setAsCurrency(money("1000"));
    rpa.fieldByName(QStringLiteral("INSS")).setAsCurrency(money("110"));
    rpa.fieldByName(QStringLiteral("IRRF")).setAsCurrency(money("12.35"));
    rpa.fieldByName(QStringLiteral("ISS")).setAsCurrency(money("50"));
    rpa.post();  // OUTROS null counts 0
    // 1000,00 - 110,00 - 12,35 - 50,00 - 0 = 827,65.
    EXPECT_EQ(rpa.fieldByName(QStringLiteral("LIQUIDO")).asCurrency(), money("827.65"));

    ClientDataSet resumo;
    memoria(resumo, {QStringLiteral("VL_ZUZAZ"), QStringLiteral("VL_RESCISAO"), QStringLiteral("VL_TOTAL")});
    resumo.beforePost = &regraResContabilAntesGravar;
    resumo.append();
    resumo.fieldByName(QStringLiteral("VL_ZUZAZ")).setAsCurrency(money("1500.1234"));
    resumo.fieldByName(QStringLiteral("VL_RESCISAO")).setAsCurrency(money("0.0001"));
    resumo.post();
    // The sum keeps its four decimals; unlike a month item's value, it is not rounded to cents.
    EXPECT_EQ(resumo.fieldByName(QStringLiteral("VL_TOTAL")).asCurrency(), money("1500.1235"));

    ClientDataSet erros;
    memoria(erros, {QStringLiteral("NOSSO_VAL"), QStringLiteral("VALOR_OUT"), QStringLiteral("DIFERENCA")});
    erros.beforePost = &regraErrosAntesGravar;
    erros.append();
    erros.fieldByName(QStringLiteral("NOSSO_VAL")).setAsCurrency(money("100"));
    erros.fieldByName(QStringLiteral("VALOR_OUT")).setAsCurrency(money("99.99"));
    erros.post();
    // The difference is the other side's value less ours, 99,99 - 100,00, so a negative result
    // means that ours is the larger.
    EXPECT_EQ(erros.fieldByName(QStringLiteral("DIFERENCA")).asCurrency(), money("-0.01"));
}

TEST(RegrasTotais, ChainedHooksRunInOrderAndAnAbortStopsTheRest)
{
    ClientDataSet::Hook slot;
    QStringList ordem;
    // The slot is still empty here: the first hook must simply fill it, and the second must be
    // added after it without replacing it.
    encadeiaHook(slot, [&](ClientDataSet &) { ordem << QStringLiteral("regra"); });
    encadeiaHook(slot, [&](ClientDataSet &) { ordem << QStringLiteral("auditoria"); });
    ClientDataSet cds;
    slot(cds);
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("regra"), QStringLiteral("auditoria")}));
    ClientDataSet::Hook parado;
    // An abort in the first hook has to leave the chain as an exception, so the later hooks do not
    // run; guardAbort then turns it into false.
    encadeiaHook(parado, [](ClientDataSet &) { throw Abort{}; });
    encadeiaHook(parado, [&](ClientDataSet &) { ordem << QStringLiteral("nunca"); });
    EXPECT_FALSE(guardAbort([&] { parado(cds); }));
    // Still the two entries of the first chain: the hook placed after the abort added nothing.
    EXPECT_EQ(ordem.size(), 2);
}

} // namespace
