#include "ResumoAnual.h"

#include "MesesDoAno.h"
#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/TraduzErro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"
#include "platform/db/LinhaALinha.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace zuzaz {

namespace {

const QStringList &familias()
{
    static const QStringList f{QStringLiteral("REND"), QStringLiteral("DED"), QStringLiteral("IRRF"),
                               QStringLiteral("INSS"), QStringLiteral("TOT"), QStringLiteral("PEN"),
                               QStringLiteral("AC"),   QStringLiteral("ID"),  QStringLiteral("AP"),
                               QStringLiteral("BM")};
    return f;
}

const QStringList &colunasValor()
{
    static const QStringList c = [] {
        static const QStringList meses{QStringLiteral("JAN"), QStringLiteral("FEV"), QStringLiteral("MAR"),
                                       QStringLiteral("ABR"), QStringLiteral("MAI"), QStringLiteral("JUN"),
                                       QStringLiteral("JUL"), QStringLiteral("AGO"), QStringLiteral("SET"),
                                       QStringLiteral("OUT"), QStringLiteral("NOV"), QStringLiteral("DEZ"),
                                       QStringLiteral("DEC")};
        QStringList l;
        for (const QString &f : familias())
            for (const QString &m : meses)
                l << f + m;
        l << QStringLiteral("RENDTOT") << QStringLiteral("IRRFTOT") << QStringLiteral("INSSTOT")
          << QStringLiteral("TOTRAIS") << QStringLiteral("DEDTOT") << QStringLiteral("ADIDEC")
          << QStringLiteral("SEGDEC") << QStringLiteral("ULT_SAL") << QStringLiteral("PLANO_SAUDE");
        return l;
    }();
    return c;
}

Currency valor(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace

QStringList familiasResumoAnual()
{
    return familias();
}

ResumoAnual::ResumoAnual(TDMDados &dados)
    : m_dados(dados)
{
}

// One beneficiary's row as it is reckoned: the amounts in the order of colunasValor().
struct ResumoAnual::Linha {
    int codigo = 0;
    QString cpf;
    std::vector<Currency> v;
};

namespace {

// Where the columns the builder names itself sit in colunasValor().
constexpr int Meses = 13;
enum Familia { Rend, Ded, Irrf, Inss, Tot, Pen, Ac, Id, Ap, Bm };
constexpr int colunaDecimo(Familia f)
{
    return f * Meses + 12;
}
constexpr int RendTot = 10 * Meses, IrrfTot = RendTot + 1, InssTot = RendTot + 2, TotRais = RendTot + 3,
              AdiDec = RendTot + 5, UltSal = RendTot + 7, PlanoSaude = RendTot + 8;


// The key of an employee's month in the sums read grouped.
std::pair<int, QString> chave(const QVariant &matfun, const QVariant &mesano)
{
    return {int(matfun.toLongLong()), mesano.toString()};
}

} // namespace

QString ResumoAnual::sufixo(int mes)
{
    auto it = m_sufixo.find(mes);
    if (it == m_sufixo.end())
        it = m_sufixo.emplace(mes, m_dados.DescricaoMes(mes).left(3).toUpper()).first;
    return it->second;
}

// The amount column of a family and month, named by the month's name in MESES as the
// table's columns are; a name the table does not have stops the build with the
// dataset's own message.
int ResumoAnual::coluna(int familia, int mes)
{
    const auto chave = std::make_pair(familia, mes);
    if (const auto it = m_coluna.find(chave); it != m_coluna.end())
        return it->second;
    const QString nome = familias().at(familia) + sufixo(mes);
    const auto it = m_colunaPorNome.find(nome.toUpper());
    if (it == m_colunaPorNome.end()) {
        m_dados.CDS_DIRF->fieldByName(nome);  // throws: no such column
        throw DataSetError(QStringLiteral("O campo '%1' não é um valor do resumo anual.").arg(nome));
    }
    m_coluna.emplace(chave, it->second);
    return it->second;
}

// The row of the employee's beneficiary, begun when the year has none for that CPF;
// null (and the employee noted) when he has no CPF or is not in the register.
ResumoAnual::Linha *ResumoAnual::linha(std::map<QString, Linha> &linhas, std::vector<Linha *> &ordem, int matfun)
{
    const auto it = m_cpf.find(matfun);
    if (it == m_cpf.end()) {
        if (!m_semCadastro.contains(matfun))
            m_semCadastro << matfun;
        return nullptr;
    }
    auto [l, nova] = linhas.try_emplace(it->second);
    if (nova) {
        l->second.codigo = matfun;
        l->second.cpf = it->second;
        l->second.v.assign(size_t(colunasValor().size()), Currency());
        ordem.push_back(&l->second);
    }
    return &l->second;
}

// The totals are the sums of the thirteen months of their families, so that a
// second history row of a month, a termination or a replaced 13th-salary slot
// never counts twice.
void ResumoAnual::totaliza(Linha &l)
{
    const std::pair<Familia, int> totais[] = {{Rend, RendTot}, {Irrf, IrrfTot}, {Inss, InssTot}, {Tot, TotRais}};
    for (const auto &[familia, total] : totais) {
        Currency s;
        for (int m = 1; m <= Meses; ++m)
            s += l.v[size_t(coluna(familia, m))];
        l.v[size_t(total)] = s;
    }
}

// The amounts a history row or a termination of the month changed, as the database keeps
// them (two decimals, the server rounding half away from zero): the row was saved after
// each of them, and the next one added to the amounts stored. A month's row changes only
// its month's columns, the 13th salary's and the totals after them; every other amount
// was kept so when its own month came.
void ResumoAnual::comoGravado(Linha &l, int mes)
{
    const auto grava = [&l](int c) { l.v[size_t(c)] = l.v[size_t(c)].rounded(2, Rounding::HalfAwayZero); };
    for (int familia = 0; familia < int(familias().size()); ++familia) {
        grava(coluna(familia, mes));
        grava(colunaDecimo(Familia(familia)));
    }
    for (int c = RendTot; c < int(l.v.size()); ++c)
        grava(c);
}

bool ResumoAnual::executa(const Opcoes &opcoes)
{
    m_op = opcoes;
    m_sufixo.clear();
    m_cpf.clear();
    m_nome.clear();
    m_coluna.clear();
    m_colunaPorNome.clear();
    m_semCadastro.clear();
    for (qsizetype i = 0; i < colunasValor().size(); ++i)
        m_colunaPorNome.emplace(colunasValor().at(i), int(i));

    ClientDataSet &dirf = *m_dados.CDS_DIRF;
    dirf.close();
    dirf.paramByName(QStringLiteral("WANO")).setValue(m_op.ano);
    dirf.paramByName(QStringLiteral("WEMP")).setValue(m_op.empresa);
    dirf.paramByName(QStringLiteral("WEMP1")).setValue(m_op.empresa);
    dirf.open();
    dirf.setIndexFieldNames(QStringLiteral("CPF"));
    if (dirf.recordCount() > 0)
        return false;

    auto &con = m_dados.TOLV.connection();
    const auto funcionarios = con.execute(
        QStringLiteral("SELECT CODIGO, CPF, NOME, PLANO_SAUDE FROM FUNCIONARIOS WHERE EMP = ?"), {m_op.empresa});
    // Kept by code, so read in no order: an order by code walked the key of every
    // company's employees. An employee without a CPF has no beneficiary row: several of
    // them would share one.
    std::map<int, int> planoDe;
    for (const auto &r : funcionarios.rows) {
        const int codigo = int(r[0].toLongLong());
        if (!r[3].isNull())
            planoDe[codigo] = int(r[3].toLongLong());
        if (r[1].toString().trimmed().isEmpty())
            continue;
        m_cpf[codigo] = r[1].toString().trimmed().leftJustified(11, QLatin1Char(' '));
        m_nome[codigo] = r[2].toString().trimmed();
    }
    const auto pensao = con.execute(QStringLiteral("SELECT COD_PENSAO FROM EMPRESA WHERE CODIGO = ?"), {m_op.empresa});
    const QString codPensao = pensao.rows.empty() ? QString() : pensao.rows[0][0].toString().trimmed();
    // The health plans' pay items (a plan without one is no plan here).
    std::map<int, QString> itemDoPlano;
    for (const auto &r : con.execute(QStringLiteral("SELECT CODIGO, COD_RDE FROM PLANO_SAUDE")).rows)
        if (!r[1].isNull())
            itemDoPlano[int(r[0].toLongLong())] = r[1].toString();
    QStringList itensDePlano;
    for (const auto &[func, plano] : planoDe)
        if (const auto it = itemDoPlano.find(plano); it != itemDoPlano.end() && !itensDePlano.contains(it->second))
            itensDePlano << it->second;

    // The year's pay items (every month code of the year), once, grouped by employee and
    // month: the taxable income, the travel aid, the alimony, the 13th-salary advance (109,
    // counted too) and each health plan's item.
    QString sqlItens = MesesDoAno + QStringLiteral(
        "SELECT R.MATFUN, R.MESANO, SUM(CASE WHEN R.INCIRRF = 'S' THEN R.VALREM END), "
        "SUM(CASE WHEN R.CODRDE = '114' THEN R.VALOR END), SUM(CASE WHEN R.CODRDE = ? THEN R.VALOR END), "
        "SUM(CASE WHEN R.CODRDE = '109' THEN 1 ELSE 0 END), SUM(CASE WHEN R.CODRDE = '109' THEN R.VALOR END)");
    std::vector<QVariant> paramsItens{codPensao};
    for (const QString &item : itensDePlano) {
        sqlItens += QStringLiteral(", SUM(CASE WHEN R.CODRDE = ? THEN R.VALOR END)");
        paramsItens.push_back(item);
    }
    sqlItens += QStringLiteral(" FROM MESES_ANO JOIN RDEGERAL R ON R.MESANO = ") + MesDoAno
                + QStringLiteral(" WHERE R.EMPRESA = ? GROUP BY R.MATFUN, R.MESANO");
    paramsItens.push_back(m_op.ano);
    paramsItens.push_back(m_op.empresa);
    struct SomasMes {
        Currency rend, ac, pen;
    };
    QHash<std::pair<int, QString>, SomasMes> somasMes;
    std::map<int, Currency> adiantamento;  // the only 109 item of the employee's year
    std::map<int, long> itens109;
    std::map<int, QStringList> meses109;  // the months of the employee's 109 items
    std::map<std::pair<int, int>, Currency> somaPlano;  // employee, the plan item's position
    {
        // taken as they come: a big company's items are never held twice
        const auto cadaLinha = [&](const db::Row &r) {
            const auto k = chave(r[0], r[1]);
            somasMes.insert(k, {valor(r[2]), valor(r[3]), valor(r[4])});
            if (const long n = r[5].toLongLong(); n > 0) {
                itens109[k.first] += n;
                meses109[k.first] << k.second;
                adiantamento[k.first] = valor(r[6]);
            }
            for (qsizetype i = 0; i < itensDePlano.size(); ++i)
                if (!r[size_t(7 + i)].isNull())
                    somaPlano[{k.first, int(i)}] += valor(r[size_t(7 + i)]);
        };
        auto resto = db::executaLinhaALinha(con, sqlItens, paramsItens, [&](db::Row &r) { cadaLinha(r); });
        for (const db::Row &r : resto.rows)
            cadaLinha(r);
    }
    // An employee with more than one 109 item in the year keeps the first the database
    // returns, as the payroll row reads it: the one written first. The months that hold
    // them are looked up in the month index together (one OR of index look-ups), so the
    // rows come as they are stored, as a read of the whole table returns them, and not
    // month after month.
    if (std::any_of(itens109.begin(), itens109.end(), [](const auto &p) { return p.second > 1; })) {
        QStringList meses;
        for (const auto &[matfun, n] : itens109)
            if (n > 1)
                for (const QString &m : meses109[matfun])
                    if (!meses.contains(m))
                        meses << m;
        std::vector<QVariant> params{m_op.empresa};
        QStringList marcas;
        for (const QString &m : meses) {
            params.push_back(m);
            marcas << QStringLiteral("?");
        }
        std::map<int, Currency> primeiro;
        for (const auto &r : con.execute(QStringLiteral("SELECT MATFUN, VALOR FROM RDEGERAL WHERE EMPRESA = ? AND "
                                                        "CODRDE = '109' AND MESANO IN (%1)")
                                             .arg(marcas.join(QStringLiteral(", "))),
                                         params)
                                 .rows)
            primeiro.try_emplace(int(r[0].toLongLong()), valor(r[1]));
        for (const auto &[matfun, n] : itens109)
            if (n > 1)
                adiantamento[matfun] = primeiro[matfun];
    }

    std::map<QString, Linha> linhas;
    std::vector<Linha *> ordem;

    // Released payroll months (00 to 13, 13 = the 13th salary; the first instalment, 14,
    // is not read) and the terminations' headers, employee by employee in month order, a
    // payroll month before a termination of the same month and two terminations of a
    // month in the order of their numbers (the last one gives the last salary).
    // UNION ALL: a termination whose figures equal a payroll month's must still count.
    {
        const auto historico = con.execute(
            MesesDoAno
                + QStringLiteral("SELECT F.MATFUN, F.INSS, F.IRRF, F.MESANO, F.BRUTO, F.BASEMP, F.SALFAM, F.SALMES, "
                                 "0 AS RESCISAO, 0 AS VIA FROM MESES_ANO JOIN FOLGERAL F ON F.MESANO = ")
                + MesDoAno
                + QStringLiteral(" WHERE F.EMPRESA = ? AND MESES_ANO.MES < 14 "
                                 "UNION ALL "
                                 "SELECT S.CODIGO, S.INSS, S.IRRF, S.MESANO, S.BRUTO, S.BASEMP, S.SALFAM, S.SALARIO, 1, "
                                 "S.VIARES FROM MESES_ANO JOIN RESCISOES S ON S.MESANO = ")
                + MesDoAno + QStringLiteral(" WHERE S.EMPRESA = ? AND MESES_ANO.MES < 14 ORDER BY 1, 4, 9, 10"),
            {m_op.ano, m_op.empresa, m_op.ano, m_op.empresa});
        const int total = int(historico.rows.size());
        int posicao = 0;
        for (const auto &r : historico.rows) {
            if (progresso)
                progresso(++posicao, total);
            const int matfun = int(r[0].toLongLong());
            const QString mesano = r[3].toString();
            const int mes = mesano.left(2).toInt();
            const bool rescisao = r[8].toInt() == 1;
            Linha *l = linha(linhas, ordem, matfun);
            if (!l)
                continue;
            auto &v = l->v;
            // A termination's income, contribution and tax come from its items below;
            // here it gives only its gross pay and its salary.
            if (!rescisao) {
                const SomasMes s = somasMes.value(chave(r[0], r[3]));
                if (s.rend > Currency())
                    v[size_t(coluna(Rend, mes))] += s.rend;
                v[size_t(coluna(Irrf, mes))] += valor(r[2]);
                v[size_t(coluna(Inss, mes))] += valor(r[1]);
                v[size_t(coluna(Ac, mes))] += s.ac;
                if (!codPensao.isEmpty())
                    v[size_t(coluna(Pen, mes))] += s.pen;
            }
            v[size_t(coluna(Tot, mes))] += valor(r[4]) - valor(r[6]);
            const auto adi = adiantamento.find(matfun);
            v[AdiDec] = adi == adiantamento.end() ? Currency() : adi->second;
            if (mes == 13 && !rescisao) {
                v[colunaDecimo(Rend)] = valor(r[4]);
                v[colunaDecimo(Inss)] = valor(r[1]);
                v[colunaDecimo(Irrf)] = valor(r[2]);
            }
            totaliza(*l);
            v[UltSal] = valor(r[7]);
            comoGravado(*l, mes);
        }
    }

    // The terminations' items: indemnities, travel aid, contribution, tax, taxable
    // income, the vacation cash allowance of the month and the 13th salary paid.
    {
        struct SomasRescisao {
            Currency indenizacao, ajuda, inss, irrfMes, irrfDecimo, rend;
        };
        QHash<std::pair<int, QString>, SomasRescisao> somasRescisao;
        for (const auto &r :
             con.execute(MesesDoAno
                             + QStringLiteral("SELECT R.CODIGO, R.MESANO, "
                                              "SUM(CASE WHEN R.CODRDE IN ('001', '003', '004', '005', '006', '007') "
                                              "THEN R.VALREM END), "
                                              "SUM(CASE WHEN R.CODRDE = '115' THEN R.VALREM END), "
                                              "SUM(CASE WHEN R.CODRDE = '501' THEN R.VALDES END), "
                                              "SUM(CASE WHEN R.CODRDE = '502' THEN R.VALDES END), "
                                              "SUM(CASE WHEN R.CODRDE = '545' THEN R.VALDES END), "
                                              "SUM(CASE WHEN R.INCIRRF = 'S' THEN R.VALREM END) "
                                              "FROM MESES_ANO JOIN RDERES R ON R.MESANO = ")
                             + MesDoAno + QStringLiteral(" WHERE R.EMPRESA = ? GROUP BY R.CODIGO, R.MESANO"),
                         {m_op.ano, m_op.empresa})
                 .rows)
            somasRescisao.insert(chave(r[0], r[1]),
                                 {valor(r[2]), valor(r[3]), valor(r[4]), valor(r[5]), valor(r[6]), valor(r[7])});
        // The vacation cash allowance: the first receipt paid in the termination's month.
        const auto grupos = con.execute(
            MesesDoAno
                + QStringLiteral("SELECT S.CODIGO, S.MESANO, SUM(S.DECIMO), SUM(S.INSSDEC), SUM(S.IRRF), "
                                 "(SELECT FIRST 1 VLABONO FROM RECFER WHERE MATFUN = S.CODIGO AND EMPRESA = ? "
                                 "AND MESPER1 = S.MESANO) "
                                 "FROM MESES_ANO JOIN RESCISOES S ON S.MESANO = ")
                + MesDoAno + QStringLiteral(" WHERE S.EMPRESA = ? GROUP BY S.CODIGO, S.MESANO"),
            {m_op.empresa, m_op.ano, m_op.empresa});
        for (const auto &g : grupos.rows) {
            const int matfun = int(g[0].toLongLong());
            const int mes = g[1].toString().left(2).toInt();
            Linha *l = linha(linhas, ordem, matfun);
            if (!l)
                continue;
            auto &v = l->v;
            const SomasRescisao s = somasRescisao.value(chave(g[0], g[1]));
            v[size_t(coluna(Id, mes))] += s.indenizacao;
            v[size_t(coluna(Ac, mes))] += s.ajuda;
            v[size_t(coluna(Inss, mes))] += s.inss;
            // The income tax is where the termination holds it, counted once: its tax items
            // (502 for the month, 545 for the 13th salary) when it has them; otherwise the
            // header, as a termination brought in from elsewhere carries it.
            const bool impostoNosItens = !s.irrfMes.isZero() || !s.irrfDecimo.isZero();
            v[size_t(coluna(Irrf, mes))] += impostoNosItens ? s.irrfMes : valor(g[4]);
            v[size_t(coluna(Rend, mes))] += s.rend;
            v[size_t(coluna(Ap, mes))] += valor(g[5]);
            v[colunaDecimo(Rend)] += valor(g[2]);
            v[colunaDecimo(Inss)] += valor(g[3]);
            v[colunaDecimo(Irrf)] += s.irrfDecimo;
            totaliza(*l);
            comoGravado(*l, mes);
        }
    }

    // The health-plan cost each beneficiary paid through the payroll in the year: the
    // items of his row's employee with his plan's item.
    for (Linha *l : ordem) {
        const auto plano = planoDe.find(l->codigo);
        if (plano == planoDe.end())
            continue;
        const auto item = itemDoPlano.find(plano->second);
        if (item == itemDoPlano.end())
            continue;
        const auto s = somaPlano.find({l->codigo, int(itensDePlano.indexOf(item->second))});
        if (s == somaPlano.end())
            continue;
        l->v[PlanoSaude] = s->second.rounded(2, Rounding::HalfAwayZero);
    }

    grava(ordem);
    dirf.close();
    dirf.open();
    return true;
}

// Each beneficiary's row in a transaction of its own, the INSERT held to go with the
// commit (start, write and commit: three round trips); a row refused stops the build
// naming its employee, the rows before it kept.
void ResumoAnual::grava(const std::vector<Linha *> &ordem)
{
    auto &con = m_dados.TOLV.connection();
    QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("ANO"),    QStringLiteral("EMPRESA"),
                        QStringLiteral("CPF"),    QStringLiteral("MESADI"), QStringLiteral("PAGDEC"),
                        QStringLiteral("IMPRIM")};
    colunas << colunasValor();
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    const QString insercao = QStringLiteral("INSERT INTO RESUMO_ANUAL (%1) VALUES (%2)")
                                 .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    const QString mesadi = StrZero(m_op.mesPrimeiraParcela, 2);
    const QString pagdec = StrZero(m_op.mesSegundaParcela, 2);
    // the caller's own transaction, when one is open, holds every row
    const bool propria = !con.inTransaction();
    std::vector<QVariant> params;
    params.reserve(size_t(colunas.size()));
    const int total = int(ordem.size());
    int posicao = 0;
    for (const Linha *l : ordem) {
        if (progresso)
            progresso(++posicao, total);
        params.clear();
        params.insert(params.end(), {l->codigo, m_op.ano, m_op.empresa, l->cpf, mesadi, pagdec, 1});
        for (const Currency &c : l->v)
            params.push_back(QVariant::fromValue(c));
        try {
            if (propria) {
                con.startTransaction();
                db::AdiaEscritas adia(con);
                con.execute(insercao, params);
                con.commit();
            } else {
                con.execute(insercao, params);
            }
        } catch (const db::DbError &e) {
            if (propria && con.inTransaction())
                con.rollback();
            const auto nome = m_nome.find(l->codigo);
            const QString quem = QStringLiteral("%1 - %2").arg(l->codigo).arg(nome == m_nome.end() ? QString() : nome->second);
            try {
                m_dados.CDS_DIRF->close();
                m_dados.CDS_DIRF->open();
            } catch (const db::DbError &) {
                // the refusal is what the user must read
            }
            throw RecusaResumoAnual(QStringLiteral("O resumo anual do funcionário %1 (CPF %2) não foi gravado: %3")
                                        .arg(quem, l->cpf.trimmed(), TraduzMensagemErro(e)));
        }
    }
}

} // namespace zuzaz

namespace zuzaz {

void MarcaAcimaDe(TDMDados &dados, const QString &ano, int empresa, const Currency &limite)
{
    auto &con = dados.TOLV.connection();
    {
        db::TransactionScope t(con);
        con.execute(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 1 WHERE ANO = ? AND EMPRESA = ?"), {ano, empresa});
        con.execute(QStringLiteral("UPDATE RESUMO_ANUAL SET IMPRIM = 0 WHERE ANO = ? AND EMPRESA = ? AND RENDTOT >= ?"),
                    {ano, empresa, QVariant::fromValue(limite)});
        t.commit();
    }
    ClientDataSet &dirf = *dados.CDS_DIRF;
    dirf.close();
    dirf.open();
    dirf.first();
}

void AlternaSelecao(ClientDataSet &dirf)
{
    if (dirf.isEmpty())
        return;
    dirf.edit();
    Field &f = dirf.fieldByName(QStringLiteral("IMPRIM"));
    f.setAsInteger(f.asInteger() == 0 ? 1 : 0);
    dirf.post();
    dirf.applyUpdates(0);
}

} // namespace zuzaz
