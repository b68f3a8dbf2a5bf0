#include "UsoCadastro.h"

#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <QStringList>

namespace zuzaz {

namespace {

qint64 conta(db::Connection &con, const char *sql, const std::vector<QVariant> &params)
{
    const auto r = con.execute(QString::fromLatin1(sql), params);
    return r.rows.empty() ? 0 : r.rows[0][0].toLongLong();
}

// "2 departamento(s), 1 setor(es) e 3 funcionário(s)", leaving out what is zero.
QString lista(const std::vector<std::pair<qint64, QString>> &usos)
{
    QStringList partes;
    for (const auto &[n, nome] : usos)
        if (n > 0)
            partes << QString::number(n) + QLatin1Char(' ') + nome;
    if (partes.size() > 1) {
        const QString ultimo = partes.takeLast();
        return partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
    }
    return partes.value(0);
}

QString recusa(const QString &oQue, const QString &usos, bool feminino)
{
    if (usos.isEmpty())
        return QString();
    return oQue + QStringLiteral(" ainda tem ") + usos +
           (feminino ? QStringLiteral("; não pode ser excluída.") : QStringLiteral("; não pode ser excluído."));
}

const char *const NaoDesligado = "COALESCE(CODAFT, 0) NOT BETWEEN 1 AND 99";

// The company's employees not terminated whose sector lies under the unit `codigo`
// (3 digits a secretariat, 6 a department).
qint64 funcionariosDaUnidade(db::Connection &con, int empresa, const QString &codigo)
{
    const QByteArray sql = QByteArray("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = ? AND "
                                      "SUBSTRING(SETOR FROM 1 FOR ") +
                           QByteArray::number(codigo.size()) + ") = ? AND " + NaoDesligado;
    return conta(con, sql.constData(), {empresa, codigo});
}

} // namespace

QString UsoSecretaria(db::Connection &con, int empresa, const QString &codigo)
{
    const QString c = codigo.trimmed();
    const qint64 departamentos =
        conta(con, "SELECT COUNT(*) FROM DEPARTAMENTO WHERE EMPRESA = ? AND CODSEC = ?", {empresa, c});
    const qint64 setores = conta(con, "SELECT COUNT(*) FROM SETORES WHERE EMPRESA = ? AND (CODSEC = ? OR "
                                      "SUBSTRING(CODDEP FROM 1 FOR 3) = ?)",
                                 {empresa, c, c});
    const qint64 funcionarios = funcionariosDaUnidade(con, empresa, c);
    return recusa(QStringLiteral("A secretaria ") + c,
                  lista({{departamentos, QStringLiteral("departamento(s)")},
                         {setores, QStringLiteral("setor(es)")},
                         {funcionarios, QStringLiteral("funcionário(s) não desligado(s)")}}),
                  true);
}

QString UsoDepartamento(db::Connection &con, int empresa, const QString &codigo)
{
    const QString c = codigo.trimmed();
    const qint64 setores = conta(con, "SELECT COUNT(*) FROM SETORES WHERE EMPRESA = ? AND CODDEP = ?", {empresa, c});
    const qint64 funcionarios = funcionariosDaUnidade(con, empresa, c);
    return recusa(QStringLiteral("O departamento ") + c,
                  lista({{setores, QStringLiteral("setor(es)")},
                         {funcionarios, QStringLiteral("funcionário(s) não desligado(s)")}}),
                  false);
}

QString UsoLote(db::Connection &con, int lote)
{
    const qint64 setores = conta(con, "SELECT COUNT(*) FROM SETORES WHERE LOTE = ?", {lote});
    const qint64 funcionarios = conta(
        con, (QByteArray("SELECT COUNT(*) FROM FUNCIONARIOS WHERE LOTE_PAGTO = ? AND ") + NaoDesligado).constData(),
        {lote});
    return recusa(QStringLiteral("O lote de pagamento %1").arg(lote),
                  lista({{setores, QStringLiteral("setor(es)")},
                         {funcionarios, QStringLiteral("funcionário(s) não desligado(s)")}}),
                  false);
}

QString UsoContaDebito(db::Connection &con, int contaDebito)
{
    const qint64 setores = conta(con, "SELECT COUNT(*) FROM SETORES WHERE CONTA_DEB = ?", {contaDebito});
    return recusa(QStringLiteral("A conta para débito %1").arg(contaDebito),
                  lista({{setores, QStringLiteral("setor(es) pago(s) por ela")}}), true);
}

QString UsoSindicato(db::Connection &con, const QString &cnpj, const QString &nome)
{
    const QString c = cnpj.trimmed();
    if (c.isEmpty())
        return QString();
    const qint64 funcionarios = conta(
        con, (QByteArray("SELECT COUNT(*) FROM FUNCIONARIOS WHERE CNPJSIND = ? AND ") + NaoDesligado).constData(), {c});
    return recusa(QStringLiteral("O sindicato ") + (nome.trimmed().isEmpty() ? c : nome.trimmed()),
                  lista({{funcionarios, QStringLiteral("funcionário(s) não desligado(s)")}}), false);
}

bool PodeExcluir(const QString &uso)
{
    if (!uso.isEmpty())
        ShowMessage(uso);
    return uso.isEmpty();
}

} // namespace zuzaz
