#include "TabelasDoMes.h"

#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

QString texto(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString validade(const QDate &inicio, const QDate &fim)
{
    if (inicio.isValid() && fim.isValid())
        return QStringLiteral("vale de %1 a %2").arg(texto(inicio), texto(fim));
    if (fim.isValid())
        return QStringLiteral("vale até %1").arg(texto(fim));
    return QStringLiteral("vale a partir de %1").arg(texto(inicio));
}

} // namespace

QString AvisoTabelaForaDoMes(db::Connection &c, int numeroTabela, const QDate &diaDoMes)
{
    const QDate primeiro(diaDoMes.year(), diaDoMes.month(), 1);
    const QDate ultimo(diaDoMes.year(), diaDoMes.month(), primeiro.daysInMonth());
    const auto t = c.execute(QStringLiteral("SELECT DATAINI, DATAFIM FROM TABPARAMETROS WHERE NUMERO = ?"), {numeroTabela});
    if (t.rows.empty())
        return QString();
    const QDate inicio = t.rows[0][0].toDate();
    const QDate fim = t.rows[0][1].toDate();
    const bool comeca = !inicio.isValid() || inicio <= ultimo;
    const bool dura = !fim.isValid() || fim >= primeiro;
    if (comeca && dura)
        return QString();
    const QString mes = primeiro.toString(QStringLiteral("MM/yyyy"));
    QString aviso = QStringLiteral("A tabela de parâmetros nº %1 (INSS, IRRF e salário mínimo) %2 e não vale para o mês "
                                   "%3: a tabela do mês está desatualizada.")
                        .arg(numeroTabela)
                        .arg(validade(inicio, fim), mes);
    const auto outra = c.execute(QStringLiteral("SELECT FIRST 1 NUMERO FROM TABPARAMETROS WHERE NUMERO <> ? AND DATAINI <= ? "
                                                "AND (DATAFIM IS NULL OR DATAFIM >= ?) ORDER BY DATAINI DESC, NUMERO"),
                                 {numeroTabela, ultimo, primeiro});
    if (!outra.rows.empty())
        aviso += QStringLiteral(" A tabela nº %1 vale para %2: escolha-a no cadastro da empresa.")
                     .arg(outra.rows[0][0].toInt())
                     .arg(mes);
    else
        aviso += QStringLiteral(" Cadastre a tabela de parâmetros em vigor em %1.").arg(mes);
    return aviso;
}

bool ConfirmacaoTabelas::confirma(db::Connection &c, int numeroTabela, const QDate &diaDoMes)
{
    const QString chave = QStringLiteral("%1|%2").arg(numeroTabela).arg(diaDoMes.toString(QStringLiteral("MMyyyy")));
    if (chave == m_confirmado)
        return true;
    const QString aviso = AvisoTabelaForaDoMes(c, numeroTabela, diaDoMes);
    if (aviso.isEmpty())
        return true;
    if (!prompter().confirm(aviso + QStringLiteral("\n\nCalcular assim mesmo com a tabela nº %1?").arg(numeroTabela),
                            QStringLiteral("Cálculo")))
        return false;
    m_confirmado = chave;
    return true;
}

} // namespace zuzaz
