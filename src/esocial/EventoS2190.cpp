#include "EventoS2190.h"

namespace zuzaz {

void gravaS2190(ArquivoEvento &a, const QString &modoLancamento, const QString &cnpj,
                const RegistroPreliminar &r)
{
    const auto data = [](const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    // Leiaute S-1.3 (evtAdmPrelim): a non-periodic event, identified by indRetif (an
    // original send); one worker, with registration and category.
    a.linha(QStringLiteral("[evtAdmPrelim]"));
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.chave(QStringLiteral("ModoLancamento"), modoLancamento);
    a.separador();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), QStringLiteral("1"));
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), versaoEmissor());
    a.separador();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), cnpj);
    a.separador();
    a.separador();
    a.secao(QStringLiteral("infoRegPrelim"));
    a.chave(QStringLiteral("cpfTrab"), r.cpf);
    a.chave(QStringLiteral("dtNascto"), data(r.nascimento));
    a.chave(QStringLiteral("dtAdm"), data(r.admissao));
    a.chave(QStringLiteral("matricula"), r.matricula);
    a.chave(QStringLiteral("codCateg"), r.codCateg);
}

} // namespace zuzaz
