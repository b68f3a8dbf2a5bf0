#include "EnvioEvento.h"

#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace zuzaz::monitor {

namespace {

QString codigo(const QString &evento)
{
    QString e = evento.trimmed().toUpper();
    e.remove(QLatin1Char('-'));
    return e;
}

// Withdraws a command the monitor never took, with the event file it names: a monitor
// started later must not send what the program never recorded. A command the monitor took
// is its own now and stays.
void retiraComando(const QString &pasta, const QString &arquivoEvento)
{
    if (!existe(pasta, ArquivoComando))
        return;
    apagaSeExistir(pasta, ArquivoComando);
    if (!arquivoEvento.isEmpty())
        QFile::remove(arquivoEvento);
}

// Waits for "SAI.TXT" as the variant says; Respondido when it appeared. A wait that ends
// without an answer withdraws the untaken command (and `arquivoEvento`) before telling.
ResultadoEnvio aguarda(const QString &pasta, const VarianteEnvio &v, Espera &espera,
                       const QString &arquivoEvento, bool consulta)
{
    const qint64 limite = v.aguardar == VarianteEnvio::Aguardar::Limitada ? v.limite : 0;
    const FimEspera fim = espera.aguardaArquivo(pasta, ArquivoResposta, limite);
    switch (fim) {
    case FimEspera::Chegou:
        return ResultadoEnvio::Respondido;
    case FimEspera::LimiteVerificacoes:
        if (!v.mensagemLimite.isEmpty())
            ShowMessage(v.mensagemLimite);
        return ResultadoEnvio::LimiteEsgotado;
    case FimEspera::TempoEsgotado:
        retiraComando(pasta, arquivoEvento);
        ShowMessage(mensagemFimEspera(fim, ArquivoResposta));
        return ResultadoEnvio::TempoEsgotado;
    case FimEspera::Cancelada:
        retiraComando(pasta, arquivoEvento);
        ShowMessage(mensagemFimEspera(fim, ArquivoResposta));
        return ResultadoEnvio::Cancelado;
    case FimEspera::MonitorAusente:
        retiraComando(pasta, arquivoEvento);
        ShowMessage(mensagemFimEspera(fim, ArquivoResposta, pasta, espera.prazoMonitorMs)
                    + (consulta ? QStringLiteral(" A consulta foi retirada da pasta.")
                                : QStringLiteral(" Nada foi enviado: o comando e o arquivo do evento foram "
                                                 "retirados da pasta.")));
        return ResultadoEnvio::MonitorAusente;
    }
    return ResultadoEnvio::TempoEsgotado;
}

Envio leRespostaDoEnvio(const QString &pasta, const QString &arquivoResposta, bool consulta)
{
    Envio envio;
    QString nome = ArquivoResposta;
    if (!arquivoResposta.isEmpty() && existe(pasta, arquivoResposta))
        nome = arquivoResposta;
    const auto resposta = leResposta(caminho(pasta, nome), consulta);
    if (!resposta) {
        ShowMessage(QStringLiteral("Não foi possivel ler o arquivo de retorno ") + caminho(pasta, nome));
        envio.resultado = ResultadoEnvio::SemResposta;
        return envio;
    }
    envio.resposta = *resposta;
    envio.resultado = ResultadoEnvio::Respondido;
    return envio;
}

} // namespace

// Events of layout 2.5 that eSocial's simplified layouts (S-1.0 onwards; the leiaute S-1.3
// in force has none of them) removed. Their registers stay: the data travels in the events
// named here.
QString eventoNaoRecebido(const QString &evento)
{
    static const QHash<QString, QString> destino{
        {QStringLiteral("S1030"), QStringLiteral("Tabela de Cargos/Empregos Públicos): o cargo do trabalhador vai "
                                                 "na admissão (S-2200) e na alteração contratual (S-2206)")},
        {QStringLiteral("S1035"), QStringLiteral("Tabela de Carreiras Públicas): a carreira do servidor vai na "
                                                 "admissão (S-2200) e na alteração contratual (S-2206)")},
        {QStringLiteral("S1040"), QStringLiteral("Tabela de Funções/Cargos em Comissão): a função do trabalhador "
                                                 "vai na admissão (S-2200) e na alteração contratual (S-2206)")},
        {QStringLiteral("S1050"), QStringLiteral("Tabela de Horários/Turnos de Trabalho): o horário contratual vai "
                                                 "na admissão (S-2200) e na alteração contratual (S-2206)")},
        {QStringLiteral("S1060"), QStringLiteral("Tabela de Ambientes de Trabalho): os ambientes e seus fatores de "
                                                 "risco vão nas condições ambientais do trabalho (S-2240)")},
        {QStringLiteral("S1295"), QStringLiteral("Totalizador para Pagamento em Contingência): não há substituto, "
                                                 "o fechamento dos periódicos (S-1299) basta")},
        {QStringLiteral("S2250"), QStringLiteral("Aviso Prévio): o aviso prévio é informado no desligamento "
                                                 "(S-2299)")},
    };
    const QString e = codigo(evento);
    const auto it = destino.constFind(e);
    if (it == destino.cend())
        return QString();
    return QStringLiteral("O eSocial não recebe mais o evento S-%1 (%2. Nada foi enviado.").arg(e.mid(1), *it);
}

VarianteEnvio varianteTabela(const QString &evento)
{
    using A = VarianteEnvio::Apagar;
    using W = VarianteEnvio::Aguardar;
    const QString e = codigo(evento);
    VarianteEnvio v;
    v.apagar = A::SeExistir;
    v.aguardar = W::Simples;
    v.registraEnvio = false;
    v.mostraRetorno = true;
    const QString limite500 = QStringLiteral("Não foi possivel gerar os arquivos xml contate o suporte");
    if (e == QLatin1String("S1000")) {
        v.arquivoResposta = QStringLiteral("SAI1000.txt");
        v.registraEnvio = true;
    } else if (e == QLatin1String("S1005")) {
        v.aguardar = W::Limitada;
        v.limite = 10000;
        v.mensagemLimite = QStringLiteral("Tempo de consulta ao web service esgotado arquivonão foi gerado");
        v.arquivoResposta = QStringLiteral("SAI1005.txt");
        v.registraEnvio = true;
    } else if (e == QLatin1String("S1010")) {
        v.apagar = A::ApagaArquivo;
        v.pausa = 2500;
        v.registraEnvio = true;
        v.mostraRetorno = false;
    } else if (e == QLatin1String("S1020")) {
        v.arquivoResposta = QStringLiteral("sai1020.txt");
        v.registraEnvio = true;
    } else if (e == QLatin1String("S1030") || e == QLatin1String("S1035") || e == QLatin1String("S1040")) {
        v.aguardar = W::Limitada;
        v.limite = 500000;
        v.mensagemLimite = limite500;
        v.arquivoResposta = QStringLiteral("SAI") + e.mid(1) + QStringLiteral(".txt");
        v.registraEnvio = true;
    } else if (e == QLatin1String("S1050")) {
        v.arquivoResposta = QStringLiteral("SAI1050.txt");
    } else if (e == QLatin1String("S1060")) {
        v.aguardar = W::Nenhuma;
        v.mostraRetorno = false;
    } else if (e == QLatin1String("S1070")) {
        // The process event is written like the allocation units' (one process a file)
        // and awaited and logged the same way.
        v.arquivoResposta = QStringLiteral("SAI1070.txt");
        v.registraEnvio = true;
    } else {
        v.apagar = A::ApagaArquivo;
        v.pausa = pausaDoEvento(e);
        v.registraEnvio = true;
        v.mostraRetorno = false;
    }
    return v;
}

int pausaDoEvento(const QString &evento, bool s1210DeRescisao)
{
    const QString e = codigo(evento);
    if (e == QLatin1String("S1200") || e == QLatin1String("S1202"))
        return 5000;
    if (e == QLatin1String("S1210"))
        return s1210DeRescisao ? 5000 : 15000;
    static const QStringList curtas = {QStringLiteral("S1299"), QStringLiteral("S1298"), QStringLiteral("S1295"),
                                       QStringLiteral("S2230"), QStringLiteral("S2250"), QStringLiteral("S2299"),
                                       QStringLiteral("S3000"), QStringLiteral("S1010")};
    return curtas.contains(e) ? 2500 : 0;
}

Envio enviaEvento(const QString &pasta, const QString &evento, const VarianteEnvio &v,
                  const std::function<bool()> &valida, ArquivoEvento &arq,
                  const std::function<bool(ArquivoEvento &)> &escreve, Espera &espera)
{
    Envio envio;
    if (const QString recusa = eventoNaoRecebido(evento); !recusa.isEmpty()) {
        ShowMessage(recusa);
        return envio;  // Recusado: nothing deleted, nothing written
    }
    auto apaga = [&] {
        if (v.apagar == VarianteEnvio::Apagar::ApagaArquivo)
            return ApagaArquivo(pasta, ArquivoResposta);
        apagaSeExistir(pasta, ArquivoResposta);
        return true;
    };
    if (v.validaAntesDeApagar) {
        if (valida && !valida())
            return envio;
        if (!apaga()) {
            envio.resultado = ResultadoEnvio::NaoApagou;
            return envio;
        }
    } else {
        if (!apaga()) {
            envio.resultado = ResultadoEnvio::NaoApagou;
            return envio;
        }
        if (valida && !valida())
            return envio;
    }
    if (v.semEvento) {
        envio.resultado = ResultadoEnvio::SemEvento;
        return envio;
    }

    // The exchange folder is the program's to make: a folder never made is no fault of the
    // monitor's.
    if (const QString local = pastaLocal(pasta); !local.isEmpty() && !QDir(local).exists())
        QDir().mkpath(local);
    if (!arq.abre(pasta, evento)) {
        ShowMessage(QStringLiteral("Não foi possivel gravar o arquivo ") + arq.arquivo() + QStringLiteral(" - ")
                    + arq.erro());
        envio.resultado = ResultadoEnvio::NaoGravou;
        return envio;
    }
    if (escreve && !escreve(arq)) {
        arq.cancela();
        envio.resultado = ResultadoEnvio::NaoGravou;
        return envio;
    }
    if (!arq.fecha()) {
        ShowMessage(QStringLiteral("Não foi possivel gravar o arquivo ") + arq.arquivo() + QStringLiteral(" - ")
                    + arq.erro());
        envio.resultado = ResultadoEnvio::NaoGravou;
        return envio;
    }
    QString erro;
    if (!escreveComando(pasta, comandoEnvio(evento), &erro)) {
        ShowMessage(QStringLiteral("Não foi possivel gravar o arquivo ") + caminho(pasta, ArquivoComando)
                    + QStringLiteral(" - ") + erro);
        envio.resultado = ResultadoEnvio::ErroComando;
        return envio;
    }
    if (v.aguardar == VarianteEnvio::Aguardar::Nenhuma) {
        envio.resultado = ResultadoEnvio::Entregue;
        return envio;
    }
    envio.resultado = aguarda(pasta, v, espera, arq.arquivo(), false);
    if (envio.resultado != ResultadoEnvio::Respondido)
        return envio;
    espera.pausa(v.pausa);
    espera.aguardaCompleto(pasta, ArquivoResposta);
    if (!v.arquivoResposta.isEmpty() && existe(pasta, v.arquivoResposta))
        espera.aguardaCompleto(pasta, v.arquivoResposta);
    return leRespostaDoEnvio(pasta, v.arquivoResposta, false);
}

Envio consultaProtocolo(const QString &pasta, const QString &protocolo, Espera &espera)
{
    Envio envio;
    if (!ApagaArquivo(pasta, ArquivoResposta)) {
        ShowMessage(QStringLiteral("Não foi possivel excluir o arquivo de retorno Consulte novamente"));
        envio.resultado = ResultadoEnvio::NaoApagou;
        return envio;
    }
    QString erro;
    if (!escreveComando(pasta, comandoConsulta(protocolo), &erro)) {
        ShowMessage(QStringLiteral("Não foi possivel gravar o arquivo ") + caminho(pasta, ArquivoComando)
                    + QStringLiteral(" - ") + erro);
        envio.resultado = ResultadoEnvio::ErroComando;
        return envio;
    }
    VarianteEnvio v;
    envio.resultado = aguarda(pasta, v, espera, QString(), true);
    if (envio.resultado != ResultadoEnvio::Respondido)
        return envio;
    espera.pausa(PausaConsulta);
    espera.aguardaCompleto(pasta, ArquivoResposta);
    return leRespostaDoEnvio(pasta, QString(), true);
}

} // namespace zuzaz::monitor
