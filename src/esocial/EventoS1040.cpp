#include "EventoS1040.h"

#include "EventosTabela.h"

namespace zuzaz {

QStringList faltasS1040(const CargoES &cargo, const QString &modo)
{
    return faltasS1030(cargo, modo);
}

void gravaS1040(ArquivoEvento &arq, const QString &prefixo, const CargoES &cargo, const QString &modo)
{
    gravaIdeCargo(arq, QStringLiteral("ideFuncao"), QStringLiteral("codFuncao"), prefixo.trimmed() + cargo.codigo, cargo);
    arq.separador();
    if (ehExclusao(modo))
        return;
    arq.secao(QStringLiteral("dadosFuncao"));
    arq.chave(QStringLiteral("dscFuncao"), cargo.nome);
    arq.chave(QStringLiteral("codCBO"), cargo.cbo);
    arq.separador();
}

} // namespace zuzaz
