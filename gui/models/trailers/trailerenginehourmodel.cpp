#include "gui/models/trailers/trailerenginehourmodel.h"

#include "core/datetime/datehelper.h"
#include "gui/models/trucks/truckodometermodel.h"

#include <QVariantMap>

TrailerEngineHourModel::TrailerEngineHourModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TrailerEngineHoursPage.qml"), parent)
{
}

void TrailerEngineHourModel::loadNew()
{
    // A stored reading opened before leaves the editor read-only; a new one is written.
    setReadOnly(false);
    m_hours = 0;
    m_date = DateHelper::currentServerDateTime();
    emit dataChanged();
    emit loaded(false);
}

void TrailerEngineHourModel::loadExisting()
{
    // As with odometer readings: never fetched, so never written back.
    setReadOnly(true);
    setErrorText(TruckOdometerModel::readOnlyText());
    emit loaded(false);
}

void TrailerEngineHourModel::saveItem()
{
    if (!isNew()) {
        setErrorText(TruckOdometerModel::readOnlyText());
        emit saved(false);
        return;
    }
    const QString error = tr("The reading cannot be saved: its trailer id is not valid.");
    const QString collection = childPath(QStringLiteral("trailers"), m_trailerId.text(), QStringLiteral("engine-hours"),
                                         QString(), error, error);
    if (collection.isEmpty()) {
        emit saved(false);
        return;
    }
    const QVariantMap body{
        {QStringLiteral("engineHours"), m_hours},
        {QStringLiteral("date"), m_date},
        {QStringLiteral("trailerId"), QVariant::fromValue(m_trailerId)},
    };
    sendRecord(collection, QString(), body);
}

#include "moc_trailerenginehourmodel.cpp"
