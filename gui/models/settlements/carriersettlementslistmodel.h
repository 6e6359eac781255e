#pragma once

#include "gui/models/tables/httptablelistmodel.h"

// The settlements of the edited carrier ("carriers/<id>/settlements"), newest first.
class CarrierSettlementsListModel : public HttpTableListModel
{
    Q_OBJECT
public:
    explicit CarrierSettlementsListModel(QObject *parent = nullptr);

    // Binds the table to a carrier ("<table>/<id>/settlements", tab "settlements").
    void setForeignKey(const QString &table, const QString &id) override;

    // The row's invoicing company; 0 outside the loaded rows.
    Q_INVOKABLE int invoicingCompanyId(int row) const;

protected:
    QStringList extraFields() const override;
};
