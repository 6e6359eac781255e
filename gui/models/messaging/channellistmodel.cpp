/*
 * Holds the channel list and turns each operation on it into an HTTP request whose reply changes
 * the rows. Replies arrive later, when rows may have moved, so handlers carry channel ids and look
 * the row up again with getIndexById. Rows enter through insertChannel, change through
 * updateChannel or setRole, and leave through removeChannelRow, which also names the channel to
 * select next. Pushed events either patch one row or start a full refresh.
 */
#include "gui/models/messaging/channellistmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httpmanager.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "core/network/httpresultrow.h"
#include "core/rights/rightschecker.h"
#include "gui/models/messaging/httpchannelrequest.h"
#include "gui/models/messaging/membersmodel.h"

#include <QHash>
#include <QSet>
#include <QTimer>

namespace {

// The id switchToChannel carries when the last row has been removed and no channel is left to
// select.
constexpr uint kNoChannel = 4294967295u;

// A request that deletes itself after its reply, answered in `context`.
template <typename Request, typename Handler>
Request *newRequest(QObject *context, Handler handler)
{
    auto *request = new Request;
    request->setAutoDelete(true);
    // With `context` as the receiver, Qt drops the connection when the model is destroyed, so a
    // late reply never runs a handler that captured it.
    QObject::connect(request, &HttpRequest::finished, context, handler);
    return request;
}

QString idText(uint id)
{
    return QString::number(id);
}

// An invalid instant is not converted and gives a null date, which ChannelFilterModel sorts after
// the dated channels.
QDateTime serverDate(const QDateTime &instant)
{
    return instant.isValid() ? DateHelper::toServerDateTime(instant) : QDateTime();
}

} // namespace

ChannelListModel::ChannelListModel(QObject *parent)
    : ContactsModel(parent)
{
    // Both types are registered before the first refresh, whose reply rows are read back as
    // LastMessage and lists of ChannelMember.
    LastMessage::registerMetaTypes();
    ChannelMember::registerMetaTypes();
    connect(HttpManager::instance(), &HttpManager::newEvent, this, &ChannelListModel::handleEvents);
    refreshChannels();
}

void ChannelListModel::refreshChannels()
{
    // The old rows go at once, before the reply and even if the request fails. Each removal sends
    // switchToChannel, with kNoChannel when nothing is left.
    for (const QVariant &id : allIdentifiers())
        removeChannelRow(id.toUInt());
    auto *request = newRequest<HttpChannelRequest>(this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        // The rows listed now (those that appeared while the request was
        // pending), by id as text; the first row of an id is the one it names.
        const QVariantList before = allIdentifiers();
        QHash<QString, int> rows;
        rows.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const QString id = before.at(i).toString();
            if (!rows.contains(id))
                rows.insert(id, int(i));
        }
        QSet<QString> answered;
        // A reply without a parser counts as one without rows: nothing is added, and the rows in
        // `before` are removed below.
        const QHash<QString, int> columns =
            result.parser ? HttpResultRow::columnsOf(*result.parser) : QHash<QString, int>();
        const QList<QVariantList> replyRows = result.parser ? result.parser->rows() : QList<QVariantList>();
        for (const QVariantList &values : replyRows) {
            const HttpResultRow row(columns, values);
            const QString id = row.value(QStringLiteral("id")).toString();
            const auto known = rows.constFind(id);
            if (known != rows.constEnd()) {
                updateChannel(known.value(), row);
            } else {
                // New rows go to the end so that the row numbers kept in `rows` stay right during
                // the loop. Noting the new id as well makes a second reply row with that id update
                // the first instead of listing it twice.
                rows.insert(id, int(m_contacts.size()));
                insertChannel(int(m_contacts.size()), row);
            }
            answered.insert(id);
        }
        // Removal waits until the whole reply is merged: taking a row out shifts those below it,
        // and the numbers in `rows` would then point at other channels.
        for (const QVariant &id : before) {
            if (!answered.contains(id.toString()))
                removeChannelRow(id.toUInt());
        }
        emit loaded();
    });
    request->setQueryItems({});
    request->get(QStringLiteral("chat/channels"));
}

void ChannelListModel::insertChannel(int row, const HttpResultRow &map)
{
    Contact contact;
    const uint id = map.value(QStringLiteral("id")).toUInt();
    contact.identifiers = QVariant::fromValue(id);
    // Its members model is made when first asked for: a list of thousands of
    // channels makes none while it loads.
    const QList<ChannelMember> list = map.value(QStringLiteral("members")).value<QList<ChannelMember>>();
    // The record keeps the list itself until a members model exists; membersPending is what makes
    // membersOf look here.
    contact.members = list;
    contact.membersPending = true;
    contact.type = map.value(QStringLiteral("type")).toString();
    contact.unreadCount = map.value(QStringLiteral("unreadMessagesCount")).toUInt();
    contact.lastMessage = map.value(QStringLiteral("lastMessage")).value<LastMessage>().body;
    // The reply's own dates arrive on the server zone's wall clock already.
    contact.lastMessageDate = map.value(QStringLiteral("lastActivity")).toDateTime();
    contact.name = map.value(QStringLiteral("name")).toString();
    // A channel without a name of its own is shown by the names of its members.
    if (contact.name.isEmpty())
        contact.name = displayName(contact.type, list);
    beginInsertRows(QModelIndex(), row, row);
    m_contacts.insert(row, contact);
    endInsertRows();
    // The photo's reply finds its row by id, so it is requested only after the row is listed.
    if (contact.type == QLatin1String("DM"))
        requestPhoto(id, list);
}

void ChannelListModel::updateChannel(int row, const HttpResultRow &map)
{
    if (row < 0 || row >= m_contacts.size())
        return;
    const QModelIndex at = index(row);
    Contact &contact = m_contacts[row];
    // A record with neither a members model nor pending members keeps its name too, since the
    // fallback name is built from the members.
    if (membersOf(contact)) {
        const QList<ChannelMember> list = map.value(QStringLiteral("members")).value<QList<ChannelMember>>();
        // The list is written to the one place membersOf reads: the model once there is one, the
        // record before that.
        if (contact.membersModel)
            contact.membersModel->setMembers(list);
        else
            contact.members = list;
        QString name = map.value(QStringLiteral("name")).toString();
        if (name.isEmpty())
            name = displayName(map.value(QStringLiteral("type")).toString(), list);
        setData(at, name, NameRole);
    }
    const LastMessage last = map.value(QStringLiteral("lastMessage")).value<LastMessage>();
    setData(at, map.value(QStringLiteral("unreadMessagesCount")).toUInt(), UnreadCountRole);
    setData(at, last.body, LastMessageRole);
    // The newest message keeps its true instant: shown on the server zone's
    // wall clock like every other date of the list.
    setData(at, serverDate(last.createdDate), LastMessageDateRole);
}

QString ChannelListModel::displayName(const QString &type, const QList<ChannelMember> &members) const
{
    QStringList names;
    names.reserve(members.size());
    for (const ChannelMember &member : members)
        names.append(member.name);
    if (type == QLatin1String("DM") && !members.isEmpty()) {
        // In a DM the user's own name is left out. For user 7, members with userId 9 and 7 give
        // index 1, so the first name stays; 7 and 9 give index 0, and the second stays. When
        // neither test finds the user, the first name is dropped.
        const int mine =
            members.size() > 1 && uint(members.at(1).userId) == RightsChecker::instance().userId() ? 1 : 0;
        const QString dropped = names.at(mine);
        names.removeAll(dropped);
    }
    return names.join(QStringLiteral(", "));
}

const QList<ChannelMember> *ChannelListModel::membersOf(const Contact &contact)
{
    // The model comes first: once it exists, updateChannel no longer refreshes the record's own
    // list. The pointer refers into the record or its model, so it must not be kept across a
    // change to either.
    if (contact.membersModel)
        return &contact.membersModel->members();
    return contact.membersPending ? &contact.members : nullptr;
}

void ChannelListModel::requestPhoto(uint channelId, const QList<ChannelMember> &members)
{
    // The first member with a driver id supplies the picture; a DM between two users has none and
    // sends no request.
    const auto driver = std::find_if(members.cbegin(), members.cend(),
                                     [](const ChannelMember &member) { return member.driverId != 0; });
    if (driver == members.cend())
        return;
    auto *request = newRequest<HttpRequest>(this, [this, channelId](const HttpResult &result) {
        if (result.isSuccess() && channelId != 0) {
            // The row is looked up when the photo arrives, since channels may have been added or
            // removed meanwhile; if this one has gone, the photo is dropped.
            const int row = getIndexById(channelId);
            if (row >= 0)
                setData(index(row), result.data, IconRole);
        }
    });
    request->getMedia(QStringLiteral("drivers/%1/photo").arg(uint(driver->driverId)));
}

void ChannelListModel::removeChannelRow(uint channelId)
{
    const int row = getIndexById(channelId);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // The members model is deleted only when control returns to the event loop, so code still
    // using it further up the call stack does not lose it midway.
    if (MembersModel *members = m_contacts.at(row).membersModel)
        members->deleteLater();
    m_contacts.removeAt(row);
    endRemoveRows();
    uint next = kNoChannel;
    // The row that moved into the gap is selected, or the first row when the last was removed.
    // With rows A, B, C, removing B gives C and removing C gives A.
    if (!m_contacts.isEmpty())
        next = m_contacts.at(row < m_contacts.size() ? row : 0).identifiers.toUInt();
    emit switchToChannel(next, false);
}

void ChannelListModel::handleEvents(int action, QVariantMap data)
{
    if (action == 1121) {
        // The refresh runs from the event loop, after the signal that brought the event has
        // reached its other receivers, because it empties the list straight away.
        QTimer::singleShot(0, this, &ChannelListModel::refreshChannels);
        return;
    }
    if (action != 1120)
        return;
    const QVariantMap message = data.value(QStringLiteral("message")).toMap();
    const QDateTime createdDate = serverDate(message.value(QStringLiteral("createdDate")).toDateTime());
    const QString body = message.value(QStringLiteral("body")).toString();
    bool ok = false;
    // A missing or unreadable id also converts to 0, so `ok` is what tells it from a real number;
    // the signal below then carries 0.
    const uint channelId = message.value(QStringLiteral("chatChannelId")).toUInt(&ok);
    const int row = ok ? getIndexById(channelId) : -1;
    const QModelIndex at = row >= 0 ? index(row) : QModelIndex();
    setData(at, body, LastMessageRole);
    setData(at, createdDate, LastMessageDateRole);
    emit switchToChannel(ok ? channelId : 0, false);
    // The count is read after the signal, so it includes what a directly connected slot did: one
    // that calls markLastMessageAsRead leaves 0, and the message makes it 1.
    if (row >= 0)
        setData(at, uint(m_contacts.at(row).unreadCount + 1), UnreadCountRole);
}

void ChannelListModel::newDmChannel(uint id, bool isDriver)
{
    // The signed-in user always goes in by user id; the other party goes in by driver id or user
    // id, as `isDriver` says.
    QVariantList members{QVariantMap{{QStringLiteral("userId"), RightsChecker::instance().userId()}},
                         QVariantMap{{isDriver ? QStringLiteral("driverId") : QStringLiteral("userId"), id}}};
    createChannel(QStringLiteral("DM"), members);
}

// Creates a new channel from the members of the current one plus one more; the current channel
// itself stays as it is. Nothing happens if that channel isn't listed or has no known members.
void ChannelListModel::newMultiChannel(uint currentChannelId, int driverId, int userId)
{
    const int row = getIndexById(currentChannelId);
    const QList<ChannelMember> *current = row >= 0 ? membersOf(m_contacts.at(row)) : nullptr;
    if (!current)
        return;
    // The added member comes first. A non-zero driverId wins, and userId counts only when driverId
    // is 0.
    QVariantList members{driverId != 0 ? QVariantMap{{QStringLiteral("driverId"), driverId}}
                                       : QVariantMap{{QStringLiteral("userId"), userId}}};
    // Existing members follow the same rule. A member with driver id 5 is sent as driverId 5
    // whatever its user id, and one with driver id 0 is sent by user id.
    for (const ChannelMember &member : *current) {
        const uint driver = uint(member.driverId);
        members.append(driver != 0 ? QVariantMap{{QStringLiteral("driverId"), driver}}
                                   : QVariantMap{{QStringLiteral("userId"), uint(member.userId)}});
    }
    createChannel(QStringLiteral("Channel"), members);
}

void ChannelListModel::createChannel(const QString &type, const QVariantList &members)
{
    auto *request = newRequest<HttpChannelRequest>(this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        const QHash<QString, int> columns =
            result.parser ? HttpResultRow::columnsOf(*result.parser) : QHash<QString, int>();
        const QVariantList values =
            result.parser && !result.parser->rows().isEmpty() ? result.parser->rows().first() : QVariantList();
        const HttpResultRow row(columns, values);
        const uint id = row.value(QStringLiteral("id")).toUInt();
        // A channel already listed (a DM the pair has) is updated and selected,
        // never listed twice.
        if (const int listed = getIndexById(id); listed >= 0) {
            updateChannel(listed, row);
            emit switchToChannel(id, true);
            return;
        }
        // A new channel goes to the top of this model, whereas refreshChannels appends in reply
        // order; a ChannelFilterModel on top sorts by date regardless.
        insertChannel(0, row);
        emit newChannelCreated();
    });
    request->post(QStringLiteral("chat/channels"),
                  HttpParams{{QStringLiteral("type"), type},
                             {QStringLiteral("name"), QString()},
                             {QStringLiteral("members"), members}});
}

void ChannelListModel::appendMemberToChannel(uint channelId, uint memberId, bool isDriver)
{
    if (channelId == 0 || memberId == 0)
        return;
    auto *request = newRequest<HttpRequest>(this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        // The reply isn't used to patch the members; the whole list is read again. The refresh is
        // queued so that it starts after this reply's handler has returned.
        QTimer::singleShot(0, this, &ChannelListModel::refreshChannels);
    });
    request->post(QStringLiteral("chat/channels/%1/members").arg(idText(channelId)),
                  HttpParams{{isDriver ? QStringLiteral("driverId") : QStringLiteral("userId"), memberId}});
}

void ChannelListModel::removeMemberFromChannel(uint channelId, uint memberId)
{
    if (channelId == 0 || memberId == 0)
        return;
    auto *request = newRequest<HttpRequest>(this, [this, channelId, memberId](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        // Both the channel and the member are searched for now, not when the request was sent, as
        // either may have moved or gone by the time the server confirms.
        const int row = getIndexById(channelId);
        MembersModel *members = membersModelAt(row);
        if (!members)
            return;
        const int memberRow = members->rowOfMember(int(memberId));
        if (memberRow < 0)
            return;
        // The user id has to be read before the row is removed, because afterwards this index
        // stands for the next member or for none.
        const uint userId = members->data(members->index(memberRow), MembersModel::UserIdRole).toUInt();
        members->removeRows(memberRow, 1);
        // A user who left a channel no longer sees it, so the whole row goes, and removeChannelRow
        // moves the selection on.
        if (itsMe(userId))
            removeChannelRow(channelId);
    });
    request->deleteResource(QStringLiteral("chat/channels/%1/members/%2").arg(idText(channelId), idText(memberId)));
}

void ChannelListModel::renameChannel(uint channelId, const QString &name)
{
    if (channelId == 0)
        return;
    auto *request = newRequest<HttpRequest>(this, [this, channelId, name](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        // The new name appears only once the server has accepted it; after an error the old one is
        // still there and needs no undoing.
        setRole(channelId, name, NameRole);
    });
    request->put(QStringLiteral("chat/channels/%1").arg(idText(channelId)), HttpParams{{QStringLiteral("name"), name}});
}

void ChannelListModel::removeChannel(uint channelId)
{
    if (channelId == 0)
        return;
    auto *request = newRequest<HttpRequest>(this, [this, channelId](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        removeChannelRow(channelId);
    });
    request->deleteResource(QStringLiteral("chat/channels/%1").arg(idText(channelId)));
}

void ChannelListModel::updateLastMessage(uint channelId, const QString &body, const QDateTime &createdDate,
                                         bool useCurrentChannel)
{
    // The date is stored as passed, without serverDate, so the caller must give it on the same
    // server wall clock as the other dates.
    setRole(channelId, body, LastMessageRole);
    setRole(channelId, createdDate, LastMessageDateRole);
    emit switchToChannel(channelId, useCurrentChannel);
}

void ChannelListModel::markLastMessageAsRead(uint channelId)
{
    // Resets the count in the list only and sends nothing to the server; that request is made by
    // ChatConversationModel::markLastMessageAsRead.
    setRole(channelId, 0u, UnreadCountRole);
}

void ChannelListModel::setRole(uint channelId, const QVariant &value, int role)
{
    // A channel that is not listed is passed over silently, so callers needn't check first.
    const int row = getIndexById(channelId);
    if (row >= 0)
        setData(index(row), value, role);
}

int ChannelListModel::getIndexById(uint id) const
{
    for (qsizetype row = 0; row < m_contacts.size(); ++row) {
        bool ok = false;
        // A failed conversion yields 0, so without `ok` a search for id 0 would match a row whose
        // identifier isn't a number.
        if (m_contacts.at(row).identifiers.toUInt(&ok) == id && ok)
            return int(row);
    }
    return -1;
}

int ChannelListModel::getIndexByDriverId(uint driverId) const
{
    for (qsizetype row = 0; row < m_contacts.size(); ++row) {
        const Contact &contact = m_contacts.at(row);
        const QList<ChannelMember> *members = membersOf(contact);
        // Group channels are skipped even if the driver is in them: the search is for the direct
        // conversation. Pass a non-zero id, since members who aren't drivers carry 0.
        if (contact.type != QLatin1String("DM") || !members)
            continue;
        for (const ChannelMember &member : *members) {
            if (uint(member.driverId) == driverId)
                return int(row);
        }
    }
    return -1;
}

bool ChannelListModel::itsMe(uint userId) const
{
    return userId == RightsChecker::instance().userId();
}

#include "moc_channellistmodel.cpp"
