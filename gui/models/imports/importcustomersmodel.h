#pragma once

#include "gui/models/imports/importtablemodel.h"

// The import of customers from a workbook: the server reads the file, the
// preview shows its customers by name for the user to tick, and the ticked ones
// go to "customers/bulk" with their values exactly as the server read them.
class ImportCustomersModel : public ImportTableModel
{
    Q_OBJECT

public:
    explicit ImportCustomersModel(QObject *parent = nullptr);

protected:
    void loadFile(const QString &fileSource) override;
    QVariantList rowsToSave() override;
    QString emptyMessage() const override;
};
