#include "FolhaComplementar.h"

#include "data/RegrasIRRF.h"
#include "data/RendimentoIRRF.h"
#include "payroll/InformacoesCalculo.h"
#include "payroll/ItensManuais.h"
#include "payroll/RegrasINSS.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

constexpr int Complementar = 9;

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

QVariant moeda(const Currency &c)
{
    return QVariant::fromValue(c);
}

// The item columns copied between the month tables and the history.
const QString ColunasItem = QStringLiteral(
    "CODSET, DECIMO, FERIAS, INCADC, INCEXTRA, INCFGTS, INCINSS, INCIRRF, INCRSR, INCSINDICAL, OBSERVACAO, ORIGEM, "
    "QUANT, TOTPARC, VALOR");

} // namespace

QString RecusaComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago)
{
    const auto r = c.execute(QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                             {matFun, mesPago, empresa});
    if (r.rows.empty() || r.rows[0][0].toInt() != 9)
        return QStringLiteral("Para fazer folha complementar o pagamento precisa ser confirmado");
    return {};
}

QString AbreComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago)
{
    db::TransactionScope t(c);
    QString recusa = RecusaComplementar(c, empresa, matFun, mesPago);
    if (!recusa.isEmpty())
        return recusa;
    c.execute(QStringLiteral("INSERT INTO FOLMES (MATFUN, NOMEFUN, EMPRESA, CODSET, ADMISSAO, CODCON, MESANO) "
                             "SELECT F.CODIGO, F.NOME, F.EMP, F.SETOR, F.ADMISSAO, F.CODCON, ? FROM FUNCIONARIOS F "
                             "WHERE F.CODIGO = ? AND F.EMP = ? AND NOT EXISTS (SELECT 1 FROM FOLMES M "
                             "WHERE M.MATFUN = F.CODIGO AND M.EMPRESA = F.EMP AND M.MESANO = ?)"),
              {mesPago, matFun, empresa, mesPago});
    const bool temItens =
        !c.execute(QStringLiteral("SELECT FIRST 1 1 FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                   {matFun, mesPago, empresa})
             .rows.empty();
    if (!temItens)
        // Each history item keeps its kind: the history's key holds the kind, so a code
        // paid under two kinds (salary and vacation) stays two items.
        c.execute(QStringLiteral("INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, ") + ColunasItem +
                      QStringLiteral(") SELECT MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, COALESCE(TIPO, 0), ") +
                      ColunasItem +
                      QStringLiteral(" FROM RDEGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                  {matFun, mesPago, empresa});
    t.commit();
    return {};
}

QString IncluiItemComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago,
                               const QString &codigo, const Currency &quant, const Currency &valor)
{
    db::TransactionScope t(c);
    if (!c.execute(QStringLiteral("SELECT FIRST 1 1 FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND CODRDE = ? "
                                  "AND TIPORDE = 9 AND EMPRESA = ?"),
                   {matFun, mesPago, codigo, empresa})
             .rows.empty())
        return QStringLiteral("Codigo já lançado");
    if (c.execute(QStringLiteral("SELECT FIRST 1 1 FROM FOLMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                  {matFun, mesPago, empresa})
            .rows.empty())
        return QStringLiteral("Localize o funcionário antes de lançar");
    ItemManual item;
    item.matFun = matFun;
    item.codigo = codigo;
    item.tipoRde = Complementar;
    item.quant = quant;
    item.valor = valor;
    GravaItemManual(c, empresa, mesPago, item);
    t.commit();
    return {};
}

QString AlteraItemComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago,
                               const QString &codigo, const Currency &quant, const Currency &valor)
{
    const auto n = c.execute(QStringLiteral("UPDATE RDEMES SET QUANT = ?, VALOR = ? WHERE MATFUN = ? AND MESANO = ? "
                                            "AND CODRDE = ? AND TIPORDE = 9 AND EMPRESA = ?"),
                             {moeda(quant), moeda(valor), matFun, mesPago, codigo, empresa})
                       .rowsAffected;
    return n > 0 ? QString() : QStringLiteral("Lançamento da Zuzaz Normal impossivel alterar");
}

QString ExcluiItemComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago,
                               const QString &codigo, int tipoRde)
{
    if (tipoRde != Complementar)
        return QStringLiteral("Lançamento da Zuzaz Normal impossivel excluir");
    c.execute(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND CODRDE = ? AND TIPORDE = 9 "
                             "AND EMPRESA = ?"),
              {matFun, mesPago, codigo, empresa});
    return {};
}

DiferencasComplementar CalculaComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago,
                                           int tabelaParametros)
{
    DiferencasComplementar d;
    db::TransactionScope t(c);
    d.recusa = RecusaComplementar(c, empresa, matFun, mesPago);
    if (!d.recusa.isEmpty())
        return d;
    auto cabecalho = [&](const char *coluna) -> std::optional<Currency> {
        const auto r = c.execute(QStringLiteral("SELECT ") + QString::fromLatin1(coluna) +
                                     QStringLiteral(" FROM FOLMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                                 {matFun, mesPago, empresa});
        if (r.rows.empty())
            return std::nullopt;
        return dinheiro(r.rows[0][0]);
    };
    if (!cabecalho("BASINSS")) {
        d.recusa = QStringLiteral("Localize o funcionário antes de calcular");
        return d;
    }
    const auto hist = c.execute(QStringLiteral("SELECT COALESCE(INSS, 0), COALESCE(IRRF, 0) FROM FOLGERAL "
                                               "WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                                {matFun, mesPago, empresa});
    ClientDataSet par;
    par.setConnection(&c);
    par.setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS WHERE NUMERO = :WNUM"));
    par.paramByName(QStringLiteral("WNUM")).setAsInteger(tabelaParametros);
    par.open();
    if (par.isEmpty()) {
        d.recusa = QStringLiteral("Tabela de Parametros do Mês Não Existe");
        return d;
    }
    c.execute(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? AND TIPORDE = 9 "
                             "AND CODRDE IN ('501', '502')"),
              {matFun, mesPago, empresa});
    auto grava = [&](const char *codigo, const Currency &valor, const Currency &aliquota) {
        if (valor.rounded(2, Rounding::HalfAwayZero) <= Currency())
            return;
        ItemManual item;
        item.matFun = matFun;
        item.codigo = QString::fromLatin1(codigo);
        item.tipoRde = Complementar;
        item.quant = aliquota;
        item.valor = valor;
        GravaItemManual(c, empresa, mesPago, item);
    };
    const ResultadoINSS inss = regraINSS(*cabecalho("BASINSS"), tabelaINSS(par),
                                         funcionarioINSS(c, matFun, empresa, PrimeiroDiaDoMes(mesPago)));
    d.inss = inss.valor - dinheiro(hist.rows[0][0]);
    grava("501", d.inss, inss.aliquota.value_or(Currency()));
    // The base after the INSS difference (the header's BASIRRF counts every kind), with the
    // month's taxable income of every kind: the simplified discount and the reduction are
    // measured on it (Lei 9.250/1995 arts. 3º-A and 4º, worded by Lei 15.270/2025).
    const Currency baseIrrf = *cabecalho("BASIRRF");
    const ResultadoIRRF irrf =
        regraIRRF(baseIrrf, tabelaIRRF(par), rendimentoIRRF(c, matFun, empresa, mesPago, baseIrrf));
    d.irrf = irrf.valor - dinheiro(hist.rows[0][1]);
    grava("502", d.irrf, irrf.aliquota);
    t.commit();
    return d;
}

int LiberaComplementar(db::Connection &c, int empresa, int matFun, const QString &mesPago, const QDate &dataIni,
                       const QDate &dataFim)
{
    db::TransactionScope t(c);
    const auto itens = c.execute(QStringLiteral("SELECT R.CODRDE, T.CTACONTABIL FROM RDEMES R "
                                                "LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                                                "WHERE R.MATFUN = ? AND R.MESANO = ? AND R.EMPRESA = ? AND R.TIPORDE = 9"),
                                 {matFun, mesPago, empresa});
    for (const db::Row &i : itens.rows) {
        const QVariant codigo = i[0];
        const QVariant conta = i[1].isNull() ? QVariant() : QVariant(i[1].toString().trimmed().left(20));
        c.execute(QStringLiteral("DELETE FROM RDEGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? AND CODRDE = ? "
                                 "AND TIPORDE = 9"),
                  {matFun, mesPago, empresa, codigo});
        c.execute(QStringLiteral("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, ") +
                      ColunasItem +
                      QStringLiteral(", CTA_CONTABIL, DATINI, DATFIM) SELECT MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, "
                                     "TIPO, ") +
                      ColunasItem +
                      QStringLiteral(", ?, ?, ? FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? "
                                     "AND CODRDE = ? AND TIPORDE = 9"),
                  {conta, dataIni, dataFim, matFun, mesPago, empresa, codigo});
    }
    t.commit();
    return int(itens.rows.size());
}

} // namespace zuzaz
