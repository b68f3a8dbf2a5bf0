#include "LancamentosSIOPE.h"

#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "statutory/ValoresLidos.h"

#include <set>
#include <tuple>

namespace zuzaz {

namespace {

using lido::texto;
using lido::valor;

QString codigo3(const QString &codigo)
{
    return ZeroEsquerda(codigo.trimmed(), 3);
}

bool daSoma(const ItemSIOPE &i, SomaSIOPE soma)
{
    return soma == SomaSIOPE::Complementar ? i.tipoRde == 9 : i.tipoRde != 9;
}

const QString Fundeb60 = QStringLiteral("002");

// The share's column takes the gross; the other share's column is cleared, so a row
// moved from one share to the other is not counted twice in its total.
std::pair<Currency, Currency> fundeb(const QString &recurso, const Currency &bruto)
{
    if (recurso == Fundeb60)
        return {Currency(), bruto};
    if (recurso == QLatin1String("001"))
        return {bruto, Currency()};
    return {};
}

void insereLinha(db::Connection &con, int empresa, const CapaSIOPE &capa, const FonteSIOPE &f)
{
    const auto [f40, f60] = fundeb(capa.recurso, f.siope.bruto);
    con.execute(QStringLiteral("INSERT INTO SIOPE (EMPRESA, MATFUN, CODSET, MESPRO, MESENV, STATUS, C06, C07, C10, "
                               "C11, C12, C13, C14, C15, BRUTO, DESCTO, LIQUIDO, ORDEM, RECURSO, SIOPE_LOC, "
                               "SIOPE_CAT, SALFAM, VALDED, FUNDEB40, FUNDEB60, OUTROS, TOTAL) "
                               "VALUES (?, ?, ?, ?, ?, '0', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "0, ?)"),
                {empresa, f.matfun, f.codset, f.mesAno, capa.mesAno, f.c06, f.c07, f.c10, f.c11, f.c12, f.c13, f.c14,
                 f.c15.toSqlText(), f.siope.bruto.toSqlText(), f.siope.descto.toSqlText(),
                 f.siope.liquido().toSqlText(), capa.ordem, capa.recurso, f.siopeLoc, f.siopeCat,
                 f.salfam.toSqlText(), f.valded.toSqlText(), f40.toSqlText(), f60.toSqlText(),
                 (f40 + f60).toSqlText()});
}

} // namespace

ValoresSIOPE CalcSiope(const std::vector<ItemSIOPE> &itens, SomaSIOPE soma)
{
    ValoresSIOPE v;
    for (const auto &i : itens) {
        if (!daSoma(i, soma))
            continue;
        const QString cod = codigo3(i.codigo);
        if (i.incideSiope && cod < QLatin1String("501"))
            v.bruto += i.valor;
        else if (!i.incideSiope && cod > QLatin1String("500"))
            v.bruto -= i.valor;
        if (i.incideSiope && cod > QLatin1String("500"))
            v.descto += i.valor;
    }
    return v;
}

Currency SomaNaoSIOPE(const std::vector<ItemSIOPE> &itens)
{
    Currency total;
    for (const auto &i : itens)
        if (!i.incideSiope)
            total += i.valor;
    return total;
}

std::pair<int, QString> ClasseContratoSIOPE(int codcon)
{
    if (codcon == 1 || codcon == 3)
        return {1, QStringLiteral("Efetivo")};
    if (codcon == 2)
        return {2, QStringLiteral("Temporário")};
    return {4, QStringLiteral("Outros")};
}

QString TipoProfissionalSIOPE(int tipo)
{
    if (tipo == 1)
        return QStringLiteral("Profissionais do magistério");
    if (tipo == 2)
        return QStringLiteral("Outros Prof. da Educação");
    return {};
}

QString SituacaoSIOPE(const QString &status)
{
    const QString s = status.trimmed();
    if (s == QLatin1String("0"))
        return QStringLiteral("Pendência ");
    if (s == QLatin1String("1"))
        return QStringLiteral("Liberado  ");
    if (s == QLatin1String("2"))
        return QStringLiteral("Enviado   ");
    if (s == QLatin1String("3") || s == QLatin1String("4"))
        return QStringLiteral("Aceito    ");
    return {};
}

std::map<int, std::vector<ItemSIOPE>> ItensSIOPE(db::Connection &con, int empresa, const QString &mesAno)
{
    std::map<int, std::vector<ItemSIOPE>> itens;
    const auto r = con.execute(QStringLiteral("SELECT R.MATFUN, R.CODRDE, R.TIPORDE, T.INC_SIOPE, R.VALOR "
                                              "FROM RDEGERAL R "
                                              "JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                                              "WHERE R.EMPRESA = ? AND R.MESANO = ? ORDER BY R.MATFUN, R.CODRDE"),
                               {empresa, mesAno});
    for (const auto &row : r.rows)
        itens[row[0].toInt()].push_back(
            {texto(row[1]), row[2].toInt(), texto(row[3]) == QLatin1String("S"), valor(row[4])});
    return itens;
}

std::vector<FonteSIOPE> FontesSIOPE(db::Connection &con, int empresa, const QString &mesPro, SomaSIOPE soma)
{
    const auto r = con.execute(
        QStringLiteral("SELECT G.MATFUN, G.CODSET, G.LOTE, G.REMERSSA, G.MESANO, F.NOME, L.COD_SIOPE, L.DESCRICAO, "
                       "  T.DESCRICAO, C.CODIGO, C.DESCRICAO, F.CODCON, G.BRUTO, G.DESCTO, G.LIQUIDO, G.FUNCAO, "
                       "  G.SALFAM, S.NOMESETOR, S.CLASSE, F.SIOPE_LOC, F.SIOPE_CAT "
                       "FROM FOLGERAL G "
                       "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
                       "JOIN SETORES S ON S.CODIGO = G.CODSET AND S.EMPRESA = G.EMPRESA "
                       "JOIN SIOPE_LOCAIS L ON L.CODIGO = F.SIOPE_LOC "
                       "JOIN SIOPE_CAT C ON C.CODIGO = F.SIOPE_TPCAT "
                       "JOIN SIOPE_TIPOCAT T ON T.CODIGO = F.SIOPE_CAT "
                       "WHERE G.EMPRESA = ? AND G.MESANO = ? "
                       "ORDER BY G.LOTE, G.REMERSSA, F.NOME, G.MATFUN"),
        {empresa, mesPro});
    const auto itens = ItensSIOPE(con, empresa, mesPro);
    std::vector<FonteSIOPE> fontes;
    fontes.reserve(r.rows.size());
    for (const auto &row : r.rows) {
        FonteSIOPE f;
        f.matfun = row[0].toInt();
        f.codset = texto(row[1]);
        f.lote = row[2].toInt();
        f.remessa = texto(row[3]);
        f.mesAno = texto(row[4]);
        f.nome = texto(row[5]);
        f.c06 = texto(row[6]);
        f.c07 = texto(row[7]);
        f.c10 = texto(row[8]);
        f.c11 = row[9].toInt();
        f.c12 = texto(row[10]);
        std::tie(f.c13, f.c14) = ClasseContratoSIOPE(row[11].toInt());
        f.c15 = valor(row[12]);
        f.descto = valor(row[13]);
        f.liquido = valor(row[14]);
        f.funcao = texto(row[15]);
        f.salfam = valor(row[16]);
        f.nomeSetor = texto(row[17]);
        f.classe = texto(row[18]);
        f.siopeLoc = row[19].toInt();
        f.siopeCat = row[20].toInt();
        if (const auto it = itens.find(f.matfun); it != itens.end()) {
            f.siope = CalcSiope(it->second, soma);
            f.valded = SomaNaoSIOPE(it->second);
        }
        fontes.push_back(std::move(f));
    }
    return fontes;
}

CapaSIOPE CapaSIOPEDe(db::Connection &con, int empresa, int codigo)
{
    CapaSIOPE c;
    const auto r = con.execute(QStringLiteral("SELECT CODIGO, MESANO, ORDEM, RECURSO, MESPRO, BRUTO, DESCTO, LIQUIDO, "
                                              "STATUS FROM SIOPE_CAPA WHERE CODIGO = ? AND EMPRESA = ?"),
                               {codigo, empresa});
    if (r.rows.empty())
        return c;
    const auto &row = r.rows[0];
    c.codigo = row[0].toInt();
    c.mesAno = texto(row[1]);
    c.ordem = texto(row[2]);
    c.recurso = texto(row[3]);
    c.mesPro = texto(row[4]);
    c.bruto = valor(row[5]);
    c.descto = valor(row[6]);
    c.liquido = valor(row[7]);
    c.status = texto(row[8]);
    return c;
}

bool IncluiServidorSIOPE(db::Connection &con, int empresa, const CapaSIOPE &capa, const FonteSIOPE &fonte)
{
    db::TransactionScope tr(con);
    const auto r = con.execute(QStringLiteral("SELECT 1 FROM SIOPE WHERE EMPRESA = ? AND MATFUN = ? AND MESENV = ?"),
                               {empresa, fonte.matfun, capa.mesAno});
    if (!r.rows.empty())
        return false;
    insereLinha(con, empresa, capa, fonte);
    tr.commit();
    return true;
}

int LancaServidoresSIOPE(db::Connection &con, int empresa, const CapaSIOPE &capa,
                         const std::vector<FonteSIOPE> &fontes)
{
    db::TransactionScope tr(con);
    std::set<int> constam;
    for (const auto &row : con.execute(QStringLiteral("SELECT MATFUN FROM SIOPE WHERE EMPRESA = ? AND MESENV = ?"),
                                       {empresa, capa.mesAno})
                               .rows)
        constam.insert(row[0].toInt());
    int incluidos = 0;
    for (const auto &f : fontes) {
        if (!constam.insert(f.matfun).second)
            continue;
        insereLinha(con, empresa, capa, f);
        ++incluidos;
    }
    tr.commit();
    return incluidos;
}

QString MarcaOrdemSIOPE(db::Connection &con, int empresa, int codigoCapa, int situacao)
{
    if (situacao < 0 || situacao > 3)
        return QStringLiteral("Escolha a situação (Pendência, Liberado, Enviado ou Aceito) para marcar.");
    db::TransactionScope tr(con);
    const CapaSIOPE capa = CapaSIOPEDe(con, empresa, codigoCapa);
    if (capa.codigo == 0)
        return QStringLiteral("Capa não localizada.");
    const auto r = con.execute(QStringLiteral("SELECT SUM(LIQUIDO) FROM SIOPE WHERE EMPRESA = ? AND MESENV = ? "
                                              "AND ORDEM = ? AND RECURSO = ?"),
                               {empresa, capa.mesAno, capa.ordem, capa.recurso});
    if (valor(r.rows[0][0]) != capa.liquido)
        return QStringLiteral("Valor dos Servidores lançados não batem com a capa corrija");
    con.execute(QStringLiteral("UPDATE SIOPE S SET S.STATUS = ? WHERE S.EMPRESA = ? AND S.MESENV = ? AND S.ORDEM = ? "
                               "AND S.RECURSO = ? AND EXISTS (SELECT 1 FROM FUNCIONARIOS F WHERE F.CODIGO = S.MATFUN "
                               "AND F.EMP = S.EMPRESA AND F.SIOPE_CAT > 0 AND F.SIOPE_TPCAT > 0)"),
                {QString::number(situacao), empresa, capa.mesAno, capa.ordem, capa.recurso});
    con.execute(QStringLiteral("UPDATE SIOPE_CAPA SET STATUS = '1' WHERE CODIGO = ? AND EMPRESA = ?"),
                {codigoCapa, empresa});
    tr.commit();
    return {};
}

namespace {

// The employee's classification as a SIOPE row keeps it.
const char *const SqlClassificacao =
    "SELECT S.CODIGO, S.BRUTO, S.OUTROS, F.SIOPE_TPCAT, F.SIOPE_LOC, F.SIOPE_CAT, L.COD_SIOPE, L.DESCRICAO, "
    "  C.DESCRICAO, S.C06, S.C07, S.C12, S.ORDEM, S.C10 "
    "FROM SIOPE S "
    "JOIN FUNCIONARIOS F ON F.CODIGO = S.MATFUN AND F.EMP = S.EMPRESA "
    "LEFT JOIN SIOPE_LOCAIS L ON L.CODIGO = F.SIOPE_LOC "
    "LEFT JOIN SIOPE_CAT C ON C.CODIGO = F.SIOPE_TPCAT ";

void reclassifica(db::Connection &con, const std::vector<QVariant> &row, const QString *recurso)
{
    const int categoria = row[3].toInt(), local = row[4].toInt(), tipo = row[5].toInt();
    const bool completo = categoria != 0 && local != 0 && tipo != 0;
    QString c06 = texto(row[9]), c07 = texto(row[10]), c12 = texto(row[11]), c10 = texto(row[13]);
    if (completo) {
        c06 = texto(row[6]);
        c07 = texto(row[7]);
        c12 = texto(row[8]);
        c10 = TipoProfissionalSIOPE(tipo);  // the type's text follows the type
    }
    if (recurso) {
        const Currency bruto = valor(row[1]);
        const auto [f40, f60] = fundeb(*recurso, bruto);
        con.execute(QStringLiteral("UPDATE SIOPE SET C11 = ?, SIOPE_LOC = ?, SIOPE_CAT = ?, RECURSO = ?, "
                                   "FUNDEB40 = ?, FUNDEB60 = ?, TOTAL = ? + COALESCE(OUTROS, 0), STATUS = ?, C06 = ?, "
                                   "C07 = ?, C12 = ?, C10 = ? WHERE CODIGO = ?"),
                    {categoria, local, tipo, *recurso, f40.toSqlText(), f60.toSqlText(), (f40 + f60).toSqlText(),
                     completo ? QStringLiteral("1") : QStringLiteral("0"), c06, c07, c12, c10, row[0]});
    } else {
        con.execute(QStringLiteral("UPDATE SIOPE SET C11 = ?, SIOPE_LOC = ?, SIOPE_CAT = ?, STATUS = ?, C06 = ?, "
                                   "C07 = ? WHERE CODIGO = ?"),
                    {categoria, local, tipo, completo ? QStringLiteral("1") : QStringLiteral("0"), c06, c07, row[0]});
    }
}

} // namespace

int ChecaSIOPE(db::Connection &con, int empresa, const QString &mesEnv)
{
    db::TransactionScope tr(con);
    const auto capas = con.execute(QStringLiteral("SELECT ORDEM, RECURSO FROM SIOPE_CAPA WHERE EMPRESA = ? AND "
                                                  "MESANO = ? ORDER BY CODIGO"),
                                   {empresa, mesEnv});
    std::map<QString, QString> recursoDaOrdem;
    for (const auto &c : capas.rows)
        recursoDaOrdem[texto(c[0])] = texto(c[1]);
    const auto linhas = con.execute(QString::fromLatin1(SqlClassificacao)
                                        + QStringLiteral("WHERE S.EMPRESA = ? AND S.MESENV = ? ORDER BY S.CODIGO"),
                                    {empresa, mesEnv});
    int checados = 0;
    for (const auto &linha : linhas.rows) {
        const auto it = recursoDaOrdem.find(texto(linha[12]));
        if (it == recursoDaOrdem.end())
            continue;  // a row of no cover of the month
        reclassifica(con, linha, &it->second);
        ++checados;
    }
    tr.commit();
    return checados;
}

void ClassificaServidorSIOPE(db::Connection &con, int empresa, int codigoLinha, int tipo, int categoria, int local)
{
    db::TransactionScope tr(con);
    con.execute(QStringLiteral("UPDATE FUNCIONARIOS F SET F.SIOPE_CAT = ?, F.SIOPE_TPCAT = ?, F.SIOPE_LOC = ? "
                               "WHERE F.EMP = ? AND F.CODIGO = (SELECT S.MATFUN FROM SIOPE S WHERE S.CODIGO = ? "
                               "AND S.EMPRESA = ?)"),
                {tipo, categoria, local, empresa, codigoLinha, empresa});
    const auto r = con.execute(QString::fromLatin1(SqlClassificacao)
                                   + QStringLiteral("WHERE S.EMPRESA = ? AND S.CODIGO = ?"),
                               {empresa, codigoLinha});
    if (!r.rows.empty())
        reclassifica(con, r.rows[0], nullptr);
    tr.commit();
}

std::vector<ItemDetalhadoSIOPE> ItensDetalhadosSIOPE(db::Connection &con, int empresa, int matfun,
                                                     const QString &mesPro)
{
    std::vector<ItemDetalhadoSIOPE> itens;
    const auto r = con.execute(QStringLiteral("SELECT R.CODRDE, R.TIPORDE, T.DESCRICAO, R.QUANT, R.VALOR FROM RDEGERAL R "
                                              "LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA "
                                              "WHERE R.EMPRESA = ? AND R.MATFUN = ? AND R.MESANO = ? "
                                              "ORDER BY R.CODRDE, R.TIPORDE"),
                               {empresa, matfun, mesPro});
    for (const auto &row : r.rows)
        itens.push_back({texto(row[0]), row[1].toInt(), texto(row[2]), valor(row[3]), valor(row[4])});
    return itens;
}

int ZeraMesSIOPE(db::Connection &con, int empresa, const QString &mesPro)
{
    db::TransactionScope tr(con);
    const QString onde = QStringLiteral("FROM SIOPE WHERE EMPRESA = ? AND MESPRO = ? AND COALESCE(STATUS, '') <> '9'");
    const int linhas = con.execute(QStringLiteral("SELECT COUNT(*) ") + onde, {empresa, mesPro}).rows[0][0].toInt();
    con.execute(QStringLiteral("DELETE ") + onde, {empresa, mesPro});
    tr.commit();
    return linhas;
}

QString ExcluiCapaSIOPE(db::Connection &con, int empresa, int codigoCapa)
{
    db::TransactionScope tr(con);
    const CapaSIOPE capa = CapaSIOPEDe(con, empresa, codigoCapa);
    if (capa.codigo == 0)
        return QStringLiteral("Capa não localizada.");
    if (capa.status == QLatin1String("1"))
        return QStringLiteral("Lançamento já foi liberado");
    con.execute(QStringLiteral("DELETE FROM SIOPE WHERE EMPRESA = ? AND MESENV = ? AND ORDEM = ?"),
                {empresa, capa.mesAno, capa.ordem});
    con.execute(QStringLiteral("DELETE FROM SIOPE_CAPA WHERE CODIGO = ? AND EMPRESA = ?"), {codigoCapa, empresa});
    tr.commit();
    return {};
}

} // namespace zuzaz
