#include "CodigosSIGA.h"

#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "statutory/ValoresLidos.h"

namespace zuzaz {

QString CargoInformadoSIGA(const QDate &dataSiga)
{
    if (!dataSiga.isValid())
        return QString();
    return QStringLiteral("Cargo informado ao siga em..: ") + dataSiga.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" Impossivel alterar");
}

QString CodigoSigaPadrao(int tipoSiga, const QString &codigoCargo)
{
    return StrZero(tipoSiga, 5) + codigoCargo.trimmed();
}

int AtualizaCodigosSIGA(db::Connection &con, int empresa, int tabela)
{
    db::TransactionScope tr(con);
    int n = 0;
    for (const auto &row : con.execute(QStringLiteral("SELECT TIPO, SIGACOD FROM SIGA_CARGOS")).rows) {
        const QString sigaCod = lido::texto(row[1]);
        const QString codigo = sigaCod.mid(5, 10);
        if (codigo.isEmpty())
            continue;
        n += int(con.execute(QStringLiteral("UPDATE CARGOSSALARIOS SET TIPO_SIGA = ?, COD_SIGA = ? "
                                            "WHERE CODIGO = ? AND EMPRESA = ? AND TABELA = ?"),
                             {row[0].toInt(), sigaCod, codigo, empresa, tabela})
                     .rowsAffected);
    }
    con.execute(QStringLiteral("UPDATE FUNCIONARIOS F SET F.TIPO_SIGA = (SELECT C.TIPO_SIGA FROM CARGOSSALARIOS C "
                               "  WHERE C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP AND C.TABELA = ?) "
                               "WHERE F.EMP = ? AND EXISTS (SELECT 1 FROM CARGOSSALARIOS C "
                               "  WHERE C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP AND C.TABELA = ?)"),
                {tabela, empresa, tabela});
    tr.commit();
    return n;
}

void SalvaClassificacaoSIGA(db::Connection &con, int empresa, int matfun, const ClassificacaoSIGA &c)
{
    con.execute(QStringLiteral("UPDATE FUNCIONARIOS F SET F.TIPO_CARGO = ?, F.TIPO_SIGA = ?, F.SIGA_CLASSE = ?, "
                               "  F.ORGAO_SIGA = (SELECT S.ORGAO_SIGA FROM SETORES S "
                               "                  WHERE S.CODIGO = F.SETOR AND S.EMPRESA = F.EMP) "
                               "WHERE F.CODIGO = ? AND F.EMP = ?"),
                {c.tipoCargo, c.tipoSiga, c.classe, matfun, empresa});
}

} // namespace zuzaz
