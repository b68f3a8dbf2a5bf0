#include "platform/dataset/Params.h"

#include "platform/dataset/DataSetTypes.h"

namespace zuzaz {

Param &Params::operator[](int index)
{
    if (index < 0 || index >= count())
        throw DataSetError(QStringLiteral("Parâmetro de índice %1 inexistente.").arg(index));
    return *m_items[size_t(index)];
}

const Param &Params::operator[](int index) const
{
    if (index < 0 || index >= count())
        throw DataSetError(QStringLiteral("Parâmetro de índice %1 inexistente.").arg(index));
    return *m_items[size_t(index)];
}

Param *Params::findParam(const QString &name)
{
    for (auto &p : m_items)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

const Param *Params::findParam(const QString &name) const
{
    return const_cast<Params *>(this)->findParam(name);
}

Param &Params::paramByName(const QString &name)
{
    if (Param *p = findParam(name))
        return *p;
    throw DataSetError(QStringLiteral("Parâmetro '%1' não encontrado.").arg(name));
}

QStringList Params::names() const
{
    QStringList out;
    for (const auto &p : m_items)
        out << p->name();
    return out;
}

void Params::clearValues()
{
    for (auto &p : m_items)
        p->clear();
}

void Params::assignNames(const QStringList &names)
{
    std::vector<std::unique_ptr<Param>> next;
    for (const QString &raw : names) {
        const QString name = raw.toUpper();
        bool seen = false;
        for (const auto &p : next)
            seen = seen || p->name() == name;
        if (seen)
            continue;
        auto param = std::make_unique<Param>(name);
        if (const Param *old = findParam(name))
            param->setValue(old->value());
        next.push_back(std::move(param));
    }
    m_items = std::move(next);
}

Param &Params::add(const QString &name)
{
    if (Param *p = findParam(name))
        return *p;
    m_items.push_back(std::make_unique<Param>(name.toUpper()));
    return *m_items.back();
}

QVariantMap Params::toMap() const
{
    QVariantMap map;
    for (const auto &p : m_items)
        map.insert(p->name().toUpper(), p->value());
    return map;
}

} // namespace zuzaz
