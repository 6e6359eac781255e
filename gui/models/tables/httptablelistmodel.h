#pragma once

#include "core/network/rowannotation.h"
#include "gui/models/tables/httptablemodel.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

class HttpListRequest;
class HttpRequest;
#include "gui/models/tables/tablefiltermodel.h"

// One page of a server collection from its list endpoint ("<path>/list"): the
// table's page, page size, shown columns, sort, fixed filter, quick filter and
// active-only switch become the list query; the reply's rows, total, colours and
// tool tips are taken as they are. Also refreshes a counter of the parent record,
// deletes rows and exports the whole filtered list through a server job.
// A row holds the shown columns' values (in the order of activeColumns()) followed
// by the extra fields.
class HttpTableListModel : public HttpTableModel
{
    Q_OBJECT
    Q_PROPERTY(bool hasActiveOnlyFilter READ hasActiveOnlyFilter NOTIFY activeOnlyChanged)
    Q_PROPERTY(bool useHttpExport READ useHttpExport WRITE setUseHttpExport NOTIFY useHttpExportChanged)
    Q_PROPERTY(bool activeOnly READ activeOnly WRITE setActiveOnly NOTIFY activeOnlyChanged)
    Q_PROPERTY(bool skipCount READ skipCount WRITE setSkipCount NOTIFY skipCountChanged)
    Q_PROPERTY(bool isExraFilterSet READ isExraFilterSet WRITE setIsExraFilterSet NOTIFY isExraFilterSetChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QString messageForEmptyResult READ messageForEmptyResult WRITE setMessageForEmptyResult NOTIFY
                   messageForEmptyResultChanged)
    Q_PROPERTY(TableFilterModel *filterModel READ filterModel WRITE setFilterModel NOTIFY filterModelChanged)
public:
    explicit HttpTableListModel(const QString &tableName, QObject *parent = nullptr);
    HttpTableListModel(const QString &tableName, HttpListRequest *request, QObject *parent = nullptr);

    bool hasActiveOnlyFilter() const { return !m_activeOnlyColumn.isEmpty(); }
    bool useHttpExport() const { return m_useHttpExport; }
    void setUseHttpExport(bool on);
    bool activeOnly() const { return m_activeOnly; }
    void setActiveOnly(bool on);
    bool skipCount() const { return m_skipCount; }
    void setSkipCount(bool skip);
    bool isExraFilterSet() const { return m_isExraFilterSet; }
    void setIsExraFilterSet(bool set);
    int page() const { return m_page; }
    void setPage(int page);
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    QString messageForEmptyResult() const { return m_messageForEmptyResult; }
    void setMessageForEmptyResult(const QString &message);
    TableFilterModel *filterModel() const { return m_filterModel; }
    void setFilterModel(TableFilterModel *model);
    QString sortName() const { return m_sortName; }

    void setActiveOnlyFilter(bool on, const QString &column);
    void setCounterTab(const QString &tab) { m_counterTab = tab; }
    void setCounterTable(const QString &table) { m_counterTable = table; }
    void setDistinct(bool distinct) { m_distinct = distinct; }
    // Sets the row id name without its change signal ("zip" for zip codes).
    void initRowIdName(const QString &name) { m_rowIdName = name; }
    // The n-th extra field of a loaded row; invalid outside the rows.
    QVariant extraValue(int row, int n) const;

    Q_INVOKABLE void removeRow(int row) { removeRow(row, QModelIndex()); }
    QString rowColor(int row) const override;
    QString columnColor(int row, int visualColumn) const override;
    QString rowToolTip(int row) const override;
    QString columnToolTip(int row, int visualColumn) const override;
    // The header click: selects again when the column or order changed.
    Q_INVOKABLE void sort(int visualColumn, Qt::SortOrder order = Qt::AscendingOrder) override;
    void setSort(int visualColumn, Qt::SortOrder order) override;
    void setSort(const QString &name, Qt::SortOrder order) override;
    using TableModel::setSort;
    QString rowId(int row, bool useOffset) const override;
    using TableModel::rowId;
    int sortColumn() const override;
    bool sortsByHiddenColumn() const override;

    // Exports the whole filtered list through a server job into fileUrl.
    Q_INVOKABLE void httpExport(const QUrl &fileUrl, int itemsToExport, int startPage, const QString &fileType,
                                const QString &fileName);
    Q_INVOKABLE void cancelExport();
    Q_INVOKABLE void showFolder(const QString &path);
    Q_INVOKABLE void openFile(const QString &path);

    // The list query: the subclass's items, the page, then the table's state.
    QUrlQuery listQuery(int page, int limit, const QStringList &fields) const;

public slots:
    void select() override;

protected slots:
    void processList(HttpResult result) override;

public:
    // Deletes the row's record on the server; ids that cannot name a record send nothing.
    Q_INVOKABLE virtual void removeRow(int row, const QModelIndex &parent);

    // Lists the children ("comments", "files", ...) of the record id in table, counted
    // under the tab of that name; an id that cannot name a record changes nothing.
    void setParentRecord(const QString &table, const QString &id, const QString &children);

protected:
    // The server path of the record id names in this list's collection; empty while
    // id cannot name a record or the list has no path.
    QString recordPath(const QString &id) const;
    // Deletes the resource at target; the list is read again on success, a failure goes to error().
    void deleteAndSelect(const QString &target);
    // Downloads the media at target into fileName; a failed download or write goes to error(),
    // so a user never believes a file was saved.
    void downloadMedia(const QString &target, const QString &fileName);
    // Writes data as the whole content of path; false for no bytes or a path that
    // names no writable file.
    static bool writeWhole(const QString &path, const QByteArray &data);
    // Reads the whole local file at url into data with its bare name; a folder or
    // an unreadable file goes to error() and answers false.
    bool readLocalFile(const QString &url, QString &name, QByteArray &data);

    virtual QList<QPair<QString, Qt::SortOrder>> extraSortItems() const;
    virtual QUrlQuery extraQuery() const;
    virtual QStringList extraFields() const;

    int sourceRow(int viewRow) const override { return viewRow; }
    int sourceColumn(int visualColumn) const override { return visualColumn; }
    QAbstractItemModel *valueColumns() const override;

signals:
    void activeOnlyChanged(bool activeOnly);
    void filterModelChanged();
    void filterChanged();
    void messageForEmptyResultChanged();
    void pageChanged();
    void isExraFilterSetChanged();
    void useHttpExportChanged();
    void exportProgressChanged(int progress);
    void exportFinished(QString path);
    void exportError(QString error);
    void skipCountChanged();

private:
    void init();
    std::optional<QString> storedRowId(int row) const;
    void refreshCounter();
    void processCounters(const HttpResult &result);
    void selectIfPending();
    bool requestsIdle() const;
    QStringList shownNames() const;
    QStringList sortItems() const;
    QStringList searchItems() const;
    QString annotationText(const QMap<int, RowAnnotation> &annotations, int row, int visualColumn) const;

    HttpRequest *m_counters = nullptr;
    QPointer<HttpListRequest> m_export;
    QPointer<TableFilterModel> m_filterModel;
    QString m_counterRequestPath;
    QMap<int, RowAnnotation> m_toolTips;
    QMap<int, RowAnnotation> m_colors;
    QString m_sortName;
    QString m_filter;
    QString m_activeOnlyColumn;
    QString m_messageForEmptyResult;
    QString m_counterTab;
    QString m_counterTable;
    int m_page = 1;
    bool m_skipCount = false;
    bool m_activeOnly = false;
    bool m_isExraFilterSet = false;
    bool m_distinct = false;
    bool m_useHttpExport = false;
};
