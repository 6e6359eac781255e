#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace standin {

class CollectionSchema;
class RecordStore;
class MediaStore;
struct ServerContext;

// Demo rows for every list of the table catalogue: hand-made orders, drivers,
// trucks, trailers, customers, carriers and locations that refer to each other
// consistently, and a few rows of every other collection built from its field
// declarations. Deterministic, so tests and screenshots see the same data. The
// literal rows and lists are data (DemoRows' resource); what is computed from an
// index, the day or other rows is built here.
class DemoRecords
{
public:
    struct StaffUser
    {
        qint64 id = 0;
        QString email;
        QString firstName;
        QString lastName;
        int userType = 0;
        QString rights;
    };

    // The demo records of both demo tenants, with their accounts as staff users.
    static void seedDemo(ServerContext &server);

    // Fills the collections of one tenant; `orders` sets how many orders (the
    // benchmark asks for many), `variant` changes names so tenants differ. Returns
    // the id of the first invoicing company.
    static qint64 seed(const RecordStore &store, MediaStore *media, const QString &tenant, const QDateTime &now,
                       const QList<StaffUser> &staff, int orders = 60, int variant = 0);

    // The hours-of-service state of one truck per ELD provider kind; the "ELD" one
    // names the account `eldAccountId`.
    static void seedHosStates(const RecordStore &store, const QString &tenant, qint64 eldAccountId);

    // A few plausible rows of a collection, from its field names and types.
    static QList<QJsonObject> genericRows(const CollectionSchema &schema, int count, const QDateTime &now);
};

} // namespace standin
