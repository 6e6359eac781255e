#pragma once

#include "gui/models/imports/importfuelcardsmodel.h"

// The import of EFS fuel-card transactions from the provider's CSV files, shown by
// the day of the transaction. Each file replaces what an earlier one brought.
class EFSFuelCardsModel : public ImportFuelCardsModel
{
    Q_OBJECT

public:
    explicit EFSFuelCardsModel(QObject *parent = nullptr);

protected:
    void loadCsv(const QString &fileSource) override;
    void appendParsedRows(const HttpResult &result) override;

private:
    void sendCsv(const QString &fileSource);
    void fillRows(const HttpResult &result);
};
