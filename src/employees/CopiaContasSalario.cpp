/*
 * Adds the bank account on each employee's row to the account list unless the same account is
 * there already. The listed accounts are read once into a set of text keys; each employee row with
 * a bank is then looked up in it and, when missing, appended, posted and applied. One audited
 * transaction spans the loop, so an exception undoes the rows applied before it and reaches the
 * caller.
 */
#include "CopiaContasSalario.h"

#include "data/Auditoria.h"
#include "data/Dados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <stdexcept>

namespace zuzaz {

namespace {

QString parte(const QVariant &v)
{
    return v.toString().trimmed().toUpper();
}

// The account as the lists are compared: employee, company, bank, agency and account.
QString chave(const QVariant &matFun, const QVariant &empresa, const QVariant &banco, const QVariant &agencia,
              const QVariant &conta)
{
    // The separator keeps neighbouring parts apart: agency "12" with account "3" gives "12|3",
    // while "1" with "23" gives "1|23".
    return QStringList{parte(matFun), parte(empresa), parte(banco), parte(agencia), parte(conta)}.join(QLatin1Char('|'));
}

} // namespace

bool CopiaContasLigada(const QString &pasta)
{
    return QFileInfo::exists(QDir(pasta).filePath(ArquivoCopiaContas));
}

ResultadoCopiaContas CopiaContasSalario(TDMDados &dados, ClientDataSet &contas,
                                        const std::function<void(int, int)> &avanca)
{
    db::Connection &con = dados.TOLV.connection();
    // The loop reads these columns by position, so their order must stay in step with f[0] to
    // f[8].
    const db::QueryResult funcs = con.execute(QStringLiteral(
        "select CODIGO, EMP, NOME, BCOSAL, AGESAL, DVAGESAL, CTASAL, DIGCTA, TIPOCTADEP from FUNCIONARIOS "
        "where BCOSAL <> '' and BCOSAL is not null order by EMP, CODIGO"));
    QSet<QString> existentes;
    for (const db::Row &r :
         con.execute(QStringLiteral("select MATFUN, EMPRESA, BANCO, AGENCIA, CONTA from FUNCIONARIOS_CTASAL")).rows)
        existentes.insert(chave(r[0], r[1], r[2], r[3], r[4]));

    ResultadoCopiaContas resultado;
    resultado.comConta = int(funcs.rows.size());
    contas.close();
    contas.setCommandText(QStringLiteral("select * from funcionarios_ctasal where codigo = -1"));
    contas.open();

    iniciaTransacaoAuditada(dados);
    int feitos = 0;
    try {
        for (const db::Row &f : funcs.rows) {
            // The check digits and the account type are not in the key, so an account that differs
            // in those alone counts as present.
            const QString k = chave(f[0], f[1], f[3], f[4], f[6]);
            if (!existentes.contains(k)) {
                contas.append();
                const std::pair<const char *, QVariant> valores[] = {
                    {"MATFUN", f[0]}, {"EMPRESA", f[1]}, {"BANCO", f[3]},   {"AGENCIA", f[4]},
                    {"DVAGENCIA", f[5]}, {"CONTA", f[6]}, {"DIGITO", f[7]}, {"TIPOCTA", f[8]},
                };
                for (const auto &[campo, valor] : valores)
                    contas.fieldByName(QString::fromLatin1(campo)).setValue(valor);
                contas.post();
                try {
                    // Applied row by row, so that an exception can be tied to the employee being
                    // copied.
                    contas.applyUpdates(0);
                } catch (const std::exception &e) {
                    throw std::runtime_error(
                        QStringLiteral("A conta de salário do funcionário %1 - %2 (empresa %3) não foi copiada: %4\n"
                                       "Nenhuma conta foi copiada.")
                            .arg(f[0].toString(), f[2].toString().trimmed(), f[1].toString(),
                                 QString::fromUtf8(e.what()))
                            .toStdString());
                }
                existentes.insert(k);
                ++resultado.copiadas;
            }
            if (avanca)
                avanca(++feitos, resultado.comConta);
        }
        con.commit();
    } catch (...) {
        // A failing commit may already have ended the transaction, so its state is checked before
        // the rollback.
        if (con.inTransaction())
            con.rollback();
        contas.cancelUpdates();
        contas.close();
        throw;
    }
    contas.close();
    return resultado;
}

} // namespace zuzaz
