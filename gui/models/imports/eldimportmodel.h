#pragma once

#include "gui/models/imports/importcleaning.h"
#include "gui/models/imports/importtablemodel.h"

#include <span>

// The base of the imports of records an ELD provider account also lists (drivers,
// trucks): from a workbook or from the account. Each ticked row uploads its
// fields and its ELD link; after a provider load that found rows, every bulk
// request names the account.
class EldImportModel : public ImportTableModel
{
    Q_OBJECT

public:
    uint providerId() const { return m_providerId; }

public slots:
    void loadFromProvider(uint providerId) override;

protected:
    // collection: the records' collection, also the items' name ("drivers"); the
    // preview columns' titles are translated in context; upload: how the row values
    // go into a record; eldColumn: the row value of the ELD id, its provider's id
    // right after it.
    EldImportModel(const QString &collection, std::span<const Column> columns, const char *context,
                   std::span<const ImportCleaning::UploadField> upload, int eldColumn, QObject *parent);

    QVariantList rowsToSave() override;
    QList<QPair<QString, QString>> extraParameters() const override;
    void providerRowsArrived(uint providerId) override;

private:
    const std::span<const ImportCleaning::UploadField> m_upload;
    const int m_eldColumn;
    uint m_providerId = 0;
};
