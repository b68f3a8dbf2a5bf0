#include "EnvioExclusao.h"

#include "CamposEvento.h"
#include "ESocialDM.h"
#include "EstadoESocial.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"
#include "data/RotinasDialogos.h"
#include "data/Sessao.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <optional>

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

namespace {

// The "being sent" row of one event.
struct EnvioEmCurso {
    int empresa = 0;
    QString arquivo, referencia, mesAno;
    int matFun = 0;
    std::vector<QVariant> chave() const { return {empresa, arquivo, referencia, mesAno, matFun}; }
};

const QString OndeEnvio = QStringLiteral(" where EMPRESA = ? and ARQUIVO = ? and REFERENCIA = ? and MESANO = ? "
                                         "and MATFUN = ?");

// The question before sending again an event whose earlier send was never answered.
bool reenviaEmCurso(db::Connection &conn, const EnvioEmCurso &envio)
{
    const auto r = conn.execute(QStringLiteral("select INICIO from ES_ENVIANDO") + OndeEnvio, envio.chave());
    if (r.rows.empty())
        return true;
    const QDateTime inicio = r.rows[0][0].toDateTime();
    QString evento = envio.arquivo;
    if (!envio.referencia.isEmpty())
        evento += QStringLiteral(" (") + envio.referencia + QLatin1Char(')');
    if (envio.matFun != 0)
        evento += QStringLiteral(" do funcionário ") + QString::number(envio.matFun);
    if (envio.mesAno.size() == 6)
        evento += QStringLiteral(" de ") + envio.mesAno.left(2) + QLatin1Char('/') + envio.mesAno.mid(2);
    return ConfirmaSimNao(QStringLiteral("O ") + evento + QStringLiteral(" foi entregue ao monitor")
                              + (inicio.isValid() ? QStringLiteral(" em ")
                                                        + inicio.toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm"))
                                                  : QString())
                              + QStringLiteral(" e a resposta não foi registrada. Confira no monitor se o evento "
                                               "foi recebido: um novo envio pode gerar o evento em dobro.\n\n"
                                               "Enviar de novo?"),
                          QStringLiteral("Esocial"));
}

// The row written only when there is none, committed on its own: false, with nothing
// written, when one is there (or inside a caller's transaction, where a refused write
// is not tried). The send's usual case, one round trip to the database fewer than
// looking first.
bool marcaSeLivre(db::Connection &conn, const EnvioEmCurso &envio)
{
    if (conn.inTransaction())
        return false;
    std::vector<QVariant> p = envio.chave();
    p.push_back(QDateTime::currentDateTime());
    p.push_back(sessao().CodUsuario);
    try {
        // The insert travels with the commit (nobody needs its count): a row already there
        // makes the commit fail, and nothing is written.
        db::TransactionScope t(conn);
        db::AdiaEscritas adia(conn);
        conn.execute(QStringLiteral("insert into ES_ENVIANDO (EMPRESA, ARQUIVO, REFERENCIA, MESANO, MATFUN, INICIO, "
                                    "CODUSU) values (?, ?, ?, ?, ?, ?, ?)"),
                     p);
        t.commit();
        return true;
    } catch (const db::DbError &e) {
        if (e.gdsCode() == 335544665L /* isc_unique_key_violation */ || e.gdsCode() == 335544349L /* isc_no_dup */)
            return false;
        throw;
    }
}

// Committed on its own before the event is handed over.
void marcaEmCurso(db::Connection &conn, const EnvioEmCurso &envio)
{
    std::vector<QVariant> p = envio.chave();
    p.push_back(QDateTime::currentDateTime());
    p.push_back(sessao().CodUsuario);
    conn.execute(QStringLiteral("update or insert into ES_ENVIANDO (EMPRESA, ARQUIVO, REFERENCIA, MESANO, MATFUN, "
                                "INICIO, CODUSU) values (?, ?, ?, ?, ?, ?, ?) "
                                "matching (EMPRESA, ARQUIVO, REFERENCIA, MESANO, MATFUN)"),
                 p);
}

// Held, when the caller holds writes, until the next statement or the commit.
void tiraEmCurso(db::Connection &conn, const EnvioEmCurso &envio)
{
    db::escreveSemContagem(conn, QStringLiteral("delete from ES_ENVIANDO") + OndeEnvio, envio.chave());
}

// The results after which the monitor cannot have received the event.
bool nadaEntregue(monitor::ResultadoEnvio r)
{
    using R = monitor::ResultadoEnvio;
    return r == R::NaoApagou || r == R::Recusado || r == R::NaoGravou || r == R::ErroComando || r == R::SemEvento
        || r == R::MonitorAusente;  // no monitor took the command: it and the event were withdrawn
}

} // namespace

bool enviaERegistra(TDM_ESocial &esocial, const LoteS1200::Enviador &envia, const QString &evento,
                    const monitor::VarianteEnvio &variante, const std::function<bool(ArquivoEvento &)> &escreve,
                    const QString &mesAno, int matFun, const QString &arquivoLog, const QString &referencia,
                    monitor::ResultadoEnvio *resultado, const GravaJunto &junto, const GravaJunto &depois,
                    bool noConjunto)
{
    EstadoESocial &e = estadoESocial();
    db::Connection *conn = esocial.Controle_CDS->connection();
    const EnvioEmCurso emCurso{sessao().CodEmpresa, arquivoLog, referencia, mesAno, matFun};
    if (conn && !marcaSeLivre(*conn, emCurso)) {
        if (!reenviaEmCurso(*conn, emCurso)) {
            if (resultado)
                *resultado = monitor::ResultadoEnvio::EmCurso;
            return false;
        }
        marcaEmCurso(*conn, emCurso);
    }
    e.wMesAno = mesAno;
    e.wMatFun = matFun;
    e.wProtocolo.clear();
    e.wXmlGerado.clear();
    const monitor::Envio envio = envia(evento, variante, escreve);
    if (resultado)
        *resultado = envio.resultado;
    if (!envio.respondido()) {
        if (conn && nadaEntregue(envio.resultado))
            tiraEmCurso(*conn, emCurso);
        return false;
    }
    // The writes of the log row's transaction that nobody reads back travel together with
    // its commit; the "being sent" row goes after the log row, in the same transaction.
    std::optional<db::AdiaEscritas> adia;
    if (conn)
        adia.emplace(*conn);
    gravaControleJunto(esocial, mesAno, e.wXmlGerado, arquivoLog, e.wProtocolo, referencia, matFun, junto,
                       [&](db::Connection &c) {
                           if (depois)
                               depois(c);
                           tiraEmCurso(c, emCurso);
                       },
                       noConjunto);
    return true;
}

void copiaRegistroParaOutroVinculo(db::Connection &c, int matFun, const QString &mesAno, const QString &arquivoLog,
                                   int outro, const QString &pastaXml)
{
    db::escreveSemContagem(
        c,
        QStringLiteral("insert into ES_CONTROLE (ARQUIVO, DATA_ENV, HORA_ENV, NOME_XML, PROTOCOLO, MATFUN, MESANO, "
                       "SIT_ES, PERAPUR, EVENTO, RETORNO, CODUSU, PASTA_XML) select ARQUIVO, DATA_ENV, HORA_ENV, "
                       "NOME_XML, PROTOCOLO, cast(? as integer), MESANO, SIT_ES, PERAPUR, EVENTO, RETORNO, CODUSU, "
                       "coalesce(cast(? as varchar(100)), PASTA_XML) from ES_CONTROLE where CODIGO = (select "
                       "max(CODIGO) from ES_CONTROLE where MATFUN = ? and MESANO = ? and ARQUIVO = ?)"),
        {outro, pastaXml.isEmpty() ? QVariant() : QVariant(pastaXml), matFun, mesAno, arquivoLog});
}

void gravaControleJunto(TDM_ESocial &esocial, const QString &mesAno, const QString &nomeXml, const QString &arquivo,
                        const QString &protocolo, const QString &evento, int matFun, const GravaJunto &junto,
                        const GravaJunto &depois, bool noConjunto)
{
    db::Connection *conn = esocial.Controle_CDS->connection();
    if ((!junto && !depois) || !conn) {
        esocial.GravaControle(mesAno, nomeXml, arquivo, protocolo, evento, matFun);
        return;
    }
    if (!noConjunto) {
        // The log row first: its answer goes as a blob, which a block of held writes cannot
        // carry, so the writes held after it all go together with the commit.
        db::TransactionScope t(*conn);
        esocial.GravaControleNaTransacao(*conn, mesAno, nomeXml, arquivo, protocolo, evento, matFun);
        if (junto)
            junto(*conn);
        if (depois)
            depois(*conn);
        t.commit();
        return;
    }
    try {
        db::TransactionScope t(*conn);
        if (junto)
            junto(*conn);
        esocial.GravaControle(mesAno, nomeXml, arquivo, protocolo, evento, matFun);
        // A refused log row (already shown to the clerk) keeps the sender's row unwritten too.
        if (esocial.Controle_CDS->changeCount() > 0)
            throw Abort{};
        if (depois)
            depois(*conn);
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
    // ideEmpregador/nrInsc and ideTrabalhador/cpfTrab (TS_cnpj, TS_cpf): eSocial refuses
    // wrong check digits; nothing is handed to the monitor.
    QStringList documentos;
    confereDocumento(documentos, ev.cnpj, Documento::CNPJ, QStringLiteral("CNPJ da empresa"));
    if (!ev.cpfTrab.trimmed().isEmpty())
        confereDocumento(documentos, ev.cpfTrab, Documento::CPF, QStringLiteral("CPF do funcionário"));
    if (!documentos.isEmpty()) {
        if (resultado)
            *resultado = monitor::ResultadoEnvio::Recusado;
        ShowMessage(QStringLiteral("Exclusão (S-3000) não enviada: informe o ") + documentos.join(QStringLiteral(", "))
                    + QLatin1Char('.'));
        return false;
    }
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
