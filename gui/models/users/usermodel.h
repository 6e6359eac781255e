#pragma once

#include <QObject>
#include <QString>

// A staff user of the company: the user types (numbers in tokens, key texts in
// list rows) with the texts the pages show. Pages see the types as the enum holder User.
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

    // The shown text of a type; empty for a value outside the enumeration.
    static QString typeName(int type);
};
