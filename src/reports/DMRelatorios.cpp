#include "DMRelatorios.h"

#include "data/Dados.h"

namespace zuzaz {

TDMRelat *DMRelat = nullptr;

TDMRelat::TDMRelat(QObject *parent)
    : DataModule(QStringLiteral("DMRelat"), parent)
{
    const QString logSql = QStringLiteral("SELECT * FROM ESP_LOG WHERE ID_LOG= :WID");
    if (DMDados) {
        const Chain log = namedChain(QStringLiteral("Log_CDS"), QStringLiteral("Log_DS"), DMDados->TOLV_LOG, logSql,
                                     QStringLiteral("ESP_LOG"), QStringLiteral("CODIGO"));
        Log_CDS = log.cds;
        Log_DS = log.ds;
    } else {
        // Without the main module (tests of other datasets) the chain exists unconnected.
        Log_CDS = new ClientDataSet(QStringLiteral("Log_CDS"), this);
        Log_CDS->setCommandText(logSql);
        Log_CDS->setUpdateTable(QStringLiteral("ESP_LOG"));
        Log_CDS->setKeyFields(QStringLiteral("CODIGO"));
        Log_DS = new DataSource(Log_CDS, this);
        Log_DS->setObjectName(QStringLiteral("Log_DS"));
    }

    const QString folhaSql = QStringLiteral(
        "select f.*, fu.CPF, c.NOMECARGO, tc.DESCRICAO as NOMECONTRATO, sec.NOMESEC, "
        "cd.BANCO as BANCO_DEB, cd.AGENCIA as AGENCIA_DEB, cd.CONTA as CONTA_DEB "
        "from FOLGERAL f "
        "join FUNCIONARIOS fu on fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA "
        "join SETUSU su on su.CODIGO = f.CODSET and su.EMPRESA = f.EMPRESA and su.CODUSU = :wusu "
        "and su.IMPRIM = 0 "
        "left join CONTA_DEB cd on cd.CODIGO = su.CONTA_DEB "
        "left join TIPOCONTRATO tc on tc.CODIGO = f.CODCON and tc.EMPRESA = :wemp "
        "left join SECRETARIAS sec on sec.CODIGO = substring(f.CODSET from 1 for 3) and sec.EMPRESA = :wemp "
        "left join CARGOSSALARIOS c on c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMPRESA and c.TABELA = :wtab "
        "where f.MESANO = :wmes and f.EMPRESA = :wemp "
        "order by f.NOME, f.MATFUN");
    if (DMDados) {
        const Chain folha = chain(QStringLiteral("Zuzaz"), DMDados->TOLV, folhaSql, QStringLiteral("FOLGERAL"),
                                  QStringLiteral("MATFUN;EMPRESA;MESANO"));
        CDS_Zuzaz = folha.cds;
        DS_Zuzaz = folha.ds;
    } else {
        CDS_Zuzaz = new ClientDataSet(QStringLiteral("CDS_Zuzaz"), this);
        CDS_Zuzaz->setCommandText(folhaSql);
        CDS_Zuzaz->setUpdateTable(QStringLiteral("FOLGERAL"));
        CDS_Zuzaz->setKeyFields(QStringLiteral("MATFUN;EMPRESA;MESANO"));
        DS_Zuzaz = new DataSource(CDS_Zuzaz, this);
        DS_Zuzaz->setObjectName(QStringLiteral("DS_Zuzaz"));
        // Reaches the main database once the main module exists.
        CDS_Zuzaz->beforeOpen = [](ClientDataSet &cds) {
            if (!cds.connection() && DMDados)
                cds.setConnection(&DMDados->TOLV.connection());
        };
    }
    CDS_Zuzaz->persistentField(QStringLiteral("SIT_ES")).onGetText = [](const Field &f) {
        const QString v = f.asString();
        if (v == QLatin1String("0"))
            return QStringLiteral("A Enviar ");
        if (v == QLatin1String("1"))
            return QStringLiteral("Aceito   ");
        if (v == QLatin1String("9"))
            return QStringLiteral("Pag Conf.");
        return QStringLiteral("A Enviar  ");
    };
}

} // namespace zuzaz
