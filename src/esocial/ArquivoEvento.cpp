#include "ArquivoEvento.h"

#include "TrocaMonitor.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "platform/system/MachineInfo.h"
#include "platform/textfile/Cp1252.h"

#include <QDir>
#include <algorithm>

namespace zuzaz {

ArquivoEvento::ArquivoEvento()
    : m_writer(TextEncoding::Windows1252, LineEnding::CrLf)
{
}

bool ArquivoEvento::abre(const QString &pasta, const QString &evento)
{
    const QString nome = monitor::nomeArquivoEvento(evento);
    // Created anew: another spelling of the name left by an earlier send goes first.
    monitor::apagaSeExistir(pasta, nome);
    return abreCaminho(QDir(monitor::pastaLocal(pasta)).filePath(nome));
}

bool ArquivoEvento::abreCaminho(const QString &arquivo)
{
    if (m_aberto)
        m_writer.cancel();
    m_arquivo = arquivo;
    m_erroTexto.clear();
    m_texto.clear();
    m_texto.reserve(4096);
    m_writer.setOwnerOnly(true);
    m_aberto = m_writer.open(arquivo);
    return m_aberto;
}

void ArquivoEvento::secao(const QString &nome)
{
    if (m_aberto) {
        m_texto += QLatin1Char('[');
        m_texto += nome;
        m_texto += QLatin1String("]\r\n");
    }
}

void ArquivoEvento::chave(const QString &nome, const QString &valor)
{
    const QString texto = textoEmUmaLinha(valor);
    // The code points Windows-1252 leaves without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D
    // read back as themselves) are controls, not text: refused as what the page cannot hold.
    const auto semCaractere = [](QChar c) { return c.unicode() >= 0x80 && c.unicode() <= 0x9F; };
    const auto controle = std::find_if(texto.cbegin(), texto.cend(), semCaractere);
    if (m_erroTexto.isEmpty() && (controle != texto.cend() || !cp1252::canEncode(texto))) {
        const QString c = controle != texto.cend() ? QStringLiteral("código %1").arg(controle->unicode())
                                                   : cp1252::firstUnencodable(texto);
        m_erroTexto = QStringLiteral("O campo %1 contém o caractere \"%2\", que o arquivo do eSocial não aceita: "
                                     "corrija o texto.")
                          .arg(nome, c);
    }
    // No field of the layout is longer than 999 characters (eSocial S-1.3 XSDs: the
    // longest xs:maxLength is 999).
    if (m_erroTexto.isEmpty() && texto.size() > MaximoValorEvento)
        m_erroTexto = QStringLiteral("O campo %1 tem %2 caracteres; o leiaute do eSocial aceita no máximo %3: "
                                     "corrija o texto.")
                          .arg(nome)
                          .arg(texto.size())
                          .arg(MaximoValorEvento);
    if (!m_erroTexto.isEmpty())
        return;  // the file is refused whole: what follows is not kept
    if (m_aberto) {
        m_texto += nome;
        m_texto += QLatin1Char('=');
        m_texto += texto;
        m_texto += QLatin1String("\r\n");
    }
}

void ArquivoEvento::separador()
{
    linha(QStringLiteral(" "));
}

void ArquivoEvento::linhaVazia()
{
    linha(QString());
}

void ArquivoEvento::linha(const QString &texto)
{
    if (m_aberto) {
        m_texto += texto;
        m_texto += QLatin1String("\r\n");
    }
}

bool ArquivoEvento::fecha()
{
    if (!m_aberto)
        return false;
    m_aberto = false;
    if (!m_erroTexto.isEmpty()) {
        m_texto.clear();
        m_writer.cancel();
        return false;
    }
    // The whole event in one write (the writer's line end is CR LF, as the lines hold).
    m_writer.write(m_texto);
    m_texto.clear();
    return m_writer.commit();
}

QString ArquivoEvento::erro() const
{
    return m_erroTexto.isEmpty() ? m_writer.errorString() : m_erroTexto;
}

void ArquivoEvento::cancela()
{
    m_texto.clear();
    if (m_aberto)
        m_writer.cancel();
    m_aberto = false;
}

QString versaoEmissor()
{
    return QStringLiteral("Zuzaz ") + machine::executableVersion();
}

void gravaCabecalhoEvento(ArquivoEvento &arq, const QString &secao, const QString &modoLancamento,
                          const QString &cnpj, bool separadorFinal)
{
    arq.linha(secao);
    arq.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    arq.chave(QStringLiteral("ModoLancamento"), modoLancamento);
    arq.separador();
    arq.secao(QStringLiteral("ideEvento"));
    arq.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    arq.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    arq.chave(QStringLiteral("verProc"), versaoEmissor());
    arq.separador();
    arq.secao(QStringLiteral("ideEmpregador"));
    arq.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    arq.chave(QStringLiteral("nrInsc"), cnpj);
    if (separadorFinal)
        arq.separador();
}

} // namespace zuzaz
