#include "RegistroFixo.h"

#include "RotinasTexto.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "platform/textfile/TextFile.h"

namespace zuzaz {

namespace {

bool soDigitos(const QString &v)
{
    for (QChar c : v)
        if (!c.isDigit())
            return false;
    return true;
}

QString comoTexto(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toPlainText();
    return v.toString();
}

} // namespace

QString NumeroSemPontuacao(const QString &digitado)
{
    QString r;
    for (QChar c : digitado.trimmed())
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char('(') &&
            c != QLatin1Char(')') && c != QLatin1Char(' '))
            r += c;
    return r;
}

std::optional<QString> formataCampo(const CampoFixo &c, QString *falha)
{
    const int n = c.ate - c.de + 1;
    auto recusa = [&](const QString &texto) -> std::optional<QString> {
        if (falha)
            *falha = texto;
        return std::nullopt;
    };
    // A control character would break the record (a line break ends it early): the text
    // as it would be written is checked.
    const auto semControle = [&](const QString &t) -> std::optional<QString> {
        if (const QString falhaTexto = TextoCaractereProibido(c.nome, t); !falhaTexto.isEmpty())
            return recusa(falhaTexto);
        return t;
    };
    switch (c.forma) {
    case FormaCampo::Texto:
        return semControle(PreencheEspacos(comoTexto(c.valor), n, 0));
    case FormaCampo::TextoDireita:
        return semControle(PreencheEspacos(comoTexto(c.valor), n, 1));
    case FormaCampo::Numero:
    case FormaCampo::NumeroOuBranco: {
        const QString v = TrimBrancos(comoTexto(c.valor));
        if (v.isEmpty() && c.forma == FormaCampo::NumeroOuBranco)
            return QString(n, QLatin1Char(' '));
        if (!soDigitos(v))
            return recusa(QStringLiteral("%1 deve ter apenas números (informado \"%2\").").arg(c.nome, v));
        if (v.size() > n)
            return recusa(
                QStringLiteral("%1 com mais de %2 dígitos (informado \"%3\").").arg(c.nome).arg(n).arg(v));
        return QString(n - v.size(), QLatin1Char('0')) + v;
    }
    case FormaCampo::Data: {
        const QDate d = c.valor.toDate();
        if (!d.isValid())
            return QString(n, QLatin1Char(' '));
        const QString t = d.toString(QStringLiteral("ddMMyyyy"));
        if (t.size() != n)
            return recusa(QStringLiteral("%1: data fora do formato do arquivo (%2).").arg(c.nome, t));
        return t;
    }
    case FormaCampo::Valor: {
        const Currency v = Currency::fromVariant(c.valor).value_or(Currency());
        if (v < Currency())
            return recusa(QStringLiteral("%1 negativo (%2).").arg(c.nome, v.toBrazilian()));
        const QString t = ValorDigitos(n, v);
        if (t.size() > n)
            return recusa(QStringLiteral("%1 maior que o campo do arquivo (%2).").arg(c.nome, v.toBrazilian()));
        return t;
    }
    case FormaCampo::Fixo: {
        const QString t = comoTexto(c.valor);
        if (t.size() != n)
            return recusa(QStringLiteral("%1: \"%2\" não tem as %3 posições do campo.").arg(c.nome, t).arg(n));
        return semControle(t);
    }
    }
    return recusa(QStringLiteral("%1: forma de campo desconhecida.").arg(c.nome));
}

QString montaRegistro(const std::vector<CampoFixo> &campos, int largura, QString *falha)
{
    QString registro;
    registro.reserve(largura);
    int proxima = 1;
    for (const CampoFixo &c : campos) {
        if (c.de != proxima || c.ate < c.de) {
            if (falha)
                *falha = QStringLiteral("Leiaute: o campo %1 (posições %2 a %3) não segue a posição %4.")
                             .arg(c.nome)
                             .arg(c.de)
                             .arg(c.ate)
                             .arg(proxima);
            return QString();
        }
        const std::optional<QString> valor = formataCampo(c, falha);
        if (!valor)
            return QString();
        registro += *valor;
        proxima = c.ate + 1;
    }
    if (proxima != largura + 1 || registro.size() != largura) {
        if (falha)
            *falha = QStringLiteral("Leiaute: registro com %1 posições em vez de %2.").arg(proxima - 1).arg(largura);
        return QString();
    }
    return registro;
}

bool GravaRegistrosFixos(const QStringList &linhas, int largura, const QString &caminho, const QString &campos,
                         QString *erro)
{
    auto falha = [erro](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() != largura)
            return falha(QStringLiteral("Registro %1 do arquivo com %2 posições em vez de %3; arquivo não gerado.")
                             .arg(i + 1)
                             .arg(linhas[i].size())
                             .arg(largura));
    return GravaLinhasArquivo(linhas, caminho, campos, erro);
}

bool GravaLinhasArquivo(const QStringList &linhas, const QString &caminho, const QString &campos, QString *erro)
{
    auto falha = [erro](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    TextFileWriter arquivo(TextEncoding::Windows1252, LineEnding::CrLf);
    // Pay data (names, CPFs, accounts, amounts): readable by its owner alone.
    arquivo.setOwnerOnly(true);
    if (!arquivo.open(caminho))
        return falha(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    for (const QString &linha : linhas)
        arquivo.writeLine(linha);
    if (!arquivo.lossless()) {
        arquivo.cancel();
        return falha(QStringLiteral("Há caracteres sem representação no arquivo (%1); corrija o cadastro. "
                                    "Arquivo não gerado.")
                         .arg(campos));
    }
    if (!arquivo.commit())
        return falha(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    return true;
}

} // namespace zuzaz
