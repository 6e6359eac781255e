#include "gui/models/pickers/efsfuelcarditemsmodel.h"

#include "gui/tools/files/tableexport.h"

#include <QFile>

namespace {

struct FuelCardItem
{
    QString code;
    QString text;
};

const QList<FuelCardItem> &fuelCardItems()
{
    static QList<FuelCardItem> list;
    if (!list.isEmpty())
        return list;
    QFile file(QStringLiteral(":/res/models/efs_fuel_card_items.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    const QList<QStringList> rows = parseCsv(QString::fromUtf8(file.readAll()));
    for (const QStringList &row : rows) {
        const QString code = row.value(0);
        list.append({code, code + QStringLiteral(" - ") + row.value(1)});
    }
    return list;
}

} // namespace

EfsFuelCardItemsModel::EfsFuelCardItemsModel(QObject *parent)
    : SuggestionsListModel(parent)
{
    for (const FuelCardItem &item : fuelCardItems())
        addItem(item.code, item.text);
}

#include "moc_efsfuelcarditemsmodel.cpp"
