#include "gui/models/messaging/smshistorymodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

#include <QJsonObject>
#include <QUrlQuery>

SmsHistoryModel::SmsHistoryModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/SmsHistoryPage.qml"), parent)
{
}

void SmsHistoryModel::loadExisting()
{
    QUrlQuery query;
    // The sender's name comes back merged as "user.name".
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("user"), true}}, true);
    requestRecord({.path = recordPath(QStringLiteral("text-messages")),
                   .query = query,
                   .read = [this] { readRecord(); },
                   .literalFields = {QStringLiteral("body")}});
}

void SmsHistoryModel::updateData()
{
    loadExisting();
}

void SmsHistoryModel::readRecord()
{
    const QVariantMap &row = recordData;
    m_apiVersion = row.value(QStringLiteral("apiVersion")).toString();
    m_direction = row.value(QStringLiteral("direction")).toString();
    m_errorCode = row.value(QStringLiteral("errorCode")).toString();
    m_errorMessage = row.value(QStringLiteral("errorMessage")).toString();
    m_from = row.value(QStringLiteral("sender")).toString();
    m_price = row.value(QStringLiteral("price")).toString();
    m_priceUnit = row.value(QStringLiteral("priceUnit")).toString();
    m_status = row.value(QStringLiteral("status")).toString();
    m_to = row.value(QStringLiteral("receiver")).toString();
    m_dateCreated = row.value(QStringLiteral("dateCreated")).toDateTime();
    m_dateSent = row.value(QStringLiteral("dateSent")).toDateTime();
    m_dateUpdated = row.value(QStringLiteral("dateUpdated")).toDateTime();
    m_userCreatedDate = row.value(QStringLiteral("dateUserCreated")).toDateTime();
    m_body = row.value(QStringLiteral("body")).toString();
    const QString userId = row.value(QStringLiteral("userId")).toString();
    const QString userName = row.value(QStringLiteral("user.name")).toString();
    m_user = userName.isEmpty() ? userId : userName;
    m_id = DB::ForeignKey(userId).text();
    // The load step emits dataChanged() next.
}

void SmsHistoryModel::saveItem()
{
    saveFinished(HttpResult());
}

#include "moc_smshistorymodel.cpp"
