#pragma once

namespace standin {

class CollectionSchema;
class Router;

// The staff users of a tenant as sign-in accounts: who may change a user's
// login, type and rights, the account a system user signs in with (its type and
// rights are what that account's next token carries), and the invoicing
// companies whose staff charges have a default account.
class StaffUsers
{
public:
    // Adds the write checks, the account link and "extraData" to "users".
    static void declare(CollectionSchema &users);
    static void install(Router &router);
};

} // namespace standin
