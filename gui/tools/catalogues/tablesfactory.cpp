#include "gui/tools/catalogues/tablesfactory.h"

#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/charges/driverrecurringchargelistmodel.h"
#include "gui/models/charges/ordersaccountinglistmodel.h"
#include "gui/models/orders/orderslistmodel.h"
#include "gui/models/planning/ordersplanninglistmodel.h"
#include "gui/models/planning/trucksplanninglistmodel.h"
#include "gui/models/scheduledjobs/scheduledjobslistmodel.h"
#include "gui/models/settlements/settlementslistmodel.h"
#include "gui/models/shop/stockpartslistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/groupstablelistmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/tenders/tenderslistmodel.h"
#include "gui/tools/catalogues/tablecolumndefinition.h"

#include <QCoreApplication>

namespace {

enum class ModelClass {
    List,
    TrucksPlanning,
    OrdersPlanning,
    Orders,
    Settlements,
    OrdersAccounting,
    DriverRecurringCharge,
    StockParts,
    Tenders,
    ScheduledJobs,
    DriverGroups,
    TruckGroups,
};

struct TableEntry
{
    const char16_t *key;
    ModelClass modelClass;
    bool activeOnly;
};

// In the order the keys are compared.
constexpr TableEntry kTables[] = {
    {u"trucks_planning", ModelClass::TrucksPlanning, true},
    {u"companies", ModelClass::List, true},
    {u"vendors", ModelClass::List, true},
    {u"multipoint_inspections", ModelClass::List, false},
    {u"services", ModelClass::List, false},
    {u"warehouses", ModelClass::List, false},
    {u"stock_orders", ModelClass::List, false},
    {u"work_orders", ModelClass::List, false},
    {u"transition_orders", ModelClass::List, false},
    {u"parts", ModelClass::StockParts, false},
    {u"trailers", ModelClass::List, true},
    {u"trucks", ModelClass::List, true},
    {u"drivers", ModelClass::List, true},
    {u"carriers", ModelClass::List, true},
    {u"customers", ModelClass::List, true},
    {u"tickets", ModelClass::List, false},
    {u"inspections", ModelClass::List, false},
    {u"users", ModelClass::List, true},
    {u"order_groups", ModelClass::List, false},
    {u"customer_groups", ModelClass::List, false},
    {u"driver_groups", ModelClass::DriverGroups, false},
    {u"truck_groups", ModelClass::TruckGroups, false},
    {u"locations", ModelClass::List, false},
    {u"changes_log", ModelClass::List, false},
    {u"fuel_card_transactions", ModelClass::List, false},
    {u"tolls", ModelClass::List, false},
    {u"edi_tenders", ModelClass::Tenders, false},
    {u"vehicle_inspections", ModelClass::List, false},
    {u"maintenances", ModelClass::List, false},
    {u"accidents", ModelClass::List, false},
    {u"claims", ModelClass::List, false},
    {u"charges_codes", ModelClass::List, true},
    {u"wire_codes", ModelClass::List, true},
    {u"accounts", ModelClass::List, true},
    {u"express_codes", ModelClass::List, false},
    {u"driver_recurring_charges", ModelClass::DriverRecurringCharge, true},
    {u"zips", ModelClass::List, false},
    {u"orders", ModelClass::Orders, false},
    {u"orders_planning", ModelClass::OrdersPlanning, false},
    {u"driver_charges", ModelClass::List, false},
    {u"carrier_charges", ModelClass::List, true},
    {u"user_charges", ModelClass::List, false},
    {u"edi_providers", ModelClass::List, true},
    {u"settlements", ModelClass::Settlements, false},
    {u"fuel_cards", ModelClass::List, true},
    {u"orders_accounting", ModelClass::OrdersAccounting, false},
    {u"sms_history", ModelClass::List, false},
    {u"movements", ModelClass::List, false},
    {u"scheduled_jobs", ModelClass::ScheduledJobs, false},
    {u"transponders", ModelClass::List, true},
};

const TableEntry *findTable(const QString &name)
{
    for (const TableEntry &entry : kTables) {
        if (QStringView(entry.key) == name)
            return &entry;
    }
    return nullptr;
}

HttpTableListModel *createListModel(const TableEntry &entry, const QString &key, QObject *parent)
{
    switch (entry.modelClass) {
    case ModelClass::List:
        return new HttpTableListModel(key);
    case ModelClass::TrucksPlanning:
        return new TrucksPlanningListModel;
    case ModelClass::OrdersPlanning:
        return new OrdersPlanningListModel;
    case ModelClass::Orders:
        return new OrdersListModel;
    case ModelClass::Settlements:
        return new SettlementsListModel;
    case ModelClass::OrdersAccounting:
        return new OrdersAccountingListModel;
    case ModelClass::DriverRecurringCharge:
        return new DriverRecurringChargeListModel;
    case ModelClass::StockParts:
        return new StockPartsListModel;
    case ModelClass::Tenders:
        return new TendersListModel;
    case ModelClass::ScheduledJobs:
        return new ScheduledJobsListModel;
    case ModelClass::DriverGroups:
        return new GroupsTableListModel(key, QStringLiteral("driver"), parent);
    case ModelClass::TruckGroups:
        return new GroupsTableListModel(key, QStringLiteral("truck"), parent);
    }
    return nullptr;
}

bool conditionHolds(const TableColumnDefinition &column)
{
    switch (column.condition) {
    case TableColumnDefinition::Always:
        return true;
    case TableColumnDefinition::Right:
        return RightsChecker::instance().hasRight(RightsChecker::Right(column.conditionValue));
    case TableColumnDefinition::ConfigurationOff:
        return !ConfigurationManager::instance()
                    .getValue(ConfigurationManager::ConfigurationName(column.conditionValue))
                    .toBool();
    case TableColumnDefinition::ConfigurationOn:
        return ConfigurationManager::instance()
            .getValue(ConfigurationManager::ConfigurationName(column.conditionValue))
            .toBool();
    case TableColumnDefinition::UserIdZero:
        return RightsChecker::instance().userId() == 0;
    }
    return false;
}

void appendColumns(ColumnsModel *columns, const QString &key)
{
    for (const TableColumnDefinition &column : TableColumnDefinition::columnsOf(key)) {
        if (!conditionHolds(column))
            continue;
        columns->append(new SqlTableColumn(
            column.id, QCoreApplication::translate("TablesFactory", column.title), QString::fromLatin1(column.name),
            column.width, column.flags, column.alignment, column.type, column.precision,
            *column.toolTip ? QCoreApplication::translate("TablesFactory", column.toolTip) : QString(),
            column.sortOrder));
    }
}

} // namespace

TablesFactory::TablesFactory(QObject *parent)
    : QObject(parent)
{
}

TableModel *TablesFactory::model(const QString &name, TableFilterModel *filterModel, const QString &path,
                                 QObject *parent)
{
    auto *columns = new ColumnsModel;
    const TableEntry *entry = findTable(name);
    if (!entry) {
        columns->deleteLater();
        return nullptr;
    }
    const QString key = name;
    HttpTableListModel *model = createListModel(*entry, key, parent);

    if (key == u"zips") {
        model->setDistinct(true);
        model->initRowIdName(QStringLiteral("zip"));
    }
    // The carrier charges switch their active-only filter on once their columns stand.
    const bool activeAfterColumns = key == u"carrier_charges";
    if (entry->activeOnly && !activeAfterColumns)
        model->setActiveOnlyFilter(true, QStringLiteral("active"));
    appendColumns(columns, key);
    if (entry->activeOnly && activeAfterColumns)
        model->setActiveOnlyFilter(true, QStringLiteral("active"));

    // Staff see only the entries of real users; user 0 sees every entry and who made it.
    if (key == u"changes_log" && RightsChecker::instance().userId() != 0) {
        if (!filterModel)
            filterModel = new TableFilterModel;
        filterModel->append(new TableFilterColumn(QStringLiteral("userID"), QStringLiteral("0"), QStringLiteral(">"),
                                                  QStringLiteral("AND"), false));
    }

    model->setParent(parent);
    model->setColumns(columns, key, false);
    model->setFilterModel(filterModel);
    model->setLimitCount(50);
    if (key != u"zips" && key != u"trucks_planning")
        model->setUseHttpExport(true);
    if (model->tableName().isEmpty())
        model->setTableName(key);
    if (key == u"orders_accounting")
        model->setLimitCount(200);

    if (key == u"orders_planning") {
        model->setPath(QStringLiteral("orders"));
    } else if (key == u"changes_log") {
        model->setPath(QStringLiteral("changes-logs"));
    } else if (key == u"sms_history") {
        model->setPath(QStringLiteral("text-messages"));
        model->setIsIdIntType(false);
    } else if (!path.isEmpty()) {
        model->setPath(path);
    } else {
        QString defaultPath = key;
        defaultPath.replace(QLatin1Char('_'), QLatin1Char('-'));
        model->setPath(defaultPath);
    }
    return model;
}

bool TablesFactory::activeOnly(const QString &name)
{
    const TableEntry *entry = findTable(name);
    return entry && entry->activeOnly;
}

TableModel *TablesFactory::createModel(const QString &name, QObject *parent)
{
    return model(name, nullptr, QString(), parent);
}

#include "moc_tablesfactory.cpp"
