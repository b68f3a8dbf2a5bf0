#include "CopiaBanco.h"

#include "Schema.h"
#include "StatusFirebird.h"
#include "platform/textfile/TextFile.h"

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

} // namespace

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
    } else {
        QFile::remove(arquivo);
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

QString arquivoCopiaAtualizacao(const QString &database, const QString &versao, const QDateTime &quando)
{
    // The path as the engine that holds the database sees it: without the server's name.
    QString caminho = database;
    if (schema::isRemote(database))
        caminho = database.mid(database.indexOf(QLatin1Char(':'), 2) + 1);
    const int barra = int(std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\'))));
    QString nome = caminho.mid(barra + 1);
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    if (ponto > 0)
        nome = nome.left(ponto);
    return QStringLiteral("%1%2_%3_v%4.fbk")
        .arg(caminho.left(barra + 1), nome, quando.toString(QStringLiteral("yyyyMMdd-HHmm")), versao);
}

} // namespace zuzaz::db
