#pragma once

#include "gui/models/imports/importtablemodel.h"

// The import of express (money) codes from a provider's CSV file; the rows keep
// the order of the file and all of them are imported.
class ExpressCodesModel : public ImportTableModel
{
    Q_OBJECT

public:
    explicit ExpressCodesModel(QObject *parent = nullptr);

protected:
    void loadCsv(const QString &fileSource) override;
    QString emptyMessage() const override;
};
