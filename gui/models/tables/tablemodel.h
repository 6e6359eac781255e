#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

class ActiveColumnsModel;
class ColumnsModel;

// The table under every list: rows of values shown under a set of column
// definitions. A view's column n is the n-th shown column (row n of activeColumns()).
class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TableModel(QObject *parent = nullptr);

    // Installs the columns (taken as a child when they have no parent) and the
    // proxy of the shown ones.
    void setColumns(ColumnsModel *columns);
    Q_INVOKABLE ColumnsModel *columns() const { return m_columns; }
    Q_INVOKABLE ActiveColumnsModel *activeColumns() const { return m_activeColumns; }

    // Replaces all rows; a row's values follow the order of the column definitions.
    void setRows(const QList<QList<QVariant>> &rows);

    Q_INVOKABLE int rowCount(const QModelIndex &parent = {}) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Horizontal: the column's title (display role) and its width as a size hint.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // The shown form of a stored value of a visual column.
    virtual QVariant formatValue(int visualColumn, const QVariant &value) const;
    virtual QString headerTitle(int visualColumn) const;
    // Index into a row's values of a visual column.
    virtual int sourceColumn(int visualColumn) const;

private:
    QList<QList<QVariant>> m_storedRows;
    ColumnsModel *m_columns = nullptr;
    ActiveColumnsModel *m_activeColumns = nullptr;
};
