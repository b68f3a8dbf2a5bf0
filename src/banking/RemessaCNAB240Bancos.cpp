// The CNAB 240 salary-credit files of HSBC (bank "399") and Caixa (bank "104"), one
// layout table per record on the shared fixed-record writer (data/RegistroFixo.h).
#include "RemessaCNAB240.h"

#include "RemessaCampos.h"
#include "data/RegistroFixo.h"

namespace zuzaz {

using namespace remessa;

namespace {

using F = FormaCampo;
using Campos = std::vector<CampoFixo>;

#define S QStringLiteral

Campos operator+(Campos a, const Campos &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- HSBC -------------------------------------------------------------------------------------

// Positions 19-102 of both headers: the company and its salary account.
Campos hsbcEmpresa(const DadosRemessaCNAB240 &d)
{
    const EmpresaRemessa &e = d.empresa;
    return {
        {S("CNPJ da empresa"), 19, 32, F::Numero, e.cnpj},
        {S("Código da empresa no banco"), 33, 38, F::Numero, e.codPgSal},
        {S("Brancos"), 39, 52, F::Fixo, brancos(14)},
        {S("Agência de salários"), 53, 57, F::Numero, e.agencia},
        {S("Brancos"), 58, 58, F::Fixo, brancos(1)},
        {S("Conta de salários"), 59, 70, F::Numero, e.conta},
        {S("Dígito da conta de salários"), 71, 71, F::Texto, dv(e.dvConta)},
        {S("Dígito da agência de salários"), 72, 72, F::Texto, dv(e.dvAgencia)},
        {S("Nome da empresa"), 73, 102, F::Texto, e.nome},
    };
}

Campos hsbcHeaderArquivo(const DadosRemessaCNAB240 &d, const QDateTime &momento)
{
    return Campos{{S("Controle"), 1, 18, F::Fixo, S("39900000         2")}} + hsbcEmpresa(d) +
           Campos{
               {S("Nome do banco"), 103, 132, F::Texto, d.nomeBanco},
               {S("Remessa"), 133, 143, F::Fixo, brancos(10) + S("1")},
               {S("Data de geração"), 144, 151, F::Data, momento.date()},
               {S("Hora de geração"), 152, 157, F::Fixo, hora(momento.time())},
               {S("Sequência do arquivo"), 158, 163, F::Fixo, S("000001")},
               {S("Versão e densidade"), 164, 177, F::Fixo, S("02001600CPGY2K")},
               {S("Brancos"), 178, 240, F::Fixo, brancos(63)},
           };
}

Campos hsbcHeaderLote(const DadosRemessaCNAB240 &d)
{
    const EmpresaRemessa &e = d.empresa;
    return Campos{
               {S("Banco"), 1, 3, F::Fixo, S("399")},
               {S("Número do arquivo"), 4, 7, F::Numero, d.arquivo},
               {S("Operação"), 8, 9, F::Fixo, S("1C")},
               {S("Tipo de serviço do banco"), 10, 11, F::Fixo, d.tipoServico.trimmed()},
               {S("Forma de lançamento do banco"), 12, 13, F::Fixo, d.formaLancamento.trimmed()},
               {S("Layout do lote"), 14, 18, F::Fixo, S("020 1")},
           } +
           hsbcEmpresa(d) +
           Campos{
               {S("Brancos"), 103, 142, F::Fixo, brancos(40)},
               {S("Endereço da empresa"), 143, 172, F::Texto, e.endereco},
               {S("Número do endereço da empresa"), 173, 177, F::Texto, e.numero},
               {S("Complemento da empresa"), 178, 192, F::Texto, e.complemento},
               {S("Cidade da empresa"), 193, 212, F::Texto, e.cidade},
               {S("CEP da empresa"), 213, 220, F::Numero, e.cep},
               {S("UF da empresa"), 221, 222, F::Fixo, e.uf.trimmed()},
               {S("Aviso"), 223, 223, F::Fixo, S("N")},
               {S("Brancos"), 224, 240, F::Fixo, brancos(17)},
           };
}

Campos hsbcSegmentoA(const DadosRemessaCNAB240 &d, const FavorecidoRemessa &f, int contador)
{
    return {
        {S("Banco"), 1, 3, F::Fixo, S("399")},
        {S("Número do arquivo"), 4, 7, F::Numero, d.arquivo},
        {S("Registro"), 8, 8, F::Fixo, S("3")},
        {S("Número do registro"), 9, 13, F::Numero, contador},
        {S("Segmento"), 14, 20, F::Fixo, S("A000018")},
        {S("Banco do favorecido"), 21, 23, F::Numero, f.banco.trimmed().left(3)},
        {S("Agência"), 24, 28, F::Numero, f.agencia},
        {S("Brancos"), 29, 29, F::Fixo, brancos(1)},
        {S("Conta"), 30, 41, F::Numero, f.conta},
        {S("Dígito da conta"), 42, 42, F::Texto, dv(f.dvConta)},
        {S("Dígito da agência"), 43, 43, F::Texto, dv(f.dvAgencia)},
        {S("Nome"), 44, 73, F::Texto, f.nome},
        {S("Documento"), 74, 75, F::Fixo, S("FP")},
        {S("Código do funcionário"), 76, 83, F::Numero, f.matFun},
        {S("Mês do crédito"), 84, 89, F::Fixo, f.mesAno.trimmed()},
        {S("Brancos"), 90, 93, F::Fixo, brancos(4)},
        {S("Data do crédito"), 94, 101, F::Data, d.dataCredito},
        {S("Moeda"), 102, 104, F::Fixo, S("R$ ")},
        {S("Brancos"), 105, 121, F::Fixo, brancos(17)},
        {S("Valor a creditar"), 122, 134, F::Valor, QVariant::fromValue(f.liquido)},
        {S("Aviso"), 135, 135, F::Fixo, S("N")},
        {S("Brancos"), 136, 217, F::Fixo, brancos(82)},
        {S("Finalidade"), 218, 240, F::Fixo, S("       CC   0          ")},
    };
}

Campos hsbcSegmentoB(const DadosRemessaCNAB240 &d, const FavorecidoRemessa &f, int contador)
{
    return {
        {S("Banco"), 1, 3, F::Fixo, S("399")},
        {S("Número do arquivo"), 4, 7, F::Numero, d.arquivo},
        {S("Registro"), 8, 8, F::Fixo, S("3")},
        {S("Número do registro"), 9, 13, F::Numero, contador},
        {S("Segmento"), 14, 18, F::Fixo, S("B   1")},
        {S("CPF"), 19, 32, F::Numero, f.cpf},
        {S("Complemento"), 33, 47, F::Texto, f.complemento.trimmed().left(5)},
        {S("Endereço"), 48, 77, F::Texto, f.endereco},
        {S("Número do endereço"), 78, 82, F::Texto, f.numero},
        {S("Bairro"), 83, 97, F::Texto, f.bairro},
        {S("Cidade"), 98, 117, F::Texto, f.cidade},
        {S("CEP"), 118, 125, F::Texto, f.cep.trimmed().left(8)},
        {S("UF"), 126, 127, F::Texto, f.uf},
        {S("Brancos"), 128, 240, F::Fixo, brancos(113)},
    };
}

Campos hsbcTrailerArquivo(int contador)
{
    return {
        {S("Controle"), 1, 23, F::Fixo, S("39999999         000001")},
        {S("Registros"), 24, 29, F::Numero, contador},
        {S("Brancos"), 30, 240, F::Fixo, brancos(211)},
    };
}

// --- Caixa ------------------------------------------------------------------------------------
// Every text of Caixa's file goes without accents, in all its records alike.

QString semAcentos(const QString &t)
{
    return RemoveAcentos(t.trimmed());
}

// Positions 53-102 of both headers: the debit account and the company's name.
Campos caixaConta(const ContaDebitoRemessa &c, const EmpresaRemessa &e)
{
    return {
        {S("Agência da conta para débito"), 53, 57, F::Numero, c.agencia},
        {S("Dígito da agência da conta para débito"), 58, 58, F::Numero, dv(c.dvAgencia).isEmpty() ? S("0") : dv(c.dvAgencia)},
        {S("Conta para débito"), 59, 70, F::Numero, c.conta},
        {S("Dígito da conta para débito"), 71, 71, F::Numero, dv(c.dvConta).isEmpty() ? S("0") : dv(c.dvConta)},
        {S("Brancos"), 72, 72, F::Fixo, brancos(1)},
        {S("Nome da empresa"), 73, 102, F::Texto, semAcentos(e.nome)},
    };
}

Campos caixaHeaderArquivo(const DadosRemessaCNAB240 &d, const ContaDebitoRemessa &c, const QDateTime &momento)
{
    return Campos{
               {S("Controle"), 1, 18, F::Fixo, S("10400000         2")},
               {S("CNPJ da conta para débito"), 19, 32, F::Numero, c.cnpj},
               {S("Convênio"), 33, 38, F::Texto, c.convenio},
               {S("Parâmetro de transmissão"), 39, 40, F::Texto, c.parametro},
               {S("Ambiente"), 41, 41, F::Fixo, d.ambienteTeste ? S("T") : S("P")},
               {S("Reservado"), 42, 52, F::Fixo, S("    0000   ")},
           } +
           caixaConta(c, d.empresa) +
           Campos{
               {S("Nome do banco"), 103, 132, F::Texto, semAcentos(d.nomeBanco).toUpper()},
               {S("Remessa"), 133, 143, F::Fixo, brancos(10) + S("1")},
               {S("Data de geração"), 144, 151, F::Data, momento.date()},
               {S("Hora de geração"), 152, 157, F::Fixo, hora(momento.time())},
               {S("Número do arquivo"), 158, 163, F::Numero, d.arquivo},
               {S("Versão e densidade"), 164, 171, F::Fixo, S("08001600")},
               {S("Brancos"), 172, 225, F::Fixo, brancos(54)},
               {S("Situação"), 226, 240, F::Fixo, S("000") + brancos(12)},
           };
}

Campos caixaHeaderLote(const DadosRemessaCNAB240 &d, const ContaDebitoRemessa &c)
{
    const EmpresaRemessa &e = d.empresa;
    return Campos{
               {S("Banco"), 1, 3, F::Fixo, S("104")},
               {S("Lote"), 4, 7, F::Fixo, LoteUnico},
               {S("Serviço"), 8, 18, F::Fixo, S("1C3001041 2")},
               {S("CNPJ da conta para débito"), 19, 32, F::Numero, c.cnpj},
               {S("Convênio"), 33, 38, F::Texto, c.convenio},
               {S("Tipo de compromisso"), 39, 40, F::Fixo, S("02")},
               {S("Compromisso"), 41, 44, F::Fixo, c.compromisso.trimmed()},
               {S("Parâmetro de transmissão"), 45, 46, F::Fixo, c.parametro.trimmed()},
               {S("Brancos"), 47, 52, F::Fixo, brancos(6)},
           } +
           caixaConta(c, e) +
           Campos{
               {S("Brancos"), 103, 142, F::Fixo, brancos(40)},
               {S("Endereço da empresa"), 143, 172, F::TextoDireita, semAcentos(e.endereco)},
               {S("Número do endereço da empresa"), 173, 177, F::Numero, e.numero},
               {S("Complemento da empresa"), 178, 192, F::TextoDireita, RemoveAcentos(e.complemento)},
               {S("Cidade da empresa"), 193, 212, F::TextoDireita, semAcentos(e.cidade)},
               {S("CEP da empresa"), 213, 220, F::Numero, e.cep},
               {S("UF da empresa"), 221, 222, F::Fixo, e.uf.trimmed()},
               {S("Brancos"), 223, 240, F::Fixo, brancos(18)},
           };
}

Campos caixaSegmentoA(const DadosRemessaCNAB240 &d, const FavorecidoRemessa &f, int sequencia)
{
    return {
        {S("Banco"), 1, 3, F::Fixo, S("104")},
        {S("Lote"), 4, 7, F::Fixo, LoteUnico},
        {S("Registro"), 8, 8, F::Fixo, S("3")},
        {S("Sequência no lote"), 9, 13, F::Numero, sequencia},
        {S("Segmento"), 14, 20, F::Fixo, S("A000000")},
        {S("Banco do favorecido"), 21, 23, F::Numero, f.banco},
        {S("Agência"), 24, 28, F::Numero, f.agencia},
        {S("Dígito da agência"), 29, 29, F::Texto, dv(f.dvAgencia)},
        {S("Operação"), 30, 33, F::Fixo, S("0037")},
        {S("Conta"), 34, 41, F::Numero, f.conta},
        {S("Dígito da conta"), 42, 42, F::Texto, dv(f.dvConta)},
        {S("Brancos"), 43, 43, F::Fixo, brancos(1)},
        {S("Nome"), 44, 73, F::Texto, RemoveAcentos(f.nome)},
        {S("Código do funcionário"), 74, 79, F::Numero, f.matFun},
        {S("Documento"), 80, 93, F::Fixo, brancos(13) + S("1")},
        {S("Data do crédito"), 94, 101, F::Data, d.dataCredito},
        {S("Moeda"), 102, 119, F::Fixo, S("BRL000000000000000")},
        {S("Valor a creditar"), 120, 134, F::Valor, QVariant::fromValue(f.liquido)},
        {S("Controle"), 135, 150, F::Fixo, S("000000000   01N1")},
        {S("Dia do crédito"), 151, 152, F::Numero, d.dataCredito.day()},
        {S("Mês"), 153, 154, F::Fixo, S("00")},
        {S("Zeros"), 155, 177, F::Fixo, zeros(23)},
        {S("Brancos"), 178, 217, F::Fixo, brancos(40)},
        {S("Finalidade"), 218, 240, F::Fixo, S("00          0          ")},
    };
}

Campos caixaSegmentoB(const DadosRemessaCNAB240 &d, const FavorecidoRemessa &f, int sequencia)
{
    return {
        {S("Banco"), 1, 3, F::Fixo, S("104")},
        {S("Lote"), 4, 7, F::Fixo, LoteUnico},
        {S("Registro"), 8, 8, F::Fixo, S("3")},
        {S("Sequência no lote"), 9, 13, F::Numero, sequencia},
        {S("Segmento"), 14, 18, F::Fixo, S("B   1")},
        {S("CPF"), 19, 32, F::Numero, f.cpf},
        {S("Endereço"), 33, 62, F::Texto, RemoveAcentos(f.endereco)},
        {S("Número do endereço"), 63, 67, F::Numero, f.numero},
        {S("Complemento"), 68, 82, F::Texto, RemoveAcentos(f.complemento)},
        {S("Bairro"), 83, 97, F::Texto, RemoveAcentos(f.bairro)},
        {S("Cidade"), 98, 117, F::Texto, RemoveAcentos(f.cidade)},
        {S("CEP"), 118, 125, F::Numero, f.cep},
        {S("UF"), 126, 127, F::Texto, f.uf},
        {S("Data do crédito"), 128, 135, F::Data, d.dataCredito},
        {S("Zeros"), 136, 210, F::Fixo, zeros(75)},
        {S("Brancos"), 211, 240, F::Fixo, brancos(30)},
    };
}

Campos caixaTrailerLote(const DadosRemessaCNAB240 &, int registros, const Currency &total)
{
    return {
        {S("Banco"), 1, 3, F::Fixo, S("104")},
        {S("Lote"), 4, 7, F::Fixo, LoteUnico},
        {S("Registro"), 8, 17, F::Fixo, S("5") + brancos(9)},
        {S("Registros do lote"), 18, 23, F::Numero, registros},
        {S("Total da remessa"), 24, 41, F::Valor, QVariant::fromValue(total)},
        {S("Zeros"), 42, 65, F::Fixo, zeros(24)},
        {S("Brancos"), 66, 240, F::Fixo, brancos(175)},
    };
}

Campos caixaTrailerArquivo(int registros)
{
    return {
        {S("Controle"), 1, 23, F::Fixo, S("10499999         000001")},
        {S("Registros do arquivo"), 24, 29, F::Numero, registros},
        {S("Contas"), 30, 35, F::Fixo, S("000000")},
        {S("Brancos"), 36, 240, F::Fixo, brancos(205)},
    };
}

// The record, or its fault (with whom it is about) added to falhas.
QString monta(const Campos &campos, const QString &quem, QStringList *falhas)
{
    QString erro;
    const QString r = montaRegistro(campos, 240, &erro);
    if (r.isEmpty() && falhas) {
        const QString e = quem.isEmpty() ? erro : quem + S(" - ") + erro;
        if (!falhas->contains(e))
            *falhas << e;
    }
    return r;
}

} // namespace

QStringList RemessaCNAB240::registrosDoBanco(QStringList *falhas) const
{
    const DadosRemessaCNAB240 &d = m_dados;
    const QString empresa = S("Empresa");
    QStringList linhas;
    if (d.forma == FormaCNAB240::HSBC) {
        linhas << monta(hsbcHeaderArquivo(d, agora()), empresa, falhas) << monta(hsbcHeaderLote(d), empresa, falhas);
        int contador = 3;  // the headers are records 1 and 2; A and B share their number
        for (const FavorecidoRemessa &f : d.favorecidos) {
            const QString quem = quemE(f.nome, f.matFun);
            linhas << monta(hsbcSegmentoA(d, f, contador), quem, falhas)
                   << monta(hsbcSegmentoB(d, f, contador), quem, falhas);
            ++contador;
        }
        linhas << monta(hsbcTrailerArquivo(contador), QString(), falhas);
        return linhas;
    }
    const ContaDebitoRemessa c = d.contaDebito.value_or(ContaDebitoRemessa{});
    const QString conta = S("Conta para débito");
    linhas << monta(caixaHeaderArquivo(d, c, agora()), conta, falhas) << monta(caixaHeaderLote(d, c), conta, falhas);
    int sequencia = 1;
    for (const FavorecidoRemessa &f : d.favorecidos) {
        const QString quem = quemE(f.nome, f.matFun);
        linhas << monta(caixaSegmentoA(d, f, sequencia), quem, falhas);
        ++sequencia;
        linhas << monta(caixaSegmentoB(d, f, sequencia), quem, falhas);
        ++sequencia;
    }
    const int pessoas = int(d.favorecidos.size());
    linhas << monta(caixaTrailerLote(d, 2 * pessoas + 2, total()), QString(), falhas)
           << monta(caixaTrailerArquivo(2 * pessoas + 4), QString(), falhas);
    return linhas;
}

QString RemessaCNAB240::validaDoBanco() const
{
    const DadosRemessaCNAB240 &d = m_dados;
    if (d.favorecidos.empty())
        return TextoNenhumFuncionario;
    Verificacao v;
    // The CNPJ of the headers: Caixa's the covenant's debit account, HSBC's the company.
    if (d.forma == FormaCNAB240::Caixa && d.contaDebito)
        v.cnpj(d.contaDebito->cnpj, quemContaDebito(d.contaDebito->titular, d.empresa.nome));
    else if (d.forma == FormaCNAB240::HSBC)
        v.cnpj(d.empresa.cnpj, quemEmpresa(d.empresa.nome));
    if (!d.dataCredito.isValid())
        v.falha(QString(), S("Data do crédito não informada."));
    if (d.forma == FormaCNAB240::Caixa) {
        if (!d.contaDebito)
            v.falha(QString(), S("Escolha a conta para débito (convênio) da Caixa."));
        else if (d.contaDebito->agencia.trimmed().isEmpty() || d.contaDebito->conta.trimmed().isEmpty())
            v.falha(S("Conta para débito"), S("agência ou conta não informada."));
        else
            v.digito(d.contaDebito->dvAgencia, S("Dígito da agência"), S("Conta para débito"));
    } else {
        const EmpresaRemessa &e = d.empresa;
        if (e.agencia.trimmed().isEmpty() || e.conta.trimmed().isEmpty())
            v.falha(S("Empresa"), S("agência ou conta de salários não informada."));
        v.largura(e.numero, 5, S("Número do endereço"), S("Empresa"));
    }
    for (const FavorecidoRemessa &f : d.favorecidos) {
        const QString quem = quemE(f.nome, f.matFun);
        v.nome(f.nome, quem);
        if (f.agencia.trimmed().isEmpty() || f.conta.trimmed().isEmpty())
            v.falha(quem, S("Agência ou conta bancária não informada."));
        if (f.liquido <= Currency())
            v.falha(quem, S("Valor a creditar deve ser maior que zero."));
        v.cpf(f.cpf, quem);
        v.digito(f.dvAgencia, S("Dígito da agência"), quem);
        v.digito(f.dvConta, S("Dígito da conta"), quem);
        if (f.numero.trimmed().size() > 5)
            v.falha(quem, S("Número do endereço com mais de 5 caracteres (informado \"%1\"), "
                            "corrija no cadastro do funcionário.")
                              .arg(f.numero.trimmed()));
        if (d.forma == FormaCNAB240::HSBC && f.mesAno.trimmed().size() != 6)
            v.falha(quem, S("Mês do crédito deve ter 6 posições (informado \"%1\").").arg(f.mesAno.trimmed()));
    }
    if (!v.ok())
        return v.erro();
    QStringList falhas;
    registrosDoBanco(&falhas);
    return falhas.isEmpty() ? QString() : falhas.first();
}

} // namespace zuzaz
