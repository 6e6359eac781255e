#include "gui/models/tenders/tendermodel.h"

#include <QMetaEnum>

TenderModel::TenderModel(QObject *parent)
    : EditModel(parent)
{
}

QString TenderModel::statusText(int status)
{
    switch (status) {
    case Available:
        return tr("Available");
    case Canceled:
        return tr("Canceled");
    case Updated:
        return tr("Updated");
    default:
        return QString();
    }
}

int TenderModel::statusFromKey(const QString &key)
{
    const QMetaEnum statuses = QMetaEnum::fromType<Status>();
    for (int i = 0; i < statuses.keyCount(); ++i) {
        if (QLatin1String(statuses.key(i)) == key)
            return statuses.value(i);
    }
    return -1;
}

#include "moc_tendermodel.cpp"
