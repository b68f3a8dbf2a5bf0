#include "ResumosSetorLote.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QMap>

namespace zuzaz::relat {

namespace {

const QString FormatoValor = QStringLiteral("#,##0.00");

void reabre(ClientDataSet &cds, db::Connection &connection, const QString &sql)
{
    cds.close();
    cds.setConnection(&connection);
    cds.setCommandText(sql);
}

} // namespace

QString sqlResumoSetor()
{
    // The sector's name is an outer join: a row is never lost for a name.
    return QStringLiteral(
        "select f.CODSET, st.NOMESETOR, r.CODRDE, t.DESCRICAO, r.TIPORDE, f.LOTE,"
        " sum(r.VALREM) as REMMUN, sum(r.VALDES) as DESCTO from RDEGERAL r"
        " inner join FOLGERAL f on (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)"
        " inner join SETUSU su on (su.CODIGO = f.CODSET and su.EMPRESA = f.EMPRESA and su.CODUSU = :wusu"
        " and su.IMPRIM = 0)"
        " left join SETORES st on (st.CODIGO = f.CODSET and st.EMPRESA = f.EMPRESA)"
        " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
        " where r.MESANO = :wmes and r.EMPRESA = :wemp"
        " group by f.CODSET, st.NOMESETOR, r.CODRDE, t.DESCRICAO, r.TIPORDE, f.LOTE"
        " order by 1, 3");
}

QString sqlBasesSetor()
{
    return QStringLiteral(
        "select sum(f.BASEMP) as BEMP, sum(f.BASINSS) as BINSS, sum(f.BASFGTS) as BFGTS, sum(f.SALMAT) as SMAT,"
        " sum(f.SALFAM) as SFAM, sum(f.INSS) as VLINSS from FOLGERAL f"
        " where f.MESANO = :wmes and f.EMPRESA = :wemp and f.CODSET = :wset");
}

void abreResumoSetor(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa,
                     qint64 usuario)
{
    reabre(cds, connection, sqlResumoSetor());
    cds.paramByName(QStringLiteral("wmes")).setAsString(mes);
    cds.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    cds.paramByName(QStringLiteral("wusu")).setAsInteger(usuario);
    cds.open();
    for (const char *c : {"REMMUN", "DESCTO"})
        cds.fieldByName(QString::fromLatin1(c)).setDisplayFormat(FormatoValor);
    cds.setIndexFieldNames(QStringLiteral("CODSET;CODRDE"));
}

void abreBasesSetor(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa,
                    const QString &setor)
{
    reabre(cds, connection, sqlBasesSetor());
    cds.paramByName(QStringLiteral("wmes")).setAsString(mes);
    cds.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    cds.paramByName(QStringLiteral("wset")).setAsString(setor);
    cds.open();
    for (const char *c : {"BEMP", "BINSS", "BFGTS", "SMAT", "SFAM", "VLINSS"})
        cds.fieldByName(QString::fromLatin1(c)).setDisplayFormat(FormatoValor);
}

void defineResumoLote(ClientDataSet &cds)
{
    cds.close();
    cds.clearFieldDefs();
    cds.addFieldDef(QStringLiteral("COD"), FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 40);
    cds.addFieldDef(QStringLiteral("VALREM"), FieldType::Currency);
    cds.addFieldDef(QStringLiteral("VALDES"), FieldType::Currency);
    cds.createDataSet();
    for (const char *c : {"VALREM", "VALDES"})
        cds.fieldByName(QString::fromLatin1(c)).setDisplayFormat(FormatoValor);
}

void preencheResumoLote(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa,
                        const QSet<int> &funcionarios, bool complementar)
{
    defineResumoLote(cds);
    const auto r = connection.execute(
        QStringLiteral("select r.MATFUN, r.CODRDE, t.DESCRICAO, r.VALREM, r.VALDES from RDEGERAL r"
                       " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
                       " where r.MESANO = ? and r.EMPRESA = ? and ")
            + (complementar ? QStringLiteral("r.TIPORDE = 9") : QStringLiteral("r.TIPORDE <> 9")),
        {mes, empresa});
    struct Linha {
        QString descricao;
        Currency rem, des;
    };
    QMap<QString, Linha> linhas;
    for (const auto &row : r.rows) {
        if (!funcionarios.contains(row[0].toInt()))
            continue;
        Linha &l = linhas[row[1].toString().trimmed()];
        if (l.descricao.isEmpty())
            l.descricao = row[2].toString().trimmed();
        l.rem += Currency::fromVariant(row[3]).value_or(Currency());
        l.des += Currency::fromVariant(row[4]).value_or(Currency());
    }
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
        cds.append();
        cds.fieldByName(QStringLiteral("COD")).setAsString(it.key());
        cds.fieldByName(QStringLiteral("DESCRICAO")).setAsString(it->descricao);
        cds.fieldByName(QStringLiteral("VALREM")).setAsCurrency(it->rem);
        cds.fieldByName(QStringLiteral("VALDES")).setAsCurrency(it->des);
        cds.post();
    }
    cds.first();
}

} // namespace zuzaz::relat
