#include "MotivoArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace zuzaz::textfile {

namespace {

struct Traducao {
    int erro;  // errno; 0 for a text of Qt's own
    const char *texto;  // Qt's own English text (when erro is 0)
    const char *portugues;
};

// The errno texts are taken from the C library at run time (strerror), so the table
// holds whatever wording the library in use gives them.
constexpr Traducao kTraducoes[] = {
    {EACCES, nullptr, "permissão negada"},
    {EPERM, nullptr, "operação não permitida"},
    {ENOENT, nullptr, "arquivo ou pasta não encontrado"},
    {ENOTDIR, nullptr, "o caminho passa por algo que não é uma pasta"},
    {EISDIR, nullptr, "o caminho é uma pasta, não um arquivo"},
    {EEXIST, nullptr, "o arquivo já existe"},
    {ENOSPC, nullptr, "não há espaço livre no disco"},
    {EDQUOT, nullptr, "a cota de disco do usuário acabou"},
    {EROFS, nullptr, "o disco ou a pasta é somente leitura"},
    {EIO, nullptr, "erro de leitura ou gravação no disco"},
    {EMFILE, nullptr, "arquivos abertos demais"},
    {ENFILE, nullptr, "arquivos abertos demais no sistema"},
    {ENAMETOOLONG, nullptr, "nome de arquivo longo demais"},
    {EBUSY, nullptr, "o arquivo ou o dispositivo está em uso"},
    {ETXTBSY, nullptr, "o arquivo está em uso"},
    {EFBIG, nullptr, "arquivo grande demais"},
    {ENOTEMPTY, nullptr, "a pasta não está vazia"},
    {EXDEV, nullptr, "não é possível mover entre discos diferentes"},
    {ENODEV, nullptr, "dispositivo não encontrado"},
    {ENXIO, nullptr, "dispositivo não encontrado"},
    {0, "Unknown error", "erro desconhecido"},
    {0, "Partial write. Partition full?", "gravação incompleta: o disco pode estar cheio"},
    {0, "Writing canceled by application", "gravação cancelada"},
    {0, "Filename refers to a directory", "o caminho é uma pasta, não um arquivo"},
    {0, "file to open is a directory", "o caminho é uma pasta, não um arquivo"},
    {0, "device not open", "o arquivo não está aberto"},
    {0, "Destination file exists", "o arquivo de destino já existe"},
    {0, "Source file does not exist.", "o arquivo de origem não existe"},
    {0, "No file engine available or engine does not support UnMapExtension", "erro desconhecido"},
    {0, "Process failed to start", "o programa não pôde ser iniciado"},
    {0, "Process crashed", "o programa terminou com falha"},
    {0, "Process operation timed out", "o programa não respondeu a tempo"},
    {0, "Error reading from process", "erro ao ler a saída do programa"},
    {0, "Error writing to process", "erro ao escrever para o programa"},
};

const QHash<QString, QString> &tabela()
{
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        for (const Traducao &x : kTraducoes) {
            const QString ingles = x.erro ? QString::fromLocal8Bit(std::strerror(x.erro))
                                          : QString::fromLatin1(x.texto);
            h.insert(ingles.toLower(), QString::fromUtf8(x.portugues));
        }
        return h;
    }();
    return t;
}

} // namespace

QString motivoEmPortugues(const QString &motivo)
{
    const QString limpo = motivo.trimmed();
    const auto it = tabela().constFind(limpo.toLower());
    if (it != tabela().cend())
        return *it;
    // Qt's own texts that carry a path or an inner reason: recognised by their shape,
    // the inner reason translated in turn.
    static const struct { QRegularExpression forma; const char *portugues; } kFormas[] = {
        {QRegularExpression(QStringLiteral("^Existing file .* is not writable$")),
         "o arquivo existente não pode ser gravado"},
        {QRegularExpression(QStringLiteral("^Cannot open for output: (.*)$")),
         "não foi possível abrir o arquivo para gravação: %1"},
        {QRegularExpression(QStringLiteral("^Cannot create .* for output: (.*)$")),
         "não foi possível criar o arquivo: %1"},
        {QRegularExpression(QStringLiteral("^Cannot open destination file: (.*)$")),
         "não foi possível abrir o arquivo de destino: %1"},
        {QRegularExpression(QStringLiteral("^Cannot open .* for input$")),
         "não foi possível abrir o arquivo para leitura"},
        {QRegularExpression(QStringLiteral("^(?:execve|execv|execvp): (.*)$")),
         "não foi possível executar o programa: %1"},
        {QRegularExpression(QStringLiteral("^Process failed to start: (.*)$")),
         "o programa não pôde ser iniciado: %1"},
        {QRegularExpression(QStringLiteral("^Cannot remove source file$")),
         "não foi possível apagar o arquivo de origem"},
    };
    for (const auto &f : kFormas) {
        const QRegularExpressionMatch m = f.forma.match(limpo);
        if (!m.hasMatch())
            continue;
        QString texto = QString::fromUtf8(f.portugues);
        if (m.lastCapturedIndex() >= 1)
            texto = texto.arg(motivoEmPortugues(m.captured(1)));
        return texto;
    }
    return limpo;
}

QString motivoArquivo(const QFileDevice &arquivo)
{
    const QString motivo = motivoEmPortugues(arquivo.errorString());
    return motivo.isEmpty() ? QStringLiteral("o sistema não informou o motivo") : motivo;
}

QString caminhoExibido(const QString &caminho)
{
    constexpr qsizetype inicio = 60, fim = 90;
    const QString nativo = QDir::toNativeSeparators(caminho);
    if (nativo.size() <= inicio + fim + 1)
        return nativo;
    return nativo.left(inicio) + QChar(0x2026) + nativo.right(fim);
}

QString motivoCaminhoLongo(const QString &caminho)
{
    // The system's bounds (Linux): a name of a folder or file up to NAME_MAX bytes, a path
    // up to PATH_MAX bytes with its closing NUL.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QStringList nomes = QDir::fromNativeSeparators(caminho).split(QLatin1Char('/'));
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        if (QFile::encodeName(nomes[i]).size() <= NAME_MAX)
            continue;
        const QString nome = nomes[i].size() > 60 ? nomes[i].left(25) + QChar(0x2026) + nomes[i].right(25) : nomes[i];
        return QStringLiteral("o nome \"%1\" passa dos %3 caracteres que o sistema aceita num nome de %2")
            .arg(nome, i + 1 == nomes.size() ? QStringLiteral("arquivo") : QStringLiteral("pasta"),
                 brasil.toString(NAME_MAX));
    }
    if (QFile::encodeName(QDir::cleanPath(caminho)).size() >= PATH_MAX)
        return QStringLiteral("o caminho passa dos %1 caracteres que o sistema aceita")
            .arg(brasil.toString(PATH_MAX - 1));
    return {};
}

QString motivoXml(const QXmlStreamReader &xml)
{
    switch (xml.error()) {
    case QXmlStreamReader::NoError:
        return {};
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("o texto termina antes do fim (o arquivo está incompleto)");
    default:
        return QStringLiteral("o texto está malformado na linha %1, coluna %2")
            .arg(xml.lineNumber())
            .arg(xml.columnNumber());
    }
}

QString motivoProcesso(const QProcess &processo, bool terminou, int limiteMs, const QString &mensagemDoPrograma)
{
    QString motivo;
    if (processo.error() == QProcess::FailedToStart)
        return motivoEmPortugues(processo.errorString());
    if (!terminou) {
        const int segundos = std::max(1, (limiteMs + 999) / 1000);
        motivo = QStringLiteral("o programa não terminou em %1 %2 e foi interrompido")
                     .arg(segundos)
                     .arg(segundos == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"));
    } else if (processo.exitStatus() != QProcess::NormalExit) {
        motivo = QStringLiteral("o programa terminou com falha");
    } else if (processo.exitCode() != 0) {
        motivo = QStringLiteral("o programa terminou com o código de erro %1").arg(processo.exitCode());
    }
    if (motivo.isEmpty())
        return {};
    const QString dele = mensagemDoPrograma.trimmed();
    return dele.isEmpty() ? motivo : motivo + QStringLiteral(": ") + dele;
}

} // namespace zuzaz::textfile
