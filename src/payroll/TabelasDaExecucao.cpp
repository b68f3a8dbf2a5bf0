#include "TabelasDaExecucao.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

// A text as the database compares it with a column: the blanks on its right do not count.
QString semBrancosADireita(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

} // namespace

Currency CargoTabela::salario(int nivel) const
{
    if (!existe || nivel < 1 || nivel > 12)
        return Currency();
    return salarios[size_t(nivel - 1)];
}

CargoTabela LeCargoTabela(db::Connection &c, int empresa, int tabela, const QString &cargo)
{
    const db::QueryResult r = c.execute(
        QStringLiteral("SELECT CARGA_HORARIA, SALARIO01, SALARIO02, SALARIO03, SALARIO04, SALARIO05, SALARIO06, "
                       "SALARIO07, SALARIO08, SALARIO09, SALARIO10, SALARIO11, SALARIO12 FROM CARGOSSALARIOS "
                       "WHERE EMPRESA = ? AND TABELA = ? AND CODIGO = ?"),
        {empresa, tabela, cargo});
    CargoTabela t;
    if (r.rows.empty())
        return t;
    const db::Row &row = r.rows.front();
    t.existe = true;
    t.cargaHoraria = int(row[0].toLongLong());
    for (size_t i = 0; i < 12; ++i)
        t.salarios[i] = moeda(row[i + 1]);
    return t;
}

std::optional<SindicatoFuncionario> LeSindicato(db::Connection &c, const QString &cnpj)
{
    const auto r = c.execute(QStringLiteral("SELECT FIRST 1 TIPO, CODRDE, PERCENTUAL, AUX_CRECHE FROM SINDICATOS "
                                            "WHERE CNPJ = ? ORDER BY CODIGO"),
                             {cnpj});
    if (r.rows.empty())
        return std::nullopt;
    SindicatoFuncionario s;
    s.tipo = r.rows[0][0].toInt();
    s.codrde = r.rows[0][1].toString().trimmed();
    s.percentual = moeda(r.rows[0][2]);
    s.auxCreche = moeda(r.rows[0][3]);
    return s;
}

QString LeCodigoTipoContrato(db::Connection &c, qint64 codcon, int empresa)
{
    const db::QueryResult r =
        c.execute(QStringLiteral("select codtcm from TIPOCONTRATO where codigo = ? and empresa = ?"), {codcon, empresa});
    if (!r.rows.empty() && !r.rows[0][0].isNull())
        return r.rows[0][0].toString().trimmed();
    return QString();
}

TabelasDaExecucao::TabelasDaExecucao(db::Connection &c)
    : m_c(c)
{
}

const CargoTabela &TabelasDaExecucao::cargo(int empresa, int tabela, const QString &codigo)
{
    const auto chave = std::make_tuple(empresa, tabela, semBrancosADireita(codigo));
    auto it = m_cargos.find(chave);
    if (it == m_cargos.end())
        it = m_cargos.emplace(chave, LeCargoTabela(m_c, empresa, tabela, codigo)).first;
    return it->second;
}

std::optional<SindicatoFuncionario> TabelasDaExecucao::sindicato(int empresa, const QString &cnpj)
{
    const auto chave = std::make_tuple(empresa, semBrancosADireita(cnpj));
    auto it = m_sindicatos.find(chave);
    if (it == m_sindicatos.end())
        it = m_sindicatos.emplace(chave, LeSindicato(m_c, cnpj)).first;
    return it->second;
}

QString TabelasDaExecucao::codigoTipoContrato(int empresa, qint64 codcon)
{
    const auto chave = std::make_tuple(empresa, codcon);
    auto it = m_tiposContrato.find(chave);
    if (it == m_tiposContrato.end())
        it = m_tiposContrato.emplace(chave, LeCodigoTipoContrato(m_c, codcon, empresa)).first;
    return it->second;
}

bool TabelasDaExecucao::umVinculoSo(const QString &mesAno, const QString &cpf)
{
    // The sums of the links compare the CPF trimmed with the stored one: a CPF with blanks
    // before it would not find the employee's own header, and the count says nothing.
    const QString chave = cpf.trimmed();
    if (chave.isEmpty() || semBrancosADireita(cpf) != chave || mesAno.isEmpty())
        return false;
    if (m_mesVinculos.isEmpty()) {
        // The same join as the sums of the links (every company), counted per CPF; a link
        // ended in the month counts by its termination too.
        const db::QueryResult r = m_c.execute(
            QStringLiteral("SELECT V.CPF FROM (SELECT U.CPF, U.CODIGO, U.EMP FROM FUNCIONARIOS U "
                           "JOIN FOLMES F ON F.MATFUN = U.CODIGO AND F.EMPRESA = U.EMP AND F.MESANO = ? "
                           "WHERE U.CPF IS NOT NULL UNION SELECT U.CPF, U.CODIGO, U.EMP FROM FUNCIONARIOS U "
                           "JOIN RESCISOES R ON R.CODIGO = U.CODIGO AND R.EMPRESA = U.EMP AND R.MESANO = ? "
                           "WHERE U.CPF IS NOT NULL) V GROUP BY V.CPF HAVING COUNT(*) > 1"),
            {mesAno, mesAno});
        for (const db::Row &row : r.rows)
            m_variosVinculos.insert(semBrancosADireita(row[0].toString()));
        m_mesVinculos = mesAno;
    }
    if (mesAno != m_mesVinculos)
        return false;
    return m_variosVinculos.count(chave) == 0;
}

} // namespace zuzaz
