#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace standin {

class QuickBooksKind;
class RecordStore;
struct ChangeAuthor;
struct RecordScope;

// The bulk import of entities read from an invoicing company's accounting
// package into the records of their kind: with New the entries without "id"
// become records linked to their entity ("qbListId"), with Existing the entries
// with "id" update their records (an empty value keeps the stored one) and
// link them, All does both. Each entry is stored whole or refused with one
// message; the import is one transaction.
class QuickBooksImport
{
public:
    enum class Type { New, Existing, All };

    struct Outcome
    {
        qsizetype created = 0;
        qsizetype updated = 0;
        QStringList errorMessages;
    };

    // "New", "Existing" or "All".
    static std::optional<Type> typeOf(const QString &name);

    static Outcome run(const RecordStore &store, const RecordScope &scope, const ChangeAuthor &author,
                       const QuickBooksKind &kind, qint64 companyId, Type type, const QJsonArray &entries);

    // The longest accounting id a link takes.
    static constexpr qsizetype kMaxListIdLength = 100;
};

} // namespace standin
