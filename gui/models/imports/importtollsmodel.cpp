/*
 * Sets up the preview and the upload paths for one toll provider's statement; ImportTableModel
 * does the parse round trip and the chunked upload. The constructor picks the columns by provider,
 * loadCsv() empties the preview and posts the file, and parseFields() puts the provider's name
 * into that request.
 */
#include "gui/models/imports/importtollsmodel.h"

#include "gui/models/providers/tollprovidersmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QMetaEnum>

namespace {

using Type = SqlTableColumn::Type;
constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
constexpr int kCentre = Qt::AlignCenter;
constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;

// The last column only for the providers that name the agency.
constexpr ImportTableModel::Column kColumns[] = {
    {{0, QT_TRANSLATE_NOOP("ImportTableModel", "Post Date"), "postDate", 100, kShown, kCentre, Type::DateTime}, "postDate"},
    {{1, QT_TRANSLATE_NOOP("ImportTableModel", "Transaction Date"), "", 150, kShown, kCentre, Type::DateTime},
     "transactionDate"},
    {{2, QT_TRANSLATE_NOOP("ImportTableModel", "Transponder"), "", 150, kShown, kLeft, Type::None}, "transponder"},
    {{3, QT_TRANSLATE_NOOP("ImportTableModel", "Plaza"), "", 150, kShown, kLeft, Type::None}, "plaza"},
    {{4, QT_TRANSLATE_NOOP("ImportTableModel", "Amount"), "", 150, kShown, kRight, Type::Money}, "amount"},
    {{5, QT_TRANSLATE_NOOP("ImportTableModel", "Agency"), "", 150, kShown, kLeft, Type::None}, "facilityAgency"},
};

} // namespace

ImportTollsModel::ImportTollsModel(int provider, QObject *parent)
    : ImportTableModel(parent)
    , m_provider(provider)
{
    const bool agency = provider == TollProvidersModel::IPass || provider == TollProvidersModel::PrePass;
    // The agency column has to stay last: first(5) shows columns 0 to 4 and drops it, first(6)
    // keeps it. A column added to the list means changing both counts.
    setPreviewColumns(std::span(kColumns).first(agency ? 6 : 5));
    // Refers to column 0 by the name in its spec; the other columns leave that name empty.
    tableModel()->setDefaultSort(QStringLiteral("postDate"), Qt::DescendingOrder);
    setItemsName(QStringLiteral("toll transactions"));
    setTablePath(QStringLiteral("tolls"));
}

QString ImportTollsModel::providerText() const
{
    // A value that matches no enumerator gives a null key, and so an empty text.
    return QString::fromLatin1(QMetaEnum::fromType<TollProvidersModel::Provider>().valueToKey(m_provider));
}

void ImportTollsModel::loadCsv(const QString &fileSource)
{
    // Cleared before the request goes out, so that rows of an earlier statement do not stay in
    // view while the reply is awaited.
    tableModel()->clear();
    sendParseRequest(fileSource);
}

QVariantMap ImportTollsModel::parseFields() const
{
    return {{QStringLiteral("provider"), providerText()}};
}

QString ImportTollsModel::emptyMessage() const
{
    return tr("We couldn't find any Toll to import");
}

#include "moc_importtollsmodel.cpp"
