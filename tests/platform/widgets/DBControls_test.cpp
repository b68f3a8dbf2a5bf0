#include "WidgetTestSupport.h"

#include "support/ScriptedPrompter.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/DBImage.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/DBRadioGroup.h"

#include <QBuffer>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;
using zuzaz::test::leave;
using zuzaz::test::pressKey;
using zuzaz::test::typeText;

namespace {

class BoundControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.add(1, QStringLiteral("ANA"));
        data.add(2, QStringLiteral("BRUNO"), QStringLiteral("SP"));
        data.cds.first();
    }

    test::ScopedPrompter prompter;
    test::Pessoas data;
};

TEST_F(BoundControls, DateEditStoresTheDateAndRefusesOneThatDoesNotExist)
{
    DBEdit edit(&data.ds, QStringLiteral("DNASCTO"));
    EXPECT_EQ(edit.displayText(), QString());  // browsing: an empty date shows nothing
    data.cds.edit();
    EXPECT_EQ(edit.inputMask(), QStringLiteral("00/00/9999;_"));  // the date mask by default
    EXPECT_EQ(edit.displayText(), QStringLiteral("__/__/____"));

    typeText(&edit, QStringLiteral("31022026"));
    EXPECT_EQ(edit.displayText(), QStringLiteral("31/02/2026"));
    leave(&edit);
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages().front().contains(QStringLiteral("'31/02/2026' não é uma data válida")))
        << prompter->messages().front().toStdString();
    EXPECT_TRUE(data[QStringLiteral("DNASCTO")].isNull());
    EXPECT_EQ(edit.displayText(), QStringLiteral("31/02/2026"));  // kept for correction

    edit.setCursorPosition(0);
    typeText(&edit, QStringLiteral("28"));
    leave(&edit);
    EXPECT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(data[QStringLiteral("DNASCTO")].asDate(), QDate(2026, 2, 28));

    data.cds.post();
    EXPECT_EQ(data[QStringLiteral("DNASCTO")].asDate(), QDate(2026, 2, 28));
}

// An exit rule reads the field the clerk just typed, on the first exit already: the box
// writes what was typed before the rule runs; a refused value keeps the rule from running.
TEST_F(BoundControls, ExitRuleSeesWhatWasTypedOnTheFirstExit)
{
    DBEdit edit(&data.ds, QStringLiteral("DNASCTO"));
    QVector<QVariant> vistos;
    onExit(&edit, [&] { vistos << data[QStringLiteral("DNASCTO")].value(); });
    data.cds.edit();
    typeText(&edit, QStringLiteral("02032025"));
    leave(&edit);
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos.front().toDate(), QDate(2025, 3, 2));

    edit.setCursorPosition(0);
    typeText(&edit, QStringLiteral("31022026"));
    leave(&edit);
    EXPECT_EQ(vistos.size(), 1);  // refused: shown, the rule waits for a valid date
    EXPECT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(data[QStringLiteral("DNASCTO")].asDate(), QDate(2025, 3, 2));
}

TEST_F(BoundControls, MaskedEditRefusesAPartlyTypedValueAndStoresNullForNothing)
{
    DBEdit edit(&data.ds, QStringLiteral("DNASCTO"));
    data.cds.edit();
    typeText(&edit, QStringLiteral("3112"));
    leave(&edit);
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(prompter->messages().front(), QStringLiteral("Campo preenchido com valor não válido. Proceda a correção."));

    // Esc brings the field's value back; nothing typed leaves it null.
    pressKey(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.displayText(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(data[QStringLiteral("DNASCTO")].isNull());
}

// Letters typed over a selected date leave the date as it was: the mask refuses them,
// and the selection is not wiped on the way (the record would be saved without it).
TEST_F(BoundControls, LettersTypedOverADateLeaveItAsItWas)
{
    DBEdit edit(&data.ds, QStringLiteral("DNASCTO"));
    data.cds.edit();
    data[QStringLiteral("DNASCTO")].setAsDate(QDate(2026, 2, 28));
    EXPECT_EQ(edit.displayText(), QStringLiteral("28/02/2026"));
    edit.selectAll();
    typeText(&edit, QStringLiteral("abc"));
    EXPECT_EQ(edit.displayText(), QStringLiteral("28/02/2026"));
    leave(&edit);
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(data[QStringLiteral("DNASCTO")].asDate(), QDate(2026, 2, 28));

    // digits typed over it replace it as before
    edit.selectAll();
    typeText(&edit, QStringLiteral("01032026"));
    leave(&edit);
    EXPECT_EQ(data[QStringLiteral("DNASCTO")].asDate(), QDate(2026, 3, 1));
}

// A pasted TAB or line break, another control character or the DIRF's "|" never
// reaches a stored text: leaving the box says so, naming the field, and keeps it.
TEST_F(BoundControls, ControlCharactersAndTheFileSeparatorAreRefusedWhereTyped)
{
    DBEdit edit(&data.ds, QStringLiteral("NOME"));
    const struct {
        QString colado;
        const char *caractere;
    } casos[] = {
        {QStringLiteral("ANA\tMARIA"), "TAB"},
        {QStringLiteral("ANA\r\nMARIA"), "quebra de linha"},
        {QStringLiteral("ANA\x1bMARIA"), "código 27"},
        {QStringLiteral("ANA|MARIA"), "\"|\""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caractere);
        prompter->clear();
        data.cds.edit();
        edit.selectAll();
        edit.insert(c.colado);
        EXPECT_FALSE(edit.commit());
        ASSERT_EQ(prompter->messages().size(), 1);
        EXPECT_EQ(prompter->messages().front(),
                  QStringLiteral("NOME contém um caractere que não pode ir para os arquivos (%1, na posição 4): "
                                 "corrija o texto.")
                      .arg(QString::fromUtf8(c.caractere)));
        EXPECT_EQ(data[QStringLiteral("NOME")].asString(), QStringLiteral("ANA"));
        data.cds.cancel();
    }
    data.cds.edit();
    edit.selectAll();
    edit.insert(QStringLiteral("ANA MARIA D'ÁVILA"));
    EXPECT_TRUE(edit.commit());
    EXPECT_EQ(data[QStringLiteral("NOME")].asString(), QStringLiteral("ANA MARIA D'ÁVILA"));
}

TEST_F(BoundControls, MaskWithoutLiteralsStoresDigitsAndShowsThemInPlace)
{
    DBEdit cep(&data.ds, QStringLiteral("NUMCEP"));
    cep.setEditMask(masks::Cep);
    DBEdit mes(&data.ds, QStringLiteral("MESANO"));
    mes.setEditMask(masks::MesAno);
    data.cds.edit();
    typeText(&cep, QStringLiteral("40000100"));
    leave(&cep);
    typeText(&mes, QStringLiteral("032026"));
    leave(&mes);
    EXPECT_EQ(data[QStringLiteral("NUMCEP")].asString(), QStringLiteral("40000100"));
    EXPECT_EQ(data[QStringLiteral("MESANO")].asString(), QStringLiteral("032026"));
    data.cds.post();
    data.cds.next();
    data.cds.prior();
    // Browsing shows the stored digits through the mask, as the grids do.
    EXPECT_TRUE(cep.inputMask().isEmpty());
    EXPECT_EQ(cep.displayText(), QStringLiteral("40000-100"));
    EXPECT_EQ(mes.displayText(), QStringLiteral("03/2026"));
    data.cds.edit();
    EXPECT_EQ(cep.displayText(), QStringLiteral("40000-100"));
}

TEST_F(BoundControls, LiteralsThatWouldNotFitTheColumnAreLeftOut)
{
    // "00000-000" without fields keeps its literal, but NUMCEP holds 8 characters:
    // the digits alone are stored instead of a value cut short.
    DBEdit cep(&data.ds, QStringLiteral("NUMCEP"));
    cep.setEditMask(QStringLiteral("00000-000"));
    data.cds.edit();
    typeText(&cep, QStringLiteral("40000100"));
    leave(&cep);
    EXPECT_EQ(data[QStringLiteral("NUMCEP")].asString(), QStringLiteral("40000100"));
}

TEST_F(BoundControls, EditsAreReadOnlyWhileBrowsingUnlessTheSourceEditsByItself)
{
    DBEdit nome(&data.ds, QStringLiteral("NOME"));
    EXPECT_TRUE(nome.isReadOnly());
    EXPECT_EQ(nome.text(), QStringLiteral("ANA"));
    typeText(&nome, QStringLiteral("X"));
    leave(&nome);
    EXPECT_EQ(data[QStringLiteral("NOME")].asString(), QStringLiteral("ANA"));
    EXPECT_EQ(data.cds.state(), DataSetState::Browse);

    data.cds.edit();
    EXPECT_FALSE(nome.isReadOnly());
    data.cds.cancel();
    EXPECT_TRUE(nome.isReadOnly());

    data.ds.setAutoEdit(true);
    data.cds.next();
    EXPECT_FALSE(nome.isReadOnly());
    nome.setCursorPosition(nome.text().size());
    typeText(&nome, QStringLiteral("S"));
    EXPECT_EQ(data.cds.state(), DataSetState::Edit);
    leave(&nome);
    EXPECT_EQ(data[QStringLiteral("NOME")].asString(), QStringLiteral("BRUNOS"));
}

TEST_F(BoundControls, UpperCaseEditAndMovingDropsWhatWasNotWritten)
{
    DBEdit nome(&data.ds, QStringLiteral("NOME"));
    nome.setCharCase(DBEdit::CharCase::Upper);
    data.cds.edit();
    nome.selectAll();
    typeText(&nome, QStringLiteral("carla"));
    EXPECT_EQ(nome.text(), QStringLiteral("CARLA"));
    pressKey(&nome, Qt::Key_Return);
    EXPECT_EQ(data[QStringLiteral("NOME")].asString(), QStringLiteral("CARLA"));

    // A change by code of another field does not wipe what is being typed here.
    nome.selectAll();
    typeText(&nome, QStringLiteral("d"));
    data[QStringLiteral("UF")].setAsString(QStringLiteral("PE"));
    EXPECT_EQ(nome.text(), QStringLiteral("D"));
    // Cancelling the row shows the field again.
    data.cds.cancel();
    EXPECT_EQ(nome.text(), QStringLiteral("ANA"));
}

TEST_F(BoundControls, CheckBoxWritesItsValuesAtOnce)
{
    DBCheckBox ativo(&data.ds, QStringLiteral("ATIVO"), QStringLiteral("Ativo"));
    DBCheckBox fgts(&data.ds, QStringLiteral("RECFGTS"), QStringLiteral("Recolher"));
    fgts.setValues(QStringLiteral("0"), QStringLiteral("1"));  // 0 means yes
    EXPECT_FALSE(ativo.isChecked());

    ativo.click();  // browsing: nothing changes
    EXPECT_FALSE(ativo.isChecked());
    EXPECT_EQ(data[QStringLiteral("ATIVO")].asString(), QStringLiteral("N"));

    data.cds.edit();
    ativo.click();
    EXPECT_EQ(data[QStringLiteral("ATIVO")].asString(), QStringLiteral("S"));
    fgts.click();
    EXPECT_EQ(data[QStringLiteral("RECFGTS")].asInteger(), 0);
    fgts.click();
    EXPECT_EQ(data[QStringLiteral("RECFGTS")].asInteger(), 1);
    data.cds.post();

    data.cds.next();
    EXPECT_FALSE(ativo.isChecked());
    data.cds.prior();
    EXPECT_TRUE(ativo.isChecked());  // "S" read back from a CHAR(1) column
}

TEST_F(BoundControls, RadioGroupValueListRoundTrips)
{
    DBRadioGroup estCiv(&data.ds, QStringLiteral("ESTCIV"), QStringLiteral("Estado Civíl"));
    estCiv.setItems({QStringLiteral("Solteiro"), QStringLiteral("Casado"), QStringLiteral("Divorciado"),
                     QStringLiteral("Separado"), QStringLiteral("Viúvo")});
    estCiv.setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                      QStringLiteral("5")});
    EXPECT_EQ(estCiv.itemIndex(), 0);  // ESTCIV 1

    data.cds.edit();
    estCiv.button(4)->click();
    EXPECT_EQ(data[QStringLiteral("ESTCIV")].asInteger(), 5);
    data.cds.post();
    EXPECT_EQ(estCiv.itemIndex(), 4);
    data.cds.next();
    EXPECT_EQ(estCiv.itemIndex(), 0);
    EXPECT_FALSE(estCiv.button(4)->isChecked());
    data.cds.prior();
    EXPECT_EQ(estCiv.itemIndex(), 4);
    EXPECT_EQ(estCiv.value(), QStringLiteral("5"));

    // A value no item lists shows no item.
    data.cds.edit();
    data[QStringLiteral("ESTCIV")].setAsInteger(9);
    EXPECT_EQ(estCiv.itemIndex(), -1);
    // Browsing: a click changes nothing.
    data.cds.cancel();
    estCiv.button(1)->click();
    EXPECT_EQ(estCiv.itemIndex(), 4);
    EXPECT_EQ(data[QStringLiteral("ESTCIV")].asInteger(), 5);
}

TEST_F(BoundControls, RadioGroupWithoutValuesStoresTheCaption)
{
    DBRadioGroup pagDec(&data.ds, QStringLiteral("PAGDEC"), QStringLiteral("Adiant Décimo"));
    pagDec.setItems({QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("M")});
    pagDec.setColumns(3);
    data.cds.edit();
    pagDec.setItemIndex(2);
    EXPECT_EQ(data[QStringLiteral("PAGDEC")].asString(), QStringLiteral("M"));
}

TEST_F(BoundControls, PlainRadioGroupWithoutDataSource)
{
    DBRadioGroup filtro(QStringLiteral("Filtro"));
    filtro.setItems({QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")});
    int chosen = -1;
    QObject::connect(&filtro, &DBRadioGroup::itemChosen, [&](int i) { chosen = i; });
    filtro.button(1)->click();
    EXPECT_EQ(filtro.itemIndex(), 1);
    EXPECT_EQ(chosen, 1);
}

TEST_F(BoundControls, LookupComboStoresTheKeyShowsTheListTextAndMovesTheList)
{
    ClientDataSet estados(QStringLiteral("CDS_Estados"));
    estados.addFieldDef(QStringLiteral("SIGLA"), FieldType::FixedChar, 2);
    estados.addFieldDef(QStringLiteral("NOME"), FieldType::String, 30);
    estados.createDataSet();
    for (const auto &[sigla, nome] : {std::pair{"BA", "Bahia"}, {"PE", "Pernambuco"}, {"SP", "São Paulo"}}) {
        estados.append();
        estados.fieldByName(QStringLiteral("SIGLA")).setAsString(QString::fromUtf8(sigla));
        estados.fieldByName(QStringLiteral("NOME")).setAsString(QString::fromUtf8(nome));
        estados.post();
    }
    estados.first();
    DataSource dsEstados(&estados);

    DBLookupComboBox uf;
    uf.setDataSource(&data.ds);
    uf.setDataField(QStringLiteral("UF"));
    uf.setLookup(&dsEstados, QStringLiteral("SIGLA"), QStringLiteral("NOME"));
    ASSERT_EQ(uf.count(), 3);
    EXPECT_EQ(uf.currentText(), QStringLiteral("Bahia"));
    data.cds.next();
    EXPECT_EQ(uf.currentText(), QStringLiteral("São Paulo"));

    data.cds.edit();
    uf.setKeyValue(QStringLiteral("PE"));
    EXPECT_EQ(data[QStringLiteral("UF")].asString(), QStringLiteral("PE"));
    EXPECT_EQ(uf.currentText(), QStringLiteral("Pernambuco"));
    EXPECT_EQ(estados.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Pernambuco"));
    data.cds.post();

    // A key the list lacks shows nothing; the list reopening is followed.
    data.cds.edit();
    data[QStringLiteral("UF")].setAsString(QStringLiteral("XX"));
    EXPECT_EQ(uf.currentIndex(), -1);
    data.cds.cancel();
    estados.close();
    EXPECT_EQ(uf.count(), 0);
}

TEST_F(BoundControls, MemoWritesWhenLeftAndBeforeSave)
{
    DBMemo obs(&data.ds, QStringLiteral("OBS"));
    EXPECT_TRUE(obs.isReadOnly());
    data.cds.edit();
    EXPECT_FALSE(obs.isReadOnly());
    obs.setPlainText(QStringLiteral("linha 1\nlinha 2"));
    EXPECT_TRUE(data[QStringLiteral("OBS")].isNull());
    FieldDataLink::updateRecord(&data.cds);
    EXPECT_EQ(data[QStringLiteral("OBS")].asString(), QStringLiteral("linha 1\nlinha 2"));
}

TEST_F(BoundControls, ImageStoresJpegAndRefusesAFileThatIsNoPicture)
{
    QTemporaryDir dir;
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    const QString jpg = dir.filePath(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(red.save(png));
    ASSERT_TRUE(red.save(jpg));
    const QString text = dir.filePath(QStringLiteral("nota.txt"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("não é uma imagem");
    }

    DBImage foto(&data.ds, QStringLiteral("FOTO"));
    foto.resize(100, 100);
    data.cds.edit();
    foto.loadFromFile(jpg);
    QFile jpgFile(jpg);
    ASSERT_TRUE(jpgFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(data[QStringLiteral("FOTO")].value().toByteArray(), jpgFile.readAll());  // byte for byte
    EXPECT_EQ(foto.picture().size(), QSize(40, 20));

    foto.loadFromFile(png);  // converted to JPEG
    const QByteArray stored = data[QStringLiteral("FOTO")].value().toByteArray();
    EXPECT_TRUE(stored.startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(QImage::fromData(stored).size(), QSize(40, 20));

    EXPECT_THROW(foto.loadFromFile(text), DataSetError);
    EXPECT_EQ(data[QStringLiteral("FOTO")].value().toByteArray(), stored);

    foto.clearPicture();
    EXPECT_TRUE(foto.picture().isNull());
    EXPECT_TRUE(data[QStringLiteral("FOTO")].isNull());
}

TEST_F(BoundControls, TimeEditUsesTheHourMask)
{
    DBEdit hora(&data.ds, QStringLiteral("HORA"));
    data.cds.edit();
    EXPECT_EQ(hora.inputMask(), QStringLiteral("09:99;_"));
    typeText(&hora, QStringLiteral("2359"));
    leave(&hora);
    EXPECT_EQ(data[QStringLiteral("HORA")].asTime(), QTime(23, 59));
    data.cds.post();
    EXPECT_EQ(hora.displayText(), QStringLiteral("23:59"));
}

} // namespace

namespace {

TEST(MoneyEdit, ShowsTheBrazilianFormAndReadsWhatAClerkTypes)
{
    test::ScopedPrompter prompter;
    ClientDataSet cds(QStringLiteral("CDS_Salarios"));
    cds.addFieldDef(QStringLiteral("CODIGO"), FieldType::Integer, 0, true);
    cds.addFieldDef(QStringLiteral("SALARIO"), FieldType::Currency);
    cds.createDataSet();
    DataSource ds(&cds);
    cds.append();
    cds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(1);
    cds.fieldByName(QStringLiteral("SALARIO")).setAsCurrency(Currency::fromInt(1518));
    cds.post();
    DBEdit salario(&ds, QStringLiteral("SALARIO"));
    EXPECT_EQ(salario.text(), QStringLiteral("1.518,00"));  // browsing

    const struct {
        const char *typed;
        const char *stored;  // as plain text, four decimals
        const char *shown;   // shown back while editing
    } cases[] = {
        {"1.518", "1518.0000", "1.518,00"},       // dots that group thousands
        {"1.234.567,89", "1234567.8900", "1.234.567,89"},
        {"1518,5", "1518.5000", "1.518,50"},
        {"1518.5", "1518.5000", "1.518,50"},      // a lone dot before decimals stays a point
        {"0,1234", "0.1234", "0,1234"},           // a rate keeps its decimals
        {"2.000,00", "2000.0000", "2.000,00"},
    };
    cds.edit();
    EXPECT_EQ(salario.text(), QStringLiteral("1.518,00"));  // editing
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        salario.setText(QString::fromLatin1(c.typed));
        salario.dataLink().setModified();
        ASSERT_TRUE(salario.commit());
        EXPECT_EQ(cds.fieldByName(QStringLiteral("SALARIO")).asCurrency().toSqlText(), QString::fromLatin1(c.stored));
        EXPECT_EQ(salario.text(), QString::fromLatin1(c.shown));
    }
    EXPECT_TRUE(prompter->messages().isEmpty());
}

TEST_F(BoundControls, EditsAreAsWideAsTheirFieldNotTheWindow)
{
    DBEdit nome(&data.ds, QStringLiteral("NOME"));      // 50 characters
    DBEdit cep(&data.ds, QStringLiteral("NUMCEP"));     // 8
    DBEdit uf(&data.ds, QStringLiteral("UF"));          // 2
    cep.setEditMask(QStringLiteral("00000-000;0;_"));
    EXPECT_LT(uf.maximumWidth(), cep.maximumWidth());
    EXPECT_LT(cep.maximumWidth(), nome.maximumWidth());
    EXPECT_LT(nome.maximumWidth(), 1000);
    // A width the screen set itself stays.
    DBEdit fixo;
    fixo.setMaximumWidth(130);
    fixo.setDataField(QStringLiteral("NOME"));
    fixo.setDataSource(&data.ds);
    EXPECT_EQ(fixo.maximumWidth(), 130);
}

} // namespace
