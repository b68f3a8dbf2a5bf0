#include "FolhasMANAD.h"

#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "statutory/ValoresLidos.h"

#include <map>

namespace zuzaz {

namespace {

using lido::texto;
using lido::valor;

const char *const SqlFolhas =
    "SELECT G.MATFUN, F.NOME, G.MESANO, F.ADMISSAO, F.CPF, G.BRUTO, F.MANAD "
    "FROM FOLGERAL G "
    "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
    "WHERE G.EMPRESA = ? AND G.MESANO = ? AND G.LIQUIDO > 0 AND F.CODAFT = 0 AND F.ADMISSAO <= ? "
    "ORDER BY G.MATFUN";

} // namespace

QString PeriodoMANAD::mesAno() const
{
    return StrZero(mes, 2) + StrZero(ano, 4);
}

std::vector<FolhaMANAD> ListaFolhasMANAD(db::Connection &con, int empresa, const QString &mesAno,
                                         const QDate &ultimoDia)
{
    const auto r = con.execute(QString::fromLatin1(SqlFolhas), {empresa, mesAno, ultimoDia});
    std::vector<FolhaMANAD> lista;
    lista.reserve(r.rows.size());
    for (const auto &row : r.rows) {
        FolhaMANAD f;
        f.matfun = row[0].toInt();
        f.nome = texto(row[1]);
        f.mesAno = texto(row[2]);
        f.admissao = row[3].toDate();
        f.cpf = texto(row[4]);
        f.bruto = valor(row[5]);
        f.manad = texto(row[6]) == QLatin1String("S");
        lista.push_back(f);
    }
    return lista;
}

std::vector<FolhaMANAD> PreparaMANAD(db::Connection &con, int empresa, const QString &mesAno,
                                     const QDate &ultimoDia)
{
    db::TransactionScope tr(con);
    con.execute(QStringLiteral("UPDATE FUNCIONARIOS SET IMPRIM = 'S' WHERE EMP = ? AND CODAFT = 0"), {empresa});
    con.execute(QStringLiteral("INSERT INTO MANAD (CODIGO, EMPRESA, DTINC) "
                               "SELECT G.MATFUN, G.EMPRESA, F.ADMISSAO FROM FOLGERAL G "
                               "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
                               "WHERE G.EMPRESA = ? AND G.MESANO = ? AND G.LIQUIDO > 0 AND F.CODAFT = 0 "
                               "  AND F.ADMISSAO <= ? "
                               "  AND NOT EXISTS (SELECT 1 FROM MANAD M WHERE M.CODIGO = G.MATFUN "
                               "                  AND M.EMPRESA = G.EMPRESA)"),
                {empresa, mesAno, ultimoDia});
    auto lista = ListaFolhasMANAD(con, empresa, mesAno, ultimoDia);
    tr.commit();
    return lista;
}

bool AlternaMarcaMANAD(db::Connection &con, int empresa, int codigo)
{
    db::TransactionScope tr(con);
    const auto r = con.execute(
        QStringLiteral("UPDATE FUNCIONARIOS SET MANAD = IIF(MANAD = 'S', 'N', 'S') WHERE CODIGO = ? AND EMP = ? "
                       "RETURNING MANAD"),
        {codigo, empresa});
    const bool achou = !r.rows.empty() && !r.rows[0][0].isNull();  // RETURNING gives NULLs when no row changed
    tr.commit();
    return achou;
}

ConteudoMANAD LeConteudoMANAD(db::Connection &con, int empresa, int tabelaSalarios, const PeriodoMANAD &periodo,
                              int contador, const QString &cnpjTecnico)
{
    ConteudoMANAD c;
    c.mes = periodo.mes;
    c.ano = periodo.ano;
    c.versao = periodo.versao;
    c.finalidade = periodo.finalidade;

    if (const auto r = con.execute(
            QStringLiteral("SELECT NOME, CNPJ, UF, CODIBGE, INSCMUN, SUFRAMA FROM EMPRESA WHERE CODIGO = ?"), {empresa});
        !r.rows.empty()) {
        const auto &row = r.rows[0];
        c.empresa = {texto(row[0]), texto(row[1]), texto(row[2]), texto(row[3]), texto(row[4]), texto(row[5])};
    }
    if (const auto r = con.execute(
            QStringLiteral("SELECT NOME, CNPJ, CPF, CRC, INICIO, FINAL, ENDERECO, NUM, COMPL, BAIRRO, CEP, UF, "
                           "CAIXA_POSTAL, FONE, EMAIL FROM CONTADOR WHERE CODIGO = ? AND EMPRESA = ?"),
            {contador, empresa});
        !r.rows.empty()) {
        const auto &row = r.rows[0];
        auto &a = c.contador;
        a.nome = texto(row[0]);
        a.cnpj = texto(row[1]);
        a.cpf = texto(row[2]);
        a.crc = texto(row[3]);
        a.inicio = row[4].toDate();
        a.final = row[5].toDate();
        a.endereco = texto(row[6]);
        a.numero = texto(row[7]);
        a.complemento = texto(row[8]);
        a.bairro = texto(row[9]);
        a.cep = texto(row[10]);
        a.uf = texto(row[11]);
        a.caixaPostal = texto(row[12]);
        a.fone = texto(row[13]);
        a.email = texto(row[14]);
    }
    if (const auto r = con.execute(QStringLiteral("SELECT RSOCIAL, CARGO, INICIO, FINAL, CNPJ, CPF, FONE, FAX, EMAIL "
                                                  "FROM ORMEDA WHERE CNPJ = ? AND EMPRESA = ?"),
                                   {cnpjTecnico, empresa});
        !r.rows.empty()) {
        const auto &row = r.rows[0];
        auto &o = c.tecnico;
        o.razaoSocial = texto(row[0]);
        o.cargo = texto(row[1]);
        o.inicio = row[2].toDate();
        o.final = row[3].toDate();
        o.cnpj = texto(row[4]);
        o.cpf = texto(row[5]);
        o.fone = texto(row[6]);
        o.fax = texto(row[7]);
        o.email = texto(row[8]);
    }

    const QString mesAno = periodo.mesAno();
    const auto trabalhadores = con.execute(
        QStringLiteral("SELECT G.MATFUN, F.NOME, F.CPF, F.PIS, F.CODCAT, F.ADMISSAO, F.DNASCTO, F.DESLIG, F.CODAFT, "
                       "  F.VIN_MANAD, F.TIPATO_MANAD, F.NUMATO_MANAD, F.DATATO_MANAD, F.SETOR, G.MESANO, "
                       "  C.CODCBO, F.CODOCO, C.NOMECARGO, F.DEPIR, F.DEPSF "
                       "FROM FOLGERAL G "
                       "JOIN FUNCIONARIOS F ON F.CODIGO = G.MATFUN AND F.EMP = G.EMPRESA "
                       "LEFT JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP AND C.TABELA = ? "
                       "WHERE G.EMPRESA = ? AND G.MESANO = ? AND G.LIQUIDO > 0 AND F.CODAFT = 0 "
                       "  AND F.ADMISSAO <= ? AND F.MANAD = 'S' "
                       "ORDER BY G.MATFUN"),
        {tabelaSalarios, empresa, mesAno, periodo.ultimoDia});
    std::map<int, std::size_t> posicao;
    for (const auto &row : trabalhadores.rows) {
        TrabalhadorMANAD t;
        t.codigo = row[0].toInt();
        t.nome = texto(row[1]);
        t.cpf = texto(row[2]);
        t.pis = texto(row[3]);
        t.categoria = texto(row[4]);
        t.admissao = row[5].toDate();
        t.nascimento = row[6].toDate();
        t.desligamento = row[7].toDate();
        t.codAft = row[8].toInt();
        t.vinculo = texto(row[9]);
        t.tipoAto = texto(row[10]);
        t.numeroAto = row[11].toLongLong();
        t.dataAto = row[12].toDate();
        t.setor = texto(row[13]);
        t.mesAno = texto(row[14]);
        t.cbo = texto(row[15]);
        t.ocorrencia = texto(row[16]);
        t.nomeCargo = texto(row[17]);
        t.dependentesIr = row[18].toInt();
        t.dependentesSf = row[19].toInt();
        posicao[t.codigo] = c.trabalhadores.size();
        c.trabalhadores.push_back(std::move(t));
    }

    // Every item of the month in one read, summed per worker and code.
    const auto itens = con.execute(QStringLiteral("SELECT MATFUN, CODRDE, SUM(VALOR) FROM RDEGERAL "
                                                  "WHERE EMPRESA = ? AND MESANO = ? "
                                                  "GROUP BY MATFUN, CODRDE ORDER BY MATFUN, CODRDE"),
                                   {empresa, mesAno});
    for (const auto &row : itens.rows) {
        const auto it = posicao.find(row[0].toInt());
        if (it != posicao.end())
            c.trabalhadores[it->second].itens.push_back({texto(row[1]), valor(row[2])});
    }

    for (const auto &row :
         con.execute(QStringLiteral("SELECT CODIGO, NOMESETOR FROM SETORES WHERE EMPRESA = ? ORDER BY CODIGO"), {empresa})
             .rows)
        c.setores.push_back({texto(row[0]), texto(row[1])});
    for (const auto &row :
         con.execute(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TABREMDESC WHERE EMPRESA = ? ORDER BY CODIGO"),
                     {empresa})
             .rows)
        c.rubricas.push_back({texto(row[0]), texto(row[1])});
    return c;
}

} // namespace zuzaz
