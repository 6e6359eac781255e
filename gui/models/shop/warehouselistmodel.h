#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPair>

class HttpResult;

// Every warehouse (id and name) behind a blank entry with the id "0", read once
// when the model is made; the stock page's warehouse selector.
class WarehouseListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum WarehouseRoles {
        NameRole = Qt::UserRole + 1,
        IdRole,
    };
    Q_ENUM(WarehouseRoles)

    explicit WarehouseListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The first row whose id is exactly `warehouseId`; -1 when none is.
    Q_INVOKABLE int getRowIndex(const QString &warehouseId) const;

private:
    void processReply(const HttpResult &result);

    QList<QPair<QString, QString>> m_rows; // id, name
};
