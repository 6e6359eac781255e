/*
 * Edits one time off record of a driver on top of EditModel's loading and saving. Loads and saves
 * both build their path from the stored driver id, so it has to be set before either runs. A load
 * fills the two dates and the comment, and a save sends them back under the same keys, together
 * with the driver id.
 */
#include "gui/models/drivers/driverptomodel.h"

#include "core/db/foreignkey.h"

#include <QVariantMap>

DriverPtoModel::DriverPtoModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/DriverPtoPage.qml"), parent)
{
}

void DriverPtoModel::setComments(const QString &comments)
{
    if (m_comments == comments)
        return;
    m_comments = comments;
    emit dataChanged();
}

void DriverPtoModel::setDriverId(const QString &driverId)
{
    // Converted before the comparison, so "0" given while the id is empty counts as no change and
    // emits nothing.
    const QString stored = DB::ForeignKey(driverId).text();
    if (m_driverId == stored)
        return;
    m_driverId = stored;
    emit dataChanged();
}

void DriverPtoModel::setFrom(const QDate &from)
{
    if (m_from == from)
        return;
    m_from = from;
    emit dataChanged();
}

void DriverPtoModel::setTo(const QDate &to)
{
    if (m_to == to)
        return;
    m_to = to;
    emit dataChanged();
}

void DriverPtoModel::loadNew()
{
    // The driver id is left alone, since saving the new record still needs it.
    m_from = QDate();
    m_to = QDate();
    m_comments.clear();
    emit dataChanged();
    emit loaded(false);
}

void DriverPtoModel::loadExisting()
{
    const QString error = tr("The time off cannot be read: its driver or record id is not valid.");
    const QString path =
        childPath(QStringLiteral("drivers"), m_driverId, QStringLiteral("pto"), itemId(), error, error);
    requestRecord({.path = path, .read = [this] {
                       // Assigned directly rather than through the setters, which would emit
                       // dataChanged() once for each changed field.
                       m_from = recordData.value(QStringLiteral("dateFrom")).toDate();
                       m_to = recordData.value(QStringLiteral("dateTo")).toDate();
                       m_comments = recordData.value(QStringLiteral("comments")).toString();
                   }});
}

void DriverPtoModel::saveItem()
{
    const QString error = tr("The time off cannot be saved: its driver or record id is not valid.");
    const QVariantMap body{
        {QStringLiteral("dateFrom"), m_from},
        {QStringLiteral("dateTo"), m_to},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("driverId"), QVariant::fromValue(DB::ForeignKey(m_driverId))},
    };
    sendChildRecord(QStringLiteral("drivers"), m_driverId, QStringLiteral("pto"), body, error, error);
}

#include "moc_driverptomodel.cpp"
