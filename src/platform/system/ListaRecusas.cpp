#include "ListaRecusas.h"

#include "PathMapper.h"
#include "platform/textfile/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace zuzaz {

QString arquivoRecusas(const QString &nome)
{
    return paths::mapPath(QStringLiteral("C:\\Velmo\\Recusas\\") + nome + QStringLiteral(".txt"));
}

QString mensagemRecusas(const QString &cabecalho, const QStringList &linhas, const QString &nome)
{
    QStringList l;
    if (!cabecalho.isEmpty())
        l << cabecalho;
    if (linhas.size() <= LinhasRecusaMostradas) {
        l << linhas;
        return l.join(QLatin1Char('\n'));
    }
    l << linhas.mid(0, LinhasRecusaMostradas);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    l << QStringLiteral("... e mais %1 linha(s) recusada(s), %2 ao todo.")
             .arg(br.toString(qlonglong(linhas.size() - LinhasRecusaMostradas)), br.toString(qlonglong(linhas.size())));
    const QString arquivo = arquivoRecusas(nome);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    TextFileWriter w(TextEncoding::Utf8, LineEnding::CrLf);
    bool gravou = w.open(arquivo);
    if (gravou) {
        if (!cabecalho.isEmpty())
            w.writeLine(cabecalho);
        for (const QString &linha : linhas)
            w.writeLine(linha);
        gravou = w.commit();
    }
    l << (gravou ? QStringLiteral("A lista completa está no arquivo %1.").arg(QDir::toNativeSeparators(arquivo))
                 : QStringLiteral("A lista completa não pôde ser gravada em %1: %2")
                       .arg(QDir::toNativeSeparators(arquivo), w.errorString()));
    return l.join(QLatin1Char('\n'));
}

} // namespace zuzaz
