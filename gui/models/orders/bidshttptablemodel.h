#pragma once

#include "gui/models/tables/httptablelistmodel.h"

// The carriers' bids on the edited order ("orders/<id>/bids"), newest first.
class BidsHttpTableModel : public HttpTableListModel
{
    Q_OBJECT
public:
    explicit BidsHttpTableModel(QObject *parent = nullptr);

    // Binds the table to an order ("<table>/<id>/bids").
    void setForeignKey(const QString &table, const QString &id) override;

    // Whether the row's bid may be approved (is not approved) or rejected (is not
    // rejected); false outside the loaded rows.
    Q_INVOKABLE bool isApproveEnabled(int row) const;
    Q_INVOKABLE bool isRejectEnabled(int row) const;
    // The row's bid status (an OrderBidsModel::Status); -1 for a status text that names none.
    int bidStatus(int row) const;

protected:
    QStringList extraFields() const override;
};
