#include "EnvioExclusao.h"

#include "ESocialDM.h"
#include "EstadoESocial.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

bool leTrabalhadorExclusao(db::Connection &conn, int empresa, int matFun, TrabalhadorExclusao &t)
{
    const auto f = conn.execute(QStringLiteral("select CPF, PIS, ES2200_152 from FUNCIONARIOS where CODIGO = ? "
                                               "and EMP = ?"),
                                {matFun, empresa});
    if (f.rows.empty())
        return false;
    auto texto = [](const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); };
    t.cpf = texto(f.rows[0][0]);
    t.pis = texto(f.rows[0][1]);
    t.categoria = texto(f.rows[0][2]);
    return true;
}

bool enviaERegistra(TDM_ESocial &esocial, const LoteS1200::Enviador &envia, const QString &evento,
                    const monitor::VarianteEnvio &variante, const std::function<bool(ArquivoEvento &)> &escreve,
                    const QString &mesAno, int matFun, const QString &arquivoLog, const QString &referencia,
                    monitor::ResultadoEnvio *resultado, const GravaJunto &junto)
{
    EstadoESocial &e = estadoESocial();
    e.wMesAno = mesAno;
    e.wMatFun = matFun;
    e.wProtocolo.clear();
    e.wXmlGerado.clear();
    const monitor::Envio envio = envia(evento, variante, escreve);
    if (resultado)
        *resultado = envio.resultado;
    if (!envio.respondido())
        return false;
    gravaControleJunto(esocial, mesAno, e.wXmlGerado, arquivoLog, e.wProtocolo, referencia, matFun, junto);
    return true;
}

void gravaControleJunto(TDM_ESocial &esocial, const QString &mesAno, const QString &nomeXml, const QString &arquivo,
                        const QString &protocolo, const QString &evento, int matFun, const GravaJunto &junto)
{
    db::Connection *conn = esocial.Controle_CDS->connection();
    if (!junto || !conn) {
        esocial.GravaControle(mesAno, nomeXml, arquivo, protocolo, evento, matFun);
        return;
    }
    try {
        db::TransactionScope t(*conn);
        junto(*conn);
        esocial.GravaControle(mesAno, nomeXml, arquivo, protocolo, evento, matFun);
        // A refused log row (already shown to the clerk) keeps the sender's row unwritten too.
        if (esocial.Controle_CDS->changeCount() > 0)
            throw Abort{};
        t.commit();
    } catch (...) {
        // The log row was not kept: nothing of it stays pending for a later save.
        if (esocial.Controle_CDS->active())
            esocial.Controle_CDS->cancelUpdates();
        throw;
    }
}

bool enviaExclusao(TDM_ESocial &esocial, db::Connection &conn, const LoteS1200::Enviador &envia, int empresa,
                   const QString &verProc, EventoS3000 &ev, const QString &mesAno, int matFun,
                   const QString &eventoReferencia, monitor::ResultadoEnvio *resultado)
{
    ev.verProc = verProc;
    const auto emp = conn.execute(QStringLiteral("select CNPJ from EMPRESA where CODIGO = ?"), {empresa});
    if (!emp.rows.empty() && !emp.rows[0][0].isNull())
        ev.cnpj = emp.rows[0][0].toString();
    return enviaERegistra(esocial, envia, QStringLiteral("S3000"), monitor::varianteTabela(QStringLiteral("S3000")),
                          [&](ArquivoEvento &) { return esocial.GeraS3000(ev); }, mesAno, matFun,
                          QStringLiteral("S-3000"), eventoReferencia, resultado);
}

ResultadoExclusaoTrabalhador excluiEventoTrabalhador(TDM_ESocial &esocial, db::Connection &conn,
                                          const LoteS1200::Enviador &envia, const std::function<bool()> &valida,
                                          int empresa, const QString &verProc, const QStringList &eventos)
{
    ResultadoExclusaoTrabalhador res;
    auto recusa = [&](const QString &motivo) {
        res.motivo = motivo;
        ShowMessage(motivo);
        return res;
    };
    ClientDataSet &c = *esocial.Controle_CDS;
    if (!envia)
        return res;
    if (!c.active() || c.isEmpty())
        return recusa(QStringLiteral("Exclusão (S-3000) não enviada: escolha no histórico o envio a excluir."));
    const QString arquivo = c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed();
    const QString recibo = c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed();
    const QString mesAno = c.fieldByName(QStringLiteral("MESANO")).asString().trimmed();
    const int matFun = int(c.fieldByName(QStringLiteral("MATFUN")).asInteger());
    if (!eventos.contains(arquivo))
        return recusa(QStringLiteral("Exclusão (S-3000) não enviada: a linha escolhida do histórico é um envio ")
                      + (arquivo.isEmpty() ? QStringLiteral("sem evento") : arquivo) + QStringLiteral(", não ")
                      + eventos.join(QStringLiteral("/")) + QLatin1Char('.'));
    TrabalhadorExclusao t;
    if (!leTrabalhadorExclusao(conn, empresa, matFun, t))
        return recusa(QStringLiteral("Exclusão (S-3000) não enviada: o funcionário ") + QString::number(matFun)
                      + QStringLiteral(" não é desta empresa."));
    if (recibo.isEmpty())
        return recusa(QStringLiteral("Exclusão (S-3000) não enviada: o envio do ") + arquivo
                      + QStringLiteral(" do funcionário ") + QString::number(matFun)
                      + QStringLiteral(" ainda não tem recibo (consulte o protocolo antes)."));
    if (valida && !valida())
        return res;
    EventoS3000 ev = exclusaoDoEnvio(arquivo, recibo, mesAno, t.cpf, t.pis, t.categoria);
    res.enviado = enviaExclusao(esocial, conn, envia, empresa, verProc, ev, mesAno, matFun, arquivo);
    return res;
}

bool consultaEMarca(const std::function<void(const GravaJunto &)> &consulta, const GravaJunto &aceito)
{
    if (!consulta)
        return false;
    EstadoESocial &e = estadoESocial();
    e.wRecibo.clear();
    bool marcado = false;
    consulta([&](db::Connection &c) {
        if (e.wRecibo.isEmpty())
            return;
        aceito(c);
        marcado = true;
    });
    return marcado;
}

} // namespace zuzaz
