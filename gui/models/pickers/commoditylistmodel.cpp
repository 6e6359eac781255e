#include "gui/models/pickers/commoditylistmodel.h"

#include "core/settings/configurationmanager.h"
#include "gui/tools/files/tableexport.h"

#include <QFile>

namespace {

struct Commodity
{
    QString name;
    QString value;
};

const QList<Commodity> &commodities()
{
    static QList<Commodity> list;
    if (!list.isEmpty())
        return list;
    QFile file(QStringLiteral(":/res/models/commodity_list.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    const bool upper =
        ConfigurationManager::instance().getValue(ConfigurationManager::UppercaseFields).toBool();
    const QList<QStringList> rows = parseCsv(QString::fromUtf8(file.readAll()));
    for (const QStringList &row : rows) {
        const QString text = row.value(0);
        list.append({upper ? text.toUpper() : text, text});
    }
    return list;
}

} // namespace

CommodityListModel::CommodityListModel(QObject *parent)
    : ComboBoxListModel(parent)
{
    for (const Commodity &commodity : commodities())
        addItem(commodity.name, commodity.value);
}

#include "moc_commoditylistmodel.cpp"
