#include "ArquivoEvento.h"

#include "TrocaMonitor.h"

#include <QDir>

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
    m_aberto = m_writer.open(arquivo);
    return m_aberto;
}

void ArquivoEvento::secao(const QString &nome)
{
    linha(QLatin1Char('[') + nome + QLatin1Char(']'));
}

void ArquivoEvento::chave(const QString &nome, const QString &valor)
{
    linha(nome + QLatin1Char('=') + valor);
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
    if (m_aberto)
        m_writer.writeLine(texto);
}

bool ArquivoEvento::fecha()
{
    if (!m_aberto)
        return false;
    m_aberto = false;
    return m_writer.commit();
}

void ArquivoEvento::cancela()
{
    if (m_aberto)
        m_writer.cancel();
    m_aberto = false;
}

void gravaCabecalhoEvento(ArquivoEvento &arq, const QString &secao, const QString &modoLancamento,
                          const QString &verProc, const QString &cnpj, bool separadorFinal)
{
    arq.linha(secao);
    arq.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    arq.chave(QStringLiteral("ModoLancamento"), modoLancamento);
    arq.separador();
    arq.secao(QStringLiteral("ideEvento"));
    arq.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    arq.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    arq.chave(QStringLiteral("verProc"), verProc);
    arq.separador();
    arq.secao(QStringLiteral("ideEmpregador"));
    arq.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    arq.chave(QStringLiteral("nrInsc"), cnpj);
    if (separadorFinal)
        arq.separador();
}

} // namespace zuzaz
