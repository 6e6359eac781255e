#include "gui/models/drivers/driverptomodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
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
    const QString driver = DB::ForeignKey::pathSegment(m_driverId);
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (driver.isEmpty() || id.isEmpty()) {
        setErrorText(tr("The time off cannot be read: its driver or record id is not valid."));
        emit loaded(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        finishLoad(result, [this] {
            m_from = recordData.value(QStringLiteral("dateFrom")).toDate();
            m_to = recordData.value(QStringLiteral("dateTo")).toDate();
            m_comments = recordData.value(QStringLiteral("comments")).toString();
        });
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("drivers/%1/pto/%2").arg(driver, id));
}

void DriverPtoModel::saveItem()
{
    const QString driver = DB::ForeignKey::pathSegment(m_driverId);
    const QString id = DB::ForeignKey::pathSegment(itemId());
    if (driver.isEmpty() || (!isNew() && id.isEmpty())) {
        setErrorText(tr("The time off cannot be saved: its driver or record id is not valid."));
        emit saved(false);
        return;
    }
    const QVariantMap body{
        {QStringLiteral("dateFrom"), m_from},
        {QStringLiteral("dateTo"), m_to},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("driverId"), QVariant::fromValue(DB::ForeignKey(m_driverId))},
    };
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &DriverPtoModel::saveFinished, Qt::QueuedConnection);
    if (isNew())
        request->post(QStringLiteral("drivers/%1/pto").arg(driver), body);
    else
        request->put(QStringLiteral("drivers/%1/pto/%2").arg(driver, id), body);
}
