#include "ArquivoEvento.h"

#include "TrocaMonitor.h"
#include "data/DigitosVerificadores.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "platform/system/MachineInfo.h"
#include "platform/textfile/Cp1252.h"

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
    m_erroTexto.clear();
    m_writer.setOwnerOnly(true);
    m_aberto = m_writer.open(arquivo);
    return m_aberto;
}

void ArquivoEvento::secao(const QString &nome)
{
    m_tpInsc.clear();
    linha(QLatin1Char('[') + nome + QLatin1Char(']'));
}

QString ArquivoEvento::documentoInvalido(const QString &chave, const QString &valor, const QString &tpInsc)
{
    const QString n = valor.trimmed();
    if (n.isEmpty())
        return QString();
    enum { Nenhum, CPF, CNPJ, NIS } tipo = Nenhum;
    if (chave.startsWith(QLatin1String("cpf")))
        tipo = CPF;
    else if (chave.startsWith(QLatin1String("cnpj")))
        tipo = CNPJ;
    else if (chave == QLatin1String("nisTrab"))
        tipo = NIS;
    else if (chave == QLatin1String("nrInsc") && tpInsc == QLatin1String("1") && n.size() != 8)
        tipo = CNPJ;  // 8 digits: the root of the employer's CNPJ, without check digits
    else if (chave == QLatin1String("nrInsc") && tpInsc == QLatin1String("2"))
        tipo = CPF;
    bool valido = true;
    QString nome;
    switch (tipo) {
    case Nenhum:
        return QString();
    case CPF:
        nome = QStringLiteral("CPF");
        valido = n.size() == 11 && DigitoCPF(n, DocumentoCPF);
        break;
    case CNPJ:
        nome = QStringLiteral("CNPJ");
        valido = n.size() == 14 && DigitoCPF(n, DocumentoCNPJ);
        break;
    case NIS:
        nome = QStringLiteral("NIS");
        valido = n.size() == 11 && ValidaPIS(n);
        break;
    }
    if (valido)
        return QString();
    return QStringLiteral("O campo %1 contém o %2 \"%3\", que não é válido (dígito verificador): "
                          "corrija no cadastro.")
        .arg(chave, nome, n);
}

void ArquivoEvento::chave(const QString &nome, const QString &valor)
{
    const QString texto = textoEmUmaLinha(valor);
    if (m_erroTexto.isEmpty() && !cp1252::canEncode(texto)) {
        const QString c = cp1252::firstUnencodable(texto);
        m_erroTexto = QStringLiteral("O campo %1 contém o caractere \"%2\", que o arquivo do eSocial não aceita: "
                                     "corrija o texto.")
                          .arg(nome, c);
    }
    if (nome == QLatin1String("tpInsc"))
        m_tpInsc = texto.trimmed();
    if (m_erroTexto.isEmpty())
        m_erroTexto = documentoInvalido(nome, texto, m_tpInsc);
    linha(nome + QLatin1Char('=') + texto);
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
    if (!m_erroTexto.isEmpty()) {
        m_writer.cancel();
        return false;
    }
    return m_writer.commit();
}

QString ArquivoEvento::erro() const
{
    return m_erroTexto.isEmpty() ? m_writer.errorString() : m_erroTexto;
}

void ArquivoEvento::cancela()
{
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
