#include "GuiasRecolhimento.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QSet>
#include <algorithm>

namespace zuzaz {

namespace {

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

std::optional<Currency> talvez(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return Currency::fromVariant(v);
}

int mesDe(const QString &mesAno)
{
    return mesAno.left(2).toInt();
}

int anoDe(const QString &mesAno)
{
    return mesAno.mid(2, 4).toInt();
}

// The month whose dates a collection month takes: the 13th salary December's, the first
// instalment November's.
int mesCivil(int mes)
{
    return mes == 13 ? 12 : mes == 14 ? 11 : mes;
}

QDate ultimoDia(int ano, int mes)
{
    const QDate d(ano, mes, 1);
    return d.isValid() ? QDate(ano, mes, d.daysInMonth()) : QDate();
}

// Day `dia` of the month after (ano, mes); the last day when that month is shorter.
QDate noMesSeguinte(int ano, int mes, int dia)
{
    const QDate primeiro = QDate(ano, mes, 1).addMonths(1);
    if (!primeiro.isValid())
        return {};
    return QDate(primeiro.year(), primeiro.month(), std::min(dia, primeiro.daysInMonth()));
}

Currency campo(ClientDataSet &cds, const char *nome)
{
    return cds.fieldByName(QString::fromLatin1(nome)).asCurrency();
}

} // namespace

SomasDarf SomaDarf(db::Connection &con, qint64 empresa, const QString &mesAno)
{
    const auto r = con.executeNamed(
        QStringLiteral(
            "select"
            " (select coalesce(sum(f.INSS), 0) from FOLGERAL f where f.MESANO = :wmes and f.EMPRESA = :wemp),"
            " (select coalesce(sum(f.IRRF), 0) from FOLGERAL f where f.MESANO = :wmes and f.EMPRESA = :wemp),"
            " (select coalesce(sum(coalesce(r.INSS, 0) + coalesce(r.INSSDEC, 0)), 0) from RESCISOES r"
            "   where r.MESANO = :wmes and r.EMPRESA = :wemp),"
            " (select coalesce(sum(r.IRRF), 0) from RESCISOES r where r.MESANO = :wmes and r.EMPRESA = :wemp),"
            " (select coalesce(sum(r.DECIMO), 0) from RESCISOES r where r.MESANO = :wmes and r.EMPRESA = :wemp),"
            " (select coalesce(sum(i.VALOR), 0) from RDEGERAL i"
            "   inner join TABREMDESC t on (t.CODIGO = i.CODRDE and t.EMPRESA = i.EMPRESA)"
            "   where i.MESANO = :wmes and i.EMPRESA = :wemp and t.INC_PIS = 'S'),"
            " (select coalesce(sum(i.VALOR), 0) from RDERES i"
            "   inner join RESCISOES r on (r.CODIGO = i.CODIGO and r.EMPRESA = i.EMPRESA and r.VIARES = i.VIARES)"
            "   inner join TABREMDESC t on (t.CODIGO = i.CODRDE and t.EMPRESA = i.EMPRESA)"
            "   where r.MESANO = :wmes and r.EMPRESA = :wemp and t.INC_PIS = 'S'),"
            " (select coalesce(sum(p.IR_VALOR), 0) from TERCEIROS_FIN p where p.MESANO = :wmes and p.EMPRESA = :wemp)"
            " from RDB$DATABASE"),
        {{QStringLiteral("wmes"), mesAno}, {QStringLiteral("wemp"), empresa}});
    const auto &l = r.rows.at(0);
    SomasDarf s;
    s.inss = dinheiro(l[0]) + dinheiro(l[2]);
    s.irrf = dinheiro(l[1]) + dinheiro(l[3]);
    s.decimo = dinheiro(l[4]);
    s.basePis = dinheiro(l[5]) + dinheiro(l[6]);
    s.irTerceiros = dinheiro(l[7]);
    return s;
}

const QStringList &TiposDarf()
{
    static const QStringList t = {QStringLiteral("DARF - IRRF  (Zuzaz Pagto)"), QString::fromUtf8("DARF - IRRF (13º)"),
                                  QStringLiteral("P I S (Zuzaz Pagto)"), QStringLiteral("DARF - IRRF  (Prestadores)")};
    return t;
}

QString ChaveVencimentoDarf(TipoDarf tipo)
{
    switch (tipo) {
    case TipoDarf::Pis:
        return QStringLiteral("VENC_PIS");
    case TipoDarf::IrrfPrestadores:
        return QStringLiteral("VENC_IRTERC");
    default:
        return QStringLiteral("VENC_IRRF");
    }
}

DarfPreparado PreparaDarf(TipoDarf tipo, const SomasDarf &somas, const QVariantMap &empresa,
                          const QString &diaVencimento, const QString &mesRelatorio)
{
    const int mes = mesCivil(mesDe(mesRelatorio));
    const int ano = anoDe(mesRelatorio);
    DarfPreparado d;
    d.cnpj = empresa.value(QStringLiteral("CNPJ")).toString().trimmed();
    d.nome = empresa.value(QStringLiteral("RSOCIAL")).toString().trimmed() + QStringLiteral(" - ")
             + empresa.value(QStringLiteral("FONE")).toString().trimmed();
    d.periodo = ultimoDia(ano, mes);
    switch (tipo) {
    case TipoDarf::IrrfFolha:
        d.codRec = QStringLiteral("0561");
        d.linha1 = QStringLiteral("Referente a Imposto de Renda Retido na Fonte Zuzaz Pagto");
        d.valor = somas.irrf;
        break;
    case TipoDarf::IrrfDecimo:
        d.codRec = QStringLiteral("0561");
        d.linha1 = QString::fromUtf8("Referente a Imposto de Renda Retido na Fonte Zuzaz Décimo");
        d.valor = somas.irrf;
        break;
    case TipoDarf::Pis:
        d.codRec = QStringLiteral("8301");
        d.valor = somas.basePis.percent(dinheiro(empresa.value(QStringLiteral("PERC_PIS"))));
        break;
    case TipoDarf::IrrfPrestadores:
        d.codRec = QStringLiteral("0588");
        d.valor = somas.irTerceiros;
        break;
    }
    d.total = d.valor;
    bool ok = false;
    const int dia = diaVencimento.left(2).trimmed().toInt(&ok);
    if (ok && dia >= 1 && dia <= 31 && d.periodo.isValid())
        d.vencto = noMesSeguinte(ano, mes, dia);
    else
        d.aviso = tipo == TipoDarf::Pis ? QStringLiteral("Dia de Vencimento do PIS não definido nos parametros do sistema")
                  : tipo == TipoDarf::IrrfPrestadores
                      ? QStringLiteral("Dia de Vencimento do IR Terceiros não definido nos parametros do sistema")
                      : QStringLiteral("Dia de Vencimento do IRRF não definido nos parametros do sistema");
    return d;
}

DatasGuia DatasDaGuia(const QString &mesAno)
{
    const int mes = mesCivil(mesDe(mesAno));
    const int ano = anoDe(mesAno);
    DatasGuia d;
    d.apuracao = ultimoDia(ano, mes);
    if (d.apuracao.isValid()) {
        d.irrfVenc = noMesSeguinte(ano, mes, 20);
        d.pisVenc = noMesSeguinte(ano, mes, 25);
    }
    return d;
}

void ConfiguraGuias(ClientDataSet &guias, db::Connection *con)
{
    guias.setConnection(con);
    guias.setCommandText(QStringLiteral("select * from GUIAS_REC where EMPRESA = :wemp and MESANO = :wmes"));
    guias.setUpdateTable(QStringLiteral("GUIAS_REC"));
    guias.setKeyFields(QStringLiteral("CODIGO"));
}

QString GeraGuiasAno(db::Connection &con, qint64 empresa, const QString &mesRelatorio)
{
    const QString ano = mesRelatorio.mid(2, 4);
    db::TransactionScope t(con);
    const auto existentes = con.execute(
        QStringLiteral("select MESANO from GUIAS_REC where EMPRESA = ? and substring(MESANO from 3 for 4) = ?"),
        {empresa, ano});
    QSet<QString> tem;
    for (const auto &l : existentes.rows)
        tem.insert(l[0].toString());
    if (tem.contains(mesRelatorio))
        return QStringLiteral("O mês ") + mesRelatorio.left(2) + QLatin1Char('/') + ano
               + QStringLiteral(" já tem os dados de recolhimento: nada foi gerado.");
    for (int i = 1; i <= 13; ++i) {
        const QString mes = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + ano;
        if (tem.contains(mes))
            continue;
        const DatasGuia d = DatasDaGuia(mes);
        con.execute(QStringLiteral("insert into GUIAS_REC (EMPRESA, MESANO, COD_IRRF, COD_PIS, APURACAO, IRRF_VENC, PIS_VENC)"
                                   " values (?, ?, '0561', '8301', ?, ?, ?)"),
                    {empresa, mes, d.apuracao, d.irrfVenc, d.pisVenc});
    }
    t.commit();
    return {};
}

ValoresGuia CalculaValoresGuia(db::Connection &con, qint64 empresa, const QString &mesRelatorio,
                               const QString &mesFolha)
{
    ValoresGuia v;
    const auto pis = con.execute(QStringLiteral("select sum(r.VALREM - r.VALDES) from RDEGERAL r"
                                                " inner join TABREMDESC t on (t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA)"
                                                " where r.MESANO = ? and r.EMPRESA = ? and t.INC_PIS = 'S'"),
                                 {mesRelatorio, empresa});
    v.basePis = talvez(pis.rows.at(0)[0]);
    const auto ir = con.execute(QStringLiteral("select sum(IRRF) from FOLGERAL where MESANO = ? and EMPRESA = ?"),
                                {mesFolha, empresa});
    v.irrf = talvez(ir.rows.at(0)[0]);
    return v;
}

void AplicaValoresGuia(ClientDataSet &guia, const ValoresGuia &valores, const Currency &percPis)
{
    if (valores.basePis)
        guia.fieldByName(QStringLiteral("PIS_BASE")).setAsCurrency(*valores.basePis);
    const Currency base = campo(guia, "PIS_BASE");
    if (base > Currency())
        guia.fieldByName(QStringLiteral("PIS_VALOR")).setAsCurrency(base.percent(percPis));
    if (valores.irrf)
        guia.fieldByName(QStringLiteral("IRRF_VALOR")).setAsCurrency(*valores.irrf);
    AtualizaTotaisGuia(guia);
}

void AtualizaTotaisGuia(ClientDataSet &guia)
{
    guia.fieldByName(QStringLiteral("IRRF_TOTAL"))
        .setAsCurrency(campo(guia, "IRRF_VALOR") + campo(guia, "IRRF_JUROS") + campo(guia, "IRRF_MULTA"));
    guia.fieldByName(QStringLiteral("PIS_TOTAL"))
        .setAsCurrency(campo(guia, "PIS_VALOR") + campo(guia, "PIS_JUROS") + campo(guia, "PIS_MULTA"));
}

} // namespace zuzaz
