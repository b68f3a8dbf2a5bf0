#include "EventoS2190.h"

namespace zuzaz {

void gravaS2190(ArquivoEvento &a, const QString &modoLancamento, const QString &verProc, const QString &cnpj,
                const QList<RegistroPreliminar> &registros)
{
    const auto data = [](const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    gravaCabecalhoEvento(a, QStringLiteral("[evtAdmPrelim]"), modoLancamento, verProc, cnpj);
    for (const RegistroPreliminar &r : registros) {
        a.separador();
        a.secao(QStringLiteral("infoRegPrelim"));
        a.chave(QStringLiteral("cpfTrab"), r.cpf);
        a.chave(QStringLiteral("dtNascto"), data(r.nascimento));
        a.chave(QStringLiteral("dtAdm"), data(r.admissao));
    }
}

} // namespace zuzaz
