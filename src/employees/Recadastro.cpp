#include "Recadastro.h"

#include "data/DigitosVerificadores.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QStringList>

namespace zuzaz {

ChecagemCpf ChecaCpfRecadastro(db::Connection &conexao, const QString &cpf)
{
    QString digitos;
    for (const QChar c : cpf)
        if (c.isDigit())
            digitos += c;
    if (cpf.trimmed().isEmpty())
        return {};
    if (digitos.size() < 11)
        return {SituacaoCpf::Curto, QString::fromUtf8("Numero do CPF está vazio ou com menos de 11 digitos")};
    if (digitos.size() != 11 || !DigitoCPF(digitos, DocumentoCPF))
        return {SituacaoCpf::Invalido, QString::fromUtf8("O CPF informado é invalido")};
    // every company: a person is registered once
    const auto r = conexao.execute(QStringLiteral("SELECT FIRST 1 CODIGO FROM FUNCIONARIOS WHERE CPF = ?"), {digitos});
    if (!r.rows.empty())
        return {SituacaoCpf::JaCadastrado, QString::fromUtf8("CPF já cadastrado")};
    return {};
}

void PadroesNovoRecadastro(ClientDataSet &f, int codigo, int empresa)
{
    f.fieldByName(QStringLiteral("CODIGO")).setValue(codigo);
    f.fieldByName(QStringLiteral("EMP")).setValue(empresa);
    f.fieldByName(QStringLiteral("RAIS_VINC")).setValue(31);
    f.fieldByName(QStringLiteral("SIGA_CLASSE")).setValue(QStringLiteral("9"));
    f.fieldByName(QStringLiteral("TIPO_SIGA")).setValue(99);
    f.fieldByName(QStringLiteral("TIPO_CARGO")).setValue(3);
}

namespace {

QString ouBranco(const QString &v, int largura)
{
    const QString t = v.trimmed();
    return t.isEmpty() ? QString(largura, QLatin1Char('_')) : t;
}

QString comMascara(const QString &v, const char *mascara)
{
    QString digitos;
    for (const QChar c : v)
        if (c.isDigit())
            digitos += c;
    const QString m = QString::fromLatin1(mascara);
    if (digitos.size() != m.count(QLatin1Char('9')))
        return v.trimmed();
    QString r;
    int i = 0;
    for (const QChar c : m)
        r += c == QLatin1Char('9') ? digitos[i++] : c;
    return r;
}

} // namespace

QString ParagrafoIdentificacaoRecadastro(const DadosDeclaracaoRecadastro &d)
{
    // Federal Constitution, art. 37, XVI and XVII: the posts that may not be held together
    return QString::fromUtf8("Para fins de recadastramento, eu, %1, portador(a) da Cédula de Identidade nº %2, inscrito(a) "
                             "no CPF sob o nº %3, matrícula nº %4, residente e domiciliado(a) à %5, nº %8, bairro %6, CEP %7, "
                             "DECLARO, para os devidos fins, que não exerço outro cargo, função ou emprego público, nos "
                             "termos dos incisos XVI e XVII do artigo 37 da Constituição Federal.")
        .arg(ouBranco(d.nome, 40), ouBranco(d.rg, 15), ouBranco(comMascara(d.cpf, "999.999.999-99"), 15),
             d.codigo > 0 ? QString::number(d.codigo) : QString(8, QLatin1Char('_')), ouBranco(d.endereco, 40),
             ouBranco(d.bairro, 20), ouBranco(comMascara(d.cep, "99999-999"), 10))
        .arg(ouBranco(d.numero, 6));
}

QString ParagrafoProventosRecadastro()
{
    // Federal Constitution, art. 37 § 10: retirement income of arts. 40, 42 and 142
    return QString::fromUtf8("Declaro ainda que não percebo proventos de aposentadoria decorrentes dos artigos 40, 42 ou "
                             "142 da Constituição Federal inacumuláveis com o cargo que ocupo, e que comunicarei ao "
                             "empregador qualquer alteração nesta situação. Setor/Local de trabalho: "
                             "______________________________ Função: ______________________________ Atividades: "
                             "____________________________________________________________.");
}

QString ParagrafoFalsidadeRecadastro()
{
    // Penal Code, art. 299: false statement in a document
    return QString::fromUtf8("Declaro estar ciente de que a falsidade desta declaração constitui crime previsto no artigo "
                             "299 do Código Penal, sujeitando-me às sanções penais e administrativas cabíveis.");
}

QString EnderecoEmpregadorRecadastro(const QString &endereco, const QString &numero, const QString &bairro,
                                     const QString &cep, const QString &cidade, const QString &uf, const QString &fone)
{
    QStringList partes;
    QString rua = endereco.trimmed();
    if (!rua.isEmpty() && !numero.trimmed().isEmpty())
        rua += QStringLiteral(", ") + numero.trimmed();
    for (const QString &p : {rua, bairro.trimmed(),
                             cep.trimmed().isEmpty() ? QString() : QStringLiteral("CEP ") + comMascara(cep, "99999-999"),
                             uf.trimmed().isEmpty() ? cidade.trimmed() : cidade.trimmed() + QStringLiteral("/") + uf.trimmed(),
                             fone.trimmed().isEmpty() ? QString() : QStringLiteral("Fone: ") + fone.trimmed()})
        if (!p.isEmpty())
            partes << p;
    return partes.join(QStringLiteral(" - "));
}

} // namespace zuzaz
