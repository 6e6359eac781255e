#include "gui/models/users/usermodel.h"

QString UserModel::typeName(int type)
{
    switch (type) {
    case None:
        return tr("Custom User");
    case Dispatcher:
        return tr("Coordinator");
    case Safety:
        return tr("Safety");
    case Accounting:
        return tr("Accounting");
    case Administrator:
        return tr("Administrator");
    case Trial:
        return tr("Trial");
    case ShopUser:
        return tr("Shop User");
    case Manager:
        return tr("Manager");
    case DataEntry:
        return tr("Data Entry");
    default:
        return QString();
    }
}
