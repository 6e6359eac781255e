#include "server/filters/filterregistry.h"

namespace standin {

FilterRegistry &FilterRegistry::instance()
{
    static FilterRegistry registry;
    return registry;
}

QString FilterRegistry::key(const QString &collection, const QString &name)
{
    return collection.toLower() + QLatin1Char('\n') + name.toLower();
}

void FilterRegistry::addSetFilter(const QString &name, SetFilter filter, const QString &collection)
{
    m_sets.insert(key(collection, name), std::move(filter));
}

void FilterRegistry::addReplaceFilter(const QString &name, ReplaceFilter filter, const QString &collection)
{
    m_replaces.insert(key(collection, name), std::move(filter));
}

const FilterRegistry::SetFilter *FilterRegistry::setFilter(const QString &collection, const QString &name) const
{
    auto it = m_sets.constFind(key(collection, name));
    if (it == m_sets.constEnd())
        it = m_sets.constFind(key({}, name));
    return it == m_sets.constEnd() ? nullptr : &it.value();
}

const FilterRegistry::ReplaceFilter *FilterRegistry::replaceFilter(const QString &collection, const QString &name) const
{
    auto it = m_replaces.constFind(key(collection, name));
    if (it == m_replaces.constEnd())
        it = m_replaces.constFind(key({}, name));
    return it == m_replaces.constEnd() ? nullptr : &it.value();
}

} // namespace standin
