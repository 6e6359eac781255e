/*
 * Turns the stored list of active widget names into dashboard rows, each with its own data model.
 * load() looks every name up in kWidgets, creates the matching model and sorts the rows by
 * WidgetsManager's order. It runs once on construction, from the setting as it stands, and again
 * through handleLoaded() whenever the manager reports a new configuration.
 */
#include "gui/models/dashboard/widgetslistmodel.h"

#include "core/dashboard/widgetsmanager.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/dashboard/dailygrossbarchart.h"
#include "gui/models/dashboard/dispatchmodel.h"
#include "gui/models/dashboard/ordersmodel.h"
#include "gui/models/dashboard/quickaccessmodel.h"
#include "gui/models/dashboard/toptencustomerspiechart.h"
#include "gui/models/dashboard/toptenroutesbarchart.h"
#include "gui/models/dashboard/widgetdatalistmodel.h"

#include <algorithm>

namespace {

// One entry of the lookup table: the name as it appears in ActiveWidgets, the tile type, the
// untranslated title and the function that makes the model.
struct KnownWidget
{
    const char *widgetName;
    WidgetsListModel::WidgetType type;
    const char *title;
    WidgetModel *(*create)(QObject *parent);
};

// Gives model classes with different types one common function signature, so that a pointer to it
// fits the table. Model needs a constructor that takes just the parent.
template<typename Model>
WidgetModel *create(QObject *parent)
{
    return new Model(parent);
}

// Written out because this model's constructor also needs a path, which the template cannot pass.
WidgetModel *createDriversAndEquipment(QObject *parent)
{
    return new WidgetDataListModel(QStringLiteral("widgets/driver-equipment"), parent);
}

// The titles are only marked for translation here; load() translates them with tr(), so the
// context given must stay the class name.
constexpr KnownWidget kWidgets[] = {
    {"DriversAndEquipment", WidgetsListModel::DataList, QT_TRANSLATE_NOOP("WidgetsListModel", "Drivers and Equipment"), &createDriversAndEquipment},
    {"Dispatch", WidgetsListModel::DataList, QT_TRANSLATE_NOOP("WidgetsListModel", "Dispatch"), &create<DispatchModel>},
    {"Orders", WidgetsListModel::DataList, QT_TRANSLATE_NOOP("WidgetsListModel", "Orders"), &create<OrdersModel>},
    {"QuickAccess", WidgetsListModel::QuickAccess, QT_TRANSLATE_NOOP("WidgetsListModel", "Quick Access"), &create<QuickAccessModel>},
    {"DailyGross", WidgetsListModel::BarChart, QT_TRANSLATE_NOOP("WidgetsListModel", "Gross Ratio"), &create<DailyGrossBarChart>},
    {"TopTenRoutes", WidgetsListModel::BarChart, QT_TRANSLATE_NOOP("WidgetsListModel", "Top Lines"), &create<TopTenRoutesBarChart>},
    {"TopTenCustomers", WidgetsListModel::PieChart, QT_TRANSLATE_NOOP("WidgetsListModel", "Top Customers"), &create<TopTenCustomersPieChart>},
};

} // namespace

WidgetsListModel::WidgetsListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    connect(WidgetsManager::instance(), &WidgetsManager::loaded, this, &WidgetsListModel::handleLoaded);
    load();
}

int WidgetsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WidgetsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const WidgetEntry &row = m_rows.at(index.row());
    switch (role) {
    case NameRole: return row.name;
    case TypeRole: return int(row.type);
    case WidgetModelRole: return QVariant::fromValue<QObject *>(row.widgetModel.data());
    // Not listed in roleNames(), so it is reached by role number only.
    case DBStoreName: return row.widgetName;
    default: return {};
    }
}

QHash<int, QByteArray> WidgetsListModel::roleNames() const
{
    return {{NameRole, "name"}, {TypeRole, "type"}, {WidgetModelRole, "widgetModel"}};
}

void WidgetsListModel::load()
{
    beginResetModel();
    for (const WidgetEntry &row : std::as_const(m_rows)) {
        // Deleted later rather than at once, so that a tile still bound to a model does not lose
        // it before the reset has ended.
        if (row.widgetModel)
            row.widgetModel->deleteLater();
    }
    m_rows.clear();
    const QStringList names =
        ConfigurationManager::instance().getValue(ConfigurationManager::ActiveWidgets, 0).toStringList();
    for (const QString &name : names) {
        for (const KnownWidget &known : kWidgets) {
            // The comparison is exact, including case. A name listed twice gives two rows with
            // separate models.
            if (name == QLatin1String(known.widgetName)) {
                m_rows.append(WidgetEntry{tr(known.title), name, known.type, known.create(this)});
                break;
            }
        }
    }
    // Stable, so widgets of equal order keep their sequence from the setting.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const WidgetEntry &a, const WidgetEntry &b) {
        return WidgetsManager::widgetOrder(a.widgetName) < WidgetsManager::widgetOrder(b.widgetName);
    });
    endResetModel();
}

void WidgetsListModel::handleLoaded()
{
    // The setting must be written first, because load() takes the names from there and not from
    // the manager.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::ActiveWidgets,
                                                    WidgetsManager::instance()->activeWidgets(), 0);
    load();
}

#include "moc_widgetslistmodel.cpp"
