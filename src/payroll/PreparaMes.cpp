#include "PreparaMes.h"

#include "payroll/InformacoesCalculo.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

// The header columns of an employee (the month first, then the company).
const QString InsereCabecalhos = QStringLiteral(
    "INSERT INTO FOLMES (MATFUN, NOMEFUN, EMPRESA, CODSET, MESANO, FUNCAO, CODCON, DIASTRAB) "
    "SELECT F.CODIGO, F.NOME, F.EMP, F.SETOR, ?, F.FUNCAO, F.CODCON, "
    "CASE WHEN F.TIPO_SALARIO = 5 THEN F.JORNADA ELSE 30 END "
    "FROM FUNCIONARIOS F WHERE F.EMP = ? ");

template <typename F>
auto emTransacao(db::Connection &c, F &&f)
{
    const bool propria = !c.inTransaction();
    if (propria)
        c.startTransaction();
    try {
        auto r = f();
        if (propria)
            c.commit();
        return r;
    } catch (...) {
        if (propria && c.inTransaction())
            c.rollback();
        throw;
    }
}

} // namespace

int PreparaMes(db::Connection &c, int empresa, const QString &mesAno)
{
    return emTransacao(c, [&] {
        const auto atual = c.execute(
            QStringLiteral("SELECT COUNT(*) FROM MES_PROC WHERE MESANO = ? AND ATUAL = 'S'"), {mesAno});
        int criados = 0;
        if (!atual.rows.empty() && atual.rows[0][0].toInt() > 0) {
            // The month's own check and the inserts are one statement: of two workstations
            // preparing at once, the second finds the first one's headers (or is refused by
            // the key) and creates nothing.
            const auto r = c.execute(InsereCabecalhos +
                                         QStringLiteral("AND (F.CODAFT = 0 OR F.CODAFT > 99) "
                                                        "AND NOT EXISTS (SELECT 1 FROM FOLMES M WHERE M.EMPRESA = ? "
                                                        "AND M.MESANO = ?)"),
                                     {mesAno, empresa, empresa, mesAno});
            criados = int(r.rowsAffected);
        }
        return criados;
    });
}

bool ChecaFuncionariosFaltando(db::Connection &c, int empresa)
{
    const auto r = c.execute(QStringLiteral("SELECT CHECA_FOL FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    return !r.rows.empty() && r.rows[0][0].toString().trimmed() == QLatin1String("S");
}

std::vector<FuncionarioFaltando> FuncionariosFaltando(db::Connection &c, int empresa, const QString &mesAno,
                                                      int tabelaSalarios)
{
    std::vector<FuncionarioFaltando> faltando;
    const auto r = c.execute(
        QStringLiteral(
            "SELECT F.CODIGO, F.NOME, F.ADMISSAO, "
            "(SELECT FIRST 1 C.NOMECARGO FROM CARGOSSALARIOS C WHERE C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP "
            "AND C.TABELA = ?), "
            "(SELECT S.NOMESETOR FROM SETORES S WHERE S.CODIGO = F.SETOR AND S.EMPRESA = F.EMP) "
            "FROM FUNCIONARIOS F WHERE F.EMP = ? AND (F.CODAFT = 0 OR F.CODAFT > 111) AND F.ADMISSAO < ? "
            "AND EXISTS (SELECT 1 FROM FOLMES M WHERE M.EMPRESA = F.EMP AND M.MESANO = ?) "
            "AND NOT EXISTS (SELECT 1 FROM FOLMES M WHERE M.EMPRESA = F.EMP AND M.MESANO = ? "
            "AND M.MATFUN = F.CODIGO) "
            "ORDER BY F.CODIGO"),
        {tabelaSalarios, empresa, UltimoDiaDoMes(mesAno), mesAno, mesAno});
    faltando.reserve(r.rows.size());
    for (const auto &row : r.rows)
        faltando.push_back({row[0].toInt(), row[1].toString().trimmed(), row[2].toDate(),
                            row[3].toString().trimmed(), row[4].toString().trimmed()});
    return faltando;
}

bool IncluiCabecalho(db::Connection &c, int empresa, const QString &mesAno, int matFun)
{
    return emTransacao(c, [&] {
        const auto r = c.execute(InsereCabecalhos +
                                     QStringLiteral("AND F.CODIGO = ? AND NOT EXISTS (SELECT 1 FROM FOLMES M "
                                                    "WHERE M.EMPRESA = F.EMP AND M.MESANO = ? AND M.MATFUN = F.CODIGO)"),
                                 {mesAno, empresa, matFun, mesAno});
        return r.rowsAffected > 0;
    });
}

int AtualizaCalculos(db::Connection &c, int empresa, const QString &mesAno)
{
    return emTransacao(c, [&] {
        const auto r = c.execute(InsereCabecalhos +
                                     QStringLiteral("AND (F.CODAFT = 0 OR F.CODAFT > 99) AND F.ADMISSAO < ? "
                                                    "AND NOT EXISTS (SELECT 1 FROM FOLMES M WHERE M.EMPRESA = F.EMP "
                                                    "AND M.MESANO = ? AND M.MATFUN = F.CODIGO)"),
                                 {mesAno, empresa, UltimoDiaDoMes(mesAno), mesAno});
        return int(r.rowsAffected);
    });
}

} // namespace zuzaz
