#include "TrocaMonitor.h"

#include "payroll/FuncCalc.h"
#include "platform/system/PathMapper.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "platform/textfile/Cp1252.h"
#include "platform/textfile/TextFile.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zuzaz::monitor {

namespace {

const QString TextoEmailEnviado = QStringLiteral("E-mail enviado com sucesso!");

// Copy(texto, inicio, tamanho) of the monitor's answer: columns from 1; a line shorter
// than the column gives the empty string.
QString copia(const QString &texto, int inicio, int tamanho)
{
    if (inicio < 1 || inicio > texto.size())
        return QString();
    return texto.mid(inicio - 1, tamanho);
}

// Every existing spelling of the name in the folder: its entries that are not folders
// (nor links to folders) whose name equals it without regard to case, in the folder's
// order. A send looks at the folder several times: its entries' names are read as they
// come, and only an entry of the name asked is looked at further.
QStringList grafias(const QString &pasta, const QString &nome)
{
    namespace fs = std::filesystem;
    QStringList achados;
    const QDir local(pastaLocal(pasta));
    std::error_code erro;
    for (fs::directory_iterator it(fs::path(local.path().toStdU16String()), erro), fim; !erro && it != fim;
         it.increment(erro)) {
        const QString n = QString::fromStdU16String(it->path().filename().u16string());
        if (n.compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        std::error_code tipo;
        if (!it->is_directory(tipo))  // follows a link: a broken one is a name taken, as a file is
            achados << local.filePath(n);
    }
    return achados;
}

// "S-1010", "s1010", "S1010.INI" -> "S1010".
QString codigoEvento(const QString &evento)
{
    QString e = evento.trimmed().toUpper();
    if (e.endsWith(QLatin1String(".INI")))
        e.chop(4);
    e.remove(QLatin1Char('-'));
    return e;
}

} // namespace

QString caminhoLocal(const QString &caminhoSistema)
{
    const QString mapeado = paths::mapPath(caminhoSistema.trimmed());
    if (mapeado.isEmpty() || QFileInfo::exists(mapeado))
        return mapeado;
    const bool absoluto = mapeado.startsWith(QLatin1Char('/'));
    const QStringList partes = mapeado.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString atual = absoluto ? QStringLiteral("/") : QString();
    bool procurando = true;
    for (const QString &parte : partes) {
        QString nome = parte;
        if (procurando) {
            const QDir dir(atual.isEmpty() ? QStringLiteral(".") : atual);
            if (!QFileInfo::exists(dir.filePath(parte))) {
                const QStringList todos = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                        | QDir::NoDotAndDotDot);
                auto achado = std::find_if(todos.begin(), todos.end(), [&](const QString &n) {
                    return n.compare(parte, Qt::CaseInsensitive) == 0;
                });
                if (achado != todos.end())
                    nome = *achado;
                else
                    procurando = false;  // below a missing folder nothing is there
            }
        }
        if (atual.isEmpty() || atual.endsWith(QLatin1Char('/')))
            atual += nome;
        else
            atual += QLatin1Char('/') + nome;
    }
    if (mapeado.endsWith(QLatin1Char('/')) && !atual.endsWith(QLatin1Char('/')))
        atual += QLatin1Char('/');
    return atual;
}

QString pastaLocal(const QString &pasta)
{
    return caminhoLocal(pasta);
}

QString caminho(const QString &pasta, const QString &nome)
{
    const QStringList achados = grafias(pasta, nome);
    if (!achados.isEmpty())
        return achados.first();
    return QDir(pastaLocal(pasta)).filePath(nome);
}

bool existe(const QString &pasta, const QString &nome)
{
    return !grafias(pasta, nome).isEmpty();
}

bool ApagaArquivo(const QString &pasta, const QString &nome)
{
    for (const QString &arquivo : grafias(pasta, nome))
        if (!TFuncCalc_DM::ApagaArquivo(arquivo))
            return false;
    return true;
}

void apagaSeExistir(const QString &pasta, const QString &nome)
{
    for (const QString &arquivo : grafias(pasta, nome))
        if (QFileInfo::exists(arquivo))
            QFile::remove(arquivo);
}

QString grupoDoEvento(const QString &evento)
{
    static const QStringList tabelas = {QStringLiteral("S1000"), QStringLiteral("S1005"), QStringLiteral("S1010"),
                                        QStringLiteral("S1020"), QStringLiteral("S1030"), QStringLiteral("S1035"),
                                        QStringLiteral("S1040"), QStringLiteral("S1050"), QStringLiteral("S1060"),
                                        QStringLiteral("S1070"), QStringLiteral("S2190")};
    static const QStringList naoPeriodicos = {QStringLiteral("S2200"), QStringLiteral("S2205"),
                                              QStringLiteral("S2206"), QStringLiteral("S2240"),
                                              QStringLiteral("S2210"), QStringLiteral("S2220"), QStringLiteral("S2230"),
                                              QStringLiteral("S2250"), QStringLiteral("S2299"),
                                              QStringLiteral("S3000")};
    static const QStringList periodicos = {QStringLiteral("S1200"), QStringLiteral("S1202"),
                                           QStringLiteral("S1210"), QStringLiteral("S1295"),
                                           QStringLiteral("S1298"), QStringLiteral("S1299")};
    const QString e = codigoEvento(evento);
    if (tabelas.contains(e))
        return QStringLiteral("1");
    if (naoPeriodicos.contains(e))
        return QStringLiteral("2");
    if (periodicos.contains(e))
        return QStringLiteral("3");
    return QString();
}

QString nomeArquivoEvento(const QString &evento)
{
    return codigoEvento(evento) + QStringLiteral(".INI");
}

QString comandoEnvio(const QString &evento)
{
    const QString e = codigoEvento(evento);
    return QStringLiteral("eSocial.CriarEnviareSocial(\"") + PastaMonitor + e + QStringLiteral(".ini\",")
        + grupoDoEvento(e) + QStringLiteral(")");
}

QString comandoConsulta(const QString &protocolo)
{
    return QStringLiteral("eSocial.ConsultareSocial(") + protocolo + QStringLiteral(")");
}

QStringList comandosEmail(const QString &para, const QString &assunto, const QString &texto, const QString &anexo)
{
    return {QStringLiteral("EMAIL.Novo(\"CONF_EMAIL.INI\""),
            QStringLiteral("EMAIL.ConfirmarLeitura(True)"),
            QStringLiteral("EMAIL.AdicionaPara(") + textoEmUmaLinha(para) + QStringLiteral(")"),
            QStringLiteral("EMAIL.Assunto(") + textoEmUmaLinha(assunto) + QStringLiteral(")"),
            QStringLiteral("EMAIL.TextoMensagem(") + textoEmUmaLinha(texto) + QStringLiteral(")"),
            QStringLiteral("EMAIL.AdicionaAnexo(") + textoEmUmaLinha(anexo) + QStringLiteral(")"),
            QStringLiteral("EMAIL.Enviar")};
}

bool escreveComando(const QString &pasta, const QString &linha, QString *erro)
{
    // The command file is created anew: an older spelling of its name goes first.
    apagaSeExistir(pasta, ArquivoComando);
    TextFileWriter w(TextEncoding::Windows1252, LineEnding::CrLf);
    const QString destino = QDir(pastaLocal(pasta)).filePath(ArquivoComando);
    if (!w.open(destino)) {
        if (erro)
            *erro = w.errorString();
        return false;
    }
    w.writeLine(textoEmUmaLinha(linha));
    if (!w.commit()) {
        if (erro)
            *erro = w.errorString();
        return false;
    }
    return true;
}

void interpretaLinha(const QString &linha, Resposta &r, bool consulta)
{
    // A protocol and a receipt go back to the monitor in the next command: only their own
    // characters (digits, letters, dots and dashes) are taken; another line is shown, not kept.
    static const QRegularExpression identificador(QStringLiteral("^[0-9A-Za-z.\\-]+$"));
    if (copia(linha, 1, 9) == QLatin1String("Protocolo")) {
        const QString p = copia(linha, 11, 100).trimmed();
        if (identificador.match(p).hasMatch()) {
            r.protocolo = copia(linha, 11, 100);
            r.temProtocolo = true;
        }
    }
    if (copia(linha, 1, 11) == QLatin1String("OK: C:\\ACBr")) {
        r.xmlGerado = copia(linha, 67, 100);
        r.temXml = true;
    }
    if (consulta && copia(linha, 1, 8) == QLatin1String("nrRecibo")
        && identificador.match(copia(linha, 10, 30).trimmed()).hasMatch()) {
        r.recibo = copia(linha, 10, 30);
        r.temRecibo = true;
    }
    if (copia(linha, 5, 27) == TextoEmailEnviado)
        r.emailEnviado = true;
    r.linhas << linha;
}

std::optional<Resposta> leResposta(const QString &arquivo, bool consulta)
{
    const auto linhas = TextFileReader::readAll(arquivo, consulta ? TextEncoding::Utf8 : TextEncoding::Windows1252,
                                                LimiteRespostaMonitor);
    if (!linhas)
        return std::nullopt;
    Resposta r;
    for (const QString &l : *linhas)
        interpretaLinha(l, r, consulta);
    return r;
}

bool Espera::passo()
{
    if (aCadaVerificacao)
        aCadaVerificacao(m_verificacoes);
    if (intervaloMs > 0)
        QThread::msleep(static_cast<unsigned long>(intervaloMs));
    return cancelada && cancelada();
}

FimEspera Espera::aguardaArquivo(const QString &pasta, const QString &nome, qint64 limite)
{
    m_verificacoes = 0;
    QElapsedTimer relogio;
    relogio.start();
    const bool verificaMonitor = prazoMonitorMs > 0 && nome.compare(ArquivoComando, Qt::CaseInsensitive) != 0;
    while (!existe(pasta, nome)) {
        ++m_verificacoes;
        if (limite > 0 && m_verificacoes > limite)
            return FimEspera::LimiteVerificacoes;
        if (passo())
            return FimEspera::Cancelada;
        if ((tempoMaximoMs > 0 && relogio.elapsed() > tempoMaximoMs) || fimDoLote.hasExpired())
            return existe(pasta, nome) ? FimEspera::Chegou : FimEspera::TempoEsgotado;
        if (verificaMonitor && relogio.elapsed() > prazoMonitorMs && existe(pasta, ArquivoComando))
            return existe(pasta, nome) ? FimEspera::Chegou : FimEspera::MonitorAusente;
    }
    return FimEspera::Chegou;
}

FimEspera Espera::aguardaSumir(const QString &pasta, const QString &nome, qint64 limite)
{
    m_verificacoes = 0;
    QElapsedTimer relogio;
    relogio.start();
    while (existe(pasta, nome)) {
        ++m_verificacoes;
        if (limite > 0 && m_verificacoes >= limite)
            return FimEspera::LimiteVerificacoes;
        if (passo())
            return FimEspera::Cancelada;
        if ((tempoMaximoMs > 0 && relogio.elapsed() > tempoMaximoMs) || fimDoLote.hasExpired())
            return existe(pasta, nome) ? FimEspera::TempoEsgotado : FimEspera::Chegou;
    }
    return FimEspera::Chegou;
}

void Espera::pausa(int passos)
{
    for (int i = 1; i <= passos; ++i)
        if (aCadaVerificacao)
            aCadaVerificacao(i);
}

void Espera::aguardaCompleto(const QString &pasta, const QString &nome)
{
    if (estavelMs <= 0)
        return;
    QElapsedTimer relogio, parado;
    relogio.start();
    parado.start();
    qint64 tamanho = -1;
    while ((tempoMaximoMs <= 0 || relogio.elapsed() <= tempoMaximoMs) && !fimDoLote.hasExpired()) {
        const qint64 atual = QFileInfo(caminho(pasta, nome)).size();
        if (atual != tamanho) {
            tamanho = atual;
            parado.restart();
        } else if (parado.elapsed() >= estavelMs) {
            return;
        }
        if (aCadaVerificacao)
            aCadaVerificacao(m_verificacoes);
        QThread::msleep(10);
    }
}

QString mensagemFimEspera(FimEspera fim, const QString &arquivo, const QString &pasta, int prazoMs)
{
    switch (fim) {
    case FimEspera::MonitorAusente: {
        const int segundos = std::max(1, (prazoMs + 999) / 1000);
        return QStringLiteral("O monitor do eSocial não está respondendo: o comando ficou %1 %2 na pasta "
                              "\"%3\" sem ser lido. Abra o monitor do eSocial (ACBrMonitorPLUS), confira se ele "
                              "observa essa pasta e repita o envio.")
            .arg(QString::number(segundos), segundos == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"),
                 QDir::toNativeSeparators(pastaLocal(pasta)));
    }
    case FimEspera::TempoEsgotado:
        return QStringLiteral("Tempo esgotado: o monitor do eSocial não respondeu (arquivo ") + arquivo
            + QStringLiteral("). Verifique se o monitor está em execução e observando a pasta.");
    case FimEspera::Cancelada:
        return QStringLiteral("Espera pelo monitor cancelada (arquivo ") + arquivo
            + QStringLiteral("); a resposta não foi lida.");
    default:
        return QString();
    }
}

QString recusaEmail(const QString &para, const QString &assunto, const QString &texto, const QString &anexo)
{
    const std::pair<const char *, const QString *> campos[] = {
        {"o endereço", &para}, {"o assunto", &assunto}, {"o texto", &texto}, {"o anexo", &anexo}};
    for (const auto &[nome, valor] : campos)
        for (qsizetype i = 0; i < valor->size(); ++i)
            if (!cp1252::canEncode(QString(valor->at(i))))
                return QStringLiteral("E-mail não enviado: %1 contém o caractere \"%2\", que o monitor não aceita. "
                                      "Corrija o texto.")
                    .arg(QString::fromUtf8(nome), valor->mid(i, valor->at(i).isHighSurrogate() ? 2 : 1));
    return QString();
}

bool enviaEmail(const QString &pasta, const QString &para, const QString &assunto, const QString &texto,
                const QString &anexo, Espera &espera)
{
    if (const QString recusa = recusaEmail(para, assunto, texto, anexo); !recusa.isEmpty()) {
        ShowMessage(recusa);
        return false;
    }
    apagaSeExistir(pasta, ArquivoResposta);
    const QStringList comandos = comandosEmail(para, assunto, texto, anexo);
    for (int i = 0; i < comandos.size(); ++i) {
        if (i > 0) {
            const FimEspera fim = espera.aguardaSumir(pasta, ArquivoComando);
            if (fim != FimEspera::Chegou) {
                ShowMessage(mensagemFimEspera(fim, ArquivoComando));
                return false;
            }
        }
        QString erro;
        if (!escreveComando(pasta, comandos.at(i), &erro)) {
            ShowMessage(QStringLiteral("Não foi possivel gravar o arquivo ") + caminho(pasta, ArquivoComando)
                        + QStringLiteral(" - ") + erro);
            return false;
        }
    }
    const FimEspera fim = espera.aguardaSumir(pasta, ArquivoComando, 50000);
    if (fim == FimEspera::LimiteVerificacoes) {
        ShowMessage(QStringLiteral("Tempo Esgotado"));
        return false;
    }
    if (fim != FimEspera::Chegou) {
        ShowMessage(mensagemFimEspera(fim, ArquivoComando));
        return false;
    }
    return true;
}

void instalaEnvioEmail()
{
    TFuncCalc_DM::enviaEmailMonitor = [](const QString &para, const QString &assunto, const QString &texto,
                                         const QString &anexo) {
        Espera espera;
        auto relogio = std::make_shared<QElapsedTimer>();
        relogio->start();
        espera.aCadaVerificacao = [relogio](qint64) {
            if (relogio->elapsed() >= 50) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                relogio->restart();
            }
        };
        enviaEmail(PastaMonitor, para, assunto, texto, anexo, espera);
    };
}

} // namespace zuzaz::monitor
