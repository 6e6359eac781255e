#include "gui/models/orders/orderbidsmodel.h"

QString OrderBidsModel::statusName(int status)
{
    switch (status) {
    case Unapproved:
        return tr("Unapproved");
    case Approved:
        return tr("Approved");
    case Rejected:
        return tr("Rejected");
    default:
        return QString();
    }
}
