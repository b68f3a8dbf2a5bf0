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
    k("verProc", a.verProc);
    grupo("ideEmpregador");
    k("tpInsc", QStringLiteral("1"));
    k("nrInsc", a.cnpj);
    grupo("ideVinculo");
    k("cpfTrab", a.cpf);
    k("nisTrab", a.pis);
    k("matricula", a.matricula);
    k("codCateg", a.codCateg);
    grupo("cat");
    k("dtAcid", data(a.dtAcid));
    k("tpAcid", a.tpAcid);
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
    k("codAmb", a.codAmb);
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
    grupo("ideLocalAcid");
    k("tpInsc", a.tpInscLocal);
    k("nrInsc", a.nrInscLocal);
    grupo("parteAtingida01");
    k("codParteAting", a.codParteAting);
    k("lateralidade", a.lateralidade);
    grupo("agenteCausador01");
    k("codAgntCausador", a.codAgntCausador);
    grupo("atestado");
    k("codCNES", a.codCNES);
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
    grupo("catOrigem");
    k("nrRecCatOrig", a.nrRecCatOrig);
}

} // namespace zuzaz
