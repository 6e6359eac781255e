#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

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
    Q_INVOKABLE int indexById(int id) const;
    // Moves count columns from position from so that they start at to; saves the layout.
    Q_INVOKABLE void move(int from, int to, int count);
    // Back to the definitions' visibility, widths, sort and order; then resetSort().
    Q_INVOKABLE void reset();
    // Shows every optional column when one is hidden, else hides them (the columns
    // dialog's check-all box).
    Q_INVOKABLE void checkAll();

    // Names of the shown columns in list order.
    QStringList activeColumnNames() const;
    // Names of the shown columns by their place in the user's order.
    QStringList orderedActiveColumnNames() const;
    // The current index of the first sorted column; -1 when none.
    int sortedColumnIndex() const;
    // The list position of the first sorted column; -1 when none.
    int sortedColumnRow() const;

    // What a header row shows of the columns, read in one pass: "width" (the shown
    // columns' widths, each at least 31), "sortColumn" (the shown place of the last
    // sorted shown column, -1 when none; never with ignoreSort), "sortOrder" (its order),
    // "hiddenSorted" (a hidden column is sorted; never with ignoreSort) and "widths"
    // (each shown column's own width, in order).
    Q_INVOKABLE QVariantMap headerLayout(bool ignoreSort) const;

    // The layout as the column state string, through stateChanged().
    void saveState();
    // Applies a column state string; parts for unknown ids are ignored.
    void restoreState(const QString &state);
    void sortByCurrentIndex();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged(QString opts);
    void resetSort();

private:
    // Changes one column; false when the change is refused or the role is not written.
    bool applyData(int row, const QVariant &value, int role);
    void queueSave();

    QList<SqlTableColumn *> m_columns;
};
