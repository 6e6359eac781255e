/*
 * Keeps a notification list in step with paged HTTP replies and pushed events. Construction asks
 * for the unread count, and a successful reply to that requests the first page. Both insert paths,
 * pageReceived() and handleEvents(), record the ids of their rows in m_heldIds, which newRows()
 * uses to drop rows that a later page repeats. Read marks reach the rows only after the server has
 * confirmed them. Count changes go through setUnreadCount(), whose signal is relayed to
 * ConfigurationManager.
 */
#include "gui/models/notifications/notificationsmodel.h"

#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/settings/configurationmanager.h"

#include <QCoreApplication>
#include <QTextDocumentFragment>

namespace {

constexpr int kNewNotificationEvent = 1100;
const QString kPageSize = QStringLiteral("10");

} // namespace

// A missing key falls back to an empty text, an invalid date, 0 or false. The date may arrive as a
// ready QDateTime or as ISO text, depending on where the map comes from, and text that does not
// parse leaves it invalid.
NotificationsModel::Notification NotificationsModel::Notification::fromMap(const QVariantMap &map)
{
    Notification row;
    row.message = map.value(QStringLiteral("message")).toString();
    const QVariant date = map.value(QStringLiteral("date"));
    if (date.metaType().id() == QMetaType::QDateTime)
        row.date = date.toDateTime();
    else
        row.date = QDateTime::fromString(date.toString(), Qt::ISODateWithMs);
    row.id = map.value(QStringLiteral("id")).toUInt();
    row.wasRead = map.value(QStringLiteral("wasRead")).toBool();
    return row;
}

NotificationsModel::NotificationsModel(QObject *parent)
    : QAbstractListModel(parent)
{
    if (HttpManager *manager = HttpManager::instance())
        connect(manager, &HttpManager::newEvent, this, &NotificationsModel::handleEvents);
    // Connected before the count is requested, so the first count from the server is relayed as
    // well.
    connect(this, &NotificationsModel::unreadCountChanged, &ConfigurationManager::instance(),
            &ConfigurationManager::countNotificationsChanged);

    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &NotificationsModel::unreadCountReceived);
    request->get(QStringLiteral("notifications/unread-count"));
}

void NotificationsModel::setUnreadCount(uint count)
{
    // An unchanged count stays silent: a first server count of 0 equals the initial value and
    // emits nothing.
    if (m_unreadCount == count)
        return;
    m_unreadCount = count;
    emit unreadCountChanged(count);
}

int NotificationsModel::rowCount(const QModelIndex &) const
{
    return int(m_rows.size());
}

QVariant NotificationsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Notification &row = m_rows.at(index.row());
    switch (role) {
    case MessageRole:
        return row.message;
    case DateRole:
        return row.date;
    case IdRole:
        return row.id;
    case WasReadRole:
        return row.wasRead ? 1 : 0;
    default:
        return {};
    }
}

bool NotificationsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // For WasReadRole data() gives 1 or 0, which compares equal to the matching bool. A row
    // already marked is therefore left alone, and marking all rows signals just those that change.
    if (value == data(index, role))
        return false;
    if (index.isValid() && index.row() >= 0 && index.row() < m_rows.size() && role == WasReadRole)
        m_rows[index.row()].wasRead = value.toBool();
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> NotificationsModel::roleNames() const
{
    return {{MessageRole, "message"}, {DateRole, "date"}, {IdRole, "id"}, {WasReadRole, "wasRead"}};
}

void NotificationsModel::unreadCountReceived(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        return;
    }
    setUnreadCount(result.firstRow().value(QStringLiteral("count")).toUInt());
    getNotifications(false);
}

void NotificationsModel::getNotifications(bool oldest)
{
    // A request for page 1 leaves m_page alone, so refreshing the top does not disturb the paging
    // through older rows. Since m_page starts at 1, the first request for older rows asks for page
    // 2.
    int page = 1;
    if (oldest)
        page = ++m_page;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The direction is captured with the request, because the reply itself does not tell which end
    // of the list it belongs to. With the model as context, a reply after its destruction is
    // dropped.
    connect(request, &HttpRequest::finished, this, [this, oldest](const HttpResult &result) { pageReceived(result, oldest); });
    request->setQueryItems({{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), kPageSize}});
    request->get(QStringLiteral("notifications"));
}

QList<NotificationsModel::Notification> NotificationsModel::newRows(const HttpResult &result) const
{
    QList<Notification> batch;
    if (!result.parser)
        return batch;
    const QStringList fields = result.parser->fields();
    const int idColumn = int(fields.indexOf(QStringLiteral("id")));
    for (int i = 0; i < result.parser->rows().size(); ++i) {
        const QVariantList &values = result.parser->rows().at(i);
        // The id is read straight from its column, so a held row is skipped before its map is
        // built.
        const quint32 id = idColumn >= 0 ? values.value(idColumn).toUInt() : 0;
        if (m_heldIds.contains(id))
            continue;
        batch.append(Notification::fromMap(result.parser->rowMap(i)));
    }
    return batch;
}

void NotificationsModel::pageReceived(const HttpResult &result, bool oldest)
{
    // A successful but empty page ends here without an error, as happens past the last page.
    if (!result.isSuccess() || result.items().isEmpty()) {
        if (!result.errorString().isEmpty())
            emit error(result.errorString());
        return;
    }
    const QList<Notification> batch = newRows(result);
    if (batch.isEmpty())
        return;
    // The range given to beginInsertRows() is inclusive: with 20 rows held, 10 older ones take
    // rows 20 to 29, while 10 newer ones take 0 to 9 and push the rest down.
    const int first = oldest ? int(m_rows.size()) : 0;
    beginInsertRows(QModelIndex(), first, first + int(batch.size()) - 1);
    if (oldest)
        m_rows.append(batch);
    else
        m_rows = batch + m_rows;
    for (const Notification &row : batch)
        m_heldIds.insert(row.id);
    endInsertRows();
}

void NotificationsModel::handleEvents(int action, QVariantMap data)
{
    if (action != kNewNotificationEvent)
        return;
    const Notification row = Notification::fromMap(data);
    beginInsertRows(QModelIndex(), 0, 0);
    // The row goes in between the begin and end calls, as Qt's model contract requires. The count
    // follows, so its listeners already find the new row in the list.
    m_rows.prepend(row);
    m_heldIds.insert(row.id);
    endInsertRows();
    setUnreadCount(m_unreadCount + 1);
    emit ConfigurationManager::instance().showNotification(
        QCoreApplication::applicationName(), QTextDocumentFragment::fromHtml(row.message).toPlainText());
}

void NotificationsModel::markAsRead(uint id)
{
    if (id == 0)
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The row need not be loaded: the unread count covers notifications beyond the held pages, so
    // it steps down even when the loop finds no match.
    connect(request, &HttpRequest::finished, this, [this, id](const HttpResult &result) {
        if (!result.isSuccess())
            return;
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows.at(i).id == id) {
                setData(index(i), true, WasReadRole);
                break;
            }
        }
        // The count never goes below 0, even when the server's count was lower.
        if (m_unreadCount > 0)
            setUnreadCount(m_unreadCount - 1);
    });
    request->get(QStringLiteral("notifications/%1/read").arg(id));
}

void NotificationsModel::markAllAsRead()
{
    if (m_unreadCount == 0)
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The rows change before the count, so listeners to the count see them already marked. A
    // failed reply leaves both as they were.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess())
            return;
        for (int i = 0; i < m_rows.size(); ++i)
            setData(index(i), true, WasReadRole);
        setUnreadCount(0);
    });
    request->get(QStringLiteral("notifications/read-all"));
}

#include "moc_notificationsmodel.cpp"
