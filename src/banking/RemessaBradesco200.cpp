#include "RemessaBradesco200.h"

#include "RemessaCampos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"

#include <utility>

namespace zuzaz {

using namespace remessa;

RemessaBradesco200::RemessaBradesco200(DadosRemessaBradesco200 dados, Relogio relogio)
    : m_dados(std::move(dados))
    , m_relogio(std::move(relogio))
{
}

Currency RemessaBradesco200::total() const
{
    Currency soma;
    for (const FavorecidoRemessa &f : m_dados.favorecidos)
        soma = soma + f.liquido;
    for (const FavorecidoRemessa &f : m_dados.creditosConta)
        soma = soma + f.liquido;
    return soma;
}

QString RemessaBradesco200::valida() const
{
    const DadosRemessaBradesco200 &d = m_dados;
    if (d.favorecidos.empty() && d.creditosConta.empty())
        return TextoNenhumFuncionario;
    Verificacao v;
    const EmpresaRemessa &e = d.empresa;
    const QString empresa = QStringLiteral("Empresa");
    v.inteiro(e.agencia, 5, QStringLiteral("Agência de salários"), empresa);
    v.largura(e.codPgSal, 5, QStringLiteral("Código da empresa no banco"), empresa);
    v.inteiro(e.conta, 7, QStringLiteral("Conta de salários"), empresa);
    v.digito(e.dvConta, QStringLiteral("Dígito da conta de salários"), empresa);
    v.texto(e.nome, QStringLiteral("Nome"), empresa);
    v.texto(e.codPgSal, QStringLiteral("Código da empresa no banco"), empresa);

    auto pessoa = [&v](const FavorecidoRemessa &f, const QString &quem) {
        v.nome(f.nome, quem);
        v.texto(f.nome, QStringLiteral("Nome"), quem);
        v.inteiro(f.agencia, 5, QStringLiteral("Agência"), quem);
        v.largura(f.tipoConta, 4, QStringLiteral("Tipo de conta"), quem);
        if (f.conta.trimmed().isEmpty())
            v.falha(quem, QStringLiteral("Agência ou conta bancária não informada."));
        v.numero(f.conta, 8, QStringLiteral("Conta"), quem);
        v.digito(f.dvConta, QStringLiteral("Dígito da conta"), quem);
        if (f.liquido <= Currency())
            v.falha(quem, QStringLiteral("Valor a creditar deve ser maior que zero."));
        else if (valor(f.liquido, 13).size() > 13)
            v.falha(quem, QStringLiteral("Valor a creditar maior que o campo do arquivo."));
    };
    for (const FavorecidoRemessa &f : d.favorecidos) {
        const QString quem = quemE(f.nome, f.matFun);
        if (f.matFun < 0 || f.matFun > 999999)
            v.falha(quem, QStringLiteral("Código do funcionário com mais de 6 dígitos."));
        pessoa(f, quem);
    }
    for (const FavorecidoRemessa &f : d.creditosConta)
        pessoa(f, f.nome.trimmed().isEmpty() ? QStringLiteral("Crédito em conta") : f.nome.trimmed());
    if (v.ok() && valor(total(), 13).size() > 13)
        v.falha(QString(), QStringLiteral("Total da remessa maior que o campo do arquivo."));
    return v.erro();
}

QString RemessaBradesco200::header() const
{
    const EmpresaRemessa &e = m_dados.empresa;
    const QString hoje = data((m_relogio ? m_relogio() : QDateTime::currentDateTime()).date());
    return QStringLiteral("01REMESSA03CREDITO C/C    ") + ZN(e.agencia, 5) + raw(e.codPgSal, 5) + ZN(e.conta, 7) +
           raw(dv(e.dvConta), 1) + brancos(2) + raw(e.codPgSal, 5) + A(e.nome, 25) + QStringLiteral("237BRADESCO       ") +
           hoje + QStringLiteral("01600BPI") + hoje + QStringLiteral(" N") + brancos(74) + Z(1, 6);
}

QString RemessaBradesco200::detalhe(const FavorecidoRemessa &f, int numero) const
{
    return QStringLiteral("1") + brancos(61) + ZN(f.agencia, 5) + raw(f.tipoConta, 4) + ZT(f.conta, 8) +
           raw(dv(f.dvConta), 1) + brancos(2) + A(f.nome, 38) + Z(f.matFun, 6) + valor(f.liquido, 13) +
           QStringLiteral("298") + brancos(52) + Z(numero, 6);
}

QString RemessaBradesco200::trailer(const Currency &soma, int numero) const
{
    return QStringLiteral("9") + valor(soma, 13) + brancos(180) + Z(numero, 6);
}

QStringList RemessaBradesco200::registros() const
{
    QStringList linhas{header()};
    int numero = 2;
    Currency soma;
    for (const auto *lista : {&m_dados.favorecidos, &m_dados.creditosConta})
        for (const FavorecidoRemessa &f : *lista) {
            soma = soma + f.liquido;
            linhas << detalhe(f, numero++);
        }
    linhas << trailer(soma, numero);
    return linhas;
}

bool RemessaBradesco200::grava(const QString &caminho, QString *erro) const
{
    const QString invalido = valida();
    if (!invalido.isEmpty()) {
        if (erro)
            *erro = invalido;
        return false;
    }
    return GravaRegistros(registros(), 200, caminho, erro);
}

bool GravaRemessaBradesco200(const DadosRemessaBradesco200 &dados, const QString &pasta, const QString &arquivo,
                             RemessaBradesco200::Relogio relogio)
{
    QString erro;
    if (!RemessaBradesco200(dados, std::move(relogio)).grava(pasta + QStringLiteral("/") + arquivo, &erro)) {
        ShowMessage(erro);
        return false;
    }
    ShowMessage(QStringLiteral("Arquivo gerado com sucesso"));
    return true;
}

namespace {

QString texto(ClientDataSet &cds, const char *campo)
{
    const Field *f = cds.findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

template<typename Leitura>
std::vector<FavorecidoRemessa> percorre(ClientDataSet &cds, Leitura le)
{
    std::vector<FavorecidoRemessa> linhas;
    if (!cds.active() || cds.isEmpty())
        return linhas;
    const Bookmark marca = cds.bookmark();
    for (cds.first(); !cds.eof(); cds.next())
        linhas.push_back(le());
    if (cds.bookmarkValid(marca))
        cds.gotoBookmark(marca);
    return linhas;
}

} // namespace

std::vector<FavorecidoRemessa> FavorecidosDaFolha(ClientDataSet &folha, bool complementar)
{
    return percorre(folha, [&folha, complementar] {
        FavorecidoRemessa f;
        f.matFun = folha.fieldByName(QStringLiteral("MATFUN")).asInteger();
        f.nome = texto(folha, "NOME");
        f.mesAno = texto(folha, "MESANO");
        f.agencia = texto(folha, "AGESAL");
        f.tipoConta = texto(folha, "TIPOCTADEP");
        f.conta = texto(folha, "CTASAL");
        f.dvConta = texto(folha, "DIGCTA");
        f.liquido = folha.fieldByName(complementar ? QStringLiteral("LIQUIDOCOMP") : QStringLiteral("LIQUIDO"))
                        .asCurrency();
        return f;
    });
}

std::vector<FavorecidoRemessa> CreditosEmConta(ClientDataSet *creditos)
{
    if (!creditos)
        return {};
    return percorre(*creditos, [creditos] {
        FavorecidoRemessa f;
        f.nome = texto(*creditos, "NOME");
        f.agencia = texto(*creditos, "AGENCIA");
        f.tipoConta = texto(*creditos, "TIPO");
        f.conta = texto(*creditos, "CONTA");
        f.dvConta = texto(*creditos, "CONTA_DIG");
        f.mesAno = texto(*creditos, "MESANO");
        f.liquido = creditos->fieldByName(QStringLiteral("VALOR")).asCurrency();
        return f;
    });
}

} // namespace zuzaz
