#pragma once

#include <QHash>
#include <QJsonArray>
#include <QString>

namespace standin {

class Router;

// The QuickBooks Online side of the accounting export, played by the stand-in:
//   GET "quickbooks-providers/<id>/token" (right "quickbooks"): {"token", "realmId"}
//       of an online provider record; "refresh=true" issues a new token, which
//       makes the previous one invalid.
//   Outside "/api/app/", the company resources of the online API, authorised by
//   "Authorization: Bearer <token>" of the realm (401 otherwise):
//     POST "/v3/company/<realm>/<entity>": adds a record; a duplicate name (or
//         document number of an invoice or bill) is the fault 6240 (6140);
//     POST "/v3/company/<realm>/<entity>?operation=update": needs "Id" and the
//         current "SyncToken" (fault 5010 otherwise), raises the token by one;
//     GET "/v3/company/<realm>/query?query=SELECT * FROM <Entity> [WHERE <Column>='<text>'
//         [AND ...]] STARTPOSITION <n> MAXRESULTS <m>": {"QueryResponse": {"<Entity>": [...]}}.
//   Records live in memory per realm until clear() (a reset of the store). With
//   the demo books a realm starts with the vendors, customers, accounts and items of
//   server/quickbooks/demobooks.json. A record naming a record the books do not hold
//   ("CustomerRef": {"value": "-1"}) is refused with the fault 2500.
// The sign-in of Online connections is ProviderSignIns' (server/providers/).
class QuickBooksOnlineRoutes
{
public:
    static void install(Router &apiRouter, Router &rootRouter);
    static void clear();
    static void setDemoBooks(bool on);
    // The ids the demo books give the records of an entity ("Account"), by their name:
    // those a realm that holds the demo books starts with.
    static QHash<QString, QString> demoBookIds(const QString &entity);
    // Makes the token of a signed-out connection invalid.
    static void forgetToken(const QString &tenant, qint64 providerId);
    // Adds records (online JSON of the entity, "Vendor" ...) to the realm's list,
    // each with a new "Id"; replace empties the list first.
    static void putRecords(const QString &realm, const QString &entity, const QJsonArray &records, bool replace);
    // Whether the realm's books refuse records that name records they do not hold
    // (fault 2500, the default).
    static void setReferencesChecked(const QString &realm, bool checked);
};

} // namespace standin
