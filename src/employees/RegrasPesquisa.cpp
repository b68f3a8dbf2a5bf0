/*
 * Turns what a user typed in a look-up into a statement with parameters or a piece of filter text,
 * and holds the small checks and labels around them. Each statement's params use the names that
 * follow the colons in its SQL, so the two must change together. The filter functions return bare
 * conditions instead: typed text goes through db::quoted, while field names are joined in as
 * given. Nothing here runs a query or keeps state.
 */
#include "RegrasPesquisa.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

namespace {

bool comecaComDigito(const QString &texto)
{
    // Only the ASCII digits count, unlike QChar::isDigit, which accepts digits of other scripts.
    // The empty test has to come first because at(0) needs a character.
    return !texto.isEmpty() && texto.at(0) >= QLatin1Char('0') && texto.at(0) <= QLatin1Char('9');
}

} // namespace

std::optional<ConsultaPesquisa> ConsultaPesquisaFunc(int modo, const QString &texto, int empresa)
{
    const QString t = texto.toUpper();
    switch (modo) {
    case PesquisaInicioNome:
        return ConsultaPesquisa{QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE nome like :WNOME and EMP= :WEMP"),
                                {{QStringLiteral("WNOME"), t + QLatin1Char('%')}, {QStringLiteral("WEMP"), empresa}}};
    case PesquisaParteNome:
        return ConsultaPesquisa{QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE nome like :WNOME and EMP= :WEMP"),
                                {{QStringLiteral("WNOME"), QLatin1Char('%') + t + QLatin1Char('%')},
                                 {QStringLiteral("WEMP"), empresa}}};
    case PesquisaCodigo: {
        // Tested before the trim: a single space is not empty, so it goes on, fails the conversion
        // and searches with a null code.
        if (t.isEmpty())
            return std::nullopt;
        bool ok = false;
        const qlonglong codigo = t.trimmed().toLongLong(&ok);
        // A null code matches no row.
        return ConsultaPesquisa{QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE codigo = :WCOD and EMP= :WEMP"),
                                {{QStringLiteral("WCOD"), ok ? QVariant(codigo) : QVariant()},
                                 {QStringLiteral("WEMP"), empresa}}};
    }
    default:
        return std::nullopt;
    }
}

QString RotuloPesquisaFunc(int modo)
{
    switch (modo) {
    case PesquisaInicioNome:
        return QStringLiteral("Informe Parte do Início do Nome");
    case PesquisaParteNome:
        return QStringLiteral("Informe qualquer Parte do Nome");
    default:
        return QStringLiteral("Informe o código");
    }
}

bool FuncionarioRecusadoPeloFiltro(int filtro, const QVariant &codAft)
{
    // A null code is let through, the same outcome the 0 from toInt would give below.
    if (filtro != 1 || codAft.isNull())
        return false;
    const int c = codAft.toInt();
    return c >= 1 && c <= 99;
}

QString TextoFuncionarioAfastado(const QString &deslig, const QString &codAft)
{
    return QStringLiteral("Funcionário afastado em..: ") + deslig + QStringLiteral(" Com Código..: ") + codAft;
}

QString TextoNivelNaoDefinido(const QString &nome)
{
    return QStringLiteral("Nivel salarial do funcionário ") + nome + QStringLiteral(" não definido");
}

QString FiltroContem(const QString &campo, const QString &texto)
{
    // The percent signs belong inside the literal, so the pattern is completed first and quoted as
    // a whole.
    return QStringLiteral("(") + campo + QStringLiteral(" LIKE ") +
           db::quoted(QLatin1Char('%') + texto + QLatin1Char('%')) + QStringLiteral(")");
}

QString FiltroComeca(const QString &campo, const QString &texto)
{
    return campo + QStringLiteral(" like ") + db::quoted(texto + QLatin1Char('%'));
}

ConsultaPesquisa ConsultaDuploVinculo(const QString &texto)
{
    return {QStringLiteral("SELECT CODIGO, NOME FROM FUNCIONARIOS WHERE codaft = 0 and nome like :WNOME"),
            {{QStringLiteral("WNOME"), texto.toUpper() + QLatin1Char('%')}}};
}

QString FiltroPesqRde(int preset)
{
    switch (preset) {
    case 1:
        return QStringLiteral("CODIGO<'501'");
    case 2:
        return QStringLiteral("CODIGO>'500'");
    case 3:
        // AND binds tighter than OR: codes between the first two bounds, both excluded, or above
        // the third. Parentheses are needed around this text before another condition is joined to
        // it with AND.
        return QStringLiteral("CODIGO>'150' AND CODIGO<'501' OR CODIGO>'550'");
    default:
        return QString();
    }
}

bool FiltroPesqRdeAtivo(int preset, int nivelUsuario)
{
    // The range matches the presets that have a text in FiltroPesqRde; a new preset there needs
    // the upper limit raised here.
    return preset > 0 && preset <= 3 && nivelUsuario != 9;
}

bool TextoEhCodigo(const QString &texto)
{
    return comecaComDigito(texto);
}

ConsultaPesquisa ConsultaPesqOco(int filtro, const QString &texto)
{
    QString sql = QStringLiteral("SELECT * FROM TABOCO WHERE ");
    // Both filters leave out code 100 itself. Each piece ends in AND because the description
    // condition always follows.
    if (filtro == 1)
        sql += QStringLiteral("CODIGO < 100 AND ");
    else if (filtro == 2)
        sql += QStringLiteral("CODIGO > 100 AND ");
    sql += QStringLiteral("DESCRICAO like :WDESC");
    return {sql, {{QStringLiteral("WDESC"), QLatin1Char('%') + texto + QLatin1Char('%')}}};
}

ConsultaPesquisa ConsultaPesqIBGE(const QString &cidade, const QString &uf)
{
    if (!uf.isEmpty())
        return {QStringLiteral("SELECT * FROM CIDADES_IBGE WHERE UF = :WUF AND CIDADE like :WCID"),
                {{QStringLiteral("WUF"), uf}, {QStringLiteral("WCID"), cidade + QLatin1Char('%')}}};
    return {QStringLiteral("SELECT * FROM CIDADES_IBGE WHERE CIDADE like :WCID"),
            {{QStringLiteral("WCID"), QLatin1Char('%') + cidade + QLatin1Char('%')}}};
}

QString FiltroCBO(const QString &texto)
{
    // Without percent signs LIKE has to match the whole value, so 4110 does not list 411010.
    if (comecaComDigito(texto))
        return QStringLiteral("CODIGO LIKE ") + db::quoted(texto);
    return QStringLiteral("DESCRICAO LIKE ") + db::quoted(QLatin1Char('%') + texto + QLatin1Char('%'));
}

QString MascaraCodigo(const QString &codigo, const QString &mascara)
{
    const QString c = codigo.trimmed();
    QString resultado;
    int i = 0;
    for (const QChar m : mascara) {
        // Checked before the mask character is used, so a code that ends early leaves no trailing
        // literal: "01" with "00.000" gives "01", not "01.". A '0' in the mask takes the next
        // character whatever it is, digit or not.
        if (i >= c.size())
            break;
        if (m == QLatin1Char('0'))
            resultado += c.at(i++);
        else
            resultado += m;
    }
    // Characters beyond the mask's places follow unformatted: "010012" with "00.000" gives
    // "01.0012".
    return resultado + c.mid(i);
}

ConsultaPesquisa ConsultaFuncionarioPorNome(const QString &texto, int empresa)
{
    // Same SQL and pattern as the PesquisaInicioNome case. An empty text leaves the bare pattern
    // %, which matches every name that is not null.
    return {QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE nome like :WNOME and EMP= :WEMP"),
            {{QStringLiteral("WNOME"), texto.toUpper() + QLatin1Char('%')}, {QStringLiteral("WEMP"), empresa}}};
}

} // namespace zuzaz
