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
};

} // namespace standin
