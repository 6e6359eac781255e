#pragma once

#include <QJsonObject>

namespace standin {

class RequestContext;
class Response;

// The factoring accounts ("factoring-providers") beyond their generic routes: a write
// keeps only the keys the account's provider takes (the others stored blank), only the
// service's staff switches "testEnv", every change is announced to the tenant, and a
// Triumph account answers the public half of the key pair made for it.
class FactoringAccounts
{
public:
    // The body of a save, in the store's form (RecordStore::storedForm): what the
    // provider does not take blanked, a blank where the account holds nothing left
    // out, what the server owns dropped; an unknown provider refused.
    static QJsonObject normalizedBody(RequestContext &ctx, bool created, QJsonObject body);
    // Of a body in the store's form, as the record routes check it.
    static void checkWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body);
    // Event 1005 {"action", "provider" as its number} to the tenant.
    static void changed(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after);
    // GET "factoring-providers/<id>/public-key".
    static Response publicKey(RequestContext &ctx);
};

} // namespace standin
