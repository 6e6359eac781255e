#pragma once

namespace standin {

class CollectionCatalogue;
class Router;

// The tenant's accounts at integration providers, kept by administrators:
//   "factoring-providers" (one per invoicing company: the invoicing routes
//   submit through its provider), "eld-providers" (also read by the ELD pickers
//   and "main/rovilo-view/<id>"), "email-smtp-providers", "service-providers",
//   "api-keys", "toll-providers", "load-board-providers".
// Their secrets ("password", "accessKey", "apiKey", "emailSmtpPassword",
// "clientSecret") are write-only: replies carry "has<Key>" instead; passwords are
// kept enciphered, API keys as a hash.
class ProviderCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
    // POST "api-keys": the server makes the key and answers it this once.
    static void install(Router &router);
};

} // namespace standin
