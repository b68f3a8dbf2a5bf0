#include "RemessaCaixaPar.h"

#include "RemessaCampos.h"
#include "data/RegistroFixo.h"

#include <QFile>

namespace zuzaz {

using namespace remessa;

namespace {

using F = FormaCampo;
#define S QStringLiteral

QString semAcentos(const QString &t)
{
    return RemoveAcentos(t.trimmed());
}

std::vector<CampoFixo> linhaCadastro(const FavorecidoRemessa &f, const QString &fone)
{
    return {
        {S("Código do funcionário"), 1, 6, F::Numero, f.matFun},
        {S("Nome"), 7, 36, F::Texto, semAcentos(f.nome)},
        {S("Nome"), 37, 66, F::Texto, semAcentos(f.nome)},
        {S("Telefone"), 67, 81, F::Texto, fone},
        {S("CEP"), 82, 89, F::Texto, f.cep},
        {S("Endereço"), 90, 119, F::Texto, semAcentos(f.endereco)},
        {S("Número do endereço"), 120, 124, F::Texto, f.numero},
        {S("Brancos"), 125, 139, F::Fixo, brancos(15)},
        {S("Cidade"), 140, 159, F::Texto, semAcentos(f.cidade)},
        {S("Bairro"), 160, 179, F::Texto, semAcentos(f.bairro)},
        {S("UF"), 180, 181, F::Texto, f.uf},
        {S("Pessoa"), 182, 182, F::Fixo, S("F")},
        {S("CPF"), 183, 196, F::Numero, f.cpf},
        {S("Documento"), 197, 201, F::Fixo, S("0001E")},
        {S("Brancos"), 202, 221, F::Fixo, brancos(20)},
        {S("Valor a creditar"), 222, 235, F::Valor, QVariant::fromValue(f.liquido)},
        {S("Banco"), 236, 238, F::Texto, f.banco},
        {S("Agência"), 239, 243, F::Numero, f.agencia},
        {S("Dígito da agência"), 244, 244, F::Texto, dv(f.dvAgencia)},
        {S("Operação da conta (tipo)"), 245, 247, F::Fixo, f.tipoConta.trimmed()},
        {S("Conta"), 248, 256, F::Numero, f.conta},
        {S("Dígito da conta"), 257, 258, F::TextoDireita, dv(f.dvConta)},
        {S("Moeda"), 259, 261, F::Fixo, S("BRL")},
    };
}

std::vector<CampoFixo> linhaPagamento(int codigo, const QString &referencia, const Currency &valor, const QDate &data)
{
    return {
        {S("Código"), 1, 6, F::Numero, codigo},
        {S("Referência"), 7, 26, F::Texto, S("FPAG") + referencia.trimmed()},
        {S("Moeda"), 27, 29, F::Fixo, S("BRL")},
        {S("Valor a creditar"), 30, 44, F::Valor, QVariant::fromValue(valor)},
        {S("Data do crédito"), 45, 52, F::Data, data},
        {S("Brancos"), 53, 96, F::Fixo, brancos(44)},
        {S("Controle"), 97, 103, F::Fixo, S("0110000")},
    };
}

QString registro(const std::vector<CampoFixo> &campos, int largura, const QString &quem, QStringList *falhas)
{
    QString erro;
    const QString r = montaRegistro(campos, largura, &erro);
    if (r.isEmpty() && falhas) {
        const QString e = quem + S(" - ") + erro;
        if (!falhas->contains(e))
            *falhas << e;
    }
    return r;
}

} // namespace

RemessaCaixaPar::RemessaCaixaPar(DadosRemessaCaixaPar dados)
    : m_dados(std::move(dados))
{
}

Currency RemessaCaixaPar::total() const
{
    Currency t;
    for (const FavorecidoRemessa &f : m_dados.favorecidos)
        t += f.liquido;
    for (const CreditoExtraCaixa &e : m_dados.extras)
        t += e.valor;
    return t;
}

QStringList RemessaCaixaPar::monta(bool doCadastro, QStringList *falhas) const
{
    QStringList linhas;
    for (const FavorecidoRemessa &f : m_dados.favorecidos) {
        const QString quem = quemE(f.nome, f.matFun);
        if (doCadastro)
            linhas << registro(linhaCadastro(f, f.fone), LarguraCadastroCaixa, quem, falhas);
        else
            linhas << registro(linhaPagamento(f.matFun, m_dados.referencia.isEmpty() ? f.mesAno : m_dados.referencia,
                                              f.liquido, m_dados.dataCredito),
                               LarguraPagamentoCaixa, quem, falhas);
    }
    if (!doCadastro)
        for (const CreditoExtraCaixa &e : m_dados.extras)
            linhas << registro(linhaPagamento(e.codigo, e.referencia, e.valor, m_dados.dataCredito),
                               LarguraPagamentoCaixa, quemE(e.nome, e.codigo), falhas);
    return linhas;
}

QStringList RemessaCaixaPar::cadastro() const
{
    return monta(true, nullptr);
}

QStringList RemessaCaixaPar::pagamento() const
{
    return monta(false, nullptr);
}

QStringList RemessaCaixaPar::falhas() const
{
    QStringList r;
    if (m_dados.favorecidos.empty() && m_dados.extras.empty())
        return {TextoNenhumFuncionario};
    if (!m_dados.dataCredito.isValid())
        r << S("Data do crédito não informada.");
    for (const FavorecidoRemessa &f : m_dados.favorecidos) {
        const QString quem = quemE(f.nome, f.matFun);
        Verificacao v;
        v.nome(f.nome, quem);
        v.cpf(f.cpf, quem);
        if (f.agencia.trimmed().isEmpty() || f.conta.trimmed().isEmpty())
            v.falha(quem, S("Agência ou conta bancária não informada."));
        if (f.liquido <= Currency())
            v.falha(quem, S("Valor a creditar deve ser maior que zero."));
        // The clerk is told where the operation is typed, not only that it is missing.
        if (f.tipoConta.trimmed().isEmpty())
            v.falha(quem, S("Operação da conta (tipo) não informada: informe no cadastro do funcionário, "
                            "Dados Funcionais › Tipo Conta."));
        v.digito(f.dvAgencia, S("Dígito da agência"), quem);
        v.digito(f.dvConta, S("Dígito da conta"), quem);
        if (!v.ok() && !r.contains(v.erro()))
            r << v.erro();
    }
    for (const CreditoExtraCaixa &e : m_dados.extras)
        if (e.valor <= Currency())
            r << quemE(e.nome, e.codigo) + S(" - Valor a creditar deve ser maior que zero.");
    monta(true, &r);
    monta(false, &r);
    return r;
}

QString RemessaCaixaPar::valida() const
{
    const QStringList f = falhas();
    return f.isEmpty() ? QString() : f.first();
}

bool RemessaCaixaPar::grava(const QString &caminhoCadastro, const QString &caminhoPagamento, QString *erro) const
{
    if (const QString f = valida(); !f.isEmpty()) {
        if (erro)
            *erro = f;
        return false;
    }
    const QString provisorio = caminhoCadastro + S(".gravando");
    if (!GravaRegistros(cadastro(), LarguraCadastroCaixa, provisorio, erro))
        return false;
    if (!GravaRegistros(pagamento(), LarguraPagamentoCaixa, caminhoPagamento, erro)) {
        QFile::remove(provisorio);
        return false;
    }
    QFile::remove(caminhoCadastro);
    if (!QFile::rename(provisorio, caminhoCadastro)) {
        QFile::remove(provisorio);
        if (erro)
            *erro = S("Não foi possível dar ao arquivo o nome %1.").arg(caminhoCadastro);
        return false;
    }
    return true;
}

std::pair<QString, QString> NomesArquivosCaixa(const QString &pasta, const QString &mesAno, int lote)
{
    const QString sufixo = mesAno.left(2) + mesAno.mid(4, 2) + Z(lote, 2) + S(".TXT");
    return {pasta + S("/CXA_Cadastro") + sufixo, pasta + S("/CXA_Pagto") + sufixo};
}

QString TextoCaixaGerado(const QString &cadastro, const QString &pagamento, const QString &pasta)
{
    return S("Arquivos ") + cadastro + S(" e ") + pagamento + S(" Gerados com sucesso na pasta ") + pasta;
}

} // namespace zuzaz
