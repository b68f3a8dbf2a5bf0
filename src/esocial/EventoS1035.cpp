#include "EventoS1035.h"

#include "EventosTabela.h"

namespace zuzaz {

QStringList faltasS1035(const CargoES &cargo, const QString &modo)
{
    QStringList faltas = faltasIdentificacaoCargo(cargo, modo);
    if (ehExclusao(modo))
        return faltas;
    if (!cargo.dataLei.isValid())
        faltas << QStringLiteral("26-Data da lei");
    if (cargo.sitCarr != QLatin1String("1") && cargo.sitCarr != QLatin1String("2")
        && cargo.sitCarr != QLatin1String("3"))
        faltas << QStringLiteral("27-Situação");
    return faltas;
}

void gravaS1035(ArquivoEvento &arq, const QString &prefixo, const CargoES &cargo, const QString &modo)
{
    gravaIdeCargo(arq, QStringLiteral("ideCarreira"), QStringLiteral("codCarreira"),
                  QStringLiteral("S1035_") + prefixo.trimmed() + cargo.codigo, cargo);
    if (!ehExclusao(modo)) {
        arq.secao(QStringLiteral("dadosCarreira"));
        arq.chave(QStringLiteral("dscCarreira"), cargo.nome);
        arq.chave(QStringLiteral("leiCarr"), cargo.lei);
        arq.chave(QStringLiteral("dtLeiCarr"),
                  cargo.dataLei.isValid() ? cargo.dataLei.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        arq.chave(QStringLiteral("sitCarr"), cargo.sitCarr);
    }
    arq.linhaVazia();
}

} // namespace zuzaz
