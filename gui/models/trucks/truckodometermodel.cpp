#include "gui/models/trucks/truckodometermodel.h"

#include "core/datetime/datehelper.h"

#include <QVariantMap>

TruckOdometerModel::TruckOdometerModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TruckOdometerPage.qml"), parent)
{
}

QString TruckOdometerModel::readOnlyText()
{
    return tr("Readings cannot be changed; delete the reading and add a new one.");
}

void TruckOdometerModel::loadNew()
{
    // A stored reading opened before leaves the editor read-only; a new one is written.
    setReadOnly(false);
    m_date = DateHelper::currentServerDateTime();
    m_odometer = 0;
    m_comment.clear();
    emit dataChanged();
    emit loaded(false);
}

void TruckOdometerModel::loadExisting()
{
    // A stored reading is never fetched, so saving it would overwrite it with
    // whatever the page shows: it stays read-only.
    setReadOnly(true);
    setErrorText(readOnlyText());
    emit loaded(false);
}

void TruckOdometerModel::saveItem()
{
    if (!isNew()) {
        setErrorText(readOnlyText());
        emit saved(false);
        return;
    }
    const QString error = tr("The reading cannot be saved: its truck id is not valid.");
    const QString collection =
        childPath(QStringLiteral("trucks"), m_truckId.text(), QStringLiteral("odometers"), QString(), error, error);
    if (collection.isEmpty()) {
        emit saved(false);
        return;
    }
    const QVariantMap body{
        {QStringLiteral("comments"), m_comment},
        {QStringLiteral("odometer"), m_odometer},
        {QStringLiteral("date"), m_date},
        {QStringLiteral("truckId"), QVariant::fromValue(m_truckId)},
    };
    sendRecord(collection, QString(), body);
}

#include "moc_truckodometermodel.cpp"
