#include "gui/models/messaging/smscontactsmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultrow.h"

#include <QHash>

SmsContactsModel::SmsContactsModel(const QString &source, QObject *parent)
    : ContactsModel(parent)
    , m_source(source)
{
}

void SmsContactsModel::selectUnreadCount()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &SmsContactsModel::handleUnreadCount);
    request->setQueryItems({{QStringLiteral("source"), m_source}});
    request->get(QStringLiteral("text-messages/unread-count"));
}

void SmsContactsModel::takeContacts(QList<Contact> contacts)
{
    beginResetModel();
    m_contacts = std::move(contacts);
    endResetModel();
    if (!m_contacts.isEmpty())
        selectUnreadCount();
}

void SmsContactsModel::handleUnreadCount(const HttpResult &result)
{
    // A failed poll counts as one without rows: the next one repairs the counters.
    QHash<QString, quint32> counts;
    if (result.isSuccess() && result.parser) {
        const QHash<QString, int> columns = HttpResultRow::columnsOf(*result.parser);
        for (const QVariantList &values : result.parser->rows()) {
            const HttpResultRow row(columns, values);
            bool ok = false;
            const quint32 count = row.value(QStringLiteral("count")).toUInt(&ok);
            counts.insert(row.value(QStringLiteral("phoneNumber")).toString(), ok ? count : 0);
        }
    }
    for (Contact &contact : m_contacts) {
        quint32 sum = 0;
        for (const QString &phone : contact.identifiers.toStringList())
            sum += counts.value(phone);
        contact.unreadCount = sum;
    }
    if (!m_contacts.isEmpty())
        emit dataChanged(index(0), index(int(m_contacts.size()) - 1), {UnreadCountRole});
    HttpScheduler *scheduler = HttpScheduler::instance();
    scheduler->stop(m_pollTimer);
    m_pollTimer = scheduler->start(kPollIntervalMs, this, [this]() { selectUnreadCount(); });
}

#include "moc_smscontactsmodel.cpp"
