#include "CargasESocial.h"
#include "platform/system/ListaRecusas.h"

#include "platform/db/FbConnection.h"
#include "platform/db/Schema.h"
#include "platform/textfile/TextoVerificado.h"

#include <QSet>

#include <algorithm>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QString colunaLetra(int c) { return QString(QChar(u'A' + c)); }

// One worksheet row being loaded: its cells and its place in the worksheet for the refusals.
class Linha {
public:
    Linha(const QStringList &celulas, int numero) : m_celulas(celulas), m_numero(numero) {}

    QString texto(int c) const { return c < m_celulas.size() ? m_celulas[c].trimmed() : QString(); }
    bool vazia() const
    {
        for (const QString &c : m_celulas)
            if (!c.trimmed().isEmpty())
                return false;
        return true;
    }
    int inteiro(int c) const
    {
        // A worksheet number may come as "42" or "42.0" / "42,0".
        QString t = texto(c);
        bool ok = false;
        int v = t.toInt(&ok);
        if (!ok) {
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            const double d = t.toDouble(&ok);
            ok = ok && d == double(qint64(d)) && d >= -2147483648.0 && d <= 2147483647.0;
            v = int(d);
        }
        if (!ok)
            recusa(c, S("não é um número inteiro"));
        return v;
    }
    Currency numero(int c) const
    {
        QString t = texto(c);
        std::optional<Currency> v = Currency::parse(t);
        if (!v)
            v = Currency::parseBrazilian(t);
        if (!v)
            recusa(c, S("não é um número"));
        return *v;
    }
    QString chave(int c) const
    {
        if (texto(c).isEmpty())
            recusa(c, S("está vazia"));
        return texto(c);
    }
    [[noreturn]] void recusa(int c, const QString &porque) const
    {
        throw RecusaLancamento(S("Planilha, linha %1, coluna %2: \"%3\" %4. Nada foi gravado.")
                                   .arg(m_numero)
                                   .arg(colunaLetra(c), texto(c), porque));
    }

private:
    QStringList m_celulas;
    int m_numero;
};

// Appends the row, or brings the one with the key up to date; a row that already holds the
// values is left alone (a worksheet loaded again changes nothing).
void grava(db::Connection &con, ResultadoLancamento &r, const QString &tabela, const QString &campoChave,
           const QVariant &chave, const QStringList &campos, const std::vector<QVariant> &valores)
{
    std::vector<QVariant> p = valores;
    p.push_back(chave);
    QStringList sets, difere;
    for (const QString &c : campos) {
        sets << c + S(" = ?");
        difere << c + S(" IS DISTINCT FROM ?");
    }
    std::vector<QVariant> pu = p;
    pu.insert(pu.end(), valores.begin(), valores.end());
    const db::QueryResult u = con.execute(
        S("UPDATE %1 SET %2 WHERE %3 = ? AND (%4)").arg(tabela, sets.join(S(", ")), campoChave, difere.join(S(" OR "))), pu);
    if (u.rowsAffected > 0) {
        r.alteradas[tabela] += long(u.rowsAffected);
        return;
    }
    if (!con.execute(S("SELECT 1 FROM %1 WHERE %2 = ?").arg(tabela, campoChave), {chave}).rows.empty())
        return;
    QStringList todos = campos;
    todos << campoChave;
    con.execute(S("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, todos.join(S(", ")), QStringList(todos.size(), S("?")).join(S(", "))),
                p);
    ++r.incluidas[tabela];
}

QVariant texto(const QString &t, int tamanho) { return t.left(tamanho); }

QString tabelaDaCarga(CargaPlanilha qual)
{
    switch (qual) {
    case CargaPlanilha::Minutos: return S("TAB_MINUTOS");
    case CargaPlanilha::MatMed: return S("MATMED_ANVISA");
    case CargaPlanilha::Siope: return S("SIOPE_LOCAIS");
    case CargaPlanilha::SigaTemp: return S("SIGA_TEMP");
    case CargaPlanilha::SigaCargos: return S("SIGA_CARGOS");
    case CargaPlanilha::Ibge: return S("CIDADES_IBGE");
    }
    return QString();
}

} // namespace

ResultadoLancamento CarregaPlanilha(db::Connection &con, CargaPlanilha qual, const QList<QStringList> &linhas)
{
    ResultadoLancamento r;
    db::TransactionScope tr(con);
    const int primeira = qual == CargaPlanilha::Ibge ? 1 : 0;  // the cities' worksheet opens with its heading
    for (int i = primeira; i < linhas.size(); ++i) {
        const Linha l(linhas[i], i + 1);
        if (l.vazia())
            continue;
        switch (qual) {
        case CargaPlanilha::Minutos:
            grava(con, r, S("TAB_MINUTOS"), S("MINUTO"), l.inteiro(0), {S("FATOR")}, {QVariant::fromValue(l.numero(3))});
            break;
        case CargaPlanilha::MatMed:
            grava(con, r, S("MATMED_ANVISA"), S("CODANVISA"), texto(l.chave(1), 30), {S("CODTUSS")}, {texto(l.texto(0), 30)});
            break;
        case CargaPlanilha::Siope:
            grava(con, r, S("SIOPE_LOCAIS"), S("COD_SIOPE"), texto(l.chave(0), 10), {S("DESCRICAO")}, {texto(l.texto(1), 200)});
            break;
        case CargaPlanilha::SigaTemp:
            grava(con, r, S("SIGA_TEMP"), S("CODSIGA"), l.inteiro(0), {S("DESCRICAO")}, {texto(l.texto(1), 100)});
            break;
        case CargaPlanilha::SigaCargos: {
            const int codigo = l.inteiro(0);
            if (codigo < 0)
                l.recusa(0, S("não é um código"));
            grava(con, r, S("SIGA_CARGOS"), S("SIGACOD"), S("%1").arg(codigo, 10, 10, QLatin1Char('0')), {S("SIGADESC"), S("TIPO")},
                  {texto(l.texto(2), 60), l.inteiro(1)});
            break;
        }
        case CargaPlanilha::Ibge: {
            const QString codigo = l.chave(1) + l.texto(2);
            if (codigo.size() > 7)
                l.recusa(1, S("com a coluna C forma um código de mais de 7 algarismos"));
            grava(con, r, S("CIDADES_IBGE"), S("CODIGO"), codigo, {S("CIDADE"), S("UF")}, {texto(l.texto(3), 50), texto(l.texto(0), 2)});
            break;
        }
        }
    }
    if (r.incluidas.empty() && r.alteradas.empty())
        r.nadaAFazer = S("A tabela %1 já tem as linhas da planilha com os mesmos valores: nada a fazer.").arg(tabelaDaCarga(qual));
    tr.commit();
    return r;
}

ResultadoLancamento CarregaCartelas(db::Connection &origem, const QList<QStringList> &linhas)
{
    QStringList recusas;
    std::vector<std::vector<QVariant>> cartelas;
    for (int i = 1; i < linhas.size(); ++i) {  // the worksheet's first row is its heading
        const QStringList &l = linhas[i];
        if (std::all_of(l.begin(), l.end(), [](const QString &c) { return c.trimmed().isEmpty(); }))
            continue;
        std::vector<QVariant> v;
        QStringList erros;
        for (int c = 0; c < 27; ++c) {
            const QString t = l.value(c).trimmed();
            if (c == 1) {
                v.emplace_back(t.left(20));
                continue;
            }
            bool ok = false;
            const int n = t.toInt(&ok);
            if (!ok)
                erros << S("coluna %1 \"%2\" não é um número inteiro").arg(QChar(u'A' + c)).arg(t);
            v.emplace_back(n);
        }
        if (!erros.isEmpty())
            recusas << S("linha %1: ").arg(i + 1) + erros.join(S("; "));
        else
            cartelas.push_back(std::move(v));
    }
    if (!recusas.isEmpty())
        throw RecusaLancamento(mensagemRecusas(S("A planilha tem linhas recusadas; nada foi gravado."), recusas, S("cargas-esocial")));
    if (origem.execute(S("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CARTELAS'")).rows.empty())
        db::schema::applyScripts(origem, S("origem"), {S("0010_cartelas.sql")});
    ResultadoLancamento r;
    QStringList colunas{S("CODIGO"), S("NUMERO")};
    for (int p = 1; p <= 25; ++p)
        colunas << S("PEDRA%1").arg(p, 2, 10, QLatin1Char('0'));
    QStringList marcas;
    for (int k = 0; k < colunas.size(); ++k)
        marcas << S("?");
    db::TransactionScope tr(origem);
    for (const auto &v : cartelas) {
        const db::QueryResult atual = origem.execute(S("SELECT %1 FROM CARTELAS WHERE CODIGO = ?").arg(colunas.join(S(", "))), {v[0]});
        const bool existe = !atual.rows.empty();
        if (existe) {
            // A card that already holds these numbers is left alone: a second load changes nothing.
            bool igual = true;
            for (size_t k = 0; k < v.size() && igual; ++k)
                igual = k == 1 ? atual.rows[0][k].toString().trimmed() == v[k].toString()
                               : !atual.rows[0][k].isNull() && atual.rows[0][k].toInt() == v[k].toInt();
            if (igual)
                continue;
        }
        origem.execute(S("UPDATE OR INSERT INTO CARTELAS (%1) VALUES (%2) MATCHING (CODIGO)")
                           .arg(colunas.join(S(", ")), marcas.join(S(", "))),
                       v);
        ++(existe ? r.alteradas : r.incluidas)[S("CARTELAS")];
    }
    if (r.incluidas.empty() && r.alteradas.empty())
        r.nadaAFazer = S("A tabela CARTELAS já tem as cartelas da planilha com os mesmos números: nada a fazer.");
    tr.commit();
    return r;
}

ResultadoLancamento CarregaRetornosBanco(db::Connection &con, const QStringList &linhasArquivo)
{
    // A return code is two letters or digits ("00", "BD"): a text with none is another file.
    const auto temCodigo = [](const QString &l) {
        const QString c = l.mid(4, 2);
        return c.size() == 2 && std::all_of(c.cbegin(), c.cend(), [](QChar ch) {
                   return ch.isDigit() || (ch.toUpper() >= QLatin1Char('A') && ch.toUpper() <= QLatin1Char('Z'));
               });
    };
    if (std::none_of(linhasArquivo.cbegin(), linhasArquivo.cend(), temCodigo))
        throw RecusaLancamento(S("O arquivo não traz código de retorno em nenhuma linha (o código nas colunas 5 e 6, "
                                 "a descrição da coluna 11 em diante): não é a lista de códigos de retorno do banco. "
                                 "Nada foi gravado."));
    ResultadoLancamento r;
    db::TransactionScope tr(con);
    for (const QString &linha : linhasArquivo) {
        const QString codigo = linha.mid(4, 2).trimmed();
        if (codigo.size() != 2)
            continue;
        if (!con.execute(S("SELECT 1 FROM BANCOS_RETORNO WHERE CODIGO = ?"), {codigo}).rows.empty())
            continue;
        con.execute(S("INSERT INTO BANCOS_RETORNO (CODIGO, DESCRICAO) VALUES (?, ?)"), {codigo, linha.mid(10, 100).trimmed()});
        ++r.incluidas[S("BANCOS_RETORNO")];
    }
    if (r.incluidas.empty())
        r.nadaAFazer = S("A tabela BANCOS_RETORNO já tem os códigos do arquivo: nada a fazer.");
    tr.commit();
    return r;
}

ResultadoLancamento CarregaRetornosBancoDoArquivo(db::Connection &con, const QString &arquivo)
{
    const TextoVerificado t =
        LeTextoVerificado(arquivo, CodigoPagina::Windows1252, LimitesTexto{16LL * 1024 * 1024, 4096});
    if (!t.ok)
        throw RecusaLancamento(t.erro + S(" Nada foi gravado."));
    if (std::all_of(t.linhas.cbegin(), t.linhas.cend(), [](const QString &l) { return l.trimmed().isEmpty(); }))
        throw RecusaLancamento(S("O arquivo %1 está vazio. Nada foi gravado.").arg(arquivo));
    return CarregaRetornosBanco(con, t.linhas);
}

ResultadoLancamento RefazControleESocial(db::Connection &con)
{
    ResultadoLancamento r;
    db::TransactionScope tr(con);
    const db::QueryResult envios = con.execute(
        S("SELECT S.CODIGO, S.EVENTO, S.DATA_ENVIO, S.HORA_ENVIO, S.PROTOCOLO, S.MATFUN, S.MESANO, S.RECIBO, S.STATUS "
          "FROM S_1200 S WHERE CASE WHEN COALESCE(TRIM(S.RECIBO), '') <> '' "
          "THEN NOT EXISTS (SELECT 1 FROM ES_CONTROLE C WHERE C.RECIBO = S.RECIBO) "
          // a send without receipt: the same send (protocol, date, hour, employee) logged once
          "ELSE NOT EXISTS (SELECT 1 FROM ES_CONTROLE C WHERE C.PROTOCOLO IS NOT DISTINCT FROM S.PROTOCOLO "
          "AND C.DATA_ENV IS NOT DISTINCT FROM S.DATA_ENVIO AND C.HORA_ENV IS NOT DISTINCT FROM S.HORA_ENVIO "
          "AND C.MATFUN IS NOT DISTINCT FROM S.MATFUN) END "
          "ORDER BY S.DATA_ENVIO, S.HORA_ENVIO, S.CODIGO"));
    QSet<QString> recibos;  // a receipt sent twice in the old table is logged once
    for (const db::Row &e : envios.rows) {
        const QString recibo = e[7].toString().trimmed();
        if (!recibo.isEmpty() && recibos.contains(recibo))
            continue;
        if (!recibo.isEmpty())
            recibos.insert(recibo);
        const int codigo = con.execute(S("SELECT GEN_ID(GEN_ES_CONTROLE, 1) FROM RDB$DATABASE")).rows.at(0)[0].toInt();
        // The event "S1200" is logged as the file kind "S-1200".
        // PERAPUR (one character) cannot hold the month: the month goes to MESANO alone.
        con.execute(S("INSERT INTO ES_CONTROLE (CODIGO, ARQUIVO, DATA_ENV, HORA_ENV, PROTOCOLO, MATFUN, MESANO, RECIBO, SIT_ES) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {codigo, S("S-") + e[1].toString().trimmed().mid(1, 4), e[2], e[3], e[4], e[5], e[6], e[7], e[8]});
        ++r.incluidas[S("ES_CONTROLE")];
        const db::QueryResult rets =
            con.execute(S("SELECT COD_RET FROM S_1200RETORNO WHERE ID_S1200 = ? ORDER BY CODIGO"), {e[0]});
        for (const db::Row &ret : rets.rows) {
            con.execute(S("INSERT INTO ES_CONTROLERET (ID_CONTROLE, COD_RETORNO) VALUES (?, ?)"), {codigo, ret[0]});
            ++r.incluidas[S("ES_CONTROLERET")];
        }
    }
    if (r.incluidas.empty())
        r.nadaAFazer = S("O controle do eSocial (ES_CONTROLE) já tem todos os envios do S-1200: nada a fazer.");
    tr.commit();
    return r;
}

} // namespace zuzaz
