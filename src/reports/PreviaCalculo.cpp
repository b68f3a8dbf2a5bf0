#include "PreviaCalculo.h"

#include "FolhasPagamento.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

QHash<qint64, QString> NomesDosContratos(db::Connection &conexao, int empresa)
{
    QHash<qint64, QString> r;
    for (const auto &l : conexao.execute(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TIPOCONTRATO WHERE EMPRESA = ?"),
                                         {empresa})
                             .rows)
        r.insert(l[0].toLongLong(), l[1].toString().trimmed());
    return r;
}

QHash<qint64, QDate> DatasNascimento(db::Connection &conexao, int empresa)
{
    QHash<qint64, QDate> r;
    for (const auto &l : conexao.execute(QStringLiteral("SELECT CODIGO, DNASCTO FROM FUNCIONARIOS "
                                                        "WHERE EMP = ? AND DNASCTO IS NOT NULL"),
                                         {empresa})
                             .rows)
        r.insert(l[0].toLongLong(), l[1].toDate());
    return r;
}

QHash<qint64, QString> TiposLancamento(db::Connection &conexao)
{
    QHash<qint64, QString> r;
    for (const auto &l : conexao.execute(QStringLiteral("SELECT CODIGO, DESCRICAO FROM TIPO_LANC")).rows)
        r.insert(l[0].toLongLong(), l[1].toString().trimmed());
    return r;
}

QString DescricaoItemPrevia(const QString &descricao, qint64 tipoRde, const QHash<qint64, QString> &tipos)
{
    const QString tipo = tipos.value(tipoRde);
    return tipo.isEmpty() ? descricao.trimmed() : descricao.trimmed() + QLatin1Char('-') + tipo;
}

QHash<qint64, QString> LinhasSituacaoPrevia(db::Connection &conexao, int empresa, const QString &mesAno)
{
    QHash<qint64, QString> linhas = LinhasFeriasAfastamento(conexao, empresa, mesAno);
    // the first copy of the termination of each employee in termination
    const auto r = conexao.execute(
        QStringLiteral("SELECT F.CODIGO, O.DESCRICAO, R.SAIDA, R.VIARES FROM FUNCIONARIOS F "
                       "JOIN RESCISOES R ON R.CODIGO = F.CODIGO AND R.EMPRESA = F.EMP "
                       "LEFT JOIN TABOCO O ON O.CODIGO = F.CODAFT "
                       "WHERE F.EMP = ? AND F.CODAFT BETWEEN 1 AND 99 ORDER BY F.CODIGO, R.VIARES DESC"),
        {empresa});
    for (const auto &l : r.rows) {
        const QDate saida = l[2].toDate();
        linhas.insert(l[0].toLongLong(), (l[1].toString().trimmed() + QLatin1Char(' ') +
                                          (saida.isValid() ? saida.toString(QStringLiteral("dd/MM/yyyy")) : QString()))
                                             .trimmed());
    }
    return linhas;
}

} // namespace zuzaz
