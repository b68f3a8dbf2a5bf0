#include "CabecalhoUnico.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/LeituraAntecipada.h"

#include <QRegularExpression>

namespace zuzaz {

namespace {

// The list's statement with more columns at the end of its select list (its first FROM: the
// list's select list has no subquery).
QString comColunas(const QString &texto, const QString &colunas)
{
    static const QRegularExpression de(QStringLiteral("\\sfrom\\s"), QRegularExpression::CaseInsensitiveOption);
    QString r = texto;
    const auto f = de.match(r);
    if (f.hasMatch())
        r.insert(int(f.capturedStart()), colunas);
    return r;
}

// The month list's employee, sector and contract type joined inner. The list joins them
// left and keeps a header only when the three are found and marked (so that the server walks
// the month's headers in the employee's order for the first rows): the same rows as inner
// joins, which let one header's read follow the keys from the header on.
QString comJuncoesInternas(const QString &texto)
{
    static const QRegularExpression esquerda(
        QStringLiteral("\\bleft\\s+(?:outer\\s+)?join\\s+(funcionarios|setores|tipocontrato)\\s"),
        QRegularExpression::CaseInsensitiveOption);
    QString r = texto;
    r.replace(esquerda, QStringLiteral("inner join \\1 "));
    return r;
}

} // namespace

CabecalhoUnico::CabecalhoUnico(ClientDataSet &lista, Colunas colunas)
    : m_lista(lista)
    , m_texto(lista.commandText())
    , m_filtro(lista.filter())
    , m_indice(lista.indexFieldNames())
    , m_ordem(lista.queryOrder())
    , m_aPedido(lista.fetchOnDemand())
    , m_filtrado(lista.filtered())
{
    static const QRegularExpression ordem(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    // the procedure's income as the database gives it when the row is read (a selectable
    // procedure that returns one row), on the header's own key
    if (colunas == Colunas::ComRendimentoIRRF)
        m_colunas = QStringLiteral(", (select rendimento from folha_rendimento_irrf(folmes.matfun, folmes.empresa, "
                                   "folmes.mesano)) as ") +
                    QLatin1String(ColunaRendimentoIRRF);
    // The month list joins the header's sector and contract type: left alone, Firebird starts
    // from the company's sectors (IDX_SETORES_DEP) and tries the employee under each one, so
    // every read of one header costs as many reads as the company has sectors. By the keys,
    // from the header on.
    static const QRegularExpression listaDoMes(
        QStringLiteral("\\sfrom\\s+folmes\\s.*\\sjoin\\s+funcionarios\\s.*\\sjoin\\s+setores\\s.*\\sjoin\\s+tipocontrato\\s"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const bool doMes = listaDoMes.match(m_texto).hasMatch();
    m_porChave = doMes ? comJuncoesInternas(m_texto) : m_texto;
    QString texto = comColunas(m_porChave, m_colunas);
    QString condicao = QStringLiteral(" and folmes.matfun = :wmatfun_unico ");
    auto m = ordem.match(texto);
    static const QRegularExpression plano(QStringLiteral("\\bplan\\b"), QRegularExpression::CaseInsensitiveOption);
    // The month's list of one company (its month and company in the condition): the employee's
    // header is one row at most, found by the keys, and needs no sort (a sort readies its
    // buffers at every read, and the run reads the header again after each batch of items).
    static const QRegularExpression umMes(
        QStringLiteral("\\bwhere\\s+(?:.*\\s)?folmes\\.mesano\\s*=\\s*:\\w+\\s+and\\s+folmes\\.empresa\\s*=\\s*:\\w+\\s"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (doMes && m.hasMatch() && umMes.match(texto).hasMatch() && !plano.match(m_texto).hasMatch()) {
        texto.truncate(int(m.capturedStart()));
        m = ordem.match(texto);
    }
    if (doMes && !plano.match(m_texto).hasMatch()) {
        const QString juncao = QStringLiteral("join (folmes index (pk_folmes), funcionarios index (pk_funcionarios), "
                                              "setores index (pk_setores), tipocontrato index (pk_tipocontrato))");
        condicao += m.hasMatch() ? QStringLiteral("plan sort (") + juncao + QStringLiteral(") ")
                                 : QStringLiteral("plan ") + juncao + QStringLiteral(" ");
    }
    m_unico = m.hasMatch() ? texto.left(int(m.capturedStart())) + condicao + texto.mid(int(m.capturedStart()))
                           : texto + condicao;
    if (lista.active() && !lista.isEmpty())
        m_volta = int(lista.fieldByName(QStringLiteral("MATFUN")).asInteger());
}

CabecalhoUnico::~CabecalhoUnico()
{
    try {
        m_lista.close();
        m_lista.setCommandText(m_texto);
        m_lista.setQueryOrder(m_ordem);
        m_lista.setFetchOnDemand(m_aPedido);
        m_lista.setIndexFieldNames(m_indice);
        m_lista.setFilter(m_filtro);
        m_lista.setFiltered(m_filtrado);
        m_lista.open();
        if (m_volta == 0 || !m_lista.locate(QStringLiteral("MATFUN"), {m_volta}))
            m_lista.first();
    } catch (...) {
    }
}

db::FormaAntecipada CabecalhoUnico::formaDoBloco() const
{
    static const QRegularExpression ordem(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    // by each employee's key, the joined rows by theirs (left alone, Firebird starts from the
    // company's contract types and reads every employee of the company)
    const QString condicao = QStringLiteral(
        " and folmes.matfun in {BLOCO} plan sort (join (folmes index (pk_folmes), funcionarios index "
        "(pk_funcionarios), setores index (pk_setores), tipocontrato index (pk_tipocontrato))) ");
    QString bloco = m_porChave;
    const auto m = ordem.match(bloco);
    if (m.hasMatch())
        bloco = bloco.left(int(m.capturedStart())) + condicao + QStringLiteral("order by folmes.matfun + 0, ") +
                bloco.mid(int(m.capturedEnd()));
    else
        bloco += condicao + QStringLiteral("order by folmes.matfun + 0");
    bloco = comColunas(bloco, m_colunas + QStringLiteral(", folmes.matfun as matfun_bloco"));

    db::FormaAntecipada forma;
    const db::ParsedSql unico = db::parseNamedParameters(m_unico);
    forma.texto = unico.sql;
    for (int i = 0; i < unico.parameterNames.size(); ++i) {
        if (unico.parameterNames[i] == QLatin1String("WMATFUN_UNICO")) {
            forma.parametroFuncionario = i;
            continue;
        }
        const Param *p = m_lista.params().findParam(unico.parameterNames[i]);
        forma.outros.push_back(p ? p->value() : QVariant());
    }
    const db::ParsedSql b = db::parseNamedParameters(bloco);
    forma.bloco = b.sql;
    // the item trigger keeps the totals of the employee's own header
    forma.tabelas = {QStringLiteral("FOLMES"), QStringLiteral("FUNCIONARIOS"), QStringLiteral("RDEMES")};
    forma.tabelasComuns = {QStringLiteral("SETORES"), QStringLiteral("TIPOCONTRATO")};
    return forma;
}

bool CabecalhoUnico::abre(int matFun)
{
    m_lista.close();
    m_lista.setFiltered(false);
    // one header, read with the connection (a run's read-ahead answers it from memory)
    m_lista.setFetchOnDemand(0);
    m_lista.setCommandText(m_unico);
    m_lista.paramByName(QStringLiteral("wmatfun_unico")).setAsInteger(matFun);
    m_lista.open();
    return !m_lista.isEmpty();
}

} // namespace zuzaz
