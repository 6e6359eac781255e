#pragma once

#include "gui/models/imports/importtablemodel.h"

// The import of vendors from a workbook. The values the server read are cleaned
// before they are shown: simplified, most texts upper-cased and cut to the
// lengths of the vendor record, phone numbers in E.164 form where valid; a phone
// number or e-mail address that is not is kept as written. The ticked rows go to
// "vendors/bulk".
class VendorsModel : public ImportTableModel
{
    Q_OBJECT

public:
    explicit VendorsModel(QObject *parent = nullptr);

protected:
    void loadFile(const QString &fileSource) override;
    QVariantList rowsToSave() override;
    QString emptyMessage() const override;
};
