#pragma once

namespace standin {

class Router;

// A small stand-in of the ELD provider's GPS tracking web application, served at
// the root (no session of the service): "/client/trucks" (the trucks overview)
// and "/client/trucks/<unit>" (one truck) send a visitor without its cookie to
// "/client/trucks/login", a form with the fields 'mat-input-0' (login) and
// 'mat-input-1' (password) and a 'login-btn' button; the form posts back there
// and is accepted for an active ELD account of any tenant whose login and
// deciphered password match, which sets the cookie and returns to the overview.
class TrackingAppRoutes
{
public:
    static void install(Router &rootRouter);
};

} // namespace standin
