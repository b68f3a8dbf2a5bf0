#include "ResumosCalculados.h"

#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"

#include <algorithm>
#include <map>

namespace zuzaz {

std::vector<LinhaResumoLote> ResumoPorLote(const std::vector<ItemPago> &itens,
                                           const QHash<QString, QString> &descricoes)
{
    std::map<QString, LinhaResumoLote> porCodigo;
    for (const ItemPago &i : itens) {
        auto [it, novo] = porCodigo.try_emplace(i.codigo);
        if (novo) {
            it->second.cod = i.codigo;
            it->second.descricao = descricoes.value(i.codigo);
        }
        it->second.valRem += i.rem;
        it->second.valDes += i.des;
    }
    std::vector<LinhaResumoLote> r;
    r.reserve(porCodigo.size());
    for (auto &[c, l] : porCodigo)
        r.push_back(std::move(l));
    return r;
}

namespace {

// The month part "01".."13" of MMYYYY as 0..12; -1 otherwise.
int indiceMes(const QString &mesAno)
{
    bool ok = false;
    const int m = mesAno.left(2).toInt(&ok);
    return ok && m >= 1 && m <= 13 ? m - 1 : -1;
}

} // namespace

std::vector<LinhaResumoAnual> ResumoAnualItens(const std::vector<ValorAnualItem> &valores,
                                               const QMap<QString, Currency> &liquidoPorMes)
{
    std::map<QString, LinhaResumoAnual> porCodigo;
    for (const ValorAnualItem &v : valores) {
        const int m = indiceMes(v.mesAno);
        if (m < 0)
            continue;
        auto [it, novo] = porCodigo.try_emplace(v.codigo);
        LinhaResumoAnual &l = it->second;
        if (novo) {
            l.codRde = v.codigo;
            l.descRde = v.descricao;
            l.tipo = v.codigo < QStringLiteral("501") ? QStringLiteral(" REMUNERAÇÕES") : QStringLiteral("DESCONTOS");
        }
        l.meses[m] = l.meses[m].value_or(Currency()) + v.valor;
    }
    std::vector<LinhaResumoAnual> r;
    for (auto &[c, l] : porCodigo) {
        Currency t;
        for (const auto &v : l.meses)
            t += v.value_or(Currency());
        l.total = t;
        r.push_back(std::move(l));
    }
    LinhaResumoAnual tot;
    tot.codRde = QStringLiteral("999");
    tot.descRde = QStringLiteral("TOTAIS");
    tot.tipo = QStringLiteral("LÍQUIDO");
    for (auto it = liquidoPorMes.begin(); it != liquidoPorMes.end(); ++it) {
        const int m = indiceMes(it.key());
        if (m >= 0)
            tot.meses[m] = it.value();
        else if (it.key().left(2) == QStringLiteral("99"))
            tot.total = it.value();
    }
    r.push_back(std::move(tot));
    std::stable_sort(r.begin(), r.end(), [](const LinhaResumoAnual &a, const LinhaResumoAnual &b) {
        return a.tipo != b.tipo ? a.tipo < b.tipo : a.codRde < b.codRde;
    });
    return r;
}

std::vector<LinhaAnualSetor> ResumoAnualSetor(const std::vector<PagamentoSetorMes> &pagamentos)
{
    std::map<QString, LinhaAnualSetor> porSetor;
    for (const PagamentoSetorMes &p : pagamentos) {
        const int m = indiceMes(p.mesAno);
        if (m < 0)
            continue;
        auto [it, novo] = porSetor.try_emplace(p.codSet);
        LinhaAnualSetor &l = it->second;
        if (novo) {
            l.codSet = p.codSet;
            l.nomeSet = p.nomeSet;
        }
        l.n[m] += p.qtd;
        l.b[m] += p.bruto;
        l.d[m] += p.descontos;
        l.l[m] += p.liquido;
        l.totN += p.qtd;
        l.totB += p.bruto;
        l.totD += p.descontos;
        l.totL += p.liquido;
    }
    std::vector<LinhaAnualSetor> r;
    for (auto &[c, l] : porSetor)
        r.push_back(std::move(l));
    return r;
}

std::vector<FolhaVinculo> DuploVinculo(const std::vector<FolhaVinculo> &folha)
{
    QHash<QString, int> linhasPorCpf;
    for (const FolhaVinculo &f : folha)
        ++linhasPorCpf[f.cpf.trimmed()];
    std::vector<FolhaVinculo> r;
    for (const FolhaVinculo &f : folha)
        if (f.ativo && !f.cpf.trimmed().isEmpty() && linhasPorCpf.value(f.cpf.trimmed()) > 1)
            r.push_back(f);
    std::stable_sort(r.begin(), r.end(), [](const FolhaVinculo &a, const FolhaVinculo &b) {
        return a.nome != b.nome ? a.nome < b.nome : a.matfun < b.matfun;
    });
    return r;
}

QString SituacaoPagamento(int status)
{
    switch (status) {
    case 2: return QStringLiteral("Liberado");
    case 3: return QStringLiteral("Reenviar");
    case 8: return QStringLiteral("Env. Bco");
    case 9: return QStringLiteral("Pag. OK.");
    default: return QString::number(status);
    }
}

std::vector<LinhaResumoEncargos> ResumoEncargos(const std::vector<EncargoSetor> &encargos,
                                                const QHash<QString, QString> &nomesSetor)
{
    std::vector<LinhaResumoEncargos> r;
    r.reserve(encargos.size());
    for (const EncargoSetor &e : encargos) {
        LinhaResumoEncargos l;
        l.codSec = e.codSet.left(3);
        l.codSet = e.codSet;
        l.nomeSetor = nomesSetor.value(e.codSet);
        l.fgts = e.fgts;
        l.inssEmp = e.emp;
        l.terceiros = e.ter + e.rat + e.fap;
        l.totInss = e.emp + l.terceiros;
        l.total = l.totInss + e.fgts;
        r.push_back(std::move(l));
    }
    std::stable_sort(r.begin(), r.end(), [](const LinhaResumoEncargos &a, const LinhaResumoEncargos &b) {
        return a.codSec != b.codSec ? a.codSec < b.codSec : a.codSet < b.codSet;
    });
    return r;
}

std::vector<EncargoSetor> EncargosDosSetores(const std::vector<std::pair<QString, BasesEmpregador>> &basesPorSetor,
                                             const TaxasEncargos &taxas)
{
    auto parte = [](const Currency &base, const Currency &taxa) {
        return base.percent(taxa).rounded(2, Rounding::HalfEven);
    };
    std::vector<EncargoSetor> r;
    r.reserve(basesPorSetor.size());
    for (const auto &[setor, b] : basesPorSetor)
        r.push_back({setor, parte(b.terceiros, Currency::fromInt(8)), parte(b.patronal, taxas.incEmpresa),
                     parte(b.terceiros, taxas.terceiros), parte(b.rat, taxas.rat), parte(b.rat, taxas.fap)});
    return r;
}

std::vector<LinhaIrrfLote> IrrfPorLote(std::vector<LinhaIrrfLote> folha)
{
    for (LinhaIrrfLote &l : folha)
        l.loteRem = StrZero(l.lote, 5) + l.remessa;
    std::stable_sort(folha.begin(), folha.end(), [](const LinhaIrrfLote &a, const LinhaIrrfLote &b) {
        return a.loteRem != b.loteRem ? a.loteRem < b.loteRem : a.nome < b.nome;
    });
    return folha;
}

QString CabecalhoLoteIrrf(qint64 lote, const QString &descricao, const QString &remessa)
{
    return QStringLiteral("Lote...") + StrZero(lote, 3) + QStringLiteral(" - ") + descricao.trimmed()
        + QStringLiteral(" Remessa..:") + remessa;
}

namespace {

Currency valor(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

QHash<QString, QString> porCodigo(db::Connection &con, const QString &sql, qint64 empresa)
{
    QHash<QString, QString> r;
    for (const auto &l : con.execute(sql, {empresa}).rows)
        r.insert(l[0].toString().trimmed(), l[1].toString().trimmed());
    return r;
}

} // namespace

std::vector<ItemPago> ItensDosFuncionarios(db::Connection &con, qint64 empresa, const QString &mes,
                                           const QSet<qint64> &matfuns)
{
    std::vector<ItemPago> r;
    const auto q = con.execute(QStringLiteral("select MATFUN, CODRDE, VALREM, VALDES from RDEGERAL"
                                              " where TIPORDE <> 9 and EMPRESA = ? and MESANO = ?"),
                               {empresa, mes});
    for (const auto &l : q.rows)
        if (matfuns.contains(l[0].toLongLong()))
            r.push_back({l[1].toString().trimmed(), valor(l[2]), valor(l[3])});
    return r;
}

QHash<QString, QString> DescricoesItens(db::Connection &con, qint64 empresa)
{
    return porCodigo(con, QStringLiteral("select CODIGO, DESCRICAO from TABREMDESC where EMPRESA = ?"), empresa);
}

QMap<QString, Currency> LiquidoPorMes(db::Connection &con, qint64 empresa, const QString &ano)
{
    QMap<QString, Currency> r;
    const auto q = con.execute(QStringLiteral("select MESANO, sum(VALREM) - sum(VALDES) from RDEGERAL"
                                              " where EMPRESA = ? and substring(MESANO from 3 for 4) = ?"
                                              " group by MESANO"),
                               {empresa, ano});
    for (const auto &l : q.rows)
        r.insert(l[0].toString().trimmed(), valor(l[1]));
    return r;
}

QHash<QString, QString> NomesSetores(db::Connection &con, qint64 empresa)
{
    return porCodigo(con, QStringLiteral("select CODIGO, NOMESETOR from SETORES where EMPRESA = ?"), empresa);
}

std::vector<EncargoSetor> EncargosPorSetor(db::Connection &con, qint64 empresa, const QString &mes)
{
    TaxasEncargos taxas;
    const auto e = con.execute(
        QStringLiteral("select INCEMPRESA, TERCEIROS, ALQRAT, ALQFAP from EMPRESA where CODIGO = ?"), {empresa});
    if (!e.rows.empty())
        taxas = {valor(e.rows[0][0]), valor(e.rows[0][1]), valor(e.rows[0][2]), valor(e.rows[0][3])};
    std::vector<std::pair<QString, BasesEmpregador>> bases;
    const auto q = con.execute(QStringLiteral("select CODSET, coalesce(sum(BASINSS), 0), coalesce(sum(BASEMP), 0)"
                                              " from FOLGERAL where MESANO = ? and EMPRESA = ?"
                                              " group by CODSET order by CODSET"),
                               {mes, empresa});
    for (const auto &l : q.rows)
        bases.emplace_back(l[0].toString().trimmed(), BasesDasSomas(valor(l[1]), valor(l[2])));
    return EncargosDosSetores(bases, taxas);
}

} // namespace zuzaz
