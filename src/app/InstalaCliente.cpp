#include "InstalaCliente.h"

#include "DemoClient.h"
#include "platform/db/Schema.h"
#include "platform/system/PathMapper.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "platform/textfile/TextFile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zuzaz::cliente {

namespace {

constexpr int LarguraPasta = 20;
constexpr int LarguraHost = 15;
constexpr int LarguraSenha = 12;

db::ConnectionParams parametros(const Destino &d, const QString &arquivo, const Opcoes &o)
{
    db::ConnectionParams p;
    p.database = d.caminho(arquivo);
    p.user = o.usuario;
    p.password = o.senha;
    return p;
}

// The databases of the list that are already at the destination.
QStringList jaExistem(const Destino &d, const QStringList &arquivos, const Opcoes &o)
{
    QStringList existentes;
    for (const QString &a : arquivos)
        if (db::schema::exists(parametros(d, a, o)))
            existentes << d.caminho(a);
    return existentes;
}

// A program of the Firebird tools (gbak, gfix): its output, or an error text.
bool executa(const QString &programa, const QStringList &argumentos, QString *erro)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted(30000)) {
        *erro = QStringLiteral("Não foi possível executar %1 (pacote firebird3.0-utils).").arg(programa);
        return false;
    }
    p.waitForFinished(-1);
    const QString saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *erro = QStringLiteral("%1 terminou com erro:\n%2").arg(programa, saida);
        return false;
    }
    return true;
}

// Row counts of every table of a database, by table name.
QMap<QString, qlonglong> contagens(db::Connection &c)
{
    QMap<QString, qlonglong> n;
    const auto tabelas = c.execute(QStringLiteral(
        "select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null order by 1"));
    for (const auto &linha : tabelas.rows) {
        const QString tabela = linha[0].toString();
        QString nome = tabela;
        nome.replace(QLatin1Char('"'), QLatin1String("\"\""));
        n.insert(tabela, c.execute(QStringLiteral("select count(*) from \"%1\"").arg(nome)).rows[0][0].toLongLong());
    }
    return n;
}

// `mostra` false for a secret: the message names the field, never its value.
QString confereLargura(const QString &campo, const QString &valor, int largura, bool mostra = true)
{
    if (valor.size() <= largura)
        return QString();
    if (!mostra)
        return QStringLiteral("%1 tem mais de %2 caracteres, o que cabe na lista de clientes.").arg(campo).arg(largura);
    return QStringLiteral("%1 \"%2\" tem mais de %3 caracteres, o que cabe na lista de clientes.")
        .arg(campo, valor)
        .arg(largura);
}

QString linhaDaLista(const Destino &d, const Opcoes &o)
{
    const QString usuario = o.usuario.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0 ? QString()
                                                                                                 : o.usuario;
    return demo::confVelmoLine(o.nome, d.remoto() ? d.host : QStringLiteral("local"), QStringLiteral("P"), o.senha,
                               d.pasta, usuario);
}

QString confereOpcoes(const Destino &d, const Opcoes &o)
{
    if (const QString erro = confereSenha(o.senha); !erro.isEmpty())
        return erro;
    // The list's columns hold what a workstation reads.
    if (o.lista.isEmpty())
        return QString();
    // A line break would add a line of its own to the list (another client).
    const std::pair<const char *, QString> textos[] = {
        {"--nome", o.nome}, {"--senha", o.senha}, {"--usuario", o.usuario}, {"A pasta", d.pasta}, {"O servidor", d.host}};
    for (const auto &[campo, valor] : textos)
        if (const QString e = TextoCaractereProibido(QString::fromLatin1(campo), valor); !e.isEmpty())
            return e;
    QString erro = confereLargura(QStringLiteral("A pasta"), d.pasta, LarguraPasta);
    if (erro.isEmpty())
        erro = confereLargura(QStringLiteral("O servidor"), d.host, LarguraHost);
    if (erro.isEmpty())
        erro = confereLargura(QStringLiteral("A senha"), o.senha, LarguraSenha, false);
    if (erro.isEmpty() && o.nome.trimmed().isEmpty())
        erro = QStringLiteral("Informe a descrição do cliente (--nome) para a lista de clientes.");
    return erro;
}

} // namespace

QString textoSenhaLonga()
{
    return QStringLiteral("A senha passa de %1 bytes, o máximo que o banco de dados aceita.").arg(MaximoBytesSenha);
}

QString confereSenha(const QString &senha)
{
    if (senha.toUtf8().size() > MaximoBytesSenha)
        return textoSenhaLonga();
    if (const qsizetype p = posicaoCaractereProibido(senha); p >= 0)
        return QStringLiteral("A senha tem um caractere de controle (%1, na posição %2); digite-a sem ele.")
            .arg(nomeCaractereProibido(senha.at(p)))
            .arg(p + 1);
    return QString();
}

namespace {

void primeiroUsuario(db::Connection &c, bool demo)
{
    if (demo) {
        demo::gravaDadosDemo(c);
        demo::gravaUsuarioDemo(c);
        return;
    }
    // An empty client: its starting rows (the statutory parameter table of the year), and
    // the support user, who chooses a password at the first access.
    db::schema::apply(c, QStringLiteral("cliente"));
    c.execute(QStringLiteral("INSERT INTO USUARIOS (CODUSU, NOME, SENHA, NIVEL, STATUS, ZUZAZ, CALCULOS, DATACAD) "
                             "VALUES (1, 'SUPORTE', '', 9, 0, 'P', 'S', CURRENT_DATE)"));
    c.execute(QStringLiteral("ALTER SEQUENCE GEN_USUARIOS RESTART WITH 1"));
}

} // namespace

QString Destino::caminho(const QString &arquivo) const
{
    const QString base = (remoto() ? host : QStringLiteral("local")) + QLatin1Char(':') + pasta;
    return paths::mapDatabasePath(base + QLatin1Char('\\') + arquivo);
}

Destino leDestino(const QString &texto, QString *erro)
{
    Destino d;
    const QString t = texto.trimmed();
    static const QRegularExpression comHost(QStringLiteral("^([^:/\\\\]*(?:/\\d+)?):(.+)$"));
    const auto m = comHost.match(t);
    if (m.hasMatch() && m.captured(1).size() > 1
        && m.captured(1).compare(QLatin1String("local"), Qt::CaseInsensitive) != 0) {
        d.host = m.captured(1);
        d.pasta = m.captured(2);
    } else if (m.hasMatch() && m.captured(1).compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) {
        d.pasta = m.captured(2);
    } else {
        d.pasta = t;
    }
    while (d.pasta.size() > 1 && (d.pasta.endsWith(QLatin1Char('/')) || d.pasta.endsWith(QLatin1Char('\\'))))
        d.pasta.chop(1);
    if (erro) {
        erro->clear();
        if (d.pasta.isEmpty())
            *erro = QStringLiteral("Informe a pasta do cliente.");
    }
    return d;
}

QString arquivoLog(int ano)
{
    return QStringLiteral("TOLV_LOG%1.fdb").arg(ano, 4, 10, QLatin1Char('0'));
}

QString criaCliente(const QString &destino, bool demo, const Opcoes &opcoes,
                    const std::function<void(const QString &)> &informa)
{
    QString erro;
    const Destino d = leDestino(destino, &erro);
    if (erro.isEmpty())
        erro = confereOpcoes(d, opcoes);
    if (!erro.isEmpty())
        return erro;

    const QStringList arquivos = {ArquivoPrincipal, ArquivoAuxiliar, arquivoLog(QDate::currentDate().year())};
    const QStringList bancos = {db::schema::MainDatabase, db::schema::OutDatabase, db::schema::LogDatabase};
    QStringList criados;
    try {
        const QStringList existentes = jaExistem(d, arquivos, opcoes);
        if (!existentes.isEmpty())
            return QStringLiteral("Já existe:\n%1\nNada foi criado: nenhum banco é sobrescrito.")
                .arg(existentes.join(QLatin1Char('\n')));
        for (int i = 0; i < arquivos.size(); ++i) {
            const db::ConnectionParams p = parametros(d, arquivos[i], opcoes);
            if (informa)
                informa(QStringLiteral("Criando %1").arg(p.database));
            if (!db::schema::create(p, bancos[i]))
                throw db::DbError(QStringLiteral("%1 foi criado por outro computador ao mesmo tempo.").arg(p.database));
            criados << arquivos[i];
            if (i == 0) {
                db::Connection c;
                c.open(p);
                primeiroUsuario(c, demo);
                c.close();
            }
        }
    } catch (const db::DbError &e) {
        // Only what this run created is removed.
        for (const QString &a : criados) {
            try {
                db::Connection::dropDatabase(parametros(d, a, opcoes));
            } catch (...) {
            }
        }
        return e.message();
    }
    if (!opcoes.lista.isEmpty())
        return gravaNaLista(opcoes.lista, linhaDaLista(d, opcoes));
    return QString();
}

QString moveParaServidor(const QString &pastaLocal, const QString &destino, const Opcoes &opcoes,
                         const std::function<void(const QString &)> &informa)
{
    QString erro;
    const Destino d = leDestino(destino, &erro);
    if (erro.isEmpty() && !d.remoto())
        erro = QStringLiteral("Informe o servidor de destino como servidor:pasta.");
    if (erro.isEmpty())
        erro = confereOpcoes(d, opcoes);
    if (!erro.isEmpty())
        return erro;

    const QString origem = paths::mapPath(pastaLocal.trimmed());
    QDir pasta(origem);
    if (!QFileInfo::exists(pasta.filePath(ArquivoPrincipal)))
        return QStringLiteral("Não há %1 em %2.").arg(ArquivoPrincipal, origem);
    QStringList arquivos = {ArquivoPrincipal};
    if (QFileInfo::exists(pasta.filePath(ArquivoAuxiliar)))
        arquivos << ArquivoAuxiliar;
    static const QRegularExpression anual(QStringLiteral("^TOLV_LOG\\d{4}\\.fdb$"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString &a : pasta.entryList(QDir::Files, QDir::Name))
        if (anual.match(a).hasMatch())
            arquivos << a;

    QStringList criados;
    const auto desfaz = [&] {
        for (const QString &a : criados) {
            try {
                db::Connection::dropDatabase(parametros(d, a, opcoes));
            } catch (...) {
            }
        }
    };
    try {
        const QStringList existentes = jaExistem(d, arquivos, opcoes);
        if (!existentes.isEmpty())
            return QStringLiteral("Já existe no servidor:\n%1\nNada foi copiado: nenhum banco é sobrescrito.")
                .arg(existentes.join(QLatin1Char('\n')));

        QTemporaryDir temporaria;
        if (!temporaria.isValid())
            return QStringLiteral("Não foi possível criar uma pasta temporária para a cópia.");
        for (const QString &a : arquivos) {
            const QString local = pasta.filePath(a);
            const QString copia = temporaria.filePath(a + QStringLiteral(".fbk"));
            const db::ConnectionParams remoto = parametros(d, a, opcoes);
            if (informa)
                informa(QStringLiteral("Copiando %1 para %2").arg(local, remoto.database));
            if (!executa(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                   local, copia},
                         &erro)) {
                desfaz();
                return erro;
            }
            // -c creates and refuses a file that is there: never a replace.
            if (!executa(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), opcoes.usuario,
                                                   QStringLiteral("-password"), opcoes.senha, copia, remoto.database},
                         &erro)) {
                // A half-restored file was made by this run alone.
                if (db::schema::exists(remoto))
                    criados << a;
                desfaz();
                return erro;
            }
            criados << a;
            QFile::remove(copia);

            db::Connection naMaquina;
            db::ConnectionParams pl;
            pl.database = local;
            naMaquina.open(pl);
            const auto antes = contagens(naMaquina);
            naMaquina.close();
            db::Connection noServidor;
            noServidor.open(remoto);
            const auto depois = contagens(noServidor);
            noServidor.close();
            if (antes != depois) {
                desfaz();
                return QStringLiteral("A cópia de %1 no servidor não confere com o original: nada foi mudado.").arg(a);
            }
        }
    } catch (const db::DbError &e) {
        desfaz();
        return e.message();
    }

    // The local copies stay as they were, but nobody can write there any more.
    for (const QString &a : arquivos) {
        if (!executa(QStringLiteral("gfix"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-mode"),
                                               QStringLiteral("read_only"), pasta.filePath(a)},
                     &erro))
            return QStringLiteral("O cliente foi copiado para o servidor, mas %1 não pôde ser marcado somente "
                                  "leitura:\n%2")
                .arg(a, erro);
    }
    if (informa)
        informa(QStringLiteral("Os bancos de %1 ficaram somente leitura.").arg(origem));
    if (!opcoes.lista.isEmpty())
        return gravaNaLista(opcoes.lista, linhaDaLista(d, opcoes));
    return QString();
}

QString gravaNaLista(const QString &lista, const QString &linha)
{
    QStringList linhas;
    if (QFileInfo::exists(lista)) {
        const auto lidas = TextFileReader::readAll(lista);
        if (!lidas)
            return QStringLiteral("Não foi possível ler %1.").arg(lista);
        linhas = *lidas;
    }
    const QString nome = columns(linha, 9, 20);
    bool trocada = false;
    // The last line is never read: a line with the same description before it is the
    // client's own.
    for (int i = 0; i + 1 < linhas.size(); ++i) {
        if (linhas[i].startsWith(QLatin1String("TOLV0")) && columns(linhas[i], 9, 20) == nome) {
            linhas[i] = linha;
            trocada = true;
            break;
        }
    }
    if (!trocada) {
        if (linhas.isEmpty())
            linhas << QStringLiteral("FIM");
        linhas.insert(linhas.size() - 1, linha);
    }
    QDir().mkpath(QFileInfo(lista).absolutePath());
    TextFileWriter writer;
    writer.setOwnerOnly(true);
    if (!writer.open(lista))
        return writer.errorString();
    for (const QString &l : linhas)
        writer.writeLine(l);
    if (!writer.commit())
        return writer.errorString();
    return QString();
}

} // namespace zuzaz::cliente
