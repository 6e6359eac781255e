/*
 * Builds the upload records of the ticked rows, each with its ELD link, and ties the bulk requests
 * to the provider account. Asking for an account does not yet record its id: providerRowsArrived()
 * stores it, and from then on extraParameters() returns it.
 */
#include "gui/models/imports/eldimportmodel.h"

#include "gui/models/tables/tablemodel.h"

EldImportModel::EldImportModel(const QString &collection, std::span<const Column> columns, const char *context,
                               std::span<const ImportCleaning::UploadField> upload, int eldColumn, QObject *parent)
    : ImportTableModel(parent)
    , m_upload(upload)
    , m_eldColumn(eldColumn)
{
    setPreviewColumns(columns, context);
    tableModel()->setCheckable(true);
    setItemsName(collection);
    setTablePath(collection);
}

void EldImportModel::loadFromProvider(uint providerId)
{
    sendProviderParseRequest(providerId);
}

void EldImportModel::providerRowsArrived(uint providerId)
{
    m_providerId = providerId;
}

QVariantList EldImportModel::rowsToSave()
{
    QVariantList records;
    for (const QList<QVariant> &row : tableModel()->checkedRows()) {
        // The provider's id sits at m_eldColumn + 1, so a row needs m_eldColumn + 2 values: with
        // 37, as for drivers, 39. Shorter rows are skipped.
        if (row.size() < m_eldColumn + 2)
            continue;
        QVariantMap record = ImportCleaning::uploadRecord(row, m_upload);
        record.insert(QStringLiteral("eld"), QVariantMap{{QStringLiteral("eldId"), row.at(m_eldColumn)},
                                                          {QStringLiteral("providerId"), row.at(m_eldColumn + 1)}});
        addRowNumber(record, row);
        records.append(record);
    }
    return records;
}

QList<QPair<QString, QString>> EldImportModel::extraParameters() const
{
    // 0 is the initial value and stands for no account, so no parameter is added.
    if (m_providerId == 0)
        return {};
    return {{QStringLiteral("providerId"), QString::number(m_providerId)}};
}

#include "moc_eldimportmodel.cpp"
