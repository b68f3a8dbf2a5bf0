#include "ExclusaoAvulsa.h"

#include "EnvioExclusao.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

QStringList eventosExcluiveis()
{
    return {QStringLiteral("S-1200"), QStringLiteral("S-1202"), QStringLiteral("S-1210"), QStringLiteral("S-2299"),
            QStringLiteral("S-2240")};
}

QStringList legendasEventosExcluiveis()
{
    return {QStringLiteral("S-1200 - Remuneração de trabalhador vinculado ao Regime Geral de Previd. Social"),
            QStringLiteral("S-1202 - Remuneração de servidor vinculado a Regime Próprio de Previd. Social"),
            QStringLiteral("S-1210 - Pagamentos de Rendimentos do Trabalho"),
            QStringLiteral("S-2299 - Desligamento"),
            QStringLiteral("S-2240 - Condições Ambientais do Trabalho - Agentes Nocivos")};
}

QString mesAnoExclusao(int mesIndice, int ano)
{
    return StrZero(mesIndice + 1, 2) + StrZero(ano, 4);
}

EventoS3000 exclusaoDaPagina(const QString &evento, const QString &recibo, const QString &mesAno,
                             const QString &cpf, const QString &pis, const QString &categoria)
{
    EventoS3000 ev;
    const QString tipo = evento.trimmed();
    ev.tpEvento = tipo;
    ev.nrRecEvt = recibo.trimmed();
    ev.cpfTrab = cpf;
    const QString categ = categoria.trimmed();
    const bool semNis = tipo == QLatin1String("S-1210") || categ == QLatin1String("901")
        || categ == QLatin1String("903") || categ == QLatin1String("904");
    if (!semNis)
        ev.nisTrab = pis;
    periodoDaExclusao(ev, mesAno);
    return ev;
}

ExclusaoAvulsa::ExclusaoAvulsa(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

ResultadoExclusaoAvulsa ExclusaoAvulsa::exclui(int matFun, const QString &evento, const QString &recibo,
                                               const QString &mesAno)
{
    ResultadoExclusaoAvulsa res;
    if (!envia)
        return res;
    auto recusa = [&](const QString &m) {
        res.motivo = m;
        ShowMessage(m);
        return res;
    };
    if (matFun <= 0)
        return recusa(QStringLiteral("Escolha o funcionário do evento a excluir"));
    if (!eventosExcluiveis().contains(evento.trimmed()))
        return recusa(QStringLiteral("Escolha o evento a excluir"));
    if (recibo.trimmed().isEmpty())
        return recusa(QStringLiteral("Informe o número do recibo do evento a excluir"));
    TrabalhadorExclusao t;
    if (!leTrabalhadorExclusao(m_conn, empresa, matFun, t))
        return recusa(QStringLiteral("Funcionário ") + QString::number(matFun)
                      + QStringLiteral(" não encontrado no cadastro da empresa"));
    if (valida && !valida())
        return res;
    EventoS3000 ev = exclusaoDaPagina(evento, recibo, mesAno, t.cpf, t.pis, t.categoria);
    if (!enviaExclusao(m_esocial, m_conn, envia, empresa, verProc, ev, mesAno, matFun, evento.trimmed()))
        return res;
    res.enviado = true;
    return res;
}

} // namespace zuzaz
