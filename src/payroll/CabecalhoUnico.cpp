#include "CabecalhoUnico.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/LeituraAntecipada.h"

#include <QRegularExpression>

namespace zuzaz {

CabecalhoUnico::CabecalhoUnico(ClientDataSet &lista)
    : m_lista(lista)
    , m_texto(lista.commandText())
    , m_filtro(lista.filter())
    , m_indice(lista.indexFieldNames())
    , m_filtrado(lista.filtered())
{
    static const QRegularExpression ordem(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    const QString condicao = QStringLiteral(" and folmes.matfun = :wmatfun_unico ");
    const auto m = ordem.match(m_texto);
    m_unico = m.hasMatch() ? m_texto.left(int(m.capturedStart())) + condicao + m_texto.mid(int(m.capturedStart()))
                           : m_texto + condicao;
    if (lista.active() && !lista.isEmpty())
        m_volta = int(lista.fieldByName(QStringLiteral("MATFUN")).asInteger());
}

CabecalhoUnico::~CabecalhoUnico()
{
    try {
        m_lista.close();
        m_lista.setCommandText(m_texto);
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
    static const QRegularExpression de(QStringLiteral("\\sfrom\\s"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ordem(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    // by each employee's key, the joined rows by theirs (left alone, Firebird starts from the
    // company's contract types and reads every employee of the company)
    const QString condicao = QStringLiteral(
        " and folmes.matfun in {BLOCO} plan sort (join (folmes index (pk_folmes), funcionarios index "
        "(pk_funcionarios), setores index (pk_setores), tipocontrato index (pk_tipocontrato))) ");
    QString bloco = m_texto;
    const auto m = ordem.match(bloco);
    if (m.hasMatch())
        bloco = bloco.left(int(m.capturedStart())) + condicao + QStringLiteral("order by folmes.matfun + 0, ") +
                bloco.mid(int(m.capturedEnd()));
    else
        bloco += condicao + QStringLiteral("order by folmes.matfun + 0");
    const auto f = de.match(bloco);
    if (f.hasMatch())
        bloco.insert(int(f.capturedStart()), QStringLiteral(", folmes.matfun as matfun_bloco"));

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
    m_lista.setCommandText(m_unico);
    m_lista.paramByName(QStringLiteral("wmatfun_unico")).setAsInteger(matFun);
    m_lista.open();
    return !m_lista.isEmpty();
}

} // namespace zuzaz
