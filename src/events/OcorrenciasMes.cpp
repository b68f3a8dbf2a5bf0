#include "events/OcorrenciasMes.h"

#include "data/TraduzErro.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

struct Recusa {
    QString texto;
};

// The open occurrence of the company under the key, read inside the transaction: "code -
// name" of its employee and its STATUS; refused when it does not exist.
struct Ocorrencia {
    QString quem;
    int status = 0;
    QDate datIni;
};

Ocorrencia le(db::Connection &c, int empresa, const ChaveOcorrencia &k)
{
    const auto r = c.execute(QStringLiteral("SELECT STATUS, DATINI FROM OCORRENCIAS WHERE MATFUN = ? AND EMPRESA = ? AND "
                                            "CODIGO = ? AND DATINI = ? WITH LOCK"),
                             {k.matFun, empresa, k.codigo, k.datIni});
    if (r.rows.empty())
        throw Recusa{QStringLiteral("Funcionário %1: a ocorrência %2 de %3 não existe nesta empresa (foi excluída em "
                                    "outra estação?).")
                         .arg(k.matFun)
                         .arg(k.codigo)
                         .arg(k.datIni.toString(QStringLiteral("dd/MM/yyyy")))};
    Ocorrencia o;
    o.status = r.rows[0][0].toInt();
    o.datIni = r.rows[0][1].toDate();
    const auto nome =
        c.execute(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {k.matFun, empresa});
    o.quem = QString::number(k.matFun) + QStringLiteral(" - ") +
             (nome.rows.empty() ? QString() : nome.rows[0][0].toString().trimmed());
    return o;
}

template <typename F>
ResultadoOcorrencia emTransacao(db::Connection &c, F &&f)
{
    ResultadoOcorrencia res;
    try {
        db::TransactionScope t(c);
        res.alteradas = f();
        t.commit();
        res.ok = true;
    } catch (const Recusa &r) {
        res.mensagem = r.texto;
    } catch (const db::DbError &e) {
        res.mensagem = QStringLiteral("As ocorrências não foram alteradas:\n") + TraduzMensagemErro(e);
    }
    return res;
}

} // namespace

ResultadoOcorrencia BaixaOcorrencia(db::Connection &c, int empresa, const ChaveOcorrencia &chave)
{
    return emTransacao(c, [&] {
        const Ocorrencia o = le(c, empresa, chave);
        if (o.status > 0)
            throw Recusa{QStringLiteral("Baixa já foi realizada...\nFuncionário ") + o.quem};
        return int(c.execute(QStringLiteral("UPDATE OCORRENCIAS SET STATUS = 1 WHERE MATFUN = ? AND EMPRESA = ? AND "
                                            "CODIGO = ? AND DATINI = ?"),
                             {chave.matFun, empresa, chave.codigo, chave.datIni})
                       .rowsAffected);
    });
}

namespace {

// The checks and the write of an edit of the open occurrence; baixa also ends it.
int gravaEdicao(db::Connection &c, int empresa, const ChaveOcorrencia &chave, const EdicaoOcorrencia &e, bool baixa)
{
    const Ocorrencia o = le(c, empresa, chave);
    const QString quem = QStringLiteral("Funcionário ") + o.quem + QStringLiteral(": ");
    if (o.status > 0)
        throw Recusa{baixa ? QStringLiteral("Baixa já foi realizada...\nFuncionário ") + o.quem
                           : quem + QStringLiteral("a ocorrência já foi baixada e não pode ser alterada.")};
    if (e.datFim.isValid() && e.datFim < o.datIni)
        throw Recusa{quem + QStringLiteral("a data final (%1) é anterior à data inicial (%2).")
                                .arg(e.datFim.toString(QStringLiteral("dd/MM/yyyy")),
                                     o.datIni.toString(QStringLiteral("dd/MM/yyyy")))};
    for (int d : {e.diasPg, e.diasFgts, e.diasPgAft})
        if (d < 0 || d > 31)
            throw Recusa{quem + QStringLiteral("os dias para cálculos devem estar entre 0 e 31 (informado %1).").arg(d)};
    for (int m : {e.mesDecPg, e.mesDecFgts})
        if (m < 0 || m > 12)
            throw Recusa{quem + QStringLiteral("os meses para o décimo devem estar entre 0 e 12 (informado %1).").arg(m)};
    return int(c.execute(QStringLiteral("UPDATE OCORRENCIAS SET DATFIM = ?, DIAS_PG = ?, DIAS_FGTS = ?, DIAS_PGAFT = ?, "
                                        "MES_DECPG = ?, MES_DECFGTS = ?, STATUS = ? WHERE MATFUN = ? AND EMPRESA = ? AND "
                                        "CODIGO = ? AND DATINI = ?"),
                         {e.datFim.isValid() ? QVariant(e.datFim) : QVariant(), e.diasPg, e.diasFgts, e.diasPgAft,
                          e.mesDecPg, e.mesDecFgts, baixa ? 1 : 0, chave.matFun, empresa, chave.codigo, chave.datIni})
                   .rowsAffected);
}

} // namespace

ResultadoOcorrencia AlteraOcorrencia(db::Connection &c, int empresa, const ChaveOcorrencia &chave,
                                     const EdicaoOcorrencia &e)
{
    return emTransacao(c, [&] { return gravaEdicao(c, empresa, chave, e, false); });
}

ResultadoOcorrencia BaixaOcorrencia(db::Connection &c, int empresa, const ChaveOcorrencia &chave,
                                    const EdicaoOcorrencia &e)
{
    return emTransacao(c, [&] { return gravaEdicao(c, empresa, chave, e, true); });
}

ResultadoOcorrencia AtualizaOcorrencias(db::Connection &c, int empresa, const QString &novoMes)
{
    const QDate ref(novoMes.mid(2, 4).toInt(), novoMes.left(2).toInt(), 1);
    if (novoMes.size() != 6 || !ref.isValid()) {
        ResultadoOcorrencia r;
        r.mensagem = QStringLiteral("Mês inválido: ") + novoMes;
        return r;
    }
    const QDate fim = ref.addMonths(1).addDays(-1);
    return emTransacao(c, [&] {
        int n = int(c.execute(QStringLiteral("UPDATE OCORRENCIAS SET STATUS = 1 WHERE EMPRESA = ? AND STATUS = 0 AND "
                                             "CODIGO IN (115, 116) AND DATFIM < ?"),
                              {empresa, ref})
                        .rowsAffected);
        n += int(c.execute(QStringLiteral("UPDATE OCORRENCIAS SET DIAS_PGAFT = MINVALUE(EXTRACT(DAY FROM DATFIM), 30), "
                                          "DIAS_PG = 30 - MINVALUE(EXTRACT(DAY FROM DATFIM), 30) WHERE EMPRESA = ? AND STATUS = 0 AND CODIGO = 115 "
                                          "AND DATFIM BETWEEN ? AND ?"),
                           {empresa, ref, fim})
                     .rowsAffected);
        return n;
    });
}

} // namespace zuzaz
