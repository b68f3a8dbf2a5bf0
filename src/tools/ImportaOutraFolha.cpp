#include "ImportaOutraFolha.h"

#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/textfile/TextFile.h"
#include "platform/textfile/TextoVerificado.h"

#include <QHash>
#include <QSet>

#include <map>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// The digits (and, for amounts, the comma) of a field.
QString so(const QString &t, bool virgula)
{
    QString d;
    for (const QChar c : t)
        if (c.isDigit() || (virgula && c == QLatin1Char(',')))
            d += c;
    return d;
}

std::optional<Currency> valor(const QString &t, int linha, const char *nome, ResultadoImportador &r, bool &ok)
{
    const QString v = so(t, true);
    if (v.isEmpty())
        return std::nullopt;
    const auto c = Currency::parseBrazilian(v);
    if (!c) {
        r.recusa(QString(), linha, S("%1 \"%2\" não é um valor").arg(QString::fromLatin1(nome), t.trimmed()));
        ok = false;
    }
    return c;
}

} // namespace

QList<FuncionarioContraCheque> LeContraCheques(const QStringList &linhas, ResultadoImportador &r)
{
    QList<FuncionarioContraCheque> funcs;
    bool itens = false;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        const int n = i + 1;
        if (!importacao::textoLimpo(l)) {
            r.recusa(QString(), n, S("caractere de controle na linha"));
            continue;
        }
        if (columns(l, 4, 4) == QLatin1String(".")) {
            bool ok = false;
            const qint64 reg = so(columns(l, 1, 10), false).toLongLong(&ok);
            if (!ok || reg <= 0 || reg > 2147483647LL) {
                r.recusa(QString(), n, S("registro \"%1\" não é um número").arg(columns(l, 1, 10).trimmed()));
                continue;
            }
            funcs << FuncionarioContraCheque{n, reg, columns(l, 12, 38).trimmed(), {}};
            itens = false;
            continue;
        }
        if (columns(l, 2, 6) == QLatin1String("CARGO")) {
            itens = true;
            continue;
        }
        if (columns(l, 2, 5) == QLatin1String("PREF")) {
            itens = false;
            continue;
        }
        const QString codigo = so(columns(l, 1, 5), false);
        if (!itens || codigo.isEmpty())
            continue;
        if (funcs.isEmpty()) {
            r.recusa(QString(), n, S("item antes do primeiro funcionário"));
            continue;
        }
        bool ok = true;
        ItemContraCheque it{n, codigo.toInt(), columns(l, 6, 36).trimmed(), valor(columns(l, 47, 56), n, "provento", r, ok),
                            valor(columns(l, 61, 70), n, "desconto", r, ok)};
        if (ok)
            funcs.last().itens << it;
    }
    return funcs;
}

ResultadoImportador ImportaCodigosOutros(db::Connection &con, const QString &arquivo, int empresa)
{
    ResultadoImportador r;
    // A Windows-era report: Windows-1252.
    const auto lido = LeTextoVerificado(arquivo, CodigoPagina::Windows1252);
    if (!lido.ok) {
        r.erro = lido.erro;
        return r;
    }
    const QList<FuncionarioContraCheque> funcs = LeContraCheques(lido.linhas, r);
    if (!r.gravou())
        return r;
    // Each code once, with the description and kind it last showed.
    std::map<int, std::pair<QString, QVariant>> codigos;
    for (const FuncionarioContraCheque &f : funcs)
        for (const ItemContraCheque &it : f.itens)
            codigos[it.codigo] = {it.descricao.left(60), it.provento ? QVariant(S("R")) : it.desconto ? QVariant(S("D")) : QVariant()};
    QHash<int, QString> existentes;
    for (const db::Row &row : con.execute(S("SELECT COD_OUTRO, DESCRICAO FROM RDE_OUTROS WHERE EMPRESA = ?"), {empresa}).rows)
        existentes.insert(row[0].toInt(), row[1].toString());
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO RDE_OUTROS (COD_OUTRO, DESCRICAO, EMPRESA, TIPO) VALUES (?, ?, ?, ?)"));
    db::PreparedStatement upd(con, S("UPDATE RDE_OUTROS SET DESCRICAO = ? WHERE COD_OUTRO = ? AND EMPRESA = ?"));
    for (const auto &[codigo, d] : codigos) {
        if (!existentes.contains(codigo)) {
            ins.execute({codigo, d.first, empresa, d.second});
            ++r.incluidas[S("RDE_OUTROS")];
        } else if (existentes.value(codigo) != d.first) {
            upd.execute({d.first, codigo, empresa});
            ++r.alteradas[S("RDE_OUTROS")];
        } else {
            ++r.repetidas;
        }
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaContraCheque(db::Connection &con, const QString &arquivo, int empresa, const QDate &hoje)
{
    ResultadoImportador r;
    // A Windows-era report: Windows-1252.
    const auto lido = LeTextoVerificado(arquivo, CodigoPagina::Windows1252);
    if (!lido.ok) {
        r.erro = lido.erro;
        return r;
    }
    const QList<FuncionarioContraCheque> funcs = LeContraCheques(lido.linhas, r);
    QHash<qint64, int> porCartao;
    for (const db::Row &row : con.execute(S("SELECT CARTAO, CODIGO FROM FUNCIONARIOS WHERE EMP = ? AND CARTAO IS NOT NULL"), {empresa}).rows)
        porCartao.insert(row[0].toLongLong(), row[1].toInt());
    struct Mapa {
        QString nosso, tipoFixo, incide, tipo;
    };
    QHash<int, Mapa> mapa;
    for (const db::Row &row : con.execute(S("SELECT COD_OUTRO, NOSSOCOD, TIPO_FIXO, INCIDE, TIPO FROM RDE_OUTROS WHERE EMPRESA = ?"),
                                          {empresa})
                                  .rows)
        mapa.insert(row[0].toInt(), Mapa{row[1].toString().trimmed(), row[2].toString().trimmed(), row[3].toString(), row[4].toString()});
    QSet<QString> tabela;
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM TABREMDESC WHERE EMPRESA = ?"), {empresa}).rows)
        tabela.insert(row[0].toString().trimmed());
    struct Fixo {
        int matfun;
        Mapa m;
        Currency valor;
    };
    std::vector<Fixo> fixos;
    QSet<QString> vistos;
    for (const FuncionarioContraCheque &f : funcs) {
        if (!porCartao.contains(f.registro)) {
            r.recusa(QString(), f.linha, S("funcionário de registro %1 (%2) não cadastrado").arg(f.registro).arg(f.nome));
            continue;
        }
        const int matfun = porCartao.value(f.registro);
        for (const ItemContraCheque &it : f.itens) {
            const QString quem = S("Codigo - %1 - %2").arg(it.codigo).arg(it.descricao);
            if (!mapa.contains(it.codigo)) {
                r.recusa(QString(), it.linha, quem + S("Não Cadastrado na Tabela RDE_OUTROS"));
                continue;
            }
            const Mapa &m = mapa[it.codigo];
            if (!tabela.contains(m.nosso)) {
                r.recusa(QString(), it.linha, quem + S("Não Associado a nossa tabela"));
                continue;
            }
            if (m.tipoFixo.isEmpty())
                continue;
            // Earnings are our codes up to 500, deductions those above.
            const Currency v = (m.nosso < QLatin1String("501") ? it.provento : it.desconto).value_or(Currency());
            const QString chave = S("%1|%2").arg(matfun).arg(m.nosso);
            if (vistos.contains(chave))
                continue;  // the employee's first item of that code makes the fixed item
            vistos.insert(chave);
            fixos.push_back(Fixo{matfun, m, v});
        }
    }
    if (!r.gravou())
        return r;
    QSet<QString> existentes;
    for (const db::Row &row : con.execute(S("SELECT MATFUN, CODRDE FROM RDEFIXAS WHERE EMPRESA = ?"), {empresa}).rows)
        existentes.insert(S("%1|%2").arg(row[0].toInt()).arg(row[1].toString().trimmed()));
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO RDEFIXAS (EMPRESA, INCIDE, TIPRDE, CODRDE, DATINI, MATFUN, VALRDE) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const Fixo &f : fixos) {
        if (existentes.contains(S("%1|%2").arg(f.matfun).arg(f.m.nosso))) {
            ++r.repetidas;
            continue;
        }
        ins.execute({empresa, f.m.incide, f.m.tipo, f.m.nosso, hoje, f.matfun, QVariant::fromValue(f.valor)});
        ++r.incluidas[S("RDEFIXAS")];
    }
    tr.commit();
    return r;
}

} // namespace zuzaz
