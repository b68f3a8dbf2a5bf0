#include "LinhasGravadas.h"

#include "platform/currency/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

namespace zuzaz::test {

QString textoExato(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<nulo>");
    const QMetaType tipo = v.metaType();
    if (tipo == QMetaType::fromType<Currency>())
        return v.value<Currency>().toSqlText();
    switch (tipo.id()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return v.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return v.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        const QString texto = QString::fromUtf8(b);
        return texto.toUtf8() == b ? texto : QStringLiteral("0x") + QString::fromLatin1(b.toHex());
    }
    default:
        break;
    }
    ADD_FAILURE() << "a stored value of type " << tipo.name() << " has no exact text to compare";
    return QStringLiteral("<%1>").arg(QString::fromLatin1(tipo.name()));
}

QStringList colunasGravadas(db::Connection &c, const QString &tabela)
{
    QStringList out;
    for (const auto &l : c.execute(QStringLiteral("SELECT TRIM(r.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS r "
                                                  "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                                  "WHERE r.RDB$RELATION_NAME = ? AND f.RDB$COMPUTED_BLR IS NULL "
                                                  "ORDER BY r.RDB$FIELD_POSITION"),
                                   {tabela})
                             .rows)
        out << l[0].toString();
    return out;
}

Impressao impressao(db::Connection &c, const std::vector<TabelaComparada> &tabelas)
{
    Impressao out;
    for (const TabelaComparada &t : tabelas) {
        QStringList cols = colunasGravadas(c, t.nome);
        for (const QString &f : t.fora)
            cols.removeAll(f);
        out[t.nome].colunas = cols;
        QStringList &linhas = out[t.nome].linhas;
        for (const db::Row &l :
             c.execute(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols.join(QStringLiteral(", ")), t.nome, t.filtro),
                       t.params)
                 .rows) {
            QStringList valores;
            for (const QVariant &v : l)
                valores << textoExato(v);
            linhas << valores.join(QLatin1Char('|'));
        }
        linhas.sort();
    }
    return out;
}

QStringList diferencas(const Impressao &programa, const Impressao &bruto)
{
    QStringList out;
    for (const auto &[tabela, deles] : programa) {
        const QStringList &linhas = deles.linhas;
        const auto it = bruto.find(tabela);
        const QStringList outras = it == bruto.end() ? QStringList() : it->second.linhas;
        if (linhas == outras)
            continue;
        qsizetype i = 0;
        while (i < linhas.size() && i < outras.size() && linhas[i] == outras[i])
            ++i;
        QStringList colunas;
        if (i < linhas.size() && i < outras.size()) {
            const QStringList a = linhas[i].split(QLatin1Char('|')), b = outras[i].split(QLatin1Char('|'));
            for (qsizetype k = 0; k < a.size() && k < b.size() && k < deles.colunas.size(); ++k)
                if (a[k] != b[k])
                    colunas << QStringLiteral("%1 %2 / %3").arg(deles.colunas[k], a[k], b[k]);
        }
        out << QStringLiteral("%1: %2 linhas do programa, %3 do par; na primeira linha diferente: %4")
                   .arg(tabela)
                   .arg(linhas.size())
                   .arg(outras.size())
                   .arg(colunas.isEmpty() ? QStringLiteral("[") + (i < linhas.size() ? linhas[i] : QString())
                                                + QStringLiteral("] x [") + (i < outras.size() ? outras[i] : QString())
                                                + QLatin1Char(']')
                                          : colunas.join(QStringLiteral(", ")));
    }
    return out;
}

} // namespace zuzaz::test
