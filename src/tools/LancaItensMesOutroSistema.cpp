#include "LancaItensMesOutroSistema.h"

#include "data/DigitosVerificadores.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

Currency moeda(const QVariant &v) { return Currency::fromVariant(v).value_or(Currency()); }

QString quem(int matFun, const QString &mesAno)
{
    return S("funcionário %1, mês %2/%3").arg(matFun).arg(mesAno.left(2), mesAno.mid(2));
}

QString quem(const ItemMesOutroSistema &i) { return quem(i.matFun, i.mesAno); }

// The month's header, locked for the pass; refuses a month missing or checked.
QString exigeMesAberto(db::Connection &con, int empresa, int matFun, const QString &mesAno)
{
    const db::QueryResult h = con.execute(
        S("SELECT STATUS, CODSET FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? WITH LOCK"),
        {matFun, empresa, mesAno});
    if (h.rows.empty())
        throw RecusaLancamento(S("Funcionário não Localizado no mês (%1); nada foi gravado.").arg(quem(matFun, mesAno)));
    if (h.rows[0][0].toInt() == 9)
        throw RecusaLancamento(
            S("O mês está conferido (status 9) e não aceita lançamentos (%1); nada foi gravado.").arg(quem(matFun, mesAno)));
    return h.rows[0][1].toString().trimmed();
}

struct ItemGravado {
    Currency quant;
    Currency valor;
};

ItemGravado exigeItem(db::Connection &con, const ItemMesOutroSistema &i)
{
    const db::QueryResult r = con.execute(S("SELECT QUANT, VALOR FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? "
                                            "AND CODRDE = ? AND TIPORDE = ?"),
                                          {i.matFun, i.empresa, i.mesAno, i.codRde, i.tipoRde});
    if (r.rows.empty())
        throw RecusaLancamento(S("O código %1 não está lançado no %2; nada foi gravado.").arg(i.codRde, quem(i)));
    return ItemGravado{moeda(r.rows[0][0]), moeda(r.rows[0][1])};
}

const QString ChaveItem = QStringLiteral("WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND CODRDE = ? AND TIPORDE = ?");

std::vector<QVariant> chave(const ItemMesOutroSistema &i) { return {i.matFun, i.empresa, i.mesAno, i.codRde, i.tipoRde}; }

// One statement on the item of an open month, in a transaction of its own.
ResultadoLancamento passoNoItem(db::Connection &con, const ItemMesOutroSistema &item, const QString &comando, bool exclui)
{
    ResultadoLancamento r;
    db::TransactionScope tr(con);
    exigeMesAberto(con, item.empresa, item.matFun, item.mesAno);
    exigeItem(con, item);
    const long n = long(con.execute(comando + ChaveItem, chave(item)).rowsAffected);
    (exclui ? r.excluidas : r.alteradas)[S("RDEGERAL")] = n;
    tr.commit();
    return r;
}

} // namespace

ResultadoLancamento AlteraItemMesOutroSistema(db::Connection &con, const AlteracaoItemMes &a)
{
    ResultadoLancamento r;
    db::TransactionScope tr(con);
    const QString codSet = exigeMesAberto(con, a.item.empresa, a.item.matFun, a.item.mesAno);
    const ItemGravado antes = exigeItem(con, a.item);
    // A pay item's value is money paid: cents, half away from zero.
    const Currency valor = (a.somar ? antes.valor + a.valor : a.valor).rounded(2, Rounding::HalfAwayZero);
    if (!a.somar && antes.quant == a.quant && antes.valor == valor) {
        r.nadaAFazer = S("O código %1 do %2 (RDEGERAL, empresa %3) já tem essa quantidade e esse valor: nada a fazer.")
                           .arg(a.item.codRde, quem(a.item))
                           .arg(a.item.empresa);
        return r;
    }
    std::vector<QVariant> p{QVariant::fromValue(a.quant), QVariant::fromValue(valor)};
    for (const QVariant &v : chave(a.item))
        p.push_back(v);
    con.execute(S("UPDATE RDEGERAL SET QUANT = ?, VALOR = ? ") + ChaveItem, p);
    ++r.alteradas[S("RDEGERAL")];
    LancaReflexoDSR(con, a.item, codSet, antes.valor, valor, quem(a.item), r);
    tr.commit();
    return r;
}

ResultadoLancamento ExcluiItemMesOutroSistema(db::Connection &con, const ItemMesOutroSistema &item)
{
    return passoNoItem(con, item, S("DELETE FROM RDEGERAL "), true);
}

// Saving the item as it is runs the month's totals again (the database keeps them). When the
// header's totals were already right, nothing changed and the clerk is told so.
ResultadoLancamento AtualizaItemMesOutroSistema(db::Connection &con, const ItemMesOutroSistema &item)
{
    const QString cabecalho = S("SELECT * FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?");
    const std::vector<QVariant> chaveMes{item.matFun, item.empresa, item.mesAno};
    ResultadoLancamento r;
    db::TransactionScope tr(con);
    exigeMesAberto(con, item.empresa, item.matFun, item.mesAno);
    exigeItem(con, item);
    const std::vector<db::Row> antes = con.execute(cabecalho, chaveMes).rows;
    r.alteradas[S("RDEGERAL")] = long(con.execute(S("UPDATE RDEGERAL SET VALOR = VALOR ") + ChaveItem, chave(item)).rowsAffected);
    if (con.execute(cabecalho, chaveMes).rows == antes) {
        r.alteradas.clear();
        r.nadaAFazer = S("Os totais do %1 (FOLGERAL, empresa %2) já estavam de acordo com o código %3: nada a fazer.")
                           .arg(quem(item))
                           .arg(item.empresa)
                           .arg(item.codRde);
    }
    tr.commit();
    return r;
}

ResultadoLancamento IncluiFuncionarioOutroSistema(db::Connection &con, const FuncionarioOutroSistema &f)
{
    const QString quemFun = S("funcionário %1").arg(f.codigo);
    if (f.codigo <= 0)
        throw RecusaLancamento(S("Informe o código do novo funcionário."));
    if (f.nome.trimmed().isEmpty())
        throw RecusaLancamento(S("Informe o nome do %1; nada foi gravado.").arg(quemFun));
    if (!f.cpf.trimmed().isEmpty() && (f.cpf.trimmed().size() != 11 || !DigitoCPF(f.cpf.trimmed(), DocumentoCPF)))
        throw RecusaLancamento(S("CPF %1 do %2 inválido; nada foi gravado.").arg(f.cpf.trimmed(), quemFun));
    if (!f.pis.trimmed().isEmpty() && !ValidaPIS(f.pis.trimmed()))
        throw RecusaLancamento(S("PIS %1 do %2 inválido; nada foi gravado.").arg(f.pis.trimmed(), quemFun));

    db::TransactionScope tr(con);
    if (!con.execute(S("SELECT 1 FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {f.codigo, f.empresa}).rows.empty())
        throw RecusaLancamento(S("Codigo Já Cadastrado: %1 na empresa %2; nada foi gravado.").arg(f.codigo).arg(f.empresa));
    if (!f.setor.trimmed().isEmpty()
        && con.execute(S("SELECT 1 FROM SETORES WHERE CODIGO = ? AND EMPRESA = ?"), {f.setor.trimmed(), f.empresa}).rows.empty())
        throw RecusaLancamento(S("O setor %1 do %2 não existe na empresa; nada foi gravado.").arg(f.setor.trimmed(), quemFun));
    if (!f.funcao.trimmed().isEmpty()
        && con.execute(S("SELECT 1 FROM CARGOSSALARIOS WHERE CODIGO = ? AND EMPRESA = ? AND TABELA = ?"),
                       {f.funcao.trimmed(), f.empresa, f.tabSalarios})
               .rows.empty())
        throw RecusaLancamento(S("O cargo %1 do %2 não existe na tabela de salários %3; nada foi gravado.")
                                   .arg(f.funcao.trimmed(), quemFun)
                                   .arg(f.tabSalarios));
    auto data = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); };
    auto texto = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.trimmed()); };
    con.execute(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, CARTAO, NOME, DNASCTO, SETOR, FUNCAO, CPF, CTPS, SERIE, PIS, ADMISSAO) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {f.codigo, f.empresa, f.codigo, f.nome.trimmed(), data(f.nascimento), texto(f.setor), texto(f.funcao),
                 texto(f.cpf), texto(f.ctps), texto(f.serie), texto(f.pis), data(f.admissao)});
    tr.commit();
    ResultadoLancamento r;
    r.incluidas[S("FUNCIONARIOS")] = 1;
    return r;
}

ResultadoLancamento AlteraSituacaoFuncionarioOutroSistema(db::Connection &con, int empresa, int matFun, const QString &mesAno,
                                                          int codAft, const QDate &deslig)
{
    ResultadoLancamento r;
    db::TransactionScope tr(con);
    const db::QueryResult f = con.execute(S("SELECT ADMISSAO FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ? WITH LOCK"),
                                          {matFun, empresa});
    if (f.rows.empty())
        throw RecusaLancamento(S("Funcionário %1 não cadastrado na empresa %2; nada foi gravado.").arg(matFun).arg(empresa));
    if (codAft != 0 && con.execute(S("SELECT 1 FROM TABOCO WHERE CODIGO = ?"), {codAft}).rows.empty())
        throw RecusaLancamento(
            S("O afastamento %1 não existe na tabela de ocorrências (%2); nada foi gravado.").arg(codAft).arg(quem(matFun, mesAno)));
    const QDate admissao = f.rows[0][0].toDate();
    if (deslig.isValid() && admissao.isValid() && deslig < admissao)
        throw RecusaLancamento(S("A data de desligamento %1 é anterior à admissão %2 (%3); nada foi gravado.")
                                   .arg(deslig.toString(S("dd/MM/yyyy")), admissao.toString(S("dd/MM/yyyy")),
                                        quem(matFun, mesAno)));
    const db::QueryResult h = con.execute(
        S("SELECT STATUS FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? WITH LOCK"), {matFun, empresa, mesAno});
    if (!h.rows.empty() && h.rows[0][0].toInt() == 9)
        throw RecusaLancamento(
            S("O mês está conferido (status 9) e não aceita lançamentos (%1); nada foi gravado.").arg(quem(matFun, mesAno)));
    // Only what differs is written: the same leave and exit saved again change nothing.
    const QVariant desligamento = deslig.isValid() ? QVariant(deslig) : QVariant(QMetaType(QMetaType::QDate));
    const db::QueryResult uf = con.execute(
        S("UPDATE FUNCIONARIOS SET CODAFT = ?, DESLIG = ? WHERE CODIGO = ? AND EMP = ? "
          "AND (CODAFT IS DISTINCT FROM ? OR DESLIG IS DISTINCT FROM ?)"),
        {codAft, desligamento, matFun, empresa, codAft, desligamento});
    if (uf.rowsAffected > 0)
        r.alteradas[S("FUNCIONARIOS")] = long(uf.rowsAffected);
    if (!h.rows.empty()) {
        const db::QueryResult ug = con.execute(
            S("UPDATE FOLGERAL SET CODAFT = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND CODAFT IS DISTINCT FROM ?"),
            {codAft, matFun, empresa, mesAno, codAft});
        if (ug.rowsAffected > 0)
            r.alteradas[S("FOLGERAL")] = long(ug.rowsAffected);
    }
    if (r.alteradas.empty())
        r.nadaAFazer = S("O %1 (FUNCIONARIOS, FOLGERAL, empresa %2) já tem esse afastamento e esse desligamento: nada a fazer.")
                           .arg(quem(matFun, mesAno))
                           .arg(empresa);
    tr.commit();
    return r;
}

} // namespace zuzaz
