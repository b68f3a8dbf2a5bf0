#include "ResumosSetorLote.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "reports/ConsultasRelatorios.h"
#include "reports/ResumosCalculados.h"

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
    std::vector<ItemPago> itens;
    if (!complementar) {
        QSet<qint64> matriculas;
        for (int f : funcionarios)
            matriculas.insert(f);
        itens = ItensDosFuncionarios(connection, empresa, mes, matriculas);
    } else {
        const auto r = connection.execute(QStringLiteral("select MATFUN, CODRDE, VALREM, VALDES from RDEGERAL"
                                                         " where MESANO = ? and EMPRESA = ? and TIPORDE = 9"),
                                          {mes, empresa});
        for (const auto &row : r.rows)
            if (funcionarios.contains(row[0].toInt()))
                itens.push_back({row[1].toString().trimmed(), Currency::fromVariant(row[2]).value_or(Currency()),
                                 Currency::fromVariant(row[3]).value_or(Currency())});
    }
    for (const LinhaResumoLote &l : ResumoPorLote(itens, DescricoesItens(connection, empresa))) {
        cds.append();
        cds.fieldByName(QStringLiteral("COD")).setAsString(l.cod);
        cds.fieldByName(QStringLiteral("DESCRICAO")).setAsString(l.descricao);
        cds.fieldByName(QStringLiteral("VALREM")).setAsCurrency(l.valRem);
        cds.fieldByName(QStringLiteral("VALDES")).setAsCurrency(l.valDes);
        cds.post();
    }
    cds.first();
}

} // namespace zuzaz::relat

namespace zuzaz::relat {

namespace {

QString colunaMes(int mes)
{
    return QStringLiteral("M%1V").arg(mes, 2, 10, QLatin1Char('0'));
}

} // namespace

void defineResumoAnual(ClientDataSet &cds)
{
    cds.close();
    cds.clearFieldDefs();
    cds.addFieldDef(QStringLiteral("TIPO"), FieldType::String, 20);
    cds.addFieldDef(QStringLiteral("CODRDE"), FieldType::String, 3);
    cds.addFieldDef(QStringLiteral("DESCRDE"), FieldType::String, 40);
    for (int m = 1; m <= 13; ++m)
        cds.addFieldDef(colunaMes(m), FieldType::Currency);
    cds.addFieldDef(QStringLiteral("T99V"), FieldType::Currency);
    cds.createDataSet();
    for (int m = 1; m <= 13; ++m)
        cds.fieldByName(colunaMes(m)).setDisplayFormat(QStringLiteral("#,##0.00"));
    cds.fieldByName(QStringLiteral("T99V")).setDisplayFormat(QStringLiteral("#,##0.00"));
}

void preencheResumoAnual(ClientDataSet &cds, db::Connection &connection, const QString &ano, qint64 empresa)
{
    defineResumoAnual(cds);
    ClientDataSet fonte(QStringLiteral("ResRdeAno_CDS"));
    reabre(fonte, connection, sqlResRdeAno());
    fonte.paramByName(QStringLiteral("wano")).setAsString(ano);
    fonte.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    fonte.open();
    std::vector<ValorAnualItem> valores;
    for (fonte.first(); !fonte.eof(); fonte.next())
        valores.push_back({fonte.fieldByName(QStringLiteral("MES")).asString() + ano,
                           fonte.fieldByName(QStringLiteral("CODRDE")).asString().trimmed(),
                           fonte.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed(),
                           fonte.fieldByName(QStringLiteral("VALOR")).asCurrency()});
    for (const LinhaResumoAnual &l : ResumoAnualItens(valores, LiquidoPorMes(connection, empresa, ano))) {
        cds.append();
        cds.fieldByName(QStringLiteral("TIPO")).setAsString(l.tipo);
        cds.fieldByName(QStringLiteral("CODRDE")).setAsString(l.codRde);
        cds.fieldByName(QStringLiteral("DESCRDE")).setAsString(l.descRde);
        for (int m = 1; m <= 13; ++m)
            if (l.meses[m - 1])
                cds.fieldByName(colunaMes(m)).setAsCurrency(*l.meses[m - 1]);
        if (l.total)
            cds.fieldByName(QStringLiteral("T99V")).setAsCurrency(*l.total);
        cds.post();
    }
    cds.setIndexFieldNames(QStringLiteral("TIPO;CODRDE"));
    cds.first();
}

} // namespace zuzaz::relat

namespace zuzaz::relat {

QString sqlResumoTipoLancamento()
{
    return QStringLiteral(
        "select r.TIPORDE as TIPO, tl.DESCRICAO as NOMETIPO, r.CODRDE, t.DESCRICAO, r.INCINSS, r.INCIRRF, r.INCFGTS,"
        " sum(r.VALREM) as REM, sum(r.VALDES) as DESCTO from RDEGERAL r"
        " inner join FOLGERAL f on (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)"
        " inner join TIPOCONTRATO tc on (tc.CODIGO = f.CODCON and tc.EMPRESA = f.EMPRESA and tc.IMPRIM = 0)"
        " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
        " left join TIPO_LANC tl on (tl.CODIGO = r.TIPORDE)"
        " where r.MESANO = :wmes and r.EMPRESA = :wemp"
        " group by r.TIPORDE, tl.DESCRICAO, r.CODRDE, t.DESCRICAO, r.INCINSS, r.INCIRRF, r.INCFGTS");
}

QString sqlResumoTipoContrato()
{
    return QStringLiteral(
        "select f.CODCON, tc.DESCRICAO as NOMECON, f.CODSET, r.CODRDE, t.DESCRICAO, r.TIPORDE, f.LOTE,"
        " sum(r.VALREM) as REMMUN, sum(r.VALDES) as DESCTO from RDEGERAL r"
        " inner join FOLGERAL f on (f.MATFUN = r.MATFUN and f.EMPRESA = r.EMPRESA and f.MESANO = r.MESANO)"
        " left join TIPOCONTRATO tc on (tc.CODIGO = f.CODCON and tc.EMPRESA = f.EMPRESA)"
        " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
        " where r.MESANO = :wmes and r.EMPRESA = :wemp"
        " group by f.CODCON, tc.DESCRICAO, f.CODSET, r.CODRDE, t.DESCRICAO, r.TIPORDE, f.LOTE");
}

namespace {

void abreMesEmpresa(ClientDataSet &cds, db::Connection &connection, const QString &sql, const QString &mes,
                    qint64 empresa, const QString &ordem, std::initializer_list<const char *> valores)
{
    reabre(cds, connection, sql);
    cds.paramByName(QStringLiteral("wmes")).setAsString(mes);
    cds.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    cds.open();
    for (const char *c : valores)
        cds.fieldByName(QString::fromLatin1(c)).setDisplayFormat(FormatoValor);
    cds.setIndexFieldNames(ordem);
}

} // namespace

void abreResumoTipoLancamento(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa)
{
    abreMesEmpresa(cds, connection, sqlResumoTipoLancamento(), mes, empresa, QStringLiteral("TIPO;CODRDE"),
                   {"REM", "DESCTO"});
}

void abreResumoTipoContrato(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa)
{
    abreMesEmpresa(cds, connection, sqlResumoTipoContrato(), mes, empresa, QStringLiteral("CODCON;CODSET;CODRDE"),
                   {"REMMUN", "DESCTO"});
}

QString sqlResumoComplementar(bool umFuncionario)
{
    // The description and the type's name are outer joins: an item is never lost for a name.
    return QStringLiteral(
               "select r.CODRDE, t.DESCRICAO, r.INCINSS, r.INCIRRF, r.INCFGTS, tl.DESCRICAO as RDETIPO,"
               " sum(r.VALREM) as REM, sum(r.VALDES) as DESCTO from RDEGERAL r"
               " left join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
               " left join TIPO_LANC tl on (tl.CODIGO = r.TIPORDE)"
               " where r.MESANO = :wmes and r.EMPRESA = :wemp and r.TIPORDE = 9")
        + (umFuncionario ? QStringLiteral(" and r.MATFUN = :wmat") : QString())
        + QStringLiteral(" group by r.CODRDE, t.DESCRICAO, r.INCINSS, r.INCIRRF, r.INCFGTS, tl.DESCRICAO");
}

void abreResumoComplementar(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa,
                            std::optional<qint64> matfun)
{
    reabre(cds, connection, sqlResumoComplementar(matfun.has_value()));
    cds.paramByName(QStringLiteral("wmes")).setAsString(mes);
    cds.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    if (matfun)
        cds.paramByName(QStringLiteral("wmat")).setAsInteger(*matfun);
    cds.open();
    for (const char *c : {"REM", "DESCTO"})
        cds.fieldByName(QString::fromLatin1(c)).setDisplayFormat(FormatoValor);
    cds.setIndexFieldNames(QStringLiteral("CODRDE"));
}

} // namespace zuzaz::relat

namespace zuzaz::relat {

QString sqlProvisoes()
{
    return QStringLiteral(
        "select f.MATFUN, fu.NOME, f.BASFGTS, f.PROV_FER, f.PROV_DEC, f.MULTA_FGTS from FOLGERAL f"
        " left join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
        " where f.MESANO = :wmes and f.EMPRESA = :wemp order by fu.NOME, f.MATFUN");
}

QString sqlBasesFuncionarios()
{
    return QStringLiteral(
        "select f.MATFUN, fu.NOME, f.BRUTO, f.BASINSS, f.BASEMP, f.INSS, f.IRRF, f.BASFGTS, f.BASDEC, f.BASFER,"
        " f.BASIRRF, f.SALMAT, f.SALFAM from FOLGERAL f"
        " left join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
        " where f.MESANO = :wmes and f.EMPRESA = :wemp order by fu.NOME, f.MATFUN");
}

void abreProvisoes(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa)
{
    abreMesEmpresa(cds, connection, sqlProvisoes(), mes, empresa, QString(),
                   {"BASFGTS", "PROV_FER", "PROV_DEC", "MULTA_FGTS"});
}

void abreBasesFuncionarios(ClientDataSet &cds, db::Connection &connection, const QString &mes, qint64 empresa)
{
    abreMesEmpresa(cds, connection, sqlBasesFuncionarios(), mes, empresa, QString(),
                   {"BRUTO", "BASINSS", "BASEMP", "INSS", "IRRF", "BASFGTS", "BASDEC", "BASFER", "BASIRRF", "SALMAT",
                    "SALFAM"});
}

} // namespace zuzaz::relat
