/*
 * Supplies the employee screen with its decisions and texts: which tabs open, what captions say,
 * how months, states and amounts are written, and which field values are refused. The functions
 * work on values passed in and keep no state between calls. In the checks that return a QString,
 * an empty string means accepted and any other text is the message to show. Some build on others
 * here, as LegendaNivel does on FormataValorNivel and ItemDaUF on ItensUF.
 */
#include "RegrasFuncionarios.h"

#include "data/DigitosVerificadores.h"
#include "data/RotinasDatas.h"
#include "data/RotinasTexto.h"
#include "platform/currency/BrDate.h"

namespace zuzaz {

QString RecusaAba(const QString &aba, bool orgaoPublico, bool inserindo)
{
    // A public body passes this test but is still stopped by the last one while inserting, because
    // the public-body tab is not among the three allowed then.
    if (aba == AbaOrgaoPublico && !orgaoPublico)
        return TextoNaoOrgaoPublico;
    if (aba == AbaFormularios)
        return TextoModuloBloqueado;
    if (inserindo && aba != AbaIdentificacao && aba != AbaDadosFuncionais && aba != AbaDocumentos)
        return TextoIncluindoAbaBloqueada;
    return {};
}

QString RecusaSubAbaOcorrencias(bool inserindo)
{
    return inserindo ? TextoIncluindoAbaBloqueada : QString();
}

bool EhOrgaoPublico(const QVariant &orgaoPub)
{
    bool ok = false;
    const int valor = orgaoPub.toInt(&ok);
    // A null variant can convert to 0, which would read as a public body, so null is excluded
    // explicitly; ok does the same for text that is not a number.
    return !orgaoPub.isNull() && ok && valor == 0;
}

bool MostraInssJaDescontado(const QString &codOco)
{
    // Text order matches numeric order only for two-character codes: "05" is above "04" and an
    // empty code is not, but a bare "4" would be above it too.
    return codOco > QStringLiteral("04");
}

bool EscondeManutencaoDesligado(const QVariant &codAft, int nivelUsuario)
{
    if (codAft.isNull())
        return false;
    const int aft = codAft.toInt();
    // The range stops at 98, so code 99 hides nothing although RotuloSituacao labels it
    // "Desligado".
    return aft >= 1 && aft <= 98 && nivelUsuario < 2;
}

QString TituloCadastro(const QString &nome)
{
    return QStringLiteral("Cadastro de Funcionários - ") + nome;
}

QString TituloSelecionado(int codigo, const QString &nome)
{
    return QStringLiteral("Funcionário Selecionado.: ") + QString::number(codigo) + QStringLiteral("-") + nome;
}

QString TituloEsocial(int codigo, const QString &nome)
{
    return QStringLiteral("Dados Complementares eSocial - ") + StrZero(codigo, 5) + QStringLiteral(" - ") + nome;
}

QString RotuloContagem(int quantidade, int digitos)
{
    return StrZero(quantidade, digitos) + QStringLiteral(" Funcionários");
}

QString SecretariaDoSetor(const QString &setor)
{
    return setor.left(3);
}

QString RotuloSecretaria(const QString &setor, const QString &nomeSecretaria)
{
    if (setor.trimmed().isEmpty())
        return {};
    return SecretariaDoSetor(setor) + QStringLiteral(" - ") + nomeSecretaria;
}

QString RotuloSituacao(int codigo, const QString &descricao)
{
    if (codigo == 0)
        return {};
    // Codes up to 99 read as a termination; 100 itself already falls on the leave side.
    const QString rotulo = codigo < 100 ? QString::fromUtf8("Desligado: ") : QString::fromUtf8("Afastado: ");
    const QString nome = descricao.trimmed();
    return rotulo + QString::number(codigo) + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome);
}

QString FormataValorNivel(const Currency &valor)
{
    QString texto = valor.toBrazilian(2);
    // The sign is taken off first so that the comma's position counts integer digits only. For -5
    // the text "-5,00" becomes "5,00", the comma is at index 1, a zero is added, and the result is
    // "-05,00".
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo)
        texto.remove(0, 1);
    // "##,#00.00": at least two digits before the decimal comma.
    if (texto.indexOf(QLatin1Char(',')) == 1)
        texto.prepend(QLatin1Char('0'));
    return negativo ? QStringLiteral("-") + texto : texto;
}

QString LegendaNivel(int nivel, const Currency &salario)
{
    return QString::number(nivel) + QStringLiteral(" - ") + FormataValorNivel(salario);
}

QString TipoLogradouroCurto(const QString &descricao)
{
    return descricao.left(20);
}

QString TituloBuscaCep(const QString &tipoLogradouro, const QString &endereco, const QString &numero,
                       const QString &bairro, const QString &cidade, const QString &uf)
{
    return tipoLogradouro + QStringLiteral(" ") + endereco + QStringLiteral(" ") + numero +
           QStringLiteral(" Bairro..: ") + bairro + QStringLiteral(" Cidade...: ") + cidade + QStringLiteral(" - ") +
           uf;
}

QString RotuloCargoAtual(const QString &funcao, const std::optional<QString> &nomeCargo)
{
    if (!nomeCargo)
        return {};
    // A job that is found but has an empty name still shows its code and the dash; only a missing
    // optional gives an empty label.
    return funcao + QStringLiteral("-") + *nomeCargo;
}

QString PrimeiroDiaMes(const QString &mesAno)
{
    const auto dia = brdate::firstDayOfMesAno(mesAno);
    return dia ? brdate::format(*dia) : QString();
}

QString UltimoDiaMes(const QString &mesAno)
{
    // The parsed first day validates the month and, carrying the year, settles February: "022024"
    // gives "29/02/2024".
    const auto dia = brdate::firstDayOfMesAno(mesAno);
    if (!dia)
        return {};
    return StrZero(DiasNoMes(*dia), 2) + QStringLiteral("/") + mesAno.left(2) + QStringLiteral("/") + mesAno.mid(2, 4);
}

QString TituloInfMes(const QString &mesAno)
{
    return QStringLiteral("Inf. Para o Mês..: ") + mesAno.left(2) + QStringLiteral("/") + mesAno.mid(2, 4);
}

namespace {

// The order here is the order of the list on screen. Names go through fromUtf8 for their accents,
// while the abbreviations are plain ASCII.
const char *const estados[][2] = {
    {"AC", "Acre"},          {"AL", "Alagoas"},           {"AP", "Amapá"},
    {"AM", "Amazonas"},      {"BA", "Bahia"},             {"CE", "Ceará"},
    {"DF", "Distrito Federal"}, {"ES", "Espírito Santo"}, {"GO", "Goiás"},
    {"MA", "Maranhão"},      {"MT", "Mato Grosso"},       {"MS", "Mato Grosso do Sul"},
    {"MG", "Minas Gerais"},  {"PA", "Pará"},              {"PB", "Paraíba"},
    {"PR", "Paraná"},        {"PE", "Pernambuco"},        {"PI", "Piauí"},
    {"RJ", "Rio de Janeiro"}, {"RN", "Rio Grande do Norte"}, {"RS", "Rio Grande do Sul"},
    {"RO", "Rondônia"},      {"RR", "Roraima"},           {"SC", "Santa Catarina"},
    {"SP", "São Paulo"},     {"SE", "Sergipe"},           {"TO", "Tocantins"},
};

} // namespace

QStringList ItensUF()
{
    QStringList itens;
    for (const auto &e : estados)
        itens << QString::fromLatin1(e[0]) + QStringLiteral("  ") + QString::fromUtf8(e[1]).leftJustified(20);
    return itens;
}

QString UFDoItem(const QString &item)
{
    return item.left(2);
}

QString ItemDaUF(const QString &uf)
{
    const QString sigla = uf.trimmed().toUpper();
    // Without this check an empty state would match the first item, since any text starts with an
    // empty one, and "A" would match Acre.
    if (sigla.size() != 2)
        return {};
    for (const QString &item : ItensUF())
        if (item.startsWith(sigla))
            return item;
    return {};
}

bool TeclaNumericaAceita(const QString &textoTecla)
{
    // The explicit range leaves out digits of other scripts, which QChar::isDigit would accept.
    // Empty text and control characters also return false.
    return textoTecla.size() == 1 && textoTecla[0] >= QLatin1Char('0') && textoTecla[0] <= QLatin1Char('9');
}

bool OpcaoFgtsPelaAdmissao(const QDate &admissao)
{
    // The comparison is strict: an admission on 05/10/1988 itself returns false.
    return admissao.isValid() && admissao > QDate(1988, 10, 5);
}

std::optional<QDate> ProximoReajustePelaAdmissao(const QDate &admissao)
{
    if (!admissao.isValid())
        return std::nullopt;
    // 2016 is a leap year, so an admission on 29 February keeps its day.
    const QDate data(2016, admissao.month(), admissao.day());
    if (!data.isValid())
        return std::nullopt;
    return data;
}

QString ChecaSaidaPIS(const QString &pis, bool editando)
{
    if (pis.isEmpty() || !editando)
        return {};
    // The raw text is measured, so mask characters or blanks count towards the 11. Testing the
    // size first means ValidaPIS is called only with 11 characters.
    if (pis.size() != 11)
        return TextoPISTamanho;
    if (!ValidaPIS(pis))
        return TextoPISErrado;
    return {};
}

QString ChecaSaidaCPF(const QString &cpf)
{
    return DigitoCPF(cpf, 0) ? QString() : TextoCPFInvalidoFunc;
}

bool SigaNumeroFalta(const QVariant &valor)
{
    // Text that is not a number converts to 0 and therefore counts as missing.
    return valor.isNull() || valor.toString().trimmed().isEmpty() || valor.toLongLong() == 0;
}

bool SigaClasseFalta(const QVariant &valor)
{
    return valor.isNull() || valor.toString().trimmed().isEmpty();
}

} // namespace zuzaz
