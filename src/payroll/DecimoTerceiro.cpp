#include "payroll/DecimoTerceiro.h"

#include "data/Dados.h"
#include "data/RegrasIRRF.h"
#include "data/RegrasSalario.h"
#include "data/TraduzErro.h"
#include "payroll/CabecalhoUnico.h"
#include "payroll/CalculoFolha.h"
#include "payroll/LiberaFolha.h"
#include "payroll/RegrasINSS.h"
#include "payroll/SalarioNivel.h"
#include "payroll/TempoServico.h"
#include "payroll/TotaisPorLote.h"
#include "payroll/Vinculos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"
#include "platform/db/LeituraAntecipada.h"
#include "platform/ui/Prompter.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

QVariant valor(const Currency &c)
{
    return QVariant::fromValue(c);
}

QVariant em(const db::Row &r, size_t i)
{
    return i < r.size() ? r[i] : QVariant();
}

QString texto(const db::Row &r, size_t i)
{
    return i < r.size() ? r[i].toString().trimmed() : QString();
}

const Currency umCentavo = Currency::fromRaw(100);

struct Rubrica {
    QString adc, extra, fgts, inss, ir, rsr, sindical, decimo, ferias;
};

// The reads of one employee's calculation that depend on his own rows alone, each as it is
// sent for him and as a block of employees reads it (the read-ahead of a run).
const QString LeCabecalho =
    QStringLiteral("SELECT STATUS FROM FOLMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?");
const QString LeFuncionario =
    QStringLiteral("SELECT F.NOME, F.CODAFT, F.FUNCAO, F.NIVSAL, F.ADMISSAO, F.JORNADA, F.TEMPOSER, F.INCTEMPOSER, "
                   "F.INCSIN, F.MENSIN, F.CNPJSIND, F.DESC_IR, F.PROLABORE, F.TIPCON, T.CODTCM, F.TIPO_SALARIO, "
                   "F.CPF, COALESCE(F.SEQCPF, 1) FROM FUNCIONARIOS F LEFT JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMP "
                   "WHERE F.CODIGO = ? AND F.EMP = ?");
// the items his calculation does not remove (every one but the calculated, TIPO 0)
const QString LeItensMantidos =
    QStringLiteral("SELECT CODRDE FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? AND TIPO <> 0 "
                   "ORDER BY CODRDE, TIPORDE, TIPO");
const QString LeOcorrencias =
    QStringLiteral("SELECT CODIGO, MES_DECPG, MES_DECFGTS, MES_DECINSS, DIAS_FGTS, DATINI, DATFIM FROM OCORRENCIAS "
                   "WHERE MATFUN = ? AND EMPRESA = ? AND CODIGO <> 111 AND EXTRACT(YEAR FROM DATINI) <= ? "
                   "AND (DATFIM IS NULL OR EXTRACT(YEAR FROM DATFIM) >= ?) ORDER BY DATINI, CODIGO");
const QString LeFixos =
    QStringLiteral("SELECT CODRDE, TIPRDE, INCIDE, VALRDE, PAGDEC FROM RDEFIXAS WHERE MATFUN = ? AND EMPRESA = ? "
                   "AND NUMVEZ <= OCORRE AND PAGDEC IS DISTINCT FROM 'N' ORDER BY CODRDE");
const QString LeHorasExtras =
    QStringLiteral("SELECT CODRDE, SUM(QUANT), COUNT(*) FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                   "AND SUBSTRING(MESANO FROM 3 FOR 4) = ? AND SUBSTRING(MESANO FROM 1 FOR 2) <= '12' "
                   "AND CODRDE IN ('110', '125') GROUP BY CODRDE ORDER BY CODRDE");
const QString LeDezembro =
    QStringLiteral("SELECT COUNT(*) FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?");
// the variable items by code and month of the year (months 01 to 12: the 13th's own runs apart)
const QString LeVariaveis =
    QStringLiteral("SELECT G.CODRDE, SUBSTRING(G.MESANO FROM 1 FOR 2), SUM(G.VALOR) FROM RDEGERAL G "
                   "JOIN TABREMDESC T ON T.CODIGO = G.CODRDE AND T.EMPRESA = G.EMPRESA "
                   "WHERE G.MATFUN = ? AND G.EMPRESA = ? AND T.DECIMO = 'M' "
                   "AND SUBSTRING(G.MESANO FROM 3 FOR 4) = ? AND SUBSTRING(G.MESANO FROM 1 FOR 2) <= '12' "
                   "GROUP BY G.CODRDE, SUBSTRING(G.MESANO FROM 1 FOR 2) ORDER BY G.CODRDE, 2");
// what terminations of the year withheld of INSS (536) and IRRF (545) on the 13th
const QString LeRetidoRescisao =
    QStringLiteral("SELECT CODRDE, SUM(VALOR) FROM RDERES WHERE CODIGO = ? AND EMPRESA = ? "
                   "AND CODRDE IN ('536', '545') AND SUBSTRING(MESANO FROM 3 FOR 4) = ? GROUP BY CODRDE "
                   "ORDER BY CODRDE");
const QString LeAdiantamentoDecimo =
    QStringLiteral("SELECT LIQUIDO FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?");
const QString LeAdiantamentoAniversario =
    QStringLiteral("SELECT SUM(VALOR) FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                   "AND CODRDE = '109' AND SUBSTRING(MESANO FROM 3 FOR 4) = ?");

// Whether the instalment pays the variable items' average: the second always, the first
// where the company pays it in the advance (its PGMEDIA_ADIANT zero).
bool mediasVariaveis(const OpcoesDecimo &o, const db::Row &empresa)
{
    return o.parcela == ParcelaDecimo::Segunda || moeda(em(empresa, 3)).isZero();
}

// A read of one employee (his code its first parameter) and its block read.
db::FormaAntecipada forma(const QString &texto, std::vector<QVariant> outros, const QString &bloco,
                          QStringList tabelas, QStringList comuns = {})
{
    db::FormaAntecipada f;
    f.texto = texto;
    f.parametroFuncionario = 0;
    f.outros = std::move(outros);
    f.bloco = bloco;
    f.tabelas = std::move(tabelas);
    f.tabelasComuns = std::move(comuns);
    return f;
}

// The forms of those reads for a run (the employee's code the first parameter of each).
// The block reads name their index and order by the employee's code as an expression
// ("+ 0") where a key row is read: ordered by a column that leads an index, Firebird
// would walk that index through the whole table; those grouped by the employee group by
// the code as an expression for the same reason (grouped by the column, Firebird walks the
// key of every employee's history, of every company). The registry's read names its key
// too: Firebird would take it from the company's sectors index, every employee of the
// company for every block. A block read whose rows a condition without parameters mostly
// rejects (the item's code or kind) puts it before the block's codes: Firebird checks a
// row's conditions in the order written, and the list of codes costs a comparison per code
// for every row it is checked on. The variable items' read checks the catalogue's flag
// first so (the item's catalogue row is one by its key: the rows are those of the join).
std::vector<db::FormaAntecipada> formasDoDecimo(const OpcoesDecimo &o, bool variaveis)
{
    const QVariant empresa = o.empresa;
    const QVariant chave = o.chave();
    const QVariant ano = QString::number(o.ano);
    std::vector<db::FormaAntecipada> f;
    // his header (the key: one row at most); the item trigger keeps its totals, read apart
    f.push_back(forma(LeCabecalho, {chave, empresa},
                 QStringLiteral("SELECT STATUS, MATFUN AS MATFUN_BLOCO FROM FOLMES WHERE MATFUN IN {BLOCO} "
                                "AND MESANO = ? AND EMPRESA = ? PLAN SORT (FOLMES INDEX (PK_FOLMES)) "
                                "ORDER BY MATFUN + 0"),
                 {QStringLiteral("FOLMES")}));
    f.push_back(forma(LeFuncionario, {empresa},
                 QStringLiteral("SELECT F.NOME, F.CODAFT, F.FUNCAO, F.NIVSAL, F.ADMISSAO, F.JORNADA, F.TEMPOSER, "
                                "F.INCTEMPOSER, F.INCSIN, F.MENSIN, F.CNPJSIND, F.DESC_IR, F.PROLABORE, F.TIPCON, "
                                "T.CODTCM, F.TIPO_SALARIO, F.CPF, COALESCE(F.SEQCPF, 1), F.CODIGO AS MATFUN_BLOCO "
                                "FROM FUNCIONARIOS F "
                                "LEFT JOIN TIPOCONTRATO T ON T.CODIGO = F.CODCON AND T.EMPRESA = F.EMP "
                                "WHERE F.CODIGO IN {BLOCO} AND F.EMP = ? "
                                "PLAN SORT (JOIN (F INDEX (PK_FUNCIONARIOS), T INDEX (PK_TIPOCONTRATO))) "
                                "ORDER BY F.CODIGO + 0"),
                 {QStringLiteral("FUNCIONARIOS")},
                 {QStringLiteral("TIPOCONTRATO")}));
    f.push_back(forma(LeItensMantidos, {chave, empresa},
                 QStringLiteral("SELECT CODRDE, MATFUN AS MATFUN_BLOCO FROM RDEMES WHERE TIPO <> 0 AND MATFUN IN {BLOCO} "
                                "AND MESANO = ? AND EMPRESA = ? "
                                "PLAN SORT (RDEMES INDEX (PK_RDEMES)) ORDER BY MATFUN, CODRDE, TIPORDE, TIPO"),
                 {QStringLiteral("RDEMES")}));
    {
        // two leaves of one code on one day come in the database's own order: that employee
        // is read at his turn
        db::FormaAntecipada oc = forma(LeOcorrencias, {empresa, o.ano, o.ano},
                               QStringLiteral("SELECT CODIGO, MES_DECPG, MES_DECFGTS, MES_DECINSS, DIAS_FGTS, DATINI, "
                                              "DATFIM, MATFUN AS MATFUN_BLOCO FROM OCORRENCIAS WHERE MATFUN IN {BLOCO} "
                                              "AND EMPRESA = ? AND CODIGO <> 111 AND EXTRACT(YEAR FROM DATINI) <= ? "
                                              "AND (DATFIM IS NULL OR EXTRACT(YEAR FROM DATFIM) >= ?) "
                                              "ORDER BY MATFUN, DATINI, CODIGO"),
                               {QStringLiteral("OCORRENCIAS")});
        oc.ordemSemEmpate = {QStringLiteral("DATINI"), QStringLiteral("CODIGO")};
        f.push_back(std::move(oc));
    }
    {
        db::FormaAntecipada fx = forma(LeFixos, {empresa},
                               QStringLiteral("SELECT CODRDE, TIPRDE, INCIDE, VALRDE, PAGDEC, MATFUN AS MATFUN_BLOCO "
                                              "FROM RDEFIXAS WHERE MATFUN IN {BLOCO} AND EMPRESA = ? "
                                              "AND NUMVEZ <= OCORRE AND PAGDEC IS DISTINCT FROM 'N' "
                                              "ORDER BY MATFUN, CODRDE"),
                               {QStringLiteral("RDEFIXAS")});
        fx.ordemSemEmpate = {QStringLiteral("CODRDE")};
        f.push_back(std::move(fx));
    }
    f.push_back(forma(LeHorasExtras, {empresa, ano},
                 QStringLiteral("SELECT CODRDE, SUM(QUANT), COUNT(*), MATFUN AS MATFUN_BLOCO FROM RDEGERAL "
                                "WHERE CODRDE IN ('110', '125') AND MATFUN IN {BLOCO} AND EMPRESA = ? "
                                "AND SUBSTRING(MESANO FROM 3 FOR 4) = ? AND SUBSTRING(MESANO FROM 1 FOR 2) <= '12' "
                                "GROUP BY MATFUN, CODRDE ORDER BY MATFUN, CODRDE"),
                 {QStringLiteral("RDEGERAL")}));
    {
        db::FormaAntecipada d = forma(LeDezembro, {empresa, QString(QStringLiteral("12") + ano.toString())},
                              QStringLiteral("SELECT COUNT(*), MATFUN + 0 AS MATFUN_BLOCO FROM FOLGERAL "
                                             "WHERE MATFUN IN {BLOCO} AND EMPRESA = ? AND MESANO = ? GROUP BY MATFUN + 0 "
                                             "PLAN SORT (FOLGERAL INDEX (PK_FOLGERAL)) ORDER BY 2"),
                              {QStringLiteral("FOLGERAL")});
        d.umaLinhaPorFuncionario = true;
        f.push_back(std::move(d));
    }
    f.push_back(forma(LeVariaveis, {empresa, ano},
                 QStringLiteral("SELECT G.CODRDE, SUBSTRING(G.MESANO FROM 1 FOR 2), SUM(G.VALOR), "
                                "G.MATFUN AS MATFUN_BLOCO FROM RDEGERAL G "
                                "WHERE EXISTS (SELECT 1 FROM TABREMDESC T WHERE T.CODIGO = G.CODRDE "
                                "AND T.EMPRESA = G.EMPRESA AND T.DECIMO = 'M') AND G.MATFUN IN {BLOCO} AND G.EMPRESA = ? "
                                "AND SUBSTRING(G.MESANO FROM 3 FOR 4) = ? AND SUBSTRING(G.MESANO FROM 1 FOR 2) <= '12' "
                                "GROUP BY G.MATFUN, G.CODRDE, SUBSTRING(G.MESANO FROM 1 FOR 2) "
                                "ORDER BY G.MATFUN, G.CODRDE, 2"),
                 {QStringLiteral("RDEGERAL")},
                 {QStringLiteral("TABREMDESC")}));
    f.push_back(forma(LeRetidoRescisao, {empresa, ano},
                 QStringLiteral("SELECT CODRDE, SUM(VALOR), CODIGO AS MATFUN_BLOCO FROM RDERES WHERE CODRDE IN ('536', '545') "
                                "AND CODIGO IN {BLOCO} AND EMPRESA = ? AND SUBSTRING(MESANO FROM 3 FOR 4) = ? "
                                "GROUP BY CODIGO, CODRDE ORDER BY CODIGO, CODRDE"),
                 {QStringLiteral("RDERES")}));
    f.push_back(forma(LeAdiantamentoDecimo, {empresa, chaveDecimo(o.ano, ParcelaDecimo::Primeira)},
                 QStringLiteral("SELECT LIQUIDO, MATFUN AS MATFUN_BLOCO FROM FOLGERAL WHERE MATFUN IN {BLOCO} "
                                "AND EMPRESA = ? AND MESANO = ? PLAN SORT (FOLGERAL INDEX (PK_FOLGERAL)) "
                                "ORDER BY MATFUN + 0"),
                 {QStringLiteral("FOLGERAL")}));
    {
        db::FormaAntecipada a = forma(LeAdiantamentoAniversario, {empresa, ano},
                              QStringLiteral("SELECT SUM(VALOR), MATFUN + 0 AS MATFUN_BLOCO FROM RDEGERAL "
                                             "WHERE CODRDE = '109' AND MATFUN IN {BLOCO} AND EMPRESA = ? "
                                             "AND SUBSTRING(MESANO FROM 3 FOR 4) = ? GROUP BY MATFUN + 0 "
                                             "PLAN SORT (RDEGERAL INDEX (PK_RDEGERAL)) ORDER BY 2"),
                              {QStringLiteral("RDEGERAL")});
        a.umaLinhaPorFuncionario = true;
        f.push_back(std::move(a));
    }
    // the first instalment reads none of the second's own inputs (overtime, December,
    // terminations' withholdings, advances), and the variable items only where the company
    // pays their average in it: no block reads what the run does not ask
    if (o.parcela == ParcelaDecimo::Primeira) {
        QStringList naoLidas{LeHorasExtras, LeDezembro, LeRetidoRescisao, LeAdiantamentoDecimo,
                             LeAdiantamentoAniversario};
        if (!variaveis)
            naoLidas << LeVariaveis;
        f.erase(std::remove_if(f.begin(), f.end(),
                               [&](const db::FormaAntecipada &x) { return naoLidas.contains(x.texto); }),
                f.end());
    }
    return f;
}

QString nomeVinculo(const VinculoDoMes &v)
{
    return QStringLiteral("%1 - %2 (empresa %3)").arg(v.matFun).arg(v.nome).arg(v.empresa);
}

} // namespace

// The company's tables as the run reads them: once for a whole run, once per employee
// calculated alone.
struct CalculoDecimo::Tabelas {
    Tabelas(db::Connection &conexao, const OpcoesDecimo &opcoes)
        : c(conexao)
        , o(opcoes)
    {
    }
    db::Connection &c;
    const OpcoesDecimo &o;

    ClientDataSet &parametros()
    {
        if (!par) {
            par = std::make_unique<ClientDataSet>();
            par->setConnection(&c);
            par->setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS WHERE NUMERO = :WNUM"));
            par->paramByName(QStringLiteral("WNUM")).setAsInteger(o.tabParametros);
            par->open();
        }
        return *par;
    }
    // the parameter table's INSS and IRRF bands, taken from it once
    const TabelaINSS &faixasINSS()
    {
        if (!inss)
            inss = tabelaINSS(parametros());
        return *inss;
    }
    const TabelaIRRF &faixasIRRF()
    {
        if (!irrf)
            irrf = tabelaIRRF(parametros());
        return *irrf;
    }
    const std::map<QString, Rubrica> &rubricas()
    {
        if (!catalogo) {
            catalogo.emplace();
            for (const auto &r : c.execute(QStringLiteral("SELECT CODIGO, ADC, EXTRA, FGTS, INSS, IR, RSR, SINDICAL, "
                                                          "DECIMO, FERIAS FROM TABREMDESC WHERE EMPRESA = ?"),
                                           {o.empresa})
                                     .rows)
                (*catalogo)[texto(r, 0)] = {texto(r, 1), texto(r, 2), texto(r, 3), texto(r, 4), texto(r, 5),
                                            texto(r, 6), texto(r, 7), texto(r, 8), texto(r, 9)};
        }
        return *catalogo;
    }
    const db::Row &empresa()
    {
        if (!daEmpresa) {
            const auto r = c.execute(QStringLiteral("SELECT EXTR110, EXTR125, MEDIA_MESES, PGMEDIA_ADIANT FROM EMPRESA "
                                                    "WHERE CODIGO = ?"),
                                     {o.empresa});
            daEmpresa = r.rows.empty() ? db::Row() : r.rows.front();
        }
        return *daEmpresa;
    }
    // the salary of the level's column and the job's hours
    const db::Row &nivel(const QString &cargo, const QString &coluna)
    {
        const auto chave = std::make_pair(cargo, coluna);
        auto it = niveis.find(chave);
        if (it == niveis.end()) {
            const auto r = c.execute(QStringLiteral("SELECT %1, CARGA_HORARIA FROM CARGOSSALARIOS WHERE CODIGO = ? "
                                                    "AND EMPRESA = ? AND TABELA = ?")
                                         .arg(coluna),
                                     {cargo, o.empresa, o.tabSalarios});
            it = niveis.emplace(chave, r.rows.empty() ? db::Row() : r.rows.front()).first;
        }
        return it->second;
    }
    // A run reads the company's terminations of the year once, with its first employee; an
    // employee calculated alone reads his own.
    void rescisoesDaEmpresaToda() { daEmpresaToda = true; }
    // the exit of the employee's termination in the year (SaidaDeRescisaoNoAno)
    std::optional<QDate> saidaDeRescisao(int matFun)
    {
        if (!daEmpresaToda)
            return SaidaDeRescisaoNoAno(c, o.empresa, matFun, o.ano);
        if (!rescisoes)
            rescisoes = SaidasDeRescisaoNoAno(c, o.empresa, o.ano);
        const auto it = rescisoes->find(matFun);
        if (it == rescisoes->end())
            return std::nullopt;
        return it->second;
    }
    // Whether the CPF has another employee row (in any company of the database): only such
    // a person's 13th reads his other links. A run reads the company's such CPFs once.
    bool temOutrosVinculos(const QString &cpf)
    {
        if (cpf.isEmpty())
            return false;
        if (!daEmpresaToda)
            return true;
        if (!cpfsComVinculos) {
            cpfsComVinculos.emplace();
            for (const auto &r : c.execute(QStringLiteral("SELECT DISTINCT F.CPF FROM FUNCIONARIOS F WHERE F.EMP = ? "
                                                          "AND EXISTS (SELECT 1 FROM FUNCIONARIOS G WHERE G.CPF = F.CPF "
                                                          "AND NOT (G.CODIGO = F.CODIGO AND G.EMP = F.EMP))"),
                                           {o.empresa})
                                     .rows)
                cpfsComVinculos->insert(texto(r, 0));
        }
        return cpfsComVinculos->count(cpf) > 0;
    }
    // The company's CNPJ root: one paying source with its branches
    const QString &raizCnpj()
    {
        if (!raiz)
            raiz = RaizCnpjEmpresa(c, o.empresa);
        return *raiz;
    }
    const db::Row &sindicato(const QString &cnpj)
    {
        auto it = sindicatos.find(cnpj);
        if (it == sindicatos.end()) {
            const auto r = c.execute(QStringLiteral("SELECT FIRST 1 CONT_DECIMO FROM SINDICATOS WHERE CNPJ = ?"), {cnpj});
            it = sindicatos.emplace(cnpj, r.rows.empty() ? db::Row() : r.rows.front()).first;
        }
        return it->second;
    }

private:
    std::unique_ptr<ClientDataSet> par;
    std::optional<TabelaINSS> inss;
    std::optional<TabelaIRRF> irrf;
    std::optional<std::map<QString, Rubrica>> catalogo;
    std::optional<db::Row> daEmpresa;
    std::map<std::pair<QString, QString>, db::Row> niveis;
    std::map<QString, db::Row> sindicatos;
    bool daEmpresaToda = false;
    std::optional<std::map<int, QDate>> rescisoes;
    std::optional<std::set<QString>> cpfsComVinculos;
    std::optional<QString> raiz;
};

QString chaveDecimo(int ano, ParcelaDecimo parcela)
{
    return (parcela == ParcelaDecimo::Primeira ? QStringLiteral("14") : QStringLiteral("13")) + QString::number(ano);
}

int meiosMesesDecimo(const QDate &admissao, int ano, ParcelaDecimo parcela, const QDate &referencia,
                     bool proporcionalData)
{
    if (admissao.isValid() && admissao.year() > ano)
        return 0;
    // the admission month counts when 15 of its days or more are worked
    auto contaAdmissao = [&]() { return admissao.daysInMonth() - admissao.day() + 1 >= 15 ? 1 : 0; };
    const bool admitidoNoAno = admissao.isValid() && admissao.year() == ano;
    int ultimo = 12;
    if (proporcionalData && referencia.isValid())
        ultimo = referencia.year() < ano ? 0 : referencia.year() > ano ? 12 : referencia.month();
    int meses = ultimo;
    if (parcela == ParcelaDecimo::Primeira && admitidoNoAno) {
        int ate = 12;
        if (referencia.isValid())
            ate = referencia.year() < ano   ? 0
                  : referencia.year() > ano ? 12
                                            : referencia.month() - 1 + (referencia.day() > 14 ? 1 : 0);
        meses = ate - admissao.month() + contaAdmissao();
    } else if (admitidoNoAno) {
        meses = ultimo - admissao.month() + contaAdmissao();
    }
    meses = std::clamp(meses, 0, 12);
    return parcela == ParcelaDecimo::Primeira ? meses : meses * 2;
}

MesesDecimoAfastado MesesDecimoComAfastamentos(const QDate &admissao, const QDate &fim, int ano,
                                               const std::vector<AfastamentoDecimo> &afastamentos)
{
    MesesDecimoAfastado r;
    if (!fim.isValid() || fim.year() < ano)
        return r;
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate primeiro(ano, mes, 1);
        int empregador = 0, maternidade = 0;
        for (QDate d = primeiro; d.month() == mes && d <= fim; d = d.addDays(1)) {
            if (admissao.isValid() && d < admissao)
                continue;
            const AfastamentoDecimo *a = nullptr;
            for (const AfastamentoDecimo &x : afastamentos)
                if (x.inicio.isValid() && x.inicio <= d && (!x.fim.isValid() || d <= x.fim))
                    a = &x;
            if (!a) {
                ++empregador;
                continue;
            }
            switch (a->codigo) {
            case 115:
                ++maternidade;
                break;
            case 113:
            case 116:
                if (a->inicio.daysTo(d) < 15)
                    ++empregador;
                break;
            case 101:
            case 111:
            case 112:
            case 117:
                ++empregador;
                break;
            default:
                break;
            }
        }
        if (empregador + maternidade < 15)
            continue;
        if (maternidade > empregador)
            ++r.maternidade;
        else
            ++r.empregador;
    }
    return r;
}

std::vector<AfastamentoDecimo> AfastamentosDoDecimo(db::Connection &c, int empresa, int matFun, int ano)
{
    std::vector<AfastamentoDecimo> afastamentos;
    for (const auto &r : c.execute(LeOcorrencias, {matFun, empresa, ano, ano}).rows)
        afastamentos.push_back({int(r[0].toLongLong()), r[5].toDate(), r[6].toDate()});
    return afastamentos;
}

std::vector<VariavelDecimo> VariaveisDoDecimo(db::Connection &c, int empresa, int matFun, int ano, int ateMes)
{
    const QString a = QString::number(ano);
    bool dezembro = false;
    if (ateMes >= 12) {
        const auto r = c.execute(LeDezembro, {matFun, empresa, QString(QStringLiteral("12") + a)});
        dezembro = !r.rows.empty() && r.rows[0][0].toLongLong() > 0;
    }
    const int ultimo = dezembro ? 12 : std::clamp(ateMes, 0, 11);
    std::vector<VariavelDecimo> lista;
    if (ultimo < 1)
        return lista;
    // the months up to the last one counted, compared as the months are written ("01".."12")
    const QString ate = QStringLiteral("%1").arg(ultimo, 2, 10, QLatin1Char('0'));
    for (const auto &r : c.execute(LeVariaveis, {matFun, empresa, a}).rows) {
        if (r[1].toString() > ate)
            continue;
        const QString codigo = texto(r, 0);
        if (lista.empty() || lista.back().codigo != codigo)
            lista.push_back({codigo, Currency(), 0, dezembro ? 12 : 11});
        lista.back().soma += moeda(r[2]);
        ++lista.back().meses;
    }
    return lista;
}

namespace {
// The company's terminations of the year that end the contract (STATUS 0 or 1).
const QString RescisoesNoAno = QStringLiteral("FROM RESCISOES WHERE EMPRESA = ? AND STATUS IN (0, 1) "
                                              "AND EXTRACT(YEAR FROM SAIDA) = ?");
} // namespace

std::optional<QDate> SaidaDeRescisaoNoAno(db::Connection &c, int empresa, int matFun, int ano)
{
    const auto r = c.execute(QStringLiteral("SELECT FIRST 1 SAIDA ") + RescisoesNoAno +
                                 QStringLiteral(" AND CODIGO = ? ORDER BY SAIDA"),
                             {empresa, ano, matFun});
    if (r.rows.empty())
        return std::nullopt;
    return r.rows[0][0].toDate();
}

std::map<int, QDate> SaidasDeRescisaoNoAno(db::Connection &c, int empresa, int ano)
{
    std::map<int, QDate> saidas;
    for (const auto &r :
         c.execute(QStringLiteral("SELECT CODIGO, MIN(SAIDA) ") + RescisoesNoAno + QStringLiteral(" GROUP BY CODIGO"),
                   {empresa, ano})
             .rows)
        saidas.emplace(int(r[0].toLongLong()), r[1].toDate());
    return saidas;
}

QString ComRescisaoNoAno(int matFun, const QString &nome, const QDate &saida)
{
    return QStringLiteral("%1 - %2 (saída em %3)").arg(matFun).arg(nome.trimmed(), saida.toString(QStringLiteral("dd/MM/yyyy")));
}

QString TextoDeixadosPorRescisao(const QStringList &deixados)
{
    if (deixados.isEmpty())
        return QString();
    return QStringLiteral("Fora do 13º salário por terem rescisão no ano (o 13º é pago na rescisão):\n") +
           deixados.join(QLatin1Char('\n'));
}

int CriaFolhaDecimo(db::Connection &c, const OpcoesDecimo &o)
{
    const QString chave = o.chave();
    db::TransactionScope t(c);
    const auto ja = c.execute(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = ? AND EMPRESA = ?"),
                              {chave, o.empresa});
    if (!ja.rows.empty() && ja.rows[0][0].toLongLong() > 0)
        return 0;
    const auto r = c.execute(
        QStringLiteral("INSERT INTO FOLMES (MATFUN, NOMEFUN, EMPRESA, CODSET, MESANO, ADMISSAO, STATUS, FUNCAO, CODCON) "
                       "SELECT F.CODIGO, F.NOME, F.EMP, F.SETOR, ?, F.ADMISSAO, 0, F.FUNCAO, F.CODCON "
                       "FROM FUNCIONARIOS F WHERE F.EMP = ? AND (COALESCE(F.CODAFT, 0) = 0 OR F.CODAFT > 99) "
                       "AND F.PROLABORE = '101'"),
        {chave, o.empresa});
    (void)r;
    if (o.parcela == ParcelaDecimo::Primeira)
        c.execute(QStringLiteral("DELETE FROM FOLMES M WHERE M.MESANO = ? AND M.EMPRESA = ? AND EXISTS (SELECT 1 FROM "
                                 "RDEGERAL G WHERE G.MATFUN = M.MATFUN AND G.EMPRESA = M.EMPRESA AND G.CODRDE = '109' "
                                 "AND SUBSTRING(G.MESANO FROM 3 FOR 4) = ?)"),
                  {chave, o.empresa, QString::number(o.ano)});
    const auto n = c.execute(QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MESANO = ? AND EMPRESA = ?"),
                             {chave, o.empresa});
    t.commit();
    return n.rows.empty() ? 0 : int(n.rows[0][0].toLongLong());
}

QString IncluiNaFolhaDecimo(db::Connection &c, const OpcoesDecimo &o, int matFun)
{
    const auto f = c.execute(QStringLiteral("SELECT NOME, SETOR, ADMISSAO, CODCON, FUNCAO, CODAFT, DESLIG "
                                            "FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                             {matFun, o.empresa});
    if (f.rows.empty())
        return QStringLiteral("Funcionário %1 não cadastrado nesta empresa").arg(matFun);
    const db::Row &r = f.rows[0];
    const int codaft = int(r[5].toLongLong());
    if (codaft >= 1 && codaft <= 99 && !o.permiteDesligado)
        return QStringLiteral("Voce quer incluir na folha um funcionário desligado em..: ") +
               r[6].toDate().toString(QStringLiteral("dd/MM/yyyy"));
    const auto ja = c.execute(
        QStringLiteral("SELECT COUNT(*) FROM FOLMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
        {matFun, o.chave(), o.empresa});
    if (!ja.rows.empty() && ja.rows[0][0].toLongLong() > 0)
        return QStringLiteral("Funcionário já consta nesta folha");
    c.execute(QStringLiteral("INSERT INTO FOLMES (MATFUN, NOMEFUN, EMPRESA, CODSET, MESANO, ADMISSAO, STATUS, CODCON, "
                             "FUNCAO) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)"),
              {matFun, r[0], o.empresa, r[1], o.chave(), r[2], r[3], r[4]});
    return QString();
}

CalculoDecimo::CalculoDecimo(db::Connection &c, OpcoesDecimo opcoes)
    : m_c(c)
    , m_o(std::move(opcoes))
{
}

bool CalculoDecimo::calcula(int matFun)
{
    Tabelas tabelas{m_c, m_o};
    return calculaCom(matFun, tabelas);
}

bool CalculoDecimo::calculaCom(int matFun, Tabelas &tabelas)
{
    QString motivo;
    // inside a caller's transaction (a hand item and its recalculation) the caller
    // commits or rolls back
    const bool propria = !m_c.inTransaction();
    if (propria)
        m_c.startTransaction();
    try {
        const bool calculado = calculaDentro(matFun, tabelas);
        if (propria)
            m_c.commit();
        return calculado;
    } catch (const RecusaCalculo &e) {
        motivo = e.mensagem();
    } catch (const db::DbError &e) {
        motivo = TraduzMensagemErro(e);
    } catch (...) {
        if (propria && m_c.inTransaction())
            m_c.rollback();
        throw;
    }
    if (propria && m_c.inTransaction())
        m_c.rollback();
    // his name, for the refusal only
    QString nome;
    try {
        const auto f = m_c.execute(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                                   {matFun, m_o.empresa});
        nome = f.rows.empty() ? QString() : texto(f.rows[0], 0);
    } catch (const db::DbError &) {
        // (the database the refusal came from may be out of reach: the code says who)
    }
    throw RecusaCalculo(textoCalculoInterrompido(matFun, nome, motivo));
}

QString CalculoDecimo::avisosVinculos() const
{
    QStringList linhas = m_avisos;
    if (!m_desatualizados.empty()) {
        QStringList nomes;
        for (const auto &[chave, nome] : m_desatualizados)
            nomes << nome;
        linhas << QStringLiteral("O INSS e o IRRF do 13º de %1 dependem de um vínculo anterior do mesmo CPF calculado "
                                 "depois: calcule-o(s) de novo com \"Calcula Um\".")
                      .arg(nomes.join(QStringLiteral(", ")));
    }
    return linhas.join(QLatin1Char('\n'));
}

CalculoDecimo::Resultado CalculoDecimo::calculaTodos(const std::vector<int> &somente)
{
    Resultado res;
    // In code order, a person's later links (SEQCPF above 1) after every first link: each
    // later link then finds the earlier ones of the company calculated.
    const auto h = m_c.execute(QStringLiteral("SELECT F.MATFUN FROM FOLMES F LEFT JOIN FUNCIONARIOS U "
                                              "ON U.CODIGO = F.MATFUN AND U.EMP = F.EMPRESA WHERE F.MESANO = ? "
                                              "AND F.EMPRESA = ? AND F.STATUS = 0 "
                                              "ORDER BY IIF(COALESCE(U.SEQCPF, 1) > 1, 1, 0), F.MATFUN"),
                               {m_o.chave(), m_o.empresa});
    std::vector<int> lista;
    for (const auto &r : h.rows) {
        const int matFun = int(r[0].toLongLong());
        if (somente.empty() || std::find(somente.begin(), somente.end(), matFun) != somente.end())
            lista.push_back(matFun);
    }
    // The company's tables read once for the run, and each employee's own inputs read for
    // a block of employees at a time (answered from memory until his calculation writes the
    // rows behind them); each employee is still one transaction of his own.
    Tabelas tabelas{m_c, m_o};
    tabelas.rescisoesDaEmpresaToda();
    db::UsoDaLeitura uso(m_c);
    db::LeituraAntecipada &antecipada = *uso;
    try {
        for (db::FormaAntecipada &f : formasDoDecimo(m_o, mediasVariaveis(m_o, tabelas.empresa())))
            antecipada.registra(std::move(f));
    } catch (const db::DbError &) {
        // a read that cannot be read ahead goes to the database as ever
        antecipada.limpa();
    }
    size_t fimDoBloco = 0;
    for (size_t i = 0; i < lista.size(); ++i) {
        const int matFun = lista[i];
        if (antecipada.ativa() && i >= fimDoBloco) {
            fimDoBloco = std::min(lista.size(), i + size_t(db::LeituraAntecipada::TamanhoBloco));
            try {
                antecipada.antecipa({lista.begin() + long(i), lista.begin() + long(fimDoBloco)});
            } catch (const db::DbError &) {
                // nothing held: the block's employees read at their turn
            }
        }
        antecipada.calculando(matFun);
        try {
            const bool calculado = calculaCom(matFun, tabelas);
            antecipada.encerra(matFun);
            if (calculado)
                ++res.calculados;
        } catch (const RecusaCalculo &e) {
            antecipada.encerra(matFun);
            res.interrompido = true;
            res.mensagem = e.mensagem();
            break;
        } catch (...) {
            antecipada.encerra(matFun);
            throw;
        }
    }
    res.deixadosPorRescisao = m_deixados;
    res.avisosVinculos = avisosVinculos();
    return res;
}

bool CalculoDecimo::calculaDentro(int matFun, Tabelas &tabelas)
{
    const QString chave = m_o.chave();
    const int empresa = m_o.empresa;
    const QString ano = QString::number(m_o.ano);
    auto linha = [&](const QString &sql, const std::vector<QVariant> &p) {
        const auto r = m_c.execute(sql, p);
        return r.rows.empty() ? db::Row() : r.rows.front();
    };

    const db::Row cab = linha(LeCabecalho, {matFun, chave, empresa});
    if (cab.empty())
        throw RecusaCalculo(QStringLiteral("O funcionário não consta nesta folha de décimo terceiro"));
    if (cab[0].toLongLong() == 2)
        throw RecusaCalculo(QStringLiteral("Registro já foi liberado..."));

    const db::Row fun = linha(LeFuncionario, {matFun, empresa});
    if (fun.empty())
        throw RecusaCalculo(QStringLiteral("Funcionário não cadastrado nesta empresa"));
    // The codes of the run's items that stay (hand items); with the codes this calculation
    // writes, they are the employee's items of the run while it lasts.
    std::set<QString> codigosNoRun;
    const auto mantidos = m_c.execute(LeItensMantidos, {matFun, chave, empresa});
    for (const auto &r : mantidos.rows)
        codigosNoRun.insert(texto(r, 0));

    // The item writes travel with the next read that needs the server (or the commit),
    // and the header's totals are worked out once per run of them.
    db::AdiaEscritas adia(m_c, totaisDoCabecalhoPorLote());

    // 1. the calculated items go; hand items stay
    db::escreveSemContagem(m_c,
                           QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? AND TIPO = 0"),
                           {matFun, chave, empresa});

    // 2. a dismissed employee leaves the run; so does one with a termination in the run's
    // year, released or not: the termination pays her 13th (Lei 4.090/1962 art. 3º) and
    // deducts what a run released before it paid (Lei 4.749/1965 art. 3º), so a run
    // calculated or released after it would pay the 13th twice
    const int codaft = int(fun[1].toLongLong());
    const bool desligado = codaft >= 1 && codaft <= 99 && !m_o.permiteDesligado;
    const std::optional<QDate> rescisao = tabelas.saidaDeRescisao(matFun);
    if (desligado || rescisao) {
        m_c.execute(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                    {matFun, chave, empresa});
        m_c.execute(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                    {matFun, chave, empresa});
        if (rescisao)
            m_deixados << ComRescisaoNoAno(matFun, texto(fun, 0), *rescisao);
        return false;
    }

    ClientDataSet &par = tabelas.parametros();
    if (par.isEmpty())
        throw RecusaCalculo(QStringLiteral("Tabela de Parametros do Mês Não Existe"));
    const Currency salarioMinimo = par.fieldByName(QStringLiteral("SALMIN")).asCurrency();
    const Currency maxInss = par.fieldByName(QStringLiteral("MAXINSS")).asCurrency();

    const std::map<QString, Rubrica> &rubricas = tabelas.rubricas();

    bool algumItem = false;
    // the run's item writer: proportional values are a yearly amount / 12 x the months
    auto grava = [&](int tiporde, bool proporcional, Currency v, const QString &codigo, const Currency &quant) {
        if (proporcional)
            v = (v / 12) * quant;
        if (v < umCentavo && codigo != QLatin1String("000"))
            return;
        Rubrica r{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                  QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")};
        const auto it = rubricas.find(codigo);
        if (it != rubricas.end())
            r = it->second;
        else if (codigo != QLatin1String("000"))
            throw RecusaCalculo(
                QStringLiteral("Código - %1 não cadastrado na tabela de Remunerações e Descontos").arg(codigo));
        db::escreveSemContagem(
            m_c,
            QStringLiteral("UPDATE OR INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, "
                           "QUANT, INCADC, INCEXTRA, INCFGTS, INCINSS, INCIRRF, INCRSR, INCSINDICAL, DECIMO, "
                           "FERIAS) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                           "MATCHING (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO)"),
            {matFun, empresa, chave, codigo, tiporde, valor(v), valor(quant), r.adc, r.extra, r.fgts, r.inss, r.ir,
             r.rsr, r.sindical, r.decimo, r.ferias});
        codigosNoRun.insert(codigo);
        algumItem = true;
    };
    auto cabecalho = [&](const char *coluna) {
        return moeda(em(linha(QStringLiteral("SELECT %1 FROM FOLMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?")
                                  .arg(QString::fromLatin1(coluna)),
                              {matFun, chave, empresa}),
                        0));
    };
    std::optional<std::vector<db::Row>> retidos;
    auto somaRescisao = [&](const char *codigo) -> std::optional<Currency> {
        if (!retidos)
            retidos = m_c.execute(LeRetidoRescisao, {matFun, empresa, ano}).rows;
        for (const db::Row &r : *retidos)
            if (texto(r, 0) == QLatin1String(codigo))
                return r[1].isNull() ? std::nullopt : std::optional<Currency>(moeda(r[1]));
        return std::nullopt;
    };

    // 3. salary by level
    const QString cargo = texto(fun, 2);
    const QString colunaNivel = colunaSalarioNivel(int(fun[3].toLongLong()));
    const db::Row nivel = colunaNivel.isEmpty() ? db::Row() : tabelas.nivel(cargo, colunaNivel);
    Currency salario = moeda(em(nivel, 0));
    // An hourly employee (TIPO_SALARIO 5) is paid the job's salary by the hour for his
    // contract's monthly hours, as his month is: the 13th is a twelfth of that month's pay
    // per month (Lei 4.090/1962 art. 1º §1º), never of the job's whole-time salary.
    const qint64 cargaHoraria = em(nivel, 1).toLongLong();
    if (fun[15].toLongLong() == 5 && cargaHoraria > 0 && fun[5].toLongLong() > 0)
        salario = (salario / cargaHoraria) * Currency::fromInt(fun[5].toLongLong());

    // 4. months due (in half months) by the admission date
    int meios = meiosMesesDecimo(fun[4].toDate(), m_o.ano, m_o.parcela, m_o.referencia, m_o.proporcionalData);
    int meiosMaternidade = 0;

    // 5. leave occurrences in the year (begun before it or still open included) replace the count
    const auto ocorrencias = m_c.execute(LeOcorrencias, {matFun, empresa, m_o.ano, m_o.ano});
    std::optional<Currency> baseFgtsAfastado;
    // Occurrences whose 13th months were never typed (all 0) are counted by the law from
    // their dates: a leave does not take away the months the employer pays.
    bool semMesesDigitados = !ocorrencias.rows.empty();
    std::vector<AfastamentoDecimo> afastamentos;
    for (const auto &r : ocorrencias.rows) {
        if (r[1].toLongLong() != 0 || r[2].toLongLong() != 0 || r[3].toLongLong() != 0)
            semMesesDigitados = false;
        afastamentos.push_back({int(r[0].toLongLong()), r[5].toDate(), r[6].toDate()});
    }
    const MesesDecimoAfastado pelaLei =
        semMesesDigitados ? MesesDecimoComAfastamentos(fun[4].toDate(), QDate(m_o.ano, 12, 31), m_o.ano, afastamentos)
                          : MesesDecimoAfastado{};
    if (semMesesDigitados && pelaLei.empregador + pelaLei.maternidade > 0) {
        meios = pelaLei.empregador * 2;
        meiosMaternidade = pelaLei.maternidade * 2;
    } else if (!ocorrencias.rows.empty()) {
        int meses = 0, mesesFgts = 0;
        for (const auto &r : ocorrencias.rows) {
            meses += int(r[1].toLongLong());
            mesesFgts += int(r[2].toLongLong());
            if (r[0].toLongLong() == 115)
                meiosMaternidade = int(r[3].toLongLong()) * 2;
        }
        meios = meses * 2;
        const db::Row &ultima = ocorrencias.rows.back();
        if (ultima[1].toLongLong() == 0) {
            Currency fixos;
            for (const auto &r : m_c.execute(QStringLiteral("SELECT TIPRDE, INCIDE, VALRDE FROM RDEFIXAS WHERE MATFUN = ? "
                                                            "AND EMPRESA = ? AND NUMVEZ < OCORRE AND CODRDE < '501'"),
                                             {matFun, empresa})
                                     .rows)
                fixos += ValorFixo(texto(r, 0), texto(r, 1), moeda(r[2]), salario, salarioMinimo, std::nullopt)
                             .mulDiv(ultima[4].toLongLong(), 30);
            baseFgtsAfastado = mesesFgts > 0 ? ((fixos + salario) / 12) * mesesFgts : Currency();
        }
    }

    // 6. the first instalment pays half (the count by admission is halved already)
    if (m_o.parcela == ParcelaDecimo::Primeira) {
        if (!ocorrencias.rows.empty())
            meios /= 2;
        meiosMaternidade /= 2;
    }
    const Currency meses = Currency::fromInt(meios) / 2;
    const Currency mesesMaternidade = Currency::fromInt(meiosMaternidade) / 2;

    // 7. salary
    grava(0, true, salario, QStringLiteral("101"), meses);
    if (meiosMaternidade > 0)
        grava(2, true, salario, QStringLiteral("101"), mesesMaternidade);

    // 8. fixed items that enter the 13th ("S" whole, "M" at one twelfth)
    Currency somaFixos;
    for (const auto &r : m_c.execute(LeFixos, {matFun, empresa}).rows) {
        const QString codigo = texto(r, 0);
        const Currency v = ValorFixo(texto(r, 1), texto(r, 2), moeda(r[3]), salario, salarioMinimo, std::nullopt);
        const Currency anual = texto(r, 4) == QLatin1String("S") ? v : v / 12;
        grava(0, true, anual, codigo, meses);
        if (meiosMaternidade > 0)
            grava(2, true, anual, codigo, mesesMaternidade);
        if (codigo < QLatin1String("501"))
            somaFixos += v;
    }

    const db::Row &emp = tabelas.empresa();
    const int mediaMeses = int(em(emp, 2).toLongLong());
    const bool segunda = m_o.parcela == ParcelaDecimo::Segunda;
    // the months the averages are taken over: the whole months due in the year
    const int mesesAno = std::max(1, segunda ? meios / 2 : meios);

    // 9. hour values, worked out when an overtime average is due: a whole year's on the
    // header's overtime base as the items written so far make it, else on the salary and
    // the fixed items
    std::optional<std::pair<Currency, Currency>> horas;
    auto valoresHora = [&]() -> const std::pair<Currency, Currency> & {
        if (!horas) {
            const Currency baseHora = meios == 24 ? cabecalho("BASEXT") : salario + somaFixos;
            const int jornada = int(fun[5].toLongLong());
            const Currency hora = jornada > 0 ? baseHora / jornada : Currency();
            horas.emplace(hora + hora.percent(moeda(em(emp, 0))), hora + hora.percent(moeda(em(emp, 1))));
        }
        return *horas;
    };

    // 10. overtime averages (second instalment): the monthly average of the hours over the
    // months due, valued at today's hour, proportional to the months like the salary
    if (segunda) {
        for (const auto &r : m_c.execute(LeHorasExtras, {matFun, empresa, ano}).rows) {
            if (r[2].toLongLong() < mediaMeses)
                continue;
            const QString codigo = texto(r, 0);
            const Currency horasMes = moeda(r[1]) / mesesAno;
            const Currency taxa = codigo == QLatin1String("110") ? valoresHora().first : valoresHora().second;
            grava(7, true, horasMes * taxa, codigo, meses);
        }
    }

    // 11. the variable items (catalogue DECIMO "M"): 1/11 of the amounts due in the months
    // worked up to November, revised to 1/12 of the year's once December is released
    // (Decreto 57.155/1965 art. 2 and sole paragraph, carried into Decreto 10.854/2021;
    // VariaveisDoDecimo), the whole of it in the second instalment, half of the 1/11 in
    // the first
    if (mediasVariaveis(m_o, emp)) {
        for (const VariavelDecimo &v : VariaveisDoDecimo(m_c, empresa, matFun, m_o.ano, segunda ? 12 : 11)) {
            if (v.meses < mediaMeses)
                continue;
            // an item of the code already in the run (a hand item, or one written above) stands
            if (codigosNoRun.count(v.codigo))
                continue;
            if (meios > 0)
                grava(7, false, segunda ? v.valor() : v.soma.mulDiv(1, 22), v.codigo, meses);
        }
    }

    // 12. length of service
    const Currency temposer = moeda(fun[6]);
    if (temposer > Currency()) {
        const int inc = fun[7].isNull() ? 0 : int(fun[7].toLongLong());
        grava(0, false, ValorTempoServico(inc, temposer, 24, meios, salario, salarioMinimo, std::nullopt),
              QStringLiteral("105"), meses);
        if (meiosMaternidade > 0)
            grava(2, false, ValorTempoServico(inc, temposer, 24, meiosMaternidade, salario, salarioMinimo, std::nullopt),
                  QStringLiteral("105"), mesesMaternidade);
    }

    // 13. union contribution, when the union takes it on the 13th
    const QString incsin = texto(fun, 8);
    const Currency mensin = moeda(fun[9]);
    const QString cnpjSind = texto(fun, 10);
    // (nothing is due: no union contribution or fee on a 13th that pays nothing)
    if (!cnpjSind.isEmpty() && meios > 0) {
        const db::Row &sind = tabelas.sindicato(cnpjSind);
        if (!sind.empty() && !sind[0].isNull() && sind[0].toLongLong() == 0) {
            std::optional<Currency> base;
            if (incsin == QLatin1String("1"))
                base = salario;
            else if (incsin == QLatin1String("2"))
                base = salarioMinimo;
            else if (incsin == QLatin1String("3"))
                base = cabecalho("BASSIND");
            if (base)
                grava(0, false, base->percent(mensin), QStringLiteral("504"), meses);
        }
    }

    // The person's other links with a header in this run (the same CPF, any company): this
    // link's 13th taxes come after those of the links before it in his order (SEQCPF,
    // company, code); an earlier link not calculated yet leaves them waiting. Before them
    // all, the 13th shares of his other links' terminations in the year, as they were
    // withheld (DocumentoVinculo::etapa). A link ended in the year leaves its run when the
    // run reaches it: its header not yet calculated is no link to wait for.
    const bool comVinculos = segunda && tabelas.temOutrosVinculos(texto(fun, 16));
    const std::vector<DocumentoVinculo> rescisoes =
        comVinculos ? DecimosDasRescisoes(m_c, texto(fun, 16), m_o.ano, matFun, empresa)
                    : std::vector<DocumentoVinculo>{};
    std::vector<VinculoDoMes> outros =
        comVinculos ? OutrosVinculosDoMes(m_c, texto(fun, 16), chave, matFun, empresa) : std::vector<VinculoDoMes>{};
    std::erase_if(outros, [&rescisoes](const VinculoDoMes &v) {
        return !v.calculado && std::any_of(rescisoes.begin(), rescisoes.end(), [&v](const DocumentoVinculo &d) {
                   return d.empresa == v.empresa && d.matFun == v.matFun;
               });
    });
    std::vector<DocumentoVinculo> documentos;
    std::optional<ImpostosDosVinculos> divisao;

    // 14. INSS of the 13th (second instalment), less what terminations withheld on it.
    // The 13th's contribution is worked out apart from the month's (Lei 8.212/1991 art. 28
    // §7º), on the person's 13ths together up to the ceiling whatever the employer (art. 28
    // I and §5º): each link withholds the contribution on the sum of his 13ths up to it, in
    // his order, less what the earlier links withheld; its income tax likewise within its
    // paying source (step 16). Both by DivideImpostosVinculos, the rule of every road.
    if (segunda) {
        FuncionarioINSS fi;
        fi.nome = texto(fun, 0);
        fi.prolabore = texto(fun, 12);
        fi.tipcon = int(fun[13].toLongLong());
        fi.codtcm = texto(fun, 14);
        const Currency base = cabecalho("BASINSS");
        const ResultadoINSS r = regraINSS(base, tabelas.faixasINSS(), fi);
        if (!r.mensagem.isEmpty())
            throw RecusaCalculo(r.mensagem);
        Currency inss = r.valor;
        if (!outros.empty() || !rescisoes.empty()) {
            // the run's links first (marcaVinculos reads them by position), this one last
            for (const VinculoDoMes &v : outros)
                documentos.push_back(DocumentoDoDecimo(v));
            documentos.insert(documentos.end(), rescisoes.begin(), rescisoes.end());
            // this link's 13th, before its taxes: its IRRF base holds no INSS yet
            const db::Row h = linha(QStringLiteral("SELECT (SELECT RENDIMENTO FROM FOLHA_RENDIMENTO_IRRF(?, ?, ?)), "
                                                   "VLDEPIR, LIQUIDO FROM FOLMES WHERE MATFUN = ? AND MESANO = ? "
                                                   "AND EMPRESA = ?"),
                                    {matFun, empresa, chave, matFun, chave, empresa});
            DocumentoVinculo proprio;
            proprio.seqCpf = std::max(1, int(fun[17].toLongLong()));
            proprio.etapa = 1;
            proprio.empresa = empresa;
            proprio.matFun = matFun;
            proprio.raizCnpj = tabelas.raizCnpj();
            proprio.tributacao = TributacaoIRRF::Decimo;
            proprio.baseInss = base;
            proprio.baseIrrf = BaseIrrfSemDependentes(m_c, matFun, empresa, chave);
            proprio.rendimentoIrrf = std::max(moeda(em(h, 0)), proprio.baseIrrf);
            proprio.dependentes = moeda(em(h, 1));
            proprio.liquido = moeda(em(h, 2));
            documentos.push_back(proprio);
            divisao = DivideImpostosVinculos(documentos,
                                             ImpostosDaTabela(tabelas.faixasINSS(), tabelas.faixasIRRF(), fi));
            inss = std::max(Currency(), divisao->partes.back().inssAReter);
        }
        if (!divisao || !divisao->partes.back().aguarda) {
            if (const auto retido = somaRescisao("536")) {
                inss -= *retido;
                if (inss < Currency() && *retido > maxInss)
                    grava(0, false, *retido - maxInss, QStringLiteral("143"), Currency());
            }
            grava(0, false, inss, QStringLiteral("501"), r.aliquota.value_or(Currency()));
        }
    }
    const bool aguarda = divisao && divisao->partes.back().aguarda;

    // 15. union fee, both instalments
    if (meios > 0) {
        std::optional<Currency> base;
        if (incsin == QLatin1String("1"))
            base = salario;
        else if (incsin == QLatin1String("2"))
            base = salarioMinimo;
        else if (incsin == QLatin1String("3"))
            base = cabecalho("BRUTO");
        if (base)
            grava(0, false, base->percent(mensin), QStringLiteral("512"), meses);
    }

    // 16. income tax of the 13th, taxed apart from the month (Lei 7.713/1988 art. 26): the
    // bands and the reduction on the 13th's own taxable income (Lei 9.250/1995 art. 3º-A
    // §3º, worded by Lei 15.270/2025), without the monthly simplified discount. One paying
    // source's 13ths are taxed together (Lei 7.713/1988 art. 7º §1º; one CNPJ root, whatever
    // the branch): a link withholds the tax on the sum of that source's 13ths up to it less
    // what its earlier links withheld, the person's dependants deducted once (the largest
    // of the links' deductions, Lei 9.250/1995 art. 4º III).
    if (segunda && !aguarda && texto(fun, 11) != QLatin1String("N")) {
        ResultadoIRRF r;
        if (divisao) {
            r.valor = std::max(Currency(), divisao->partes.back().irrfAReter);
            r.aliquota = divisao->partes.back().aliquotaIrrf;
        } else {
            // the base and the income it was taken from, read together
            const db::Row ir = linha(QStringLiteral("SELECT BASIRRF, (SELECT RENDIMENTO FROM "
                                                    "FOLHA_RENDIMENTO_IRRF(?, ?, ?)) FROM FOLMES WHERE MATFUN = ? "
                                                    "AND MESANO = ? AND EMPRESA = ?"),
                                     {matFun, empresa, chave, matFun, chave, empresa});
            const Currency base = moeda(em(ir, 0));
            r = regraIRRFDecimo(base, tabelas.faixasIRRF(), std::max(moeda(em(ir, 1)), base));
        }
        Currency irrf = r.valor;
        if (const auto retido = somaRescisao("545")) {
            irrf -= *retido;
            if (irrf < Currency())
                grava(0, false, -irrf, QStringLiteral("144"), Currency());
        }
        grava(0, false, irrf, QStringLiteral("502"), r.aliquota);
    }

    // 17. the advance already paid (second instalment)
    if (segunda) {
        const db::Row adi = linha(LeAdiantamentoDecimo, {matFun, empresa, chaveDecimo(m_o.ano, ParcelaDecimo::Primeira)});
        const db::Row aniv = linha(LeAdiantamentoAniversario, {matFun, empresa, ano});
        grava(0, false, moeda(em(adi, 0)) + moeda(em(aniv, 0)), QStringLiteral("522"), meses);
    }

    if (baseFgtsAfastado)
        m_c.execute(QStringLiteral("UPDATE FOLMES SET BASFGTS = ?, BASDEC = 0, BASEMP = 0, BASINSS = 0, BASIRRF = 0 "
                                   "WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                    {valor(*baseFgtsAfastado), matFun, chave, empresa});

    // a run that calculated no item keeps the employee with the empty item "000", the mark
    // of a calculation the release looks for (hand items alone are no calculation)
    if (!algumItem)
        grava(0, false, Currency(), QStringLiteral("000"), Currency());

    if (divisao)
        marcaVinculos(matFun, texto(fun, 0), outros, documentos, *divisao);
    return true;
}

// The marks of a person's links after one of them was calculated: this one waits when an
// earlier link is not calculated yet (its header marked, released by none); otherwise it
// records the sums its taxes rest on, and a later link calculated on other sums (before
// this one was, or before its pay changed) is marked to be calculated again. The release
// refuses a marked header.
void CalculoDecimo::marcaVinculos(int matFun, const QString &nome, const std::vector<VinculoDoMes> &outros,
                                  const std::vector<DocumentoVinculo> &documentos, const ImpostosDosVinculos &divisao)
{
    const QString chave = m_o.chave();
    const int empresa = m_o.empresa;
    const ParteDoDocumento &parte = divisao.partes.back();
    const DocumentoVinculo &proprio = documentos.back();
    m_desatualizados.erase({empresa, matFun});
    MarcaImpostosPendentes(m_c, matFun, empresa, chave, parte.aguarda);
    if (parte.aguarda) {
        QStringList nomes;
        for (std::size_t i = 0; i < outros.size(); ++i)
            if (!outros[i].calculado && AntesNoCpf(documentos[i], proprio))
                nomes << nomeVinculo(outros[i]);
        m_avisos << QStringLiteral("%1 - %2: INSS e IRRF do 13º à espera do vínculo anterior do mesmo CPF, %3, ainda "
                                   "não calculado; calcule-o e depois este funcionário de novo com \"Calcula Um\".")
                        .arg(matFun)
                        .arg(nome.trimmed(), nomes.join(QStringLiteral(", ")));
        return;
    }
    GravaBasesVinculos(m_c, matFun, empresa, chave, parte.bases());
    for (std::size_t i = 0; i < outros.size(); ++i) {
        const VinculoDoMes &v = outros[i];
        if (!v.calculado || v.status >= 2 || !AntesNoCpf(proprio, documentos[i]) || divisao.partes[i].aguarda ||
            v.basesVinculos == divisao.partes[i].bases())
            continue;
        MarcaImpostosPendentes(m_c, v.matFun, v.empresa, chave, true);
        // one already waiting was told to be calculated again when it was
        if (!v.impostosPendentes)
            m_desatualizados[{v.empresa, v.matFun}] = nomeVinculo(v);
    }
}

QStringList DecimosZeradosComMeses(db::Connection &c, int empresa, const QString &mesAno,
                                   const std::vector<int> &matFuns)
{
    QStringList nomes;
    const int ano = mesAno.mid(2).toInt();
    if (ano <= 0 || matFuns.empty())
        return nomes;
    std::vector<int> lista(matFuns);
    std::sort(lista.begin(), lista.end());
    lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
    for (int matFun : lista) {
        const auto h = c.execute(QStringLiteral("SELECT FU.NOME, FU.ADMISSAO FROM FOLMES F JOIN FUNCIONARIOS FU "
                                                "ON FU.CODIGO = F.MATFUN AND FU.EMP = F.EMPRESA "
                                                "WHERE F.MATFUN = ? AND F.EMPRESA = ? AND F.MESANO = ? "
                                                "AND COALESCE(F.STATUS, 0) <> 2 AND COALESCE(F.BRUTO, 0) = 0"),
                                 {matFun, empresa, mesAno});
        if (h.rows.empty())
            continue;
        const QDate admissao = h.rows[0][1].toDate();
        if (admissao.isValid() && admissao.year() > ano)
            continue;
        const int total = MesesDecimoComAfastamentos(admissao, QDate(ano, 12, 31), ano,
                                                     AfastamentosDoDecimo(c, empresa, matFun, ano))
                              .total();
        if (total > 0)
            nomes << QStringLiteral("%1 - %2 (%3 meses)").arg(matFun).arg(texto(h.rows[0], 0)).arg(total);
    }
    return nomes;
}

int LiberaDecimo(TDMDados &dados, LiberacaoFolha &liberacao, const std::vector<int> &matFuns)
{
    ClientDataSet &fol = *dados.CDS_FolMes;
    db::Connection &c = dados.TOLV.connection();
    const QStringList zerados =
        DecimosZeradosComMeses(c, int(fol.paramByName(QStringLiteral("wemp")).value().toInt()),
                               fol.paramByName(QStringLiteral("wmes")).asString().trimmed(), matFuns);
    if (!zerados.isEmpty() &&
        !prompter().confirm(QStringLiteral("O 13º salário ficou em 0,00 para quem tem meses trabalhados no ano:\n") +
                                zerados.join(QLatin1Char('\n')) +
                                QStringLiteral("\n\nLiberar assim mesmo? (Não: nada é liberado)"),
                            QStringLiteral("Liberação de Calculos")))
        return 0;
    int liberados = 0;
    QStringList negativos;
    QStringList comRescisao;
    const int ano = fol.paramByName(QStringLiteral("wmes")).asString().trimmed().mid(2).toInt();
    const std::map<int, QDate> saidas =
        SaidasDeRescisaoNoAno(c, int(fol.paramByName(QStringLiteral("wemp")).value().toInt()), ano);
    // the headers of links whose 13th taxes wait for an earlier link of the person, or
    // rest on its figures of before it changed
    std::set<int> aguardando;
    for (const auto &r : c.execute(QStringLiteral("SELECT MATFUN FROM FOLMES WHERE MESANO = ? AND EMPRESA = ? "
                                                  "AND IMPOSTOS_PENDENTES = 'S'"),
                                   {fol.paramByName(QStringLiteral("wmes")).asString().trimmed(),
                                    int(fol.paramByName(QStringLiteral("wemp")).value().toInt())})
                             .rows)
        aguardando.insert(int(r[0].toLongLong()));
    QStringList vinculos;
    {
    CabecalhoUnico unico(fol, CabecalhoUnico::Colunas::DaLista);
    for (int matFun : matFuns) {
        if (!unico.abre(matFun))
            continue;
        unico.voltaPara(matFun);
        if (fol.fieldByName(QStringLiteral("STATUS")).asInteger() == 2)
            continue;
        // the termination pays her 13th: releasing the run as well would pay it twice
        if (const auto saida = saidas.find(matFun); saida != saidas.end()) {
            comRescisao << ComRescisaoNoAno(matFun, fol.fieldByName(QStringLiteral("NOMEFUN")).asString(), saida->second);
            continue;
        }
        if (aguardando.count(matFun)) {
            vinculos << QString::number(matFun) + QStringLiteral(" - ") +
                            fol.fieldByName(QStringLiteral("NOMEFUN")).asString().trimmed();
            continue;
        }
        if (fol.fieldByName(QStringLiteral("LIQUIDO")).asCurrency() < Currency()) {
            negativos << QString::number(matFun) + QStringLiteral(" - ") +
                             fol.fieldByName(QStringLiteral("NOMEFUN")).asString().trimmed();
            continue;
        }
        const QString mesAno = fol.fieldByName(QStringLiteral("MESANO")).asString();
        const int empresa = int(fol.fieldByName(QStringLiteral("EMPRESA")).asInteger());
        const QString nome = fol.fieldByName(QStringLiteral("NOMEFUN")).asString().trimmed();
        QString motivo;
        c.startTransaction();
        try {
            if (liberacao.TransfereHistorico(matFun))
                c.execute(QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                          {matFun, empresa, mesAno});
            c.commit();
            ++liberados;
            continue;
        } catch (const RecusaCalculo &e) {
            motivo = e.mensagem();
        } catch (const db::DbError &e) {
            motivo = TraduzMensagemErro(e);
        } catch (...) {
            if (c.inTransaction())
                c.rollback();
            throw;
        }
        if (c.inTransaction())
            c.rollback();
        ShowMessage(QStringLiteral("Liberação interrompida no funcionário ") + QString::number(matFun) +
                    QStringLiteral(" - ") + nome + QStringLiteral(":\n") + motivo);
        break;
    }
    }
    if (!negativos.isEmpty())
        ShowMessage(QStringLiteral("Líquido negativo: não liberado(s)\n") + negativos.join(QLatin1Char('\n')));
    if (!vinculos.isEmpty())
        ShowMessage(TextoDecimoAguardaVinculo + vinculos.join(QLatin1Char('\n')));
    if (!comRescisao.isEmpty())
        ShowMessage(TextoDeixadosPorRescisao(comRescisao) +
                    QStringLiteral("\n\nNão liberado(s); \"Calcula Todos\" ou \"Calcula Um\" tira(m) da folha do 13º."));
    return liberados;
}

QString DesfazLiberacaoDecimo(db::Connection &c, const OpcoesDecimo &o, int matFun)
{
    const QString chave = o.chave();
    // A termination keyed after the release counted this 13th as paid (it deducts the
    // twelfths and the advance the run paid): undone, the 13th would be paid by nobody.
    if (const auto saida = SaidaDeRescisaoNoAno(c, o.empresa, matFun, o.ano)) {
        const auto f = c.execute(QStringLiteral("SELECT NOME FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                                 {matFun, o.empresa});
        return QStringLiteral("%1 tem rescisão no ano, que conta este 13º salário como pago: exclua a rescisão antes "
                              "de recalcular o 13º.")
            .arg(ComRescisaoNoAno(matFun, f.rows.empty() ? QString() : f.rows[0][0].toString(), *saida));
    }
    db::TransactionScope t(c);
    const auto h = c.execute(QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                             {matFun, chave, o.empresa});
    if (!h.rows.empty() && h.rows[0][0].toLongLong() == 9)
        return QStringLiteral("Guias, Pagamento, ou informações sociais já foram efetuado<s>...");
    c.execute(QStringLiteral("DELETE FROM RDEGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
              {matFun, chave, o.empresa});
    c.execute(QStringLiteral("DELETE FROM FOLGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
              {matFun, chave, o.empresa});
    c.execute(QStringLiteral("UPDATE FOLMES SET STATUS = 0 WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
              {matFun, chave, o.empresa});
    t.commit();
    return QString();
}

} // namespace zuzaz
