#include "EnvioTabelas.h"

#include "ESocialDM.h"
#include "EnvioEvento.h"
#include "EstadoESocial.h"
#include "EventoS1035.h"
#include "EventoS1040.h"
#include "EventosTabela.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

// The situation a row takes once its event went with a protocol.
QString situacaoEnviada()
{
    return ehExclusao(estadoESocial().wModoLancamento) ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

EnvioTabelas::EnvioTabelas(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

monitor::VarianteEnvio EnvioTabelas::variante(const QString &evento)
{
    monitor::VarianteEnvio v = monitor::varianteTabela(evento);
    QString e = evento.toUpper();
    e.remove(QLatin1Char('-'));
    if (e == QLatin1String("S1050") || e == QLatin1String("S1060")) {
        v.aguardar = monitor::VarianteEnvio::Aguardar::Simples;
        v.registraEnvio = true;
        v.mostraRetorno = true;
        v.arquivoResposta = QStringLiteral("SAI") + e.mid(1) + QStringLiteral(".txt");
    }
    return v;
}

ResultadoTabela EnvioTabelas::enviaLinhas(const QString &evento, const QString &arquivoLog,
                                          const QString &nomeLinhas, const QList<Linha> &linhas)
{
    ResultadoTabela res;
    if (linhas.isEmpty()) {
        res.recusado = true;
        res.motivo = QStringLiteral("Nenhum ") + nomeLinhas + QStringLiteral(" com situação \"A Enviar\": o ")
            + arquivoLog + QStringLiteral(" não foi gerado.");
        ShowMessage(res.motivo);
        return res;
    }
    if (!envia || (valida && !valida())) {
        res.recusado = true;
        return res;
    }
    EstadoESocial &e = estadoESocial();
    const monitor::VarianteEnvio v = variante(evento);
    for (const Linha &l : linhas) {
        auto para = [&](const QString &porque) {
            res.interrompido = true;
            res.motivo = QStringLiteral("O envio do ") + arquivoLog + QStringLiteral(" parou em ") + l.quem
                + QStringLiteral(": ") + porque + QLatin1Char('.');
            if (res.enviados > 0)
                res.motivo += QStringLiteral(" Enviados antes: ") + QString::number(res.enviados) + QLatin1Char('.');
            ShowMessage(res.motivo);
            return res;
        };
        e.wMesAno.clear();
        e.wMatFun = 0;
        e.wProtocolo.clear();
        e.wXmlGerado.clear();
        const monitor::Envio envio = envia(evento, v, l.escreve);
        if (!envio.respondido()) {
            if (envio.resultado == monitor::ResultadoEnvio::Recusado && res.enviados == 0) {
                res.recusado = true;
                return res;
            }
            return para(envio.resultado == monitor::ResultadoEnvio::NaoApagou
                            ? QStringLiteral("o arquivo de retorno anterior não pôde ser excluído")
                            : QStringLiteral("o monitor não respondeu"));
        }
        // The log row and the row's situation: both or neither.
        try {
            db::TransactionScope transacao(m_conn);
            const int controle =
                m_esocial.GravaControle(QString(), e.wXmlGerado, arquivoLog, e.wProtocolo, QString(), 0);
            if (!e.wProtocolo.isEmpty())
                l.marca(controle);
            transacao.commit();
        } catch (...) {
            // The log's dataset holds the row the rolled-back apply wrote: read it again.
            if (m_esocial.Controle_CDS->active())
                m_esocial.Controle_CDS->refresh();
            throw;
        }
        if (e.wProtocolo.isEmpty())
            return para(QStringLiteral("o monitor não devolveu protocolo (veja o Retorno)"));
        ++res.enviados;
    }
    return res;
}

namespace {

// Refuses an event eSocial no longer receives (leiaute S-1.x removed S-1030 to S-1060),
// saying where its data now goes; nothing is checked, written or recorded.
bool naoRecebido(const QString &evento, ResultadoTabela &res)
{
    const QString m = monitor::eventoNaoRecebido(evento);
    if (m.isEmpty())
        return false;
    res.recusado = true;
    res.motivo = m;
    ShowMessage(m);
    return true;
}

// Refuses the send when any row lacks what the event requires, naming each one.
bool confere(const QString &arquivoLog, const QStringList &recusas, ResultadoTabela &res)
{
    if (recusas.isEmpty())
        return true;
    res.recusado = true;
    res.motivo = mensagemRecusa(arquivoLog, recusas);
    ShowMessage(res.motivo);
    return false;
}

} // namespace

ResultadoTabela EnvioTabelas::enviaCargo(const QString &evento, const CargoES &cargo)
{
    const bool carreira = evento.contains(QLatin1String("1035"));
    const QString log = carreira ? QStringLiteral("S-1035") : QStringLiteral("S-1030");
    const QString modo = estadoESocial().wModoLancamento;
    ResultadoTabela res;
    if (naoRecebido(log, res))
        return res;
    const QStringList faltas = carreira ? faltasS1035(cargo, modo) : faltasS1030(cargo, modo);
    if (!confere(log, faltas.isEmpty() ? QStringList() : QStringList{linhaRecusa(nomeCargo(cargo), faltas)}, res))
        return res;
    Linha l;
    l.quem = nomeCargo(cargo);
    l.escreve = [this, cargo, carreira](ArquivoEvento &) {
        return carreira ? m_esocial.GeraS1035(cargo) : m_esocial.GeraS1030(cargo);
    };
    l.marca = [this, cargo](int controle) {
        m_conn.execute(QStringLiteral("update CARGOSSALARIOS set ID_ESCONTROLE = ? where CODIGO = ? and EMPRESA = ? "
                                      "and TABELA = ?"),
                       {controle, cargo.codigo, empresa, tabela});
    };
    return enviaLinhas(carreira ? QStringLiteral("S1035") : QStringLiteral("S1030"), log, QStringLiteral("cargo"),
                       {l});
}

ResultadoTabela EnvioTabelas::enviaFuncoes(const QList<CargoES> &cargos)
{
    const QString modo = estadoESocial().wModoLancamento;
    ResultadoTabela res;
    if (naoRecebido(QStringLiteral("S-1040"), res))
        return res;
    QStringList recusas;
    for (const CargoES &c : cargos) {
        const QStringList faltas = faltasS1040(c, modo);
        if (!faltas.isEmpty())
            recusas << linhaRecusa(nomeCargo(c), faltas);
    }
    if (!confere(QStringLiteral("S-1040"), recusas, res))
        return res;
    QList<Linha> linhas;
    for (const CargoES &cargo : cargos) {
        Linha l;
        l.quem = nomeCargo(cargo);
        l.escreve = [this, cargo](ArquivoEvento &) { return m_esocial.GeraS1040(cargo); };
        l.marca = [this, cargo](int controle) {
            const bool exclusao = ehExclusao(estadoESocial().wModoLancamento);
            m_conn.execute(QStringLiteral("update CARGOSSALARIOS set SIT_ES = ?, ID_ESCONTROLE = ? where CODIGO = ? "
                                          "and EMPRESA = ? and TABELA = ?"),
                           {exclusao ? QStringLiteral("0") : QStringLiteral("2"), controle, cargo.codigo, empresa,
                            tabela});
        };
        linhas << l;
    }
    return enviaLinhas(QStringLiteral("S1040"), QStringLiteral("S-1040"), QStringLiteral("cargo"), linhas);
}

ResultadoTabela EnvioTabelas::enviaHorarios(const QList<HorarioES> &horarios)
{
    const QString modo = estadoESocial().wModoLancamento;
    ResultadoTabela res;
    if (naoRecebido(QStringLiteral("S-1050"), res))
        return res;
    QStringList recusas;
    for (const HorarioES &h : horarios) {
        const QStringList faltas = faltasS1050(h, modo);
        if (!faltas.isEmpty())
            recusas << linhaRecusa(nomeHorario(h), faltas);
    }
    if (!confere(QStringLiteral("S-1050"), recusas, res))
        return res;
    QList<Linha> linhas;
    for (const HorarioES &horario : horarios) {
        Linha l;
        l.quem = nomeHorario(horario);
        l.escreve = [this, horario](ArquivoEvento &) { return m_esocial.GeraS1050(horario); };
        l.marca = [this, horario](int controle) {
            m_conn.execute(QStringLiteral("update HORARIO set SIT_ES = ?, ID_ESCONTROLE = ? where CODIGO = ?"),
                           {situacaoEnviada(), controle, horario.codigo});
        };
        linhas << l;
    }
    return enviaLinhas(QStringLiteral("S1050"), QStringLiteral("S-1050"), QStringLiteral("horário"), linhas);
}

ResultadoTabela EnvioTabelas::enviaAmbiente(const AmbienteES &ambiente)
{
    ResultadoTabela res;
    if (naoRecebido(QStringLiteral("S-1060"), res))
        return res;
    const QStringList faltas = faltasS1060(ambiente, estadoESocial().wModoLancamento);
    if (!confere(QStringLiteral("S-1060"),
                 faltas.isEmpty() ? QStringList() : QStringList{linhaRecusa(nomeAmbiente(ambiente), faltas)}, res))
        return res;
    Linha l;
    l.quem = nomeAmbiente(ambiente);
    l.escreve = [this, ambiente](ArquivoEvento &) { return m_esocial.GeraS1060(ambiente); };
    l.marca = [this, ambiente](int controle) {
        m_conn.execute(QStringLiteral("update AMBIENTE set SIT_ES = ?, ID_ESCONTROLE = ? where CODIGO = ? "
                                      "and EMPRESA = ?"),
                       {situacaoEnviada(), controle, ambiente.codigo, empresa});
    };
    return enviaLinhas(QStringLiteral("S1060"), QStringLiteral("S-1060"), QStringLiteral("ambiente"), {l});
}

} // namespace zuzaz
