#include "RemessaCNAB240.h"

#include "data/RegistroFixo.h"

#include "RemessaCampos.h"
#include "platform/textfile/TextFile.h"
#include "platform/ui/Prompter.h"

#include <utility>

namespace zuzaz {

using namespace remessa;

RemessaCNAB240::RemessaCNAB240(DadosRemessaCNAB240 dados, Relogio relogio)
    : m_dados(std::move(dados))
    , m_relogio(std::move(relogio))
{
}

QDateTime RemessaCNAB240::agora() const
{
    return m_relogio ? m_relogio() : QDateTime::currentDateTime();
}

Currency RemessaCNAB240::total() const
{
    Currency soma;
    for (const FavorecidoRemessa &f : m_dados.favorecidos)
        soma = soma + f.liquido;
    return soma;
}

QString RemessaCNAB240::valida() const
{
    if (m_dados.forma != FormaCNAB240::Bradesco)
        return validaDoBanco();
    Verificacao v;
    const DadosRemessaCNAB240 &d = m_dados;
    if (d.favorecidos.empty() && !d.descricaoDeposito)
        return TextoNenhumFuncionario;
    // The CNPJ of the headers first: a wrong one makes every other fault beside the point.
    if (d.contaDebito)
        v.cnpj(d.contaDebito->cnpj, quemContaDebito(d.contaDebito->titular, d.empresa.nome));
    else
        v.cnpj(d.empresa.cnpj, quemEmpresa(d.empresa.nome));
    if (d.descricaoDeposito && d.descricaoDeposito->size() > 16)
        v.falha(QString(), QStringLiteral("Descrição do crédito com mais de 16 caracteres (informado \"%1\").")
                               .arg(*d.descricaoDeposito));
    if (d.banco.trimmed().size() != 3 || !soDigitos(d.banco.trimmed()))
        v.falha(QString(), QStringLiteral("Código do banco inválido (informado \"%1\").").arg(d.banco.trimmed()));
    if (d.arquivo < 0 || d.arquivo > 9999)
        v.falha(QString(), QStringLiteral("Número da remessa do banco fora do intervalo de 0 a 9999 (informado %1).")
                               .arg(d.arquivo));
    v.numero(d.layout, 3, QStringLiteral("Layout do banco"));
    if (!d.dataCredito.isValid())
        v.falha(QString(), QStringLiteral("Data do crédito não informada."));

    const EmpresaRemessa &e = d.empresa;
    const QString empresa = QStringLiteral("Empresa");
    if (d.contaDebito) {
        const ContaDebitoRemessa &c = *d.contaDebito;
        const QString conta = QStringLiteral("Conta para débito");
        v.numero(c.agencia, 5, QStringLiteral("Agência"), conta);
        v.digito(c.dvAgencia, QStringLiteral("Dígito da agência"), conta);
        v.numero(c.conta, 12, QStringLiteral("Conta"), conta);
        v.digito(c.dvConta, QStringLiteral("Dígito da conta"), conta);
        v.texto(c.convenio, QStringLiteral("Convênio"), conta);
        v.texto(c.titular, QStringLiteral("Titular"), conta);
        if (c.agencia.trimmed().isEmpty() || c.conta.trimmed().isEmpty())
            v.falha(conta, QStringLiteral("agência ou conta não informada."));
    } else {
        v.numero(e.agencia, 5, QStringLiteral("Agência de salários"), empresa);
        v.digito(e.dvAgencia, QStringLiteral("Dígito da agência de salários"), empresa);
        v.numero(e.conta, 12, QStringLiteral("Conta de salários"), empresa);
        v.digito(e.dvConta, QStringLiteral("Dígito da conta de salários"), empresa);
        if (e.agencia.trimmed().isEmpty() || e.conta.trimmed().isEmpty())
            v.falha(empresa, QStringLiteral("agência ou conta de salários não informada."));
    }
    for (const auto &[valor, campo] : {std::pair{e.nome, "Nome"}, std::pair{e.endereco, "Endereço"},
                                        std::pair{e.numero, "Número do endereço"}, std::pair{e.complemento, "Complemento"},
                                        std::pair{e.cidade, "Cidade"}, std::pair{e.codPgSal, "Código no banco"}})
        v.texto(valor, QString::fromUtf8(campo), empresa);
    v.largura(e.numero, 5, QStringLiteral("Número do endereço"), empresa);
    v.numero(e.cep, 8, QStringLiteral("CEP"), empresa);
    v.largura(e.uf, 2, QStringLiteral("UF"), empresa);

    for (const FavorecidoRemessa &f : d.favorecidos) {
        const QString quem = quemE(f.nome, f.matFun);
        v.nome(f.nome, quem);
        for (const auto &[valor, campo] :
             {std::pair{f.nome, "Nome"}, std::pair{f.endereco, "Endereço"}, std::pair{f.numero, "Número do endereço"},
              std::pair{f.complemento, "Complemento"}, std::pair{f.bairro, "Bairro"}, std::pair{f.cidade, "Cidade"}})
            v.texto(valor, QString::fromUtf8(campo), quem);
        if (f.numero.trimmed().size() > 5)
            v.falha(quem, QStringLiteral("Número do endereço com mais de 5 caracteres (informado \"%1\"), "
                                         "corrija no cadastro do funcionário.")
                              .arg(f.numero.trimmed()));
        if (f.agencia.trimmed().isEmpty() || f.conta.trimmed().isEmpty())
            v.falha(quem, QStringLiteral("Agência ou conta bancária não informada."));
        if (f.liquido <= Currency())
            v.falha(quem, QStringLiteral("Valor a creditar deve ser maior que zero."));
        if (f.matFun < 0 || f.matFun > 999999)
            v.falha(quem, QStringLiteral("Código do funcionário com mais de 6 dígitos."));
        v.numero(f.agencia, 5, QStringLiteral("Agência"), quem);
        v.digito(f.dvAgencia, QStringLiteral("Dígito da agência"), quem);
        v.numero(f.conta, 12, QStringLiteral("Conta"), quem);
        v.digito(f.dvConta, QStringLiteral("Dígito da conta"), quem);
        v.cpf(f.cpf, quem);
        v.largura(f.mesAno, 6, QStringLiteral("Mês do crédito"), quem);
        v.numero(f.cep, 8, QStringLiteral("CEP"), quem);
        if (valor(f.liquido, 15).size() > 15)
            v.falha(quem, QStringLiteral("Valor a creditar maior que o campo do arquivo."));
    }
    if (v.ok() && valor(total(), 18).size() > 18)
        v.falha(QString(), QStringLiteral("Total da remessa maior que o campo do arquivo."));
    return v.erro();
}

QString RemessaCNAB240::headerArquivo() const
{
    const DadosRemessaCNAB240 &d = m_dados;
    const QDateTime momento = agora();
    QString r = raw(d.banco, 3) + QStringLiteral("00000         2");
    if (d.contaDebito) {
        const ContaDebitoRemessa &c = *d.contaDebito;
        r += ZT(c.cnpj, 14) + A(c.convenio, 20) + ZT(c.agencia, 5) + ZT(dv(c.dvAgencia), 1) + ZT(c.conta, 12) +
             ZT(dv(c.dvConta), 1) + QStringLiteral("0") + A(c.titular, 30);
    } else {
        const EmpresaRemessa &e = d.empresa;
        r += ZT(e.cnpj, 14) + A(e.codPgSal, 20) + ZT(e.agencia, 5) + ZT(dv(e.dvAgencia), 1) + ZT(e.conta, 12) +
             ZT(dv(e.dvConta), 1) + (d.descricaoDeposito ? QStringLiteral("0") : brancos(1)) + A(e.nome, 30);
    }
    r += A(d.nomeBanco, 30) + brancos(10) + QStringLiteral("1") + data(momento.date()) + hora(momento.time()) +
         Z(d.arquivo, 6) + ZT(d.layout, 3) +
         QStringLiteral("01600");
    if (d.contaDebito)
        r += (d.clienteHSBC ? QStringLiteral("CPGY2K") : brancos(6)) + brancos(63);
    else
        r += brancos(69);
    return r;
}

QString RemessaCNAB240::headerLote() const
{
    const DadosRemessaCNAB240 &d = m_dados;
    const EmpresaRemessa &e = d.empresa;
    QString r = raw(d.banco, 3) + LoteUnico;
    if (d.contaDebito) {
        const ContaDebitoRemessa &c = *d.contaDebito;
        r += QStringLiteral("1C3001040 2") + ZT(c.cnpj, 14) + A(c.convenio, 20) + ZT(c.agencia, 5) +
             ZT(dv(c.dvAgencia), 1) + ZT(c.conta, 12) + ZT(dv(c.dvConta), 1) + QStringLiteral("0") + A(c.titular, 30);
    } else {
        r += (d.descricaoDeposito ? QStringLiteral("1C3001040 2") : QStringLiteral("1C3001045 2")) + ZT(e.cnpj, 14) +
             A(e.codPgSal, 20) + ZT(e.agencia, 5) + ZT(dv(e.dvAgencia), 1) + ZT(e.conta, 12) + ZT(dv(e.dvConta), 1) +
             (d.descricaoDeposito ? QStringLiteral("0") : brancos(1)) + A(e.nome, 30);
    }
    r += brancos(40) + R(e.endereco, 30) + ZT(e.numero, 5) + R(e.complemento, 15) + R(e.cidade, 20) +
         ZT(e.cep, 8) + raw(e.uf, 2);
    r += (d.contaDebito || d.descricaoDeposito) ? brancos(18) : QStringLiteral("01") + brancos(16);
    return r;
}

QString RemessaCNAB240::segmentoA(const FavorecidoRemessa &f, int sequencia) const
{
    const DadosRemessaCNAB240 &d = m_dados;
    const QDateTime momento = agora();
    if (d.descricaoDeposito) {
        const QString descricao = d.descricaoDeposito->leftJustified(16, QLatin1Char(' '));
        return raw(d.banco, 3) + LoteUnico + QStringLiteral("3") + Z(sequencia, 5) + QStringLiteral("A000000") +
               ZT(d.banco, 3) + ZT(f.agencia, 5) + raw(dv(f.dvAgencia), 1) + ZT(f.conta, 12) + raw(dv(f.dvConta), 1) +
               QStringLiteral("0") + A(f.nome, 30) + descricao + brancos(4) + data(d.dataCredito) +
               QStringLiteral("BRL") + zeros(15) + valor(f.liquido, 15) + zeros(43) + descricao + brancos(24) +
               QStringLiteral("06000000000000000000000");
    }
    return raw(d.banco, 3) + LoteUnico + QStringLiteral("3") + Z(sequencia, 5) + QStringLiteral("A009000") +
           ZT(d.banco, 3) + ZT(f.agencia, 5) + raw(dv(f.dvAgencia), 1) + ZT(f.conta, 12) + raw(dv(f.dvConta), 1) +
           brancos(1) + A(f.nome, 30) + Z(f.matFun, 6) + QStringLiteral("/") + raw(f.mesAno, 6) +
           QStringLiteral("/") + hora(momento.time()) + data(d.dataCredito) + QStringLiteral("BRL") + zeros(15) +
           valor(f.liquido, 15) + zeros(43) + QStringLiteral("Salario - ") + raw(f.mesAno, 6) + brancos(24) +
           QStringLiteral("06000000000000000000000");
}

QString RemessaCNAB240::segmentoB(const FavorecidoRemessa &f, int sequencia) const
{
    const DadosRemessaCNAB240 &d = m_dados;
    return raw(d.banco, 3) + LoteUnico + QStringLiteral("3") + Z(sequencia, 5) + QStringLiteral("B   1") +
           ZT(f.cpf, 14) + A(f.endereco, 30) + ZT(f.numero, 5) + A(f.complemento, 15) + A(f.bairro, 15) +
           A(f.cidade, 20) + ZT(f.cep, 8) + A(f.uf, 2) + zeros(83) + brancos(30);
}

QString RemessaCNAB240::trailerLote(int registrosLote, const Currency &soma) const
{
    const DadosRemessaCNAB240 &d = m_dados;
    return raw(d.banco, 3) + LoteUnico + QStringLiteral("5") + brancos(9) + Z(registrosLote, 6) +
           valor(soma, 18) + zeros(24) + brancos(175);
}

QString RemessaCNAB240::trailerArquivo(int registrosArquivo, int quantidade) const
{
    return raw(m_dados.banco, 3) + QStringLiteral("99999         000001") + Z(registrosArquivo, 6) +
           Z(quantidade, 6) + brancos(205);
}

QStringList RemessaCNAB240::registros() const
{
    if (m_dados.forma != FormaCNAB240::Bradesco)
        return registrosDoBanco(nullptr);
    QStringList linhas;
    linhas << headerArquivo() << headerLote();
    int sequencia = 1;
    Currency soma;
    for (const FavorecidoRemessa &f : m_dados.favorecidos) {
        linhas << segmentoA(f, sequencia++);
        linhas << segmentoB(f, sequencia++);
        soma = soma + f.liquido;
    }
    const int pessoas = int(m_dados.favorecidos.size());
    linhas << trailerLote(sequencia + 1, soma);  // header, 2 segments a person, trailer
    linhas << trailerArquivo(2 * pessoas + 4, pessoas);
    return linhas;
}

bool RemessaCNAB240::grava(const QString &caminho, QString *erro) const
{
    const QString invalido = valida();
    if (!invalido.isEmpty()) {
        if (erro)
            *erro = invalido;
        return false;
    }
    return GravaRegistros(registros(), 240, caminho, erro);
}

namespace remessa {

bool GravaRegistros(const QStringList &linhas, int largura, const QString &caminho, QString *erro)
{
    return GravaRegistrosFixos(linhas, largura, caminho, QStringLiteral("nome ou endereço"), erro);
}

} // namespace remessa

bool GravaRemessaCNAB240(const DadosRemessaCNAB240 &dados, const QString &pasta, const QString &arquivo,
                         RemessaCNAB240::Relogio relogio)
{
    const QString caminho = pasta + QStringLiteral("/") + arquivo;
    QString erro;
    if (!RemessaCNAB240(dados, std::move(relogio)).grava(caminho, &erro)) {
        ShowMessage(erro);
        return false;
    }
    ShowMessage(QStringLiteral("Arquivo gerado com sucesso na pasta c:\\velmo com o nome ") + caminho);
    return true;
}

} // namespace zuzaz
