#pragma once

#include "core/messaging/channelmember.h"
#include "core/messaging/lastmessage.h"
#include "gui/models/messaging/contactsmodel.h"

#include <QVariantMap>

class HttpResultRow;

class HttpResult;

// The chat channels of the signed-in user: loaded at construction, kept
// current by the pushed events 1120 (a new message) and 1121 (channels
// changed), and the channel operations of the chat page.
class ChannelListModel : public ContactsModel
{
    Q_OBJECT
public:
    using LastMessage = ::LastMessage;

    explicit ChannelListModel(QObject *parent = nullptr);

    Q_INVOKABLE void newDmChannel(uint id, bool isDriver = false);
    Q_INVOKABLE void newMultiChannel(uint currentChannelId, int driverId, int userId);
    Q_INVOKABLE void appendMemberToChannel(uint channelId, uint memberId, bool isDriver = false);
    Q_INVOKABLE void removeMemberFromChannel(uint channelId, uint memberId);
    Q_INVOKABLE void renameChannel(uint channelId, const QString &name);
    Q_INVOKABLE void removeChannel(uint channelId);
    Q_INVOKABLE void updateLastMessage(uint channelId, const QString &body, const QDateTime &createdDate,
                                       bool useCurrentChannel = false);
    Q_INVOKABLE void markLastMessageAsRead(uint channelId);
    Q_INVOKABLE int getIndexById(uint id) const;
    Q_INVOKABLE int getIndexByDriverId(uint driverId) const;
    Q_INVOKABLE bool itsMe(uint userId) const;

signals:
    void error(QString errorText);
    void loaded();
    void newChannelCreated();
    void switchToChannel(uint channelId, bool useCurrentChannel);

public slots:
    void refreshChannels();
    void handleEvents(int action, QVariantMap data);

private:
    void createChannel(const QString &type, const QVariantList &members);
    void insertChannel(int row, const HttpResultRow &map);
    void updateChannel(int row, const HttpResultRow &map);
    void removeChannelRow(uint channelId);
    void requestPhoto(uint channelId, const QList<ChannelMember> &members);
    QString displayName(const QString &type, const QList<ChannelMember> &members) const;
    // The record's members, wherever they are held; null for a record without.
    static const QList<ChannelMember> *membersOf(const Contact &contact);
    void setRole(uint channelId, const QVariant &value, int role);
};
