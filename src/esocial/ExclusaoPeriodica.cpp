#include "ExclusaoPeriodica.h"

#include "ESocialDM.h"
#include "EstadoESocial.h"
#include "EnvioExclusao.h"
#include "PeriodoFolha.h"
#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

ExclusaoPeriodica::ExclusaoPeriodica(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

ResultadoExclusao ExclusaoPeriodica::exclui(const LinhaFolhaES &linha, const QString &mesAno)
{
    ResultadoExclusao res;
    res.recusado = true;
    if (!envia)
        return res;
    const QString quem = QStringLiteral("funcionário ") + QString::number(linha.matFun) + QStringLiteral(" - ")
        + linha.nome.trimmed();
    auto recusa = [&](const QString &porque) {
        res.motivo = QStringLiteral("Exclusão (S-3000) não enviada para o ") + quem + QStringLiteral(": ") + porque
            + QLatin1Char('.');
        ShowMessage(res.motivo);
        return res;
    };

    ClientDataSet &c = *m_esocial.Controle_CDS;
    if (!c.active() || c.isEmpty())
        return recusa(QStringLiteral("nenhum envio selecionado no histórico"));
    const QString arquivo = c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed();
    const QString recibo = c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed();
    QString mesAnoEnvio = c.fieldByName(QStringLiteral("MESANO")).asString().trimmed();
    if (mesAnoEnvio.isEmpty())
        mesAnoEnvio = mesAno;
    if (arquivo != QLatin1String("S-1200") && arquivo != QLatin1String("S-1202") && arquivo != QLatin1String("S-1210"))
        return recusa(QStringLiteral("o envio selecionado (") + (arquivo.isEmpty() ? QStringLiteral("sem evento") : arquivo)
                      + QStringLiteral(") não é uma remuneração (S-1200 ou S-1202) nem um pagamento (S-1210)"));
    if (recibo.isEmpty())
        return recusa(QStringLiteral("Numero do Recibo não localizado no envio ") + arquivo + QStringLiteral(" de ")
                      + mesAnoEnvio.left(2) + QLatin1Char('/') + mesAnoEnvio.mid(2)
                      + QStringLiteral("; consulte o protocolo do envio antes de excluí-lo"));
    if (valida && !valida())
        return res;
    if (!VerMesFechado(m_conn, mesAno))
        return res;

    TrabalhadorExclusao t;
    if (!leTrabalhadorExclusao(m_conn, empresa, linha.matFun, t))
        return recusa(QStringLiteral("funcionário não encontrado no cadastro"));
    EventoS3000 ev = exclusaoDoEnvio(arquivo, recibo, mesAnoEnvio, t.cpf, t.pis, t.categoria);
    monitor::ResultadoEnvio resultado{};
    if (!enviaExclusao(m_esocial, m_conn, envia, empresa, verProc, ev, mesAno, linha.matFun, arquivo, &resultado)) {
        if (resultado == monitor::ResultadoEnvio::NaoApagou)
            return recusa(QStringLiteral("o arquivo de retorno anterior não pôde ser excluído"));
        if (resultado == monitor::ResultadoEnvio::Recusado)
            return res;
        if (resultado == monitor::ResultadoEnvio::EmCurso)
            return recusa(QStringLiteral("a exclusão anterior ainda não tem resposta registrada"));
        return recusa(QStringLiteral("o monitor não respondeu"));
    }
    res.recusado = false;
    res.enviado = true;
    if (!reciboDaConsulta(consulta))
        return res;
    res.situacaoFolha = arquivo == QLatin1String("S-1210") ? QStringLiteral("1") : QStringLiteral("0");
    // The event declared every link of the worker whose log holds its receipt (one event per
    // worker and period): each of those payroll rows goes back with it.
    m_conn.execute(QStringLiteral("update FOLGERAL set SIT_ES = ? where EMPRESA = ? and MESANO = ? and (MATFUN = ? "
                                  "or MATFUN in (select MATFUN from ES_CONTROLE where ARQUIVO = ? and MESANO = ? "
                                  "and RECIBO = ?))"),
                   {res.situacaoFolha, empresa, mesAno, linha.matFun, arquivo, mesAnoEnvio, recibo});
    return res;
}

} // namespace zuzaz
