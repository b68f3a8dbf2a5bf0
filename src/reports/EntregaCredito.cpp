#include "EntregaCredito.h"

#include "DMRelatorios.h"
#include "RegrasRelZuzaz.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

QString FiltroEntregaCredito(qint64 lote, const QString &remessa)
{
    QString filtro = QStringLiteral("LOTE=%1 and ").arg(lote);
    const QString r = remessa.trimmed();
    if (r.isEmpty())
        return filtro + QStringLiteral("(remerssa='' or remerssa is null)");
    QString aspas = r;
    aspas.replace(QLatin1Char('\''), QStringLiteral("''"));
    return filtro + QStringLiteral("remerssa = '") + aspas + QLatin1Char('\'');
}

std::optional<EntregaCredito> PreparaEntregaCredito(TDMRelat &relat, bool soLote, const QString &bancoEmpresa)
{
    ClientDataSet &folha = *relat.CDS_Zuzaz;
    ClientDataSet &resumo = *relat.CDS_ResLotes;
    if (!folha.active() || MesRelatorio.isEmpty()) {
        ShowMessage(TextoNenhumSelecionado);
        return std::nullopt;
    }
    folha.setFiltered(false);
    EntregaCredito e;
    e.mesAno = MesRelatorio;
    e.banco = bancoEmpresa.trimmed();
    const bool temLote = resumo.active() && !resumo.isEmpty();
    if (temLote) {
        e.lote = int(resumo.fieldByName(QStringLiteral("LOTE")).asInteger());
        e.remessa = resumo.fieldByName(QStringLiteral("REMERSSA")).asString().trimmed();
    }
    if (soLote && temLote) {
        folha.setFilter(FiltroEntregaCredito(e.lote, e.remessa));
        folha.setFiltered(true);
    }
    if (folha.isEmpty() || (soLote && !temLote)) {
        ShowMessage(TextoNenhumSelecionado);
        return std::nullopt;
    }
    folha.first();
    return e;
}

} // namespace zuzaz
