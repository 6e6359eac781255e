#pragma once

#include "gui/models/tables/httptablelistmodel.h"

// The settlements of the edited driver ("drivers/<id>/settlements"), newest first.
class DriverSettlementsListModel : public HttpTableListModel
{
    Q_OBJECT
public:
    explicit DriverSettlementsListModel(QObject *parent = nullptr);

    // Binds the table to a driver ("<table>/<id>/settlements", tab "settlements").
    void setForeignKey(const QString &table, const QString &id) override;

    // The row's vendor and invoicing company; 0 outside the loaded rows.
    Q_INVOKABLE int vendorId(int row) const;
    Q_INVOKABLE int invoicingCompanyId(int row) const;

protected:
    QStringList extraFields() const override;
};
