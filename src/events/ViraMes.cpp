#include "events/ViraMes.h"

#include "data/RegrasCalendario.h"
#include "data/TraduzErro.h"
#include "payroll/TravaCalculo.h"
#include "platform/db/CopiaBanco.h"
#include "platform/db/FbConnection.h"

#include <QDate>

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

QDate primeiroDia(const QString &mesAno)
{
    return QDate(mesAno.mid(2, 4).toInt(), mesAno.left(2).toInt(), 1);
}

// A refusal of the close inside its transaction.
struct RecusaVirada {
    QString texto;
};

} // namespace

QString proximoMesAno(const QString &mesAno)
{
    const QDate d = primeiroDia(mesAno);
    if (!d.isValid())
        return QString();
    return d.addMonths(1).toString(QStringLiteral("MMyyyy"));
}

QStringList CabecalhosSemLiberar(db::Connection &c, int empresa, const QString &mesAno)
{
    QStringList r;
    for (const auto &row : c.execute(QStringLiteral("SELECT MATFUN, NOMEFUN FROM FOLMES WHERE EMPRESA = ? AND MESANO = ? "
                                                    "AND STATUS IS DISTINCT FROM 2 ORDER BY MATFUN"),
                                     {empresa, mesAno})
                           .rows)
        r << row[0].toString() + QStringLiteral(" - ") + row[1].toString().trimmed();
    return r;
}

std::vector<DiferencaLiquido> DiferencasLiquido(db::Connection &c, int empresa, const QString &mesAno)
{
    std::vector<DiferencaLiquido> r;
    for (const auto &row : c.execute(QStringLiteral("SELECT G.MATFUN, G.NOME, G.LIQUIDO, (SELECT COALESCE(SUM(I.VALREM - "
                                                    "I.VALDES), 0) FROM RDEGERAL I WHERE I.MATFUN = G.MATFUN AND "
                                                    "I.EMPRESA = G.EMPRESA AND I.MESANO = G.MESANO) FROM FOLGERAL G "
                                                    "WHERE G.EMPRESA = ? AND G.MESANO = ? ORDER BY G.MATFUN"),
                                     {empresa, mesAno})
                           .rows) {
        DiferencaLiquido d{int(row[0].toLongLong()), row[1].toString().trimmed(), moeda(row[2]), moeda(row[3])};
        if (!d.difLiq().isZero())
            r.push_back(d);
    }
    return r;
}

QStringList OutrasSessoesAbertas(db::Connection &c, int codUsu, const QString &maquina)
{
    QStringList r;
    for (const auto &row : c.execute(QStringLiteral("SELECT U.NOME, A.MACACESSO, A.CODUSU FROM USUARIOS_ACESSOS A "
                                                    "LEFT JOIN USUARIOS U ON U.CODUSU = A.CODUSU WHERE A.STATUS = 'A' "
                                                    "AND NOT (A.CODUSU = ? AND A.MACACESSO IS NOT DISTINCT FROM ?) "
                                                    "ORDER BY A.CODIGO"),
                                     {codUsu, maquina})
                           .rows) {
        const QString nome = row[0].toString().trimmed();
        r << (nome.isEmpty() ? QStringLiteral("usuário ") + row[2].toString() : nome) + QStringLiteral(" (") +
                 row[1].toString().trimmed() + QLatin1Char(')');
    }
    return r;
}

ResultadoVirada ViraMes(db::Connection &c, int empresa, const QString &mesAno, int codUsu, const QString &ip)
{
    ResultadoVirada res;
    res.novoMes = proximoMesAno(mesAno);
    if (res.novoMes.isEmpty()) {
        res.mensagem = QStringLiteral("Mês de processamento inválido: ") + mesAno;
        return res;
    }
    TravaCalculo trava(c);
    const std::optional<int> lock = trava.toma(codUsu, ip);
    if (!lock) {
        const auto quem = trava.detentor(5);
        res.mensagem = quem ? MensagemTravaDetida(*quem)
                            : QStringLiteral("O cálculo está sendo aberto em outra estação: tente novamente.");
        return res;
    }
    const QDate iniNovo = primeiroDia(res.novoMes);
    const QDate fimNovo = iniNovo.addMonths(1).addDays(-1);
    try {
        db::TransactionScope t(c);
        const auto mesEmpresa = c.execute(QStringLiteral("SELECT MESPROC FROM EMPRESA WHERE CODIGO = ?"), {empresa});
        if (mesEmpresa.rows.empty() || mesEmpresa.rows[0][0].toString().trimmed() != mesAno)
            throw RecusaVirada{QStringLiteral("O mês de processamento da empresa não é mais ") + mesAno.left(2) +
                               QLatin1Char('/') + mesAno.mid(2) +
                               QStringLiteral(": ele já foi virado em outra estação. Acesse o sistema novamente.")};
        const QStringList pendentes = CabecalhosSemLiberar(c, empresa, mesAno);
        if (!pendentes.isEmpty())
            throw RecusaVirada{QStringLiteral("Existe(m) Funcionário(s) sem liberar calculos\n") +
                               pendentes.join(QLatin1Char('\n'))};

        // salary-level step of the employees of the month
        res.niveis = int(c.execute(QStringLiteral("UPDATE FUNCIONARIOS F SET F.NIVSAL = IIF(COALESCE(F.NIVSAL, 0) < 6, "
                                                  "COALESCE(F.NIVSAL, 0) + 1, F.NIVSAL), F.DATALT = DATEADD(5 YEAR TO "
                                                  "F.DATALT) WHERE F.EMP = ? AND F.DATALT BETWEEN ? AND ? AND EXISTS "
                                                  "(SELECT 1 FROM FOLGERAL G WHERE G.MATFUN = F.CODIGO AND G.EMPRESA = "
                                                  "F.EMP AND G.MESANO = ?)"),
                                   {empresa, iniNovo, fimNovo, mesAno})
                             .rowsAffected);
        // returns from vacation (never a dismissed employee)
        res.retornoFerias = int(
            c.execute(QStringLiteral("UPDATE FUNCIONARIOS F SET F.CODAFT = 0, F.DESLIG = NULL, F.PAGDEC = IIF(F.PAGDEC = "
                                     "'M', 'N', F.PAGDEC) WHERE F.EMP = ? AND NOT (COALESCE(F.CODAFT, 0) BETWEEN 1 "
                                     "AND 99) AND EXISTS (SELECT 1 FROM RECFER R WHERE R.MATFUN = F.CODIGO AND "
                                     "R.EMPRESA = F.EMP AND R.MESPER1 = ?)"),
                      {empresa, mesAno})
                .rowsAffected);
        // length of service
        res.tempoServico = int(
            c.execute(QStringLiteral("UPDATE FUNCIONARIOS F SET F.VENCATS = DATEADD(COALESCE(F.INTERV, 0) YEAR TO "
                                     "F.VENCATS), F.TEMPOSER = COALESCE(F.TEMPOSER, 0) + "
                                     "CAST(COALESCE(F.PERCTEMSERV, 0) AS INTEGER) WHERE F.EMP = ? AND "
                                     "(COALESCE(F.CODAFT, 0) = 0 OR F.CODAFT > 100) AND F.VENCATS BETWEEN ? AND ?"),
                      {empresa, iniNovo, fimNovo})
                .rowsAffected);
        // dependants past the family-allowance age
        res.dependentes = int(c.execute(QStringLiteral("UPDATE DEPENDENTES D SET D.DEPSF = 1 WHERE D.EMP = ? AND "
                                                       "D.DEPSF = 0 AND D.BAIXA < ?"),
                                        {empresa, iniNovo})
                                  .rowsAffected);
        // fixed items with an end: paid times from the history
        res.fixos = int(c.execute(QStringLiteral("UPDATE RDEFIXAS X SET X.NUMVEZ = (SELECT COUNT(*) FROM RDEGERAL G WHERE "
                                                 "G.MATFUN = X.MATFUN AND G.EMPRESA = X.EMPRESA AND G.CODRDE = X.CODRDE "
                                                 "AND G.VALOR = X.VALRDE) WHERE X.EMPRESA = ? AND X.OCORRE <> 999 AND "
                                                 "X.OCORRE <> X.NUMVEZ"),
                                  {empresa})
                            .rowsAffected);
        // the month's working tables
        c.execute(QStringLiteral("DELETE FROM FOLMES WHERE EMPRESA = ? AND MESANO = ?"), {empresa, mesAno});
        c.execute(QStringLiteral("DELETE FROM RDEMES WHERE EMPRESA = ? AND MESANO = ?"), {empresa, mesAno});
        c.execute(QStringLiteral("DELETE FROM EXTMES WHERE EMPRESA = ? AND MESANO = ?"), {empresa, mesAno});
        c.execute(QStringLiteral("UPDATE EMPRESA SET MESPROC = ? WHERE CODIGO = ?"), {res.novoMes, empresa});
        c.execute(QStringLiteral("UPDATE MES_PROC SET STATUS = 'F' WHERE MESANO = ?"), {mesAno});
        c.execute(QStringLiteral("INSERT INTO MES_PROC (MESANO, NRFUNC, BRUTO, DESCTO, LIQUIDO, STATUS, ATUAL, ALTERA, "
                                 "MESPROC) SELECT CAST(? AS CHAR(6)), 0, 0, 0, 0, 'P', 'S', 'S', 0 FROM RDB$DATABASE "
                                 "WHERE NOT EXISTS (SELECT 1 FROM MES_PROC WHERE MESANO = ?)"),
                  {res.novoMes, res.novoMes});
        // the new month's calendar: the month rows of its year and the year's holidays
        // made from the standard holidays when the company has none yet (January)
        const CalendarioCriado cal = CriaCalendarioDoAno(c, empresa, iniNovo.year());
        res.mesesCalendario = cal.meses;
        res.feriados = cal.feriados;
        t.commit();
        res.virou = true;
    } catch (const RecusaVirada &r) {
        res.mensagem = r.texto;
    } catch (const db::DbError &e) {
        res.mensagem = QStringLiteral("A virada do mês foi interrompida e nada foi alterado:\n") + TraduzMensagemErro(e);
    } catch (...) {
        trava.libera(*lock);
        throw;
    }
    trava.libera(*lock);
    return res;
}

QString MensagemVirada(const ResultadoVirada &r)
{
    QString texto = QStringLiteral("Mês liberado... acesse o sistema novamente");
    if (r.mesesCalendario > 0)
        texto += QStringLiteral("\n\nO calendário de %1 foi criado com os feriados nacionais (%2 meses, %3 feriados): "
                                "confira os feriados locais em Tabelas, Feriados.")
                     .arg(r.novoMes.mid(2))
                     .arg(r.mesesCalendario)
                     .arg(r.feriados);
    return texto;
}

ResultadoBackup CopiaAntesDaVirada(const db::ConnectionParams &banco, const QString &versao, const QDateTime &quando)
{
    ResultadoBackup r;
    db::Connection conexao;
    try {
        conexao.open(banco);
    } catch (const db::DbError &e) {
        r.mensagem = QStringLiteral("A cópia de segurança não foi feita:\n") +
                     MotivoFalhaConexao(e.message(), e.gdsCode(), banco.database);
        return r;
    }
    try {
        // The same copy the upgrade makes: in the database's real folder, under a
        // temporary name until the backup service reports success, never over an
        // earlier copy. Its failures are said in full already (what happened and what
        // to do).
        r.arquivo = db::copiaAntesDeAtualizar(conexao, versao, quando);
    } catch (const db::DbError &e) {
        r.mensagem = QStringLiteral("A cópia de segurança não foi feita:\n") + e.message();
        return r;
    }
    r.ok = true;
    r.mensagem = QStringLiteral("Cópia de segurança concluída (") + r.arquivo + QStringLiteral(").");
    return r;
}

} // namespace zuzaz
