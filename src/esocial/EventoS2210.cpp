#include "EventoS2210.h"

namespace zuzaz {

namespace {

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString hora(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HHmm")) : QString();
}

} // namespace

QString tipoAcidenteS13(const QString &tpAcid)
{
    // Leiaute S-1.3 (cat/tpAcid): 1 typical, 2 illness, 3 commuting. A code of the older
    // table 24 ("1.0.01", stored "1001") keeps its group, the first digit.
    const QString t = tpAcid.trimmed();
    if (t.size() > 1 && (t.startsWith(QLatin1Char('1')) || t.startsWith(QLatin1Char('2'))
                         || t.startsWith(QLatin1Char('3'))))
        return t.left(1);
    return t;
}

void gravaS2210(ArquivoEvento &arq, const AcidenteS2210 &a)
{
    auto grupo = [&](const char *nome) {
        arq.separador();
        arq.secao(QString::fromLatin1(nome));
    };
    auto k = [&](const char *chave, const QString &valor) { arq.chave(QString::fromLatin1(chave), valor); };
    arq.secao(QStringLiteral("evtCAT"));
    k("Sequencial", QStringLiteral("0"));
    grupo("ideEvento");
    k("indRetif", a.indRetif);
    k("nrRecibo", QString());
    k("tpAmb", QStringLiteral("1"));
    k("procEmi", QStringLiteral("1"));
    k("verProc", versaoEmissor());
    grupo("ideEmpregador");
    k("tpInsc", QStringLiteral("1"));
    k("nrInsc", a.cnpj);
    grupo("ideVinculo");
    k("cpfTrab", a.cpf);
    k("matricula", a.matricula);
    if (a.matricula.trimmed().isEmpty())
        k("codCateg", a.codCateg);
    grupo("cat");
    k("dtAcid", data(a.dtAcid));
    k("tpAcid", tipoAcidenteS13(a.tpAcid));
    k("hrAcid", hora(a.hrAcid));
    k("hrsTrabAntesAcid", hora(a.hrsTrabAntesAcid));
    k("tpCat", a.tpCat);
    k("indCatObito", a.indCatObito);
    k("dtObito", data(a.dtObito));
    k("indComunPolicia", a.indComunPolicia);
    k("codSitGeradora", a.codSitGeradora);
    k("iniciatCAT", a.iniciatCAT);
    k("obsCAT", a.obsCAT);
    grupo("localAcidente");
    k("tpLocal", a.tpLocal);
    k("dscLocal", a.dscLocal);
    k("tpLograd", a.tpLograd);
    k("dscLograd", a.dscLograd);
    k("nrLograd", a.nrLograd);
    k("complemento", a.complemento);
    k("bairro", a.bairro);
    k("cep", a.cep);
    k("codMunic", a.codMunic);
    k("uf", a.uf);
    k("pais", a.pais);
    k("codPostal", a.codPostal);
    if (!a.nrInscLocal.trimmed().isEmpty()) {
        grupo("ideLocalAcid");
        k("tpInsc", a.tpInscLocal);
        k("nrInsc", a.nrInscLocal);
    }
    grupo("parteAtingida");
    k("codParteAting", a.codParteAting);
    k("lateralidade", a.lateralidade);
    grupo("agenteCausador");
    k("codAgntCausador", a.codAgntCausador);
    grupo("atestado");
    k("dtAtendimento", data(a.dtAtendimento));
    k("hrAtendimento", hora(a.hrAtendimento));
    k("indInternacao", a.indInternacao);
    k("durTrat", a.durTrat);
    k("indAfast", a.indAfast);
    k("dscLesao", a.dscLesao);
    k("dscCompLesao", a.dscCompLesao);
    k("diagProvavel", a.diagProvavel);
    k("codCID", a.codCID);
    k("observacao", a.observacao);
    grupo("emitente");
    k("nmEmit", a.emitente.nome);
    k("ideOC", a.emitente.ideOC);
    k("nrOC", a.emitente.nrOC);
    k("ufOC", a.emitente.ufOC);
    if (!a.nrRecCatOrig.trimmed().isEmpty()) {
        grupo("catOrigem");
        k("nrRecCatOrig", a.nrRecCatOrig);
    }
}

} // namespace zuzaz
