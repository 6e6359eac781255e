#pragma once

#include "gui/models/imports/eldimportmodel.h"

// The import of drivers from a workbook or from an ELD provider account: names,
// addresses and licences simplified, upper-cased and cut to the lengths of the
// driver record, phone numbers in E.164 form, pay values and dates as the server
// read them. The ticked rows go to "drivers/bulk", with the account's id in the
// query after a provider load that found drivers.
class DriversModel : public EldImportModel
{
    Q_OBJECT

public:
    explicit DriversModel(QObject *parent = nullptr);

protected:
    void loadFile(const QString &fileSource) override;
    QString emptyMessage() const override;
};
