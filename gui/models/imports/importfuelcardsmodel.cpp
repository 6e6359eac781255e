/*
 * Routes a fuel-card file by the kind its provider uses and adds the provider's name to the
 * requests. load() in the base picks loadCsv() or loadFile() by the file's ending, and the
 * override that matches m_files sends the file to be parsed. Both the parse fields and the bulk
 * query take the name from providerText(), so the two requests agree.
 */
#include "gui/models/imports/importfuelcardsmodel.h"

#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QMetaEnum>

ImportFuelCardsModel::ImportFuelCardsModel(int provider, FileKind files, std::span<const Column> columns,
                                           QObject *parent, const char *context)
    : ImportTableModel(parent)
    , m_provider(provider)
    , m_files(files)
{
    setItemsName(QStringLiteral("fuel transactions"));
    setTablePath(QStringLiteral("fuel-card-transactions"));
    setPreviewColumns(columns, context);
    tableModel()->setDefaultSort(QStringLiteral("transactionDate"), Qt::DescendingOrder);
}

void ImportFuelCardsModel::loadCsv(const QString &fileSource)
{
    if (m_files == FileKind::Csv)
        loadFileForParse(fileSource);
    else
        ImportTableModel::loadCsv(fileSource);
}

void ImportFuelCardsModel::loadFile(const QString &fileSource)
{
    if (m_files == FileKind::Workbook)
        loadFileForParse(fileSource);
    else
        ImportTableModel::loadFile(fileSource);
}

QString ImportFuelCardsModel::providerText() const
{
    // The name comes from the enum's meta data, so renaming an enumerator changes what the server
    // receives. A number the enum does not have gives an empty text.
    return QString::fromLatin1(QMetaEnum::fromType<FuelCardsProvidersModel::Provider>().valueToKey(m_provider));
}

QUrlQuery ImportFuelCardsModel::bulkQuery() const
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("provider"), providerText());
    return query;
}

QVariantMap ImportFuelCardsModel::parseFields() const
{
    return {{QStringLiteral("provider"), providerText()}};
}

QString ImportFuelCardsModel::emptyMessage() const
{
    return tr("We couldn't find any Fuel Card Transaction to import");
}

#include "moc_importfuelcardsmodel.cpp"
