#pragma once

#include <QJsonObject>

namespace standin {

class RequestContext;
class Router;

// The company's e-mail sending accounts ("email-smtp-providers") beyond the record
// routes: what a save may hold, and the test message.
// An account's "type" is "General", "User", "Settlements" or "Invoicing" (the client
// writes its number 0-3, the record keeps the name); "authType" is "Default",
// "Custom", "Gmail", "Outlook", "MicrosoftExchange" or "Yahoo"; "userId" names a
// user and "companyId" a company of the tenant; a "Custom" account names its
// server ("emailSmtpHost"), a port from 1 to 65535 and a user name. Anything else
// is a 400 with its reason.
// POST "send/test-email" {"emailConfig": <account>, "emailTo": <address>}
// (administrators): checks the account as a save does, with the stored password of
// the account "id" (a text; "" for an unsaved one) when none is sent; a mail
// provider's account must be connected. No mail server is contacted: a server
// whose name ends in ".invalid" cannot be reached (400), otherwise one message of
// kind "test" goes to the outbox.
class EmailAccounts
{
public:
    // Brings a save's body into the stored form, or throws ApiError(400). before is
    // the stored record of a change, empty for a new one.
    static void checkSave(RequestContext &ctx, QJsonObject &body, const QJsonObject &before);
    static void install(Router &router);
};

} // namespace standin
