#pragma once

#include "server/filters/sqlfragment.h"
#include "server/records/fieldspec.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>

#include <functional>
#include <optional>

namespace standin {

class CollectionSchema;

// The part of a collection a request works on and what the caller may see:
// the tenant, the fields fixed by the path (the parent key of an owned record,
// the owner of a comment or file), the company's zone and clock, and what the
// caller may see.
struct RecordScope
{
    QString tenant;
    QTimeZone zone = QTimeZone::utc();
    QDateTime now = QDateTime::currentDateTimeUtc();
    // Every row read must hold these values; every new row gets them.
    QList<QPair<QString, QVariant>> fixed;
    // A further condition on the rows ("t" names the collection's table), for
    // example the records linked to another record.
    SqlFragment condition;
    // The table name the change log records writes under (the collection's when empty).
    QString logTable;
    // The caller's user id as the client was told it (0 for the service operator's
    // staff); unset for the server's own reads, which may filter on any user.
    std::optional<qint64> userId;
    // Whether the caller holds a right (by key); unset: every right.
    std::function<bool(const QString &key)> holds;
    // Whether the caller may read a collection's records (relations); unset: yes.
    std::function<bool(const CollectionSchema &schema)> mayView;

    // Set only by the server's own readers that need a secret's stored form (the
    // ELD application's access reads its enciphered password); never for a list
    // or record a client asked for.
    bool withSecrets = false;

    // When not empty, the only fields read, filtered or sorted on (a look-up of
    // names by a caller without the collection's own view right).
    QStringList onlyFields;

    // Adds a condition of the server's own to the rows' condition.
    void narrow(const SqlFragment &more)
    {
        if (condition.isEmpty()) {
            condition = more;
            return;
        }
        condition.sql = QStringLiteral("(") + condition.sql + QStringLiteral(") AND ") + more.sql;
        condition.params += more.params;
    }

    // A field behind a right the caller lacks, or a secret, is neither shown nor
    // filtered on.
    bool isHidden(const FieldSpec &field) const
    {
        if (!onlyFields.isEmpty() && !onlyFields.contains(field.name, Qt::CaseInsensitive))
            return true;
        if (field.isSecret())
            return !withSecrets;
        return !field.right.isEmpty() && holds && !holds(field.right);
    }
};

// Who made a change, for the change log.
struct ChangeAuthor
{
    qint64 userId = 0;
    QString name;
    QString email;
    QString ip;
};

} // namespace standin
