#include "employees/ModeloFormulario.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace zuzaz {

const LegendaModelo LegendasModelo[35] = {
    {u"@codigo = ", u"Cod./matricula"},
    {u"@nome = ", u"Nome"},
    {u"@empresa = ", u"Nome da empresa"},
    {u"@endereco = ", u"Endereço"},
    {u"@numero = ", u"Número"},
    {u"@bairro = ", u"Bairro"},
    {u"@cep = ", u"CEP"},
    {u"@cidade = ", u"Nome da cidade"},
    {u"@uf = ", u"UF"},
    {u"@estado_civil = ", u"Estado civil"},
    {u"@sexo = ", u"Sexo"},
    {u"@telefone = ", u"Telefone"},
    {u"@celular = ", u"Número do celular"},
    {u"@nascimento = ", u"Data nascimento"},
    {u"@conjuge = ", u"Nome do conjuge"},
    {u"@pai = ", u"Nome do pai"},
    {u"@mae = ", u"Nome da mãe"},
    {u"@rg = ", u"Número do RG"},
    {u"@cpf = ", u"Número do CPF"},
    {u"@ctps = ", u"Número da CTPS"},
    {u"@serie = ", u"Número da série"},
    {u"@hab_profissional = ", u"Nº da hab. prof."},
    {u"@pis = ", u"Número do PIS"},
    {u"@funcao = ", u"Nome da função"},
    {u"@cartao = ", u"Nº cartão de ponto"},
    {u"@admissao = ", u"Data de admissão"},
    {u"@setor = ", u"Nome do setor"},
    {u"@banco_salario = ", u"Nome do banco salário"},
    {u"@agencia_salario = ", u"Nº da ag. salário"},
    {u"@conta_salario = ", u"Nº da conta para salário"},
    {u"@dig_conta_salario = ", u"Nº do dig. salário"},
    {u"@contrato = ", u"Tipo do contrato"},
    {u"@salario = ", u"Valor do salário"},
    {u"@nivel_salario = ", u"Nivel do salário"},
    {u"@data_atual = ", u"Data atual"},
};

bool textoEmRtf(const QString &texto)
{
    return texto.trimmed().startsWith(QStringLiteral("{\\rtf"));
}

QString rtfParaHtml(const QString &rtf, const QString &programa)
{
    const QString caminho = QStandardPaths::findExecutable(programa);
    if (caminho.isEmpty())
        throw ErroModeloFormulario(
            QStringLiteral("O texto deste modelo foi gravado em RTF e o conversor \"%1\" não está instalado neste "
                           "computador. Instale-o (pacote unrtf) para abrir o modelo; o texto gravado não foi "
                           "alterado.")
                .arg(programa));
    // RTF is 7-bit text (other characters are escapes); anything else is kept as Latin-1,
    // the code page the older program wrote.
    QTemporaryFile entrada;
    if (!entrada.open() || entrada.write(rtf.toLatin1()) < 0 || !entrada.flush())
        throw ErroModeloFormulario(QStringLiteral("Não foi possível preparar o texto RTF para conversão."));
    QProcess p;
    p.start(caminho, {QStringLiteral("--html"), entrada.fileName()});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(1000);
        throw ErroModeloFormulario(
            QStringLiteral("O conversor \"%1\" não conseguiu ler o texto RTF deste modelo: %2")
                .arg(programa, QString::fromLocal8Bit(p.readAllStandardError()).trimmed()));
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString textoModeloParaHtml(const QString &texto)
{
    if (textoEmRtf(texto))
        return rtfParaHtml(texto);
    if (texto.contains(QStringLiteral("<html"), Qt::CaseInsensitive) ||
        texto.contains(QStringLiteral("<body"), Qt::CaseInsensitive) ||
        texto.contains(QStringLiteral("<p"), Qt::CaseInsensitive))
        return texto;
    return QStringLiteral("<p style=\"white-space: pre-wrap;\">") + texto.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

} // namespace zuzaz
