#include "CargaTabelasESocial.h"

#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/textfile/CaracteresProibidos.h"
#include "platform/textfile/TextoVerificado.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace zuzaz {

#define S QStringLiteral

namespace {

using Tipo = ColunaTabelaES::Tipo;

constexpr int LimiteDescricao = 1000;

ColunaTabelaES col(const char *nome, int inicio, int fim = 0, Tipo tipo = Tipo::Texto)
{
    return {QString::fromLatin1(nome), inicio, fim, tipo, {}};
}

// The one-character flags of tables 12 and 22, in the order of their columns in the file.
QList<ColunaTabelaES> bandeiras(const char *prefixo, int primeira)
{
    static const char *const sufixos[] = {"01", "02", "03", "04", "06", "07", "08", "09", "10", "11",
                                          "13", "14", "21", "22", "60", "70", "80", "85", "99"};
    QList<ColunaTabelaES> r;
    int posicao = primeira;
    for (const char *s : sufixos) {
        r << ColunaTabelaES{QString::fromLatin1(prefixo) + QLatin1Char('_') + QLatin1String(s), posicao, posicao,
                            Tipo::Texto, {}};
        ++posicao;
    }
    return r;
}

QString faltando(const char *numero)
{
    return S("Tabela %1 não Localizado").arg(QLatin1String(numero));
}

QString trecho(const QString &linha, int inicio, int fim)
{
    if (inicio > linha.size())
        return {};
    const int ate = fim == 0 ? std::min<int>(linha.size(), inicio - 1 + LimiteDescricao) : std::min<int>(fim, linha.size());
    return linha.mid(inicio - 1, std::max(0, ate - inicio + 1));
}

QString chaveDe(const QVariantMap &valores, const QStringList &colunas)
{
    QStringList partes;
    for (const QString &c : colunas)
        partes << valores.value(c).toString().trimmed();
    return partes.join(QChar(0x1f));
}

// The declared width of every text column of a table, so a description longer than its
// column is cut to it instead of stopping the load.
QHash<QString, int> largurasTexto(db::Connection &con, const QString &tabela)
{
    QHash<QString, int> r;
    const auto q = con.execute(
        S("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf "
          "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
          "WHERE rf.RDB$RELATION_NAME = ? AND f.RDB$CHARACTER_LENGTH IS NOT NULL"),
        {tabela});
    for (const auto &row : q.rows)
        r.insert(row[0].toString().trimmed().toUpper(), row[1].toInt());
    return r;
}

QSet<QString> chavesExistentes(db::Connection &con, const QString &tabela, const QStringList &chave)
{
    QSet<QString> r;
    const auto q = con.execute(S("SELECT %1 FROM %2").arg(chave.join(S(", ")), tabela));
    for (const auto &row : q.rows) {
        QStringList partes;
        for (const QVariant &v : row)
            partes << v.toString().trimmed();
        r.insert(partes.join(QChar(0x1f)));
    }
    return r;
}

// Writes rows into a table: each value on one line, trimmed and cut to its column's width.
class Gravador {
public:
    Gravador(db::Connection &con, QString tabela)
        : m_con(con)
        , m_tabela(std::move(tabela))
        , m_larguras(largurasTexto(con, m_tabela))
    {
    }
    QVariant grava(const QVariantMap &valores, const QString &retorno = QString())
    {
        QStringList colunas;
        QStringList marcas;
        std::vector<QVariant> params;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            colunas << it.key();
            marcas << S("?");
            QVariant v = it.value();
            if (v.typeId() == QMetaType::QString) {
                // A TAB or other control character inside a description of the official
                // tables would travel into reports and fixed-width files: blanks instead,
                // as typed text gets.
                QString t = textoEmUmaLinha(v.toString()).trimmed();
                const int largura = m_larguras.value(it.key().toUpper(), 0);
                if (largura > 0 && t.size() > largura)
                    t = t.left(largura).trimmed();
                v = t;
            }
            params.push_back(v);
        }
        QString sql = S("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabela, colunas.join(S(", ")), marcas.join(S(", ")));
        if (!retorno.isEmpty())
            sql += S(" RETURNING ") + retorno;
        const auto r = m_con.execute(sql, params);
        return retorno.isEmpty() || r.rows.empty() ? QVariant() : r.rows[0][0];
    }

private:
    db::Connection &m_con;
    QString m_tabela;
    QHash<QString, int> m_larguras;
};

bool vazia(const QString &linha)
{
    return linha.trimmed().isEmpty();
}

// A table file as read: its lines, or why not (`faltando`: not there, which each table
// says in its own words; `erro`: what is wrong with it).
struct Lido {
    QStringList linhas;
    bool faltando = false;
    QString erro;
    explicit operator bool() const { return !faltando && erro.isEmpty(); }
};

Lido leArquivo(const QString &arquivo)
{
    Lido r;
    if (!QFileInfo::exists(arquivo) && !QFileInfo(arquivo).isSymLink()) {
        r.faltando = true;
        return r;
    }
    TextoVerificado t = LeTextoVerificado(arquivo, CodigoPagina::Windows1252,
                                          LimitesTexto{LimiteTamanhoTabelaES, LimiteLinhaTabelaES});
    if (!t.ok) {
        r.erro = t.erro;
        return r;
    }
    if (std::all_of(t.linhas.cbegin(), t.linhas.cend(), vazia)) {
        r.erro = S("O arquivo %1 está vazio.").arg(QDir::toNativeSeparators(arquivo));
        return r;
    }
    r.linhas = std::move(t.linhas);
    return r;
}

CargaTabelaES falha(const QString &mensagem);

// The refusal of a file that is there but cannot be loaded.
CargaTabelaES recusado(const QString &arquivo, const QString &erro)
{
    return falha(S("A tabela do arquivo %1 não foi carregada. %2%3 Nada foi gravado.")
                     .arg(QFileInfo(arquivo).fileName(), erro, erro.endsWith(QLatin1Char('.')) ? QString() : S(".")));
}

bool algarismo(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whether the line opens with a code of the table's numeric form: digits filling the code
// column, and no digit right after it (a longer code of another table runs past it).
bool codigoDaTabela(const ColunaTabelaES &c, const QString &linha)
{
    if (c.fim < c.inicio || linha.size() < c.fim)
        return false;
    for (int i = c.inicio - 1; i < c.fim; ++i)
        if (!algarismo(linha[i]))
            return false;
    return linha.size() == c.fim || !algarismo(linha[c.fim]);
}

// Why the lines are not the table's (empty when they are): most of them carry no code of
// its form. A stray line is left to the load, as before; a file of another table fails on
// nearly every line.
QString outraTabela(const TabelaTextoES &t, const QStringList &linhas)
{
    if (!t.codigoNumerico)
        return {};
    const QString chave = t.chave.split(QLatin1Char(';')).first();
    const auto c = std::find_if(t.colunas.cbegin(), t.colunas.cend(),
                                [&](const ColunaTabelaES &k) { return k.coluna == chave; });
    if (c == t.colunas.cend())
        return {};
    int comCodigo = 0, naoVazias = 0, primeira = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        if (vazia(linhas[i]))
            continue;
        ++naoVazias;
        if (codigoDaTabela(*c, linhas[i]))
            ++comCodigo;
        else if (primeira == 0)
            primeira = i + 1;
    }
    if (comCodigo * 2 > naoVazias)
        return {};
    const int largura = c->fim - c->inicio + 1;
    return S("O arquivo %1 não é o da tabela %2: a linha %3 (\"%4\") não começa com um código de %5 algarismos, "
             "como os dessa tabela.")
        .arg(t.arquivo, t.botao.mid(4))
        .arg(primeira)
        .arg(linhas[primeira - 1].left(40).trimmed())
        .arg(largura);
}

CargaTabelaES falha(const QString &mensagem)
{
    CargaTabelaES r;
    r.mensagem = mensagem;
    return r;
}

// The lowest occurrence code below 100 (the termination reasons' range) nobody uses.
int codigoLivreOcorrencia(const QSet<int> &usados)
{
    for (int c = 1; c < 100; ++c)
        if (!usados.contains(c))
            return c;
    return 0;
}

} // namespace

const QList<TabelaTextoES> &TabelasTextoESocial()
{
    static const QList<TabelaTextoES> tabelas = [] {
        QList<TabelaTextoES> t;
        t << TabelaTextoES{S("Tab 01"), S("TB01.TXT"), faltando("01"), S("TB01_CATEGORIA"), S("TB01CAT_COD"),
                           {col("TB01CAT_COD", 1, 3), col("TB01CAT_DESC", 4)}};
        t << TabelaTextoES{S("Tab 08"), S("TB08.TXT"), faltando("08"), S("TB08_CLASTRIB"), S("TB08_COD"),
                           {col("TB08_COD", 1, 2), col("TB08_DESC", 3)}};
        t << TabelaTextoES{S("Tab 09"), S("TB09.TXT"), faltando("09"), S("TB09_TIPOARQ"), S("TB09_COD"),
                           {col("TB09_COD", 1, 6), col("TB09_DESC", 7)}};
        t << TabelaTextoES{S("Tab 10"), S("TB10.TXT"), faltando("10"), S("TB10_TLT"), S("TB10_COD"),
                           {col("TB10_COD", 1, 2), col("TB10_DESC", 3),
                            ColunaTabelaES{S("TB10_NRINSC"), 0, 0, Tipo::Fixo, S("Não preencher")}}};
        {
            TabelaTextoES tb11{S("Tab 11"), S("TB11.TXT"), faltando("11"), S("TB11_CTCT"), S("TB11_COD"),
                               {col("TB11_COD", 1, 3), col("TB11_DESC", 4, 68)}};
            for (int i = 1; i <= 10; ++i)
                tb11.colunas << ColunaTabelaES{S("TB11_%1").arg(i, 2, 10, QLatin1Char('0')), 69 + i, 69 + i,
                                               Tipo::Texto, {}};
            tb11.colunas << col("TB11_21", 80, 80) << col("TB11_24", 81, 81) << col("TB11_90", 82, 82)
                         << col("TB11_91", 83, 83);
            t << tb11;
        }
        t << TabelaTextoES{S("Tab 12"), S("TB12.TXT"), faltando("12"), S("TB12_COMP"), S("TB12_COD"),
                           QList<ColunaTabelaES>{col("TB12_COD", 1, 2)} + bandeiras("TB12", 3)};
        const char *const riscos[][2] = {{"13", "TB13_PARTE_CORPO"}, {"14", "TB14_AGENTE"}, {"15", "TB15_AGENTE"},
                                         {"16", "TB16_SGAT"}, {"17", "TB17_NATLESAO"}};
        for (const auto &[n, tabela] : riscos) {
            const QString p = S("TB") + QLatin1String(n);
            t << TabelaTextoES{S("Tab ") + QLatin1String(n), p + S(".TXT"), faltando(n), QLatin1String(tabela),
                               p + S("_COD"),
                               {ColunaTabelaES{p + S("_COD"), 1, 9, Tipo::Texto, {}},
                                ColunaTabelaES{p + S("_DESC"), 10, 0, Tipo::Texto, {}}}};
        }
        t << TabelaTextoES{S("Tab 18"), S("TB18.TXT"), faltando("18"), S("TB18_MOTAFT"), S("TB18_COD"),
                           {col("TB18_COD", 1, 2), col("TB18_DESC", 3)}};
        t << TabelaTextoES{S("Tab 19"), S("TB19.TXT"), faltando("19"), S("TB19_MOTDESL"), S("TB19_COD"),
                           {col("TB19_COD", 1, 2), col("TB19_DESC", 3, 202)}};
        t << TabelaTextoES{S("Tab 20"), S("TB20.TXT"), faltando("20"), S("TB20_TPLOG"), S("TB20_COD"),
                           {col("TB20_COD", 1, 3), col("TB20_DESC", 6, 108)}};
        t << TabelaTextoES{S("Tab 21"), S("TB21.TXT"), faltando("21"), S("TB21_NATJUR"), S("TB21_COD"),
                           {col("TB21_COD", 1, 5, Tipo::CodigoComSeparador), col("TB21_DESC", 6, 215)}};
        t << TabelaTextoES{S("Tab 22"), S("TB22.TXT"), faltando("22"), S("TB22_COMPFPAS"), S("TB22_COD"),
                           QList<ColunaTabelaES>{col("TB22_COD", 1, 3)} + bandeiras("TB22", 4)};
        t << TabelaTextoES{S("Tab 24"), S("TB24.TXT"), faltando("24"), S("TB24_CODAT"), S("TB24_COD"),
                           {col("TB24_COD", 1, 6), col("TB24_DESC", 7, 506)}};
        t << TabelaTextoES{S("Tab 25"), S("TB25.TXT"), faltando("25"), S("TB25_TBPREV"), S("TB25_COD"),
                           {col("TB25_COD", 1, 2, Tipo::Inteiro), col("TB25_DESC", 3, 202)}};
        t << TabelaTextoES{S("Tab 27"), S("TB27.TXT"), faltando("27"), S("TB27_PROGDIAG"), S("TB27_COD"),
                           {col("TB27_COD", 1, 4), col("TB27_DESC", 1, 100)}};
        t << TabelaTextoES{S("Eventos"), S("Eventos.TXT"), S("Tabela eventos não Localizado"), S("EVENTOS"),
                           S("COD_EVENTO"), {col("COD_EVENTO", 1, 6), col("NOME_EVENTO", 10, 159)}};
        t << TabelaTextoES{S("Incidências"), S("Tab_Incid.TXT"), S("Tabela de incidências não Localizado"),
                           S("TAB_INCIDENCIAS"), S("INCID_SIGLA;INCID_COD"),
                           {col("INCID_SIGLA", 1, 1), col("INCID_COD", 3, 4), col("INCID_DESC", 8, 157)}};
        // The tables whose codes are plain digits (the eSocial code tables of the same
        // numbers): 09 and the events list carry "S-1000", 20 letters, 21 a separator, 24
        // dots, and 27 starts its description on the code.
        for (TabelaTextoES &tabela : t)
            tabela.codigoNumerico = QStringList{S("Tab 01"), S("Tab 08"), S("Tab 10"), S("Tab 11"), S("Tab 12"),
                                                S("Tab 13"), S("Tab 14"), S("Tab 15"), S("Tab 16"), S("Tab 17"),
                                                S("Tab 18"), S("Tab 19"), S("Tab 22"), S("Tab 25")}
                                        .contains(tabela.botao);
        return t;
    }();
    return tabelas;
}

const TabelaTextoES *TabelaTextoPorBotao(const QString &botao)
{
    for (const TabelaTextoES &t : TabelasTextoESocial())
        if (t.botao == botao)
            return &t;
    return nullptr;
}

QString PastaTabelasESocial()
{
    return paths::mapPath(S("D:\\Velmo\\ES\\Tabelas\\"));
}

QVariantMap LinhaTabelaES(const TabelaTextoES &tabela, const QString &linha)
{
    QVariantMap r;
    for (const ColunaTabelaES &c : tabela.colunas) {
        switch (c.tipo) {
        case Tipo::Texto:
            r.insert(c.coluna, trecho(linha, c.inicio, c.fim).trimmed());
            break;
        case Tipo::Inteiro:
            r.insert(c.coluna, QString::number(trecho(linha, c.inicio, c.fim).trimmed().toInt()));
            break;
        case Tipo::CodigoComSeparador:
            r.insert(c.coluna, (trecho(linha, c.inicio, c.fim - 2) + trecho(linha, c.fim, c.fim)).trimmed());
            break;
        case Tipo::Fixo:
            r.insert(c.coluna, c.fixo);
            break;
        }
    }
    return r;
}

CargaTabelaES CarregaTabelaTextoES(db::Connection &con, const TabelaTextoES &tabela, const QString &pasta)
{
    const QString arquivo = QDir(pasta).filePath(tabela.arquivo);
    const Lido linhas = leArquivo(arquivo);
    if (linhas.faltando)
        return falha(tabela.faltando);
    if (!linhas)
        return recusado(arquivo, linhas.erro);
    if (const QString outra = outraTabela(tabela, linhas.linhas); !outra.isEmpty())
        return falha(outra + S(" Nada foi gravado."));
    const QStringList chave = tabela.chave.split(QLatin1Char(';'));
    const bool motivos = tabela.tabela == QLatin1String("TB19_MOTDESL");
    CargaTabelaES r;
    db::TransactionScope tr(con);
    QSet<QString> existentes = chavesExistentes(con, tabela.tabela, chave);
    Gravador gravador(con, tabela.tabela);
    // Id columns without a generator take the next number in this transaction.
    const bool idIncidencia = tabela.tabela == QLatin1String("TAB_INCIDENCIAS");
    int proximoId = 0;
    if (idIncidencia)
        proximoId = con.execute(S("SELECT COALESCE(MAX(INCID_ID), 0) FROM TAB_INCIDENCIAS")).rows[0][0].toInt();
    QSet<QString> ocorrenciasES;
    QSet<int> codigosOcorrencia;
    std::optional<Gravador> ocorrencias;
    if (motivos) {
        for (const auto &row : con.execute(S("SELECT CODIGO, COD_ES FROM TABOCO")).rows) {
            codigosOcorrencia.insert(row[0].toInt());
            if (!row[1].toString().trimmed().isEmpty())
                ocorrenciasES.insert(row[1].toString().trimmed());
        }
        ocorrencias.emplace(con, S("TABOCO"));
    }
    int numero = 0;
    for (const QString &linha : linhas.linhas) {
        ++numero;
        if (vazia(linha))
            continue;
        QVariantMap valores = LinhaTabelaES(tabela, linha);
        const QString k = chaveDe(valores, chave);
        if (valores.value(chave.first()).toString().isEmpty())
            return falha(S("A linha %1 do arquivo %2 não traz o código.").arg(numero).arg(tabela.arquivo));
        if (existentes.contains(k)) {
            ++r.existentes;
        } else {
            if (idIncidencia)
                valores.insert(S("INCID_ID"), ++proximoId);
            gravador.grava(valores);
            existentes.insert(k);
            ++r.incluidas;
        }
        if (motivos) {
            const QString codES = valores.value(S("TB19_COD")).toString();
            if (!ocorrenciasES.contains(codES)) {
                const int codigo = codigoLivreOcorrencia(codigosOcorrencia);
                if (codigo == 0)
                    return falha(S("Não há código de ocorrência livre abaixo de 100 para o motivo %1 da tabela 19.")
                                     .arg(codES));
                ocorrencias->grava({{S("CODIGO"), codigo},
                                    {S("DESCRICAO"), valores.value(S("TB19_DESC"))},
                                    {S("COD_ES"), codES}});
                codigosOcorrencia.insert(codigo);
                ocorrenciasES.insert(codES);
                ++r.ocorrencias;
            }
        }
    }
    tr.commit();
    r.ok = true;
    return r;
}

CargaTabelaES CarregaTabela23ES(db::Connection &con, const QString &pasta)
{
    const QString arquivo = QDir(pasta).filePath(S("TB23.TXT"));
    const Lido linhas = leArquivo(arquivo);
    if (linhas.faltando)
        return falha(faltando("23"));
    if (!linhas)
        return recusado(arquivo, linhas.erro);
    CargaTabelaES r;
    db::TransactionScope tr(con);
    QHash<QString, int> grupos;  // group code -> TB23_IDGR
    for (const auto &row : con.execute(S("SELECT TB23_GRUPO, TB23_IDGR FROM TB23_GRUPO")).rows)
        if (!row[0].toString().trimmed().isEmpty())
            grupos.insert(row[0].toString().trimmed(), row[1].toInt());
    QSet<QString> fatores = chavesExistentes(con, S("TB23_FRISCO"), {S("TB23_COD")});
    Gravador gravaGrupo(con, S("TB23_GRUPO"));
    Gravador gravaFator(con, S("TB23_FRISCO"));
    int grupoAtual = 0;
    int numero = 0;
    for (const QString &linha : linhas.linhas) {
        ++numero;
        if (vazia(linha))
            continue;
        const QString codigo = (trecho(linha, 1, 2) + trecho(linha, 4, 5) + trecho(linha, 7, 9)).trimmed();
        const QString descricao = trecho(linha, 11, 210).trimmed();
        if (trecho(linha, 7, 9) == QLatin1String("000")) {
            if (grupos.contains(codigo)) {
                ++r.existentes;
            } else {
                grupos.insert(codigo, gravaGrupo.grava({{S("TB23_GRUPO"), codigo}, {S("TB23_GRDESC"), descricao}},
                                                       S("TB23_IDGR"))
                                          .toInt());
                ++r.incluidas;
            }
            grupoAtual = grupos.value(codigo);
            continue;
        }
        if (grupoAtual == 0)
            return falha(S("A linha %1 do arquivo TB23.TXT traz o fator de risco %2 antes de qualquer grupo: "
                           "o arquivo deve listar cada grupo antes dos seus fatores.")
                             .arg(numero)
                             .arg(codigo));
        if (fatores.contains(codigo)) {
            ++r.existentes;
            continue;
        }
        gravaFator.grava({{S("TB23_COD"), codigo}, {S("TB23_DESC"), descricao}, {S("TB23_IDGR"), grupoAtual}});
        fatores.insert(codigo);
        ++r.incluidas;
    }
    tr.commit();
    r.ok = true;
    return r;
}

CargaTabelaES CarregaTabela03ES(db::Connection &con, const QString &arquivo)
{
    const Lido linhas = leArquivo(arquivo);
    if (linhas.faltando)
        return falha(S("Arquivo %1 não Localizado").arg(QDir::toNativeSeparators(arquivo)));
    if (!linhas)
        return recusado(arquivo, linhas.erro);
    const TabelaTextoES tb03{S("Tab 03"), QFileInfo(arquivo).fileName(), QString(), S("TB03_NATRUB"), S("TB03_COD"),
                             {col("TB03_COD", 1, 4), col("TB03_NOME", 5, 84), col("TB03_DESC", 85)}};
    CargaTabelaES r;
    db::TransactionScope tr(con);
    QSet<QString> existentes = chavesExistentes(con, tb03.tabela, {tb03.chave});
    Gravador gravador(con, tb03.tabela);
    for (const QString &linha : linhas.linhas) {
        if (vazia(linha))
            continue;
        const QVariantMap valores = LinhaTabelaES(tb03, linha);
        const QString k = valores.value(tb03.chave).toString();
        if (existentes.contains(k)) {
            ++r.existentes;
            continue;
        }
        gravador.grava(valores);
        existentes.insert(k);
        ++r.incluidas;
    }
    tr.commit();
    r.ok = true;
    return r;
}

CargaTabelaES CarregaRetornosES(db::Connection &con, const QList<QStringList> &grade, const QString &pasta)
{
    const QString nomeTbRet = S("TbRet.TXT");
    const QString arquivo = QDir(pasta).filePath(nomeTbRet);
    const Lido linhas = leArquivo(arquivo);
    if (linhas.faltando)
        return falha(S("Tabela de retornos (TbRet.TXT) não Localizado"));
    if (!linhas)
        return recusado(arquivo, linhas.erro);
    CargaTabelaES r;
    db::TransactionScope tr(con);
    QSet<QString> existentes = chavesExistentes(con, S("TAB_RETORNO"), {S("COD_RETORNO")});
    Gravador gravador(con, S("TAB_RETORNO"));
    auto grava = [&](const QString &codigo, const QString &resumida, const QString &completa) {
        if (existentes.contains(codigo)) {
            ++r.existentes;
            return;
        }
        gravador.grava({{S("COD_RETORNO"), codigo}, {S("DESC_RESUMIDA"), resumida}, {S("DESC_RETORNO"), completa}});
        existentes.insert(codigo);
        ++r.incluidas;
    };
    for (int i = 1; i < grade.size(); ++i) {
        const QString texto = grade[i].value(0);
        if (vazia(texto))
            continue;
        bool numerico = false;
        const int codigo = texto.left(4).trimmed().toInt(&numerico);
        if (!numerico)
            return falha(S("A linha %1 da planilha não começa com um código de retorno numérico: \"%2\". "
                           "Nenhum retorno foi gravado.")
                             .arg(i)
                             .arg(texto.left(40)));
        grava(QString::number(codigo).rightJustified(4, QLatin1Char('0')), trecho(texto, 9, 88), trecho(texto, 9, 968));
    }
    for (const QString &linha : linhas.linhas) {
        if (vazia(linha))
            continue;
        grava(trecho(linha, 1, 4).trimmed(), trecho(linha, 6, 85), trecho(linha, 6, 505));
    }
    tr.commit();
    r.ok = true;
    return r;
}

CargaTabelaES CarregaCidadesIBGE(db::Connection &con, const QList<QStringList> &grade)
{
    CargaTabelaES r;
    db::TransactionScope tr(con);
    QHash<QString, QString> estados;  // IBGE state code -> UF
    for (const auto &row : con.execute(S("SELECT CODUF, UF FROM ESTADOS")).rows)
        estados.insert(row[0].toString().trimmed(), row[1].toString().trimmed());
    QSet<QString> cidades = chavesExistentes(con, S("CIDADES_IBGE"), {S("CODIGO")});
    Gravador gravador(con, S("CIDADES_IBGE"));
    for (int i = 2; i < grade.size(); ++i) {
        const QStringList &linha = grade[i];
        const QString codigo = linha.value(2).trimmed();
        if (codigo.isEmpty())
            continue;
        if (cidades.contains(codigo)) {
            ++r.existentes;
            continue;
        }
        const QString codUf = linha.value(1).trimmed();
        const QString uf = estados.value(codUf);
        if (uf.isEmpty())
            return falha(S("A linha %1 da planilha traz o código de estado \"%2\", que não consta da lista de estados. "
                           "Nenhuma cidade foi gravada.")
                             .arg(i)
                             .arg(codUf));
        gravador.grava({{S("CODIGO"), codigo}, {S("CIDADE"), linha.value(3)}, {S("UF"), uf}});
        cidades.insert(codigo);
        ++r.incluidas;
    }
    tr.commit();
    r.ok = true;
    return r;
}

CargaTabelaES CopiaRubricasOutroSistema(db::Connection &con, db::Connection &outro)
{
    const auto origem = outro.execute(S("SELECT CODRUBR, IDETABRUBR, DSCRUBR, NATRUBR, TPRUBR, CODINCCP, CODINCIRRF, "
                                        "CODINCFGTS, CODINCSIND FROM fpesocs1010"));
    CargaTabelaES r;
    db::TransactionScope tr(con);
    QSet<QString> existentes = chavesExistentes(con, S("ES_1010"), {S("ES1010_14"), S("ES1010_15")});
    int id = con.execute(S("SELECT COALESCE(MAX(ID), 0) FROM ES_1010")).rows[0][0].toInt();
    Gravador gravador(con, S("ES_1010"));
    static const char *const destino[] = {"ES1010_14", "ES1010_15", "ES1010_19", "ES1010_20", "ES1010_21",
                                          "ES1010_22", "ES1010_23", "ES1010_24", "ES1010_25"};
    for (const auto &row : origem.rows) {
        QVariantMap valores;
        for (int c = 0; c < 9; ++c)
            valores.insert(QLatin1String(destino[c]), row[c].isNull() ? QString() : row[c].toString());
        const QString k = chaveDe(valores, {S("ES1010_14"), S("ES1010_15")});
        if (existentes.contains(k)) {
            ++r.existentes;
            continue;
        }
        valores.insert(S("ID"), ++id);
        gravador.grava(valores);
        existentes.insert(k);
        ++r.incluidas;
    }
    tr.commit();
    r.ok = true;
    return r;
}

} // namespace zuzaz
