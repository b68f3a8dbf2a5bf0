#include "CopiaBanco.h"

#include "Schema.h"
#include "StatusFirebird.h"
#include "platform/textfile/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <algorithm>

#include <ibase.h>

namespace zuzaz::db {

namespace {

// The position of the last folder separator of a path of either system.
int ultimaBarra(const QString &caminho)
{
    return int(std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\'))));
}

} // namespace

QString motivoFalhaCopia(const QString &texto, long gdsCode, const QString &pasta)
{
    const auto tem = [&texto](const char *t) { return texto.contains(QLatin1String(t), Qt::CaseInsensitive); };
    const QString onde = pasta.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(pasta);
    if (tem("disk space exhausted") || tem("no space left") || tem("errno = 28") || tem("disk full")
        || tem("not enough space"))
        return QStringLiteral("O disco onde a cópia é gravada%1 está cheio, e a cópia ficou pela metade: ela foi "
                              "descartada. O banco de dados não foi alterado. Libere espaço nesse disco e faça a "
                              "cópia de novo.")
            .arg(onde);
    if (tem("Unable to complete network request") || tem("connection refused"))
        return QStringLiteral("O servidor do banco de dados não responde (confira se ele está ligado e se a rede "
                              "chega até ele). Nada foi copiado; faça a cópia quando ele voltar.");
    if (ehCodigoDeConexaoPerdida(gdsCode) || tem("Error reading data from the connection")
        || tem("Error writing data to the connection") || tem("connection shutdown") || tem("connection lost"))
        return QStringLiteral("A conexão com o servidor do banco de dados caiu durante a cópia (o servidor foi "
                              "reiniciado ou desligado, ou a rede caiu), e a cópia não terminou. O banco de dados "
                              "não foi alterado. Confira se o servidor está no ar e faça a cópia de novo.");
    if (tem("permission denied") || tem("access is denied") || tem("errno = 13") || tem("read-only file system")
        || tem("errno = 30"))
        return QStringLiteral("Não há permissão para gravar o arquivo da cópia na pasta%1. Peça a quem cuida do "
                              "servidor que libere a gravação nessa pasta e faça a cópia de novo.")
            .arg(onde);
    if (tem("user name and password are not defined"))
        return QStringLiteral("O servidor recusou o usuário ou a senha do banco para fazer a cópia (confira a "
                              "senha do cliente no ConfVelmo.txt).");
    return QStringLiteral("A cópia não foi feita; o servidor do banco de dados respondeu:\n") + texto.trimmed();
}

namespace {

bool falhou(const ISC_STATUS *status)
{
    return status[0] == 1 && status[1] != 0;
}

[[noreturn]] void lanca(const ISC_STATUS *status, const QString &contexto, const QString &pasta)
{
    const long gds = static_cast<long>(status[1]);
    throw DbError(contexto + QLatin1Char('\n') + motivoFalhaCopia(textoStatus(status), gds, pasta),
                  static_cast<int>(isc_sqlcode(status)), gds);
}

void adicionaCurto(QByteArray &spb, char etiqueta, const QByteArray &valor)
{
    spb.append(etiqueta);
    spb.append(char(valor.size()));
    spb.append(valor);
}

void adicionaLongo(QByteArray &spb, char etiqueta, const QByteArray &valor)
{
    spb.append(etiqueta);
    spb.append(char(valor.size() & 0xff));
    spb.append(char((valor.size() >> 8) & 0xff));
    spb.append(valor);
}

std::function<void()> &aoAvancar()
{
    static std::function<void()> f;
    return f;
}

} // namespace

void defineAoAvancarCopia(std::function<void()> f)
{
    aoAvancar() = std::move(f);
}

void copiaDeSeguranca(const ConnectionParams &params, const QString &arquivo)
{
    const QString contexto = QStringLiteral("Não foi possível fazer a cópia de segurança de %1 em %2.")
                                 .arg(params.database, arquivo);
    const QString pasta = arquivo.left(ultimaBarra(arquivo));
    QByteArray servico = QByteArrayLiteral("service_mgr");
    QString banco = params.database;
    if (schema::isRemote(params.database)) {
        const int doisPontos = params.database.indexOf(QLatin1Char(':'), 2);
        servico = params.database.left(doisPontos).toUtf8() + QByteArrayLiteral(":service_mgr");
        banco = params.database.mid(doisPontos + 1);
    }

    QByteArray spb;
    spb.append(char(isc_spb_version));
    spb.append(char(isc_spb_current_version));
    adicionaCurto(spb, char(isc_spb_user_name), params.user.toUtf8());
    adicionaCurto(spb, char(isc_spb_password), params.password.toUtf8());

    ISC_STATUS_ARRAY status;
    isc_svc_handle servicoHandle = 0;
    isc_service_attach(status, static_cast<unsigned short>(servico.size()), servico.constData(), &servicoHandle,
                       static_cast<unsigned short>(spb.size()), spb.constData());
    if (falhou(status))
        lanca(status, contexto, pasta);
    struct Desliga {
        isc_svc_handle &h;
        ~Desliga()
        {
            ISC_STATUS_ARRAY s;
            if (h)
                isc_service_detach(s, &h);
        }
    } desliga{servicoHandle};

    QByteArray pedido;
    pedido.append(char(isc_action_svc_backup));
    adicionaLongo(pedido, char(isc_spb_dbname), banco.toUtf8());
    adicionaLongo(pedido, char(isc_spb_bkp_file), arquivo.toUtf8());
    pedido.append(char(isc_spb_verbose));
    isc_service_start(status, &servicoHandle, nullptr, static_cast<unsigned short>(pedido.size()), pedido.data());
    if (falhou(status))
        lanca(status, contexto, pasta);

    // The service answers line by line while it works and an empty line at the end;
    // the last lines tell a failure apart from success.
    QStringList linhas;
    const char itens[] = {isc_info_svc_line};
    char resposta[8192];
    for (;;) {
        isc_service_query(status, &servicoHandle, nullptr, 0, nullptr, sizeof itens, itens, sizeof resposta,
                          resposta);
        if (falhou(status)) {
            // A copy the server was writing when it stopped stays there under its name.
            if (schema::isRemote(params.database) && ehCodigoDeConexaoPerdida(static_cast<long>(status[1])))
                lanca(status, contexto + QStringLiteral(" O arquivo que ficou no servidor com esse nome está "
                                                        "incompleto: não o use para restaurar o banco."),
                      pasta);
            lanca(status, contexto, pasta);
        }
        if (resposta[0] != isc_info_svc_line)
            break;
        const int tamanho = int(isc_vax_integer(resposta + 1, 2));
        if (tamanho == 0)
            break;
        linhas << QString::fromUtf8(resposta + 3, tamanho);
        if (aoAvancar())
            aoAvancar()();
    }
    for (const QString &linha : linhas)
        if (linha.contains(QLatin1String("ERROR"), Qt::CaseInsensitive))
            throw DbError(contexto + QLatin1Char('\n') +
                          motivoFalhaCopia(linhas.mid(linhas.size() - 5).join(QLatin1Char('\n')), 0, pasta));
    if (!schema::isRemote(params.database)) {
        if (!QFileInfo::exists(arquivo))
            throw DbError(contexto);
        protegeArquivo(arquivo);
    }
}

namespace {

QString semExtensao(const QString &nome)
{
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    return ponto > 0 ? nome.left(ponto) : nome;
}

} // namespace

QString arquivoCopiaAtualizacao(const QString &pasta, const QString &nomeBanco, const QString &versao,
                                const QDateTime &quando)
{
    QString inicio = pasta;
    if (!inicio.isEmpty() && !inicio.endsWith(QLatin1Char('/')) && !inicio.endsWith(QLatin1Char('\\')))
        inicio += pasta.contains(QLatin1Char('\\')) && !pasta.contains(QLatin1Char('/')) ? QLatin1Char('\\')
                                                                                          : QLatin1Char('/');
    return QStringLiteral("%1%2_%3_v%4.fbk")
        .arg(inicio, semExtensao(nomeBanco), quando.toString(QStringLiteral("yyyyMMdd-HHmmss")), versao);
}

namespace {

bool existeTabelaCopias(Connection &c)
{
    return !c.execute(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ATUALIZACAO_BANCO_COPIAS'"))
                .rows.empty();
}

// The server writes over a file of the same name, and its files cannot be seen from
// here: the names of the copies made on a server are kept in the database, one row
// each (ATUALIZACAO_BANCO_COPIAS, made the first time). A name already kept, or being
// kept at this moment by another workstation's copy of the same second, is passed
// over for the next number (`nome(n)`, n = 1, 2, ...).
QString reservaNomeNoServidor(Connection &c, const std::function<QString(int)> &nome)
{
    for (int tentativa = 0; !existeTabelaCopias(c); ++tentativa) {
        try {
            c.execute(QStringLiteral("CREATE TABLE ATUALIZACAO_BANCO_COPIAS (ARQUIVO VARCHAR(255) NOT NULL, "
                                     "DATA_HORA TIMESTAMP, CONSTRAINT PK_ATUALIZACAO_BANCO_COPIAS "
                                     "PRIMARY KEY (ARQUIVO))"));
        } catch (const DbError &) {
            // Another workstation making it at the same moment: looked for again.
            if (tentativa >= 20)
                throw;
            QThread::msleep(100);
        }
    }
    for (int n = 1;; ++n) {
        const QString arquivo = nome(n);
        try {
            c.execute(QStringLiteral("INSERT INTO ATUALIZACAO_BANCO_COPIAS (ARQUIVO, DATA_HORA) "
                                     "VALUES (?, CURRENT_TIMESTAMP)"),
                      {arquivo});
            return arquivo;
        } catch (const DbError &e) {
            switch (e.gdsCode()) {
            case 335544665L:  // unique key violation: a copy of the same second was made
            case 335544349L:  // duplicate value in a unique index
            case 335544345L:  // lock conflict: another copy of the same second is being started
            case 335544336L:  // deadlock / update conflict
            case 335544878L:  // concurrent transaction
                if (n < 100)
                    continue;
                [[fallthrough]];
            default:
                throw;
            }
        }
    }
}

} // namespace

QString arquivoDoBanco(Connection &connection)
{
    const auto r = connection.execute(QStringLiteral("SELECT TRIM(MON$DATABASE_NAME) FROM MON$DATABASE"));
    if (r.rows.empty() || r.rows[0][0].toString().isEmpty())
        throw DbError(QStringLiteral("O servidor não informou o arquivo do banco %1.").arg(connection.params().database));
    return r.rows[0][0].toString();
}

QString copiaAntesDeAtualizar(Connection &connection, const QString &versao, const QDateTime &quando)
{
    const QString arquivoBanco = arquivoDoBanco(connection);
    const int barra = ultimaBarra(arquivoBanco);
    const QString pasta = arquivoBanco.left(barra + 1);
    const QString nomeBanco = arquivoBanco.mid(barra + 1);
    ConnectionParams params = connection.params();

    if (schema::isRemote(params.database)) {
        // The service of the server that holds the database, given the real path (an
        // alias would make the server resolve the copy's relative name in its own
        // working folder).
        params.database = params.database.left(params.database.indexOf(QLatin1Char(':'), 2) + 1) + arquivoBanco;
        const QString arquivo = reservaNomeNoServidor(connection, [&](int n) {
            return arquivoCopiaAtualizacao(pasta, nomeBanco, n < 2 ? versao : versao + QStringLiteral("-%1").arg(n),
                                           quando);
        });
        copiaDeSeguranca(params, arquivo);
        return arquivo;
    }

    params.database = arquivoBanco;
    QDir dir(pasta);
    const QString prefixo = semExtensao(nomeBanco) + QLatin1Char('_');
    for (const QFileInfo &sobra :
         dir.entryInfoList({prefixo + QStringLiteral("*.fbk.parcial")}, QDir::Files | QDir::Hidden))
        QFile::remove(sobra.absoluteFilePath());
    // Never over an earlier copy: a copy of the same second gets a number.
    QString arquivo = arquivoCopiaAtualizacao(pasta, nomeBanco, versao, quando);
    for (int n = 2; QFileInfo::exists(arquivo) || QFileInfo::exists(arquivo + QStringLiteral(".parcial")); ++n)
        arquivo = arquivoCopiaAtualizacao(pasta, nomeBanco, versao + QStringLiteral("-%1").arg(n), quando);
    const QString parcial = arquivo + QStringLiteral(".parcial");
    {
        // Made owner-only before the first byte is written; the engine writes into it.
        QFile f(parcial);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw DbError(QStringLiteral("Não foi possível criar a cópia de segurança %1.\n").arg(parcial) +
                          motivoFalhaCopia(f.errorString(), 0, pasta));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    try {
        copiaDeSeguranca(params, parcial);
    } catch (...) {
        QFile::remove(parcial);
        throw;
    }
    if (QFileInfo(parcial).size() == 0 || !QFile::rename(parcial, arquivo)) {
        QFile::remove(parcial);
        throw DbError(QStringLiteral("Não foi possível fazer a cópia de segurança de %1 em %2.").arg(arquivoBanco, arquivo));
    }
    return arquivo;
}

} // namespace zuzaz::db
