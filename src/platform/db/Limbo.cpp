#include "Limbo.h"

#include "FbConnection.h"

#include <QVariant>
#include <memory>

namespace zuzaz::db {

namespace {

// Items of a transaction description (version 1): the host that prepared it, then the
// path and transaction number of each database.
constexpr char ItemHost = 1;
constexpr char ItemCaminho = 2;
constexpr char ItemTransacao = 3;

qlonglong inteiroLE(const QByteArray &bytes)
{
    qlonglong v = 0;
    for (int i = bytes.size() - 1; i >= 0; --i)
        v = (v << 8) | quint8(bytes[i]);
    return v;
}

EstadoParte estadoNa(Connection &c, qlonglong transacao)
{
    const auto r = c.execute(QStringLiteral("SELECT RDB$TRANSACTION_STATE FROM RDB$TRANSACTIONS WHERE "
                                            "RDB$TRANSACTION_ID = ?"),
                             {QVariant(transacao)});
    if (r.rows.empty())
        return EstadoParte::Ausente;
    switch (r.rows[0][0].toInt()) {
    case 1:
        return EstadoParte::EmLimbo;
    case 2:
        return EstadoParte::Confirmada;
    default:
        return EstadoParte::Desfeita;
    }
}

QString caminhoProprio(Connection &c)
{
    return c.execute(QStringLiteral("SELECT MON$DATABASE_NAME FROM MON$DATABASE")).rows.at(0).at(0).toString().trimmed();
}

bool mesmoCaminho(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

std::vector<ParticipanteLimbo> participantesDaDescricao(const QByteArray &descricao)
{
    std::vector<ParticipanteLimbo> lista;
    if (descricao.isEmpty() || descricao[0] != 1)
        return lista;
    int i = 1;
    while (i + 2 <= descricao.size()) {
        const char item = descricao[i];
        const int len = quint8(descricao[i + 1]);
        if (i + 2 + len > descricao.size())
            break;
        const QByteArray valor = descricao.mid(i + 2, len);
        if (item == ItemCaminho)
            lista.push_back({QString::fromUtf8(valor), 0});
        else if (item == ItemTransacao && !lista.empty())
            lista.back().transacao = inteiroLE(valor);
        i += 2 + len;
    }
    return lista;
}

std::optional<bool> decideLimbo(int minhaPosicao, const std::vector<ParteOutra> &outras)
{
    bool confirma = false;
    bool desfaz = false;
    for (const ParteOutra &o : outras) {
        switch (o.estado) {
        case EstadoParte::Inacessivel:
            return std::nullopt;
        case EstadoParte::Confirmada:
            confirma = true;
            break;
        case EstadoParte::Desfeita:
        case EstadoParte::EmLimbo:
            // Both still prepared: nobody committed, so nothing is lost by undoing it.
            desfaz = true;
            break;
        case EstadoParte::Ausente:
            (o.posicao < minhaPosicao ? confirma : desfaz) = true;
            break;
        }
    }
    if (confirma && desfaz)
        return std::nullopt;
    return confirma;
}

ConnectionParams parametrosNoMesmoServidor(const ConnectionParams &base, const QString &caminho)
{
    ConnectionParams p = base;
    // "host:path" or "host/port:path" on a server; a plain path (embedded) stays plain.
    const int doisPontos = base.database.indexOf(QLatin1Char(':'));
    const bool servidor = doisPontos > 1 && !base.database.startsWith(QLatin1Char('/'));
    p.database = servidor ? base.database.left(doisPontos + 1) + caminho : caminho;
    return p;
}

ResultadoLimbo resolveLimbo(Connection &banco,
                            const std::function<ConnectionParams(const QString &caminho)> &parametrosDe)
{
    ResultadoLimbo resultado;
    const std::vector<qlonglong> ids = transacoesEmLimbo(banco);
    if (ids.empty())
        return resultado;
    const QString proprio = caminhoProprio(banco);
    for (const qlonglong id : ids) {
        const auto r = banco.execute(QStringLiteral("SELECT RDB$TRANSACTION_DESCRIPTION FROM RDB$TRANSACTIONS "
                                                    "WHERE RDB$TRANSACTION_ID = ?"),
                                     {QVariant(id)});
        const QByteArray descricao = r.rows.empty() ? QByteArray() : r.rows[0][0].toByteArray();
        const auto participantes = participantesDaDescricao(descricao);
        int minha = -1;
        for (int i = 0; i < int(participantes.size()); ++i)
            if (participantes[i].transacao == id && mesmoCaminho(participantes[i].caminho, proprio))
                minha = i;
        if (minha < 0) {
            resultado.pendentes << QStringLiteral("Transação %1: sem a descrição dos bancos que a compõem.").arg(id);
            continue;
        }
        std::vector<ParteOutra> outras;
        std::vector<std::unique_ptr<Connection>> conexoes;
        std::vector<int> emLimbo;
        QString motivo;
        for (int i = 0; i < int(participantes.size()); ++i) {
            if (i == minha)
                continue;
            auto c = std::make_unique<Connection>();
            ParteOutra parte{i, EstadoParte::Inacessivel};
            try {
                c->open(parametrosDe(participantes[i].caminho));
                parte.estado = estadoNa(*c, participantes[i].transacao);
            } catch (const DbError &e) {
                motivo = participantes[i].caminho + QStringLiteral(": ") + e.message();
            }
            if (parte.estado == EstadoParte::EmLimbo)
                emLimbo.push_back(int(conexoes.size()));
            outras.push_back(parte);
            conexoes.push_back(std::move(c));
        }
        const std::optional<bool> decisao = decideLimbo(minha, outras);
        if (!decisao) {
            resultado.pendentes << QStringLiteral("Transação %1: %2")
                                       .arg(id)
                                       .arg(motivo.isEmpty() ? QStringLiteral("os bancos divergem.") : motivo);
            continue;
        }
        try {
            // The others first: this database's record is what tells the next look which way it went.
            for (const int k : emLimbo) {
                const int posicao = outras[k].posicao;
                encerraTransacaoEmLimbo(*conexoes[k], participantes[posicao].transacao, *decisao);
            }
            encerraTransacaoEmLimbo(banco, id, *decisao);
            (*decisao ? resultado.confirmadas : resultado.desfeitas) += 1;
        } catch (const DbError &e) {
            // Another workstation ending it at the same moment, or a right missing.
            resultado.pendentes << QStringLiteral("Transação %1: %2").arg(id).arg(e.message());
        }
    }
    return resultado;
}

} // namespace zuzaz::db
