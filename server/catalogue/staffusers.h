#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class CollectionSchema;
class RecordStore;
class Router;
class UserStore;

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
    // The account a system user record signs in with: the one its login e-mail
    // names (made without a password, which its owner sets, when there is none),
    // whose membership of the tenant becomes the record's type and rights; 0 for a
    // record that signs in with nothing.
    static qint64 signInAccount(UserStore &accounts, const QString &tenant, const QJsonObject &user);
    // Stores `account` (0: none) as the record's "accountId" unless it is that already.
    static void nameAccount(const RecordStore &store, const QString &tenant, const QJsonObject &user, qint64 account);

    // A staff user has two ids: his users record's, which the client works with and
    // every record names him by, and his sign-in account's, which tokens, sessions
    // and event streams go by; the record's "accountId" joins them. These two turn
    // one into the other. An account no record of the tenant names (one made by
    // hand outside the users list) goes by its own id both ways.
    // The users record that signs in with `account`.
    static qint64 userOf(const RecordStore &store, const QString &tenant, qint64 account);
    // The sign-in account of users record `user`; 0 when the record signs in with nothing.
    static qint64 accountOf(const RecordStore &store, const QString &tenant, qint64 user);
};

} // namespace standin
