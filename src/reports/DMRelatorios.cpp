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

    // Read-only lists on the main connection (unconnected without the main module).
    auto lista = [this](ClientDataSet *&cds, DataSource *&ds, const QString &sufixo, const QString &sql,
                        const QString &tabela, const QString &chaves) {
        if (DMDados) {
            const Chain c = chain(sufixo, DMDados->TOLV, sql, tabela, chaves);
            cds = c.cds;
            ds = c.ds;
            return;
        }
        cds = new ClientDataSet(QStringLiteral("CDS_") + sufixo, this);
        cds->setCommandText(sql);
        ds = new DataSource(cds, this);
        ds->setObjectName(QStringLiteral("DS_") + sufixo);
    };
    lista(CDS_Associados, DS_Associados, QStringLiteral("Associados"),
          QStringLiteral("SELECT F.CODIGO, F.NOME, S.NOMESETOR, C.NOMECARGO, F.CNPJSIND FROM FUNCIONARIOS F "
                         "JOIN SETORES S ON S.CODIGO = F.SETOR AND S.EMPRESA = F.EMP "
                         "JOIN CARGOSSALARIOS C ON C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP AND C.TABELA = :wtab "
                         "WHERE F.CNPJSIND = :wcnpj AND F.EMP = :wemp ORDER BY F.NOME"),
          QStringLiteral("FUNCIONARIOS"), QStringLiteral("CODIGO"));
    lista(CDS_Contrib, DS_Contrib, QStringLiteral("Contrib"),
          QStringLiteral("SELECT R.MATFUN, F.NOME, F.CTPS, F.SERIE, R.VALOR, F.CNPJSIND, R.CODRDE, F.ADMISSAO, "
                         "S.NOME AS SINDICATO, S.CNPJ FROM RDEGERAL R "
                         "JOIN FUNCIONARIOS F ON F.CODIGO = R.MATFUN AND F.EMP = R.EMPRESA "
                         "JOIN SINDICATOS S ON S.CNPJ = F.CNPJSIND "
                         "WHERE R.MESANO = :wmes AND R.EMPRESA = :wemp "
                         "AND R.CODRDE = COALESCE(CAST(:wcod AS CHAR(3)), S.CODRDE) "
                         "ORDER BY S.CNPJ, F.NOME"),
          QStringLiteral("RDEGERAL"), QStringLiteral("MATFUN;MESANO;CODRDE"));
    lista(CDS_RemDesc, DS_RemDesc, QStringLiteral("RemDesc"),
          QStringLiteral("SELECT * FROM TABREMDESC WHERE CODIGO > '502' AND EMPRESA = :wemp ORDER BY DESCRICAO"),
          QStringLiteral("TABREMDESC"), QStringLiteral("CODIGO;EMPRESA"));
}

} // namespace zuzaz
