#pragma once

#include "gui/models/imports/eldimportmodel.h"

// The import of trucks from a workbook or from an ELD provider account: unit
// numbers, makes, plates and VINs simplified, upper-cased and cut to the lengths
// of the truck record, the model year and fuel card kept in their case. The
// ticked rows go to "trucks/bulk", with the account's id in the query after a
// provider load that found trucks.
class TrucksModel : public EldImportModel
{
    Q_OBJECT

public:
    explicit TrucksModel(QObject *parent = nullptr);

protected:
    void loadFile(const QString &fileSource) override;
    QString emptyMessage() const override;
};
