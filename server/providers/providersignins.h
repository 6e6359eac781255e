#pragma once

namespace standin {

class Router;

// The outside sign-ins the stand-in plays, one service for every kind of account
// that connects at its provider's own pages, for administrators of the caller's
// tenant: GET "<collection>/<id>/login" answers 302 to the provider's page
// "/<provider>/authorize?state=<text>" (outside "/api/app/"), whose Allow goes
// through "/<provider>/callback" to "/integrations?connected=1" and signs the
// record in ("loggedIn"), Deny (or a used, expired or unknown state) to
// "connected=0" and changes nothing; POST "<collection>/<id>/logout" signs it out.
// A state is random, used once, good for ten minutes of the server clock and
// bound to the tenant, record and user that asked.
// Kinds (collection: provider pages):
//   "quickbooks-providers": "quickbooks" (Online connections; a sign-out also
//       drops the connection's token);
//   "fuel-card-providers": "motive" (Motive connections);
//   "factoring-providers": "apex" (provider "Apex");
//   "email-smtp-providers": "google", "outlook", "microsoft", "yahoo" (by "authType"
//       "Gmail", "Outlook", "MicrosoftExchange", "Yahoo");
//   "eld-providers": "motive" (provider "Motive");
//   "load-board-providers": "uberfreight" (provider "UberFreight").
class ProviderSignIns
{
public:
    static void install(Router &apiRouter, Router &rootRouter);
};

} // namespace standin
