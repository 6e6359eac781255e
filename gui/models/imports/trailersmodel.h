#pragma once

#include "gui/models/imports/importtablemodel.h"

// The import of trailers from a workbook: texts simplified, upper-cased and cut
// to the lengths of the trailer record, the weight as a whole number, the
// expiration date read from ISO text, the purchase date sent back as the server
// read it. The ticked rows go to "trailers/bulk". It declares no meta-object of
// its own: its texts are those of ImportTableModel.
class TrailersModel : public ImportTableModel
{
public:
    explicit TrailersModel(QObject *parent = nullptr);

protected:
    void loadFile(const QString &fileSource) override;
    QVariantList rowsToSave() override;
    QString emptyMessage() const override;
};
