#pragma once

namespace standin {

class Router;

// NACHA payment files of saved settlements:
//   POST "settlements/generate-nacha" {"ids"} (rights "settlements_view" and
//     "drivers_ssn_view", whose holders read bank numbers) starts a job (202)
//     whose result is {"files": [{"invoicingCompany", "url"}], "errors": [...]}:
//     one file per invoicing company of the settlements, an error line for each
//     settlement without bank data and each company without originator data;
//   GET "/nacha-files/<token>" (outside "api/app/", no sign-in: the unguessable
//     address is the credential) serves a file for 15 minutes of the server's
//     clock after it was made, then 404.
class NachaRoutes
{
public:
    static void install(Router &apiRouter, Router &rootRouter);
};

} // namespace standin
