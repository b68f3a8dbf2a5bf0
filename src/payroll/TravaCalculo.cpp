#include "TravaCalculo.h"

#include "platform/db/FbConnection.h"
#include "platform/db/ReconexaoSegura.h"
#include "platform/ui/Prompter.h"

#include <QDate>
#include <QThread>
#include <QTime>

namespace zuzaz {

namespace {

// Firebird's answers when a second held row would exist: a duplicate in the unique
// index (committed or not), or a conflict with a transaction that is writing one now.
bool conflitoDeTrava(const db::DbError &e)
{
    switch (e.gdsCode()) {
    case 335544349L:  // isc_no_dup
    case 335544665L:  // isc_unique_key_violation
    case 335544345L:  // isc_lock_conflict
    case 335544336L:  // isc_deadlock
    case 335544451L:  // isc_update_conflict
        return true;
    default:
        return false;
    }
}

// The row this program took; one run at a time per workstation.
std::optional<int> g_travaDestaEstacao;

// The key of a taken row among what its connection holds across a reconnect.
QString chaveDaTrava(int codigo)
{
    return QStringLiteral("TravaCalculo:") + QString::number(codigo);
}

} // namespace

std::optional<int> travaDestaEstacao()
{
    return g_travaDestaEstacao;
}

QString MensagemCalculoAberto(const QString &ip, qlonglong codUsu)
{
    return QStringLiteral("Modulo de Cáculos aberto no ip - ") + ip + QStringLiteral(" Pelo Usuário - ")
           + QString::number(codUsu);
}

QString MensagemTravaDetida(const TravaDetida &trava)
{
    QString texto = MensagemCalculoAberto(trava.ip, trava.codUsu);
    if (!trava.conexaoAtiva)
        texto += QLatin1Char('\n') + MensagemTravaSemConexao;
    return texto;
}

std::optional<int> TravaCalculo::toma(int codUsu, const QString &ip)
{
    try {
        const auto r = m_connection.execute(
            QStringLiteral("INSERT INTO CALCULOS (CODUSU, DATAACESSO, HORAACESSO, IPACESSO, STATUS) "
                           "VALUES (?, ?, ?, ?, 'A') RETURNING CODIGO"),
            {codUsu, QDate::currentDate(), QTime::currentTime(), ip});
        if (r.rows.empty())
            return std::nullopt;
        const int codigo = int(r.rows[0][0].toLongLong());
        g_travaDestaEstacao = codigo;
        // A server restarted under the run gives this connection a new attachment: the
        // row records it before anything else runs there, so another workstation never
        // takes the lock of a run that goes on for one whose workstation fell.
        db::seguraAoReconectar(m_connection, chaveDaTrava(codigo), [codigo](db::Connection &c) {
            const auto u = c.execute(
                QStringLiteral("UPDATE CALCULOS SET CONEXAO = CURRENT_CONNECTION WHERE CODIGO = ? AND STATUS = 'A'"),
                {codigo});
            // Freed meanwhile (by the console, or by a workstation when this one was
            // away): nothing more to keep.
            if (u.rowsAffected == 0)
                db::soltaAoReconectar(c, chaveDaTrava(codigo));
        });
        return codigo;
    } catch (const db::DbError &e) {
        if (!conflitoDeTrava(e))
            throw;
        return std::nullopt;
    }
}

std::optional<TravaDetida> TravaCalculo::detentor(int tentativas, int esperaMs)
{
    for (int i = 1; i < tentativas; ++i) {
        if (auto t = detentor())
            return t;
        QThread::msleep(static_cast<unsigned long>(esperaMs));
    }
    // The server lists the attachments of the same user (the site's one user for
    // every workstation) and all of them to the owner and SYSDBA.
    const auto r = m_connection.execute(QStringLiteral(
        "select c.CODIGO, c.CODUSU, c.IPACESSO, c.CONEXAO, "
        "(select count(*) from MON$ATTACHMENTS a where a.MON$ATTACHMENT_ID = c.CONEXAO) "
        "from CALCULOS c where c.STATUS= 'A' order by c.CODIGO"));
    if (r.rows.empty())
        return std::nullopt;
    TravaDetida t;
    t.codigo = int(r.rows[0][0].toLongLong());
    t.codUsu = int(r.rows[0][1].toLongLong());
    t.ip = r.rows[0][2].toString().trimmed();
    t.conexao = r.rows[0][3].toLongLong();
    // A row written before attachments were recorded tells nothing: taken as alive.
    t.conexaoAtiva = r.rows[0][3].isNull() || r.rows[0][4].toLongLong() > 0;
    return t;
}

bool TravaCalculo::libera(int codigo)
{
    const auto r = m_connection.execute(
        QStringLiteral("UPDATE CALCULOS SET DATASAIDA = ?, HORASAIDA = ?, STATUS = 'L' "
                       "WHERE CODIGO = ? AND STATUS = 'A'"),
        {QDate::currentDate(), QTime::currentTime(), codigo});
    db::soltaAoReconectar(m_connection, chaveDaTrava(codigo));
    if (g_travaDestaEstacao == codigo)
        g_travaDestaEstacao.reset();
    return r.rowsAffected > 0;
}

bool TravaCalculo::liberaAbandonada(int codigo)
{
    const auto r = m_connection.execute(
        QStringLiteral("UPDATE CALCULOS c SET c.DATASAIDA = ?, c.HORASAIDA = ?, c.STATUS = 'L' "
                       "WHERE c.CODIGO = ? AND c.STATUS = 'A' AND c.CONEXAO IS NOT NULL "
                       "AND NOT EXISTS (select 1 from MON$ATTACHMENTS a where a.MON$ATTACHMENT_ID = c.CONEXAO)"),
        {QDate::currentDate(), QTime::currentTime(), codigo});
    return r.rowsAffected > 0;
}

bool liberaTravaCaida(TravaCalculo &trava, const TravaDetida &detida)
{
    if (detida.conexaoAtiva) {
        ShowMessage(MensagemTravaDetida(detida));
        return false;
    }
    if (!Confirma(MensagemTravaDetida(detida) + QStringLiteral("\n\n") + PerguntaLiberaTrava))
        return false;
    if (!trava.liberaAbandonada(detida.codigo)) {
        ShowMessage(MensagemTravaAtiva);
        return false;
    }
    return true;
}

} // namespace zuzaz
