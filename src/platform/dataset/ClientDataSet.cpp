#include "platform/dataset/ClientDataSet.h"

#include "platform/dataset/FieldValues.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/PackedRow.h"
#include "platform/dataset/InsercoesSemRetorno.h"
#include "platform/dataset/LeituraEmBlocos.h"
#include "platform/db/CursorMantido.h"
#include "platform/db/FbConnection.h"
#include "platform/db/LinhaALinha.h"
#include "platform/db/TextoSql.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>

namespace zuzaz {

namespace fv = fieldvalues;

// A row. Of a large result the columns read stay packed (PackedRow) while the row is only
// read; values then holds the slots after them (calculated fields). The first change, an
// edit or a delete unpacks it (unpack()) and values holds every slot again.
struct ClientDataSet::Record {
    enum Status : quint8 { Unchanged, Modified, Inserted };
    quint64 id = 0;
    std::vector<QVariant> values;
    std::vector<QVariant> original;  // values as read, kept from the first change until applied
    PackedRow packed;
    Status status = Unchanged;
    bool deleted = false;
    quint64 changeSeq = 0;  // order of the pending changes

    // (a row with a pending change is never packed)
    const std::vector<QVariant> &whereValues() const { return original.empty() ? values : original; }

    size_t size() const { return packed.count() + values.size(); }
    QVariant at(size_t slot) const
    {
        const size_t n = packed.count();
        if (slot < n)
            return packed.at(slot);
        return slot - n < values.size() ? values[slot - n] : QVariant();
    }
    // Every slot in values.
    std::vector<QVariant> &unpack()
    {
        if (!packed.empty()) {
            std::vector<QVariant> all;
            all.reserve(size());
            packed.unpackInto(all);
            all.insert(all.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
            values = std::move(all);
            packed.clear();
        }
        return values;
    }
    // Sets a slot; a calculated one of a packed row leaves the row packed.
    void set(size_t slot, const QVariant &v)
    {
        const size_t n = packed.count();
        if (!packed.empty() && slot >= n)
            values[slot - n] = v;
        else
            unpack()[slot] = v;
    }
    void resize(size_t n)
    {
        const size_t k = packed.count();
        values.resize(n > k ? n - k : 0);
    }
};

namespace {

QStringList splitNames(const QString &names)
{
    QStringList out;
    for (const QString &part : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

bool containsName(const QStringList &list, const QString &name)
{
    return list.contains(name, Qt::CaseInsensitive);
}

// A name Firebird takes as written: an upper-case letter, then upper-case letters, digits,
// "_" or "$".
bool plainSqlName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = c >= u'A' && c <= u'Z';
        if (!letter && (i == 0 || !((c >= u'0' && c <= u'9') || c == u'_' || c == u'$')))
            return false;
    }
    return true;
}

QString sqlName(const QString &name)
{
    if (plainSqlName(name))
        return name;
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

const QVariant &nullVariant()
{
    static const QVariant v;
    return v;
}

bool sameValue(const QVariant &a, const QVariant &b, FieldType type)
{
    const bool na = fv::isNull(a), nb = fv::isNull(b);
    if (na || nb)
        return na == nb;
    // CHAR values compare exactly here: a change of padding is still a change.
    if (type == FieldType::FixedChar)
        return fv::textView(a) == fv::textView(b);
    return fv::compare(a, b, type, false) == 0;
}

// Runs f with a flag set; restores it on the way out (also on exceptions).
struct FlagScope {
    bool &flag;
    bool old;
    explicit FlagScope(bool &f) : flag(f), old(f) { flag = true; }
    ~FlagScope() { flag = old; }
};

} // namespace

// ---------------------------------------------------------------------------------------
// the texts of the write statements

namespace {

const char *const propriedadeTextos = "zuzaz.textosDeEscrita";

// The texts of a dataset's write statements (a child of the dataset, gone with it). A run
// writes thousands of rows of a few shapes: a text is built once for a shape and kept.
// What a text depends on:
//  - the field layout: the update table, which fields are its columns, their names and
//    which are blobs. Worked out once per layout and dropped when the fields are laid out
//    again; the update table is checked on every use (the one set, or the text opened,
//    which gives it when none is);
//  - the row's shape: the kind of write, what each column does in it (written, found by
//    "= ?", found by IS NULL, nothing) and, for an insert, whether it is read back. The
//    shape comes from the row's values, the fields' provider flags and the update mode
//    as they are at that moment, read on every row: a flag changed from anywhere counts.
//    Whether an insert is read back also takes the columns the table fills: marked on the
//    columns, and marked again when they change (a calculation turns the inserts without
//    RETURNING on and off for every employee: that alone keeps the texts).
class TextosDeEscrita : public QObject {
public:
    explicit TextosDeEscrita(QObject *dono) : QObject(dono) {}

    enum Papel : char { Escrita = 1, ChavePorValor = 2, ChavePorNulo = 4 };
    struct Coluna {
        const Field *campo;
        size_t slot;
        QString coluna;  // the table's column
        QString nome;    // as the SQL names it
        bool lob;      // a blob: never in the where clause nor read back
        bool tabelaPreenche;
    };

    bool valido = false;
    QString tabelaDefinida;  // the update table set when these were worked out
    QString textoAberto;     // and the text opened (which gives the table when none is set)
    QString tabela;
    QString nomeTabela;      // as the SQL names it
    bool semRetorno = false; // inserts written without RETURNING
    QStringList preenchidas; // the columns the table fills, as marked on the columns
    std::vector<Coluna> colunas;  // the fields of the update table, in field order
    QString retorno;              // " RETURNING a, b" (empty: nothing to read back)
    std::vector<int> slotsRetorno;
    std::vector<int> slotsColunas;
    std::unordered_map<std::string, QString> textos;  // by shape
    std::string forma;  // the shape of the row being written

    void esquece()
    {
        valido = false;
        colunas.clear();
        retorno.clear();
        slotsRetorno.clear();
        slotsColunas.clear();
        textos.clear();
    }

    void preenche(bool ligado, const QStringList &colunasPreenchidas)
    {
        semRetorno = ligado;
        if (!ligado || colunasPreenchidas == preenchidas)
            return;
        preenchidas = colunasPreenchidas;
        for (Coluna &c : colunas)
            c.tabelaPreenche = preenchidas.contains(c.coluna, Qt::CaseInsensitive);
    }

    // The shape: the kind, a role per column, then (an insert) whether it is read back.
    QString monta() const
    {
        const auto tipo = UpdateKind(forma[0]);
        QStringList escritas, marcas, onde;
        for (size_t i = 0; i < colunas.size(); ++i) {
            const char papel = forma[i + 1];
            if (papel & Escrita) {
                if (tipo == UpdateKind::Insert) {
                    escritas << colunas[i].nome;
                    marcas << QStringLiteral("?");
                } else {
                    escritas << colunas[i].nome + QStringLiteral(" = ?");
                }
            }
            if (papel & ChavePorNulo)
                onde << colunas[i].nome + QStringLiteral(" IS NULL");
            else if (papel & ChavePorValor)
                onde << colunas[i].nome + QStringLiteral(" = ?");
        }
        switch (tipo) {
        case UpdateKind::Insert: {
            QString sql = escritas.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(nomeTabela)
                                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                   .arg(nomeTabela, escritas.join(QStringLiteral(", ")),
                                                        marcas.join(QStringLiteral(", ")));
            if (forma[colunas.size() + 1])
                sql += retorno;
            return sql;
        }
        case UpdateKind::Delete:
            return QStringLiteral("DELETE FROM %1 WHERE %2").arg(nomeTabela, onde.join(QStringLiteral(" AND ")));
        case UpdateKind::Modify:
            break;
        }
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                   .arg(nomeTabela, escritas.join(QStringLiteral(", ")), onde.join(QStringLiteral(" AND ")))
               + retorno;
    }

    const QString &texto()
    {
        auto it = textos.find(forma);
        if (it == textos.end()) {
            if (textos.size() >= 256)  // rows of ever new shapes: kept bounded
                textos.clear();
            it = textos.emplace(forma, monta()).first;
        }
        return it->second;
    }
};

TextosDeEscrita *textosDe(const ClientDataSet &ds)
{
    return static_cast<TextosDeEscrita *>(ds.property(propriedadeTextos).value<void *>());
}

TextosDeEscrita &textosCriados(const ClientDataSet &ds)
{
    if (TextosDeEscrita *t = textosDe(ds))
        return *t;
    auto &dono = const_cast<ClientDataSet &>(ds);
    auto *t = new TextosDeEscrita(&dono);
    dono.setProperty(propriedadeTextos, QVariant::fromValue(static_cast<void *>(t)));
    return *t;
}

void esqueceTextos(const ClientDataSet &ds)
{
    if (TextosDeEscrita *t = textosDe(ds))
        t->esquece();
}

} // namespace

// ---------------------------------------------------------------------------------------
// construction, connection, SQL text

namespace {

// A command text with its parameters named, as db::parseNamedParameters gives it. The
// texts a thread's datasets ran last are kept: a run reopens the same few statements for
// every employee, and a long text costs more to take apart than to look up.
db::ParsedSql textoNomeado(const QString &sql)
{
    thread_local QHash<QString, db::ParsedSql> vistos;
    if (const auto it = vistos.constFind(sql); it != vistos.cend())
        return *it;
    if (vistos.size() >= 256)
        vistos.clear();
    db::ParsedSql parsed = db::parseNamedParameters(sql);
    vistos.insert(sql, parsed);
    return parsed;
}

} // namespace

ClientDataSet::ClientDataSet(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

ClientDataSet::~ClientDataSet()
{
    if (m_master)
        std::erase(m_master->m_details, this);
    for (ClientDataSet *d : m_details)
        d->m_master = nullptr;
}

void ClientDataSet::setCommandText(const QString &sql)
{
    // (the order was the old query's: kept, another query's rows would be taken as ordered)
    if (sql != m_commandText)
        m_queryOrder.clear();
    m_commandText = sql;
    m_params.assignNames(textoNomeado(sql).parameterNames);
}

// ---------------------------------------------------------------------------------------
// fields

Field *ClientDataSet::findField(const QString &name)
{
    if (Field *f = m_fieldIndex.value(name))
        return f;
    return m_fieldIndex.value(name.trimmed().toUpper());
}

const Field *ClientDataSet::findField(const QString &name) const
{
    return const_cast<ClientDataSet *>(this)->findField(name);
}

Field &ClientDataSet::fieldByName(const QString &fieldName)
{
    if (Field *f = findField(fieldName))
        return *f;
    // Fields set up before the first open are reachable while the dataset is closed.
    if (!active())
        if (Field *f = m_fieldPool.value(fieldName.trimmed().toUpper()))
            return *f;
    throw DataSetError(QStringLiteral("%1: Campo '%2' não encontrado.").arg(name(), fieldName));
}

Field &ClientDataSet::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw DataSetError(QStringLiteral("%1: campo de índice %2 inexistente.").arg(name()).arg(index));
    return *m_fields[size_t(index)];
}

const Field &ClientDataSet::field(int index) const
{
    return const_cast<ClientDataSet *>(this)->field(index);
}

QStringList ClientDataSet::fieldNames() const
{
    QStringList out;
    for (const Field *f : m_fields)
        out << f->m_name;
    return out;
}

Field &ClientDataSet::persistentField(const QString &fieldName)
{
    const QString key = fieldName.trimmed().toUpper();
    if (Field *f = m_fieldPool.value(key))
        return *f;
    auto owned = std::make_unique<Field>(this, key, FieldType::String, 0);
    Field *f = owned.get();
    m_ownedFields.push_back(std::move(owned));
    m_fieldPool.insert(key, f);
    if (m_keyFieldNames.contains(key))
        f->m_providerFlags.inKey = true;
    return *f;
}

QVariantList ClientDataSet::currentValues() const
{
    QVariantList out;
    for (const Field *f : m_fields)
        out << f->value();
    return out;
}

Field *ClientDataSet::fieldForSlot(int slot) const
{
    return slot >= 0 && slot < int(m_fields.size()) ? m_fields[size_t(slot)] : nullptr;
}

void ClientDataSet::layoutFields(const std::vector<ColumnLayout> &columns)
{
    for (Field *f : std::as_const(m_fieldPool))
        f->m_index = -1;
    m_fields.clear();
    QSet<QString> used;
    for (const ColumnLayout &c : columns) {
        QString name = c.name.trimmed().toUpper();
        if (name.isEmpty())
            name = QStringLiteral("COLUNA");
        // A second column of the same name becomes NAME_1, NAME_2 ...
        if (used.contains(name)) {
            int n = 1;
            while (used.contains(QStringLiteral("%1_%2").arg(name).arg(n)))
                ++n;
            name = QStringLiteral("%1_%2").arg(name).arg(n);
        }
        used.insert(name);
        Field &f = persistentField(name);
        f.m_name = name;
        f.m_type = c.type;
        f.m_size = c.size;
        f.m_calculated = false;
        f.m_originTable = c.table;
        f.m_originField = c.column;
        f.m_index = int(m_fields.size());
        m_fields.push_back(&f);
    }
    m_dataFieldCount = int(m_fields.size());
    for (Field *f : m_calcFields) {
        f->m_index = int(m_fields.size());
        m_fields.push_back(f);
    }
    m_fieldIndex.clear();
    for (Field *f : m_fields) {
        const QString key = f->m_name.toUpper();
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, f);
    }
    m_filterExpr.reset();
    esqueceTextos(*this);
}

void ClientDataSet::addFieldDef(const QString &fieldName, FieldType type, int size, bool required)
{
    const QString key = fieldName.trimmed().toUpper();
    for (FieldDef &d : m_fieldDefs)
        if (d.name == key) {
            d = FieldDef{key, type, size, required};
            return;
        }
    m_fieldDefs.push_back(FieldDef{key, type, size, required});
    Field &f = persistentField(key);
    f.m_required = required;
}

void ClientDataSet::clearFieldDefs()
{
    m_fieldDefs.clear();
}

Field &ClientDataSet::addCalculatedField(const QString &fieldName, FieldType type, int size)
{
    Field &f = persistentField(fieldName);
    f.m_type = type;
    f.m_size = size;
    f.m_calculated = true;
    f.m_providerFlags.inUpdate = false;
    f.m_providerFlags.inWhere = false;
    esqueceTextos(*this);  // the field may have been a column of the update table
    if (std::find(m_calcFields.begin(), m_calcFields.end(), &f) == m_calcFields.end())
        m_calcFields.push_back(&f);
    return f;
}

// ---------------------------------------------------------------------------------------
// reading values

const QVariant &ClientDataSet::activeValue(int slot) const
{
    const Record *r = activeRecord();
    if (!r)
        return nullVariant();
    if (r->packed.empty())
        return size_t(slot) < r->values.size() ? r->values[size_t(slot)] : nullVariant();
    // A packed value is unpacked here; its one reader (Field) copies it at once.
    thread_local QVariant lido;
    lido = r->at(size_t(slot));
    return lido;
}

const ClientDataSet::Record *ClientDataSet::activeRecord() const
{
    if (m_rowOverride)
        return m_rowOverride;
    if (m_state == DataSetState::Edit)
        return m_editBuffer.get();
    return currentRecord();
}

ClientDataSet::Record *ClientDataSet::currentRecord() const
{
    if (m_pos < 0 || m_pos >= int(m_view.size()))
        return nullptr;
    return m_view[size_t(m_pos)];
}

QVariant ClientDataSet::oldValueOf(int slot) const
{
    const Record *r = currentRecord();
    if (!r)
        return QVariant();
    if (r->original.empty())
        return r->at(size_t(slot));
    return size_t(slot) < r->original.size() ? r->original[size_t(slot)] : QVariant();
}

void ClientDataSet::setActiveValue(Field &f, const QVariant &v)
{
    if (m_inCalc) {
        auto *r = const_cast<Record *>(m_rowOverride);
        if (r && size_t(f.m_index) < r->size())
            r->set(size_t(f.m_index), v);
        return;
    }
    Record *r = m_state == DataSetState::Edit ? m_editBuffer.get() : currentRecord();
    if (!r)
        return;
    r->unpack()[size_t(f.m_index)] = v;
    m_modified = true;
    // A look-up field follows its key fields alone: a value set on any other field leaves
    // it as it is (an item of the month takes a dozen values, each a look-up over the whole
    // catalogue otherwise). onCalcFields may read any field.
    const auto mudaCalculados = [&] {
        if (m_calcFields.empty())
            return false;
        if (onCalcFields || f.m_calculated)
            return true;
        for (const LookupDef &l : m_lookups)
            for (const QString &k : l.keyFields)
                if (k.trimmed().compare(f.m_name, Qt::CaseInsensitive) == 0)
                    return true;
        return false;
    };
    if (mudaCalculados())
        calcFields(*r);
    emit dataChanged();
}

void ClientDataSet::calcFields(Record &r) const
{
    if (m_calcFields.empty())
        return;
    if (r.size() < m_fields.size())
        r.resize(m_fields.size());
    for (const Field *f : m_calcFields)
        r.set(size_t(f->m_index), QVariant());
    if (!onCalcFields && m_lookups.empty())
        return;
    const Record *oldOverride = m_rowOverride;
    m_rowOverride = &r;
    FlagScope calc(m_inCalc);
    try {
        for (const LookupDef &l : m_lookups) {
            if (!l.dataSet || !l.dataSet->active() || l.field->m_index < 0)
                continue;
            QVariantList keys;
            bool anyNull = false;
            for (const QString &k : l.keyFields) {
                const Field *kf = findField(k);
                const QVariant v = kf ? kf->value() : QVariant();
                anyNull = anyNull || fv::isNull(v);
                keys << v;
            }
            if (anyNull)
                continue;
            const QVariant found = l.dataSet->lookup(l.lookupKeyNames, keys, l.resultField);
            if (const auto c = fv::convert(found, l.field->m_type))
                r.set(size_t(l.field->m_index), *c);
        }
        if (onCalcFields)
            onCalcFields(const_cast<ClientDataSet &>(*this));
    } catch (...) {
        m_rowOverride = oldOverride;
        throw;
    }
    m_rowOverride = oldOverride;
}

Field &ClientDataSet::addLookupField(const QString &fieldName, FieldType type, int size, const QString &keyFields,
                                     ClientDataSet *lookupDataSet, const QString &lookupKeyFields,
                                     const QString &lookupResultField)
{
    Field &f = addCalculatedField(fieldName, type, size);
    std::erase_if(m_lookups, [&](const LookupDef &l) { return l.field == &f; });
    const QStringList keys = splitNames(keyFields), lookupKeys = splitNames(lookupKeyFields);
    if (keys.isEmpty() || keys.size() != lookupKeys.size())
        throw DataSetError(QStringLiteral("%1: campos de ligação do campo '%2' em número diferente.").arg(name(), fieldName));
    m_lookups.push_back(
        LookupDef{&f, keys, lookupDataSet, lookupKeys, lookupResultField.trimmed(), lookupKeys.join(QLatin1Char(';'))});
    return f;
}

void ClientDataSet::withRow(int row, const std::function<void()> &f) const
{
    if (row < 0 || row >= int(m_view.size()))
        return;
    const Record *r = (row == m_pos && m_state == DataSetState::Edit) ? m_editBuffer.get() : m_view[size_t(row)];
    const Record *oldOverride = m_rowOverride;
    m_rowOverride = r;
    try {
        f();
    } catch (...) {
        m_rowOverride = oldOverride;
        throw;
    }
    m_rowOverride = oldOverride;
}

QVariant ClientDataSet::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(m_view.size()) || fieldIndex < 0 || fieldIndex >= fieldCount())
        return QVariant();
    const Record *r = (row == m_pos && m_state == DataSetState::Edit) ? m_editBuffer.get() : m_view[size_t(row)];
    return r->at(size_t(fieldIndex));
}

QString ClientDataSet::displayTextAt(int row, int fieldIndex) const
{
    QString text;
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return text;
    withRow(row, [&] { text = m_fields[size_t(fieldIndex)]->displayText(); });
    return text;
}

// ---------------------------------------------------------------------------------------
// open, close, execute, refresh

void ClientDataSet::logStatement(const QString &sql, const std::vector<QVariant> &params)
{
    m_lastSql = sql;
    if (m_statementLog)
        m_statementLog(sql, params);
}

db::Connection &ClientDataSet::requireConnection() const
{
    if (!m_connection)
        throw DataSetError(QStringLiteral("%1: conexão com o banco de dados não definida.").arg(name()));
    return *m_connection;
}

void ClientDataSet::runQuery()
{
    db::Connection &conn = requireConnection();
    pullMasterValues();
    const db::ParsedSql parsed = textoNomeado(m_commandText);
    std::vector<QVariant> values;
    values.reserve(size_t(parsed.parameterNames.size()));
    for (const QString &n : parsed.parameterNames) {
        const Param *p = m_params.findParam(n);
        values.push_back(p ? p->value() : QVariant());
    }
    logStatement(parsed.sql, values);
    m_openedValues = values;
    // The rows become records as they are fetched. Past the first LinhasSoltas of a result
    // they are packed, and the first ones with them: a company's employees or month
    // headers take a few bytes a value. A small result (a screen's detail, an
    // employee's items) stays as read and costs no unpacking.
    constexpr size_t LinhasSoltas = 256;
    std::vector<std::unique_ptr<Record>> rows;
    const auto recebe = [&](db::Row &row) {
        auto r = std::make_unique<Record>();
        if (rows.size() < LinhasSoltas || !r->packed.pack(row, row.size()))
            r->values = std::move(row);
        rows.push_back(std::move(r));
        if (rows.size() == LinhasSoltas)
            for (auto &solta : rows)
                if (solta->packed.pack(solta->values, solta->values.size()))
                    solta->values = std::vector<QVariant>();
    };
    // A dataset read on demand keeps the statement open past its first rows; inside a
    // transaction the query is read whole, to see that transaction's own writes.
    m_cursor.reset();
    std::unique_ptr<db::CursorMantido> cursor;
    db::QueryResult result;
    if (m_fetchOnDemand > 0 && !conn.inTransaction()) {
        cursor = std::make_unique<db::CursorMantido>(conn, parsed.sql, values);
        cursor->le(m_fetchOnDemand, recebe);
        result.columns = cursor->columns();
        if (cursor->fim())
            cursor.reset();
    } else {
        if (!respostaEmBloco(*this, m_master, m_masterFields, m_detailParams, conn, parsed, values, result))
            result = db::executaLinhaALinha(conn, parsed.sql, values, recebe);
        for (db::Row &row : result.rows)
            recebe(row);
        result.rows = std::vector<db::Row>();
    }

    const auto tamanho = [](const db::ColumnInfo &c) {
        return (c.type == db::ColumnType::Text || c.type == db::ColumnType::FixedText) ? c.length
               : c.type == db::ColumnType::Numeric                                      ? c.scale
                                                                                        : 0;
    };
    // The open layout is kept when it is the one these columns give (a statement read
    // again: a header or an employee's items reopened for each employee of a run). Only
    // names as the server spells them are compared; any other spelling lays the fields out.
    // The field of slot i has the name layoutFields gives column name nome there, the
    // fields before it being those it gave the columns before.
    const auto mesmoNome = [&](size_t i, const QString &nome) {
        const QString &atual = m_fields[i]->m_name;
        // the names of a layout are distinct: nome was not taken before slot i
        if (atual == nome)
            return true;
        // a repeated name: NOME_n, n the first number not taken before
        if (atual.size() <= nome.size() + 1 || !atual.startsWith(nome) || atual.at(nome.size()) != QLatin1Char('_'))
            return false;
        bool numero = false;
        const int n = QStringView(atual).mid(nome.size() + 1).toInt(&numero);
        if (!numero || n < 1 || atual != QStringLiteral("%1_%2").arg(nome).arg(n))
            return false;
        const auto tomado = [&](const QString &x) {
            for (size_t j = 0; j < i; ++j)
                if (m_fields[j]->m_name == x)
                    return true;
            return false;
        };
        if (!tomado(nome))
            return false;
        for (int k = 1; k < n; ++k)
            if (!tomado(QStringLiteral("%1_%2").arg(nome).arg(k)))
                return false;
        return true;
    };
    const auto mesmoLayout = [&] {
        const std::vector<db::ColumnInfo> &cols = result.columns;
        if (m_dataFieldCount != int(cols.size()) || m_fields.size() != cols.size() + m_calcFields.size())
            return false;
        for (size_t i = 0; i < cols.size(); ++i) {
            const db::ColumnInfo &c = cols[i];
            const Field *f = m_fields[i];
            if (f->m_calculated || f->m_type != Field::typeOf(int(c.type)) || f->m_size != tamanho(c) ||
                f->m_originTable != c.relation || f->m_originField != (c.field.isEmpty() ? c.name : c.field) ||
                !mesmoNome(i, c.name))
                return false;
        }
        for (size_t i = 0; i < m_calcFields.size(); ++i)
            if (m_fields[cols.size() + i] != m_calcFields[i])
                return false;
        return true;
    };
    m_editBuffer.reset();
    m_modified = false;
    if (mesmoLayout()) {
        m_filterExpr.reset();
    } else {
        std::vector<ColumnLayout> columns;
        columns.reserve(result.columns.size());
        for (const db::ColumnInfo &c : result.columns) {
            ColumnLayout l;
            l.name = c.name;
            l.type = Field::typeOf(int(c.type));
            l.size = tamanho(c);
            l.table = c.relation.trimmed().toUpper();
            l.column = c.field.trimmed().isEmpty() ? c.name.trimmed().toUpper() : c.field.trimmed().toUpper();
            columns.push_back(l);
        }
        layoutFields(columns);
    }
    m_inMemory = false;
    m_openedText = m_commandText;

    m_rows = std::move(rows);
    m_cursor = std::move(cursor);
    m_deleted.clear();
    m_dirty.clear();
    const bool calc = !m_calcFields.empty();
    for (auto &r : m_rows) {
        r->id = m_nextId++;
        if (calc)
            r->resize(m_fields.size());
    }
    if (calc)
        for (auto &r : m_rows)
            calcFields(*r);
}

void ClientDataSet::open()
{
    if (active())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    if (m_commandText.trimmed().isEmpty()) {
        if (!m_fieldDefs.empty()) {
            createDataSet();
            return;
        }
        throw DataSetError(QStringLiteral("%1: comando SQL não informado.").arg(name()));
    }
    runQuery();
    try {
        rebuildView();
    } catch (...) {
        // an unknown index field or a bad filter text: the dataset stays closed
        m_cursor.reset();
        m_rows.clear();
        m_dirty.clear();
        m_view.clear();
        throw;
    }
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    setState(DataSetState::Browse);
    emitLayoutReset();
    if (afterOpen)
        afterOpen(*this);
    doAfterScroll(true);
}

void ClientDataSet::createDataSet()
{
    close();
    if (beforeOpen)
        beforeOpen(*this);
    std::vector<ColumnLayout> columns;
    for (const FieldDef &d : m_fieldDefs)
        columns.push_back(ColumnLayout{d.name, d.type, d.size, QString(), QString()});
    layoutFields(columns);
    for (const FieldDef &d : m_fieldDefs)
        fieldByName(d.name).m_required = d.required;
    m_inMemory = true;
    m_rows.clear();
    m_deleted.clear();
    m_dirty.clear();
    m_view.clear();
    rebuildView();  // an unknown index field or a bad filter text throws here, still closed
    m_pos = -1;
    m_bof = m_eof = true;
    setState(DataSetState::Browse);
    emitLayoutReset();
    if (afterOpen)
        afterOpen(*this);
    doAfterScroll(true);
}

void ClientDataSet::close()
{
    if (!active())
        return;
    if (beforeClose)
        beforeClose(*this);
    m_editBuffer.reset();
    m_modified = false;
    m_cursor.reset();
    esqueceLeituraEmBlocos(*this);
    m_rows.clear();
    m_deleted.clear();
    m_dirty.clear();
    m_view.clear();
    m_pos = -1;
    m_bof = m_eof = true;
    m_notifiedId = 0;
    setState(DataSetState::Inactive);
    emitLayoutReset();
    if (afterClose)
        afterClose(*this);
}

long ClientDataSet::execute()
{
    db::Connection &conn = requireConnection();
    const db::ParsedSql parsed = textoNomeado(m_commandText);
    std::vector<QVariant> values;
    for (const QString &n : parsed.parameterNames) {
        const Param *p = m_params.findParam(n);
        values.push_back(p ? p->value() : QVariant());
    }
    logStatement(parsed.sql, values);
    return conn.execute(parsed.sql, values).rowsAffected;
}

void ClientDataSet::refresh()
{
    if (!active())
        throw DataSetError(QStringLiteral("%1: operação não permitida com o conjunto de dados fechado.").arg(name()));
    checkBrowseMode();
    if (m_inMemory || m_commandText.trimmed().isEmpty())
        return;
    if (changeCount() > 0)
        throw DataSetError(QStringLiteral("%1: é preciso gravar as alterações antes de atualizar os dados.").arg(name()));
    if (beforeRefresh)
        beforeRefresh(*this);

    // Remember the row by its key (or its position when there is no key).
    const int oldPos = m_pos;
    std::vector<int> keySlots;
    QVariantList keyValues;
    if (const Record *cur = currentRecord()) {
        for (const Field *f : m_fields)
            if (f->m_providerFlags.inKey && f->m_index < m_dataFieldCount) {
                keySlots.push_back(f->m_index);
                keyValues << cur->at(size_t(f->m_index));
            }
    }
    m_openedText = m_commandText;
    runQuery();
    rebuildView();
    int pos = -1;
    if (!keySlots.empty()) {
        // (read on demand: the rows read first, then, when the row is not among them, all)
        for (int i = 0; i < int(m_view.size()) && pos < 0; ++i) {
            if (i == int(m_view.size()) - 1 && m_cursor)
                readMore(-1, false);
            bool same = true;
            for (size_t k = 0; k < keySlots.size() && same; ++k) {
                const int slot = keySlots[k];
                if (slot >= int(m_view[size_t(i)]->size()))
                    same = false;
                else
                    same = sameValue(m_view[size_t(i)]->at(size_t(slot)), keyValues[int(k)], m_fields[size_t(slot)]->m_type);
            }
            if (same)
                pos = i;
        }
    }
    if (pos < 0 && m_cursor)
        ensureRows(oldPos + 1);
    if (pos < 0)
        pos = m_view.empty() ? -1 : std::clamp(oldPos, 0, int(m_view.size()) - 1);
    m_pos = pos;
    m_bof = m_pos <= 0;
    m_eof = m_view.empty();
    emitLayoutReset();
    if (afterRefresh)
        afterRefresh(*this);
    notifyDetails(true);
    emit afterScrolled();
}

// ---------------------------------------------------------------------------------------
// reading on demand

bool ClientDataSet::isEmpty() const
{
    if (int(m_view.size()) > (m_state == DataSetState::Insert ? 1 : 0))
        return false;
    return recordCount() == 0 && m_state != DataSetState::Insert;
}

int ClientDataSet::recordCount() const
{
    readAllRows();
    return int(m_view.size()) - (m_state == DataSetState::Insert ? 1 : 0);
}

int ClientDataSet::queryRecordCount() const
{
    if (!m_cursor)
        return recordCount();
    // (read on demand there is no filter nor a detail's range: those read every row)
    const db::ParsedSql parsed = db::parseNamedParameters(m_openedText);
    // the query's columns named anew: a join's two columns of one name (ADMISSAO of the
    // header and of the employee) would make the derived table refuse the statement
    QStringList colunas;
    for (int i = 0; i < m_dataFieldCount; ++i)
        colunas << QStringLiteral("C%1").arg(i + 1);
    // counted without the query's order: the server counts the rows as it finds them, without
    // sorting them first
    const db::QueryResult r = requireConnection().execute(
        QStringLiteral("SELECT COUNT(*) FROM (%1\n) AS CONTAGEM (%2)")
            .arg(db::semOrdemFinal(parsed.sql), colunas.join(QLatin1Char(','))),
        m_openedValues);
    const int noBanco = r.rows.empty() ? 0 : r.rows[0][0].toInt();
    return std::max(0, noBanco - int(m_deleted.size()));
}

void ClientDataSet::readAllRows() const
{
    if (m_cursor)
        const_cast<ClientDataSet *>(this)->readMore(-1);
}

int ClientDataSet::fetchMore(int rows)
{
    return m_cursor ? readMore(std::max(rows, 1)) : 0;
}

void ClientDataSet::fetchAll()
{
    readAllRows();
}

void ClientDataSet::setQueryOrder(const QString &fields)
{
    m_queryOrder = splitNames(fields);
}

bool ClientDataSet::sortFollowsQuery() const
{
    if (m_sortFields.isEmpty())
        return true;
    if (!m_sortDesc.isEmpty() || !m_sortCi.isEmpty() || m_sortFields.size() != m_queryOrder.size())
        return false;
    for (int i = 0; i < m_sortFields.size(); ++i)
        if (m_sortFields[i].compare(m_queryOrder[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

void ClientDataSet::ensureRows(int count)
{
    // Rows are read a packet at a time: a walk row by row costs one read per packet.
    const int packet = std::max(m_fetchOnDemand, 500);
    while (m_cursor && int(m_view.size()) < count)
        readMore(std::max(packet, count - int(m_view.size())));
}

int ClientDataSet::readMore(int n, bool notify)
{
    if (!m_cursor)
        return 0;
    std::vector<std::unique_ptr<Record>> rows;
    const auto recebe = [&](db::Row &row) {
        auto r = std::make_unique<Record>();
        if (!r->packed.pack(row, row.size()))
            r->values = std::move(row);
        r->id = m_nextId++;
        rows.push_back(std::move(r));
    };
    int read = 0;
    try {
        if (n >= 0) {
            read = m_cursor->le(n, recebe);
        } else {
            constexpr int Packet = 4096;
            for (int k; (k = m_cursor->le(Packet, recebe)) > 0;)
                read += k;
        }
    } catch (...) {
        // The rest of the query cannot be read: the dataset closes, as an open that failed
        // leaves it, rather than stay open with part of its rows.
        m_cursor.reset();
        close();
        throw;
    }
    if (m_cursor->fim())
        m_cursor.reset();

    const bool calc = !m_calcFields.empty();
    const bool anyFilter = m_filtered || !m_masterRange.empty();
    if (anyFilter)
        compileFilter();
    const std::vector<SortKey> keys = m_sortFields.isEmpty() ? std::vector<SortKey>() : currentSortKeys();
    const size_t before = m_view.size();
    bool atEnd = true;
    m_rows.reserve(m_rows.size() + rows.size());
    for (auto &owned : rows) {
        Record *r = owned.get();
        if (calc) {
            r->resize(m_fields.size());
            calcFields(*r);
        }
        m_rows.push_back(std::move(owned));
        if (anyFilter && !passesFilter(*r))
            continue;
        if (keys.empty()) {
            m_view.push_back(r);
            continue;
        }
        // the index follows the query's order: the row goes after its equals, at the end
        // unless a row changed here took a key past it
        const auto at = std::upper_bound(m_view.begin(), m_view.end(), r, [&](const Record *a, const Record *b) {
            return compareRecords(*a, *b, keys) < 0;
        });
        const int pos = int(at - m_view.begin());
        if (at != m_view.end()) {
            atEnd = false;
            if (pos <= m_pos)
                ++m_pos;
        }
        m_view.insert(at, r);
    }
    if (notify && m_view.size() != before && !controlsDisabled())
        emit rowsFetched(atEnd);
    return read;
}

// ---------------------------------------------------------------------------------------
// view: filter and order

void ClientDataSet::compileFilter() const
{
    if (!m_filterExpr && m_filtered && !m_filterText.trimmed().isEmpty())
        m_filterExpr = std::make_unique<FilterExpression>(m_filterText, *this, m_filterOptions);
}

bool ClientDataSet::passesFilter(const Record &r) const
{
    for (const auto &[slot, value] : m_masterRange) {
        if (slot < 0)
            return false;
        if (fv::compareNullsFirst(r.at(size_t(slot)), value, m_fields[size_t(slot)]->m_type, false) != 0)
            return false;
    }
    if (!m_filtered)
        return true;
    if (m_filterExpr && !(r.packed.empty() ? m_filterExpr->matches(r.values)
                                           : m_filterExpr->matches([&r](int slot) { return r.at(size_t(slot)); })))
        return false;
    if (onFilterRecord) {
        bool ok = true;
        const Record *oldOverride = m_rowOverride;
        m_rowOverride = &r;
        try {
            ok = onFilterRecord(const_cast<ClientDataSet &>(*this));
        } catch (...) {
            m_rowOverride = oldOverride;
            throw;
        }
        m_rowOverride = oldOverride;
        return ok;
    }
    return true;
}

std::vector<ClientDataSet::SortKey> ClientDataSet::currentSortKeys() const
{
    std::vector<SortKey> keys;
    for (const QString &name : m_sortFields) {
        const Field *f = findField(name);
        if (!f)
            throw DataSetError(QStringLiteral("%1: Campo '%2' não encontrado.").arg(this->name(), name));
        keys.push_back(SortKey{f->m_index, containsName(m_sortDesc, name), containsName(m_sortCi, name), f->m_type});
    }
    return keys;
}

int ClientDataSet::compareRecords(const Record &a, const Record &b, const std::vector<SortKey> &keys) const
{
    for (const SortKey &k : keys) {
        const int c = (a.packed.empty() && b.packed.empty())
                          ? fv::compareForIndex(a.values[size_t(k.slot)], b.values[size_t(k.slot)], k.type, k.caseInsensitive)
                          : fv::compareForIndex(a.at(size_t(k.slot)), b.at(size_t(k.slot)), k.type, k.caseInsensitive);
        if (c != 0)
            return k.descending ? -c : c;
    }
    return 0;
}

void ClientDataSet::sortView()
{
    if (m_sortFields.isEmpty() || m_view.size() < 2)
        return;
    const auto keys = currentSortKeys();
    std::stable_sort(m_view.begin(), m_view.end(),
                     [&](const Record *a, const Record *b) { return compareRecords(*a, *b, keys) < 0; });
}

void ClientDataSet::rebuildView()
{
    compileFilter();
    // A filter, a detail's range or an order of its own needs every row.
    if (m_cursor && (m_filtered || !m_masterRange.empty() || !sortFollowsQuery()))
        readMore(-1, false);
    m_view.clear();
    m_view.reserve(m_rows.size());
    const bool any = m_filtered || !m_masterRange.empty();
    for (const auto &r : m_rows)
        if (!any || passesFilter(*r))
            m_view.push_back(r.get());
    sortView();
}

int ClientDataSet::viewIndexOf(const Record *r) const
{
    if (!r)
        return -1;
    const auto it = std::find(m_view.begin(), m_view.end(), r);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

// Puts one row (just posted) back in its place in the view: removed when it no longer
// passes the filter, moved to its position under the index.
void ClientDataSet::placeInView(Record *r)
{
    const int at = viewIndexOf(r);
    if (at >= 0)
        m_view.erase(m_view.begin() + at);
    compileFilter();
    if ((m_filtered || !m_masterRange.empty()) && !passesFilter(*r)) {
        m_pos = m_view.empty() ? -1 : std::clamp(at < 0 ? m_pos : at, 0, int(m_view.size()) - 1);
        return;
    }
    int pos;
    if (m_sortFields.isEmpty()) {
        pos = at >= 0 ? at : int(m_view.size());
    } else {
        const auto keys = currentSortKeys();
        pos = int(std::upper_bound(m_view.begin(), m_view.end(), r,
                                   [&](const Record *a, const Record *b) { return compareRecords(*a, *b, keys) < 0; })
                  - m_view.begin());
    }
    m_view.insert(m_view.begin() + pos, r);
    m_pos = pos;
}

void ClientDataSet::setIndexFieldNames(const QString &fields)
{
    checkBrowseMode();
    if (active())
        resolveFields(fields);  // an unknown field throws before anything changes
    m_indexFieldNames = fields.trimmed();
    m_indexName.clear();
    m_sortFields = splitNames(m_indexFieldNames);
    m_sortDesc.clear();
    m_sortCi.clear();
    resortKeepingRow();
}

void ClientDataSet::addIndex(const QString &indexName, const QString &fields, const QString &descFields,
                             const QString &caseInsFields)
{
    deleteIndex(indexName);
    m_indexes.push_back(IndexDef{indexName, splitNames(fields), splitNames(descFields), splitNames(caseInsFields)});
}

void ClientDataSet::deleteIndex(const QString &indexName)
{
    std::erase_if(m_indexes, [&](const IndexDef &d) { return d.name.compare(indexName, Qt::CaseInsensitive) == 0; });
}

void ClientDataSet::setIndexName(const QString &indexName)
{
    checkBrowseMode();
    m_indexFieldNames.clear();
    m_indexName = indexName.trimmed();
    m_sortFields.clear();
    m_sortDesc.clear();
    m_sortCi.clear();
    if (!m_indexName.isEmpty()) {
        const auto it = std::find_if(m_indexes.begin(), m_indexes.end(), [&](const IndexDef &d) {
            return d.name.compare(m_indexName, Qt::CaseInsensitive) == 0;
        });
        if (it == m_indexes.end())
            throw DataSetError(QStringLiteral("%1: índice '%2' não encontrado.").arg(name(), indexName));
        if (active())
            resolveFields(it->fields.join(QLatin1Char(';')));
        m_sortFields = it->fields;
        m_sortDesc = it->descFields;
        m_sortCi = it->caseInsFields;
    }
    resortKeepingRow();
}

void ClientDataSet::resortKeepingRow()
{
    if (!active())
        return;
    Record *cur = currentRecord();
    rebuildView();
    m_pos = viewIndexOf(cur);
    if (m_pos < 0)
        m_pos = m_view.empty() ? -1 : 0;
    m_bof = m_pos <= 0;
    m_eof = m_view.empty();
    emitLayoutReset();
    emit afterScrolled();
}

void ClientDataSet::setFilter(const QString &text)
{
    if (text == m_filterText)
        return;
    const QString old = m_filterText;
    m_filterText = text;
    m_filterExpr.reset();
    if (m_filtered && active())
        refilterOrRestore([&] { m_filterText = old; });
}

void ClientDataSet::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    m_filtered = on;
    m_filterExpr.reset();
    if (active())
        refilterOrRestore([&] { m_filtered = !on; });
}

void ClientDataSet::setFilterOptions(FilterOptions options)
{
    const FilterOptions old = m_filterOptions;
    m_filterOptions = options;
    m_filterExpr.reset();
    if (m_filtered && active())
        refilterOrRestore([&] { m_filterOptions = old; });
}

// A filter text that does not compile leaves the previous filter in force.
void ClientDataSet::refilterOrRestore(const std::function<void()> &restore)
{
    try {
        compileFilter();
    } catch (const DataSetError &) {
        restore();
        m_filterExpr.reset();
        throw;
    }
    refilter();
}

void ClientDataSet::setOnFilterRecord(std::function<bool(ClientDataSet &)> f)
{
    onFilterRecord = std::move(f);
    if (m_filtered && active())
        refilter();
}

void ClientDataSet::refilter()
{
    checkBrowseMode();
    // Compile first: a bad text throws before anything changes.
    compileFilter();
    rebuildView();
    doBeforeScroll();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emitLayoutReset();
    doAfterScroll(false);
}

// ---------------------------------------------------------------------------------------
// navigation

int ClientDataSet::recNo() const
{
    return m_pos < 0 ? 0 : m_pos + 1;
}

void ClientDataSet::doBeforeScroll()
{
    if (beforeScroll)
        beforeScroll(*this);
}

void ClientDataSet::doAfterScroll(bool forceDetails)
{
    if (Record *cur = currentRecord(); cur && !m_calcFields.empty() && m_state == DataSetState::Browse)
        calcFields(*cur);
    notifyDetails(forceDetails);
    if (afterScroll)
        afterScroll(*this);
    emit afterScrolled();
}

void ClientDataSet::requireActive() const
{
    if (!active())
        throw DataSetError(QStringLiteral("%1: operação não permitida com o conjunto de dados fechado.").arg(name()));
}

void ClientDataSet::first()
{
    requireActive();
    checkBrowseMode();
    doBeforeScroll();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    doAfterScroll(false);
}

void ClientDataSet::last()
{
    requireActive();
    checkBrowseMode();
    readAllRows();
    doBeforeScroll();
    m_pos = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    doAfterScroll(false);
}

int ClientDataSet::moveBy(int distance)
{
    requireActive();
    checkBrowseMode();
    doBeforeScroll();
    int moved = 0;
    if (distance > 0 && !m_eof && m_cursor)
        ensureRows(int(std::min<qint64>(qint64(m_pos) + distance + 1, INT_MAX)));
    if (distance > 0 && !m_eof) {
        const int target = std::min(m_pos + distance, int(m_view.size()) - 1);
        moved = target - m_pos;
        m_pos = target;
        m_eof = moved < distance;
        if (moved > 0)
            m_bof = false;
    } else if (distance < 0 && !m_bof) {
        const int target = std::max(m_pos + distance, 0);
        moved = target - m_pos;
        m_pos = target;
        m_bof = moved > distance;
        if (moved < 0)
            m_eof = false;
    }
    doAfterScroll(false);
    return moved;
}

void ClientDataSet::next()
{
    moveBy(1);
}

void ClientDataSet::prior()
{
    moveBy(-1);
}

void ClientDataSet::setRecNo(int recNo)
{
    requireActive();
    checkBrowseMode();
    if (m_cursor)
        ensureRows(recNo);
    if (m_view.empty())
        return;
    doBeforeScroll();
    m_pos = std::clamp(recNo - 1, 0, int(m_view.size()) - 1);
    m_bof = m_eof = false;
    doAfterScroll(false);
}

void ClientDataSet::moveToRow(int viewPos)
{
    doBeforeScroll();
    m_pos = viewPos;
    m_bof = m_eof = false;
    doAfterScroll(false);
}

Bookmark ClientDataSet::bookmark() const
{
    const Record *r = currentRecord();
    return r ? Bookmark{r->id} : Bookmark{};
}

bool ClientDataSet::bookmarkValid(const Bookmark &b) const
{
    if (!b.isValid())
        return false;
    return std::any_of(m_view.begin(), m_view.end(), [&](const Record *r) { return r->id == b.id; });
}

void ClientDataSet::gotoBookmark(const Bookmark &b)
{
    requireActive();
    checkBrowseMode();
    for (int i = 0; i < int(m_view.size()); ++i)
        if (m_view[size_t(i)]->id == b.id) {
            moveToRow(i);
            return;
        }
    throw DataSetError(QStringLiteral("%1: registro não encontrado.").arg(name()));
}

void ClientDataSet::disableControls()
{
    ++m_disableCount;
}

void ClientDataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0)
        emit controlsEnabled();
}

void ClientDataSet::emitLayoutReset()
{
    emit layoutReset();
}

void ClientDataSet::setState(DataSetState s)
{
    if (s == m_state)
        return;
    m_state = s;
    emit stateChanged();
}

// ---------------------------------------------------------------------------------------
// search

std::vector<Field *> ClientDataSet::resolveFields(const QString &names) const
{
    std::vector<Field *> out;
    if (!names.contains(QLatin1Char(';'))) {
        // one name, the usual case
        if (Field *f = const_cast<ClientDataSet *>(this)->findField(names)) {
            out.push_back(f);
            return out;
        }
    }
    for (const QString &n : splitNames(names)) {
        Field *f = const_cast<ClientDataSet *>(this)->findField(n);
        if (!f)
            throw DataSetError(QStringLiteral("%1: Campo '%2' não encontrado.").arg(name(), n));
        out.push_back(f);
    }
    return out;
}

// Search values in the fields' value forms; false when one cannot be read as its field's
// type (then nothing can match).
static bool convertSearchValues(const std::vector<Field *> &fields, const QVariantList &values, std::vector<QVariant> &out)
{
    out.clear();
    for (size_t i = 0; i < fields.size() && i < size_t(values.size()); ++i) {
        const auto c = fv::convert(values[int(i)], fields[i]->dataType());
        if (!c)
            return false;
        out.push_back(*c);
    }
    return true;
}

static std::vector<int> posicoesDe(const std::vector<Field *> &fields)
{
    std::vector<int> posicoes;
    for (const Field *f : fields)
        posicoes.push_back(f->fieldNo() - 1);
    return posicoes;
}

// The rows of the view, [first, last), whose leading index fields equal the values searched
// for those fields: a search on fields the current index leads with looks only there (the
// index compares equal exactly where the search does; a case-insensitive index field gives a
// wider part, still searched row by row). The whole view when the index does not lead with a
// searched field. keys: the index's, on a view in its order; posicoes and want: the fields
// searched and their values; dataFields: calculated fields (from dataFields on) are left out,
// their values may change without the view being ordered again.
template <typename Row, typename SortKey>
static std::pair<size_t, size_t> faixaDoIndice(const std::vector<Row *> &view, const std::vector<SortKey> &keys,
                                               const std::vector<int> &posicoes, const std::vector<QVariant> &want,
                                               int dataFields)
{
    std::vector<std::pair<const SortKey *, const QVariant *>> lider;
    for (const SortKey &k : keys) {
        const auto it = std::find(posicoes.begin(), posicoes.end(), k.slot);
        if (it == posicoes.end() || k.slot >= dataFields)
            break;
        lider.emplace_back(&k, &want[size_t(it - posicoes.begin())]);
    }
    if (lider.empty())
        return {0, view.size()};
    const auto cmp = [&](const Row *r) {
        for (const auto &[k, v] : lider) {
            const int c = fv::compareForIndex(r->at(size_t(k->slot)), *v, k->type, k->caseInsensitive);
            if (c != 0)
                return k->descending ? -c : c;
        }
        return 0;
    };
    const auto lo = std::partition_point(view.begin(), view.end(), [&](const Row *r) { return cmp(r) < 0; });
    const auto hi = std::partition_point(lo, view.end(), [&](const Row *r) { return cmp(r) <= 0; });
    return {size_t(lo - view.begin()), size_t(hi - view.begin())};
}

bool ClientDataSet::matchValues(const Record &r, const std::vector<Field *> &fields, const std::vector<QVariant> &values,
                                const LocateOptions &options) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field *f = fields[i];
        const QVariant have = r.at(size_t(f->m_index));
        const QVariant &want = values[i];
        const bool nh = fv::isNull(have), nw = fv::isNull(want);
        if (nh || nw) {
            if (nh != nw)
                return false;
            continue;
        }
        if (fv::isText(f->m_type) && options.partialKey) {
            if (!fv::textView(have).startsWith(fv::textView(want), options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive))
                return false;
            continue;
        }
        if (fv::compare(have, want, f->m_type, options.caseInsensitive && fv::isText(f->m_type)) != 0)
            return false;
    }
    return true;
}

bool ClientDataSet::locate(const QString &fields, const QVariantList &values, LocateOptions options)
{
    requireActive();
    checkBrowseMode();
    const auto fs = resolveFields(fields);
    if (fs.empty() || values.size() < int(fs.size()))
        throw DataSetError(QStringLiteral("%1: Locate com campos e valores em número diferente.").arg(name()));
    std::vector<QVariant> want;
    if (!convertSearchValues(fs, values, want))
        return false;
    // (read on demand: the rows read first; only a search that fails there reads the rest)
    const std::vector<int> posicoes =
        m_sortFields.isEmpty() || options.caseInsensitive || options.partialKey ? std::vector<int>() : posicoesDe(fs);
    for (int pass = 0; pass < 2; ++pass) {
        const auto [de, ate] = m_cursor || posicoes.empty() ? std::pair<size_t, size_t>{0, m_view.size()}
                                                         : faixaDoIndice(m_view, currentSortKeys(), posicoes, want, m_dataFieldCount);
        for (int i = int(de); i < int(ate); ++i)
            if (matchValues(*m_view[size_t(i)], fs, want, options)) {
                moveToRow(i);
                return true;
            }
        if (!m_cursor)
            break;
        readMore(-1);
    }
    return false;
}

QVariant ClientDataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields)
{
    requireActive();
    const auto fs = resolveFields(keyFields);
    const auto rs = resolveFields(resultFields);
    if (fs.empty() || values.size() < int(fs.size()))
        throw DataSetError(QStringLiteral("%1: Lookup com campos e valores em número diferente.").arg(name()));
    std::vector<QVariant> want;
    if (!convertSearchValues(fs, values, want))
        return QVariant();
    // (a row being inserted stands out of the index's order)
    const std::vector<int> posicoes =
        m_sortFields.isEmpty() || m_state == DataSetState::Insert ? std::vector<int>() : posicoesDe(fs);
    for (int pass = 0; pass < 2; ++pass) {
        const auto [de, ate] = m_cursor || posicoes.empty() ? std::pair<size_t, size_t>{0, m_view.size()}
                                                         : faixaDoIndice(m_view, currentSortKeys(), posicoes, want, m_dataFieldCount);
        for (size_t i = de; i < ate; ++i)
            if (const Record *r = m_view[i]; matchValues(*r, fs, want, {})) {
                if (rs.size() == 1)
                    return r->at(size_t(rs[0]->m_index));
                QVariantList out;
                for (const Field *f : rs)
                    out << r->at(size_t(f->m_index));
                return out;
            }
        if (!m_cursor)
            break;
        readMore(-1);
    }
    return QVariant();
}

int ClientDataSet::searchIndex(const QVariantList &values, bool exactOnly)
{
    requireActive();
    checkBrowseMode();
    if (m_sortFields.isEmpty())
        throw DataSetError(QStringLiteral("%1: nenhum índice ativo para a pesquisa.").arg(name()));
    auto keys = currentSortKeys();
    const size_t n = std::min(keys.size(), size_t(values.size()));
    if (n == 0)
        throw DataSetError(QStringLiteral("%1: pesquisa sem valores.").arg(name()));
    keys.resize(n);
    std::vector<QVariant> want;
    for (size_t i = 0; i < n; ++i) {
        const auto c = fv::convert(values[int(i)], keys[i].type);
        if (!c) {
            if (exactOnly)
                return -1;
            want.push_back(values[int(i)]);  // unreadable: compares as it is
        } else {
            want.push_back(*c);
        }
    }
    const auto cmpWant = [&](const Record *r) {
        for (size_t i = 0; i < n; ++i) {
            const int c = fv::compareForIndex(r->at(size_t(keys[i].slot)), want[i], keys[i].type, keys[i].caseInsensitive);
            if (c != 0)
                return keys[i].descending ? -c : c;
        }
        return 0;
    };
    auto it = std::partition_point(m_view.begin(), m_view.end(), [&](const Record *r) { return cmpWant(r) < 0; });
    // Read on demand, the rows read come first in the index's order: a key past them all
    // may be among the rest.
    if (it == m_view.end() && m_cursor) {
        readMore(-1);
        it = std::partition_point(m_view.begin(), m_view.end(), [&](const Record *r) { return cmpWant(r) < 0; });
    }
    const int pos = int(it - m_view.begin());
    if (exactOnly)
        return (it != m_view.end() && cmpWant(*it) == 0) ? pos : -1;
    return pos;
}

bool ClientDataSet::findKey(const QVariantList &values)
{
    const int pos = searchIndex(values, true);
    if (pos < 0)
        return false;
    moveToRow(pos);
    return true;
}

void ClientDataSet::findNearest(const QVariantList &values)
{
    int pos = searchIndex(values, false);
    if (m_view.empty())
        return;
    if (pos >= int(m_view.size()))
        pos = int(m_view.size()) - 1;
    moveToRow(pos);
}

// ---------------------------------------------------------------------------------------
// aggregates

Currency ClientDataSet::sum(const QString &fieldName) const
{
    readAllRows();
    const Field *f = findField(fieldName);
    if (!f)
        throw DataSetError(QStringLiteral("%1: Campo '%2' não encontrado.").arg(name(), fieldName));
    Currency total;
    const size_t slot = size_t(f->m_index);
    for (const Record *r : m_view) {
        if (m_state == DataSetState::Insert && r == m_editBuffer.get())
            continue;
        if (slot >= r->size())
            continue;
        const QVariant v = r->at(slot);
        if (fv::isNull(v))
            continue;
        switch (f->m_type) {
        case FieldType::Currency: total += fv::currencyOf(v); break;
        case FieldType::Integer: total += Currency::fromInt(fv::intOf(v)); break;
        case FieldType::Float: total += Currency::fromDouble(v.toDouble()); break;
        default: {
            const auto c = fv::convert(v, FieldType::Currency);
            if (c && !c->isNull())
                total += fv::currencyOf(*c);
        }
        }
    }
    return total;
}

QVariant ClientDataSet::min(const QString &fieldName) const
{
    readAllRows();
    const Field *f = findField(fieldName);
    if (!f)
        throw DataSetError(QStringLiteral("%1: Campo '%2' não encontrado.").arg(name(), fieldName));
    QVariant best;
    for (const Record *r : m_view) {
        const QVariant v = r->at(size_t(f->m_index));
        if (!fv::isNull(v) && (fv::isNull(best) || fv::compare(v, best, f->m_type, false) < 0))
            best = v;
    }
    return best;
}

QVariant ClientDataSet::max(const QString &fieldName) const
{
    readAllRows();
    const Field *f = findField(fieldName);
    if (!f)
        throw DataSetError(QStringLiteral("%1: Campo '%2' não encontrado.").arg(name(), fieldName));
    QVariant best;
    for (const Record *r : m_view) {
        const QVariant v = r->at(size_t(f->m_index));
        if (!fv::isNull(v) && (fv::isNull(best) || fv::compare(v, best, f->m_type, false) > 0))
            best = v;
    }
    return best;
}

// ---------------------------------------------------------------------------------------
// editing

void ClientDataSet::checkBrowseMode()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void ClientDataSet::edit()
{
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    if (m_view.empty()) {
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    m_editBuffer = std::make_unique<Record>(*currentRecord());
    m_editBuffer->unpack();
    m_modified = false;
    setState(DataSetState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void ClientDataSet::append()
{
    startInsert(true);
}

void ClientDataSet::insert()
{
    startInsert(false);
}

void ClientDataSet::startInsert(bool atEnd)
{
    requireActive();
    checkBrowseMode();
    // The new row goes after every row of the query, and once written it must not come
    // back from the open statement: the rest is read first.
    readAllRows();
    if (beforeInsert)
        beforeInsert(*this);
    doBeforeScroll();
    auto rec = std::make_unique<Record>();
    rec->id = m_nextId++;
    rec->status = Record::Inserted;
    rec->values.resize(m_fields.size());
    for (const Field *f : m_fields)
        if (!f->m_calculated && !fv::isNull(f->m_defaultValue))
            if (const auto c = fv::convert(f->m_defaultValue, f->m_type))
                rec->values[size_t(f->m_index)] = *c;
    // A detail linked by its fields gets the master's values in the link fields.
    for (const auto &[slot, value] : m_masterRange)
        if (slot >= 0)
            rec->values[size_t(slot)] = value;
    const int pos = atEnd || m_pos < 0 ? int(m_view.size()) : m_pos;
    m_insertBefore = pos < int(m_view.size()) ? m_view[size_t(pos)] : nullptr;
    m_view.insert(m_view.begin() + pos, rec.get());
    m_editBuffer = std::move(rec);
    m_pos = pos;
    m_bof = false;
    m_eof = atEnd;
    m_modified = false;
    setState(DataSetState::Insert);
    try {
        if (onNewRecord)
            onNewRecord(*this);
        calcFields(*m_editBuffer);
    } catch (...) {
        undoInsert();
        throw;
    }
    m_modified = false;
    emitLayoutReset();
    if (afterInsert)
        afterInsert(*this);
    doAfterScroll(false);
}

void ClientDataSet::undoInsert()
{
    const int at = viewIndexOf(m_editBuffer.get());
    if (at >= 0)
        m_view.erase(m_view.begin() + at);
    m_editBuffer.reset();
    m_modified = false;
    m_pos = m_view.empty() ? -1 : std::clamp(at, 0, int(m_view.size()) - 1);
    m_bof = m_pos <= 0;
    m_eof = m_view.empty();
    setState(DataSetState::Browse);
}

void ClientDataSet::post()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    if (beforePost)
        beforePost(*this);
    const Record *buffer = m_editBuffer.get();
    for (const Field *f : m_fields)
        if (f->m_required && !f->m_calculated && fv::isNull(buffer->values[size_t(f->m_index)]))
            throw DataSetError(QStringLiteral("Campo '%1' deve ter um valor.").arg(f->displayLabel()));

    Record *posted = nullptr;
    if (m_state == DataSetState::Edit) {
        Record *r = currentRecord();
        r->unpack();
        bool changed = false;
        const auto &base = r->whereValues();
        for (int i = 0; i < m_dataFieldCount && !changed; ++i)
            changed = !sameValue(base[size_t(i)], m_editBuffer->values[size_t(i)], m_fields[size_t(i)]->m_type);
        if (r->status == Record::Unchanged && changed)
            r->original = r->values;
        r->values = std::move(m_editBuffer->values);
        if (r->status == Record::Modified && !changed) {
            r->status = Record::Unchanged;  // edited back to what was read
            r->original.clear();
        } else if (r->status == Record::Unchanged && changed) {
            r->status = Record::Modified;
        }
        if (changed) {
            r->changeSeq = ++m_changeSeq;
            m_dirty.push_back(r);
        }
        m_editBuffer.reset();
        posted = r;
    } else {
        Record *r = m_editBuffer.get();
        r->changeSeq = ++m_changeSeq;
        // Query order: the new row stays where it was inserted.
        auto it = m_insertBefore ? std::find_if(m_rows.begin(), m_rows.end(),
                                                [&](const std::unique_ptr<Record> &p) { return p.get() == m_insertBefore; })
                                 : m_rows.end();
        m_rows.insert(it, std::move(m_editBuffer));
        m_insertBefore = nullptr;
        m_dirty.push_back(r);
        posted = r;
    }
    m_modified = false;
    setState(DataSetState::Browse);
    calcFields(*posted);
    placeInView(posted);
    m_bof = m_pos <= 0;
    m_eof = m_view.empty();
    emitLayoutReset();
    emit dataChanged();
    if (m_autoApply)
        applyUpdates(0);
    if (afterPost)
        afterPost(*this);
    notifyDetails(true, true);  // details follow when the row's link values changed
}

void ClientDataSet::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    const bool wasInsert = m_state == DataSetState::Insert;
    if (wasInsert) {
        undoInsert();
    } else {
        m_editBuffer.reset();
        m_modified = false;
        setState(DataSetState::Browse);
    }
    if (wasInsert)
        emitLayoutReset();
    emit dataChanged();
    if (afterCancel)
        afterCancel(*this);
    if (wasInsert)
        doAfterScroll(false);
}

void ClientDataSet::deleteRecord()
{
    requireActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_view.empty())
        throw DataSetError(QStringLiteral("%1: não é possível executar esta operação num conjunto de dados vazio.").arg(name()));
    if (beforeDelete)
        beforeDelete(*this);
    doBeforeScroll();
    if (m_state == DataSetState::Edit) {
        m_editBuffer.reset();
        m_modified = false;
        setState(DataSetState::Browse);
    }
    Record *r = currentRecord();
    r->unpack();
    m_view.erase(m_view.begin() + m_pos);
    auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const std::unique_ptr<Record> &p) { return p.get() == r; });
    std::unique_ptr<Record> owned = std::move(*it);
    m_rows.erase(it);
    std::erase(m_dirty, r);
    if (owned->status != Record::Inserted) {
        owned->deleted = true;
        owned->changeSeq = ++m_changeSeq;
        m_deleted.push_back(std::move(owned));
    }
    if (m_cursor)
        ensureRows(m_pos + 1);
    m_pos = m_view.empty() ? -1 : std::min(m_pos, int(m_view.size()) - 1);
    m_bof = m_pos <= 0;
    m_eof = m_view.empty();
    emitLayoutReset();
    if (m_autoApply)
        applyUpdates(0);
    if (afterDelete)
        afterDelete(*this);
    doAfterScroll(false);
}

void ClientDataSet::emptyDataSet()
{
    requireActive();
    if (m_state == DataSetState::Insert)
        undoInsert();
    m_editBuffer.reset();
    m_modified = false;
    setState(DataSetState::Browse);
    m_cursor.reset();
    m_rows.clear();
    m_deleted.clear();
    m_dirty.clear();
    m_view.clear();
    m_pos = -1;
    m_bof = m_eof = true;
    emitLayoutReset();
    doAfterScroll(false);
}

// ---------------------------------------------------------------------------------------
// change log

// The rows with a change to write (live rows only; deleted rows are in m_deleted), each
// once, in no particular order.
std::vector<ClientDataSet::Record *> ClientDataSet::pendingRows() const
{
    std::vector<Record *> rows;
    rows.reserve(m_dirty.size());
    for (Record *r : m_dirty)
        if (r->status != Record::Unchanged)
            rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int ClientDataSet::changeCount() const
{
    return int(m_deleted.size() + pendingRows().size());
}

void ClientDataSet::mergeChangeLog()
{
    for (Record *r : m_dirty) {
        r->status = Record::Unchanged;
        r->original.clear();
    }
    m_dirty.clear();
    m_deleted.clear();
}

void ClientDataSet::revertOne(Record *r)
{
    if (r->deleted) {
        auto it = std::find_if(m_deleted.begin(), m_deleted.end(), [&](const std::unique_ptr<Record> &p) { return p.get() == r; });
        if (it == m_deleted.end())
            return;
        std::unique_ptr<Record> owned = std::move(*it);
        m_deleted.erase(it);
        owned->deleted = false;
        if (!owned->original.empty()) {
            owned->values = std::move(owned->original);
            owned->original.clear();
        }
        owned->status = Record::Unchanged;
        calcFields(*owned);
        m_rows.push_back(std::move(owned));
        return;
    }
    if (r->status == Record::Inserted) {
        std::erase(m_dirty, r);
        std::erase_if(m_rows, [&](const std::unique_ptr<Record> &p) { return p.get() == r; });
        return;
    }
    if (r->status == Record::Modified) {
        r->values = std::move(r->original);
        r->original.clear();
        r->status = Record::Unchanged;
        calcFields(*r);
    }
}

void ClientDataSet::cancelUpdates()
{
    requireActive();
    if (m_state == DataSetState::Insert)
        undoInsert();
    m_editBuffer.reset();
    m_modified = false;
    setState(DataSetState::Browse);
    std::vector<Record *> pending = pendingRows();
    for (auto &r : m_deleted)
        pending.push_back(r.get());
    const Record *cur = currentRecord();
    for (Record *r : pending)
        revertOne(r);
    m_dirty.clear();
    rebuildView();
    m_pos = viewIndexOf(cur);
    if (m_pos < 0)
        m_pos = m_view.empty() ? -1 : 0;
    m_bof = m_pos <= 0;
    m_eof = m_view.empty();
    emitLayoutReset();
    doAfterScroll(false);
}

void ClientDataSet::revertRecord()
{
    requireActive();
    if (m_state != DataSetState::Browse) {
        cancel();
        return;
    }
    Record *r = currentRecord();
    if (!r || r->status == Record::Unchanged)
        return;
    revertOne(r);
    rebuildView();
    if (m_pos >= int(m_view.size()))
        m_pos = int(m_view.size()) - 1;
    emitLayoutReset();
    emit dataChanged();
}

// ---------------------------------------------------------------------------------------
// provider rules and apply

QString ClientDataSet::updateTable() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    // The table named after the first FROM, when columns of it were read ...
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+\"?([A-Za-z0-9_$]+)\"?"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(m_openedText);
    if (m.hasMatch()) {
        const QString table = m.captured(1).toUpper();
        for (int i = 0; i < m_dataFieldCount; ++i)
            if (m_fields[size_t(i)]->m_originTable == table)
                return table;
    }
    // ... else the table of the first column that comes from one.
    for (int i = 0; i < m_dataFieldCount; ++i)
        if (!m_fields[size_t(i)]->m_originTable.isEmpty())
            return m_fields[size_t(i)]->m_originTable;
    return QString();
}

void ClientDataSet::setKeyFields(const QString &fields)
{
    m_keyFieldNames.clear();
    for (const QString &n : splitNames(fields))
        m_keyFieldNames << n.toUpper();
    for (Field *f : std::as_const(m_fieldPool))
        f->m_providerFlags.inKey = false;
    for (const QString &n : std::as_const(m_keyFieldNames))
        persistentField(n).m_providerFlags.inKey = true;
}

QStringList ClientDataSet::keyFields() const
{
    QStringList out;
    for (const Field *f : m_fields)
        if (f->m_providerFlags.inKey)
            out << f->m_name;
    if (out.isEmpty())
        return m_keyFieldNames;
    return out;
}

namespace {
const char *const propriedadeSemRetorno = "zuzaz.insertsWithoutReturning";
}

void setInsertsWithoutReturning(ClientDataSet &ds, bool on, const QStringList &tableFills)
{
    ds.setProperty(propriedadeSemRetorno, on ? QVariant(tableFills) : QVariant());
    if (TextosDeEscrita *t = textosDe(ds))
        t->preenche(on, tableFills);
}

bool insertsWithoutReturning(const ClientDataSet &ds)
{
    return ds.property(propriedadeSemRetorno).isValid();
}

// Builds the statement that writes one pending row. Only columns of the update table are
// written; a column of a joined table or an expression is read, never written.
ClientDataSet::WriteStatement ClientDataSet::writeStatement(const Record &r, UpdateKind kind) const
{
    TextosDeEscrita &w = textosCriados(*this);
    if (!w.valido || w.tabelaDefinida != m_updateTable || (m_updateTable.isEmpty() && w.textoAberto != m_openedText)) {
        w.esquece();
        const QString table = updateTable();
        if (table.isEmpty())
            throw DataSetError(QStringLiteral("%1: tabela de atualização não definida.").arg(name()));
        w.tabelaDefinida = m_updateTable;
        w.textoAberto = m_openedText;
        w.tabela = table;
        w.nomeTabela = sqlName(table);
        QStringList lidas;
        for (int i = 0; i < m_dataFieldCount; ++i) {
            const Field *f = m_fields[size_t(i)];
            // (the same spelling first: the case-insensitive comparison is the slow one)
            if (f->m_calculated || f->m_index >= m_dataFieldCount
                || (f->m_originTable != table && f->m_originTable.compare(table, Qt::CaseInsensitive) != 0))
                continue;
            const QString &column = f->m_originField.isEmpty() ? f->m_name : f->m_originField;
            const bool lob = f->m_type == FieldType::Blob || f->m_type == FieldType::Memo;
            w.colunas.push_back({f, size_t(f->m_index), column, sqlName(column), lob, false});
            w.slotsColunas.push_back(f->m_index);
            if (!lob) {
                lidas << w.colunas.back().nome;
                w.slotsRetorno.push_back(f->m_index);
            }
        }
        if (!lidas.isEmpty())
            w.retorno = QStringLiteral(" RETURNING ") + lidas.join(QStringLiteral(", "));
        const QVariant semRetorno = property(propriedadeSemRetorno);
        w.preenchidas.clear();
        w.preenche(semRetorno.isValid(), semRetorno.toStringList());
        w.valido = true;
    }

    using Papel = TextosDeEscrita::Papel;
    using Coluna = TextosDeEscrita::Coluna;
    WriteStatement st;
    std::string &forma = w.forma;
    forma.assign(1, char(kind));
    const auto &now = r.values;
    const auto &old = r.whereValues();

    if (kind == UpdateKind::Insert) {
        // A column left out gets the table's default or what its trigger gives.
        bool filled = true;
        for (const Coluna &c : w.colunas) {
            const QVariant &v = now[c.slot];
            const bool null = fv::isNull(v);
            char papel = 0;
            if (c.campo->m_providerFlags.inUpdate && !null) {
                papel = Papel::Escrita;
                st.params.push_back(v);
            }
            if (null && (c.campo->m_providerFlags.inKey || c.tabelaPreenche))
                filled = false;
            forma.push_back(papel);
        }
        const bool readBack = !w.semRetorno || !filled;
        forma.push_back(char(readBack));
        st.sql = w.texto();
        // No RETURNING: returningSlots name every column written, which the record keeps.
        st.returningSlots = readBack ? w.slotsRetorno : w.slotsColunas;
        return st;
    }

    // Where clause on the values as they were read.
    UpdateMode mode = m_updateMode;
    // Without key fields the row is found by every column it was read with.
    if (std::none_of(w.colunas.begin(), w.colunas.end(), [](const Coluna &c) { return c.campo->m_providerFlags.inKey; }))
        mode = UpdateMode::WhereAll;
    std::vector<QVariant> whereParams;
    bool found = false, written = false;
    for (const Coluna &c : w.colunas) {
        const ProviderFlags &flags = c.campo->m_providerFlags;
        const bool changed = kind == UpdateKind::Modify && !sameValue(now[c.slot], old[c.slot], c.campo->m_type);
        bool use = flags.inKey;
        if (!use && flags.inWhere && !c.lob)
            use = mode == UpdateMode::WhereAll || (mode == UpdateMode::WhereChanged && changed);
        char papel = 0;
        if (use) {
            found = true;
            const QVariant &v = old[c.slot];
            if (fv::isNull(v)) {
                papel = Papel::ChavePorNulo;
            } else {
                papel = Papel::ChavePorValor;
                whereParams.push_back(v);
            }
        }
        if (changed && flags.inUpdate) {
            written = true;
            papel |= Papel::Escrita;
            st.params.push_back(now[c.slot]);
        }
        forma.push_back(papel);
    }
    if (!found)
        throw DataSetError(QStringLiteral("%1: não há campos para localizar o registro na tabela %2.").arg(name(), w.tabela));

    if (kind == UpdateKind::Delete) {
        st.sql = w.texto();
        st.params = std::move(whereParams);
        return st;
    }
    if (!written)
        return WriteStatement{};  // nothing of this table changed
    st.sql = w.texto();
    st.params.insert(st.params.end(), whereParams.begin(), whereParams.end());
    st.returningSlots = w.slotsRetorno;
    return st;
}

int ClientDataSet::applyUpdates(int maxErrors)
{
    requireActive();
    checkBrowseMode();
    if (m_inMemory || !m_connection || m_openedText.trimmed().isEmpty()) {
        mergeChangeLog();
        return 0;
    }
    struct Pending {
        Record *rec;
        UpdateKind kind;
        std::vector<QVariant> returned;
        std::vector<int> returnSlots;
    };
    std::vector<Pending> pending;
    for (auto &r : m_deleted)
        pending.push_back({r.get(), UpdateKind::Delete, {}, {}});
    for (Record *r : pendingRows())
        pending.push_back({r, r->status == Record::Inserted ? UpdateKind::Insert : UpdateKind::Modify, {}, {}});
    if (pending.empty())
        return 0;
    std::sort(pending.begin(), pending.end(), [](const Pending &a, const Pending &b) { return a.rec->changeSeq < b.rec->changeSeq; });

    // "TABELA (CHAVE = valor, ...)": the record a refused write names.
    const auto recordName = [this](const Record &r) -> QString {
        QStringList chave;
        const auto &old = r.whereValues();
        for (int i = 0; i < m_dataFieldCount; ++i) {
            const Field *f = m_fields[size_t(i)];
            if (f->m_providerFlags.inKey)
                chave << f->m_name + QStringLiteral(" = ") + old[size_t(i)].toString().trimmed();
        }
        const QString tabela = updateTable();
        return chave.isEmpty() ? tabela : tabela + QStringLiteral(" (") + chave.join(QStringLiteral(", ")) + QLatin1Char(')');
    };

    // After a change refused because another user changed the row since it was read:
    // the values now stored become the row's "as read" values, so the typed values,
    // kept, are written over them at the next save. False when the row is gone.
    const auto reloadOriginal = [this](Record &r) -> bool {
        if (!m_connection)
            return false;
        const QString table = updateTable();
        std::vector<const Field *> cols;
        QStringList select, where;
        std::vector<QVariant> params;
        const auto &old = r.whereValues();
        for (int i = 0; i < m_dataFieldCount; ++i) {
            const Field *f = m_fields[size_t(i)];
            if (f->m_calculated || f->m_originTable.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            const QString column = sqlName(f->m_originField.isEmpty() ? f->m_name : f->m_originField);
            cols.push_back(f);
            select << column;
            if (f->m_providerFlags.inKey) {
                if (fv::isNull(old[size_t(i)]))
                    return false;
                where << column + QStringLiteral(" = ?");
                params.push_back(old[size_t(i)]);
            }
        }
        if (where.isEmpty() || select.isEmpty())
            return false;
        try {
            const db::QueryResult res = m_connection->execute(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                                                  .arg(select.join(QStringLiteral(", ")), sqlName(table),
                                                                       where.join(QStringLiteral(" AND "))),
                                                              params);
            if (res.rows.size() != 1)
                return false;
            if (r.original.empty())
                r.original = r.values;
            for (size_t c = 0; c < cols.size() && c < res.rows[0].size(); ++c) {
                const size_t slot = size_t(cols[c]->m_index);
                // A column the user did not touch takes the other user's value, so the
                // next save writes only what this user typed.
                if (sameValue(r.values[slot], r.original[slot], cols[c]->m_type))
                    r.values[slot] = res.rows[0][c];
                r.original[slot] = res.rows[0][c];
            }
            return true;
        } catch (const db::DbError &) {
            return false;
        }
    };

    db::Connection &conn = *m_connection;
    const bool ownTransaction = !conn.inTransaction();
    const ApplyParticipant participant = m_applyParticipant;
    const auto participantEnd = [&](bool written) {
        if (participant.end)
            participant.end(*this, written);
    };
    try {
        const bool started = participant.begin && participant.begin(*this, conn);
        if (ownTransaction && !started)
            conn.startTransaction();
    } catch (...) {
        participantEnd(false);
        throw;
    }

    struct Refused {
        Record *rec;
        UpdateKind kind;
        db::DbError error;
    };
    std::vector<Refused> refused;
    std::vector<Pending *> applied;
    try {
        for (Pending &p : pending) {
            try {
                WriteStatement st = writeStatement(*p.rec, p.kind);
                if (st.sql.isEmpty()) {
                    applied.push_back(&p);
                    continue;
                }
                logStatement(st.sql, st.params);
                db::QueryResult res = conn.execute(st.sql, st.params);
                if (res.rowsAffected == 0 && p.kind != UpdateKind::Insert) {
                    if (p.kind == UpdateKind::Modify)
                        throw db::DbError(
                            QStringLiteral("O registro %1 foi alterado ou excluído por outro usuário depois de lido. "
                                           "Os valores digitados foram mantidos: confira e salve novamente.")
                                .arg(recordName(*p.rec)));
                    throw db::DbError(QStringLiteral("O registro %1 não foi encontrado: foi alterado ou excluído por "
                                                     "outro usuário.")
                                          .arg(recordName(*p.rec)));
                }
                if (res.rowsAffected > 1 && p.kind != UpdateKind::Insert)
                    throw db::DbError(QStringLiteral("Mais de um registro seria alterado: a chave não identifica o registro."));
                if (!res.rows.empty()) {
                    p.returned = std::move(res.rows.front());
                    p.returnSlots = std::move(st.returningSlots);
                } else if (p.kind == UpdateKind::Insert && !st.returningSlots.empty()) {
                    // Written without RETURNING: the row stored is the record, its
                    // fixed-width texts padded as the server gives them back.
                    for (int slot : st.returningSlots) {
                        QVariant v = p.rec->values[size_t(slot)];
                        const Field *f = m_fields[size_t(slot)];
                        if (f->m_type == FieldType::FixedChar && !fv::isNull(v)) {
                            QString t = v.toString();
                            if (t.size() < f->m_size)
                                t += QString(f->m_size - t.size(), QLatin1Char(' '));
                            v = t;
                        }
                        p.returned.push_back(std::move(v));
                    }
                    p.returnSlots = std::move(st.returningSlots);
                }
                applied.push_back(&p);
            } catch (const db::DbError &e) {
                refused.push_back({p.rec, p.kind, e});
                if (maxErrors >= 0 && int(refused.size()) > maxErrors)
                    break;
            }
        }
        // What must commit with the rows goes into the same transaction.
        if (participant.write && !(maxErrors >= 0 && int(refused.size()) > maxErrors))
            participant.write(*this, conn);
    } catch (...) {
        if (ownTransaction && conn.inTransaction())
            conn.rollback();
        participantEnd(false);
        throw;
    }

    const bool rollBack = maxErrors >= 0 && int(refused.size()) > maxErrors;
    if (ownTransaction) {
        try {
            if (rollBack)
                conn.rollback();
            else
                conn.commit();
        } catch (...) {
            participantEnd(false);
            throw;
        }
    }
    participantEnd(!rollBack);
    // A change refused because the row changed meanwhile keeps the typed values; the
    // stored ones become its "as read" values for the next save.
    if (ownTransaction)
        for (Refused &f : refused)
            if (f.kind == UpdateKind::Modify && f.error.gdsCode() == 0 && f.error.sqlCode() == 0)
                reloadOriginal(*f.rec);
    if (!rollBack) {
        // Applied rows become plain rows holding what the database stored.
        for (Pending *p : applied) {
            Record *r = p->rec;
            if (p->kind == UpdateKind::Delete) {
                std::erase_if(m_deleted, [&](const std::unique_ptr<Record> &q) { return q.get() == r; });
                continue;
            }
            for (size_t i = 0; i < p->returnSlots.size() && i < p->returned.size(); ++i)
                r->values[size_t(p->returnSlots[i])] = p->returned[i];
            r->status = Record::Unchanged;
            r->original.clear();
            calcFields(*r);
        }
        std::erase_if(m_dirty, [](const Record *r) { return r->status == Record::Unchanged; });
    }

    if (!refused.empty()) {
        if (!m_onReconcileError) {
            emitLayoutReset();
            throw refused.front().error;
        }
        bool stop = false;
        bool reverted = false;
        for (Refused &f : refused) {
            if (stop)
                break;
            m_reconcileNew.clear();
            m_reconcileOld.clear();
            for (int i = 0; i < m_dataFieldCount; ++i) {
                m_reconcileNew.insert(m_fields[size_t(i)]->m_name, f.rec->values[size_t(i)]);
                m_reconcileOld.insert(m_fields[size_t(i)]->m_name, f.rec->whereValues()[size_t(i)]);
            }
            ReconcileAction action = ReconcileAction::Skip;
            try {
                action = m_onReconcileError(*this, f.error, f.kind);
            } catch (...) {
                m_reconcileNew.clear();
                m_reconcileOld.clear();
                throw;
            }
            m_reconcileNew.clear();
            m_reconcileOld.clear();
            switch (action) {
            case ReconcileAction::Abort:
                stop = true;
                break;
            case ReconcileAction::Cancel:
            case ReconcileAction::Refresh:
                revertOne(f.rec);
                reverted = true;
                break;
            default:
                break;
            }
        }
        if (reverted) {
            const Record *cur = currentRecord();
            rebuildView();
            m_pos = viewIndexOf(cur);
            if (m_pos < 0)
                m_pos = m_view.empty() ? -1 : 0;
            m_bof = m_pos <= 0;
            m_eof = m_view.empty();
        }
    }
    emitLayoutReset();
    emit dataChanged();
    return int(refused.size());
}

// ---------------------------------------------------------------------------------------
// master / detail

void ClientDataSet::setMasterSource(ClientDataSet *master, const QString &masterFields, const QString &detailParams)
{
    if (m_master)
        std::erase(m_master->m_details, this);
    m_master = master;
    m_masterFields = splitNames(masterFields);
    m_detailParams = detailParams.trimmed().isEmpty() ? m_masterFields : splitNames(detailParams);
    if (m_detailParams.size() != m_masterFields.size())
        throw DataSetError(QStringLiteral("%1: campos do mestre e parâmetros do detalhe em número diferente.").arg(name()));
    m_masterRange.clear();
    if (m_master) {
        m_master->m_details.push_back(this);
        if (active() && m_master->active())
            masterChanged(false);
    }
}

void ClientDataSet::pullMasterValues()
{
    if (!m_master)
        return;
    const QVariantList link = masterLinkValues();
    for (int i = 0; i < m_masterFields.size(); ++i)
        if (Param *p = m_params.findParam(m_detailParams[i]))
            p->setValue(link[i]);
    m_lastLinkValues = link;
}

void ClientDataSet::notifyDetails(bool force, bool onlyIfLinkChanged)
{
    const Record *cur = activeRecord();
    const quint64 id = cur ? cur->id : 0;
    if (!force && id == m_notifiedId)
        return;
    m_notifiedId = id;
    const auto details = m_details;  // a detail may unlink itself while refreshing
    for (ClientDataSet *d : details)
        d->masterChanged(onlyIfLinkChanged);
}

QVariantList ClientDataSet::masterLinkValues() const
{
    QVariantList values;
    const bool has = m_master && m_master->active() && m_master->activeRecord() != nullptr;
    for (const QString &f : m_masterFields) {
        const Field *mf = has ? m_master->findField(f) : nullptr;
        values << (mf ? mf->value() : QVariant());
    }
    return values;
}

void ClientDataSet::masterChanged(bool onlyIfLinkChanged)
{
    if (!m_master)
        return;
    const QVariantList link = masterLinkValues();
    if (onlyIfLinkChanged && link.size() == m_lastLinkValues.size()) {
        bool same = true;
        for (int i = 0; i < link.size() && same; ++i) {
            const Field *mf = m_master->findField(m_masterFields[i]);
            same = mf && fv::compareNullsFirst(link[i], m_lastLinkValues[i], mf->dataType(), false) == 0;
        }
        if (same)
            return;
    }
    m_lastLinkValues = link;
    const bool byParams = !m_commandText.trimmed().isEmpty() && !m_inMemory;
    if (byParams) {
        if (!active()) {
            pullMasterValues();
            return;
        }
        checkBrowseMode();
        if (changeCount() > 0)
            throw DataSetError(
                QStringLiteral("%1: há alterações pendentes que não foram gravadas no banco de dados.").arg(name()));
        runQuery();
    } else {
        if (!active())
            return;
        checkBrowseMode();
        m_masterRange.clear();
        for (int i = 0; i < m_masterFields.size(); ++i) {
            const Field *df = findField(m_detailParams[i]);
            m_masterRange.push_back({df ? df->m_index : -1, link[i]});
        }
    }
    rebuildView();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emitLayoutReset();
    doAfterScroll(true);
}

} // namespace zuzaz
