#pragma once

#include <QObject>

// The editor of a staff user. Pages see its user types as the enum holder User.
class UserModel : public QObject
{
    Q_OBJECT

public:
    enum Type {
        None = 0,
        Dispatcher = 1,
        Safety = 2,
        Accounting = 3,
        Administrator = 4,
        Trial = 5,
        ShopUser = 6,
        Manager = 7,
        DataEntry = 8,
    };
    Q_ENUM(Type)

    using QObject::QObject;
};
