#include "EventoS1210.h"

#include "EventoS1010.h"
#include "data/RotinasTexto.h"

namespace zuzaz {

namespace {

const QStringList ChavesRubrica = {QStringLiteral("codRubr"), QStringLiteral("ideTabRubr"),
                                   QStringLiteral("qtdRubr"), QStringLiteral("fatorRubr"),
                                   QStringLiteral("vrUnit"),  QStringLiteral("vrRubr")};

void vazias(ArquivoEvento &a, const QStringList &chaves)
{
    for (const QString &c : chaves)
        a.chave(c, QString());
}

void grupoVazio(ArquivoEvento &a, const QString &grupo, const QStringList &chaves)
{
    a.separador();
    a.secao(grupo);
    vazias(a, chaves);
}

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

Currency liquidoFeriasS1210(Currency liqu01, Currency liqu02, Currency irrf01, Currency irrf02)
{
    return liqu01 + liqu02 + irrf01 + irrf02;
}

void gravaS1210(ArquivoEvento &a, const EventoS1210 &ev)
{
    const bool ferias = ev.tipo == TipoPagamentoS1210::Ferias;
    const bool rescisao = ev.tipo == TipoPagamentoS1210::Rescisao;
    const QString perApur = ev.mesAno.mid(2, 4) + QLatin1Char('-') + ev.mesAno.left(2);
    const QStringList penAlim = {QStringLiteral("cpfBenef"), QStringLiteral("dtNasctoBenef"),
                                 QStringLiteral("nmBenefic"), QStringLiteral("vlrPensao")};

    a.secao(QStringLiteral("evtPgtos"));
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.separador();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), QString::number(ev.indRetif));
    a.chave(QStringLiteral("nrRecibo"), QString());
    a.chave(QStringLiteral("indApuracao"), QStringLiteral("1"));
    a.chave(QStringLiteral("perApur"), perApur);
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), ev.verProc);
    a.separador();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), ev.cnpj);
    a.separador();
    a.secao(QStringLiteral("ideBenef"));
    a.chave(QStringLiteral("cpfBenef"), ev.cpfBenef);
    a.separador();
    a.secao(QStringLiteral("deps"));
    a.chave(QStringLiteral("vrDedDep"), valorS1200(ev.vrDedDep));
    a.separador();
    a.secao(QStringLiteral("infoPgto01"));
    a.chave(QStringLiteral("dtPgto"), data(ev.dtPgto));
    a.chave(QStringLiteral("tpPgto"), ferias ? QStringLiteral("7") : rescisao ? QStringLiteral("2") : QStringLiteral("1"));
    a.chave(QStringLiteral("indResBr"), QStringLiteral("S"));
    a.separador();
    a.secao(QStringLiteral("detPgtoFl01001"));
    a.chave(QStringLiteral("perRef"), rescisao ? QString() : perApur);
    a.chave(QStringLiteral("ideDmDev"), ev.ideDmDev);
    a.chave(QStringLiteral("indPgtoTt"), QStringLiteral("S"));
    a.chave(QStringLiteral("vrLiq"), valorS1200(ev.vrLiq));
    a.chave(QStringLiteral("nrRecArq"), rescisao ? ev.nrRecArq : QString());
    a.separador();
    if (!ferias) {
        // The income-tax block: a payroll declares it only with tax withheld; a
        // termination always, with empty keys when nothing was withheld.
        const QString irrf = valorS1200(ev.irrf);
        if (ev.irrf > Currency()) {
            a.secao(QStringLiteral("retPagtoTot0100101"));
            a.chave(QStringLiteral("codRubr"), QStringLiteral("4"));
            a.chave(QStringLiteral("ideTabRubr"), QString::fromLatin1(TabelaRubricaIRRF));
            a.chave(QStringLiteral("qtdRubr"), QStringLiteral("1"));
            a.chave(QStringLiteral("fatorRubr"), QStringLiteral("1"));
            a.chave(QStringLiteral("vrUnit"), irrf);
            a.chave(QStringLiteral("vrRubr"), irrf);
        } else if (rescisao) {
            a.secao(QStringLiteral("retPagtoTot0100101"));
            vazias(a, ChavesRubrica);
        }
        a.separador();
    }
    a.secao(QStringLiteral("penAlim010010101"));
    vazias(a, penAlim);
    grupoVazio(a, QStringLiteral("infoPgtoParc0100101"), ChavesRubrica);
    grupoVazio(a, QStringLiteral("detPgtoBenPr01"),
               {QStringLiteral("perRef"), QStringLiteral("ideDmDev"), QStringLiteral("indPgtoTt"), QStringLiteral("vrLiq")});
    grupoVazio(a, QStringLiteral("retPgtoTot0101"), ChavesRubrica);
    grupoVazio(a, QStringLiteral("infoPgtoParc010101"), ChavesRubrica);
    a.separador();
    a.secao(QStringLiteral("detPgtoFer011"));
    a.chave(QStringLiteral("codCateg"), ferias ? ev.codCateg : QString());
    a.chave(QStringLiteral("matricula"), ferias ? ev.matricula : QString());
    a.chave(QStringLiteral("dtIniGoz"), ferias ? data(ev.dtIniGoz) : QString());
    a.chave(QStringLiteral("qtDias"), ferias ? QString::number(ev.qtDias) : QString());
    a.chave(QStringLiteral("vrLiq"), ferias ? valorS1200(ev.vrLiq) : QString());
    if (ferias) {
        int n = 0;
        for (const ItemRemuneracao &i : ev.itens) {
            const QString rubrica = codigoRubrica(ev.prefixoRubrica, i.codRde);
            a.separador();
            a.secao(QStringLiteral("detRubrFer011") + StrZero(++n, 2));
            a.chave(QStringLiteral("codRubr"), rubrica);
            a.chave(QStringLiteral("ideTabRubr"), rubrica);
            a.chave(QStringLiteral("qtdRubr"), valorS1200(i.quant));
            a.chave(QStringLiteral("fatorRubr"), QStringLiteral("1"));
            a.chave(QStringLiteral("vrUnit"), valorS1200(i.valor));
            a.chave(QStringLiteral("vrRubr"), valorS1200(i.valor));
        }
    }
    a.separador();
    if (rescisao)
        a.separador();
    a.secao(QStringLiteral("penAlim0110101"));
    vazias(a, penAlim);
    grupoVazio(a, QStringLiteral("detPgtoAnt0101"), {QStringLiteral("codCateg")});
    grupoVazio(a, QStringLiteral("infoPgtoAnt010101"), {QStringLiteral("tpBcIRRF"), QStringLiteral("vrBcIRRF")});
    grupoVazio(a, QStringLiteral("idePgtoExt01"),
               {QStringLiteral("codPais"), QStringLiteral("indNIF"), QStringLiteral("nifBenef"),
                QStringLiteral("dscLograd"), QStringLiteral("nrLograd"), QStringLiteral("complem"),
                QStringLiteral("bairro"), QStringLiteral("nmCid"), QStringLiteral("codPostal")});
    a.linhaVazia();
}

} // namespace zuzaz
