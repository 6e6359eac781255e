#pragma once

#include "gui/models/imports/importtablemodel.h"

// The import of a toll provider's CSV statement into the toll transactions; the
// provider (a TollProvidersModel::Provider) is given by the import factory.
// I-PASS and PrePass statements show the agency of each toll as well.
class ImportTollsModel : public ImportTableModel
{
    Q_OBJECT

public:
    ImportTollsModel(int provider, QObject *parent);

    int provider() const { return m_provider; }
    // The provider's enumerator name, as the server reads it ("EZPass").
    QString providerText() const;

protected:
    void loadCsv(const QString &fileSource) override;
    QVariantMap parseFields() const override;
    QString emptyMessage() const override;

private:
    int m_provider;
};
