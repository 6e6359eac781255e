#include "gui/models/drivers/driverptomodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httpresult.h"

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
    if (path.isEmpty()) {
        emit loaded(false);
        return;
    }
    requestRecord(path, [this] {
        m_from = recordData.value(QStringLiteral("dateFrom")).toDate();
        m_to = recordData.value(QStringLiteral("dateTo")).toDate();
        m_comments = recordData.value(QStringLiteral("comments")).toString();
    });
}

void DriverPtoModel::saveItem()
{
    const QString error = tr("The time off cannot be saved: its driver or record id is not valid.");
    const auto path = [&](const QString &id) {
        return childPath(QStringLiteral("drivers"), m_driverId, QStringLiteral("pto"), id, error, error);
    };
    const QString collection = path(QString());
    const QString record = isNew() ? QString() : path(itemId());
    if (collection.isEmpty() || (!isNew() && record.isEmpty())) {
        emit saved(false);
        return;
    }
    const QVariantMap body{
        {QStringLiteral("dateFrom"), m_from},
        {QStringLiteral("dateTo"), m_to},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("driverId"), QVariant::fromValue(DB::ForeignKey(m_driverId))},
    };
    sendRecord(collection, record, body);
}

#include "moc_driverptomodel.cpp"
