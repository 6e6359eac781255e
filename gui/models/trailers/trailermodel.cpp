/*
 * Loads, edits and saves one trailer and manages the lists on its tabs. A load asks for the record
 * with its dimension and truck, readRecord copies the flat reply into the members, and saveBody
 * builds the nested request body from them. The plain setters store a value and announce it with
 * dataChanged, while the year takes a separate route that also recomputes its colour. The tab
 * lists are created once in the constructor, bound to the trailer's id in updateChildModels and
 * given their counts in loadCounters. Row actions go through the UnitSubRecords helpers, which are
 * handed the list to refresh.
 */
#include "gui/models/trailers/trailermodel.h"

#include "core/datetime/datehelper.h"
#include "core/highlights/highligtsmanager.h"
#include "core/network/httprequest.h"
#include "gui/models/comments/commentsallertpopuphelper.h"
#include "gui/models/comments/trailercommentslistmodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "gui/models/edit/memberstore.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/equipmenttypelistmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/trucks/unitsubrecords.h"

#include <QJsonObject>
#include <QUrlQuery>

namespace {

// First path segment of the trailer's own requests and also the name under which the comment
// alerts are checked, so a change here reaches both.
const QString kTrailers = QStringLiteral("trailers");

// The trailer types in the order the type list shows them.
const char *const kTypeCodes[] = {
    "AC", "BT", "CN", "C",  "CI", "CR", "CV", "DD", "LA", "DT", "F",  "FA", "FN", "F2", "FZ", "FH", "MX", "FD", "FO",
    "FC", "FS", "FT", "FM", "FR", "HB", "IR", "LB", "LR", "LO", "MV", "NU", "PO", "R",  "RA", "R2", "RZ", "RN", "RL",
    "RV", "RP", "RM", "RG", "SD", "SR", "SN", "SB", "ST", "SDB", "TA", "TN", "TS", "TT", "DV", "VA", "VW", "VS", "V2",
    "VZ", "VH", "VI", "VN", "VG", "VL", "OT", "VF", "VT", "VR", "VP", "VB", "V3", "VV", "VC", "VM",
};

// One row of the field and tab tables below. The title is the untranslated source text:
// QT_TRANSLATE_NOOP only marks it for the translation files, and tr() looks it up when the setup
// methods run.
struct FieldSpec
{
    const char *id;
    const char *title;
    int flags;
};

// The page's fields the company may hide (bit 0) or make mandatory (bit 1).
const FieldSpec kFields[] = {
    {"Id", QT_TRANSLATE_NOOP("TrailerModel", "ID"), 1},
    {"Type", QT_TRANSLATE_NOOP("TrailerModel", "Type"), 3},
    {"Year", QT_TRANSLATE_NOOP("TrailerModel", "Year"), 3},
    {"Customer", QT_TRANSLATE_NOOP("TrailerModel", "Customer"), 3},
    {"Expiration", QT_TRANSLATE_NOOP("TrailerModel", "Expiration"), 3},
    {"VinNumber", QT_TRANSLATE_NOOP("TrailerModel", "VIN Number"), 3},
    {"LessorID", QT_TRANSLATE_NOOP("TrailerModel", "Lessor"), 3},
    {"LesseeID", QT_TRANSLATE_NOOP("TrailerModel", "Lessee"), 3},
    {"PurchaseDate", QT_TRANSLATE_NOOP("TrailerModel", "Purchase Date"), 3},
    {"Weight", QT_TRANSLATE_NOOP("TrailerModel", "Weight"), 3},
};

// The tab ids and titles in the order they are added. The rows share FieldSpec with the fields,
// but setupTabs does not read the flags, so the zeros have no effect.
const FieldSpec kTabs[] = {
    {"Dimensions", QT_TRANSLATE_NOOP("TrailerModel", "Dimensions"), 0},
    {"Inspections", QT_TRANSLATE_NOOP("TrailerModel", "Inspections"), 0},
    {"Files", QT_TRANSLATE_NOOP("TrailerModel", "Files"), 0},
    {"Comments", QT_TRANSLATE_NOOP("TrailerModel", "Comments"), 0},
    {"EngineHours", QT_TRANSLATE_NOOP("TrailerModel", "Engine Hours"), 0},
    {"Claims", QT_TRANSLATE_NOOP("TrailerModel", "Claims"), 0},
    {"Accidents", QT_TRANSLATE_NOOP("TrailerModel", "Accidents"), 0},
};

using MemberStore::store;
using MemberStore::storeId;

// A reply's id read as an unsigned number (0 and anything else give the empty id).
DB::ForeignKey idOf(const QVariant &value)
{
    // Going through text lets a number and its text form give the same id: 12 and "12" both become
    // 12. A missing value, "-3" or "abc" fails the conversion, which yields 0.
    DB::ForeignKey id;
    id = quint32(value.toString().toUInt());
    return id;
}

} // namespace

QString equipmentTypeText(const QString &code)
{
    const QString name = equipmentTypeName(code);
    // A code without a known name still has to be readable in the list, so it is shown bare and
    // without trailing blanks.
    if (name.isEmpty())
        return code;
    // Shorter codes get more blanks: "R" takes 7 and fills 8 characters, "AC" takes 4 and fills 6,
    // "SDB" takes 2 and fills 5. The totals differ, so the name does not start at the same
    // character position in every row.
    const int blanks = code.size() == 1 ? 7 : code.size() == 2 ? 4 : 2;
    return code + QString(blanks, QLatin1Char(' ')) + name;
}

TrailerModel::TrailerModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/TrailerPage.qml"), parent)
    , m_expirationDate(HighligtsManager::TrailerExpirationDays, true)
{
    // Each object below gets this editor as its parent, so QObject deletes it together with the
    // editor and the destructor has nothing to release.
    m_recurringChargesRequest = new HttpRequest(this);
    m_typesModel = new ComboBoxListModel(this);
    m_cargoTypesModel = new ComboBoxListModel(this);
    m_inspectionsModel = new HttpTableListModel(QStringLiteral("trailer_inspections"), this);
    m_filesModel = new FilesListHttpModel(QStringLiteral("trailer_files"), this);
    m_commentsModel = new TrailerCommentsListModel(this);
    m_maintenanceTableModel = new HttpTableListModel(QStringLiteral("trailer_maintenance"), this);
    m_engineHoursTableModel = new HttpTableListModel(QStringLiteral("trailer_engine_hours"), this);
    m_claimsTableModel = new HttpTableListModel(QStringLiteral("trailer_claims"), this);
    m_accidentsTableModel = new HttpTableListModel(QStringLiteral("trailer_accidents"), this);
    m_chargesModel = new HttpTableListModel(QStringLiteral("trailer_charges"), this);
    m_recurringChargesModel = new HttpTableListModel(QStringLiteral("trailer_recurring_charges"), this);
    m_alertHelper = new CommentsAllertPopupHelper(this);
    HighligtsManager::instance();

    // The first argument is the shown text, the second the value behind it, and the two may
    // differ: "Roll Up" stands for "RollUp". The blank row carries an empty value, so a record
    // without a choice has a row too.
    m_cargoTypesModel->addItem(QStringLiteral(" "), QString());
    m_cargoTypesModel->addItem(QStringLiteral("Swing"), QStringLiteral("Swing"));
    m_cargoTypesModel->addItem(QStringLiteral("Roll Up"), QStringLiteral("RollUp"));
    // Same pattern as above: a blank row for no type, then one row per code with the composed text
    // shown and the bare code as value. The order of kTypeCodes is the order on screen.
    m_typesModel->addItem(QStringLiteral(" "), QString());
    for (const char *code : kTypeCodes)
        m_typesModel->addItem(equipmentTypeText(QLatin1String(code)), QString::fromLatin1(code));

    using List = UnitSubRecords::List;
    // Pairs each plain table with its description. The files and comments lists are missing on
    // purpose of their class: files take only their columns further down, and the comments model
    // gets no setup here.
    const std::pair<HttpTableListModel *, List> tables[] = {
        {m_inspectionsModel, List::TrailerInspections},
        {m_maintenanceTableModel, List::TrailerMaintenance},
        {m_engineHoursTableModel, List::EngineHours},
        {m_claimsTableModel, List::TrailerClaims},
        {m_accidentsTableModel, List::TrailerAccidents},
        {m_chargesModel, List::TrailerCharges},
        {m_recurringChargesModel, List::TrailerRecurringCharges},
    };
    for (const auto &[table, list] : tables)
        UnitSubRecords::install(table, UnitSubRecords::table(list), "TrailerModel");
    // The files model is set up with the column part of its description alone instead of the full
    // install used for the tables above. The last argument is the translation context of the
    // column titles.
    m_filesModel->initColumns(ColumnSpec::build(UnitSubRecords::table(List::TrailerFiles).columns, "TrailerModel"));
    // Both setYear and a finished load emit yearChanged, so this one connection keeps the colour
    // in step. The slot ignores the signal's argument and reads m_year, which must therefore be
    // stored before the signal goes out.
    connect(this, &TrailerModel::yearChanged, this, &TrailerModel::applyYearColor);
    connect(m_alertHelper, &CommentsAllertPopupHelper::allert, this, &TrailerModel::commentAlert);
}

TrailerModel::~TrailerModel() = default;

// These conversions to the base class need the full class definitions, which the header only
// forward-declares. That is why these five getters are defined here and not inline.
TableModel *TrailerModel::inspectionsModel() const { return m_inspectionsModel; }
TableModel *TrailerModel::commentsModel() const { return m_commentsModel; }
TableModel *TrailerModel::filesModel() const { return m_filesModel; }
TableModel *TrailerModel::chargesModel() const { return m_chargesModel; }
TableModel *TrailerModel::recurringChargesModel() const { return m_recurringChargesModel; }

// --- property writes ---

#define TEXT_SETTER(setter, member)                                                                                    \
    void TrailerModel::setter(const QString &value)                                                                    \
    {                                                                                                                  \
        if (store(member, value))                                                                                      \
            emit dataChanged();                                                                                        \
    }
// Ids arrive as text but are held as DB::ForeignKey, so they pass through storeId instead of
// store. As with the other setters, dataChanged goes out only when the helper returns true.
#define ID_SETTER(setter, member)                                                                                      \
    void TrailerModel::setter(const QString &id)                                                                       \
    {                                                                                                                  \
        if (storeId(member, id))                                                                                       \
            emit dataChanged();                                                                                        \
    }
// The type is pasted as written, which lets one macro serve small values such as int and bool as
// well as const QDateTime & passed by reference.
#define VALUE_SETTER(setter, type, member)                                                                             \
    void TrailerModel::setter(type value)                                                                              \
    {                                                                                                                  \
        if (store(member, value))                                                                                      \
            emit dataChanged();                                                                                        \
    }

// Every line expands to a whole member function, hence no semicolons. The setter name and
// parameter type must match the declaration in the class. The year and its colour are written out
// by hand below because they emit other signals.
TEXT_SETTER(setType, m_type)
TEXT_SETTER(setMake, m_make)
ID_SETTER(setOwnerId, m_ownerId)
ID_SETTER(setLessorId, m_lessorId)
ID_SETTER(setLesseeId, m_lesseeId)
TEXT_SETTER(setVin, m_vin)
TEXT_SETTER(setState, m_state)
TEXT_SETTER(setPlate, m_plate)
TEXT_SETTER(setMaxTemperature, m_maxTemperature)
TEXT_SETTER(setMinTemperature, m_minTemperature)
VALUE_SETTER(setWeight, int, m_weight)
TEXT_SETTER(setUnitNumber, m_unitNumber)
TEXT_SETTER(setComments, m_comments)
TEXT_SETTER(setTruck, m_truck)
TEXT_SETTER(setDriver, m_driver)
ID_SETTER(setCustomerId, m_customerId)
ID_SETTER(setLocationId, m_locationId)
VALUE_SETTER(setLocationDate, const QDateTime &, m_locationDate)
VALUE_SETTER(setPurchaseDate, const QDate &, m_purchaseDate)
VALUE_SETTER(setActive, bool, m_active)
VALUE_SETTER(setCargoHeight, int, m_cargoHeight)
VALUE_SETTER(setCargoLength, int, m_cargoLength)
VALUE_SETTER(setCargoWidth, int, m_cargoWidth)
VALUE_SETTER(setRearDoorHeight, int, m_rearDoorHeight)
VALUE_SETTER(setRearDoorWidth, int, m_rearDoorWidth)
VALUE_SETTER(setWeightCapacity, int, m_weightCapacity)
TEXT_SETTER(setRearDoorType, m_rearDoorType)
VALUE_SETTER(setPlatedTrailer, bool, m_platedTrailer)
VALUE_SETTER(setAirRide, bool, m_airRide)
VALUE_SETTER(setDockHigh, bool, m_dockHigh)
VALUE_SETTER(setLiftGate, bool, m_liftGate)
VALUE_SETTER(setLoadBars, bool, m_loadBars)
VALUE_SETTER(setPalletJacks, bool, m_palletJacks)
VALUE_SETTER(setStraps, bool, m_straps)

#undef TEXT_SETTER
#undef ID_SETTER
#undef VALUE_SETTER

void TrailerModel::setYear(const QString &value)
{
    // The connection made in the constructor runs applyYearColor during this emit, so yearColor
    // already fits the new year when setYear returns.
    if (store(m_year, value))
        emit yearChanged(m_year);
}

void TrailerModel::setYearColor(const QString &color)
{
    // A colour set from outside lasts only until the next yearChanged, when applyYearColor clears
    // it and works it out again.
    if (store(m_yearColor, color))
        emit yearColorChanged(m_yearColor);
}

void TrailerModel::applyYearColor()
{
    // Starts from no colour, so each path that does not reach the limit ends with the empty text
    // instead of the colour of the previous year.
    m_yearColor.clear();
    // The rule is fetched on every run and not kept. A changed rule shows up at the next
    // yearChanged.
    const HighlightRule rule = HighligtsManager::instance().highlight(HighligtsManager::TrailerServiceDueYears);
    // The year is free text. Empty or non-numeric text gives 0, which the next condition leaves
    // out; otherwise the age would come out as some two thousand years and an empty year would
    // turn red.
    const int year = m_year.trimmed().toInt();
    // The limit itself counts as reached. With a warning value of 10 and a server date in 2025,
    // the year 2015 gives 10 and turns red, while 2016 gives 9 and stays without colour. The
    // server's date is used, so a wrong clock on the workstation does not shift the result.
    if (year != 0 && rule.active && !rule.warnValue.isEmpty()
        && DateHelper::currentServerDate().year() - year >= rule.warnValue.toInt())
        m_yearColor = QStringLiteral("Red");
    // Sent on every run, even if the colour came out the same as before.
    emit yearColorChanged(m_yearColor);
}

// --- fields and tabs ---

void TrailerModel::setupFields()
{
    // The flags come straight from the table: the id holds 1 and can be hidden but not made
    // mandatory, the other fields hold 3 and allow both. tr() finds the titles because its context
    // is the class name, the same "TrailerModel" given in the table.
    for (const FieldSpec &field : kFields)
        fieldsModel()->addField(QLatin1String(field.id), tr(field.title), EditFieldsModel::FieldFlags(field.flags),
                                true, false);
}

void TrailerModel::setupTabs()
{
    for (const FieldSpec &tab : kTabs)
        tabsModel()->addTab(QLatin1String(tab.id), tr(tab.title));
    // Sent once after the loop, so whoever reacts to it finds the complete set of tabs.
    emit tabsModelChanged();
}

// --- load and save ---

void TrailerModel::loadExisting()
{
    QUrlQuery query;
    // The server embeds the relations in this order.
    HttpRequest::setRelations(query, {{QStringLiteral("dimension"), true}, {QStringLiteral("truck"), true}}, true);
    // The driver is no column of the trailer itself: readRecord takes it from the extraData part
    // of the reply, which is requested here.
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    // The request is answered later, so nothing after this call may count on loaded values. Work
    // that needs them belongs in the read callback, in the order used there.
    requestRecord({.path = recordPath(kTrailers),
                   .invalidText = tr("Not found!"),
                   .query = query,
                   .read = [this] {
                       // Has to come first: the two steps after it work on the loaded record, and
                       // the year's colour is computed from m_year.
                       readRecord();
                       // readRecord assigns m_year without a signal. Without this emit the page
                       // would keep the old year and the colour would not be recomputed.
                       emit yearChanged(m_year);
                       m_alertHelper->checkAlerts(kTrailers, itemId());
                   }});
}

void TrailerModel::readRecord()
{
    // The map is flat: a key such as "truck.unitNumber" is one literal key with a dot in it, not a
    // walk into a nested map. A key that is absent gives an invalid QVariant, which reads as empty
    // text, 0, false or a null date.
    const QVariantMap &row = recordData;
    const auto value = [&row](const char *key) { return row.value(QLatin1String(key)); };
    // Numbers may arrive as text; anything else reads as 0.
    const auto integer = [&value](const char *key) { return value(key).toString().trimmed().toInt(); };
    m_make = value("make").toString();
    m_ownerId = idOf(value("ownerId"));
    m_lessorId = idOf(value("lessorId"));
    m_lesseeId = idOf(value("lesseeId"));
    m_vin = value("vinNumber").toString();
    m_state = value("state").toString();
    m_plate = value("tag").toString();
    m_maxTemperature = value("temperatureMax").toString();
    m_minTemperature = value("temperatureMin").toString();
    // The conversion accepts whole numbers only: " 53 " gives 53, but "12.5" gives 0.
    m_weight = integer("weight");
    // Unlike the weight, the year stays text and goes back to the server as it was typed. Only
    // applyYearColor turns it into a number.
    m_year = value("year").toString();
    m_unitNumber = value("unitNumber").toString();
    m_comments = value("comments").toString();
    // Truck and driver are for display: saveBody does not send them, so a value written through
    // their setters stays in the editor.
    m_truck = value("truck.unitNumber").toString();
    m_driver = value("extraData.driver").toString();

    // The date is set inside the existing item rather than replacing it, because the page holds a
    // pointer to that item through a constant property.
    m_expirationDate.setDate(value("expirationDate").toDate());
    m_purchaseDate = value("purchaseDate").toDate();
    // A reply without this key makes the trailer inactive, although a new editor starts as active.
    m_active = value("active").toBool();
    m_type = value("type").toString();
    m_customerId = idOf(value("customerId"));
    m_locationId = idOf(value("locationId"));
    // Parsed from ISO text with milliseconds kept. Empty or malformed text gives an invalid
    // QDateTime.
    m_locationDate = QDateTime::fromString(value("locationDate").toString(), Qt::ISODateWithMs);

    // From here on the values belong to the embedded dimension record. If the reply holds none,
    // they fall back to 0, empty text and false, so nothing of an earlier record remains.
    m_cargoHeight = integer("dimension.insideCargoHeight");
    m_cargoLength = integer("dimension.insideCargoLength");
    m_cargoWidth = integer("dimension.insideCargoWidth");
    m_rearDoorHeight = integer("dimension.rearDoorHeight");
    m_rearDoorWidth = integer("dimension.rearDoorWidth");
    m_weightCapacity = integer("dimension.weightCapacity");
    m_rearDoorType = value("dimension.rearDoorType").toString();
    m_platedTrailer = value("dimension.platedTrailer").toBool();
    m_airRide = value("dimension.airRide").toBool();
    m_dockHigh = value("dimension.dockHigh").toBool();
    m_liftGate = value("dimension.liftGate").toBool();
    m_loadBars = value("dimension.loadBars").toBool();
    m_palletJacks = value("dimension.palletJacks").toBool();
    m_straps = value("dimension.straps").toBool();
    // Remembered for saveBody, which uses it to name the dimension record the values came from.
    m_dimensionId = idOf(value("dimension.id"));
}

QVariantMap TrailerModel::saveBody() const
{
    // Wraps the key itself, not its text, so the code that writes the request still sees a
    // DB::ForeignKey and decides how an empty one is written.
    const auto id = [](const DB::ForeignKey &key) { return QVariant::fromValue(key); };
    // The dotted keys of the reply become a nested map here: "dimension.airRide" is read, but
    // "airRide" inside "dimension" is sent. A new equipment field needs its entry in both methods.
    QVariantMap dimension{
        {QStringLiteral("insideCargoLength"), m_cargoLength},
        {QStringLiteral("insideCargoWidth"), m_cargoWidth},
        {QStringLiteral("insideCargoHeight"), m_cargoHeight},
        {QStringLiteral("rearDoorWidth"), m_rearDoorWidth},
        {QStringLiteral("rearDoorHeight"), m_rearDoorHeight},
        {QStringLiteral("weightCapacity"), m_weightCapacity},
        {QStringLiteral("rearDoorType"), m_rearDoorType},
        {QStringLiteral("platedTrailer"), m_platedTrailer},
        {QStringLiteral("airRide"), m_airRide},
        {QStringLiteral("loadBars"), m_loadBars},
        {QStringLiteral("dockHigh"), m_dockHigh},
        {QStringLiteral("liftGate"), m_liftGate},
        {QStringLiteral("straps"), m_straps},
        {QStringLiteral("palletJacks"), m_palletJacks},
        {QStringLiteral("trailerId"), itemId()},
    };
    // The key is left out altogether when no dimension record was loaded, instead of being sent
    // with an empty id.
    if (m_dimensionId.isValid())
        dimension.insert(QStringLiteral("id"), id(m_dimensionId));
    // The full profile is sent on each save, changed or not. Some keys differ from the member
    // names, such as "tag" for the plate and "vinNumber" for the VIN, and must stay equal to those
    // in readRecord, or a saved value would not come back on the next load.
    return {
        {QStringLiteral("type"), m_type},
        {QStringLiteral("make"), m_make},
        {QStringLiteral("year"), m_year},
        {QStringLiteral("ownerId"), id(m_ownerId)},
        {QStringLiteral("lessorId"), id(m_lessorId)},
        {QStringLiteral("lesseeId"), id(m_lesseeId)},
        {QStringLiteral("weight"), m_weight},
        {QStringLiteral("tag"), m_plate},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("vinNumber"), m_vin},
        {QStringLiteral("purchaseDate"), m_purchaseDate},
        {QStringLiteral("temperatureMin"), m_minTemperature},
        {QStringLiteral("temperatureMax"), m_maxTemperature},
        {QStringLiteral("active"), m_active},
        {QStringLiteral("expirationDate"), m_expirationDate.date()},
        {QStringLiteral("unitNumber"), m_unitNumber},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("customerId"), id(m_customerId)},
        {QStringLiteral("locationId"), id(m_locationId)},
        {QStringLiteral("locationDate"), m_locationDate},
        {QStringLiteral("dimension"), dimension},
    };
}

void TrailerModel::saveItem()
{
    // A new trailer takes its id from a successful reply only (saveFinished).
    sendRecord(kTrailers, kTrailers + QLatin1Char('/') + DB::ForeignKey::pathSegment(itemId()), saveBody());
}

// --- sub-record lists and their actions ---

void TrailerModel::updateChildModels()
{
    // Read once, so that all lists below are bound to the same trailer.
    const QString id = itemId();
    using List = ChildLists::List;
    const char *const trailer = "TrailerID";
    // The last argument of bind holds for the whole array passed with it. Files and comments use
    // Keep and the others Clear, which is why the lists are bound in several groups and not in one
    // call.
    const List inspections[] = {{m_inspectionsModel, "inspections"}};
    ChildLists::bind(kTrailers, id, inspections, ChildLists::Unnamed::Clear);
    const List files[] = {{m_filesModel}};
    ChildLists::bind(kTrailers, id, files, ChildLists::Unnamed::Keep);
    // The path segment and the name beside it are separate spellings: "engine-hours" in the path,
    // "engineHour" as the name, which is also the key loadCounters uses for this list.
    const List engineHours[] = {{m_engineHoursTableModel, "engine-hours", "engineHour", trailer}};
    ChildLists::bind(kTrailers, id, engineHours, ChildLists::Unnamed::Clear);
    const List comments[] = {{m_commentsModel}};
    ChildLists::bind(kTrailers, id, comments, ChildLists::Unnamed::Keep);
    const List lists[] = {
        {m_maintenanceTableModel, "maintenance", "maintenance", trailer},
        {m_claimsTableModel, "claims", "claims", trailer},
        {m_accidentsTableModel, "accidents", "accidents", trailer},
        {m_chargesModel, "charges", "charges", trailer},
        {m_recurringChargesModel, "recurring-charges", "recurringCharges", trailer},
    };
    ChildLists::bind(kTrailers, id, lists, ChildLists::Unnamed::Clear);
}

void TrailerModel::loadCounters()
{
    // The counts come with a later reply. The callback reads the list pointers only then, which
    // works because they are set in the constructor and not replaced.
    requestCounters(kTrailers, [this](const QVariantMap &counts) {
        // Pairs each key of the reply with the list that shows the count. The keys follow the
        // server's spelling, such as the singular "engineHour", and not the path segments used by
        // link.
        const UnitSubRecords::Counter counters[] = {
            {"files", m_filesModel}, {"comments", m_commentsModel}, {"inspections", m_inspectionsModel},
            {"engineHour", m_engineHoursTableModel}, {"accidents", m_accidentsTableModel},
            {"claims", m_claimsTableModel}, {"maintenance", m_maintenanceTableModel},
            {"recurringCharges", m_recurringChargesModel}, {"charges", m_chargesModel},
        };
        UnitSubRecords::takeCounters(counts, counters);
    });
}

void TrailerModel::link(bool attach, const char *segment, const QString &id, HttpTableListModel *table)
{
    // With trailer 15, addClaim("7") addresses trailers/15/claims/7, and deleteClaim("7") the same
    // path with attach false. The lambda holds the list's pointer by value; the list is a child of
    // this editor, which is also passed as the owner of the action.
    UnitSubRecords::act(this, attach, UnitSubRecords::recordPath(kTrailers, itemId(), QLatin1String(segment), id),
                        [table] { table->select(); });
}

// Claims and accidents can be attached as well as removed, so they have a pair of methods on one
// path. Charges, engine hours and inspections only have the removing half.
void TrailerModel::addAccident(const QString &accidentId) { link(true, "accidents", accidentId, m_accidentsTableModel); }
void TrailerModel::addClaim(const QString &claimId) { link(true, "claims", claimId, m_claimsTableModel); }
void TrailerModel::deleteAccident(const QString &accidentId)
{
    link(false, "accidents", accidentId, m_accidentsTableModel);
}
void TrailerModel::deleteClaim(const QString &claimId) { link(false, "claims", claimId, m_claimsTableModel); }
void TrailerModel::deleteCharge(const QString &id) { link(false, "charges", id, m_chargesModel); }
// The segment has to match the one the list was bound with in updateChildModels.
void TrailerModel::deleteEngineHours(const QString &id) { link(false, "engine-hours", id, m_engineHoursTableModel); }
void TrailerModel::deleteInspection(const QString &id) { link(false, "inspections", id, m_inspectionsModel); }

void TrailerModel::deleteRecurringCharge(const QString &id)
{
    // link can refresh a single list, but this action hands over two: the recurring charges and
    // the charges.
    UnitSubRecords::deleteRecurringCharge(this, kTrailers, itemId(), id, m_recurringChargesModel, m_chargesModel);
}

void TrailerModel::deleteMaintenance(const QString &maintenanceId)
{
    // Maintenance records are addressed by their own id in a collection of their own,
    // "maintenances", so the trailer's id takes no part, unlike in the other deletions.
    UnitSubRecords::deleteRecord(this, QStringLiteral("maintenances"), maintenanceId, m_maintenanceTableModel);
}

void TrailerModel::createRecurringCharges()
{
    // The same request object serves every call, which lets the helper see a request still under
    // way. The list handed over is the charges list, where created charges appear, not the list of
    // recurring ones.
    UnitSubRecords::createCharges(this, m_recurringChargesRequest, kTrailers, itemId(), m_chargesModel);
}

QString TrailerModel::inspectionFileName(int row) const
{
    return UnitSubRecords::fileName(m_inspectionsModel, row);
}

void TrailerModel::viewInspection(const QString &id, const QString &fileName)
{
    // Viewing and downloading address the same inspection path and differ only in the helper and
    // in the meaning of fileName.
    UnitSubRecords::viewFile(this, UnitSubRecords::recordPath(kTrailers, itemId(), QStringLiteral("inspections"), id),
                             fileName);
}

void TrailerModel::downloadInspection(const QString &id, const QString &fileName)
{
    UnitSubRecords::downloadFile(
        this, UnitSubRecords::recordPath(kTrailers, itemId(), QStringLiteral("inspections"), id), fileName);
}

TableFilterModel *TrailerModel::ordersFilterModel() const
{
    return ChildLists::filterOf(QStringLiteral("TrailerID"), itemId());
}

#include "moc_trailermodel.cpp"
