#include "EventoS1040.h"

#include "EventosTabela.h"

namespace zuzaz {

QStringList faltasS1040(const CargoES &cargo, const QString &modo)
{
    return faltasS1030(cargo, modo);
}

void gravaS1040(ArquivoEvento &arq, const QString &prefixo, const CargoES &cargo, const QString &modo)
{
    arq.secao(QStringLiteral("ideFuncao"));
    arq.chave(QStringLiteral("codFuncao"), prefixo.trimmed() + cargo.codigo);
    arq.chave(QStringLiteral("iniValid"), cargo.iniValid);
    arq.chave(QStringLiteral("fimValid"), cargo.fimValid);
    arq.separador();
    if (ehExclusao(modo))
        return;
    arq.secao(QStringLiteral("dadosFuncao"));
    arq.chave(QStringLiteral("dscFuncao"), cargo.nome);
    arq.chave(QStringLiteral("codCBO"), cargo.cbo);
    arq.separador();
}

} // namespace zuzaz
