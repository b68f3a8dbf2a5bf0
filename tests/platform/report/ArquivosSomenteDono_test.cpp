// Every file the system writes is its owner's alone: the writers go through one place
// (abreSomenteDono, protegeArquivo), and each writer, under a umask that would leave a
// file open to everyone, leaves its file with mode 0600.
#include "platform/db/FbConnection.h"
#include "platform/office/PacoteZip.h"
#include "platform/office/WorkbookWriter.h"
#include "platform/report/PdfExport.h"
#include "platform/system/ListaRecusas.h"
#include "platform/textfile/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zuzaz;

namespace {

// What a writer left: the file's permission bits.
mode_t modo(const QString &arquivo)
{
    struct stat st {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0)
        return mode_t(-1);
    return st.st_mode & 0777;
}

class UmaskAberta : public ::testing::Test {
protected:
    mode_t anterior = 0;
    QTemporaryDir pasta;
    void SetUp() override { anterior = ::umask(0); }
    void TearDown() override { ::umask(anterior); }
    QString caminho(const char *nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
};

} // namespace

// The code that makes files on disk, and how each keeps them its owner's. A new writer
// that does not go through the shared place shows up here by name.
TEST(ArquivosGravados, EveryWriterOfFilesGoesThroughTheOwnerOnlyPlace)
{
    // file -> why its writes are owner-only
    const QHash<QString, QString> conhecidos{
        {QStringLiteral("platform/textfile/TextFile.cpp"), QStringLiteral("abreSomenteDono")},
        {QStringLiteral("platform/textfile/TextFile.h"), QStringLiteral("abreSomenteDono")},
        {QStringLiteral("platform/office/PacoteZip.cpp"), QStringLiteral("abreSomenteDono")},
        {QStringLiteral("platform/office/WorkbookWriter.cpp"), QStringLiteral("abreSomenteDono")},
        {QStringLiteral("platform/report/PdfExport.cpp"), QStringLiteral("abreSomenteDono")},
        {QStringLiteral("platform/db/FbConnection.cpp"), QStringLiteral("protegeArquivo")},
        {QStringLiteral("platform/db/CopiaBanco.cpp"), QStringLiteral("protegeArquivo")},
        {QStringLiteral("esocial/screens/GerarEsocial.cpp"), QStringLiteral("protegeArquivo")},
        // QTemporaryFile makes its files 0600; a QBuffer is memory
        {QStringLiteral("platform/system/Cofre.cpp"), QStringLiteral("QTemporaryFile")},
        {QStringLiteral("employees/ModeloFormulario.cpp"), QStringLiteral("QTemporaryFile")},
        {QStringLiteral("platform/widgets/DBImage.cpp"), QStringLiteral("buffer")},
    };
    static const QRegularExpression escrita(QStringLiteral(
        "QSaveFile|QIODevice::(WriteOnly|Append|ReadWrite)|QFile::copy|QFile::link|std::ofstream|\\bfopen\\s*\\(|"
        "CREATE DATABASE|QTemporaryFile|isc_action_svc_(backup|restore)|QPdfWriter\\s+\\w+\\s*\\(\\s*[A-Za-z_]*[Pp]ath"));
    const QString raiz = QStringLiteral(ZUZAZ_SOURCE_DIR "/src/");
    QStringList achados;
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    int arquivos = 0;
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        ++arquivos;
        const QString relativo = caminho.mid(raiz.size());
        int linha = 0;
        for (const QString &l : texto.split(QLatin1Char('\n'))) {
            ++linha;
            if (l.trimmed().startsWith(QLatin1String("//")) || !escrita.match(l).hasMatch())
                continue;
            const auto c = conhecidos.constFind(relativo);
            if (c == conhecidos.cend() || !texto.contains(*c))
                achados << QStringLiteral("%1:%2: %3").arg(relativo).arg(linha).arg(l.trimmed());
        }
    }
    EXPECT_GT(arquivos, 100);
    EXPECT_TRUE(achados.isEmpty()) << "file writers outside the owner-only place:\n"
                                   << achados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(UmaskAberta, EachWriterLeavesItsFileToItsOwnerAlone)
{
    ASSERT_TRUE(pasta.isValid());
    {
        TextFileWriter w;
        ASSERT_TRUE(w.open(caminho("dirf.txt")));
        w.writeLine(QStringLiteral("DIRF|2026|"));
        ASSERT_TRUE(w.commit());
    }
    office::gravaPacote(caminho("contrato.docx"), {{QStringLiteral("word/document.xml"), QByteArray("<w/>")}}, false);
    {
        office::WorkbookWriter w;
        w.writeText(0, 0, QStringLiteral("NOME"));
        QString erro;
        ASSERT_TRUE(w.save(caminho("planilha.xlsx"), &erro)) << erro.toStdString();
    }
    {
        report::PreparedReport r;
        report::PreparedPage p;
        p.number = 1;
        p.sizeMm = QSizeF(210, 297);
        r.pages << p;
        report::writePdf(r, caminho("relatorio.pdf"));
    }
    db::ConnectionParams banco;
    banco.database = caminho("BANCO.FDB");
    db::Connection::createDatabase(banco);
    const struct {
        const char *nome;
    } arquivos[] = {{"dirf.txt"}, {"contrato.docx"}, {"planilha.xlsx"}, {"relatorio.pdf"}, {"BANCO.FDB"}};
    for (const auto &a : arquivos) {
        SCOPED_TRACE(a.nome);
        EXPECT_EQ(modo(caminho(a.nome)), mode_t(0600));
    }

    // The whole list of a long refusal, in the file the message names.
    qputenv("VELMO_HOME", QFile::encodeName(pasta.path()));
    QStringList linhas;
    for (int i = 1; i <= 1000; ++i)
        linhas << QStringLiteral("Linha %1: valor ilegível").arg(i);
    const QString mensagem = mensagemRecusas(QStringLiteral("Nada foi gravado."), linhas, QStringLiteral("teste"));
    qunsetenv("VELMO_HOME");
    const QString lista = pasta.filePath(QStringLiteral("Recusas/teste.txt"));
    EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(lista))) << mensagem.toStdString();
    EXPECT_EQ(modo(lista), mode_t(0600));
}
