#pragma once

#include <QHash>
#include <QMetaEnum>
#include <QString>
#include <QVariant>

#include <functional>

// The display texts of the column types whose cells hold an enumerator key, a code
// or a number that the owning subsystem turns into words. Each owner registers its
// types once at start-up; a table asks here for every cell of such a column. A type
// nobody registered shows its raw value.
class CellTextRegistry
{
public:
    using EnumText = std::function<QString(int value)>;
    using TextText = std::function<QString(const QString &text)>;
    using NumberText = std::function<QString(uint number)>;

    static CellTextRegistry &instance();

    // Cells hold an enumerator's key; a text that is not exactly one of its keys
    // (another letter case, a scoped "Class::Key") reads as -1.
    void registerEnumeration(int type, const QMetaEnum &enumeration, EnumText text);
    // Cells hold a text handed over unchanged.
    void registerText(int type, TextText text);
    // Cells hold a number handed over as unsigned.
    void registerNumber(int type, NumberText text);
    void unregister(int type);

    bool contains(int type) const { return m_entries.contains(type); }
    // The shown text of value for a registered type; the value unchanged otherwise.
    QVariant display(int type, const QVariant &value) const;
    // The enumerator's value of an exact key of a registered enumeration type, else -1.
    int keyValue(int type, const QString &key) const;
    // The value of an exact key of the enumeration (not "Class::Key", not a number), else -1.
    static int exactKeyValue(const QMetaEnum &enumeration, const QString &key);
    template<typename Enum>
    static int exactKeyValue(const QString &key)
    {
        return exactKeyValue(QMetaEnum::fromType<Enum>(), key);
    }

private:
    enum class Kind { Enumeration, Text, Number };
    struct Entry
    {
        Kind kind = Kind::Text;
        QHash<QString, int> keys;
        EnumText enumText;
        TextText textText;
        NumberText numberText;
    };

    QHash<int, Entry> m_entries;
};
