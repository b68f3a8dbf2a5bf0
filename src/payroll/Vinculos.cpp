#include "Vinculos.h"

#include "data/RegrasIRRF.h"
#include "data/RotinasTexto.h"
#include "payroll/RegrasINSS.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace

BasesVinculos SomaVinculos(db::Connection &c, const QString &cpf, const QString &mesAno)
{
    BasesVinculos b;
    if (cpf.trimmed().isEmpty())
        return b;
    const auto r = c.execute(
        QStringLiteral("SELECT COUNT(*), SUM(F.BASINSS), SUM(F.BASIRRF), SUM(F.INSS), SUM(F.IRRF) FROM FUNCIONARIOS U "
                       "JOIN FOLMES F ON F.MATFUN = U.CODIGO AND F.EMPRESA = U.EMP AND F.MESANO = ? "
                       "WHERE U.CPF = ?"),
        {mesAno, cpf.trimmed()});
    if (r.rows.empty())
        return b;
    b.headers = r.rows[0][0].toInt();
    b.basInss = moeda(r.rows[0][1]);
    b.basIrrf = moeda(r.rows[0][2]);
    b.inss = moeda(r.rows[0][3]);
    b.irrf = moeda(r.rows[0][4]);
    return b;
}

BasesVinculos VerVinculo(db::Connection &c, const QString &cpf, const QString &mesAno, int empresa)
{
    const BasesVinculos b = SomaVinculos(c, cpf, mesAno);
    if (b.headers <= 1)
        return b;
    const QDate inicio(mesAno.mid(2).toInt(), mesAno.left(2).toInt(), 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    const auto cnpj = c.execute(QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    const QVariant cnpjEmpresa = cnpj.rows.empty() ? QVariant() : cnpj.rows[0][0];
    const auto existente = c.execute(QStringLiteral("SELECT FIRST 1 CODIGO FROM VINCULOS WHERE CPF = ? "
                                                    "AND DATAINI >= ? AND DATAFIN <= ? ORDER BY CODIGO"),
                                     {cpf.trimmed(), inicio, fim});
    const QVariant inss = QVariant::fromValue(b.inss), irrf = QVariant::fromValue(b.irrf),
                   basInss = QVariant::fromValue(b.basInss), basIrrf = QVariant::fromValue(b.basIrrf);
    if (existente.rows.empty())
        c.execute(QStringLiteral("INSERT INTO VINCULOS (CPF, DATAINI, DATAFIN, BASINSS, BASIRRF, INSS, IRRF, CNPJ) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {cpf.trimmed(), inicio, fim, basInss, basIrrf, inss, irrf, cnpjEmpresa});
    else
        c.execute(QStringLiteral("UPDATE VINCULOS SET BASINSS = ?, BASIRRF = ?, INSS = ?, IRRF = ?, CNPJ = ? "
                                 "WHERE CODIGO = ?"),
                  {basInss, basIrrf, inss, irrf, cnpjEmpresa, existente.rows[0][0]});
    return b;
}

namespace {
// The header's IRRF base as the database keeps it (FOLMES_TOTAIS), before the dependants'
// deduction: the items that bear the income tax and the INSS items, of every kind.
QString somaBaseIrrfSemDependentes(const char *matFun, const char *empresa, const char *mesAno)
{
    return QStringLiteral("(SELECT COALESCE(SUM(IIF(R.INCIRRF = 'S' OR R.CODRDE = '501', R.VALREM - R.VALDES, 0)), 0) "
                          "FROM RDEMES R WHERE R.MATFUN = %1 AND R.EMPRESA = %2 AND R.MESANO = %3)")
        .arg(QLatin1String(matFun), QLatin1String(empresa), QLatin1String(mesAno));
}
// The INSS (501) or IRRF (502) the header's month calculation withheld: its items of
// kind 0 made by the calculation.
QString impostoDoMes(const char *codigo)
{
    return QStringLiteral("(SELECT COALESCE(SUM(R.VALOR), 0) FROM RDEMES R WHERE R.MATFUN = F.MATFUN AND "
                          "R.EMPRESA = F.EMPRESA AND R.MESANO = F.MESANO AND R.CODRDE = '%1' AND R.TIPORDE = 0 "
                          "AND R.TIPO = 0)")
        .arg(QLatin1String(codigo));
}
// The sums over a header's vacation items (kind 1), in the order of FeriasNoCabecalho:
// INSS base; income (as FOLHA_RENDIMENTO_IRRF: without the INSS and the alimony items);
// IRRF base (the items that bear the income tax and the INSS items); INSS; IRRF.
const char *const somasFerias[] = {
    "IIF(R.INCINSS = 'S', R.VALREM - R.VALDES, 0)",
    "IIF(R.INCIRRF = 'S' AND R.CODRDE <> '501' AND R.CODRDE IS DISTINCT FROM (SELECT NULLIF(TRIM(E.COD_PENSAO), '') "
    "FROM EMPRESA E WHERE E.CODIGO = R.EMPRESA), R.VALREM - R.VALDES, 0)",
    "IIF(R.INCIRRF = 'S' OR R.CODRDE = '501', R.VALREM - R.VALDES, 0)",
    "IIF(R.CODRDE = '501', R.VALDES, 0)",
    "IIF(R.CODRDE = '502', R.VALDES, 0)",
};
QString condicaoFerias(const char *matFun, const char *empresa, const char *mesAno)
{
    return QStringLiteral("R.MATFUN = %1 AND R.EMPRESA = %2 AND R.MESANO = %3 AND R.TIPORDE = 1")
        .arg(QLatin1String(matFun), QLatin1String(empresa), QLatin1String(mesAno));
}
FeriasNoCabecalho feriasDasSomas(const QVariant *somas)
{
    FeriasNoCabecalho f;
    f.baseInss = moeda(somas[0]);
    f.rendimentoIrrf = moeda(somas[1]);
    f.inss = moeda(somas[3]);
    f.irrf = moeda(somas[4]);
    // the INSS items are deductions in the base: before them
    f.baseIrrf = moeda(somas[2]) + f.inss;
    return f;
}
} // namespace

bool FeriasNoCabecalho::vazia() const
{
    return baseInss.isZero() && rendimentoIrrf.isZero() && baseIrrf.isZero() && inss.isZero() && irrf.isZero();
}

FeriasNoCabecalho FeriasDoCabecalho(db::Connection &c, int matFun, int empresa, const QString &mesAno)
{
    QStringList somas;
    for (const char *s : somasFerias)
        somas << QStringLiteral("COALESCE(SUM(%1), 0)").arg(QLatin1String(s));
    const auto r = c.execute(QStringLiteral("SELECT %1 FROM RDEMES R WHERE %2")
                                 .arg(somas.join(QStringLiteral(", ")), condicaoFerias("?", "?", "?")),
                             {matFun, empresa, mesAno});
    return r.rows.empty() ? FeriasNoCabecalho{} : feriasDasSomas(r.rows[0].data());
}

Currency BaseIrrfSemDependentes(db::Connection &c, int matFun, int empresa, const QString &mesAno)
{
    const auto r = c.execute(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(somaBaseIrrfSemDependentes("?", "?", "?")),
                             {matFun, empresa, mesAno});
    return r.rows.empty() ? Currency() : std::max(Currency(), moeda(r.rows[0][0]));
}

std::vector<VinculoDoMes> OutrosVinculosDoMes(db::Connection &c, const QString &cpf, const QString &mesAno, int matFun,
                                              int empresa)
{
    std::vector<VinculoDoMes> vinculos;
    if (cpf.trimmed().isEmpty())
        return vinculos;
    QString ferias;
    for (const char *s : somasFerias)
        ferias += QStringLiteral(", (SELECT COALESCE(SUM(%1), 0) FROM RDEMES R WHERE %2)")
                      .arg(QLatin1String(s), condicaoFerias("F.MATFUN", "F.EMPRESA", "F.MESANO"));
    const auto r = c.execute(
        QStringLiteral("SELECT F.MATFUN, F.EMPRESA, U.NOME, E.CNPJ, F.STATUS, F.BASINSS, F.BASIRRF, F.INSS, F.IRRF, "
                       "(SELECT RENDIMENTO FROM FOLHA_RENDIMENTO_IRRF(F.MATFUN, F.EMPRESA, F.MESANO)), "
                       "(SELECT COUNT(*) FROM RDEMES R WHERE R.MATFUN = F.MATFUN AND R.EMPRESA = F.EMPRESA "
                       "AND R.MESANO = F.MESANO AND R.TIPO = 0), F.VLDEPIR, %1, F.BASES_VINCULOS, U.SEQCPF, "
                       "F.LIQUIDO, %2, %3, F.IMPOSTOS_PENDENTES%4 "
                       "FROM FUNCIONARIOS U JOIN FOLMES F ON F.MATFUN = U.CODIGO AND F.EMPRESA = U.EMP "
                       "AND F.MESANO = ? LEFT JOIN EMPRESA E ON E.CODIGO = F.EMPRESA "
                       "WHERE U.CPF = ? AND NOT (F.MATFUN = ? AND F.EMPRESA = ?) ORDER BY F.EMPRESA, F.MATFUN")
            .arg(somaBaseIrrfSemDependentes("F.MATFUN", "F.EMPRESA", "F.MESANO"), impostoDoMes("501"),
                 impostoDoMes("502"), ferias),
        {mesAno, cpf.trimmed(), matFun, empresa});
    for (const auto &row : r.rows) {
        VinculoDoMes v;
        v.matFun = row[0].toInt();
        v.empresa = row[1].toInt();
        v.nome = row[2].toString().trimmed();
        v.raizCnpj = RaizCnpj(row[3].toString());
        v.calculado = row[4].toInt() > 0 || row[10].toLongLong() > 0;
        v.basInss = moeda(row[5]);
        v.basIrrf = moeda(row[6]);
        v.inss = moeda(row[7]);
        v.irrf = moeda(row[8]);
        v.rendIrrf = std::max(moeda(row[9]), v.basIrrf);
        v.vlDepIr = moeda(row[11]);
        v.basIrrfSemDependentes = std::max(Currency(), moeda(row[12]));
        v.status = row[4].toInt();
        v.basesVinculos = row[13].toString().trimmed();
        v.seqCpf = row[14].isNull() ? 1 : row[14].toInt();
        v.liquido = moeda(row[15]);
        v.inssMes = moeda(row[16]);
        v.irrfMes = moeda(row[17]);
        v.impostosPendentes = !row[18].toString().trimmed().isEmpty();
        v.ferias = feriasDasSomas(row.data() + 19);
        vinculos.push_back(v);
    }
    return vinculos;
}

void MarcaImpostosPendentes(db::Connection &c, int matFun, int empresa, const QString &mesAno, bool pendentes)
{
    db::escreveSemContagem(c,
                           pendentes ? QStringLiteral("UPDATE FOLMES SET IMPOSTOS_PENDENTES = 'S' WHERE MATFUN = ? "
                                                      "AND EMPRESA = ? AND MESANO = ?")
                                     : QStringLiteral("UPDATE FOLMES SET IMPOSTOS_PENDENTES = NULL WHERE MATFUN = ? "
                                                      "AND EMPRESA = ? AND MESANO = ?"),
                           {matFun, empresa, mesAno});
}

void GravaBasesVinculos(db::Connection &c, int matFun, int empresa, const QString &mesAno, const QString &bases)
{
    db::escreveSemContagem(c,
                           QStringLiteral("UPDATE FOLMES SET BASES_VINCULOS = ? WHERE MATFUN = ? AND EMPRESA = ? "
                                          "AND MESANO = ?"),
                           {bases.isEmpty() ? QVariant() : QVariant(bases), matFun, empresa, mesAno});
}

QString RaizCnpj(const QString &cnpj)
{
    return SoDigitos(cnpj).left(8);
}

QString RaizCnpjEmpresa(db::Connection &c, int empresa)
{
    const auto r = c.execute(QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    return r.rows.empty() ? QString() : RaizCnpj(r.rows[0][0].toString());
}

QString ParteDoDocumento::bases() const
{
    QStringList s;
    for (const Currency *v : {&somaBaseInss, &somaRendimentoIrrf, &somaBaseIrrf, &dependentes, &inssAntes, &irrfAntes})
        s << v->toBrazilianPlain(2);
    return s.join(QLatin1Char(';'));
}

bool AntesNoCpf(const DocumentoVinculo &a, const DocumentoVinculo &b)
{
    return std::tie(a.etapa, a.seqCpf, a.empresa, a.matFun, a.ordem) <
           std::tie(b.etapa, b.seqCpf, b.empresa, b.matFun, b.ordem);
}

ImpostosDaPessoa ImpostosDaTabela(const TabelaINSS &inss, const TabelaIRRF &irrf, const FuncionarioINSS &funcionario)
{
    ImpostosDaPessoa r;
    r.inss = [inss, funcionario](const Currency &base) { return regraINSS(base, inss, funcionario).valor; };
    r.irrf = [irrf](const Currency &base, const Currency &rendimento, TributacaoIRRF t) {
        const ResultadoIRRF i =
            t == TributacaoIRRF::Decimo ? regraIRRFDecimo(base, irrf, rendimento) : regraIRRF(base, irrf, rendimento);
        return ImpostoApurado{i.valor, i.aliquota};
    };
    return r;
}

namespace {

Currency centavos(const Currency &v)
{
    return v.rounded(2, Rounding::HalfAwayZero);
}

// What a document withholds now of what it owes, within what its net can still bear
// (`folga`, nullopt: no limit): a refund (negative) always; more than the net bears,
// never. Returns what it withholds; `naoRetido` gets the rest.
Currency reterAte(const Currency &devido, const std::optional<Currency> &folga, Currency &naoRetido)
{
    naoRetido = Currency();
    if (!folga || devido <= *folga || devido <= Currency())
        return devido;
    const Currency pode = std::max(*folga, Currency());
    naoRetido = devido - pode;
    return pode;
}

// The IRRF group of a document: its paying source (CNPJ root, or its company when it has
// none) and its kind of taxation.
std::pair<QString, int> grupoIRRF(const DocumentoVinculo &d)
{
    return {d.raizCnpj.isEmpty() ? QStringLiteral("#%1").arg(d.empresa) : d.raizCnpj, int(d.tributacao)};
}

// The running sums of one IRRF group (one CNPJ root and kind of taxation).
struct GrupoIRRF {
    Currency rendimento, baseAntesInss, inss, dependentes, irrf;
    Currency total;  // the IRRF of the sum so far
};

} // namespace

ImpostosDosVinculos DivideImpostosVinculos(const std::vector<DocumentoVinculo> &documentos,
                                           const ImpostosDaPessoa &impostos)
{
    ImpostosDosVinculos r;
    r.partes.resize(documentos.size());
    std::vector<std::size_t> ordem(documentos.size());
    std::iota(ordem.begin(), ordem.end(), std::size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](std::size_t a, std::size_t b) { return AntesNoCpf(documentos[a], documentos[b]); });

    Currency inssAntes;  // borne by the documents worked out so far
    std::map<std::pair<QString, int>, GrupoIRRF> grupos;
    for (const std::size_t i : ordem) {
        const DocumentoVinculo &d = documentos[i];
        ParteDoDocumento &p = r.partes[i];
        if (r.aguarda || !d.conhecido) {
            p.aguarda = r.aguarda = true;
            continue;
        }
        // INSS: the tax of the sum so far less what the earlier documents bear.
        r.baseInss += d.baseInss;
        p.somaBaseInss = r.baseInss;
        p.inssAntes = inssAntes;
        r.inss = centavos(impostos.inss(r.baseInss));
        if (d.inssAssentado)
            p.inssAReter = *d.inssAssentado - d.inssRetido;
        else
            p.inssAReter = reterAte(r.inss - inssAntes - d.inssRetido, d.liquido, p.inssNaoRetido);
        p.inss = d.inssRetido + p.inssAReter;
        inssAntes += p.inss;
        r.inssNaoRetido = p.inssNaoRetido;  // only the last document's is left unborne

        // IRRF: the same within the document's paying source and kind of taxation.
        GrupoIRRF &g = grupos[grupoIRRF(d)];
        g.rendimento += d.rendimentoIrrf;
        g.baseAntesInss += d.baseIrrf;
        g.inss += p.inss;
        g.dependentes = std::max(g.dependentes, d.dependentes);
        p.somaRendimentoIrrf = g.rendimento;
        p.somaBaseIrrf = std::max(Currency(), g.baseAntesInss - g.inss - g.dependentes);
        p.dependentes = g.dependentes;
        p.irrfAntes = g.irrf;
        const ImpostoApurado ir = impostos.irrf(p.somaBaseIrrf, g.rendimento, d.tributacao);
        g.total = centavos(ir.valor);
        p.aliquotaIrrf = ir.aliquota;
        const std::optional<Currency> folga =
            d.liquido ? std::optional<Currency>(*d.liquido - p.inssAReter) : std::nullopt;
        if (d.irrfAssentado)
            p.irrfAReter = *d.irrfAssentado - d.irrfRetido;
        else
            p.irrfAReter = reterAte(g.total - g.irrf - d.irrfRetido, folga, p.irrfNaoRetido);
        p.irrf = d.irrfRetido + p.irrfAReter;
        g.irrf += p.irrf;
    }
    for (const auto &[chave, g] : grupos)
        r.irrf += g.total;
    // what each group's last document could not bear
    std::map<std::pair<QString, int>, Currency> ultimo;
    for (const std::size_t i : ordem) {
        if (r.partes[i].aguarda)
            break;
        ultimo[grupoIRRF(documentos[i])] = r.partes[i].irrfNaoRetido;
    }
    for (const auto &[chave, v] : ultimo)
        r.irrfNaoRetido += v;
    return r;
}

NaoRetido NaoRetidoAoFim(const std::vector<DocumentoVinculo> &documentos, const ImpostosDosVinculos &divisao,
                         std::size_t i)
{
    NaoRetido n;
    const DocumentoVinculo &d = documentos.at(i);
    const ParteDoDocumento &p = divisao.partes.at(i);
    if (p.aguarda)
        return n;
    bool depoisInss = false, depoisIrrf = false;
    for (std::size_t j = 0; j < documentos.size(); ++j) {
        if (j == i || !AntesNoCpf(d, documentos[j]))
            continue;
        depoisInss = true;
        depoisIrrf = depoisIrrf || grupoIRRF(documentos[j]) == grupoIRRF(d);
    }
    if (!depoisInss)
        n.inss = p.inssNaoRetido;
    if (!depoisIrrf)
        n.irrf = p.irrfNaoRetido;
    return n;
}

ParteDoDocumento ParteDoNovoDocumento(std::vector<DocumentoVinculo> outros, const DocumentoVinculo &novo,
                                      const ImpostosDaPessoa &impostos)
{
    outros.erase(std::remove_if(outros.begin(), outros.end(), [](const DocumentoVinculo &d) { return !d.conhecido; }),
                 outros.end());
    outros.push_back(novo);
    return DivideImpostosVinculos(outros, impostos).partes.back();
}

DocumentoVinculo DocumentoDoDecimo(const VinculoDoMes &v)
{
    DocumentoVinculo d = DocumentoDoMes(v);
    d.tributacao = TributacaoIRRF::Decimo;
    d.etapa = 1;
    return d;
}

std::vector<DocumentoVinculo> DecimosDasRescisoes(db::Connection &c, const QString &cpf, int ano, int matFun,
                                                  int empresa)
{
    std::vector<DocumentoVinculo> documentos;
    if (cpf.trimmed().isEmpty())
        return documentos;
    // every copy (VIARES) of a termination adds to its share
    const auto r = c.execute(
        QStringLiteral("SELECT COALESCE(U.SEQCPF, 1), R.EMPRESA, R.CODIGO, E.CNPJ, R.BINSSDEC, R.INSSDEC, R.BIRDECIMO, "
                       "(SELECT COALESCE(SUM(I.VALDES), 0) FROM RDERES I WHERE I.CODIGO = R.CODIGO AND "
                       "I.EMPRESA = R.EMPRESA AND I.VIARES = R.VIARES AND I.CODRDE = '545') "
                       "FROM FUNCIONARIOS U JOIN RESCISOES R ON R.CODIGO = U.CODIGO AND R.EMPRESA = U.EMP "
                       "LEFT JOIN EMPRESA E ON E.CODIGO = R.EMPRESA "
                       "WHERE U.CPF = ? AND NOT (R.CODIGO = ? AND R.EMPRESA = ?) AND R.SAIDA >= ? AND R.SAIDA <= ?"),
        {cpf.trimmed(), matFun, empresa, QDate(ano, 1, 1), QDate(ano, 12, 31)});
    std::map<std::tuple<int, int, int>, DocumentoVinculo> porVinculo;
    for (const auto &row : r.rows) {
        DocumentoVinculo &d = porVinculo[{row[0].toInt(), row[1].toInt(), row[2].toInt()}];
        d.seqCpf = row[0].toInt();
        d.empresa = row[1].toInt();
        d.matFun = row[2].toInt();
        d.raizCnpj = RaizCnpj(row[3].toString());
        d.tributacao = TributacaoIRRF::Decimo;
        d.etapa = 0;
        d.baseInss += moeda(row[4]);
        d.inssAssentado = d.inssAssentado.value_or(Currency()) + moeda(row[5]);
        d.rendimentoIrrf += moeda(row[6]);
        d.baseIrrf += moeda(row[6]);
        d.irrfAssentado = d.irrfAssentado.value_or(Currency()) + moeda(row[7]);
    }
    for (auto &[lugar, d] : porVinculo)
        documentos.push_back(d);
    return documentos;
}

std::vector<DocumentoVinculo> DecimosDosVinculos(db::Connection &c, const QString &cpf, int ano, int matFun,
                                                 int empresa)
{
    std::vector<DocumentoVinculo> documentos = DecimosDasRescisoes(c, cpf, ano, matFun, empresa);
    for (const VinculoDoMes &v : OutrosVinculosDoMes(c, cpf, QStringLiteral("13") + QString::number(ano), matFun,
                                                     empresa))
        documentos.push_back(DocumentoDoDecimo(v));
    return documentos;
}

DocumentoVinculo DocumentoDoMes(const VinculoDoMes &v)
{
    const FeriasNoCabecalho &f = v.ferias;
    DocumentoVinculo d;
    d.seqCpf = v.seqCpf;
    d.empresa = v.empresa;
    d.matFun = v.matFun;
    d.ordem = OrdemMes;
    d.raizCnpj = v.raizCnpj;
    d.conhecido = v.calculado;
    d.baseInss = v.basInss - f.baseInss;
    d.rendimentoIrrf = std::max(Currency(), v.rendIrrf - f.rendimentoIrrf);
    // its IRRF base before the dependants holds its INSS items as deductions
    d.baseIrrf = v.basIrrfSemDependentes + v.inss - f.baseIrrf;
    d.dependentes = v.vlDepIr;
    d.inssRetido = v.inss - v.inssMes - f.inss;
    d.irrfRetido = v.irrf - v.irrfMes - f.irrf;
    d.liquido = v.liquido + v.inssMes + v.irrfMes;
    if (v.calculado && !v.impostosPendentes) {
        d.inssAssentado = v.inss - f.inss;
        d.irrfAssentado = v.irrf - f.irrf;
    }
    return d;
}

std::optional<DocumentoVinculo> DocumentoFerias(const DocumentoVinculo &lugar, const FeriasNoCabecalho &f,
                                                const Currency &dependentes)
{
    if (f.vazia())
        return std::nullopt;
    DocumentoVinculo d;
    d.seqCpf = lugar.seqCpf;
    d.empresa = lugar.empresa;
    d.matFun = lugar.matFun;
    d.raizCnpj = lugar.raizCnpj;
    d.ordem = OrdemFerias;
    d.tributacao = TributacaoIRRF::Ferias;
    d.baseInss = f.baseInss;
    d.rendimentoIrrf = f.rendimentoIrrf;
    d.baseIrrf = f.baseIrrf;
    d.dependentes = dependentes;
    // the receipt withheld them when it paid the vacation: the month takes them as they are
    d.inssRetido = f.inss;
    d.irrfRetido = f.irrf;
    d.inssAssentado = f.inss;
    d.irrfAssentado = f.irrf;
    return d;
}

std::vector<DocumentoVinculo> DocumentosDoMes(const VinculoDoMes &v)
{
    std::vector<DocumentoVinculo> documentos;
    const DocumentoVinculo mes = DocumentoDoMes(v);
    if (v.calculado)
        if (const auto ferias = DocumentoFerias(mes, v.ferias, v.vlDepIr))
            documentos.push_back(*ferias);
    documentos.push_back(mes);
    return documentos;
}

namespace {

using LugarInss = std::tuple<int, int, int>;

// The links gathered by their place, their documents summed.
class VinculosInss {
public:
    InssDoVinculo &de(int seqCpf, int empresa, int matFun, const QString &nome)
    {
        InssDoVinculo &v = m_vinculos[{seqCpf, empresa, matFun}];
        v.seqCpf = seqCpf;
        v.empresa = empresa;
        v.matFun = matFun;
        if (v.nome.isEmpty())
            v.nome = nome.trimmed();
        return v;
    }
    void soma(const db::QueryResult &r)
    {
        // seqcpf, empresa, matfun, nome, base, retido
        for (const auto &row : r.rows) {
            InssDoVinculo &v = de(row[0].toInt(), row[1].toInt(), row[2].toInt(), row[3].toString());
            const Currency base = moeda(row[4]), retido = moeda(row[5]);
            v.base += base;
            v.retido += retido;
            if (!base.isZero() || !retido.isZero())
                v.calculado = true;
        }
    }
    std::vector<InssDoVinculo> lista() const
    {
        std::vector<InssDoVinculo> l;
        for (const auto &[lugar, v] : m_vinculos)
            l.push_back(v);
        return l;
    }

private:
    std::map<LugarInss, InssDoVinculo> m_vinculos;
};

void somaCabecalhos(VinculosInss &vinculos, const std::vector<VinculoDoMes> &cabecalhos)
{
    for (const VinculoDoMes &h : cabecalhos) {
        InssDoVinculo &v = vinculos.de(h.seqCpf, h.empresa, h.matFun, h.nome);
        v.porCalcular = !h.calculado || h.impostosPendentes;
        if (!h.calculado)
            continue;
        v.base += h.basInss;
        v.retido += h.inss;
        v.calculado = true;
        v.cabecalhoAberto = h.status < 2;
        v.cabecalhoLiberado = h.status >= 2;
    }
}

QString nomeVinculo(const InssDoVinculo &v)
{
    return QStringLiteral("%1 - %2 (empresa %3)").arg(v.matFun).arg(v.nome).arg(v.empresa);
}

} // namespace

std::vector<InssDoVinculo> InssDosVinculosNoMes(db::Connection &c, const QString &cpf, const QString &mesAno,
                                                int matFun, int empresa)
{
    VinculosInss vinculos;
    if (cpf.trimmed().isEmpty())
        return {};
    const std::vector<VinculoDoMes> cabecalhos = OutrosVinculosDoMes(c, cpf, mesAno, matFun, empresa);
    somaCabecalhos(vinculos, cabecalhos);
    // a receipt's items of the month are paid by its link's header once calculated
    const auto recibos = c.execute(
        QStringLiteral("SELECT COALESCE(U.SEQCPF, 1), R.EMPRESA, R.MATFUN, U.NOME, "
                       "SUM(IIF(R.MESPER1 = ?, R.BINSS01, 0) + IIF(R.MESPER2 = ?, R.BINSS02, 0)), "
                       "SUM(IIF(R.MESPER1 = ?, R.INSS01, 0) + IIF(R.MESPER2 = ?, R.INSS02, 0)) "
                       "FROM FUNCIONARIOS U JOIN RECFER R ON R.MATFUN = U.CODIGO AND R.EMPRESA = U.EMP "
                       "AND (R.MESPER1 = ? OR R.MESPER2 = ?) WHERE U.CPF = ? AND NOT (R.MATFUN = ? AND R.EMPRESA = ?) "
                       "GROUP BY COALESCE(U.SEQCPF, 1), R.EMPRESA, R.MATFUN, U.NOME"),
        {mesAno, mesAno, mesAno, mesAno, mesAno, mesAno, cpf.trimmed(), matFun, empresa});
    db::QueryResult semCabecalho;
    for (const auto &row : recibos.rows) {
        const bool pagoNoCabecalho = std::any_of(cabecalhos.begin(), cabecalhos.end(), [&](const VinculoDoMes &h) {
            return h.calculado && h.empresa == row[1].toInt() && h.matFun == row[2].toInt();
        });
        if (!pagoNoCabecalho)
            semCabecalho.rows.push_back(row);
    }
    vinculos.soma(semCabecalho);
    const db::QueryResult rescisoes = c.execute(
        QStringLiteral("SELECT COALESCE(U.SEQCPF, 1), R.EMPRESA, R.CODIGO, U.NOME, SUM(R.BASINSS), SUM(R.INSS) "
                       "FROM FUNCIONARIOS U JOIN RESCISOES R ON R.CODIGO = U.CODIGO AND R.EMPRESA = U.EMP "
                       "AND R.MESANO = ? WHERE U.CPF = ? AND NOT (R.CODIGO = ? AND R.EMPRESA = ?) "
                       "GROUP BY COALESCE(U.SEQCPF, 1), R.EMPRESA, R.CODIGO, U.NOME"),
        {mesAno, cpf.trimmed(), matFun, empresa});
    vinculos.soma(rescisoes);
    // a link ended in the month is paid by its termination, whatever its header holds
    for (const auto &row : rescisoes.rows)
        vinculos.de(row[0].toInt(), row[1].toInt(), row[2].toInt(), row[3].toString()).porCalcular = false;
    return vinculos.lista();
}

Currency InssDoDocumento(const std::vector<InssDoVinculo> &vinculos, int seqCpf, int empresa, int matFun,
                         const Currency &base, const ImpostosDaPessoa &impostos)
{
    std::vector<DocumentoVinculo> documentos;
    for (const InssDoVinculo &v : vinculos) {
        DocumentoVinculo d;
        d.seqCpf = v.seqCpf;
        d.empresa = v.empresa;
        d.matFun = v.matFun;
        d.baseInss = v.base;
        d.inssAssentado = v.retido;
        documentos.push_back(d);
    }
    DocumentoVinculo proprio;
    proprio.seqCpf = seqCpf;
    proprio.empresa = empresa;
    proprio.matFun = matFun;
    proprio.baseInss = base;
    documentos.push_back(proprio);
    return std::max(Currency(), DivideImpostosVinculos(documentos, impostos).partes.back().inssAReter);
}

QStringList MarcaVinculosPosteriores(db::Connection &c, const std::vector<InssDoVinculo> &vinculos,
                                     const QString &mesAno, int seqCpf, int empresa, int matFun)
{
    QStringList nomes;
    const LugarInss meu{seqCpf, empresa, matFun};
    for (const InssDoVinculo &v : vinculos) {
        if (!(LugarInss{v.seqCpf, v.empresa, v.matFun} > meu) || !v.cabecalhoAberto)
            continue;
        MarcaImpostosPendentes(c, v.matFun, v.empresa, mesAno, true);
        nomes << nomeVinculo(v);
    }
    return nomes;
}

namespace {

// The names of the links whose place and state the test accepts.
template <typename Teste>
QStringList nomesVinculos(const std::vector<InssDoVinculo> &vinculos, Teste aceita)
{
    QStringList nomes;
    for (const InssDoVinculo &v : vinculos)
        if (aceita(LugarInss{v.seqCpf, v.empresa, v.matFun}, v))
            nomes << nomeVinculo(v);
    return nomes;
}

} // namespace

QStringList VinculosAnterioresPorCalcular(const std::vector<InssDoVinculo> &vinculos, int seqCpf, int empresa,
                                          int matFun)
{
    const LugarInss meu{seqCpf, empresa, matFun};
    return nomesVinculos(vinculos, [&](const LugarInss &l, const InssDoVinculo &v) { return l < meu && v.porCalcular; });
}

QStringList VinculosPosterioresLiberados(const std::vector<InssDoVinculo> &vinculos, int seqCpf, int empresa,
                                         int matFun)
{
    const LugarInss meu{seqCpf, empresa, matFun};
    return nomesVinculos(vinculos,
                         [&](const LugarInss &l, const InssDoVinculo &v) { return l > meu && v.cabecalhoLiberado; });
}

InssDeDocumento InssDoDocumentoDoFuncionario(db::Connection &c, const TabelaINSS &inss, const TabelaIRRF &irrf,
                                             int matFun, int empresa, const QDate &mes, const Currency &base,
                                             const std::vector<InssDoVinculo> &vinculos, int seqCpf)
{
    InssDeDocumento d;
    if (base <= Currency())
        return d;
    const FuncionarioINSS func = funcionarioINSS(c, matFun, empresa, mes);
    const ResultadoINSS r = regraINSS(base, inss, func);
    if (!r.mensagem.isEmpty()) {
        d.recusa = r.mensagem;
        return d;
    }
    // Lei 8.212/1991 art. 28 I and §5º: the contribution on the person's pay in one or more
    // employers together, up to the ceiling, each link after the earlier ones
    d.valor = vinculos.empty() ? r.valor : InssDoDocumento(vinculos, seqCpf, empresa, matFun, base,
                                                           ImpostosDaTabela(inss, irrf, func));
    return d;
}

namespace {

// One calculated copy (an INSS item) of a termination of the month of another link of the
// person, with what both readers below take of it.
struct CopiaRescisao {
    LugarInss lugar;
    int via = 0;
    QString nome, cnpj;
    QDate saida;
    int status = 0;
    Currency basInss, basIrrf, inssCabecalho, inss, irrf;  // INSS and IRRF: the copy's 501 and 502 items
};

std::vector<CopiaRescisao> CopiasRescisaoNoMes(db::Connection &c, const QString &cpf, const QString &mesAno,
                                               int empresa, int matFun)
{
    std::vector<CopiaRescisao> copias;
    if (cpf.trimmed().isEmpty())
        return copias;
    const auto r = c.execute(
        QStringLiteral("SELECT COALESCE(U.SEQCPF, 1), R.EMPRESA, R.CODIGO, R.VIARES, U.NOME, R.SAIDA, R.STATUS, "
                       "E.CNPJ, R.BASINSS, R.BASIRRF, R.INSS, "
                       "(SELECT COALESCE(SUM(I.VALOR), 0) FROM RDERES I WHERE I.CODIGO = R.CODIGO "
                       "AND I.EMPRESA = R.EMPRESA AND I.VIARES = R.VIARES AND I.CODRDE = '501'), "
                       "(SELECT COALESCE(SUM(I.VALOR), 0) FROM RDERES I WHERE I.CODIGO = R.CODIGO "
                       "AND I.EMPRESA = R.EMPRESA AND I.VIARES = R.VIARES AND I.CODRDE = '502') "
                       "FROM FUNCIONARIOS U JOIN RESCISOES R ON R.CODIGO = U.CODIGO AND R.EMPRESA = U.EMP "
                       "AND R.MESANO = ? LEFT JOIN EMPRESA E ON E.CODIGO = R.EMPRESA "
                       "WHERE U.CPF = ? AND NOT (R.CODIGO = ? AND R.EMPRESA = ?) "
                       "AND EXISTS (SELECT 1 FROM RDERES I WHERE I.CODIGO = R.CODIGO AND I.EMPRESA = R.EMPRESA "
                       "AND I.VIARES = R.VIARES AND I.CODRDE = '501') "
                       "ORDER BY 1, 2, 3, 4"),
        {mesAno, cpf.trimmed(), matFun, empresa});
    for (const auto &row : r.rows) {
        CopiaRescisao t;
        t.lugar = {row[0].toInt(), row[1].toInt(), row[2].toInt()};
        t.via = row[3].toInt();
        t.nome = row[4].toString().trimmed();
        t.saida = row[5].toDate();
        t.status = row[6].toInt();
        t.cnpj = row[7].toString();
        t.basInss = moeda(row[8]);
        t.basIrrf = moeda(row[9]);
        t.inssCabecalho = moeda(row[10]);
        t.inss = moeda(row[11]);
        t.irrf = moeda(row[12]);
        copias.push_back(t);
    }
    return copias;
}

} // namespace

std::vector<DocumentoVinculo> RescisoesAnterioresNoMes(db::Connection &c, const QString &cpf, const QString &mesAno,
                                                       int seqCpf, int empresa, int matFun)
{
    std::map<LugarInss, DocumentoVinculo> porVinculo;
    for (const CopiaRescisao &t : CopiasRescisaoNoMes(c, cpf, mesAno, empresa, matFun)) {
        if (!(t.lugar < LugarInss{seqCpf, empresa, matFun}))
            continue;
        DocumentoVinculo &d = porVinculo[t.lugar];
        d.seqCpf = std::get<0>(t.lugar);
        d.empresa = std::get<1>(t.lugar);
        d.matFun = std::get<2>(t.lugar);
        d.ordem = 2;  // after the link's own month documents, when it has them too
        d.raizCnpj = RaizCnpj(t.cnpj);
        d.tributacao = TributacaoIRRF::Mensal;
        d.baseInss += t.basInss;
        // RESCISOES.BASIRRF is the income tax's base after the termination's INSS
        const Currency antesDoInss = t.basIrrf + t.inssCabecalho;
        d.rendimentoIrrf += antesDoInss;
        d.baseIrrf += antesDoInss;
        d.inssAssentado = d.inssAssentado.value_or(Currency()) + t.inss;
        d.irrfAssentado = d.irrfAssentado.value_or(Currency()) + t.irrf;
    }
    std::vector<DocumentoVinculo> documentos;
    for (auto &[lugar, d] : porVinculo)
        documentos.push_back(d);
    return documentos;
}

std::vector<RescisaoDeVinculo> RescisoesPosterioresNoMes(db::Connection &c, const QString &cpf, const QString &mesAno,
                                                         int seqCpf, int empresa, int matFun)
{
    std::vector<RescisaoDeVinculo> lista;
    for (const CopiaRescisao &t : CopiasRescisaoNoMes(c, cpf, mesAno, empresa, matFun)) {
        if (!(t.lugar > LugarInss{seqCpf, empresa, matFun}))
            continue;
        RescisaoDeVinculo v;
        std::tie(v.seqCpf, v.empresa, v.matFun) = t.lugar;
        v.via = t.via;
        v.nome = t.nome;
        v.saida = t.saida;
        v.liberada = t.status == 1;
        v.baseInss = t.basInss;
        v.inss = t.inss;
        lista.push_back(v);
    }
    return lista;
}

} // namespace zuzaz
