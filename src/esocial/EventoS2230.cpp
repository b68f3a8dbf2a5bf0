#include "EventoS2230.h"

namespace zuzaz {

void gravaS2230(ArquivoEvento &arq, const AfastamentoS2230 &a)
{
    // Leiaute S-1.3 (evtAfastTemp): the worker by CPF and registration (the category only
    // without registration); the leave's start. The certificate (CID, days, issuer) is no
    // longer declared; a key without value is not written.
    auto opcional = [&](const char *chave, const QString &valor) {
        if (!valor.trimmed().isEmpty())
            arq.chave(QString::fromLatin1(chave), valor);
    };
    arq.secao(QStringLiteral("evtAfastTemp"));
    arq.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    arq.separador();
    arq.secao(QStringLiteral("ideEvento"));
    arq.chave(QStringLiteral("indRetif"), a.indRetif);
    arq.chave(QStringLiteral("nrRecibo"), QString());
    arq.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    arq.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    arq.chave(QStringLiteral("verProc"), versaoEmissor());
    arq.separador();
    arq.secao(QStringLiteral("ideEmpregador"));
    arq.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    arq.chave(QStringLiteral("nrInsc"), a.cnpj);
    arq.separador();
    arq.secao(QStringLiteral("ideVinculo"));
    arq.chave(QStringLiteral("cpfTrab"), a.cpf);
    opcional("matricula", a.matricula);
    if (a.matricula.trimmed().isEmpty())
        opcional("codCateg", a.codCateg);
    arq.separador();
    arq.secao(QStringLiteral("iniAfastamento"));
    arq.chave(QStringLiteral("dtIniAfast"), a.dtIniAfast.isValid() ? a.dtIniAfast.toString(QStringLiteral("dd/MM/yyyy"))
                                                                  : QString());
    arq.chave(QStringLiteral("codMotAfast"), a.codMotAfast);
    opcional("infoMesmoMtv", a.infoMesmoMtv);
    opcional("tpAcidTransito", a.tpAcidTransito);
    opcional("observacao", a.observacao);
}

} // namespace zuzaz
