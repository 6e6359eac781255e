#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include "gui/models/tables/activecolumnsmodel.h"

// The shown columns of a table as the columns of one row, for a view's header row.
class HeaderTableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(ActiveColumnsModel *model READ model WRITE setModel NOTIFY modelChanged)
public:
    explicit HeaderTableModel(QObject *parent = nullptr);

    ActiveColumnsModel *model() const;
    void setModel(ActiveColumnsModel *model);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // Cell (0, n) is row n of the source; 0 without a source.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void modelChanged();

private:
    // Whether a view's header cells of the one model fit the other's columns as they are.
    static bool sameCells(const ActiveColumnsModel *from, const ActiveColumnsModel *to);
    void watch();

    QPointer<ActiveColumnsModel> m_model;
};
