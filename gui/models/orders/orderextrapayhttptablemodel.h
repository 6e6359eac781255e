#pragma once

#include "gui/models/tables/httptablelistmodel.h"

// The extra pay granted to drivers for the edited order ("orders/<id>/driver-charges"),
// newest first.
class OrderExtraPayHttpTableModel : public HttpTableListModel
{
    Q_OBJECT
public:
    explicit OrderExtraPayHttpTableModel(QObject *parent = nullptr);

    // Binds the table to an order ("<table>/<id>/driver-charges", tab "extraPays").
    void setForeignKey(const QString &table, const QString &id) override;

    // The row's driver; 0 outside the loaded rows.
    Q_INVOKABLE uint driverId(int row) const;

protected:
    QStringList extraFields() const override;
};
