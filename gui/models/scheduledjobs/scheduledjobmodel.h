#pragma once

#include "core/network/httpresult.h"
#include "gui/models/edit/editmodel.h"
#include "gui/tools/scheduledjobs/scheduledjobmanager.h"

#include <QDateTime>
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QPointer>
#include <QStringList>

#include <functional>


// The editor of one scheduled job ("scheduled-jobs/<id>"): its planned moment,
// and the items it will send or export, shown as a table of the items' list
// filtered to the job's ids. Only a Scheduled job can change; the client never
// creates one. Enumerations arrive as key names and go out as integers.
class ScheduledJobModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *itemsTableModel READ itemsTableModel WRITE setItemsTableModel NOTIFY dataChanged)
    Q_PROPERTY(QString itemsEditName READ itemsEditName NOTIFY dataChanged)
    Q_PROPERTY(QString itemsTableName READ itemsTableName WRITE setItemsTableName NOTIFY dataChanged)
    Q_PROPERTY(QDateTime scheduledFor READ scheduledFor WRITE setScheduledFor NOTIFY dataChanged)
    Q_PROPERTY(ScheduledJobManager::Type type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(ScheduledJobManager::Status status READ status WRITE setStatus NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId NOTIFY dataChanged)
public:
    explicit ScheduledJobModel(QObject *parent = nullptr);

    TableModel *itemsTableModel() const { return m_itemsTableModel; }
    void setItemsTableModel(TableModel *model);
    // The editor name of one item: "orders" for "orders_accounting", else the table name.
    QString itemsEditName() const;
    QString itemsTableName() const { return m_itemsTableName; }
    void setItemsTableName(const QString &name);
    QDateTime scheduledFor() const { return m_scheduledFor; }
    void setScheduledFor(const QDateTime &date);
    ScheduledJobManager::Type type() const { return m_type; }
    void setType(ScheduledJobManager::Type type);
    ScheduledJobManager::Status status() const { return m_status; }
    void setStatus(ScheduledJobManager::Status status);
    ScheduledJobManager::Action action() const { return m_action; }
    QString companyId() const { return m_companyId; }
    TableFilterModel *itemsFilter() const { return m_itemsFilter; }

    // The clock validation compares with (the server's current time by default).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    Q_INVOKABLE void removeCheckedItems();
    Q_INVOKABLE void removeItem(const QString &id);
    Q_INVOKABLE void addItems(const QStringList &ids);
    Q_INVOKABLE void validate() override;

    // {"ids": [...]} with each id as a JSON integer; an id that is empty or no
    // number after the id rule is left out; no ids at all give an empty object.
    static QVariantMap idsBody(const QStringList &ids);
    // Filters table to the ids (one "ID" "IN" condition, a new filter owned by
    // the table) and reloads it; returns the filter. Nothing without a table.
    static TableFilterModel *applyItemIds(TableModel *table, const QVariant &ids);

protected:
    void loadExisting() override;
    void saveItem() override;

private:
    QString jobPath() const;
    void sendIds(const QString &path, const QStringList &ids);
    void itemsReplied(const HttpResult &result);
    void readRecord();

    QPointer<TableFilterModel> m_itemsFilter;
    QPointer<TableModel> m_itemsTableModel;
    QString m_itemsTableName;
    QDateTime m_scheduledFor;
    ScheduledJobManager::Type m_type = ScheduledJobManager::Type::None;
    ScheduledJobManager::Status m_status = ScheduledJobManager::Status::None;
    ScheduledJobManager::Action m_action = ScheduledJobManager::Action::None;
    QString m_companyId;
    std::function<QDateTime()> m_clock;
};
