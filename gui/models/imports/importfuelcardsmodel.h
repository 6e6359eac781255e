#pragma once

#include "gui/models/imports/importtablemodel.h"

// The base of the fuel-card transaction imports: the provider's file goes to
// "fuel-card-transactions/parse" with the provider's name, and every bulk request
// names the provider too. The provider classes bring their columns and the file
// kind they take.
class ImportFuelCardsModel : public ImportTableModel
{
    Q_OBJECT

public:
    // provider: a FuelCardsProvidersModel::Provider.
    ImportFuelCardsModel(int provider, QObject *parent);

    int provider() const { return m_provider; }
    // The provider's enumerator name, as the server reads it ("TcsIMAP").
    QString providerText() const;

protected:
    QUrlQuery bulkQuery() const override;
    QVariantMap parseFields() const override;
    QString emptyMessage() const override;

private:
    int m_provider;
};
