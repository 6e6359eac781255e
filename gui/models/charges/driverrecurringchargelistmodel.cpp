#include "gui/models/charges/driverrecurringchargelistmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"

#include <QTimer>

DriverRecurringChargeListModel::DriverRecurringChargeListModel(QObject *parent)
    : HttpTableListModel(QStringLiteral("driver_recurring_charges"), parent)
{
}

QStringList DriverRecurringChargeListModel::extraFields() const
{
    return {QStringLiteral("driverId")};
}

void DriverRecurringChargeListModel::removeRow(int row, const QModelIndex &)
{
    const QString id = rowId(row, true);
    const QString chargeSegment = DB::ForeignKey::pathSegment(id);
    // The driver is named by its number; a row without one names no driver's path.
    bool isNumber = false;
    const qulonglong driver = extraValue(row, 0).toString().toULongLong(&isNumber);
    if (chargeSegment.isEmpty() || !isNumber || driver == 0)
        return;
    const QString driverSegment = QString::number(driver);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, id](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        QTimer::singleShot(0, this, [this, id] {
            emit removed(id);
            select();
        });
    }, Qt::QueuedConnection);
    request->deleteResource(QStringLiteral("drivers/%1/recurring-charges/%2").arg(driverSegment, chargeSegment));
}

#include "moc_driverrecurringchargelistmodel.cpp"
