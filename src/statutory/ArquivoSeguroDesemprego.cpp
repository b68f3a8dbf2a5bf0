#include "ArquivoSeguroDesemprego.h"

#include "data/RegistroFixo.h"
#include "data/RotinasSistema.h"
#include "data/RotinasTexto.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QVariant>
#include <algorithm>
#include <utility>

namespace zuzaz {

namespace {

using F = FormaCampo;

QString brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

QVariant valor(const Currency &v)
{
    return QVariant::fromValue(v);
}

QVariant data(const QDate &d)
{
    return QVariant::fromValue(d);
}

} // namespace

ArquivoSeguroDesemprego::ArquivoSeguroDesemprego(EmpresaGRRF empresa, std::vector<RescindidoGRRF> trabalhadores)
    : m_empresa(std::move(empresa))
    , m_trabalhadores(std::move(trabalhadores))
{
}

QString ArquivoSeguroDesemprego::caminho(const QString &pasta, const QString &nome)
{
    const bool separada = pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'));
    return pasta + (separada ? QString() : QStringLiteral("/")) + nome.trimmed() + QStringLiteral(".SD");
}

QString ArquivoSeguroDesemprego::nomeProposto(const QDate &hoje)
{
    return QStringLiteral("SEGDES_") + hoje.toString(QStringLiteral("ddMMyyyy"));
}

QString ArquivoSeguroDesemprego::registro00(QString *falha) const
{
    QString erro;
    ExigeNumeroRescindido(&erro, QStringLiteral("Empresa"),
                          m_empresa.tipoInscricao == 1 ? NumeroRescindido::CNPJ : NumeroRescindido::OutraInscricao,
                          m_empresa.cnpj);
    const std::vector<CampoFixo> campos{
        {QStringLiteral("Tipo de registro"), 1, 2, F::Fixo, QStringLiteral("00")},
        {QStringLiteral("Tipo de inscrição"), 3, 3, F::Numero, QString::number(m_empresa.tipoInscricao)},
        {QStringLiteral("CNPJ"), 4, 17, F::Numero, NumeroSemPontuacao(m_empresa.cnpj)},
        {QStringLiteral("Versão do leiaute"), 18, 20, F::Fixo, QStringLiteral("001")},
        {QStringLiteral("Brancos"), 21, 300, F::Fixo, brancos(280)},
    };
    QString r;
    if (erro.isEmpty() && (r = montaRegistro(campos, Largura, &erro)).isEmpty())
        erro = QStringLiteral("Empresa - ") + erro;
    if (!erro.isEmpty()) {
        if (falha && falha->isEmpty())
            *falha = erro;
        return QString();
    }
    return r;
}

QString ArquivoSeguroDesemprego::registro01(const RescindidoGRRF &t, QString *falha) const
{
    const QString quem = QuemRescindido(t);
    QString erro;
    ExigeNumeroRescindido(&erro, quem, NumeroRescindido::CPF, t.cpf);
    ExigeNumeroRescindido(&erro, quem, NumeroRescindido::PIS, t.pis);
    if (t.nome.trimmed().isEmpty())
        FalhaRescindido(&erro, quem, QStringLiteral("Nome não informado."));
    if (!t.admissao.isValid())
        FalhaRescindido(&erro, quem, QStringLiteral("Data de admissão não informada."));
    if (!t.saida.isValid())
        FalhaRescindido(&erro, quem, QStringLiteral("Data de saída da rescisão não informada."));
    if (!t.horasSemanais)
        FalhaRescindido(&erro, quem, QStringLiteral("Horário de trabalho do funcionário não localizado (horas semanais)."));
    if (NumeroSemPontuacao(t.cbo).isEmpty())
        FalhaRescindido(&erro, quem, QStringLiteral("CBO da função não informado."));
    ExigeGrauECBORescindido(&erro, quem, t);
    const bool indenizado = t.avisoIndenizado.has_value();
    const std::vector<CampoFixo> campos{
        {QStringLiteral("Tipo de registro"), 1, 2, F::Fixo, QStringLiteral("01")},
        {QStringLiteral("CPF"), 3, 13, F::Numero, NumeroSemPontuacao(t.cpf)},
        {QStringLiteral("Nome"), 14, 53, F::Texto, t.nome},
        {QStringLiteral("Endereço"), 54, 93, F::Texto, t.endereco.trimmed() + QStringLiteral(" ") + t.numero.trimmed()},
        {QStringLiteral("Complemento"), 94, 109, F::Texto, t.complemento},
        {QStringLiteral("CEP"), 110, 117, F::Numero, NumeroSemPontuacao(t.cep)},
        {QStringLiteral("UF"), 118, 119, F::Texto, t.uf},
        {QStringLiteral("Telefone"), 120, 129, F::Numero, NumeroSemPontuacao(t.fone)},
        {QStringLiteral("Nome da mãe"), 130, 169, F::Texto, t.mae},
        {QStringLiteral("PIS"), 170, 180, F::Numero, NumeroSemPontuacao(t.pis)},
        {QStringLiteral("CTPS"), 181, 188, F::Numero, t.ctps.trimmed()},
        {QStringLiteral("Série da CTPS"), 189, 193, F::Numero, t.serie.trimmed()},
        {QStringLiteral("UF da CTPS"), 194, 195, F::Texto, t.ufCtps},
        {QStringLiteral("CBO"), 196, 201, F::Numero, NumeroSemPontuacao(t.cbo)},
        {QStringLiteral("Data de admissão"), 202, 209, F::Data, data(t.admissao)},
        {QStringLiteral("Data de dispensa"), 210, 217, F::Data, data(t.saida)},
        {QStringLiteral("Sexo"), 218, 218, F::Fixo, t.sexo == 1 ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("Grau de instrução"), 219, 220, F::Numero, t.grau.trimmed()},
        {QStringLiteral("Data de nascimento"), 221, 228, F::Data, data(t.nascimento)},
        {QStringLiteral("Horas semanais"), 229, 230, F::Numero, QString::number(t.horasSemanais.value_or(0))},
        {QStringLiteral("Salário do antepenúltimo mês"), 231, 240, F::Valor, valor(t.remAnterior)},
        {QStringLiteral("Salário do penúltimo mês"), 241, 250, F::Valor, valor(t.remPenultimo)},
        {QStringLiteral("Salário do último mês"), 251, 260, F::Valor, valor(t.remAtual)},
        {QStringLiteral("Meses trabalhados"), 261, 262, F::Numero, QString::number(t.mesesTrabalhados)},
        {QStringLiteral("Recebeu salário nos últimos meses"), 263, 263, F::Fixo, QStringLiteral("0")},
        {QStringLiteral("Aviso prévio indenizado"), 264, 264, F::Fixo,
         indenizado ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("Banco, agência e dígito"), 265, 272, F::Fixo, QStringLiteral("00000000")},
        {QStringLiteral("Brancos"), 273, 300, F::Fixo, brancos(28)},
    };
    QString r;
    if (erro.isEmpty() && (r = montaRegistro(campos, Largura, &erro)).isEmpty())
        erro = quem + QStringLiteral(" - ") + erro;
    if (!erro.isEmpty()) {
        if (falha && falha->isEmpty())
            *falha = erro;
        return QString();
    }
    return r;
}

QString ArquivoSeguroDesemprego::registro99(int requerimentos) const
{
    return QStringLiteral("99") + StrZero(requerimentos, 5) + brancos(293);
}

QStringList ArquivoSeguroDesemprego::registros(QString *falha) const
{
    QString erro;
    if (m_trabalhadores.empty())
        erro = QStringLiteral("Nenhum funcionário na lista para o arquivo do Seguro Desemprego.");
    else if (m_trabalhadores.size() > 99999)
        erro = QStringLiteral("Requerimentos demais para um arquivo (%1).").arg(m_trabalhadores.size());
    QStringList linhas;
    if (erro.isEmpty()) {
        linhas << registro00(&erro);
        for (const RescindidoGRRF &t : m_trabalhadores)
            linhas << registro01(t, &erro);
        linhas << registro99(int(m_trabalhadores.size()));
    }
    if (!erro.isEmpty()) {
        if (falha)
            *falha = erro;
        return {};
    }
    return linhas;
}

bool ArquivoSeguroDesemprego::grava(const QString &caminho, QString *erro) const
{
    const QStringList linhas = registros(erro);
    if (linhas.isEmpty())
        return false;
    return GravaRegistrosFixos(linhas, Largura, caminho, QStringLiteral("nome, endereço ou nome da mãe"), erro);
}

bool GravaArquivoSeguroDesemprego(const EmpresaGRRF &empresa, const std::vector<RescindidoGRRF> &trabalhadores,
                                  const QString &pasta, const QString &nome)
{
    if (!QDir(pasta).exists())
        CriaPasta(pasta);
    if (!QDir(pasta).exists()) {
        ShowMessage(QStringLiteral("Não foi possivel criar o diretório ") + pasta +
                    QStringLiteral(" para gravar o Arquivo. Crie Manualmente..."));
        return false;
    }
    QString erro;
    if (!ArquivoSeguroDesemprego(empresa, trabalhadores).grava(ArquivoSeguroDesemprego::caminho(pasta, nome), &erro)) {
        ShowMessage(erro);
        return false;
    }
    ShowMessage(QStringLiteral("Arquivo Gerado com sucesso..."));
    return true;
}

} // namespace zuzaz
