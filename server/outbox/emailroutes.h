#pragma once

namespace standin {

class Router;

// Bulk e-mail: "send/email" (multipart: the files, then "to", "cc", "bcc",
// "subject", "body", "type", "companyId" and "urls") writes one entry to the
// outbox (kind "email"), sent from the company's e-mail account of that type or
// the tenant's "defaultEmailFrom"; files named by "urls" are read as their own
// GET answers the caller. Needs "send_email" and the tenant's "emailEnabled"
// (409 otherwise). Also the partners' short lists {"id", "name", "email"} of
// customers (their billing e-mail), carriers and vendors, open to "send_email".
class EmailRoutes
{
public:
    // The files of "urls" are read through router's own GET routes.
    static void install(Router &router);
};

} // namespace standin
