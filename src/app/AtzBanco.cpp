#include "AtzBanco.h"

#include "platform/textfile/TextFile.h"

namespace zuzaz {

QList<AtzComando> parseAtzBanco(const QStringList &lines)
{
    QList<AtzComando> out;
    AtzComando current;
    int number = 0;
    for (const QString &line : lines) {
        ++number;
        if (line.startsWith(QStringLiteral("VERSÃO")))
            current.versao = columns(line, 25, 34);
        else if (line.startsWith(QLatin1String("DATAALT")))
            current.data = columns(line, 25, 34).trimmed();
        else if (line.startsWith(QLatin1String("HORAALT")))
            current.hora = columns(line, 25, 29).trimmed();
        else if (line.startsWith(QLatin1String("TABELA")))
            current.tabela = columns(line, 25, 44).trimmed();
        else if (line.startsWith(QLatin1String("CAMPO")))
            current.campo = columns(line, 25, 44).trimmed();
        else if (line.startsWith(QLatin1String("COMAND_SQL"))) {
            AtzComando cmd = current;
            cmd.sql = columns(line, 25, 224).trimmed();
            cmd.linha = number;
            out << cmd;
        }
    }
    return out;
}

std::optional<QList<AtzComando>> readAtzBanco(const QString &path)
{
    const auto lines = TextFileReader::readAll(path);
    if (!lines)
        return std::nullopt;
    return parseAtzBanco(*lines);
}

} // namespace zuzaz

#include "data/Dados.h"
#include "payroll/FuncCalc.h"
#include "platform/currency/BrDate.h"

#include <QRandomGenerator>
#include <QThread>

namespace zuzaz {

namespace {

std::function<void(const AtzComando &)> &aposComando()
{
    static std::function<void(const AtzComando &)> f;
    return f;
}

// True when the command's row is already in CONTROLE_VERSAO.
bool registrado(ClientDataSet &cds, const AtzComando &cmd, const QDate &data, const QTime &hora)
{
    cds.close();
    cds.paramByName(QStringLiteral("wver")).setAsString(cmd.versao);
    cds.paramByName(QStringLiteral("wdat")).setAsDate(data);
    cds.paramByName(QStringLiteral("whor")).setValue(hora);
    cds.paramByName(QStringLiteral("wtab")).setAsString(cmd.tabela);
    cds.paramByName(QStringLiteral("wcam")).setAsString(cmd.campo);
    cds.open();
    return !cds.isEmpty();
}

// A command that makes what another workstation's uncommitted command is making (two
// logins applying the same line at once): Firebird refuses the second row of the
// column, index or table in its catalogue as a duplicate key of a system table, the
// same answer it gives when the object was there before.
bool duplicadoNoCatalogo(const db::DbError &e)
{
    const QString &texto = e.message();
    return e.gdsCode() == 335544351  // unsuccessful metadata update
           && (texto.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"), Qt::CaseInsensitive)
               || texto.contains(QLatin1String("duplicate value"), Qt::CaseInsensitive))
           && texto.contains(QLatin1String("RDB$"), Qt::CaseInsensitive);
}

// Errors of two workstations writing the same thing at once (a lock or update
// conflict, the record's unique key, a change of structure refused while the other's
// change of the same object is not yet committed): worth waiting for the other one to
// commit, then reading the record again.
bool deOutraEstacao(const db::DbError &e)
{
    const auto tem = [&e](const char *texto) { return e.message().contains(QLatin1String(texto), Qt::CaseInsensitive); };
    // The same new index made by two workstations at once: when it is built at commit,
    // the other's uncommitted segments are counted with ours.
    if (tem("too many keys defined for index"))
        return true;
    switch (e.gdsCode()) {
    case 335544351:  // unsuccessful metadata update: only for the other's uncommitted change
        return tem("concurrent transaction") || tem("lock conflict") || tem("deadlock") || tem("in use")
               || tem("update conflict") || duplicadoNoCatalogo(e);
    case 335544336:  // deadlock / update conflict
    case 335544345:  // lock conflict on no wait transaction
    case 335544878:  // concurrent transaction
    case 335544665:  // unique key violation
    case 335544349:  // duplicate value in a unique index
        return true;
    default:
        return tem("lock conflict") || tem("deadlock");
    }
}

db::DbError naLinha(const AtzComando &cmd, const db::DbError &e)
{
    return db::DbError(QStringLiteral("ATZ_BANCO.TXT, linha %1 (%2): %3").arg(cmd.linha).arg(cmd.sql, e.message()),
                       e.sqlCode(), e.gdsCode());
}

// The same when the command kept meeting another workstation's work: said in Portuguese,
// Firebird's own text kept after it for support.
db::DbError emConflito(const AtzComando &cmd, const db::DbError &e)
{
    return naLinha(cmd, db::DbError(QStringLiteral("outra estação está aplicando este comando ou usando o que ele "
                                                   "muda, e ele não pôde ser aplicado agora. Entre de novo em "
                                                   "instantes.\n(%1)")
                                        .arg(e.message().trimmed()),
                                    e.sqlCode(), e.gdsCode()));
}

} // namespace

void defineAposComandoAtz(std::function<void(const AtzComando &)> f)
{
    aposComando() = std::move(f);
}

int aplicaAtzBanco(const QList<AtzComando> &comandos, TDMDados &dados, TFuncCalc_DM &calc)
{
    int applied = 0;
    ClientDataSet &cds = *calc.AtzBanco_CDS;
    db::Connection &conn = dados.TOLV.connection();
    for (const AtzComando &cmd : comandos) {
        const auto data = brdate::parse(cmd.data);
        if (!data)
            throw naLinha(cmd, db::DbError(QStringLiteral("'%1' não é uma data válida").arg(cmd.data)));
        const auto hora = brdate::parseTime(cmd.hora);
        if (!hora)
            throw naLinha(cmd, db::DbError(QStringLiteral("'%1' não é uma hora válida").arg(cmd.hora)));

        // Another workstation starting at the same moment may be applying the same
        // command: its transaction makes ours fail, and once it is committed the
        // command is found recorded. A few short waits cover that.
        for (int tentativa = 0;; ++tentativa) {
            if (registrado(cds, cmd, *data, *hora))
                break;
            try {
                // The command and the row that records it: one transaction.
                db::TransactionScope transacao(conn);
                conn.execute(cmd.sql);
                if (aposComando())
                    aposComando()(cmd);
                cds.append();
                cds.fieldByName(QStringLiteral("CAMPO")).setAsString(cmd.campo);
                cds.fieldByName(QStringLiteral("DATA_ALT")).setAsDate(*data);
                cds.fieldByName(QStringLiteral("HORA_ALT")).setValue(*hora);
                cds.fieldByName(QStringLiteral("TABELA")).setAsString(cmd.tabela);
                cds.fieldByName(QStringLiteral("COMAND_SQL")).setAsString(cmd.sql);
                cds.fieldByName(QStringLiteral("VERSAO")).setAsString(cmd.versao);
                cds.post();
                cds.applyUpdates(0);
                transacao.commit();
                ++applied;
                break;
            } catch (const db::DbError &e) {
                if (cds.active() && cds.state() != DataSetState::Browse)
                    cds.cancel();
                cds.close();
                if (registrado(cds, cmd, *data, *hora))
                    break;
                if (!deOutraEstacao(e))
                    throw naLinha(cmd, e);
                // Still not recorded after the waits: a catalogue row that stays is the
                // client's own (the object was there before the command), said as the
                // database says it; anything else is a workstation still at work.
                if (tentativa >= 25)
                    throw duplicadoNoCatalogo(e) ? naLinha(cmd, e) : emConflito(cmd, e);
                // a wait of its own length, so that two workstations do not meet again
                QThread::msleep(150 + QRandomGenerator::global()->bounded(100u));
            }
        }
    }
    cds.close();
    return applied;
}

} // namespace zuzaz
