#include "employees/ModeloFormulario.h"
#include "platform/textfile/MotivoArquivo.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace zuzaz {

bool textoEmRtf(const QString &texto)
{
    return texto.trimmed().startsWith(QStringLiteral("{\\rtf"));
}

QString rtfParaHtml(const QString &rtf, const QString &programa, int limiteMs)
{
    const QString caminho = QStandardPaths::findExecutable(programa);
    if (caminho.isEmpty())
        throw ErroModeloFormulario(
            QStringLiteral("O texto deste modelo foi gravado em RTF e o conversor \"%1\" não está instalado neste "
                           "computador. Instale-o (pacote unrtf) para abrir o modelo; o texto gravado não foi "
                           "alterado.")
                .arg(programa));
    // RTF is 7-bit text (other characters are escapes); anything else is kept as Latin-1,
    // the code page the older program wrote.
    QTemporaryFile entrada;
    if (!entrada.open() || entrada.write(rtf.toLatin1()) < 0 || !entrada.flush())
        throw ErroModeloFormulario(QStringLiteral("Não foi possível preparar o texto RTF para conversão."));
    QProcess p;
    p.start(caminho, {QStringLiteral("--html"), entrada.fileName()});
    const bool terminou = p.waitForFinished(limiteMs);
    if (!terminou) {
        p.kill();
        p.waitForFinished(1000);
    }
    const QString motivo = textfile::motivoProcesso(p, terminou, limiteMs, QString::fromLocal8Bit(p.readAllStandardError()));
    if (!motivo.isEmpty())
        throw ErroModeloFormulario(
            QStringLiteral("O conversor \"%1\" não conseguiu ler o texto RTF deste modelo: %2. O texto gravado não foi "
                           "alterado.")
                .arg(programa, motivo));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString textoModeloParaHtml(const QString &texto)
{
    if (textoEmRtf(texto))
        return rtfParaHtml(texto);
    if (texto.contains(QStringLiteral("<html"), Qt::CaseInsensitive) ||
        texto.contains(QStringLiteral("<body"), Qt::CaseInsensitive) ||
        texto.contains(QStringLiteral("<p"), Qt::CaseInsensitive))
        return texto;
    return QStringLiteral("<p style=\"white-space: pre-wrap;\">") + texto.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

namespace {

// Groups whose text is not the document's (tables of fonts and colours, styles, document
// information, pictures, headers and footers): their \par ends no paragraph of the text.
bool destinoIgnorado(const QString &palavra)
{
    static const char *const nomes[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header",
                                        "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf",
                                        "listtable", "listoverridetable", "rsidtbl", "generator", "themedata",
                                        "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "revtbl",
                                        "filetbl", "footnote", "annotation", "field", "fldinst"};
    for (const char *n : nomes)
        if (palavra == QLatin1String(n))
            return true;
    return false;
}

} // namespace

RtfMarcado marcaParagrafosRtf(const QString &rtf)
{
    // Paragraph properties belong to the group they are set in: a closing brace brings back
    // the ones of the group around it; \pard resets them. Lengths are twips (1/20 point),
    // 15 twips to a pixel of the editor (4 pixels for 3 points).
    struct Estado {
        int li = 0, fi = 0, ri = 0;
        bool ignorado = false;
        bool inicioGrupo = false;  // no control word read yet in this group
    };
    const auto margens = [](const Estado &e) {
        return MargensParagrafo{e.li / 15.0, e.fi / 15.0, e.ri / 15.0};
    };
    static const QString marca = QStringLiteral("{\\uc1\\u57344?}");
    RtfMarcado r;
    std::vector<Estado> pilha{Estado{}};
    qsizetype copiado = 0;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = rtf.at(i);
        if (c == u'{') {
            Estado e = pilha.back();
            e.inicioGrupo = true;
            pilha.push_back(e);
            ++i;
            continue;
        }
        if (c == u'}') {
            if (pilha.size() == 1)
                break;
            if (pilha.size() == 2)
                r.paragrafos.push_back(margens(pilha.back()));  // the text after the last \par
            pilha.pop_back();
            ++i;
            continue;
        }
        if (c != u'\\') {
            if (!c.isSpace())
                pilha.back().inicioGrupo = false;
            ++i;
            continue;
        }
        // A control symbol or word.
        const qsizetype inicio = i++;
        if (i >= n)
            break;
        if (!rtf.at(i).isLetter()) {
            if (rtf.at(i) == u'*' && pilha.back().inicioGrupo)
                pilha.back().ignorado = true;
            i += rtf.at(i) == u'\'' ? 3 : 1;
            pilha.back().inicioGrupo = false;
            continue;
        }
        qsizetype fim = i;
        while (fim < n && rtf.at(fim).isLetter() && rtf.at(fim).unicode() < 128)
            ++fim;
        const QString palavra = rtf.mid(i, fim - i);
        qsizetype numero = fim;
        if (numero < n && rtf.at(numero) == u'-')
            ++numero;
        while (numero < n && rtf.at(numero).isDigit())
            ++numero;
        const int parametro = rtf.mid(fim, numero - fim).toInt();
        i = numero < n && rtf.at(numero) == u' ' ? numero + 1 : numero;
        Estado &e = pilha.back();
        if (e.inicioGrupo && destinoIgnorado(palavra))
            e.ignorado = true;
        e.inicioGrupo = false;
        if (palavra == QLatin1String("pard")) {
            e.li = e.fi = e.ri = 0;
        } else if (palavra == QLatin1String("li")) {
            e.li = parametro;
        } else if (palavra == QLatin1String("fi")) {
            e.fi = parametro;
        } else if (palavra == QLatin1String("ri")) {
            e.ri = parametro;
        } else if (palavra == QLatin1String("par") && !e.ignorado) {
            r.rtf += rtf.mid(copiado, inicio - copiado) + marca;
            copiado = inicio;
            r.paragrafos.push_back(margens(e));
        }
    }
    r.rtf += rtf.mid(copiado);
    return r;
}

} // namespace zuzaz
