#include "ConfVelmo.h"

#include "platform/textfile/TextFile.h"

#include <QFile>
#include <QLocale>

namespace zuzaz {

ConfVelmo ConfVelmo::parse(const QStringList &lines)
{
    ConfVelmo conf;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("TOLV0"))) {
            Pasta p;
            p.nome = columns(line, 9, 20);
            p.ip = columns(line, 25, 39);
            p.alias = columns(line, 47, 47);
            p.senha = columns(line, 56, 70).left(12);
            p.pasta = columns(line, 73, 92);
            p.usuario = columns(line, 95, 125).trimmed();
            conf.pastas << p;
            conf.codCliente = columns(line, 15, 19);
        }
        if (line.startsWith(QLatin1String("TOLVWEB"))) {
            conf.temWeb = true;
            conf.ipWeb = columns(line, 25, 39);
            conf.senhaWeb = columns(line, 56, 70);
            conf.pastaWeb = columns(line, 73, 107);
        }
        if (line.startsWith(QLatin1String("BCOCEP"))) {
            conf.temCep = true;
            conf.cepHost = columns(line, 25, 39);
            conf.cepSenha = columns(line, 56, 66);
            conf.cepPasta = columns(line, 73, 92);
        }
        if (line.startsWith(QLatin1String("CAD")))
            conf.cadastroSimplificado = true;
        if (line.startsWith(QLatin1String("INCDES")))
            conf.permiteIncDesligado = true;
    }
    return conf;
}

QString ConfVelmo::textoLinhaLonga(int linha, qsizetype tamanho)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("O arquivo ConfVelmo.txt tem uma linha de %1 caracteres (linha %2), mais que os %3 de uma "
                          "linha da lista: confira o arquivo ou restaure uma cópia dele.")
        .arg(brasil.toString(qint64(tamanho)))
        .arg(linha)
        .arg(brasil.toString(MaiorLinhaLista));
}

std::optional<ConfVelmo> ConfVelmo::read(const QString &path)
{
    const auto lines = TextFileReader::readAhead(path);
    if (!lines)
        return std::nullopt;
    return parse(*lines);
}

QString ConfVelmo::problema(const QString &path, const ConfVelmo &lida)
{
    QFile arquivo(path);
    if (!arquivo.open(QIODevice::ReadOnly))
        return MissingMessage;
    const QByteArray bytes = arquivo.readAll();
    if (bytes.trimmed().isEmpty())
        return TextoListaVazia;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextoListaComBom;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\r' && b != '\n' && b != '\t' && b != 0x1A) || b == 0x7F)
            return TextoListaBinaria;
    }
    int linha = 0;
    for (const QByteArray &l : bytes.split('\n')) {
        ++linha;
        if (l.size() > MaiorLinhaLista + 1)
            return textoLinhaLonga(linha, l.endsWith('\r') ? l.size() - 1 : l.size());
    }
    if (lida.pastas.isEmpty())
        return TextoListaSemCliente;
    return QString();
}

std::optional<HostPasta> logHostFromConfVelmo(const QString &path)
{
    const auto lines = TextFileReader::readAhead(path);
    if (!lines)
        return std::nullopt;
    HostPasta hp;
    for (const QString &line : *lines) {
        if (line.startsWith(QLatin1String("TOLV"))) {
            hp.host = columns(line, 25, 39).trimmed();
            hp.pasta = columns(line, 73, 92).trimmed();
        }
    }
    return hp;
}

CaminhosBanco caminhosDoCliente(const QString &host, const QString &pasta, const QString &alias, int ano,
                                const QString &ipWeb, const QString &pastaWeb, const QString &ccWebAtual)
{
    CaminhosBanco c;
    const QString year = QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
    if (alias == QLatin1String("P")) {
        c.tolv = host + QLatin1Char(':') + pasta + QStringLiteral("\\DAVRIN.FDB");
        c.tolvOut = host + QLatin1Char(':') + pasta + QStringLiteral("\\DAVRIN_OUT.FDB");
        c.tolvLog = host + QLatin1Char(':') + pasta + QStringLiteral("\\TOLV_LOG") + year + QStringLiteral(".fdb");
        c.ccWeb = ipWeb.trimmed() + QLatin1Char(':') + pastaWeb + QStringLiteral("\\BANCO.FDB");
        c.definidos = true;
    } else if (alias == QLatin1String("A")) {
        c.tolv = host + QStringLiteral(":ZUZAZ");
        c.tolvOut = host + QStringLiteral(":FOLHAOUT");
        c.tolvLog = host + QStringLiteral(":TOLV_LOG") + year;
        c.ccWeb = ccWebAtual;
        c.definidos = true;
    }
    return c;
}

} // namespace zuzaz
