#include "EventoS2230.h"

namespace zuzaz {

void gravaS2230(ArquivoEvento &arq, const AfastamentoS2230 &a)
{
    auto vazias = [&](std::initializer_list<const char *> chaves) {
        for (const char *k : chaves)
            arq.chave(QString::fromLatin1(k), QString());
    };
    arq.secao(QStringLiteral("evtAfastTemp"));
    arq.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    arq.separador();
    arq.secao(QStringLiteral("ideEvento"));
    arq.chave(QStringLiteral("indRetif"), a.indRetif);
    arq.chave(QStringLiteral("nrRecibo"), QString());
    arq.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    arq.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    arq.chave(QStringLiteral("verProc"), a.verProc);
    arq.separador();
    arq.secao(QStringLiteral("ideEmpregador"));
    arq.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    arq.chave(QStringLiteral("nrInsc"), a.cnpj);
    arq.separador();
    arq.secao(QStringLiteral("ideVinculo"));
    arq.chave(QStringLiteral("cpfTrab"), a.cpf);
    arq.chave(QStringLiteral("nisTrab"), a.pis);
    arq.chave(QStringLiteral("matricula"), a.matricula);
    arq.chave(QStringLiteral("codCateg"), a.codCateg);
    arq.separador();
    arq.secao(QStringLiteral("iniAfastamento"));
    arq.chave(QStringLiteral("dtIniAfast"), a.dtIniAfast.isValid() ? a.dtIniAfast.toString(QStringLiteral("dd/MM/yyyy"))
                                                                  : QString());
    arq.chave(QStringLiteral("codMotAfast"), a.codMotAfast);
    arq.chave(QStringLiteral("infoMesmoMtv"), a.infoMesmoMtv);
    arq.chave(QStringLiteral("tpAcidTransito"), a.tpAcidTransito);
    arq.chave(QStringLiteral("observacao"), a.observacao);
    arq.separador();
    arq.secao(QStringLiteral("infoAtestado1"));
    arq.chave(QStringLiteral("codCID"), a.codCID);
    arq.chave(QStringLiteral("qtdDiasAfast"), a.qtdDiasAfast);
    arq.separador();
    arq.secao(QStringLiteral("emitente1"));
    vazias({"nmEmit", "ideOC", "nrOc", "ufOC"});
    arq.separador();
    arq.secao(QStringLiteral("infoCessao"));
    vazias({"cnpjCess", "infOnus"});
    arq.separador();
    arq.secao(QStringLiteral("infoMandSind"));
    vazias({"cnpjSind", "infOnusRemun"});
    arq.separador();
    arq.secao(QStringLiteral("infoRetif"));
    vazias({"origRetif", "tpProc", "nrProc"});
    arq.separador();
    arq.secao(QStringLiteral("fimAfastamento"));
    arq.linha(QStringLiteral("dtTermAfast=  "));
}

} // namespace zuzaz
