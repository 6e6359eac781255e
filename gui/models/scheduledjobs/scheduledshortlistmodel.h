/*
 * Declares a list model that is loaded on request: set type and action, then call select(), and
 * the rows arrive later with the reply. The two values exist twice, as enums for C++ callers and
 * as plain numbers for the properties, over the same members.
 */
#pragma once

#include "core/network/httpresult.h"
#include "gui/tools/scheduledjobs/scheduledjobmanager.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>

// The latest scheduled jobs of one type and action for the "Scheduled" button's
// popup ("scheduled-jobs/short-list"). A reply without rows keeps the rows shown.
class ScheduledShortListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int type READ typeValue WRITE setTypeValue)
    Q_PROPERTY(int action READ actionValue WRITE setActionValue)
public:
    // Starts above Qt::UserRole to keep clear of Qt's own roles.
    enum Roles { MessageRole = Qt::UserRole + 1, DateRole, IdRole, StatusRole };
    Q_ENUM(Roles)

    struct ScheduledItem
    {
        QString message;
        QDateTime date;
        quint32 id = 0;
        quint32 status = 0;
    };

    explicit ScheduledShortListModel(QObject *parent = nullptr);

    ScheduledJobManager::Type type() const { return m_type; }
    // Stores the value without loading; the rows still belong to the earlier type until select()
    // is answered.
    void setType(ScheduledJobManager::Type type) { m_type = type; }
    ScheduledJobManager::Action action() const { return m_action; }
    void setAction(ScheduledJobManager::Action action) { m_action = action; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void select();

signals:
    void error(QString errorText);

private:
    int typeValue() const { return int(m_type); }
    // The number is cast as it comes, so it has to be a value of the enum.
    void setTypeValue(int type) { m_type = static_cast<ScheduledJobManager::Type>(type); }
    int actionValue() const { return int(m_action); }
    void setActionValue(int action) { m_action = static_cast<ScheduledJobManager::Action>(action); }
    void replied(const HttpResult &result);

    QList<ScheduledItem> m_rows;
    ScheduledJobManager::Type m_type = ScheduledJobManager::Type::None;
    ScheduledJobManager::Action m_action = ScheduledJobManager::Action::None;
};
