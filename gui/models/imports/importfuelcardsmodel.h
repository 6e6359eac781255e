#pragma once

#include "gui/models/imports/importtablemodel.h"

// The base of the fuel-card transaction imports: the provider's file goes to
// "fuel-card-transactions/parse" with the provider's name, and every bulk request
// names the provider too. The provider classes bring their columns and the file
// kind they take.
class ImportFuelCardsModel : public ImportTableModel
{
    Q_OBJECT

public:
    // The files a provider sends: CSV files, or workbooks (every file but a CSV one).
    enum class FileKind { Csv, Workbook };

    // provider: a FuelCardsProvidersModel::Provider. Installs the preview columns
    // (titles translated in context), newest transaction first.
    ImportFuelCardsModel(int provider, FileKind files, std::span<const Column> columns, QObject *parent,
                         const char *context = "ImportTableModel");

    int provider() const { return m_provider; }
    // The provider's enumerator name, as the server reads it ("TcsIMAP").
    QString providerText() const;

protected:
    // A file of the provider's kind empties the preview and goes to the parse path;
    // one of the other kind ends the load at once.
    void loadCsv(const QString &fileSource) override;
    void loadFile(const QString &fileSource) override;
    QUrlQuery bulkQuery() const override;
    QVariantMap parseFields() const override;
    QString emptyMessage() const override;

private:
    int m_provider;
    FileKind m_files;
};

// What the providers' column tables are written with: the flags and alignments of
// their columns, and the two columns every preview has, at the provider's widths.
namespace FuelCardColumns {

using Type = SqlTableColumn::Type;
using Read = ImportTableModel::Read;
using Column = ImportTableModel::Column;
inline constexpr int kShown = SqlTableColumn::Sortable | SqlTableColumn::ShownByDefault;
inline constexpr int kCentre = Qt::AlignCenter;
inline constexpr int kLeft = Qt::AlignLeft;
inline constexpr int kRight = Qt::AlignRight;

constexpr Column transactionDate(int id, int width)
{
    return {{id, QT_TRANSLATE_NOOP("ImportTableModel", "Transaction Date"), "transactionDate", width, kShown, kCentre,
             Type::DateTime, 2},
            "transactionDate"};
}

constexpr Column cardNumber(int id, int width, int alignment)
{
    return {{id, QT_TRANSLATE_NOOP("ImportTableModel", "Card Number"), "", width, kShown, alignment, Type::None, 2},
            "cardNumber"};
}

} // namespace FuelCardColumns
