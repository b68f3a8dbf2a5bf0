/*
 * Runs the two parameterised queries behind an employee's bank accounts and copies one account
 * into the employee row as the salary account. The datasets belong to the caller, who opens the
 * accounts first and then activates the one at the cursor. Nothing is posted here.
 */
#include "RegrasContasFuncionario.h"

#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

QString LegendaAtivarConta(const QString &conta)
{
    return QStringLiteral("Ativar Conta..: ") + conta + QStringLiteral(" Para Receber Salário");
}

void AbreContasFuncionario(ClientDataSet &contas, int matFun, int empresa)
{
    // The old rows are closed first, and the parameters are filled after the text that names them
    // and before open() runs it.
    contas.close();
    contas.setCommandText(
        QStringLiteral("select * from funcionarios_ctasal where matfun = :WMAT and empresa = :WEMP"));
    contas.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    contas.paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
    contas.open();
}

void AbreTiposConta(ClientDataSet &tipos, const QString &banco)
{
    tipos.close();
    tipos.setCommandText(QStringLiteral("select * from tiposcontas where banco = :WBANCO"));
    tipos.paramByName(QStringLiteral("WBANCO")).setAsString(banco);
    tipos.open();
}

bool AtivaContaSalario(ClientDataSet &contas, ClientDataSet &funcionario)
{
    // Both guards come before edit(), so a refusal leaves the employee row in the state it had.
    if (!contas.active() || contas.isEmpty() || contas.state() != DataSetState::Browse)
        return false;
    // A first employee still being inserted may sit in a dataset that counts as empty, so Insert
    // state is accepted there.
    if (!funcionario.active() || (funcionario.isEmpty() && funcionario.state() != DataSetState::Insert))
        return false;
    if (funcionario.state() != DataSetState::Edit && funcionario.state() != DataSetState::Insert)
        funcionario.edit();
    const std::pair<const char *, const char *> copias[] = {
        {"CONTA", "CTASAL"},   {"AGENCIA", "AGESAL"}, {"DVAGENCIA", "DVAGESAL"},
        {"BANCO", "BCOSAL"},   {"DIGITO", "DIGCTA"},  {"TIPOCTA", "TIPOCTADEP"},
    };
    for (const auto &[de, para] : copias)
        funcionario.fieldByName(QString::fromLatin1(para))
            .setValue(contas.fieldByName(QString::fromLatin1(de)).value());
    return true;
}

} // namespace zuzaz
