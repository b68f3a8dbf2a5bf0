// The employee record's contract texts, marks and contract run, its attached documents
// and document types, and the document templates screen, driven on the demo.
#include "RegistroFixture.h"
#include "employees/ContratoWord.h"
#include "employees/screens/FuncContratos.h"
#include "employees/screens/FuncDocumentos.h"
#include "employees/screens/FuncNomeacoes.h"
#include "platform/widgets/DBRadioGroup.h"
#include "employees/screens/ModFormulario.h"
#include "employees/screens/ReguaEditor.h"
#include "employees/ReguaParagrafo.h"
#include "employees/ModeloFormulario.h"
#include "platform/office/PacoteZip.h"
#include "platform/currency/Currency.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"
#include "platform/system/PathMapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace zuzaz::test {
namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

// Screens as a clerk sees them, when ZUZAZ_GRAB_DIR names a folder.
void foto(QWidget *w, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (pasta.isEmpty())
        return;
    w->resize(1280, 860);
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(QDir(pasta).filePath(nome));
}

QByteArray documentoXml(const QString &corpo)
{
    return (S("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
              "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>") +
            corpo + S("</w:t></w:r></w:p></w:body></w:document>"))
        .toUtf8();
}

class DocumentosFuncionario : public RegistroFixture {
protected:
    QTemporaryDir velmo;

    void SetUp() override
    {
        RegistroFixture::SetUp();
        qputenv("VELMO_HOME", velmo.path().toUtf8());
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 15));
        abreRegistro(2);
    }
    void TearDown() override
    {
        qunsetenv("VELMO_HOME");
        RegistroFixture::TearDown();
    }
    QString marca(int codigo)
    {
        return scalar(S("select IMPRIM from FUNCIONARIOS where EMP = 1 and CODIGO = ?"), {codigo}).toString();
    }
};

TEST_F(DocumentosFuncionario, ContractTextsMarksAndTheRun)
{
    PainelContratos &p = *tela->Contratos;
    p.abre();
    const int antes = scalar(S("select count(*) from CONTRATO")).toInt();
    // "Novo" asks for the template first; a cancelled choice adds nothing.
    p.escolheModelo = [] { return QString(); };
    p.BarraContratos->BTNovo->click();
    EXPECT_EQ(p.Contrato_CDS->state(), DataSetState::Browse);

    const QString modelo = paths::mapPath(S("C:\\VELMO\\DOC\\CONTRATO.DOCX"));
    p.escolheModelo = [&] { return modelo; };
    p.BarraContratos->BTNovo->click();
    ASSERT_EQ(p.Contrato_CDS->state(), DataSetState::Insert);
    EXPECT_EQ(p.Contrato_CDS->fieldByName(S("MODELO")).asString(), modelo);
    p.Contrato_CDS->fieldByName(S("NUMERO")).setAsString(S("77/2026"));
    p.Contrato_CDS->fieldByName(S("DESCRICAO")).setAsString(S("Contrato por prazo determinado"));
    p.Contrato_CDS->fieldByName(S("CIDADE")).setAsString(S("Palmas"));
    p.Contrato_CDS->fieldByName(S("LINHA01")).setAsString(S("Cláusula única"));
    p.BarraContratos->BTSalvar->click();
    EXPECT_EQ(scalar(S("select count(*) from CONTRATO")).toInt(), antes + 1);
    ASSERT_TRUE(p.Contrato_CDS->locate(S("NUMERO"), {S("77/2026")}));

    // Marks: all, none, by code; a double click toggles one (empty gives "N").
    p.RBMarcarTodos->click();
    EXPECT_EQ(scalar(S("select count(*) from FUNCIONARIOS where EMP = 1 and IMPRIM is distinct from 'S'")).toInt(), 0);
    EXPECT_EQ(func().fieldByName(S("IMPRIM")).displayText(), S("Sim"));
    p.RBDesmarcarTodos->click();
    p.EdCodDe->setValue(2);
    p.EdCodAte->setValue(3);
    p.BTExecCodigo->click();
    EXPECT_EQ(scalar(S("select count(*) from FUNCIONARIOS where EMP = 1 and IMPRIM = 'S'")).toInt(), 2);
    EXPECT_EQ(marca(2), S("S"));
    ASSERT_TRUE(func().locate(S("CODIGO"), {3}));
    p.DBGrid12DblClick();
    EXPECT_EQ(marca(3), S("N"));
    exec(S("update FUNCIONARIOS set IMPRIM = null where EMP = 1 and CODIGO = 3"));
    carrega();
    ASSERT_TRUE(func().locate(S("CODIGO"), {3}));
    p.DBGrid12DblClick();
    EXPECT_EQ(marca(3), S("N"));

    // The run: no template on file is told, nothing written.
    prompter->clear();
    p.BTGerar->click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(S("O modelo do contrato não pôde ser lido."))) << prompter->messages()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(PainelContratos::pastaContratos()).filePath(S("000002.docx"))));

    const QString anterior = scalar(S("select CONTRATO from FUNCIONARIOS where EMP = 1 and CODIGO = 2")).toString().trimmed();
    QDir().mkpath(PainelContratos::pastaContratos());
    office::gravaPacote(modelo, {{S("word/document.xml"), documentoXml(S("@NOME - @CONTRATO - @CIDADE - @LINHA1 - @CIDADE"))}},
                        false);
    prompter->clear();
    p.BTGerar->click();
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(S("1 contrato(s) gerado(s) na pasta "))) << prompter->messages()[0].toStdString();
    const QString arquivo = QDir(PainelContratos::pastaContratos()).filePath(S("000002.docx"));
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    const QString xml = QString::fromUtf8(office::lePacote(arquivo)[0].dados);
    const QString nome = scalar(S("select NOME from FUNCIONARIOS where EMP = 1 and CODIGO = 2")).toString().trimmed();
    const QString cidade = scalar(S("select NOMCID from FUNCIONARIOS where EMP = 1 and CODIGO = 2")).toString().trimmed();
    EXPECT_TRUE(xml.contains(nome + S(" - ") + anterior + S(" - ") + cidade + S(" - Cláusula única - Palmas"))) << xml.toStdString();
    EXPECT_EQ(scalar(S("select CONTRATO from FUNCIONARIOS where EMP = 1 and CODIGO = 2")).toString(), S("77/2026"));
    ASSERT_TRUE(func().locate(S("CODIGO"), {2}));
    EXPECT_EQ(func().fieldByName(S("CONTRATO")).asString(), S("77/2026"));

    // Alter and delete the text.
    p.BarraContratos->BTAlterar->click();
    p.Contrato_CDS->fieldByName(S("CIDADE")).setAsString(S("Gurupi"));
    p.BarraContratos->BTSalvar->click();
    EXPECT_EQ(scalar(S("select CIDADE from CONTRATO where NUMERO = '77/2026'")).toString(), S("Gurupi"));
    ASSERT_TRUE(p.Contrato_CDS->locate(S("NUMERO"), {S("77/2026")}));
    prompter->answerConfirm(true);
    p.BarraContratos->BTExcluir->click();
    EXPECT_EQ(scalar(S("select count(*) from CONTRATO")).toInt(), antes);

    tela->PageControl1->setCurrentWidget(tela->CONTR);
    foto(tela.get(), S("funcionarios-contratos.png"));
}

// A contract row keeping the system's own template path shows the file as this machine names
// it, in the box and in the list.
TEST_F(DocumentosFuncionario, ContractTemplateShowsTheLocalFile)
{
    exec(S("insert into CONTRATO (NUMERO, DESCRICAO, DATA, CIDADE, MODELO) "
           "values ('88/2026', 'CONTRATO DE EXPERIENCIA', DATE '2026-12-01', 'PALMAS', 'C:\\VELMO\\DOC\\CONTRATO.DOCX')"));
    PainelContratos &p = *tela->Contratos;
    p.abre();
    ASSERT_TRUE(p.Contrato_CDS->locate(S("NUMERO"), {S("88/2026")}));
    const QString local = QDir::toNativeSeparators(paths::mapPath(S("C:\\VELMO\\DOC\\CONTRATO.DOCX")));
    EXPECT_EQ(p.EdModelo->text(), local);
    EXPECT_EQ(p.Contrato_CDS->fieldByName(S("MODELO")).displayText(), local);
    EXPECT_FALSE(p.EdModelo->text().contains(S("C:")));
    EXPECT_EQ(p.Contrato_CDS->fieldByName(S("MODELO")).asString().trimmed(), S("C:\\VELMO\\DOC\\CONTRATO.DOCX"))
        << "the row itself is left as it was";
}

TEST_F(DocumentosFuncionario, AttachedDocumentsAndTypes)
{
    PainelDocumentos &p = *tela->Documentos;
    p.abre();
    // Types: include, alter, delete.
    p.BarraTipos->BTNovo->click();
    p.TipoDoc_CDS->fieldByName(S("DESCRICAO")).setAsString(S("Atestado de saúde ocupacional"));
    p.TipoDoc_CDS->fieldByName(S("VALIDADE")).setValue(365);
    p.BarraTipos->BTSalvar->click();
    const int tipo = scalar(S("select CODIGO from TIPO_DOCTO where DESCRICAO = 'Atestado de saúde ocupacional'")).toInt();
    ASSERT_GT(tipo, 0);

    // A document: the choice cancelled adds nothing; chosen, it names the file, the employee and the time.
    EXPECT_FALSE(p.BTSalvar->isVisibleTo(&p));
    p.escolheArquivo = [] { return QString(); };
    p.BTIncluir->click();
    EXPECT_EQ(p.FuncDoc_CDS->state(), DataSetState::Browse);
    const QString arquivo = velmo.filePath(S("aso-2026.pdf"));
    p.escolheArquivo = [&] { return arquivo; };
    p.BTIncluir->click();
    ASSERT_EQ(p.FuncDoc_CDS->state(), DataSetState::Insert);
    EXPECT_TRUE(p.BTSalvar->isVisibleTo(&p));
    EXPECT_FALSE(p.BTIncluir->isVisibleTo(&p));
    EXPECT_FALSE(p.BTVisualizar->isVisibleTo(&p));
    p.FuncDoc_CDS->fieldByName(S("TIPO_DOC")).setValue(tipo);
    p.FuncDoc_CDS->fieldByName(S("DESCRICAO")).setAsString(S("ASO periódico"));
    p.FuncDoc_CDS->fieldByName(S("EMISSAO")).setValue(QDate(2026, 12, 1));
    p.FuncDoc_CDS->fieldByName(S("VENCTO")).setValue(QDate(2027, 12, 1));
    p.BTSalvar->click();
    const auto r = exec(S("select MATFUN, EMPRESA, PASTA_DOC, ANEXADO, HS_ANEXO, TIPO_DOC from FUNCIONARIOS_DOCTOS "
                          "where DESCRICAO = 'ASO periódico'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 2);
    EXPECT_EQ(r.rows[0][1].toInt(), 1);
    EXPECT_EQ(r.rows[0][2].toString(), arquivo);
    EXPECT_EQ(r.rows[0][3].toDate(), QDate(2026, 12, 15));
    EXPECT_FALSE(r.rows[0][4].isNull());
    EXPECT_EQ(r.rows[0][5].toInt(), tipo);
    EXPECT_EQ(p.LBArquivo->text(), arquivo);

    // The list follows the employee.
    tela->PageControl1->setCurrentWidget(tela->DOCPDF);
    foto(tela.get(), S("funcionarios-documentos.png"));
    ASSERT_TRUE(func().locate(S("CODIGO"), {3}));
    p.abre();
    EXPECT_TRUE(p.FuncDoc_CDS->isEmpty());
    ASSERT_TRUE(func().locate(S("CODIGO"), {2}));
    p.abre();
    ASSERT_EQ(p.FuncDoc_CDS->recordCount(), 1);

    // "Visualizar" hands the file to the viewer.
    QVariantMap pedido;
    registerAction(S("TFR_VerPDF"), [&](QWidget *, const QVariantMap &args) {
        pedido = args;
        return QVariant();
    });
    p.BTVisualizar->click();
    unregisterAction(S("TFR_VerPDF"));
    EXPECT_EQ(pedido.value(S("documento")).toString(), arquivo);

    prompter->answerConfirm(true);
    p.BTExcluir->click();
    EXPECT_EQ(scalar(S("select count(*) from FUNCIONARIOS_DOCTOS where MATFUN = 2")).toInt(), 0);
}

TEST_F(DocumentosFuncionario, TemplatesKeepTheirFormattingAndReadRtf)
{
    TFR_ModFormulario t;
    t.FormShow();
    const int antes = t.CDS_ModFormulario->recordCount();
    t.Barra->BTNovo->click();
    ASSERT_FALSE(t.Editor->isReadOnly());
    t.CDS_ModFormulario->fieldByName(S("NOME")).setAsString(S("Declaração de residência"));
    t.Editor->setPlainText(S("Declaro que @nome reside em @cidade."));
    QTextCursor c(t.Editor->document());
    c.movePosition(QTextCursor::NextWord, QTextCursor::MoveAnchor, 2);
    c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor, 2);
    t.Editor->setTextCursor(c);
    t.BTNegrito->click();
    t.BTCentro->click();
    const QString html = t.Editor->toHtml();
    t.Barra->BTSalvar->click();
    ASSERT_EQ(t.CDS_ModFormulario->state(), DataSetState::Browse);
    EXPECT_TRUE(t.Editor->isReadOnly());
    const auto r = exec(S("select TEXTO, EMPRESA, SITUACAO, ID_USUARIO_CAD, DATA_CAD from MOD_FORMULARIO where NOME = ?"),
                        {S("Declaração de residência")});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), html);
    EXPECT_EQ(r.rows[0][1].toInt(), 1);
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    EXPECT_EQ(r.rows[0][3].toInt(), sessao().CodUsuario);
    EXPECT_EQ(r.rows[0][4].toDate(), QDate(2026, 12, 15));

    // Read back on a new screen: the same text, bold and centre kept.
    exec(S("insert into MOD_FORMULARIO (EMPRESA, NOME, TEXTO, SITUACAO) values (1, 'Antigo em RTF', ?, 0)"),
         {S("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Recebi de \\b @empresa\\b0  a quantia.\\par}")});
    TFR_ModFormulario t2;
    t2.FormShow();
    EXPECT_EQ(t2.CDS_ModFormulario->recordCount(), antes + 2);
    ASSERT_TRUE(t2.CDS_ModFormulario->locate(S("NOME"), {S("Declaração de residência")}));
    EXPECT_EQ(t2.Editor->toHtml(), html);
    QTextCursor l(t2.Editor->document());
    l.movePosition(QTextCursor::NextWord, QTextCursor::MoveAnchor, 2);
    l.movePosition(QTextCursor::Right);
    EXPECT_EQ(l.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(t2.Editor->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(t2.CDS_ModFormulario->fieldByName(S("SITUACAO")).displayText(), S("Ativo"));

    ASSERT_TRUE(t2.CDS_ModFormulario->locate(S("NOME"), {S("Antigo em RTF")}));
    EXPECT_EQ(t2.CDS_ModFormulario->fieldByName(S("SITUACAO")).displayText(), S("Inativo"));
    EXPECT_TRUE(t2.Editor->toPlainText().contains(S("Recebi de @empresa a quantia"))) << t2.Editor->toPlainText().toStdString();
    // Saving it again keeps it as HTML from then on.
    t2.Barra->BTAlterar->click();
    t2.Barra->BTSalvar->click();
    EXPECT_TRUE(scalar(S("select TEXTO from MOD_FORMULARIO where NOME = 'Antigo em RTF'")).toString().startsWith(S("<!DOCTYPE")));

    // A template without text is refused and stays in edit.
    t2.Barra->BTNovo->click();
    t2.CDS_ModFormulario->fieldByName(S("NOME")).setAsString(S("Vazio"));
    prompter->clear();
    t2.Barra->BTSalvar->click();
    EXPECT_EQ(prompter->messages(), QStringList{S("Informe o texto do modelo.")});
    EXPECT_EQ(t2.CDS_ModFormulario->state(), DataSetState::Insert);
    t2.Barra->BTCancelar->click();
    EXPECT_EQ(scalar(S("select count(*) from MOD_FORMULARIO where NOME = 'Vazio'")).toInt(), 0);
    ASSERT_TRUE(t2.CDS_ModFormulario->locate(S("NOME"), {S("Declaração de residência")}));
    foto(&t2, S("modelos-formulario.png"));
}

TEST_F(DocumentosFuncionario, NominationsOpenActiveAndCloseWithBaixar)
{
    PainelNomeacoes &p = *tela->Nomeacoes;
    p.abre();
    ASSERT_FALSE(p.Cargos_CDS->isEmpty());
    ASSERT_FALSE(p.Setores_CDS->isEmpty());
    const QString funcao = p.Cargos_CDS->fieldByName(S("CODIGO")).asString();
    const QString salario3 = Currency::fromVariant(p.Cargos_CDS->fieldByName(S("SALARIO03")).value()).value().toBrazilian(2);
    const QString setor = p.Setores_CDS->fieldByName(S("CODIGO")).asString();

    // A new one cancelled leaves nothing.
    p.BTNova->click();
    ASSERT_EQ(p.CDS_FuncNomeia->state(), DataSetState::Insert);
    EXPECT_TRUE(p.EdDataFim->isReadOnly());
    EXPECT_TRUE(p.BTAnexar->isVisibleTo(&p));
    EXPECT_FALSE(p.BTVer->isVisibleTo(&p));
    p.BTCancelar->click();
    EXPECT_TRUE(p.CDS_FuncNomeia->isEmpty());

    p.BTNova->click();
    p.CDS_FuncNomeia->fieldByName(S("DATA_INI")).setValue(QDate(2026, 3, 1));
    prompter->clear();
    p.BTSalvar->click();
    EXPECT_EQ(prompter->messages(), QStringList{S("Informe o campo \"Para a Função\" da nomeação.")});
    EXPECT_EQ(p.CDS_FuncNomeia->state(), DataSetState::Insert);
    p.CDS_FuncNomeia->fieldByName(S("FUNCAO")).setAsString(funcao);
    p.CDS_FuncNomeia->fieldByName(S("NIVSAL")).setValue(3);
    p.CDS_FuncNomeia->fieldByName(S("SETOR")).setAsString(setor);
    p.CDS_FuncNomeia->fieldByName(S("PORTARIA")).setAsString(S("123/2026"));
    p.escolheArquivo = [] { return S("/srv/atos/portaria-123.pdf"); };
    p.BTAnexar->click();
    p.mostraNiveis();
    EXPECT_EQ(p.RGNivel->items().value(2), S("3 - ") + salario3);
    p.BTSalvar->click();
    ASSERT_EQ(p.CDS_FuncNomeia->state(), DataSetState::Browse);
    auto r = exec(S("select STATUS, MATFUN, EMPRESA, ARQUIVO, DATA_FIM from FUNCIONARIOS_NOMEIA where PORTARIA = '123/2026'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toString(), S("A"));
    EXPECT_EQ(r.rows[0][1].toInt(), 2);
    EXPECT_EQ(r.rows[0][2].toInt(), 1);
    EXPECT_EQ(r.rows[0][3].toString(), S("/srv/atos/portaria-123.pdf"));
    EXPECT_EQ(p.CDS_FuncNomeia->fieldByName(S("STATUS")).displayText(), S("Ativo"));

    p.BTBaixar->click();
    EXPECT_FALSE(p.EdDataFim->isReadOnly());
    p.CDS_FuncNomeia->fieldByName(S("DATA_FIM")).setValue(QDate(2026, 11, 30));
    p.BTSalvar->click();
    r = exec(S("select STATUS, DATA_FIM from FUNCIONARIOS_NOMEIA where PORTARIA = '123/2026'"));
    EXPECT_EQ(r.rows[0][0].toString(), S("B"));
    EXPECT_EQ(r.rows[0][1].toDate(), QDate(2026, 11, 30));
    EXPECT_EQ(p.CDS_FuncNomeia->fieldByName(S("STATUS")).displayText(), S("Baixado"));
    tela->PageControl1->setCurrentWidget(tela->TCM);
    foto(tela.get(), S("funcionarios-orgao-publico.png"));
}

} // namespace
} // namespace zuzaz::test

namespace zuzaz::test {
namespace {

// Drags a ruler marker as the clerk does: pressed, moved, released at `ate` (the ruler's x
// for the marker's centre).
void arrasta(QWidget *marca, int ate)
{
    auto envia = [marca](QEvent::Type tipo, const QPoint &p, Qt::MouseButton botao, Qt::MouseButtons botoes) {
        QMouseEvent e(tipo, p, marca->mapToGlobal(p), botao, botoes, Qt::NoModifier);
        QCoreApplication::sendEvent(marca, &e);
    };
    const int meio = marca->height() / 2;
    envia(QEvent::MouseButtonPress, QPoint(marca->width() / 2, meio), Qt::LeftButton, Qt::LeftButton);
    // The pointer's position in the marker as it stands after each move.
    envia(QEvent::MouseMove, QPoint(ate - marca->x(), meio), Qt::NoButton, Qt::LeftButton);
    envia(QEvent::MouseButtonRelease, QPoint(ate - marca->x(), meio), Qt::LeftButton, Qt::NoButton);
}

TEST_F(DocumentosFuncionario, TheRulerSetsIndentsKeptInTheTemplateAndInTheContractDocx)
{
    TFR_ModFormulario t;
    t.resize(1280, 860);
    t.show();
    t.FormShow();
    ReguaEditor &regua = *t.Regua;
    // Outside an edit the markers go back where the paragraph's indents stand.
    arrasta(regua.MarcaPrimeira, 60);
    EXPECT_EQ(regua.recuos(), RecuosParagrafo());

    t.Barra->BTNovo->click();
    t.CDS_ModFormulario->fieldByName(S("NOME")).setAsString(S("CONTRATO"));
    t.Editor->setPlainText(S("Contratado: @nome, portador do CPF @cpf.\nCláusula primeira: o salário."));
    t.Editor->moveCursor(QTextCursor::Start);
    // First line at 46 pixels (centre 46 + offset 5 - 6 -> 33 points), the others at 26 (15
    // points, left indent 15 - 33 = -18), the right marker 120 pixels in.
    arrasta(regua.MarcaPrimeira, 46);
    EXPECT_FALSE(regua.pressionado());
    EXPECT_EQ(regua.deslocamento(), regua.MarcaPrimeira->width() / 2);
    arrasta(regua.MarcaEsquerda, 26);
    const int largura = regua.contentsRect().width();
    arrasta(regua.MarcaDireita, largura - 120);
    const RecuosParagrafo r = regua.recuos();
    const int d = regua.deslocamento();
    EXPECT_EQ(r.primeiraLinha, recuoPrimeiraLinha(46 - d, d));
    EXPECT_EQ(r.esquerdo, recuoEsquerdo(26 - d, d, r.primeiraLinha));
    EXPECT_EQ(r.direito, recuoDireito(largura, d, largura - 120 - d));
    EXPECT_GT(r.primeiraLinha, 0);
    EXPECT_LT(r.esquerdo, 0);
    EXPECT_GT(r.direito, 0);
    const QTextBlockFormat f = t.Editor->document()->firstBlock().blockFormat();
    EXPECT_EQ(recuosDasMargens({f.leftMargin(), f.textIndent(), f.rightMargin()}), r);
    // Only the paragraph of the cursor.
    EXPECT_EQ(t.Editor->document()->lastBlock().blockFormat().leftMargin(), 0);
    t.Barra->BTSalvar->click();
    ASSERT_EQ(t.CDS_ModFormulario->state(), DataSetState::Browse);

    // Reopened on a new screen: the paragraph and the ruler show the same indents.
    TFR_ModFormulario t2;
    t2.show();
    t2.FormShow();
    ASSERT_TRUE(t2.CDS_ModFormulario->locate(S("NOME"), {S("CONTRATO")}));
    const QTextBlockFormat lido = t2.Editor->document()->firstBlock().blockFormat();
    EXPECT_EQ(recuosDasMargens({lido.leftMargin(), lido.textIndent(), lido.rightMargin()}), r);
    t2.Editor->moveCursor(QTextCursor::Start);
    EXPECT_EQ(t2.Regua->recuos(), r);

    // Written as the contract template and merged for a marked employee: the paragraph keeps
    // its indents in the .docx (twentieths of a point), the placeholders are filled.
    TFR_ModFormulario::escolheArquivoDocx = [](QWidget *, const QString &sugestao) {
        EXPECT_TRUE(sugestao.endsWith(S("CONTRATO.docx"))) << sugestao.toStdString();
        return PainelContratos::modeloContratos();
    };
    t2.BTDocx->click();
    EXPECT_EQ(prompter->messages().last(),
              S("Modelo gravado em ") + QDir::toNativeSeparators(PainelContratos::modeloContratos()));
    exec(S("update FUNCIONARIOS set IMPRIM = 'N' where EMP = 1"));
    exec(S("update FUNCIONARIOS set IMPRIM = 'S' where EMP = 1 and CODIGO = 2"));
    const ResultadoContratos res = geraContratos(dados->TOLV.connection(), 1, 1, TextoContrato{S("CT-1")},
                                                 PainelContratos::modeloContratos(), PainelContratos::pastaContratos());
    ASSERT_EQ(res.arquivos.size(), 1);
    QString xml;
    for (const office::PartePacote &p : office::lePacote(res.arquivos[0]))
        if (p.nome == S("word/document.xml"))
            xml = QString::fromUtf8(p.dados);
    const QString nome = scalar(S("select NOME from FUNCIONARIOS where EMP = 1 and CODIGO = 2")).toString().trimmed();
    EXPECT_TRUE(xml.contains(S("Contratado: ") + nome)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(S("<w:ind w:left=\"%1\" w:right=\"%2\" w:firstLine=\"%3\"/>")
                                 .arg((r.primeiraLinha + r.esquerdo) * 20)
                                 .arg(r.direito * 20)
                                 .arg(-r.esquerdo * 20)))
        << xml.toStdString();
    EXPECT_EQ(xml.count(S("<w:ind ")), 1) << "the second paragraph has no indent";
    foto(&t2, S("modelos-formulario-regua.png"));
}

// A template kept as RTF by the older program opens with each paragraph's own indents
// (first line, left, right: \fi, \li, \ri in twips), the ruler showing them; saved, it
// keeps them, and read again it shows the same.
TEST_F(DocumentosFuncionario, RtfTemplateKeepsItsParagraphIndents)
{
    // 1440 twips = 72 points; \fi-360 is a hanging first line of 18 points.
    const QString rtf = S("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red0\\green0"
                          "\\blue0;}\\viewkind4\\uc1\\pard\\fi720\\li1440\\ri600\\qj\\f0\\fs20 Primeiro par\\'e1grafo "
                          "do contrato, \\b @nome\\b0 .\\par\n"
                          "\\pard\\fi-360\\li720 Segundo, pendente\\line na mesma linha.\\par\n"
                          "\\pard Terceiro sem recuo.\\par\n"
                          "{\\li2880 Quarto, dentro de um grupo.\\par}\n"
                          "\\pard\\ri1200 Quinto, s\\'f3 \\'e0 direita.\\par\n}");
    exec(S("insert into MOD_FORMULARIO (EMPRESA, NOME, TEXTO, SITUACAO) values (1, 'Recuos em RTF', ?, 1)"), {rtf});
    // What each paragraph holds: its first words and its indents in points.
    struct Esperado {
        const char *inicio;
        RecuosParagrafo recuos;  // first line from the edge, the others from the first, right
    };
    const Esperado esperados[] = {
        {"Primeiro parágrafo", {108, -36, 30}},
        {"Segundo, pendente", {18, 18, 0}},
        {"Terceiro sem recuo", {0, 0, 0}},
        {"Quarto, dentro", {144, 0, 0}},
        {"Quinto, só à direita", {0, 0, 60}},
    };
    const auto confere = [&](TFR_ModFormulario &t, const char *quando) {
        SCOPED_TRACE(quando);
        QTextBlock b = t.Editor->document()->firstBlock();
        for (const Esperado &e : esperados) {
            while (b.isValid() && b.text().trimmed().isEmpty())
                b = b.next();
            ASSERT_TRUE(b.isValid()) << e.inicio;
            EXPECT_TRUE(b.text().trimmed().startsWith(S(e.inicio))) << b.text().toStdString();
            const QTextBlockFormat f = b.blockFormat();
            EXPECT_EQ(recuosDasMargens({f.leftMargin(), f.textIndent(), f.rightMargin()}), e.recuos) << e.inicio;
            b = b.next();
        }
        EXPECT_TRUE(t.Editor->toPlainText().contains(S("na mesma linha"))) << "the line break stays in its paragraph";
        EXPECT_FALSE(t.Editor->toPlainText().contains(QChar(MarcaFimParagrafoRtf)));
        // The ruler shows the paragraph the cursor is in.
        QTextCursor c(t.Editor->document()->firstBlock());
        t.Editor->setTextCursor(c);
        EXPECT_EQ(t.Regua->recuos(), esperados[0].recuos);
    };

    TFR_ModFormulario t;
    t.show();
    t.FormShow();
    ASSERT_TRUE(t.CDS_ModFormulario->locate(S("NOME"), {S("Recuos em RTF")}));
    confere(t, "read from RTF");
    t.Barra->BTAlterar->click();
    t.Barra->BTSalvar->click();
    ASSERT_EQ(t.CDS_ModFormulario->state(), DataSetState::Browse);
    EXPECT_FALSE(textoEmRtf(scalar(S("select TEXTO from MOD_FORMULARIO where NOME = 'Recuos em RTF'")).toString()));

    TFR_ModFormulario t2;
    t2.show();
    t2.FormShow();
    ASSERT_TRUE(t2.CDS_ModFormulario->locate(S("NOME"), {S("Recuos em RTF")}));
    confere(t2, "saved and read again");
}

// The legend offers the keys the contract run fills, one list for both: a template carrying
// every key the editor shows, written as the contract template and merged for an employee,
// keeps none of them raw, and each takes the employee's value (the CPF punctuated).
TEST_F(DocumentosFuncionario, EveryKeyTheEditorOffersIsFilledInTheContract)
{
    TFR_ModFormulario t;
    t.show();
    t.FormShow();
    QStringList chaves;
    for (QLabel *l : t.findChild<QWidget *>(S("GBLegenda"))->findChildren<QLabel *>())
        if (l->text().startsWith(u'@'))
            chaves << l->text().section(S(" = "), 0, 0);
    for (const char *k : {"@codigo", "@numero", "@bairro", "@admissao", "@funcao", "@data_atual", "@cpf", "@nome1"})
        EXPECT_TRUE(chaves.contains(S(k))) << k;
    // The run fills nothing the legend does not offer.
    for (const SubstituicaoTexto &s : substituicoesContrato(FuncionarioContrato{}, TextoContrato{}))
        EXPECT_TRUE(chaves.contains(s.chave, Qt::CaseInsensitive)) << s.chave.toStdString();

    t.Barra->BTNovo->click();
    t.CDS_ModFormulario->fieldByName(S("NOME")).setAsString(S("CONTRATO"));
    QString texto;
    for (const QString &k : chaves)
        texto += k.mid(1) + S("=[") + k + S("]\n");
    t.Editor->setPlainText(texto);
    t.Barra->BTSalvar->click();
    ASSERT_EQ(t.CDS_ModFormulario->state(), DataSetState::Browse);
    TFR_ModFormulario::escolheArquivoDocx = [](QWidget *, const QString &) { return PainelContratos::modeloContratos(); };
    t.BTDocx->click();

    exec(S("update FUNCIONARIOS set IMPRIM = 'N' where EMP = 1"));
    exec(S("update FUNCIONARIOS set IMPRIM = 'S', CPF = '05392047810', NUMERO = '125-A', BAIRRO = 'CENTRO', "
           "ADMISSAO = '2015-03-02' where EMP = 1 and CODIGO = 2"));
    const ResultadoContratos res = geraContratos(dados->TOLV.connection(), 1, 1, TextoContrato{S("CT-9")},
                                                 PainelContratos::modeloContratos(), PainelContratos::pastaContratos());
    ASSERT_EQ(res.arquivos.size(), 1);
    QString xml;
    for (const office::PartePacote &p : office::lePacote(res.arquivos[0]))
        if (p.nome == S("word/document.xml"))
            xml = QString::fromUtf8(p.dados);
    QString contrato;
    for (QXmlStreamReader x(xml); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"t")
            contrato += x.readElementText();
        else if (x.isEndElement() && x.name() == u"p")
            contrato += u'\n';
    }
    EXPECT_FALSE(contrato.contains(u'@')) << contrato.toStdString();
    const QString cargo = scalar(S("select C.NOMECARGO from FUNCIONARIOS F join CARGOSSALARIOS C on C.CODIGO = F.FUNCAO "
                                   "and C.EMPRESA = F.EMP and C.TABELA = 1 where F.EMP = 1 and F.CODIGO = 2"))
                              .toString()
                              .trimmed();
    const QString hoje = QDate::currentDate().toString(S("dd/MM/yyyy"));
    for (const QString &esperado : {S("codigo=[2]"), S("cpf=[053.920.478-10]"), S("numero=[125-A]"),
                                    S("bairro=[CENTRO]"), S("admissao=[02/03/2015]"), S("funcao=[") + cargo + S("]"),
                                    S("data_atual=[") + hoje + S("]")})
        EXPECT_TRUE(contrato.contains(esperado)) << esperado.toStdString() << "\n" << contrato.toStdString();
}

} // namespace
} // namespace zuzaz::test
