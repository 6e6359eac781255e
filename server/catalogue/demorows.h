#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace standin {

class RecordStore;

// The demo's hand-made rows, kept as data in the resource
// ":/standin/demo/records.json": plain lists (places, names, makes) and named sets
// of rows for one collection each. A value that depends on the day, the tenant or
// rows inserted before is written as a marker, an object with one "$" key:
//   {"$date": d}                       the date d days from now
//   {"$months": m}                     the date m months from now
//   {"$dateTime": d, "seconds": s}     the time d days and s seconds from now
//   {"$on": d, "at": "08:15:00"}       that time of day, d days from now (UTC)
//   {"$id": "carriers", "at": i}       the i-th id of a list the seed made (0 when
//                                      there is none, null with "orNull": true)
//   {"$name": "carriers", "at": i}     the i-th name of such a list
//   {"$text": "realm"}                 a text the seed computed
//   {"$own": "text"}                   the tenant's own form of the text (own())
//   {"$mail": "local"}                 the address of the tenant's own form of that
//                                      mailbox in its mail domain (the text "mailDomain")
// Markers may stand anywhere in a row, also inside arrays and objects. Beside the
// sets, "generated" gives the rows made for every other collection their values.
class DemoRows
{
public:
    // `variant` 0 seeds the first demo tenant, 1 the second.
    DemoRows(const QDateTime &now, int variant);

    // The tenant's own form of a text of the first tenant (a company, a person, a
    // mailbox): the text itself there, in the second tenant the name the resource's
    // "secondTenant" gives it (the text itself when it gives none).
    static QString own(const QString &text, int variant);

    // The ids and names that markers refer to; an index past the end gives 0 or "".
    void setIds(const QString &list, const QList<qint64> &ids);
    void setNames(const QString &list, const QStringList &names);
    void setText(const QString &name, const QString &text);

    // The rows of a set, every marker replaced by its value.
    QList<QJsonObject> rows(const QString &set) const;
    // Inserts the rows of a set into its collection; returns their ids in order.
    QList<qint64> insert(const RecordStore &store, const QString &tenant, const QString &set) const;

    // A value of the data with every marker in it replaced.
    QJsonValue resolved(const QJsonValue &value) const;

    // A plain list of the data ("customers", "places", …).
    static QJsonArray list(const QString &name);
    static QStringList texts(const QString &name);
    // The names of the sets and the collection (path) each one fills.
    static QStringList sets();
    static QString collection(const QString &set);

    // The resource's values of the i-th row generated for a collection ("generated":
    // a list of rows by collection path, taken in turn), every marker replaced;
    // empty when the resource gives that collection none.
    QJsonObject generatedRow(const QString &collection, int i) const;
    // Whether the resource gives a collection's generated rows their values: the
    // texts it leaves out are then left empty rather than made up.
    static bool givesGeneratedRows(const QString &collection);

private:

    QDateTime m_now;
    int m_variant = 0;
    QHash<QString, QList<qint64>> m_ids;
    QHash<QString, QStringList> m_names;
    QHash<QString, QString> m_texts;
};

} // namespace standin
