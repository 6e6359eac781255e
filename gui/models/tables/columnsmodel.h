#pragma once

#include <QAbstractListModel>
#include <QList>

class SqlTableColumn;

// The column definitions of one table, one row per column, in display order.
class ColumnsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum ColumnRoles {
        TitleRole = Qt::UserRole + 1,
        NameRole,
        WidthRole,
        HiddenRole,
        TypeRole,
        PrecisionRole,
        RequiredRole,
        SelectableRole,
        IdRole,
        SortableRole,
        ToolTipRole,
        BaseIndexRole,
        SearchRole,
        SortedColumnRole,
        SortOrderRole,
        SearchableRole,
        DefaultSortedColumnRole,
        DefaultSortOrderRole,
        ShowTotal,
        ShowAverage,
        ExportableRole,
    };
    Q_ENUM(ColumnRoles)

    explicit ColumnsModel(QObject *parent = nullptr);

    // Takes the column as a child; an id of -1 becomes its position.
    void append(SqlTableColumn *column);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SqlTableColumn *> m_columns;
};
