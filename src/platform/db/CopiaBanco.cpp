#include "CopiaBanco.h"

#include "Schema.h"
#include "StatusFirebird.h"
#include "platform/textfile/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <ibase.h>

namespace zuzaz::db {

namespace {

bool falhou(const ISC_STATUS *status)
{
    return status[0] == 1 && status[1] != 0;
}

[[noreturn]] void lanca(const ISC_STATUS *status, const QString &contexto)
{
    throw DbError(contexto + QLatin1Char('\n') + textoStatus(status), static_cast<int>(isc_sqlcode(status)),
                  static_cast<long>(status[1]));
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
        lanca(status, contexto);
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
        lanca(status, contexto);

    // The service answers line by line while it works and an empty line at the end;
    // the last lines tell a failure apart from success.
    QStringList linhas;
    const char itens[] = {isc_info_svc_line};
    char resposta[8192];
    for (;;) {
        isc_service_query(status, &servicoHandle, nullptr, 0, nullptr, sizeof itens, itens, sizeof resposta,
                          resposta);
        if (falhou(status))
            lanca(status, contexto);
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
            throw DbError(contexto + QLatin1Char('\n') + linhas.mid(linhas.size() - 5).join(QLatin1Char('\n')));
    if (!schema::isRemote(params.database)) {
        if (!QFileInfo::exists(arquivo))
            throw DbError(contexto);
        protegeArquivo(arquivo);
    }
}

namespace {

// The position of the last folder separator of a path of either system.
int ultimaBarra(const QString &caminho)
{
    return int(std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\'))));
}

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
        const QString arquivo = arquivoCopiaAtualizacao(pasta, nomeBanco, versao, quando);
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
            throw DbError(QStringLiteral("Não foi possível criar a cópia de segurança %1: %2").arg(parcial, f.errorString()));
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
