#pragma once

#include "core/network/httpresult.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QVariantMap>

// The signed-in user's notifications for the bell: pages of 10 from
// "notifications" (newest on top, older pages below), new ones pushed as event
// 1100 (on top, with a tray message), marks sent to the server. The unread
// count is the model's own (the server's once, then its own steps) and reaches
// the tray and the taskbar through ConfigurationManager.
class NotificationsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(uint unreadCount READ unreadCount WRITE setUnreadCount NOTIFY unreadCountChanged)
public:
    enum Roles { MessageRole = Qt::UserRole + 1, DateRole, IdRole, WasReadRole };
    Q_ENUM(Roles)

    struct Notification
    {
        QString message;
        QDateTime date;
        quint32 id = 0;
        bool wasRead = false;

        static Notification fromMap(const QVariantMap &map);
    };

    explicit NotificationsModel(QObject *parent = nullptr);

    uint unreadCount() const { return m_unreadCount; }
    void setUnreadCount(uint count);
    int page() const { return m_page; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // oldest: ask for the next older page (appended); otherwise page 1 (new rows on top).
    Q_INVOKABLE void getNotifications(bool oldest);
    Q_INVOKABLE void getNotifications() { getNotifications(false); }
    Q_INVOKABLE void markAsRead(uint id);
    Q_INVOKABLE void markAllAsRead();

    // The rows of a page reply whose ids no held row has, in reply order (the
    // reply is not compared with itself).
    QList<Notification> newRows(const HttpResult &result) const;

public slots:
    void handleEvents(int action, QVariantMap data);

signals:
    void error(QString errorText);
    void unreadCountChanged(uint count);

private:
    void unreadCountReceived(const HttpResult &result);
    void pageReceived(const HttpResult &result, bool oldest);

    QList<Notification> m_rows;
    QSet<quint32> m_heldIds;
    int m_page = 1;
    uint m_unreadCount = 0;
};
