#include "ShellFixture.h"
#include "app/Menu.h"
#include "app/ParSistema.h"
#include "payroll/TravaCalculo.h"
#include "data/CamposObrigatorios.h"
#include "data/ParametrosSistema.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Text typed into a data-aware edit, as the user types it.
void typeInto(DBEdit *edit, const QString &text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// --- plain rules ------------------------------------------------------------------------

TEST(SystemParameterRules, EachKindShowsTheFieldOfItsValueColumn)
{
    const struct {
        const char *name;
        const char *tipo;
        CampoParametro campo;
    } cases[] = {
        {"text", "C", CampoParametro::Texto},
        {"percentage", "P", CampoParametro::Percentual},
        {"factor", "I", CampoParametro::Percentual},
        {"money", "M", CampoParametro::Moeda},
        {"yes/no", "L", CampoParametro::SimNao},
        {"number written as text has no field", "N", CampoParametro::Nenhum},
        {"empty kind", "", CampoParametro::Nenhum},
        {"unknown kind", "X", CampoParametro::Nenhum},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CampoDoTipo(QString::fromLatin1(c.tipo)), c.campo);
    }
}

TEST(SystemParameterRules, DefaultsAreTwentyThreeWithKeysCutToTheColumn)
{
    const QList<ParametroPadrao> &padroes = ParametrosPadrao();
    ASSERT_EQ(padroes.size(), 24);
    QSet<QString> chaves;
    for (const ParametroPadrao &p : padroes) {
        EXPECT_LE(ChaveParametro(p.parId).size(), TamanhoChaveParametro) << p.parId.toStdString();
        chaves.insert(ChaveParametro(p.parId));
    }
    EXPECT_EQ(chaves.size(), 24);  // no two defaults share a stored key
    EXPECT_EQ(ChaveParametro(QStringLiteral("DESC_FERIAS")), QStringLiteral("DESC_FERIA"));
    EXPECT_EQ(ChaveParametro(QStringLiteral("RECDESC_FERIAS")), QStringLiteral("RECDESC_FE"));
    EXPECT_EQ(ChaveParametro(QStringLiteral("PASTA_TABES")), QStringLiteral("PASTA_TABE"));
    EXPECT_EQ(ChaveParametro(QStringLiteral("XML_INI")), QStringLiteral("XML_INI"));
}

TEST(MandatoryFieldRules, DoubleClickMarksAnythingButSAndUnmarksS)
{
    EXPECT_EQ(AlternaObriga(QStringLiteral("S")), QStringLiteral("N"));
    EXPECT_EQ(AlternaObriga(QStringLiteral("N")), QStringLiteral("S"));
    EXPECT_EQ(AlternaObriga(QString()), QStringLiteral("S"));
    EXPECT_EQ(AlternaObriga(QStringLiteral("s")), QStringLiteral("S"));
    EXPECT_EQ(DataSetDosCampos(QStringLiteral("FUNCIONARIOS")), QStringLiteral("CDS_Funcionarios"));
    EXPECT_EQ(DataSetDosCampos(QStringLiteral("LOTE_LANCTO")), QStringLiteral("CDS_Lotes"));
    EXPECT_TRUE(DataSetDosCampos(QStringLiteral("RDEMES")).isEmpty());
}

// --- parameters in the database ----------------------------------------------------------

class SystemParameters : public test::ShellFixture {
protected:
    std::unique_ptr<TFR_ParSistema> tela;

    void TearDown() override
    {
        tela.reset();
        ShellFixture::TearDown();
    }
    void abre()
    {
        tela = std::make_unique<TFR_ParSistema>();
        tela->FormShow();
    }
    ClientDataSet &par() { return *FuncCalc_DM->ParSis_CDS; }
    int count(const QString &sql, const std::vector<QVariant> &params = {}) { return scalar(sql, params).toInt(); }
    QVariant coluna(const QString &coluna, const QString &parId)
    {
        return scalar(QStringLiteral("select %1 from PAR_SISTEMA where PAR_ID = ?").arg(coluna), {parId});
    }
};

TEST_F(SystemParameters, AtualizarOnAnEmptyTableAddsTheDefaultsOnceWithTheirValues)
{
    abre();
    ASSERT_TRUE(par().isEmpty());
    tela->BTAtualizarClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAR_SISTEMA")), 24);
    EXPECT_EQ(par().recordCount(), 24);
    tela->BTAtualizarClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAR_SISTEMA")), 24);

    // Keys stored cut to the column, values in the column of their kind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAR_SISTEMA where PAR_ID = 'DESC_FERIA'")), 1);
    EXPECT_EQ(coluna(QStringLiteral("PAR_DECIMAL"), QStringLiteral("PROV_ENC")).value<Currency>(),
              Currency::fromRaw(3480));
    EXPECT_EQ(coluna(QStringLiteral("PAR_VLMOEDA"), QStringLiteral("CALC_LIQ")).value<Currency>(),
              Currency::fromRaw(100));
    EXPECT_EQ(coluna(QStringLiteral("PAR_VLTEXTO"), QStringLiteral("CALC_LIQ")).toString(), QStringLiteral(" "));
    EXPECT_EQ(coluna(QStringLiteral("PAR_VLTEXTO"), QStringLiteral("CRED_CXA")).toString(),
              QStringLiteral("C:\\Caixa\\Caixa Programado\\Remessa"));
    EXPECT_TRUE(coluna(QStringLiteral("PAR_VALOR"), QStringLiteral("XML_INI")).isNull());
    EXPECT_EQ(coluna(QStringLiteral("PAR_VALOR"), QStringLiteral("AUT_PAG")).toString(), QStringLiteral("N"));
    EXPECT_EQ(coluna(QStringLiteral("PAR_NOME"), QStringLiteral("PAGA_UMTER")).toString(),
              QStringLiteral("Pagar Um Terço no Rec. de Férias"));
    EXPECT_TRUE(coluna(QStringLiteral("PAR_VLTEXTO"), QStringLiteral("PROV_DEC")).isNull());
}

TEST_F(SystemParameters, AtualizarNeverChangesARowAndAddsBackAKeyTheUsersRenamed)
{
    demo();
    exec(QStringLiteral("UPDATE PAR_SISTEMA SET PAR_VLTEXTO = 'D:\\SEFIP' WHERE PAR_ID = 'PASTA_SEFI'"));
    exec(QStringLiteral("UPDATE PAR_SISTEMA SET PAR_ID = 'DESC_ADIAN' WHERE PAR_ID = 'DESC_FERIA'"));
    abre();
    tela->BTAtualizarClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAR_SISTEMA")), 25);
    EXPECT_EQ(coluna(QStringLiteral("PAR_VLTEXTO"), QStringLiteral("PASTA_SEFI")).toString(), QStringLiteral("D:\\SEFIP"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAR_SISTEMA where PAR_ID = 'DESC_FERIA'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from PAR_SISTEMA where PAR_ID = 'DESC_ADIAN'")), 1);
}

TEST_F(SystemParameters, ALookUpCutsTheKeyItSearchesFor)
{
    demo();
    exec(QStringLiteral("INSERT INTO PAR_SISTEMA (PAR_ID, PAR_NOME, PAR_TIPO, PAR_VLTEXTO) "
                        "VALUES ('VENC_IRTER', 'Dia de vencimento IR terceiros', 'C', '20')"));
    ClientDataSet &ds = par();
    ds.open();
    EXPECT_TRUE(LocalizaParametro(ds, QStringLiteral("DESC_FERIAS")));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PAR_ID")).asString(), QStringLiteral("DESC_FERIA"));
    EXPECT_TRUE(LocalizaParametro(ds, QStringLiteral("VENC_IRTERC")));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PAR_VLTEXTO")).asString(), QStringLiteral("20"));
    EXPECT_EQ(ds.indexFieldNames(), QStringLiteral("PAR_ID"));
    EXPECT_FALSE(LocalizaParametro(ds, QStringLiteral("NAO_EXISTE")));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("PAR_ID")).asString(), QStringLiteral("VENC_IRTER"));
}

TEST_F(SystemParameters, EachParameterShowsOnlyTheFieldOfItsKind)
{
    demo();
    abre();
    const struct {
        const char *parId;
        bool texto, percentual, moeda, simNao;
    } cases[] = {
        {"PASTA_SEFI", true, false, false, false},
        {"PROV_DEC", false, true, false, false},
        {"CALC_LIQ", false, false, true, false},
        {"AUT_PAG", false, false, false, true},
        {"TMP_ACBR", false, false, false, false},  // kind "N": no edit field
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.parId);
        ASSERT_TRUE(par().locate(QStringLiteral("PAR_ID"), {QString::fromLatin1(c.parId)}));
        EXPECT_EQ(!tela->GBTexto->isHidden(), c.texto);
        EXPECT_EQ(!tela->GBPercentual->isHidden(), c.percentual);
        EXPECT_EQ(!tela->GBMoeda->isHidden(), c.moeda);
        EXPECT_EQ(!tela->RGRetorno->isHidden(), c.simNao);
    }
}

TEST_F(SystemParameters, AlterarSavesAtOnceAndOnlySaveAndCancelShowWhileEditing)
{
    demo();
    abre();
    ASSERT_TRUE(par().locate(QStringLiteral("PAR_ID"), {QStringLiteral("PASTA_SEFI")}));
    ASSERT_TRUE(tela->cadastroParametros().click(CadastroPadrao::Alterar));
    for (QPushButton *b : {tela->BTAlterar, tela->BTAtualizar, tela->BTFechar})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    for (QPushButton *b : {tela->BTSalvar, tela->BTCancelar})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    typeInto(tela->DBTexto, QStringLiteral("D:\\Velmo\\Sefip"));
    ASSERT_TRUE(tela->cadastroParametros().click(CadastroPadrao::Salvar));
    EXPECT_EQ(coluna(QStringLiteral("PAR_VLTEXTO"), QStringLiteral("PASTA_SEFI")).toString(),
              QStringLiteral("D:\\Velmo\\Sefip"));
    EXPECT_FALSE(tela->BTAtualizar->isHidden());
    EXPECT_FALSE(tela->BTFechar->isHidden());

    ASSERT_TRUE(par().locate(QStringLiteral("PAR_ID"), {QStringLiteral("AUT_PAG")}));
    ASSERT_TRUE(tela->cadastroParametros().click(CadastroPadrao::Alterar));
    tela->RGRetorno->setItemIndex(0);  // "Sim"
    ASSERT_TRUE(tela->cadastroParametros().click(CadastroPadrao::Cancelar));
    EXPECT_EQ(coluna(QStringLiteral("PAR_VALOR"), QStringLiteral("AUT_PAG")).toString(), QStringLiteral("N"));

    tela->BTFecharClick();
    EXPECT_FALSE(par().active());
}

// --- mandatory fields ----------------------------------------------------------------------

class MandatoryFields : public SystemParameters {
protected:
    void SetUp() override
    {
        SystemParameters::SetUp();
        tabela(QStringLiteral("FUNCIONARIOS"), QStringLiteral("Funcionários"));
        tabela(QStringLiteral("RDEMES"), QStringLiteral("Rem/Desc do Mês"));
        tabela(QStringLiteral("USUARIOS"), QStringLiteral("Acessos"), 1);  // not a rights table
    }
    void tabela(const QString &nome, const QString &completo, int sistema = 0)
    {
        exec(QStringLiteral("INSERT INTO TAB_SISTEMA (NOME, NOMECOMPLETO, SISTEMA) VALUES (?, ?, ?)"),
             {nome, completo, sistema});
    }
    void campo(const QString &tabela, const QString &campo, const QString &descricao, const QString &obriga)
    {
        exec(QStringLiteral("INSERT INTO CAMPOS_OBRIG (TABELA, CAMPO, DESCRICAO, OBRIGA) VALUES (?, ?, ?, ?)"),
             {tabela, campo, descricao, obriga});
    }
    ClientDataSet &campos() { return *FuncCalc_DM->CamposObr_CDS; }
    ClientDataSet &catalogo() { return *DMdados1->Tabelas_CDS; }
    void escolhe(const QString &nome) { ASSERT_TRUE(catalogo().locate(QStringLiteral("NOME"), {nome})); }
};

TEST_F(MandatoryFields, ChoosingATableListsItsFieldsAndADoubleClickMarksAndUnmarks)
{
    campo(QStringLiteral("FUNCIONARIOS"), QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("N"));
    campo(QStringLiteral("FUNCIONARIOS"), QStringLiteral("CPF"), QStringLiteral("CPF do funcionário"), QString());
    campo(QStringLiteral("RDEMES"), QStringLiteral("VALOR"), QStringLiteral("Valor"), QStringLiteral("S"));
    abre();
    // Only the rights tables, by their full name.
    EXPECT_EQ(catalogo().recordCount(), 2);
    EXPECT_EQ(catalogo().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("FUNCIONARIOS"));
    EXPECT_EQ(campos().recordCount(), 2);
    EXPECT_EQ(campos().fieldByName(QStringLiteral("CAMPO")).asString(), QStringLiteral("CPF"));  // by description
    EXPECT_EQ(tela->GBCampos->title(), QStringLiteral("Clique duplo marcar/desmarcar campo - CPF"));
    EXPECT_EQ(campos().fieldByName(QStringLiteral("OBRIGA")).displayText(), QStringLiteral("Não"));

    tela->DBGrid3DblClick();  // empty becomes "S"
    EXPECT_EQ(scalar(QStringLiteral("select OBRIGA from CAMPOS_OBRIG where CAMPO = 'CPF'")).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(campos().fieldByName(QStringLiteral("OBRIGA")).displayText(), QStringLiteral("Sim"));
    tela->DBGrid3DblClick();
    EXPECT_EQ(scalar(QStringLiteral("select OBRIGA from CAMPOS_OBRIG where CAMPO = 'CPF'")).toString(),
              QStringLiteral("N"));

    escolhe(QStringLiteral("RDEMES"));
    EXPECT_EQ(campos().recordCount(), 1);
    EXPECT_EQ(tela->GBCampos->title(), QStringLiteral("Clique duplo marcar/desmarcar campo - VALOR"));
    EXPECT_TRUE(prompter->allTexts().isEmpty());
}

TEST_F(MandatoryFields, OnlyLevelNineGetsTheButtonsAndTheirDeleteAsksNothing)
{
    logaUsuario(3, QStringLiteral("CLARA"), 0);
    abre();
    EXPECT_TRUE(tela->PanelCampos->isHidden());
    tela.reset();

    logaUsuario(1, QStringLiteral("SUPORTE"), 9);
    campo(QStringLiteral("FUNCIONARIOS"), QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("S"));
    campo(QStringLiteral("FUNCIONARIOS"), QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("S"));
    abre();
    EXPECT_FALSE(tela->PanelCampos->isHidden());
    ASSERT_TRUE(campos().locate(QStringLiteral("CAMPO"), {QStringLiteral("NOME")}));
    EXPECT_TRUE(tela->DBGrid3->isReadOnly());  // a double click while browsing only marks
    ASSERT_TRUE(tela->cadastroCampos().click(CadastroPadrao::Alterar));
    EXPECT_FALSE(tela->DBGrid3->isReadOnly());
    EXPECT_TRUE(tela->BTGerar->isHidden());
    EXPECT_FALSE(tela->BTCanCampo->isHidden());
    campos().fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Nome completo"));
    ASSERT_TRUE(tela->cadastroCampos().click(CadastroPadrao::Salvar));
    EXPECT_EQ(scalar(QStringLiteral("select DESCRICAO from CAMPOS_OBRIG where CAMPO = 'NOME'")).toString(),
              QStringLiteral("Nome completo"));
    EXPECT_TRUE(tela->DBGrid3->isReadOnly());

    ASSERT_TRUE(campos().locate(QStringLiteral("CAMPO"), {QStringLiteral("CPF")}));
    ASSERT_TRUE(tela->cadastroCampos().click(CadastroPadrao::Excluir));
    EXPECT_EQ(count(QStringLiteral("select count(*) from CAMPOS_OBRIG")), 1);
    EXPECT_EQ(campos().recordCount(), 1);
    EXPECT_TRUE(prompter->allTexts().isEmpty());
}

TEST_F(MandatoryFields, GerarCamposListsTheDatasetsFieldsEachTimeItRuns)
{
    ClientDataSet &funcionarios = *DMDados->CDS_Funcionarios;
    funcionarios.paramByName(QStringLiteral("WEMP")).setAsInteger(1);
    funcionarios.open();
    const QStringList esperados = funcionarios.fieldNames();
    ASSERT_GT(esperados.size(), 10);
    abre();
    tela->BTGerarClick();
    EXPECT_EQ(campos().recordCount(), esperados.size());
    const auto r = exec(QStringLiteral("select CAMPO, TABELA from CAMPOS_OBRIG order by CODIGO"));
    ASSERT_EQ(int(r.rows.size()), esperados.size());
    for (int i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(r.rows[size_t(i)][0].toString(), esperados[i]);
        EXPECT_EQ(r.rows[size_t(i)][1].toString(), QStringLiteral("FUNCIONARIOS"));
    }
    tela->BTGerarClick();  // twice: every field twice
    EXPECT_EQ(count(QStringLiteral("select count(*) from CAMPOS_OBRIG")), 2 * esperados.size());

    escolhe(QStringLiteral("RDEMES"));  // no dataset for it: nothing
    tela->BTGerarClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from CAMPOS_OBRIG where TABELA = 'RDEMES'")), 0);
}

TEST_F(MandatoryFields, ADatasetNeverOpenedStillListsTheColumnsOfItsQuery)
{
    ClientDataSet &dependentes = *DMDados->CDS_Depend;
    ASSERT_FALSE(dependentes.active());
    const QStringList nomes = CamposDoDataSet(dependentes);
    const auto colunas = exec(QStringLiteral("select * from DEPENDENTES where 1 = 0")).columns;
    ASSERT_EQ(nomes.size(), int(colunas.size()));
    EXPECT_TRUE(nomes.contains(QStringLiteral("MATFUN")));
    EXPECT_FALSE(dependentes.active());
}

TEST_F(MandatoryFields, TheSaveCheckNamesEveryEmptyMandatoryField)
{
    campo(QStringLiteral("FUNCIONARIOS"), QStringLiteral("NOME"), QStringLiteral("Nome do funcionário"),
          QStringLiteral("S"));
    campo(QStringLiteral("FUNCIONARIOS"), QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("S"));
    campo(QStringLiteral("FUNCIONARIOS"), QStringLiteral("ADMISSAO"), QString(), QStringLiteral("S"));
    campo(QStringLiteral("FUNCIONARIOS"), QStringLiteral("PIS"), QStringLiteral("PIS"), QStringLiteral("N"));
    ClientDataSet registro;
    registro.addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
    registro.addFieldDef(QStringLiteral("CPF"), FieldType::String, 11);
    registro.addFieldDef(QStringLiteral("ADMISSAO"), FieldType::Date);
    registro.addFieldDef(QStringLiteral("PIS"), FieldType::String, 11);
    registro.createDataSet();
    registro.append();
    registro.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("   "));  // blanks only

    EXPECT_TRUE(FuncCalc_DM->ChecaCamposObrig(QStringLiteral("FUNCIONARIOS"), registro));
    // One message each, in the order of the descriptions; a field never described is
    // named by its column.
    EXPECT_EQ(prompter->messages(),
              (QStringList{TextoCampoObrigatorio + QStringLiteral("ADMISSAO"), TextoCampoObrigatorio + QStringLiteral("CPF"),
                           TextoCampoObrigatorio + QStringLiteral("Nome do funcionário")}));

    prompter->clear();
    registro.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ANA"));
    registro.fieldByName(QStringLiteral("CPF")).setAsString(QStringLiteral("12445678909"));
    registro.fieldByName(QStringLiteral("ADMISSAO")).setAsDate(QDate(2026, 3, 2));
    EXPECT_FALSE(FuncCalc_DM->ChecaCamposObrig(QStringLiteral("FUNCIONARIOS"), registro));
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_FALSE(FuncCalc_DM->ChecaCamposObrig(QStringLiteral("DEPENDENTES"), registro));  // nothing configured

    // A configured column the record lacks stops the check with the field error.
    campo(QStringLiteral("FUNCIONARIOS"), QStringLiteral("NAOEXISTE"), QStringLiteral("Outro"), QStringLiteral("S"));
    EXPECT_THROW(FuncCalc_DM->ChecaCamposObrig(QStringLiteral("FUNCIONARIOS"), registro), DataSetError);
}

TEST_F(MandatoryFields, TheFieldExitCheckTestsQuantitiesAndValuesForZero)
{
    campo(QStringLiteral("RDEMES"), QStringLiteral("HIST"), QStringLiteral("Histórico"), QStringLiteral("S"));
    campo(QStringLiteral("RDEMES"), QStringLiteral("QUANT"), QStringLiteral("Quantidade"), QStringLiteral("S"));
    campo(QStringLiteral("RDEMES"), QStringLiteral("VALOR"), QStringLiteral("Valor"), QStringLiteral("S"));
    campo(QStringLiteral("RDEMES"), QStringLiteral("OBS"), QStringLiteral("Observação"), QStringLiteral("N"));
    const QString obrig = TextoCampoObrigatorio;
    const QString quant = TextoQuantidadeZero + QStringLiteral("Quantidade");
    const QString valor = TextoValorZero + QStringLiteral("Valor");
    const struct {
        const char *name;
        const char *campo;
        const char *tipo;
        const char *valor;
        QString mensagem;  // empty: accepted
    } cases[] = {
        {"empty text", "HIST", "C", "", obrig + QStringLiteral("Histórico")},
        {"blank text", "HIST", "", "   ", obrig + QStringLiteral("Histórico")},
        {"text typed", "HIST", "C", "FALTAS", QString()},
        {"quantity zero", "QUANT", "N", "0", quant},
        {"quantity empty gives the quantity message only", "QUANT", "N", "", quant},
        {"quantity of six zeros", "QUANT", "N", "000000", quant},
        {"quantity typed", "QUANT", "N", "3", QString()},
        {"quantity with decimals", "QUANT", "N", "0,5", QString()},
        {"value zero with cents", "VALOR", "V", "0,00", valor},
        {"value zero without cents", "VALOR", "V", "0", valor},
        {"value empty", "VALOR", "V", "", valor},
        {"value typed", "VALOR", "V", "1.244,56", QString()},
        {"field not mandatory", "OBS", "C", "", QString()},
        {"field not configured", "DATA", "C", "", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompter->clear();
        EXPECT_EQ(FuncCalc_DM->ChecaCampoObrig(QStringLiteral("RDEMES"), QString::fromLatin1(c.campo),
                                               QString::fromLatin1(c.tipo), QString::fromUtf8(c.valor)),
                  !c.mensagem.isEmpty());
        EXPECT_EQ(prompter->messages(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    }
}

// --- forced release of the calculation lock ------------------------------------------------

TEST_F(SystemParameters, TheReleaseButtonShowsOnlyWhileALockIsHeldAndFreesIt)
{
    abre();
    EXPECT_TRUE(tela->BTLibera->isHidden());
    tela.reset();

    // Another workstation holds the lock.
    std::unique_ptr<db::Connection> outra = db.newConnection();
    TravaCalculo estacao(*outra);
    const std::optional<int> codigo = estacao.toma(7, QStringLiteral("10.0.0.7"));
    ASSERT_TRUE(codigo.has_value());
    abre();
    ASSERT_FALSE(tela->BTLibera->isHidden());
    EXPECT_EQ(FuncCalc_DM->Calc_CDS->fieldByName(QStringLiteral("IPACESSO")).asString().trimmed(),
              QStringLiteral("10.0.0.7"));

    // While that workstation is still attached, its run is working: not released.
    tela->BTLiberaClick();
    EXPECT_TRUE(prompter->messages().contains(MensagemTravaAtiva));
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from CALCULOS where CODIGO = ?"), {*codigo}).toString(),
              QStringLiteral("A"));
    EXPECT_FALSE(tela->BTLibera->isHidden());

    // It fell: its attachment is gone, and the lock is released.
    outra.reset();
    tela->BTLiberaClick();
    const auto r = exec(QStringLiteral("select STATUS, DATASAIDA, HORASAIDA from CALCULOS where CODIGO = ?"), {*codigo});
    EXPECT_EQ(r.rows[0][0].toString(), QStringLiteral("L"));
    EXPECT_EQ(r.rows[0][1].toDate(), QDate::currentDate());
    EXPECT_TRUE(r.rows[0][2].toTime().isValid());
    EXPECT_TRUE(tela->BTLibera->isHidden());
    EXPECT_TRUE(FuncCalc_DM->Calc_CDS->isEmpty());
    // Anybody may take it now; the old holder's own release no longer frees anything.
    const std::optional<int> nova = TravaCalculo(dados->TOLV.connection()).toma(1, QStringLiteral("10.0.0.1"));
    ASSERT_TRUE(nova.has_value());
    outra = db.newConnection();
    EXPECT_FALSE(TravaCalculo(*outra).libera(*codigo));
    EXPECT_EQ(count(QStringLiteral("select count(*) from CALCULOS where STATUS = 'A'")), 1);
}

TEST_F(SystemParameters, ReleasingALockListedBeforeItsHolderLetItGoLeavesTheNewHolderAlone)
{
    std::unique_ptr<db::Connection> outra = db.newConnection();
    TravaCalculo estacao(*outra);
    const std::optional<int> antiga = estacao.toma(7, QStringLiteral("10.0.0.7"));
    ASSERT_TRUE(antiga.has_value());
    abre();
    ASSERT_FALSE(tela->BTLibera->isHidden());
    // Meanwhile the holder closes its calculation and another workstation opens one.
    ASSERT_TRUE(estacao.libera(*antiga));
    const std::optional<int> nova = estacao.toma(8, QStringLiteral("10.0.0.8"));
    ASSERT_TRUE(nova.has_value());

    tela->BTLiberaClick();  // still on the old row
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from CALCULOS where CODIGO = ?"), {*nova}).toString(),
              QStringLiteral("A"));
    EXPECT_FALSE(tela->BTLibera->isHidden());  // the new lock is listed now
    EXPECT_EQ(FuncCalc_DM->Calc_CDS->fieldByName(QStringLiteral("CODIGO")).asInteger(), *nova);
}

TEST_F(SystemParameters, TheScreenIsRegisteredByFormName)
{
    registraTelasShell();
    const std::unique_ptr<QDialog> t = createScreen(QStringLiteral("TFR_ParSistema"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->objectName(), QStringLiteral("FR_ParSistema"));
    EXPECT_EQ(t->windowTitle(), QStringLiteral("TOLV - Parametros"));
}

} // namespace
