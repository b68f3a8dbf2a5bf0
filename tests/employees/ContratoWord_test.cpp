// The contract run: a word-processor contract (.docx) filled for each marked
// employee, the marks, and the templates' rich text read back.
#include "app/ShellFixture.h"
#include "employees/ContratoWord.h"
#include "employees/ModeloFormulario.h"
#include "data/Dados.h"
#include "platform/office/PacoteZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace zuzaz::test {
namespace {

// Literals in this file hold accented UTF-8 text, so they are decoded as UTF-8 here. Comparisons
// with names and messages such as "JOSÉ DA SILVA" depend on it.
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// The declaration that binds the w: prefix. Without it QXmlStreamReader, which checks namespaces,
// reports an undeclared prefix and textos() fails its error check.
const QString W = S("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"");

// A document body of paragraphs, each a list of runs; a run starting with '*' is bold.
QString documento(const QList<QStringList> &paragrafos)
{
    QString xml = S("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document ") + W + S("><w:body>");
    for (const QStringList &runs : paragrafos) {
        xml += S("<w:p>");
        // The run is taken by value because the '*' is cut off it below; the caller's lists stay
        // as they were.
        for (QString r : runs) {
            const bool negrito = r.startsWith(u'*');
            if (negrito)
                r.remove(0, 1);
            // Escaping lets a run hold <, > or & and still be text in the XML. The split into
            // separate w:r elements is kept exactly as the list gives it, which is how a key ends
            // up cut in pieces.
            xml += S("<w:r>") + (negrito ? S("<w:rPr><w:b/></w:rPr>") : QString()) + S("<w:t>") +
                   r.toHtmlEscaped() + S("</w:t></w:r>");
        }
        xml += S("</w:p>");
    }
    return xml + S("</w:body></w:document>");
}

// The text of each paragraph, as the word processor shows it.
QStringList textos(const QString &xml)
{
    // Walks the stream once: a paragraph start empties the buffer, each w:t adds to it, the
    // paragraph end stores it. name() is the local name, so "p" matches w:p. readElementText()
    // joins plain text and CDATA, skips comments and leaves the reader at the closing w:t. An
    // empty paragraph still gives an entry, so indexes match paragraph positions.
    QStringList r;
    QXmlStreamReader x(xml);
    QString atual;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"p")
            atual.clear();
        else if (x.isStartElement() && x.name() == u"t")
            atual += x.readElementText();
        else if (x.isEndElement() && x.name() == u"p")
            r << atual;
    }
    // atEnd() is also true after a parse error, so the loop stops quietly on broken XML. This
    // check tells a short list from a damaged document.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return r;
}

TEST(PreencheDocumento, KeysFoundAcrossRunsFirstPlaceOnlyAndInOrder)
{
    // One fill: the paragraphs as runs, the substitutions in order, the text expected per
    // paragraph, and the keys expected back because no place was left for them.
    struct Caso {
        const char *nome;
        QList<QStringList> paragrafos;
        QList<SubstituicaoTexto> subs;
        QStringList esperado;
        QStringList semLugar;
    };
    // Each substitution is used up by one place. In the second case the first @CIDADE entry takes
    // paragraph one (Goiânia) and the second entry takes paragraph two (Anápolis), while the
    // single @CPF entry fills only paragraph one and leaves the later @CPF standing. In the first
    // case "@N", "OM" and "E" lie in three runs and still count as @NOME.
    const QList<Caso> casos = {
        {"split over three runs, one bold",
         {{S("Eu, @N"), S("*OM"), S("E, CPF @C"), S("PF.")}},
         {{S("@NOME"), S("JOSÉ DA SILVA")}, {S("@CPF"), S("12345678909")}},
         {S("Eu, JOSÉ DA SILVA, CPF 12345678909.")},
         {}},
        {"first remaining place: a key twice keeps the second, @CIDADE twice takes two values",
         {{S("@CIDADE e @CPF")}, {S("@CPF em @CIDADE")}},
         {{S("@CIDADE"), S("Goiânia")}, {S("@CPF"), S("111")}, {S("@CIDADE"), S("Anápolis")}},
         {S("Goiânia e 111"), S("@CPF em Anápolis")},
         {}},
        {"@NOME does not take the start of @NOME1, whichever comes first; letters in any case",
         {{S("@NOME1 assina"), S("por @nome")}},
         {{S("@NOME"), S("ANA")}, {S("@NOME1"), S("ANA")}},
         {S("ANA assinapor ANA")},
         {}},
        {"values with markup characters stay text; a key with no place is reported",
         {{S("Cargo: @CARGO")}},
         {{S("@CARGO"), S("Auxiliar <A&B>")}, {S("@LINHA1"), S("x")}},
         {S("Cargo: Auxiliar <A&B>")},
         {S("@LINHA1")}},
        {"no key across paragraphs",
         {{S("fim @NO")}, {S("ME")}},
         {{S("@NOME"), S("X")}},
         {S("fim @NO"), S("ME")},
         {S("@NOME")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QString xml = documento(c.paragrafos);
        // The fill changes xml in place and returns the keys that found no place, so both results
        // are checked: the list here, the text through textos().
        const QStringList semLugar = preencheDocumentoXml(xml, c.subs);
        EXPECT_EQ(semLugar, c.semLugar);
        const QStringList lidos = textos(xml);
        // Joined, the lists compare as one string. No expected text holds '|', so a paragraph lost
        // or added also shows up as a difference.
        EXPECT_EQ(lidos.join(u'|'), c.esperado.join(u'|'));
    }
    // A run keeps its formatting and the blanks around the value survive.
    QString xml = documento({{S("*  @NOME  ")}});
    // Without xml:space="preserve" a word processor may drop the blanks at the ends of a w:t, so "
    // Ana  " would lose its two blanks on either side. The same string proves that the bold
    // property still precedes the text.
    preencheDocumentoXml(xml, {{S("@NOME"), S("Ana")}});
    EXPECT_TRUE(xml.contains(S("<w:b/></w:rPr><w:t xml:space=\"preserve\">  Ana  </w:t>"))) << xml.toStdString();
}

// A comment or a CDATA section inside a run's text is part of the text the fill replaces:
// nothing of the run is left behind to show twice.
TEST(PreencheDocumento, CommentsAndCdataInsideARunDoNotRepeatItsText)
{
    // The one w:t holds text, a comment, text, a CDATA section and text again. Read together it
    // says "Eu, @NOME, CPF <x> @CPF.", and after the fill the literal <x> must still be text, not
    // a tag.
    const QString corpo = S("<?xml version=\"1.0\"?><w:document ") + W +
                          S("><w:body><w:p><w:r><w:t>Eu, <!-- nota -->@NOME, <![CDATA[CPF <x>]]> @CPF.</w:t></w:r>"
                            "</w:p></w:body></w:document>");
    QString xml = corpo;
    EXPECT_TRUE(preencheDocumentoXml(xml, {{S("@NOME"), S("ANA")}, {S("@CPF"), S("111")}}).isEmpty());
    EXPECT_EQ(textos(xml), QStringList{S("Eu, ANA, CPF <x> 111.")}) << xml.toStdString();
}

// A template is a zip package: parts that step out of it, or that inflate past what a
// document holds (one part, or many together), are refused before anything is inflated
// into memory.
TEST(PacoteModelo, HostilePackagesAreRefusedByNameAndSize)
{
    QTemporaryDir pasta;
    const QByteArray doc = documento({{S("@NOME")}}).toUtf8();
    // Fifty MiB of zeros deflates to very little, which makes a package that is small on disk and
    // large once inflated. One block is within the bounds, two joined in one part (100 MiB) break
    // the bound per part, and three separate parts (150 MiB) break the 128 MB total.
    const QByteArray zeros(50 * 1024 * 1024, '\0');
    // A good word/document.xml comes first in each case, so the refusal can only come from the
    // parts after it.
    const struct {
        const char *nome;
        QList<office::PartePacote> partes;
        const char *motivo;
    } casos[] = {
        {"step up", {{S("word/document.xml"), doc}, {S("../../.bashrc"), "x"}}, "aponta para fora"},
        {"step up inside", {{S("word/document.xml"), doc}, {S("word/../../x"), "x"}}, "aponta para fora"},
        {"absolute", {{S("word/document.xml"), doc}, {S("/etc/x"), "x"}}, "aponta para fora"},
        {"drive", {{S("word/document.xml"), doc}, {S("C:/x"), "x"}}, "aponta para fora"},
        {"one part past its bound", {{S("word/document.xml"), doc}, {S("word/media/a.bin"), zeros + zeros}},
         "parte grande demais"},
        {"parts past the total", {{S("word/document.xml"), doc}, {S("a.bin"), zeros}, {S("b.bin"), zeros},
                                  {S("c.bin"), zeros}},
         "descompactado passa de 128 MB"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = pasta.filePath(S(c.nome) + S(".docx"));
        // Written outside the try, so that a failure to build the package fails the test and is
        // not taken for the refusal by lePacote().
        office::gravaPacote(arquivo, c.partes);
        // Shows that the size on disk gives no hint of the inflated size; the refusal has to rest
        // on what the parts inflate to.
        EXPECT_LT(QFileInfo(arquivo).size(), 2 * 1024 * 1024) << "a small file";
        try {
            office::lePacote(arquivo);
            ADD_FAILURE() << "read";
        } catch (const office::ErroPacote &e) {
            EXPECT_TRUE(e.mensagem().contains(S(c.motivo))) << e.mensagem().toStdString();
        }
    }
    // A file that is not a package, or one cut short, is refused in Portuguese.
    const QString bomInteiro = pasta.filePath(S("inteiro.docx"));
    office::gravaPacote(bomInteiro, {{S("word/document.xml"), doc}});
    QFile inteiro(bomInteiro);
    ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
    const QByteArray bytes = inteiro.readAll();
    // A zip ends with its end-of-central-directory record, at least 22 bytes long. Cutting 30
    // bytes takes that record away while the start still looks like a package, so the two cases
    // need different messages: wrong format for the plain text, incomplete or damaged for the cut
    // file.
    const struct {
        const char *nome;
        QByteArray bytes;
        const char *motivo;
    } quebrados[] = {
        {"texto", QByteArray("isto não é um documento"), "(não está no formato de um documento do Word, .docx)."},
        {"cortado", bytes.left(bytes.size() - 30), "não é um documento válido (o arquivo está incompleto ou danificado)."},
    };
    for (const auto &q : quebrados) {
        SCOPED_TRACE(q.nome);
        const QString arquivo = pasta.filePath(S(q.nome) + S(".docx"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(q.bytes);
        // Closed before the read below, since bytes still in QFile's buffer would not be on disk
        // yet.
        f.close();
        try {
            office::lePacote(arquivo);
            ADD_FAILURE() << "read";
        } catch (const office::ErroPacote &e) {
            // Only the end of the message is compared, which leaves the words before it free.
            EXPECT_TRUE(e.mensagem().endsWith(S(q.motivo))) << e.mensagem().toStdString();
        }
    }
    // A document text cut short says so, not the XML reader's English.
    QString cortado = documento({{S("@NOME")}});
    // The two closing tags, </w:body> and </w:document>, take 9 + 13 = 22 characters. Removing 20
    // leaves a bare "</", so the text stops in the middle of a tag.
    cortado.chop(20);
    try {
        preencheDocumentoXml(cortado, {{S("@NOME"), S("ANA")}});
        ADD_FAILURE() << "filled";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  S("O texto do documento está danificado: o texto termina antes do fim (o arquivo está incompleto)."));
    }

    // A document within the bounds reads whole.
    const QString bom = pasta.filePath(S("bom.docx"));
    // The same 50 MiB block as above, once: this guards against bounds set so tight that a
    // document with a large picture is refused.
    office::gravaPacote(bom, {{S("word/document.xml"), doc}, {S("word/media/a.bin"), zeros}});
    EXPECT_EQ(office::lePacote(bom).size(), 2);
}

TEST(ContratoWord, FileNameAndMaritalStatus)
{
    // The code is padded with zeros to six digits, and a longer one is kept whole: 123 gives
    // 000123, 1234567 stays as it is. Cutting it would let two employees share a file.
    EXPECT_EQ(nomeArquivoContrato(123), S("000123.docx"));
    EXPECT_EQ(nomeArquivoContrato(1234567), S("1234567.docx"));
    // The two blanks after "Casado" are part of the value and reach the contract, where a later
    // test expects ", Casado  , residente". A code without a name, such as 0, gives an empty text
    // and no error.
    EXPECT_EQ(estadoCivilContrato(2), S("Casado  "));
    EXPECT_EQ(estadoCivilContrato(5), S("Viuvo"));
    EXPECT_EQ(estadoCivilContrato(0), QString());
    EXPECT_EQ(proximaMarcaContrato(S("N")), S("S"));
    // A null mark steps to N, not S, so a row that was never marked takes two steps to become
    // marked.
    EXPECT_EQ(proximaMarcaContrato(QString()), S("N"));
    EXPECT_EQ(proximaMarcaContrato(S("S")), S("N"));
}

// The CPF goes into the contract punctuated, however it was stored; what is not a CPF goes
// as stored.
TEST(ContratoWord, CpfIsPunctuated)
{
    // Ten digits are padded on the left before the punctuation: 5392047810 becomes 05392047810 and
    // then 053.920.478-10. A CPF already punctuated comes out the same, so the stored form does
    // not matter.
    const struct {
        const char *guardado, *noContrato;
    } casos[] = {
        {"31847620507", "318.476.205-07"},
        {"318.476.205-07", "318.476.205-07"},
        {"5392047810", "053.920.478-10"},  // stored without its leading zero
        {"", ""},
        {"123456789012", "123456789012"},  // twelve digits: not a CPF
        {"ISENTO", "ISENTO"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(cpfContrato(S(c.guardado)), S(c.noContrato)) << c.guardado;
}

// The keys of a contract file on record, once each, the contract's city last; the word processor split
// some of them.
QString modeloContrato()
{
    // The tests index these paragraphs: 0 has the number, 1 the person, 4 the free lines, 5 the
    // closing, so keep their order. @NACI, @CTPS and @SALARIO are split between runs on purpose.
    // @CARGO/@CARGO1 and @NOME/@NOME1 check that a short key does not eat the start of a longer
    // one, and the second @CIDADE must get the contract's city.
    return documento({{S("CONTRATO Nº @CONTRATO")},
                      {S("@NOME, @N"), S("*ACI"), S(", @ECIV, residente em @ENDERECO, CEP @CEP, @CIDADE,")},
                      {S("CPF @CPF, RG @RG, CTPS @CT"), S("PS série @SERIE, admitido como @CARGO")},
                      {S("salário R$ @SAL"), S("ARIO, jornada @JORNADA horas; @CARGO1")},
                      {S("@LINHA1 @LINHA2 @LINHA3")},
                      {S("@CIDADE, data. @NOME1")}});
}

void gravaModelo(const QString &arquivo, const QString &xml)
{
    // Part order matters to the tests: after a run they read partes[1] as the document and
    // partes[2] as the styles. The styles part is there to prove that a part the fill has no
    // business with comes back byte for byte.
    office::gravaPacote(arquivo,
                        {{S("[Content_Types].xml"),
                          S("<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                            "content-types\"><Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>")
                              .toUtf8()},
                         {S("word/document.xml"), xml.toUtf8()},
                         {S("word/styles.xml"), QByteArray("<w:styles/>")}},
                        false);
}

// GoogleTest builds a new fixture for each test, so pasta starts empty every time and is deleted
// with the fixture.
class ContratoDemo : public ShellFixture {
protected:
    QTemporaryDir pasta;
    // In order: the contract number, its city, and the texts for @LINHA1 to @LINHA3. The slash in
    // the number does no harm to file names, as those are made from the employee code.
    TextoContrato contrato{S("CT-2026/01"), S("Brasília"), S("Primeira"), S("Segunda"), S("Terceira")};

    void SetUp() override
    {
        ShellFixture::SetUp();
        demo();
    }
    db::Connection &conn() { return dados->TOLV.connection(); }
    // The codes marked S in one company, as text and sorted by CODIGO, so they can be compared
    // directly with another query in the same order.
    QStringList marcados(int empresa)
    {
        QStringList r;
        for (const auto &row : exec(S("select CODIGO from FUNCIONARIOS where EMP = ? and IMPRIM = 'S' order by CODIGO"),
                                    {empresa})
                                   .rows)
            r << row[0].toString();
        return r;
    }
};

TEST_F(ContratoDemo, MarksStayInTheCompany)
{
    const int total = scalar(S("select count(*) from FUNCIONARIOS where EMP = 1")).toInt();
    // The code range and the "all marked" checks below mean little on a nearly empty company, so
    // the test stops here if the data is too small.
    ASSERT_GT(total, 3);
    // Counted before any marking and compared again at the end: a statement that forgot the
    // company would change this number.
    const int outras = scalar(S("select count(*) from FUNCIONARIOS where EMP <> 1 and IMPRIM = 'S'")).toInt();
    EXPECT_EQ(marcaTodosContrato(conn(), 1, true), total);
    // A range of 0 to 0 must leave the marks as they are; the count right after is still the whole
    // company.
    marcaContratoPorCodigo(conn(), 1, 0, 0);
    EXPECT_EQ(marcados(1).size(), total);
    marcaTodosContrato(conn(), 1, false);
    EXPECT_TRUE(marcados(1).isEmpty());
    // The expected codes are read from the table, since a number between 2 and 4 may not be in
    // use. SQL's between includes both ends, so the marking must too.
    const auto entre = exec(S("select CODIGO from FUNCIONARIOS where EMP = 1 and CODIGO between 2 and 4 order by 1"));
    marcaContratoPorCodigo(conn(), 1, 2, 4);
    QStringList esperado;
    for (const auto &row : entre.rows)
        esperado << row[0].toString();
    EXPECT_EQ(marcados(1), esperado);
    marcaTodosContrato(conn(), 1, false);
    const QDate adm = scalar(S("select min(ADMISSAO) from FUNCIONARIOS where EMP = 1")).toDate();
    const int mesmoDia = scalar(S("select count(*) from FUNCIONARIOS where EMP = 1 and ADMISSAO = ?"), {adm}).toInt();
    // Both ends are the same day, the earliest admission, so this passes only if the range
    // includes its limits. The returned count is the number of employees admitted that day.
    EXPECT_EQ(marcaContratoPorAdmissao(conn(), 1, adm, adm), mesmoDia);
    EXPECT_EQ(scalar(S("select count(*) from FUNCIONARIOS where EMP <> 1 and IMPRIM = 'S'")).toInt(), outras);
}

TEST_F(ContratoDemo, OneFilledCopyPerMarkedEmployeeAndTheNumberStored)
{
    const QString modelo = pasta.filePath(S("CONTRATO.DOCX"));
    gravaModelo(modelo, modeloContrato());
    const QString saida = pasta.filePath(S("DOC"));
    marcaTodosContrato(conn(), 1, false);
    // Nobody marked: nothing written, nothing asked.
    EXPECT_TRUE(geraContratos(conn(), 1, 1, contrato, modelo, saida).arquivos.isEmpty());
    // The output folder is not even created when there is nothing to write, although the template
    // itself is good.
    EXPECT_FALSE(QFileInfo::exists(saida));

    // Read before the run on purpose: dois keeps the old CONTRATO value, which the first set of
    // documents must show even though the run then stores a new one.
    const auto dois = exec(S("select first 2 CODIGO, NOME, CONTRATO, NOMCID from FUNCIONARIOS where EMP = 1 order by CODIGO"));
    // Stops the test here because rows[0] and rows[1] are used without further checks.
    ASSERT_EQ(dois.rows.size(), 2u);
    for (const auto &row : dois.rows)
        exec(S("update FUNCIONARIOS set IMPRIM = 'S' where EMP = 1 and CODIGO = ?"), {row[0]});
    // The second has a marital status the contract does not name.
    exec(S("update FUNCIONARIOS set ESTCIV = 2 where EMP = 1 and CODIGO = ?"), {dois.rows[0][0]});
    exec(S("update FUNCIONARIOS set ESTCIV = 0 where EMP = 1 and CODIGO = ?"), {dois.rows[1][0]});

    const ResultadoContratos r = geraContratos(conn(), 1, 1, contrato, modelo, saida);
    ASSERT_EQ(r.arquivos.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const int codigo = dois.rows[size_t(i)][0].toInt();
        const QString arquivo = QDir(saida).filePath(nomeArquivoContrato(codigo));
        EXPECT_EQ(r.arquivos[i], arquivo);
        // The filled contract holds personal data such as CPF, RG and salary, so group and others
        // must not be able to read the file.
        EXPECT_FALSE(QFileInfo(arquivo).permissions().testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QList<office::PartePacote> partes = office::lePacote(arquivo);
        ASSERT_EQ(partes.size(), 3);
        EXPECT_EQ(partes[2].dados, QByteArray("<w:styles/>"));
        const QStringList t = textos(QString::fromUtf8(partes[1].dados));
        const QString tudo = t.join(u'\n');
        // No '@' left means that every key of the template was filled, the split ones and the
        // repeated @CIDADE included.
        EXPECT_FALSE(tudo.contains(u'@')) << tudo.toStdString();
        const QString nome = dois.rows[size_t(i)][1].toString().trimmed();
        EXPECT_TRUE(t[1].startsWith(nome + S(", Brasileir")) || t[1].startsWith(nome + S(", ")));
        EXPECT_TRUE(t[5].startsWith(S("Brasília, data. ") + nome)) << t[5].toStdString();
        EXPECT_TRUE(t[4] == S("Primeira Segunda Terceira"));
        // @CONTRATO is filled with the number the employee had before the run. The new number goes
        // to the table, checked below, and shows up in the document only from the next run on.
        EXPECT_EQ(t[0], S("CONTRATO Nº ") + dois.rows[size_t(i)][2].toString().trimmed());
        // ESTCIV 2 puts in "Casado" with its two blanks; ESTCIV 0 puts in nothing, so the commas
        // around @ECIV meet with only a blank between them.
        if (i == 0)
            EXPECT_TRUE(t[1].contains(S(", Casado  , residente")));
        else
            EXPECT_TRUE(t[1].contains(S(", , residente")));
        EXPECT_EQ(scalar(S("select CONTRATO from FUNCIONARIOS where EMP = 1 and CODIGO = ?"), {codigo}).toString(),
                  contrato.numero);
    }
    // A second run fills @CONTRATO with the number stored by the first.
    geraContratos(conn(), 1, 1, contrato, modelo, saida);
    // The marks are still set after the first run, so the second one writes the same file names
    // again. Paragraph 0 now shows the number stored before, which proves both the storing and the
    // overwriting.
    const QStringList t = textos(QString::fromUtf8(
        office::lePacote(QDir(saida).filePath(nomeArquivoContrato(dois.rows[0][0].toInt())))[1].dados));
    EXPECT_EQ(t[0], S("CONTRATO Nº CT-2026/01"));
}

TEST_F(ContratoDemo, AddressFallsBackPartByPart)
{
    // Clears the marks first, so the list below holds just the two employees set up here, in code
    // order: a is f[0] and b is f[1].
    marcaTodosContrato(conn(), 1, false);
    const auto dois = exec(S("select first 2 CODIGO from FUNCIONARIOS where EMP = 1 order by CODIGO"));
    const int a = dois.rows[0][0].toInt(), b = dois.rows[1][0].toInt();
    // A street type the table does not have keeps the street and number the employee has.
    exec(S("update FUNCIONARIOS set IMPRIM = 'S', ES2200_62 = '9999', ENDERECO = 'DAS PALMEIRAS', NUMERO = '15' "
           "where EMP = 1 and CODIGO = ?"), {a});
    exec(S("update FUNCIONARIOS set IMPRIM = 'S', ES2200_62 = NULL, ENDERECO = NULL, NUMERO = NULL "
           "where EMP = 1 and CODIGO = ?"), {b});
    const QList<FuncionarioContrato> f = funcionariosMarcados(conn(), 1, 1);
    ASSERT_EQ(f.size(), 2);
    // Type, street and number each have their own fallback text. The unknown type '9999' costs the
    // first employee only the type, and the street and 15 stay; with all three null the second
    // gets three fallbacks. The blanks are compared exactly.
    EXPECT_EQ(f[0].endereco, S(" Tipo Log Não Definido  DAS PALMEIRAS, 15"));
    EXPECT_EQ(f[1].endereco, S(" Tipo Log Não Definido  Endereço não definido  Nr Não Informado "));
}

TEST_F(ContratoDemo, UnreadableTemplateWritesNothing)
{
    const QString saida = pasta.filePath(S("DOC"));
    // Everybody is marked so that the run has work to do; with nobody marked it would simply
    // return an empty list and prove nothing.
    marcaTodosContrato(conn(), 1, true);
    // Taken before the runs, since the failure must leave the stored contract numbers as they
    // were.
    const QVariant antes = scalar(S("select count(*) from FUNCIONARIOS where EMP = 1 and CONTRATO = ?"), {contrato.numero});
    const QString semModelo = pasta.filePath(S("nao-existe.docx"));
    const QString texto = pasta.filePath(S("texto.docx"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um documento");
    }
    // A missing file and a file that is no package must fail alike, with the same opening words.
    // The checks after the loop show that the template is read before the folder is made or a
    // number stored.
    for (const QString &modelo : {semModelo, texto}) {
        try {
            geraContratos(conn(), 1, 1, contrato, modelo, saida);
            ADD_FAILURE() << "a run without a template went on";
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(S("O modelo do contrato não pôde ser lido.")));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(saida));
    EXPECT_EQ(scalar(S("select count(*) from FUNCIONARIOS where EMP = 1 and CONTRATO = ?"), {contrato.numero}), antes);
}

TEST(ModeloFormulario, RtfIsReadThroughTheConverterAndRefusedWithoutIt)
{
    // \b and \b0 switch bold on and off around @nome, and \'e3 is a byte in hexadecimal, which in
    // code page 1252 is "ã". The key must come out in one piece inside the bold tags, or a later
    // search for it would miss.
    const QString rtf = S("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Declaro que "
                          "\\b @nome\\b0  reside em @cidade, S\\'e3o Jo\\'e3o.\\par Segunda linha\\par}");
    ASSERT_TRUE(textoEmRtf(rtf));
    const QString html = textoModeloParaHtml(rtf);
    EXPECT_TRUE(html.contains(S("<b>@nome</b>"))) << html.toStdString();
    // Either spelling is accepted, the entity or the character itself, as both show the same in
    // HTML.
    EXPECT_TRUE(html.contains(S("S&atilde;o Jo&atilde;o")) || html.contains(S("São João"))) << html.toStdString();
    EXPECT_TRUE(html.contains(S("Segunda linha")));

    try {
        rtfParaHtml(rtf, S("conversor-que-nao-existe"));
        ADD_FAILURE() << "no converter, no error";
    } catch (const ErroModeloFormulario &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(S("não está instalado"))) << e.what();
    }
    // A converter that runs past its time, or fails without a word, is said as such.
    QTemporaryDir pasta;
    // Small shell scripts stand in for the converter, one for each way to fail. In the slow one,
    // exec replaces the shell with sleep, so stopping the process stops the sleep as well and
    // leaves no child behind.
    const struct {
        const char *nome;
        const char *script;
        const char *motivo;
    } conversores[] = {
        {"lento", "#!/bin/sh\nexec sleep 20\n", "o programa não terminou em 1 segundo e foi interrompido."},
        {"mudo", "#!/bin/sh\nexit 1\n", "o programa terminou com o código de erro 1."},
        {"queixoso", "#!/bin/sh\necho 'texto RTF invalido' >&2\nexit 2\n",
         "o programa terminou com o código de erro 2: texto RTF invalido."},
    };
    for (const auto &c : conversores) {
        SCOPED_TRACE(c.nome);
        const QString programa = pasta.filePath(S(c.nome));
        {
            QFile f(programa);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.script);
        }
        // A newly created file has no execute permission, and without it the converter would fail
        // to start instead of failing in the way under test.
        ASSERT_TRUE(QFile::setPermissions(programa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        try {
            // The limit of 300 is reported as "1 segundo", so a limit below a second is never
            // shown as 0. What a script writes to its error output follows the exit code after a
            // colon, without the line break and closed with a full stop.
            rtfParaHtml(rtf, programa, 300);
            ADD_FAILURE() << "converted";
        } catch (const ErroModeloFormulario &e) {
            EXPECT_EQ(QString::fromStdString(e.what()),
                      S("O conversor \"%1\" não conseguiu ler o texto RTF deste modelo: %2 O texto gravado não foi "
                        "alterado.")
                          .arg(programa, S(c.motivo)));
        }
    }
    // HTML stays as stored; plain text is shown as plain text.
    const QString salvo = S("<html><body><p>a &amp; b</p></body></html>");
    EXPECT_EQ(textoModeloParaHtml(salvo), salvo);
    // Plain text is escaped first, so "<" shows as a character, and each line break becomes <br>.
    // The pre-wrap style keeps runs of blanks, which HTML would otherwise fold into one.
    EXPECT_EQ(textoModeloParaHtml(S("a < b\nc")), S("<p style=\"white-space: pre-wrap;\">a &lt; b<br>c</p>"));
}

} // namespace
} // namespace zuzaz::test
