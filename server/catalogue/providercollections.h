#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class CollectionCatalogue;
class Router;
struct ServerContext;

// The tenant's accounts at integration providers, kept by administrators:
//   "factoring-providers" (one per invoicing company: the invoicing routes
//   submit through its provider), "eld-providers" (also read by the ELD pickers
//   and "main/rovilo-view/<id>"), "email-smtp-providers", "service-providers",
//   "api-keys", "toll-providers", "load-board-providers", "fuel-card-providers"
//   (a "port" outside 1 to 65535 is refused; "testEnv" is the service's staff's).
// Their secrets ("password", "accessKey", "apiKey", "emailSmtpPassword",
// "clientSecret") are write-only: replies carry "has<Key>" instead; passwords are
// kept enciphered, API keys as a hash.
class ProviderCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
    // POST "api-keys": the server makes the key and answers it this once.
    // POST "fuel-card-providers": a connection of a forwarding provider ("TcsIMAP",
    // "QuikqIMAP", "PilotFlyJ") of type "Default" gets a mailbox of the server as
    // its "login", answered with the record.
    // PUT and POST "service-providers": the type's keys are kept under
    // "additionalData"; the tenant's one active Maps account is its map settings.
    static void install(Router &router);
    // Writes the tenant's map settings (the test control's "maps") into its active
    // Maps account too, so that both say the same.
    static void followMapSettings(const ServerContext &server, const QString &tenant, const QJsonObject &settings);
};

} // namespace standin
