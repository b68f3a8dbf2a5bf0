#include "FolhaMesSIGA.h"

#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "statutory/ValoresLidos.h"

#include <map>

namespace zuzaz {

namespace {

using lido::texto;
using lido::valor;

// Sums of the month's history items per employee and code.
using ItensMes = std::map<int, std::map<QString, Currency>>;

ItensMes leItensMes(db::Connection &con, int empresa, const QString &mesAno)
{
    const auto r = con.execute(QStringLiteral("SELECT MATFUN, CODRDE, SUM(VALOR) FROM RDEGERAL "
                                              "WHERE EMPRESA = ? AND MESANO = ? GROUP BY MATFUN, CODRDE"),
                               {empresa, mesAno});
    ItensMes itens;
    for (const auto &row : r.rows)
        itens[row[0].toInt()][texto(row[1])] = valor(row[2]);
    return itens;
}

struct Decimo {
    Currency bruto, inss, irrf;
};

} // namespace

EmpresaSIGA LeEmpresaSIGA(db::Connection &con, int empresa)
{
    const auto r = con.execute(QStringLiteral("SELECT CODTCM, NOME FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    if (r.rows.empty())
        return {};
    return {texto(r.rows[0][0]), texto(r.rows[0][1])};
}

std::vector<CargoSIGA> LeCargosSIGA(db::Connection &con, int empresa, int tabela)
{
    const auto r = con.execute(
        QStringLiteral("SELECT CODIGO, TIPO_SIGA, NOMECARGO, QTD_VAGAS, QTD_OCUP, LEI, DATA_LEI, DATA_INI "
                       "FROM CARGOSSALARIOS WHERE EMPRESA = ? AND TABELA = ? ORDER BY CODIGO"),
        {empresa, tabela});
    std::vector<CargoSIGA> lista;
    lista.reserve(r.rows.size());
    for (const auto &row : r.rows)
        lista.push_back({texto(row[0]), row[1].toInt(), texto(row[2]), row[3].toInt(), row[4].toInt(),
                         texto(row[5]), row[6].toDate(), row[7].toDate()});
    return lista;
}

std::vector<AtoSIGA> LeAtosSIGA(db::Connection &con, int empresa, const QString &mesAno, int tabela)
{
    const auto r = con.execute(
        QStringLiteral(
            "SELECT A.CODIGO, F.NOME, F.CPF, F.ADMISSAO, F.DNASCTO, C.COD_SIGA, A.TIPOATO, A.NUMATO, A.IMPRENSSA, "
            "  A.NRCONCURSO, A.NRATOAFAST, A.IMPATOAFAST, A.CARGOEFETIVO, A.FUNDAMENTO, "
            "  COALESCE(NULLIF(A.TIPOREGIME, 0), F.REGIME), A.DATAEFETIVACAO, A.ACUMULO, A.ORGAO, A.FUNCAO, "
            "  A.FUNCAODE, A.LOTACAO, A.ONUSCEDENTE, A.ORGAOCEDEN, A.CARGOACUM, A.DATAPUBLIC, A.DATAAFAST, "
            "  A.JUSTIFICA, A.TERMCTR, A.CARGOANT, A.CARGODEST, A.CONCURSO, A.ANTSIGA "
            "FROM FUNCIONARIOS_SIGA A "
            "JOIN FUNCIONARIOS F ON F.CODIGO = A.CODIGO AND F.EMP = A.EMPRESA "
            "JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = A.EMPRESA AND C.TABELA = ? "
            "WHERE A.EMPRESA = ? AND A.MESANO = ? AND A.STATUS = 0 ORDER BY A.CODIGO, A.ID"),
        {tabela, empresa, mesAno});
    std::vector<AtoSIGA> lista;
    lista.reserve(r.rows.size());
    for (const auto &row : r.rows) {
        const auto t = [&](int i) { return row[size_t(i)].isNull() ? QString() : row[size_t(i)].toString(); };
        AtoSIGA a;
        a.matfun = row[0].toInt();
        a.nome = texto(row[1]);
        a.cpf = texto(row[2]);
        a.admissao = row[3].toDate();
        a.nascimento = row[4].toDate();
        a.codSiga = t(5);
        a.tipoAto = t(6);
        a.numAto = t(7);
        a.imprensa = t(8);
        a.nrConcurso = t(9);
        a.nrAtoAfast = t(10);
        a.impAtoAfast = t(11);
        a.cargoEfetivo = t(12);
        a.fundamento = t(13);
        a.regime = t(14);
        a.dataEfetivacao = row[15].toDate();
        a.acumulo = t(16);
        a.orgao = t(17);
        a.funcao = t(18);
        a.funcaoDe = t(19);
        a.lotacao = t(20);
        a.onusCedente = t(21);
        a.orgaoCeden = t(22);
        a.cargoAcum = t(23);
        a.dataPublic = row[24].toDate();
        a.dataAfast = row[25].toDate();
        a.justifica = t(26);
        a.termCtr = row[27].toDate();
        a.cargoAnt = t(28);
        a.cargoDest = t(29);
        a.concurso = t(30);
        a.antSiga = t(31);
        lista.push_back(std::move(a));
    }
    return lista;
}

namespace {

const char *const SqlPessoal =
    "SELECT G.MATFUN, F.NOME, F.CPF, F.ADMISSAO, G.SALMES, G.LIQUIDO, F.IMPRIM, G.BRUTO, G.DESCTO, G.INSS, "
    "  G.IRRF, F.SIGA_CLASSE, F.TIPO_SIGA, S.ORGAO_SIGA, C.TIPO_SIGA, C.COD_SIGA, F.JORNADA "
    "FROM FOLGERAL G "
    "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
    "JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = G.EMPRESA AND C.TABELA = ? "
    "LEFT JOIN SETORES S ON S.CODIGO = G.CODSET AND S.EMPRESA = G.EMPRESA "
    "WHERE G.EMPRESA = ? AND G.MESANO = ? ORDER BY G.MATFUN";

} // namespace

std::vector<PessoalSIGA> LePessoalSIGA(db::Connection &con, int empresa, const QString &mesAno, int tabela)
{
    const auto r = con.execute(QString::fromLatin1(SqlPessoal), {tabela, empresa, mesAno});
    std::vector<PessoalSIGA> lista;
    lista.reserve(r.rows.size());
    for (const auto &row : r.rows)
        lista.push_back({row[0].toInt(), texto(row[1]), texto(row[2]), row[3].toDate(), valor(row[4]),
                         valor(row[5]), texto(row[6]) == QLatin1String("S")});
    return lista;
}

SalariosMesSIGA LeSalariosMesSIGA(db::Connection &con, int empresa, const QString &mesAno, int tabela,
                                  bool incluiDecimo)
{
    const auto r = con.execute(QString::fromLatin1(SqlPessoal), {tabela, empresa, mesAno});
    const ItensMes itens = leItensMes(con, empresa, mesAno);
    std::map<int, Decimo> decimos;
    const auto d = con.execute(
        QStringLiteral("SELECT MATFUN, BRUTO, INSS, IRRF FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?"),
        {empresa, QStringLiteral("13") + mesAno.right(4)});
    for (const auto &row : d.rows)
        decimos[row[0].toInt()] = {valor(row[1]), valor(row[2]), valor(row[3])};

    SalariosMesSIGA s;
    for (const auto &row : r.rows) {
        if (texto(row[6]) != QLatin1String("S"))
            continue;
        const int matfun = row[0].toInt();
        const auto doFunc = itens.find(matfun);
        const auto item = [&](const char *codigo) {
            if (doFunc == itens.end())
                return Currency();
            const auto it = doFunc->second.find(QString::fromLatin1(codigo));
            return it == doFunc->second.end() ? Currency() : it->second;
        };
        const Currency bruto = valor(row[7]), descto = valor(row[8]), inss = valor(row[9]), irrf = valor(row[10]);
        const auto decimo = decimos.find(matfun);

        SalarioSIGA a;
        a.matfun = matfun;
        a.nome = texto(row[1]);
        a.cpf = texto(row[2]);
        a.classe = texto(row[11]);
        a.tipoSiga = texto(row[12]);
        a.salMes = valor(row[4]);
        a.bruto = bruto;
        a.outDesc = descto - inss - irrf;
        a.decimo = decimo != decimos.end() ? decimo->second.bruto : item("109");
        a.inss = inss;
        a.irrf = irrf;
        s.salario.push_back(a);

        Salario2SIGA b;
        b.matfun = matfun;
        b.nome = a.nome;
        b.cpf = a.cpf;
        b.orgaoSiga = texto(row[13]);
        b.tipoCargo = texto(row[14]);
        b.tipoFuncao = a.tipoSiga;
        b.classe = a.classe;
        b.cargoSiga = texto(row[15]);
        b.jornada = row[16].toInt();
        auto &v = b.valores;
        v[slot2::Base] = item("101");
        v[slot2::OutrosProventos] =
            bruto - item("101") - item("106") - item("120") - (item("110") + item("125"));
        v[slot2::Gratificacao] = item("106");
        v[slot2::SalarioFamilia] = item("120");
        v[slot2::Extras] = item("110") + item("125");
        v[slot2::Decimo] = item("109");
        if (incluiDecimo) {
            const Decimo dd = decimo != decimos.end() ? decimo->second : Decimo{};
            v[slot2::Decimo] = dd.bruto;
            v[slot2::InssDecimo] = dd.inss;
            v[slot2::IrrfDecimo] = dd.irrf;
        }
        v[slot2::OutrosDescontos] = descto - irrf - (item("501") + item("534"));
        v[slot2::Irrf] = irrf;
        v[slot2::Inss] = item("501") + item("534");
        v[slot2::PlanoSaude] = item("538");
        v[slot2::Liquido] = valor(row[5]);
        s.salario2.push_back(b);
    }
    return s;
}

std::vector<MovimentoSIGA> LeMovimentosSIGA(db::Connection &con, int empresa, const QDate &inicio,
                                            const QDate &fim)
{
    const auto r = con.execute(
        QStringLiteral(
            "SELECT * FROM ("
            "  SELECT F.CODIGO AS MATFUN, F.ADMISSAO, F.ADMISSAO AS DTMOV, F.CODAFT AS TIPO, 1 AS ORDEM "
            "  FROM FUNCIONARIOS F WHERE F.EMP = ? AND F.ADMISSAO BETWEEN ? AND ? "
            "  UNION ALL "
            "  SELECT DISTINCT R.CODIGO, F.ADMISSAO, R.SAIDA, R.CODAFT, 2 FROM RESCISOES R "
            "  JOIN FUNCIONARIOS F ON F.CODIGO = R.CODIGO AND F.EMP = R.EMPRESA "
            "  WHERE R.EMPRESA = ? AND R.SAIDA BETWEEN ? AND ? "
            "  UNION ALL "
            "  SELECT O.MATFUN, F.ADMISSAO, O.DATINI, O.CODIGO, 3 FROM OCORRENCIAS O "
            "  JOIN FUNCIONARIOS F ON F.CODIGO = O.MATFUN AND F.EMP = O.EMPRESA "
            "  WHERE O.EMPRESA = ? AND O.DATINI BETWEEN ? AND ?"
            ") ORDER BY 1, 5, 3"),
        {empresa, inicio, fim, empresa, inicio, fim, empresa, inicio, fim});
    std::vector<MovimentoSIGA> lista;
    lista.reserve(r.rows.size());
    for (const auto &row : r.rows)
        lista.push_back({row[0].toInt(), row[1].toDate(), row[2].toDate(), row[3].toInt()});
    return lista;
}

int PreparaAtosSIGA(db::Connection &con, int empresa, const QString &mesAno)
{
    const QDate inicio(mesAno.right(4).toInt(), mesAno.left(2).toInt(), 1);
    const QDate fim(inicio.year(), inicio.month(), inicio.daysInMonth());
    db::TransactionScope tr(con);
    const auto movimentos = LeMovimentosSIGA(con, empresa, inicio, fim);
    const auto existe = con.execute(
        QStringLiteral("SELECT FIRST 1 1 FROM FUNCIONARIOS_SIGA WHERE EMPRESA = ? AND MESANO = ?"),
        {empresa, mesAno});
    if (existe.rows.empty()) {
        for (const MovimentoSIGA &m : movimentos)
            con.execute(QStringLiteral("INSERT INTO FUNCIONARIOS_SIGA (CODIGO, EMPRESA, MESANO, TIPOATO, ANTSIGA, "
                                       "CARGOEFETIVO, ONUSCEDENTE, ACUMULO, CONCURSO, STATUS) "
                                       "VALUES (?, ?, ?, ?, 2, 2, 2, 2, 'N', 0)"),
                        {m.matfun, empresa, mesAno,
                         m.tipo >= 1 && m.tipo <= 19 ? QStringLiteral("23") : QStringLiteral("1")});
    }
    tr.commit();
    return int(movimentos.size());
}

void MarcaFuncionariosSIGA(db::Connection &con, bool marca, int empresa, std::optional<int> codigo)
{
    const QString flag = marca ? QStringLiteral("S") : QStringLiteral("N");
    if (codigo)
        con.execute(QStringLiteral("UPDATE FUNCIONARIOS SET IMPRIM = ? WHERE EMP = ? AND CODIGO = ?"), {flag, empresa, *codigo});
    else
        con.execute(QStringLiteral("UPDATE FUNCIONARIOS SET IMPRIM = ? WHERE EMP = ?"), {flag, empresa});
}

} // namespace zuzaz
