#include "gui/models/tables/celltextregistry.h"

CellTextRegistry &CellTextRegistry::instance()
{
    static CellTextRegistry registry;
    return registry;
}

void CellTextRegistry::registerEnumeration(int type, const QMetaEnum &enumeration, EnumText text)
{
    Entry entry;
    entry.kind = Kind::Enumeration;
    entry.enumText = std::move(text);
    // Exact keys only: QMetaEnum::keyToValue would also take the scoped form.
    for (int i = 0; i < enumeration.keyCount(); ++i)
        entry.keys.insert(QString::fromLatin1(enumeration.key(i)), enumeration.value(i));
    m_entries.insert(type, std::move(entry));
}

int CellTextRegistry::exactKeyValue(const QMetaEnum &enumeration, const QString &key)
{
    for (int i = 0; i < enumeration.keyCount(); ++i) {
        if (key == QLatin1String(enumeration.key(i)))
            return enumeration.value(i);
    }
    return -1;
}

void CellTextRegistry::registerText(int type, TextText text)
{
    Entry entry;
    entry.kind = Kind::Text;
    entry.textText = std::move(text);
    m_entries.insert(type, std::move(entry));
}

void CellTextRegistry::registerNumber(int type, NumberText text)
{
    Entry entry;
    entry.kind = Kind::Number;
    entry.numberText = std::move(text);
    m_entries.insert(type, std::move(entry));
}

void CellTextRegistry::unregister(int type)
{
    m_entries.remove(type);
}

int CellTextRegistry::keyValue(int type, const QString &key) const
{
    const auto entry = m_entries.constFind(type);
    if (entry == m_entries.cend() || entry->kind != Kind::Enumeration)
        return -1;
    return entry->keys.value(key, -1);
}

QVariant CellTextRegistry::display(int type, const QVariant &value) const
{
    const auto entry = m_entries.constFind(type);
    if (entry == m_entries.cend())
        return value;
    switch (entry->kind) {
    case Kind::Enumeration:
        return entry->enumText(entry->keys.value(value.toString(), -1));
    case Kind::Text:
        return entry->textText(value.toString());
    case Kind::Number:
        return entry->numberText(value.toUInt());
    }
    return value;
}
