#include "ArquivoGRRF.h"

#include "data/DigitosVerificadores.h"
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

QString repete(char c, int n)
{
    return QString(n, QLatin1Char(c));
}

QVariant valor(const Currency &v)
{
    return QVariant::fromValue(v);
}

QVariant data(const QDate &d)
{
    return QVariant::fromValue(d);
}

QString enderecoCompleto(const QString &endereco, const QString &numero)
{
    return endereco.trimmed() + QStringLiteral(" ") + numero.trimmed();
}

QString monta(const std::vector<CampoFixo> &campos, const QString &quem, QString *falha)
{
    QString erro;
    const QString r = montaRegistro(campos, ArquivoGRRF::Largura, &erro);
    if (r.isEmpty())
        FalhaRescindido(falha, quem, erro);
    return r;
}

bool ordemGRRF(const RescindidoGRRF &a, const RescindidoGRRF &b)
{
    const QString pa = a.pis.trimmed();
    const QString pb = b.pis.trimmed();
    if (pa != pb)
        return pa < pb;
    if (a.admissao != b.admissao)
        return a.admissao < b.admissao;
    return a.categoria.trimmed() < b.categoria.trimmed();
}

// Alimony indicator: by value before by percentage.
QString indicadorPensao(const RescindidoGRRF &t)
{
    if (t.valorPensao > Currency())
        return QStringLiteral("V");
    if (t.percentualPensao > Currency())
        return QStringLiteral("P");
    return QStringLiteral("N");
}

} // namespace

void FalhaRescindido(QString *falha, const QString &quem, const QString &texto)
{
    if (falha && falha->isEmpty())
        *falha = quem + QStringLiteral(" - ") + texto;
}

void ExigeNumeroRescindido(QString *falha, const QString &quem, NumeroRescindido tipo, const QString &digitado)
{
    const bool empresa = tipo == NumeroRescindido::CNPJ || tipo == NumeroRescindido::OutraInscricao;
    const QString campo = empresa ? QStringLiteral("CNPJ")
                          : tipo == NumeroRescindido::PIS ? QStringLiteral("PIS")
                                                          : QStringLiteral("CPF");
    const int n = empresa ? 14 : 11;
    const QString v = NumeroSemPontuacao(digitado);
    const bool digitos = std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); });
    if (v.isEmpty())
        FalhaRescindido(falha, quem, campo + QStringLiteral(" não informado."));
    else if (!digitos || v.size() != n)
        FalhaRescindido(falha, quem,
                        QStringLiteral("%1 deve ter %2 dígitos (informado \"%3\").").arg(campo).arg(n).arg(v));
    else if (tipo == NumeroRescindido::PIS ? !ValidaPIS(v)
             : tipo == NumeroRescindido::CPF ? !DigitoCPF(v, DocumentoCPF)
             : tipo == NumeroRescindido::CNPJ ? !DigitoCPF(v, DocumentoCNPJ)
                                               : false)
        FalhaRescindido(falha, quem, TextoDigitoInvalido(campo, v));
}

void ExigeGrauECBORescindido(QString *falha, const QString &quem, const RescindidoGRRF &t)
{
    const QString grau = t.grau.trimmed();
    bool ok = false;
    const int n = grau.toInt(&ok);
    if (!ok || grau.size() > 2 || n < 1 || n > 11)
        FalhaRescindido(falha, quem,
                        QStringLiteral("Grau de instrução fora da tabela, de 01 a 11 (informado \"%1\").").arg(grau));
    const QString cbo = NumeroSemPontuacao(t.cbo);
    if (cbo.size() >= 4 && cbo.left(4) == QStringLiteral("0000"))
        FalhaRescindido(falha, quem, QStringLiteral("CBO da função inválido (informado \"%1\").").arg(t.cbo.trimmed()));
}

QString QuemRescindido(const RescindidoGRRF &t)
{
    return t.nome.trimmed().isEmpty() ? QStringLiteral("Funcionário %1").arg(t.codigo) : t.nome.trimmed();
}

ArquivoGRRF::ArquivoGRRF(DadosGRRF dados)
    : m_dados(std::move(dados))
{
}

std::vector<RescindidoGRRF> ArquivoGRRF::ordenados() const
{
    std::vector<RescindidoGRRF> lista = m_dados.trabalhadores;
    std::stable_sort(lista.begin(), lista.end(), ordemGRRF);
    return lista;
}

QString ArquivoGRRF::faltaEmpresa() const
{
    QString falha;
    const EmpresaGRRF &e = m_dados.empresa;
    const QString quem = QStringLiteral("Empresa");
    ExigeNumeroRescindido(&falha, quem, e.tipoInscricao == 1 ? NumeroRescindido::CNPJ : NumeroRescindido::OutraInscricao,
                          e.cnpj);
    if (e.razaoSocial.trimmed().isEmpty())
        FalhaRescindido(&falha, quem, QStringLiteral("Razão social não informada."));
    if (e.fpas.trimmed().isEmpty())
        FalhaRescindido(&falha, quem, QStringLiteral("Código FPAS não informado."));
    if (!m_dados.recolhimento.isValid())
        FalhaRescindido(&falha, quem, QStringLiteral("Data de recolhimento não informada."));
    return falha;
}

QString ArquivoGRRF::registro00(QString *falha) const
{
    const EmpresaGRRF &e = m_dados.empresa;
    const std::vector<CampoFixo> campos{
        {QStringLiteral("Tipo de registro"), 1, 2, F::Fixo, QStringLiteral("00")},
        {QStringLiteral("Brancos"), 3, 53, F::Fixo, brancos(51)},
        {QStringLiteral("Tipo de remessa"), 54, 54, F::Fixo, QStringLiteral("2")},
        {QStringLiteral("Tipo de inscrição"), 55, 55, F::Numero, QString::number(e.tipoInscricao)},
        {QStringLiteral("CNPJ"), 56, 69, F::Numero, NumeroSemPontuacao(e.cnpj)},
        {QStringLiteral("Razão social"), 70, 99, F::Texto, RemoveAcentos(e.razaoSocial)},
        {QStringLiteral("Pessoa de contato"), 100, 119, F::Texto, RemoveAcentos(e.responsavel)},
        {QStringLiteral("Endereço"), 120, 169, F::Texto, RemoveAcentos(enderecoCompleto(e.endereco, e.numero))},
        {QStringLiteral("Bairro"), 170, 189, F::Texto, e.bairro},
        {QStringLiteral("CEP"), 190, 197, F::Numero, NumeroSemPontuacao(e.cep)},
        {QStringLiteral("Cidade"), 198, 217, F::Texto, RemoveAcentos(e.cidade)},
        {QStringLiteral("UF"), 218, 219, F::Texto, e.uf},
        {QStringLiteral("Telefone"), 220, 231, F::Numero, NumeroSemPontuacao(e.fone)},
        {QStringLiteral("E-mail do responsável"), 232, 291, F::Texto, e.email},
        {QStringLiteral("Data de recolhimento"), 292, 299, F::Data, data(m_dados.recolhimento)},
        {QStringLiteral("Brancos"), 300, 359, F::Fixo, brancos(60)},
        {QStringLiteral("Final de linha"), 360, 360, F::Fixo, QStringLiteral("*")},
    };
    return monta(campos, QStringLiteral("Empresa"), falha);
}

QString ArquivoGRRF::registro10(QString *falha) const
{
    const EmpresaGRRF &e = m_dados.empresa;
    const std::vector<CampoFixo> campos{
        {QStringLiteral("Tipo de registro e de inscrição"), 1, 3, F::Fixo, QStringLiteral("101")},
        {QStringLiteral("CNPJ"), 4, 17, F::Numero, NumeroSemPontuacao(e.cnpj)},
        {QStringLiteral("Zeros"), 18, 53, F::Fixo, repete('0', 36)},
        {QStringLiteral("Razão social"), 54, 93, F::Texto, RemoveAcentos(e.razaoSocial)},
        {QStringLiteral("Endereço"), 94, 143, F::Texto, RemoveAcentos(enderecoCompleto(e.endereco, e.numero))},
        {QStringLiteral("Bairro"), 144, 163, F::Texto, e.bairro},
        {QStringLiteral("CEP"), 164, 171, F::Numero, NumeroSemPontuacao(e.cep)},
        {QStringLiteral("Cidade"), 172, 191, F::Texto, RemoveAcentos(e.cidade)},
        {QStringLiteral("UF"), 192, 193, F::Texto, e.uf},
        {QStringLiteral("Telefone"), 194, 205, F::Numero, NumeroSemPontuacao(e.fone)},
        // The CNAE as its seven digits: "4711-3/02" written as typed would lose its last digits.
        {QStringLiteral("CNAE"), 206, 212, F::Numero, NumeroSemPontuacao(e.atividade)},
        {QStringLiteral("SIMPLES"), 213, 213, F::Numero, QString::number(e.simples)},
        {QStringLiteral("FPAS"), 214, 216, F::Numero, e.fpas.trimmed()},
        {QStringLiteral("Brancos"), 217, 359, F::Fixo, brancos(143)},
        {QStringLiteral("Final de linha"), 360, 360, F::Fixo, QStringLiteral("*")},
    };
    return monta(campos, QStringLiteral("Empresa"), falha);
}

QString ArquivoGRRF::registro40(const RescindidoGRRF &t, QString *falha) const
{
    const EmpresaGRRF &e = m_dados.empresa;
    const QString quem = QuemRescindido(t);
    QString antes;
    ExigeNumeroRescindido(&antes, quem, NumeroRescindido::PIS, t.pis);
    ExigeNumeroRescindido(&antes, quem, NumeroRescindido::CPF, t.cpf);
    if (t.nome.trimmed().isEmpty())
        FalhaRescindido(&antes, quem, QStringLiteral("Nome não informado."));
    if (!t.admissao.isValid())
        FalhaRescindido(&antes, quem, QStringLiteral("Data de admissão não informada."));
    if (t.categoria.trimmed().isEmpty())
        FalhaRescindido(&antes, quem, QStringLiteral("Categoria SEFIP não informada."));
    if (t.cbo.trimmed().size() < 4)
        FalhaRescindido(&antes, quem, QStringLiteral("CBO da função não informado."));
    ExigeGrauECBORescindido(&antes, quem, t);
    if (t.movimento.trimmed().isEmpty())
        FalhaRescindido(&antes, quem, QStringLiteral("Código de movimentação (SEFIP) da rescisão não informado."));
    if (t.saque.trimmed().isEmpty())
        FalhaRescindido(&antes, quem, QStringLiteral("Código de saque da rescisão não informado."));
    if (!t.dataGrrf.isValid())
        FalhaRescindido(&antes, quem, QStringLiteral("Data de movimentação da GRRF não informada na rescisão."));
    if (!antes.isEmpty()) {
        if (falha && falha->isEmpty())
            *falha = antes;
        return QString();
    }

    const bool indenizado = t.avisoIndenizado.has_value();
    const std::vector<CampoFixo> campos{
        {QStringLiteral("Tipo de registro e de inscrição"), 1, 3, F::Fixo, QStringLiteral("401")},
        {QStringLiteral("CNPJ"), 4, 17, F::Numero, NumeroSemPontuacao(e.cnpj)},
        {QStringLiteral("Tipo de inscrição do tomador"), 18, 18, F::Fixo, QStringLiteral("1")},
        {QStringLiteral("CNPJ do tomador"), 19, 32, F::Numero, NumeroSemPontuacao(e.cnpj)},
        {QStringLiteral("PIS"), 33, 43, F::Numero, NumeroSemPontuacao(t.pis)},
        {QStringLiteral("Data de admissão"), 44, 51, F::Data, data(t.admissao)},
        {QStringLiteral("Categoria"), 52, 53, F::Numero, t.categoria.trimmed()},
        {QStringLiteral("Nome"), 54, 123, F::Texto, RemoveAcentos(t.nome)},
        {QStringLiteral("CTPS"), 124, 130, F::Numero, t.ctps.trimmed()},
        {QStringLiteral("Série da CTPS"), 131, 135, F::Numero, t.serie.trimmed()},
        {QStringLiteral("Sexo"), 136, 136, F::Fixo, t.sexo == 1 ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("Grau de instrução"), 137, 138, F::Numero, t.grau.trimmed()},
        {QStringLiteral("Data de nascimento"), 139, 146, F::Data, data(t.nascimento)},
        {QStringLiteral("Horas semanais"), 147, 148, F::Numero, QString::number(HorasSemanais(t.jornada))},
        {QStringLiteral("CBO"), 149, 154, F::Numero, QStringLiteral("00") + t.cbo.trimmed().left(4)},
        {QStringLiteral("Data de opção do FGTS"), 155, 162, F::Data, data(t.dataFgts)},
        {QStringLiteral("Código de movimentação"), 163, 164, F::Texto, t.movimento},
        {QStringLiteral("Data de movimentação"), 165, 172, F::Data, data(t.dataGrrf)},
        {QStringLiteral("Código de saque"), 173, 175, F::Texto, t.saque},
        {QStringLiteral("Aviso prévio"), 176, 176, F::Fixo, indenizado ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("Início do aviso prévio"), 177, 184, F::Data, indenizado ? QVariant() : data(t.aviso)},
        {QStringLiteral("Reposição de vaga"), 185, 185, F::Fixo, QStringLiteral("N")},
        {QStringLiteral("Data da homologação do dissídio"), 186, 193, F::Data, data(t.homologacao)},
        {QStringLiteral("Valor do dissídio"), 194, 208, F::Valor, valor(t.dissidio)},
        {QStringLiteral("Remuneração do mês anterior"), 209, 223, F::Valor, valor(t.remAnterior)},
        {QStringLiteral("Remuneração do mês da rescisão"), 224, 238, F::Valor, valor(t.remAtual)},
        {QStringLiteral("Aviso prévio indenizado"), 239, 253, F::Valor, valor(t.avisoIndenizado.value_or(Currency()))},
        {QStringLiteral("Indicador de pensão alimentícia"), 254, 254, F::Fixo, indicadorPensao(t)},
        {QStringLiteral("Percentual da pensão alimentícia"), 255, 259, F::Valor, valor(t.percentualPensao)},
        {QStringLiteral("Valor da pensão alimentícia"), 260, 274, F::Valor, valor(t.valorPensao)},
        {QStringLiteral("CPF"), 275, 285, F::Numero, NumeroSemPontuacao(t.cpf)},
        {QStringLiteral("Banco, agência e conta"), 286, 305, F::Fixo, repete('0', 20)},
        {QStringLiteral("Saldo para fins rescisórios"), 306, 320, F::Valor, valor(t.saldoRescisao)},
        {QStringLiteral("Brancos"), 321, 359, F::Fixo, brancos(39)},
        {QStringLiteral("Final de linha"), 360, 360, F::Fixo, QStringLiteral("*")},
    };
    return monta(campos, quem, falha);
}

QString ArquivoGRRF::registro90()
{
    return QStringLiteral("90") + repete('9', 51) + brancos(306) + QStringLiteral("*");
}

QStringList ArquivoGRRF::registros(QString *falha) const
{
    QString erro = faltaEmpresa();
    if (erro.isEmpty() && m_dados.trabalhadores.empty())
        erro = QStringLiteral("Nenhum funcionário na lista para o arquivo GRRF.");
    QStringList linhas;
    if (erro.isEmpty()) {
        linhas << registro00(&erro) << registro10(&erro);
        for (const RescindidoGRRF &t : ordenados())
            linhas << registro40(t, &erro);
        linhas << registro90();
    }
    if (!erro.isEmpty()) {
        if (falha)
            *falha = erro;
        return {};
    }
    return linhas;
}

bool ArquivoGRRF::grava(const QString &caminho, QString *erro) const
{
    const QStringList linhas = registros(erro);
    if (linhas.isEmpty())
        return false;
    return GravaRegistrosFixos(linhas, Largura, caminho, QStringLiteral("nome, endereço ou e-mail"), erro);
}

bool GravaArquivoGRRF(const DadosGRRF &dados, const QString &pasta, QStringList *linhas)
{
    if (!QDir(pasta).exists())
        CriaPasta(pasta);
    if (!QDir(pasta).exists()) {
        ShowMessage(QStringLiteral("Não foi possivel criar o diretório ") + pasta +
                    QStringLiteral(" para gravar o Arquivo. Crie Manualmente..."));
        return false;
    }
    const ArquivoGRRF arquivo(dados);
    QString erro;
    if (!arquivo.grava(QDir(pasta).filePath(ArquivoGRRF::nomeArquivo()), &erro)) {
        ShowMessage(erro);
        return false;
    }
    if (linhas)
        *linhas = arquivo.registros(nullptr);
    ShowMessage(QStringLiteral("Arquivo GRRF.RE Gravado com sucesso na pasta selecionada"));
    return true;
}

} // namespace zuzaz
