#include "server/records/rightsguard.h"

#include "server/http/apierror.h"
#include "server/records/collectionschema.h"
#include "server/session/rightsmask.h"
#include "server/session/sessioninfo.h"

#include <QHash>

#include <algorithm>

namespace standin {

namespace {

constexpr int kAdministrator = 4;

struct RightEntry
{
    const char *key;
    int number;
};

// The rights catalogue by key: a key used by several rights stands for the first.
const RightEntry kRights[] = {
    {"accidents_add", 163}, {"accidents_delete", 165}, {"accidents_edit", 164}, {"accidents_view", 166},
    {"accounting", 56}, {"accounts_add", 112}, {"accounts_delete", 114}, {"accounts_edit", 113},
    {"accounts_view", 115}, {"carriers_add", 102}, {"carriers_delete", 104}, {"carriers_edit", 103},
    {"carriers_import", 105}, {"carriers_view", 101}, {"changes_log_view", 61}, {"charges_codes_add", 195},
    {"charges_codes_delete", 197}, {"charges_codes_edit", 196}, {"charges_codes_view", 198}, {"charges_report", 193},
    {"claims_add", 44}, {"claims_delete", 46}, {"claims_edit", 45}, {"claims_view", 43}, {"companies_add", 40},
    {"companies_delete", 42}, {"companies_edit", 41}, {"companies_files_edit", 218},
    {"companies_files_view", 217}, {"companies_view", 39}, {"customer_groups_add", 97},
    {"customer_groups_delete", 99}, {"customer_groups_edit", 98}, {"customer_groups_view", 100},
    {"customers_add", 22}, {"customers_blacklist", 216}, {"customers_delete", 24}, {"customers_edit", 23},
    {"customers_edit_credit_limit", 190}, {"customers_import", 242}, {"customers_view", 21},
    {"dispatch_report", 58}, {"distance_calculator", 51}, {"driver_groups_add", 107},
    {"driver_groups_delete", 109}, {"driver_groups_edit", 108}, {"driver_groups_view", 106},
    {"drivers_add", 2}, {"drivers_charges", 213}, {"drivers_charges_delete", 248},
    {"drivers_charges_edit", 247}, {"drivers_delete", 4}, {"drivers_edit", 3},
    {"drivers_edit_ssn", 192}, {"drivers_import", 241}, {"drivers_recurring_charge_for_all", 177},
    {"drivers_ssn_view", 191}, {"drivers_view", 1}, {"driversbasic_report", 57}, {"drop_trailer_report", 179},
    {"eld", 110}, {"express_codes_add", 86}, {"express_codes_delete", 88}, {"express_codes_edit", 87},
    {"express_codes_import", 89}, {"express_codes_view", 85}, {"express_codes_void", 181},
    {"fuel_card_transactions_add", 81}, {"fuel_card_transactions_delete", 83},
    {"fuel_card_transactions_edit", 82}, {"fuel_card_transactions_import", 84},
    {"fuel_card_transactions_view", 80}, {"fuel_cards_add", 229}, {"fuel_cards_delete", 231},
    {"fuel_cards_edit", 230}, {"fuel_cards_view", 228}, {"general_table_total", 180}, {"ifta_report", 133},
    {"inspections_add", 167}, {"inspections_delete", 169}, {"inspections_edit", 168}, {"inspections_view", 170},
    {"load_boards_book", 251}, {"load_boards_post", 252}, {"load_boards_view", 250},
    {"location_edit_drop_and_hook", 199}, {"locations_add", 26}, {"locations_delete", 28},
    {"locations_edit", 27}, {"locations_import", 243}, {"locations_view", 25}, {"maintenances_add", 122},
    {"maintenances_delete", 124}, {"maintenances_edit", 123}, {"maintenances_view", 125},
    {"mileage_report", 214}, {"movements_history_report", 205}, {"multipoint_inspections_add", 201},
    {"multipoint_inspections_delete", 203}, {"multipoint_inspections_edit", 202},
    {"multipoint_inspections_view", 204}, {"order_connect", 54}, {"order_dispatch", 55},
    {"order_edit_distance", 194}, {"order_groups_add", 90}, {"order_groups_delete", 92},
    {"order_groups_edit", 91}, {"order_groups_view", 93}, {"order_planning_edit_notes", 227},
    {"order_planning_view", 53}, {"orders_add", 30}, {"orders_clear", 37},
    {"orders_clear_invoiced_completed", 212}, {"orders_complete", 35}, {"orders_delete", 32},
    {"orders_edit", 31}, {"orders_edit_final_rate", 200}, {"orders_edit_gross_pay", 215},
    {"orders_edit_movements", 178}, {"orders_extra_pay", 211}, {"orders_file_approve", 120},
    {"orders_import", 96}, {"orders_invoice", 34}, {"orders_rollback", 171}, {"orders_rollback_invoiced", 210},
    {"orders_sendemail", 66}, {"orders_sendsms", 36}, {"orders_view", 29}, {"orders_void", 38},
    {"parts_add", 134}, {"parts_delete", 136}, {"parts_edit", 135}, {"parts_view", 137}, {"quickbooks", 63},
    {"recurring_charges_add", 206}, {"recurring_charges_delete", 208}, {"recurring_charges_edit", 207},
    {"recurring_charges_list", 249}, {"recurring_charges_view", 209}, {"released_trailers_report", 94},
    {"scan_documents", 183}, {"send_email", 65}, {"send_email_to_all", 176}, {"send_sms", 52},
    {"services_add", 146}, {"services_delete", 148}, {"services_edit", 147}, {"services_view", 149},
    {"settlements", 111}, {"settlements_delete", 128}, {"settlements_edit", 127}, {"settlements_view", 126},
    {"smart_report", 258}, {"sms_history_delete", 50}, {"sms_history_edit", 48}, {"sms_history_view", 47},
    {"stock_orders_add", 138}, {"stock_orders_delete", 140}, {"stock_orders_edit", 139},
    {"stock_orders_view", 141}, {"systemusers_edit", 253}, {"tenders_accept_reject", 233}, {"tenders_view", 232},
    {"tickets_add", 159}, {"tickets_delete", 161},
    {"tickets_edit", 160}, {"tickets_view", 162}, {"tolls_add", 129}, {"tolls_delete", 131},
    {"tolls_edit", 130}, {"tolls_import", 244}, {"tolls_report", 189}, {"tolls_view", 132},
    {"trailer_charges_delete", 225}, {"trailer_charges_edit", 224}, {"trailer_charges_view", 226},
    {"trailers_add", 10}, {"trailers_delete", 12}, {"trailers_edit", 11}, {"trailers_edit_location", 182},
    {"trailers_import", 245}, {"trailers_view", 9}, {"transition_orders_add", 155},
    {"transition_orders_delete", 157}, {"transition_orders_edit", 156}, {"transition_orders_view", 158},
    {"transponders_add", 259}, {"transponders_delete", 261}, {"transponders_edit", 260}, {"transponders_view", 262},
    {"truck_charges_delete", 221}, {"truck_charges_edit", 220}, {"truck_charges_view", 222},
    {"truck_groups_add", 265}, {"truck_groups_delete", 267}, {"truck_groups_edit", 266},
    {"truck_groups_view", 264}, {"trucks_add", 6}, {"trucks_delete", 8}, {"trucks_edit", 7},
    {"trucks_edit_location", 184}, {"trucks_import", 246}, {"trucks_view", 5}, {"trucksbasic_report", 60},
    {"users_add", 18}, {"users_charges_add", 255}, {"users_charges_delete", 257}, {"users_charges_edit", 256},
    {"users_charges_view", 254}, {"users_delete", 20}, {"users_edit", 19}, {"users_view", 17},
    {"vehicle_inspections_add", 172}, {"vehicle_inspections_delete", 174}, {"vehicle_inspections_edit", 173},
    {"vehicle_inspections_view", 175}, {"vendors_add", 235}, {"vendors_delete", 237}, {"vendors_edit", 236},
    {"vendors_files_edit", 239}, {"vendors_files_view", 238}, {"vendors_import", 240}, {"vendors_view", 234},
    {"warehouses_add", 151}, {"warehouses_delete", 153}, {"warehouses_edit", 152}, {"warehouses_view", 154},
    {"work_orders_add", 142}, {"work_orders_approve", 150}, {"work_orders_delete", 144},
    {"wire_codes_add", 185}, {"wire_codes_delete", 187}, {"wire_codes_edit", 186}, {"wire_codes_view", 188},
    {"work_orders_edit", 143}, {"work_orders_view", 145},
};

const QHash<QString, int> &rightsByKey()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> byKey;
        for (const RightEntry &entry : kRights)
            byKey.insert(QString::fromLatin1(entry.key), entry.number);
        return byKey;
    }();
    return table;
}

QString actionWord(RightsGuard::Action action)
{
    switch (action) {
    case RightsGuard::Action::View:
        return QStringLiteral("view");
    case RightsGuard::Action::Add:
        return QStringLiteral("add");
    case RightsGuard::Action::Edit:
        return QStringLiteral("edit");
    case RightsGuard::Action::Delete:
        return QStringLiteral("delete");
    case RightsGuard::Action::Import:
        return QStringLiteral("import");
    }
    return {};
}

} // namespace

int RightsGuard::highestRight()
{
    static const int highest = std::max_element(std::begin(kRights), std::end(kRights), [](const RightEntry &a,
                                                                                           const RightEntry &b) {
        return a.number < b.number;
    })->number;
    return highest;
}

int RightsGuard::rightNumber(const QString &key)
{
    return rightsByKey().value(key, -1);
}

bool RightsGuard::holds(const SessionInfo &session, const QString &key)
{
    if (key.contains(QLatin1Char('|'))) {
        const QStringList keys = key.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        return std::any_of(keys.begin(), keys.end(), [&session](const QString &one) { return holds(session, one); });
    }
    if (key == QLatin1String(kStaffClaim))
        return session.staff;
    if (session.userType == kAdministrator)
        return true;
    // A key the catalogue does not know holds no right: a misspelt or missing
    // declaration must never open a collection to everyone.
    const int number = rightNumber(key);
    return number >= 0 && RightsMask::holds(session.rights, number);
}

QString RightsGuard::ownKey(const CollectionSchema &schema, Action action)
{
    return schema.actionRight(actionWord(action));
}

QString RightsGuard::key(const CollectionSchema &schema, Action action)
{
    const QString own = ownKey(schema, action);
    if (!own.isEmpty())
        return own;
    if (!schema.fixedRight().isEmpty())
        return schema.fixedRight();
    if (schema.rightsName().isEmpty())
        return {};
    return schema.rightsName() + QLatin1Char('_') + actionWord(action);
}

bool RightsGuard::may(const SessionInfo &session, const CollectionSchema &schema, Action action)
{
    // Open to all means open for reading: writes need a key declared for them.
    // Internal collections are written only through their owner's routes.
    if (isOpen(schema) && ownKey(schema, action).isEmpty() && (action == Action::View || schema.isInternal()))
        return true;
    const QString name = key(schema, action);
    return !name.isEmpty() && holds(session, name);
}

bool RightsGuard::isOpen(const CollectionSchema &schema)
{
    // Internal collections are reached only through their owner's routes, which check the owner's keys.
    return schema.isOpenToAll() || schema.isInternal();
}

void RightsGuard::require(const SessionInfo &session, const CollectionSchema &schema, Action action)
{
    if (may(session, schema, action))
        return;
    const QString name = key(schema, action);
    throw ApiError(403, QStringLiteral("You do not have the right to %1 %2 records (%3).")
                            .arg(actionWord(action), schema.tableName(), name.isEmpty() ? QStringLiteral("no right declared") : name));
}

void RightsGuard::requireKey(const SessionInfo &session, const QString &key, const QString &what)
{
    if (key.isEmpty() || holds(session, key))
        return;
    throw ApiError(403, QStringLiteral("You do not have the right to %1 (%2).").arg(what, key));
}

QString RightsGuard::attachmentKey(const CollectionSchema &owner, bool change)
{
    if (isOpen(owner)) {
        if (!change || owner.isInternal())
            return {};
        const QString edit = key(owner, Action::Edit);
        return edit.isEmpty() ? administratorKey() : edit;
    }
    if (!owner.attachmentRights().isEmpty())
        return owner.attachmentRights() + (change ? QStringLiteral("_edit") : QStringLiteral("_view"));
    return key(owner, change ? Action::Edit : Action::View);
}

} // namespace standin
