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
    criaListaDepositos();
}

void TDMRelat::criaListaDepositos()
{
    CDS_ArqBco = new ClientDataSet(QStringLiteral("CDS_ArqBco"), this);
    DS_ArqBco = new DataSource(CDS_ArqBco, this);
    DS_ArqBco->setObjectName(QStringLiteral("DS_ArqBco"));
    ClientDataSet &cds = *CDS_ArqBco;
    cds.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    cds.addFieldDef(QStringLiteral("NOME"), FieldType::String, 50);
    cds.addFieldDef(QStringLiteral("CPF"), FieldType::String, 11);
    cds.addFieldDef(QStringLiteral("BCOSAL"), FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("AGESAL"), FieldType::String, 5);
    cds.addFieldDef(QStringLiteral("DVAGESAL"), FieldType::String, 1);
    cds.addFieldDef(QStringLiteral("TIPOCTADEP"), FieldType::String, 4);
    cds.addFieldDef(QStringLiteral("CTASAL"), FieldType::String, 14);
    cds.addFieldDef(QStringLiteral("DIGCTA"), FieldType::String, 1);
    cds.addFieldDef(QStringLiteral("LIQUIDO"), FieldType::Currency);
    cds.addFieldDef(QStringLiteral("IMPRIM"), FieldType::String, 1);
    cds.addFieldDef(QStringLiteral("LINHA"), FieldType::Integer);
    cds.addFieldDef(QStringLiteral("BRUTO"), FieldType::Currency);
    cds.addFieldDef(QStringLiteral("SETOR"), FieldType::String, 9);
    cds.addFieldDef(QStringLiteral("MESANO"), FieldType::String, 6);
    cds.persistentField(QStringLiteral("MATFUN")).setDisplayLabel(QStringLiteral("Código"));
    cds.persistentField(QStringLiteral("CPF")).setEditMask(QStringLiteral("000.000.000-00;0;_"));
    cds.persistentField(QStringLiteral("BCOSAL")).setDisplayLabel(QStringLiteral("Banco"));
    cds.persistentField(QStringLiteral("AGESAL")).setDisplayLabel(QStringLiteral("Agência"));
    cds.persistentField(QStringLiteral("DVAGESAL")).setDisplayLabel(QStringLiteral("DV"));
    cds.persistentField(QStringLiteral("TIPOCTADEP")).setDisplayLabel(QStringLiteral("Tipo"));
    cds.persistentField(QStringLiteral("CTASAL")).setDisplayLabel(QStringLiteral("Conta"));
    cds.persistentField(QStringLiteral("DIGCTA")).setDisplayLabel(QStringLiteral("DV"));
    cds.persistentField(QStringLiteral("IMPRIM")).setDisplayLabel(QStringLiteral("Creditar"));
    cds.persistentField(QStringLiteral("LINHA")).setDisplayLabel(QStringLiteral("Linha"));
    for (const char *valor : {"LIQUIDO", "BRUTO"}) {
        Field &f = cds.persistentField(QLatin1String(valor));
        f.setDefaultValue(QVariant::fromValue(Currency()));
        f.setDisplayFormat(QStringLiteral("##,##0.00"));
    }
    cds.persistentField(QStringLiteral("LIQUIDO")).setDisplayLabel(QStringLiteral("Líquido"));
    cds.persistentField(QStringLiteral("BRUTO")).setDisplayLabel(QStringLiteral("Bruto"));
    cds.createDataSet();
}

void TDMRelat::GravaArqBco(const Currency &Valor)
{
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    ClientDataSet &lista = *CDS_ArqBco;
    if (!lista.active())
        lista.createDataSet();
    lista.append();
    for (const char *campo : {"AGESAL", "DVAGESAL", "BCOSAL"})
        lista.fieldByName(QLatin1String(campo)).setValue(func.fieldByName(QLatin1String(campo)).value());
    lista.fieldByName(QStringLiteral("MATFUN")).setValue(func.fieldByName(QStringLiteral("CODIGO")).value());
    for (const char *campo : {"NOME", "CTASAL", "CPF", "DIGCTA"})
        lista.fieldByName(QLatin1String(campo)).setValue(func.fieldByName(QLatin1String(campo)).value());
    lista.fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(Valor);
    lista.fieldByName(QStringLiteral("IMPRIM")).setAsString(QStringLiteral("S"));
    lista.post();
}

} // namespace zuzaz
