#pragma once

#include "gui/models/imports/importtablemodel.h"

// The import of carrier partners from a workbook, cleaned like the vendors:
// simplified, upper-cased and cut texts, phone numbers in E.164 form where valid,
// other phone numbers and e-mail addresses as written. Every ticked row goes to
// "carriers/bulk" with all its fourteen keys.
class CarriersModel : public ImportTableModel
{
    Q_OBJECT

public:
    explicit CarriersModel(QObject *parent = nullptr);

protected:
    void loadFile(const QString &fileSource) override;
    QVariantList rowsToSave() override;
    QString emptyMessage() const override;
};
