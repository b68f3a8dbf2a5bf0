#include "Importacao.h"
#include "platform/system/ListaRecusas.h"

#include <QDir>
#include <QHash>
#include <QStringList>

namespace zuzaz {

QString ResultadoImportador::mensagem() const
{
    if (!erro.isEmpty())
        return erro + QStringLiteral("\nNada foi gravado.");
    QStringList l;
    if (!recusadas.isEmpty()) {
        for (const LinhaRecusadaArquivo &r : recusadas)
            l << (r.arquivo.isEmpty() ? QStringLiteral("Linha %1: %2").arg(r.linha).arg(r.motivo)
                                      : QStringLiteral("%1, linha %2: %3").arg(r.arquivo).arg(r.linha).arg(r.motivo));
        return mensagemRecusas(QStringLiteral("Nada foi gravado: %1 linha(s) recusada(s).").arg(recusadas.size()), l,
                               QStringLiteral("importacao"));
    }
    l << QStringLiteral("Importação concluída.");
    for (const auto &[tabela, n] : incluidas)
        l << QStringLiteral("%1: %2 incluída(s)").arg(tabela).arg(n);
    for (const auto &[tabela, n] : alteradas)
        l << QStringLiteral("%1: %2 alterada(s)").arg(tabela).arg(n);
    if (repetidas > 0)
        l << QStringLiteral("%1 linha(s) já importada(s), mantida(s) como estavam.").arg(repetidas);
    if (incluidas.empty() && alteradas.empty())
        l << QStringLiteral("Nenhuma linha nova ou diferente no arquivo: nada a fazer.");
    return l.join(QLatin1Char('\n'));
}

namespace importacao {

TextoVerificado leTexto(const ArquivoTexto &arquivo, ResultadoImportador &r)
{
    TextoVerificado lido = arquivo.codigo ? LeTextoVerificado(arquivo.caminho, *arquivo.codigo)
                                          : LeTextoDeOutroPrograma(arquivo.caminho);
    if (!lido.ok) {
        r.erro = lido.erro;
        r.codigoIncerto = lido.codigoIncerto;
    }
    return lido;
}

// The IBGE number of each state (the first two digits of its cities' codes).
const QHash<QString, QString> &ufsIbge()
{
    static const QHash<QString, QString> m = {
        {QStringLiteral("RO"), QStringLiteral("11")}, {QStringLiteral("AC"), QStringLiteral("12")}, {QStringLiteral("AM"), QStringLiteral("13")}, {QStringLiteral("RR"), QStringLiteral("14")}, {QStringLiteral("PA"), QStringLiteral("15")},
        {QStringLiteral("AP"), QStringLiteral("16")}, {QStringLiteral("TO"), QStringLiteral("17")}, {QStringLiteral("MA"), QStringLiteral("21")}, {QStringLiteral("PI"), QStringLiteral("22")}, {QStringLiteral("CE"), QStringLiteral("23")},
        {QStringLiteral("RN"), QStringLiteral("24")}, {QStringLiteral("PB"), QStringLiteral("25")}, {QStringLiteral("PE"), QStringLiteral("26")}, {QStringLiteral("AL"), QStringLiteral("27")}, {QStringLiteral("SE"), QStringLiteral("28")},
        {QStringLiteral("BA"), QStringLiteral("29")}, {QStringLiteral("MG"), QStringLiteral("31")}, {QStringLiteral("ES"), QStringLiteral("32")}, {QStringLiteral("RJ"), QStringLiteral("33")}, {QStringLiteral("SP"), QStringLiteral("35")},
        {QStringLiteral("PR"), QStringLiteral("41")}, {QStringLiteral("SC"), QStringLiteral("42")}, {QStringLiteral("RS"), QStringLiteral("43")}, {QStringLiteral("MS"), QStringLiteral("50")}, {QStringLiteral("MT"), QStringLiteral("51")},
        {QStringLiteral("GO"), QStringLiteral("52")}, {QStringLiteral("DF"), QStringLiteral("53")},
    };
    return m;
}


bool textoLimpo(const QString &t)
{
    for (const QChar c : t)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            return false;
    return true;
}

std::optional<QDate> dataDbf(const QString &t, bool *vazia)
{
    const QString s = t.trimmed();
    if (vazia)
        *vazia = s.isEmpty() || s == QLatin1String("00000000");
    if (s.isEmpty() || s == QLatin1String("00000000"))
        return std::nullopt;
    if (!digitos(s, 8))
        return std::nullopt;
    const QDate d(s.left(4).toInt(), s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<Currency> numero(const QString &t)
{
    const QString s = t.trimmed();
    if (s.isEmpty())
        return Currency();
    for (const QChar c : s)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+'))
            return std::nullopt;
    return Currency::parse(s);
}

std::optional<int> inteiro(const QString &t)
{
    const QString s = t.trimmed();
    if (s.isEmpty())
        return 0;
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool digitos(const QString &t, int tamanho)
{
    if (t.size() != tamanho)
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<QDate> dataAnoCurto(int dia, int mes, int ano2, const QDate &hoje)
{
    if (ano2 < 0 || ano2 > 99 || !hoje.isValid())
        return std::nullopt;
    int ano = hoje.year() / 100 * 100 + ano2;
    // Checked with a valid day of the candidate year (29 February exists in one century
    // and not the next): the year that keeps the date on or before today.
    if (ano > hoje.year() || (ano == hoje.year() && (mes > hoje.month() || (mes == hoje.month() && dia > hoje.day()))))
        ano -= 100;
    const QDate d(ano, mes, dia);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QDate> dataAnoCurto(const QString &texto, const QDate &hoje)
{
    QString t = texto.trimmed();
    if (t.size() == 8 && t[2] == QLatin1Char('/') && t[5] == QLatin1Char('/'))
        t = t.left(2) + t.mid(3, 2) + t.mid(6, 2);
    if (!digitos(t, 6))
        return std::nullopt;
    return dataAnoCurto(t.left(2).toInt(), t.mid(2, 2).toInt(), t.mid(4, 2).toInt(), hoje);
}

QString datasSemSentido(const QDate &nascimento, const QDate &admissao, const QDate &hoje)
{
    auto br = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    if (nascimento.isValid() && nascimento > hoje)
        return QStringLiteral("nascimento em %1, depois de hoje").arg(br(nascimento));
    if (nascimento.isValid() && nascimento <= hoje.addYears(-100))
        return QStringLiteral("nascimento em %1, há mais de um século").arg(br(nascimento));
    if (admissao.isValid() && admissao > hoje)
        return QStringLiteral("admissão em %1, depois de hoje").arg(br(admissao));
    if (nascimento.isValid() && admissao.isValid()) {
        if (admissao < nascimento)
            return QStringLiteral("admissão em %1 antes do nascimento em %2").arg(br(admissao), br(nascimento));
        if (admissao < nascimento.addYears(14))
            return QStringLiteral("admissão em %1 antes dos 14 anos (nascimento em %2)").arg(br(admissao), br(nascimento));
    }
    return QString();
}

QString caractereEstranhoEmNome(const QString &nome)
{
    // The letters of Portuguese names (and a few of names from Spanish and German).
    static const QString acentuadas = QStringLiteral("áàâãäéêèëíìîïóòôõöúùûüçñÁÀÂÃÄÉÊÈËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ");
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const QChar c = nome[i];
        // An accented small letter between capitals ("ARAéJO") is a capital of the other
        // code page.
        if (c.unicode() >= 0x80 && c.isLower() && i > 0 && i + 1 < nome.size() && nome[i - 1].isUpper()
            && nome[i + 1].isUpper())
            return QString(c);
        const bool ascii = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (ascii || acentuadas.contains(c) || c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == QLatin1Char('-')
            || c == QLatin1Char('.'))
            continue;
        return QString(c);
    }
    return QString();
}

QString motivoNomeEstranho(const char *campo, const QString &nome, const QString &caractere)
{
    return QStringLiteral("%1 \"%2\" tem o caractere \"%3\", que nenhum nome tem (o arquivo está em outro código de página?)")
        .arg(QString::fromUtf8(campo), nome, caractere);
}

std::optional<office::DbfTable> abreDbf(const QString &pasta, const QString &nome, const QStringList &campos,
                                        ResultadoImportador &r)
{
    // Not in the folder: the reader says why by the name asked for (not there, or a path
    // the system does not take).
    QString caminho = office::findFileNoCase(pasta, nome);
    if (caminho.isEmpty())
        caminho = QDir(pasta).filePath(nome);
    office::DbfReadResult lido = office::readDbf(caminho);
    if (!lido.ok) {
        r.erro = lido.error;
        return std::nullopt;
    }
    for (const QString &c : campos)
        if (lido.table.column(c) < 0) {
            r.erro = QStringLiteral("Tabela dBase %1 sem o campo %2").arg(caminho, c);
            return std::nullopt;
        }
    return std::move(lido.table);
}

} // namespace importacao

} // namespace zuzaz
