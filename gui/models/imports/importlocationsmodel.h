#pragma once

#include "gui/models/imports/importtablemodel.h"

// The import of locations from a workbook: six texts per location exactly as
// the server read them, shown by name; the ticked ones go to "locations/bulk".
class ImportLocationsModel : public ImportTableModel
{
    Q_OBJECT

public:
    explicit ImportLocationsModel(QObject *parent = nullptr);

protected:
    void loadFile(const QString &fileSource) override;
    QVariantList rowsToSave() override;
    QString emptyMessage() const override;
};
