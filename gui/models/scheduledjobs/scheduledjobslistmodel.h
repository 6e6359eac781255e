#pragma once

#include "core/network/httpresult.h"
#include "gui/models/tables/httptablelistmodel.h"

#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QPointer>


// The full list of scheduled jobs ("scheduled-jobs"), which also knows the
// items of one selected job as a table of their own (the "items" column opens
// that table). Without an items table, the job replies leave everything alone.
class ScheduledJobsListModel : public HttpTableListModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *itemsTableModel READ itemsTableModel NOTIFY itemsTableChanged)
    Q_PROPERTY(TableFilterModel *itemsTableFilters READ itemsTableFilters NOTIFY selectedJobIdChanged)
    Q_PROPERTY(QString itemsTable READ itemsTable WRITE setItemsTable NOTIFY itemsTableChanged)
    Q_PROPERTY(QString selectedJobId READ selectedJobId WRITE setSelectedJobId NOTIFY selectedJobIdChanged)
public:
    explicit ScheduledJobsListModel(QObject *parent = nullptr);

    TableModel *itemsTableModel() const { return m_itemsTableModel; }
    TableFilterModel *itemsTableFilters() const { return m_itemsTableFilters; }
    QString itemsTable() const { return m_itemsTable; }
    // A new items table of the catalogue for name, loaded at once.
    void setItemsTable(const QString &name);
    QString selectedJobId() const { return m_selectedJobId; }
    // Stores the id (after the id rule) and fetches the job's item ids.
    void setSelectedJobId(const QString &id);

    Q_INVOKABLE void removeItem(const QString &itemId);

signals:
    void itemsTableChanged();
    void selectedJobIdChanged();

private:
    // Applies "jobParams.ids" of a successful reply, or lets the items table report the error.
    void applyReply(const HttpResult &result);

    QPointer<TableFilterModel> m_itemsTableFilters;
    QPointer<TableModel> m_itemsTableModel;
    QString m_itemsTable;
    QString m_selectedJobId;
};
