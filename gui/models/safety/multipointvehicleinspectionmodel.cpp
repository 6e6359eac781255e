/*
 * Loads, edits and saves a multi-point inspection whose 22 check items are handled by loops over
 * one key table. kItems gives the JSON key for an index, and m_checks and m_comments hold the
 * values at that same index, so readRecord() and body() need no line per item. A new record gets
 * its user and date in loadNew(), while an existing one is requested in loadExisting() and
 * unpacked in readRecord(). Photos are a separate child model, bound to the record by
 * updateChildModels() and given its total by loadCounters().
 */
#include "gui/models/safety/multipointvehicleinspectionmodel.h"

#include "core/datetime/datehelper.h"
#include "core/network/httprequest.h"
#include "core/rights/rightschecker.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/photoshttpmodel.h"

#include <QJsonObject>
#include <QUrlQuery>

// The position is the contract: the header's accessors use fixed indexes, so entry 4, "headlamps",
// must stay at m_checks[4]. Moving an entry would load and save values under another item's key.
// One entry too many does not compile, but one too few leaves a null pointer that reads as an
// empty key.
const std::array<const char *, MultipointVehicleInspectionModel::kItemCount> MultipointVehicleInspectionModel::kItems = {
    "oilLevel",
    "powerSteeringFluid",
    "coolantOilLeaks",
    "beltsHoses",
    "headlamps",
    "turnSignals",
    "clearanceLight",
    "brakeLights",
    "backUpLights",
    "utilityLights",
    "apuUnit",
    "glass",
    "washerWipes",
    "acHeaterDefroster",
    "hornCityAir",
    "tireInflation",
    "batteriesVisualInspection",
    "pitmanArm",
    "transmissionOilHose",
    "clutchAdjustmentsGreaseHose",
    "reverseOilCoolant",
    "annualInspection"
};

namespace {

const QString kCollection = QStringLiteral("multipoint-inspections");

// An id read as an unsigned number: 0, a missing value and anything else that is
// no whole positive number give the empty id.
DB::ForeignKey numberId(const QVariant &value)
{
    bool ok = false;
    // "42" gives "42"; "-3", "1.5" or a number above 4294967295 clears ok and gives the empty id.
    // "0" parses, and is left to DB::ForeignKey to treat as no record.
    const uint number = value.toString().toUInt(&ok);
    return DB::ForeignKey(ok ? QString::number(number) : QString());
}

} // namespace

MultipointVehicleInspectionModel::MultipointVehicleInspectionModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/MultipointVehicleInspectionPage.qml"), parent)
{
    m_photosModel = new PhotosHttpModel(QStringLiteral("multipoint_inspection_photos"), this);
}

TableModel *MultipointVehicleInspectionModel::photosModel() const { return m_photosModel; }

void MultipointVehicleInspectionModel::clearData()
{
    m_userId = DB::ForeignKey();
    m_customerId = DB::ForeignKey();
    m_truckId = DB::ForeignKey();
    m_trailerId = DB::ForeignKey();
    m_workOrderId = DB::ForeignKey();
    m_date = QDateTime();
    m_miles = 0;
    m_nextPm = 0;
    m_steerTiresThreadRh.clear();
    m_steerTiresThreadLh.clear();
    m_checks.fill(false);
    m_comments.fill(QString());
}

void MultipointVehicleInspectionModel::loadNew()
{
    // Emitted before the defaults are set, so slots called directly from it do not see the new
    // user and date yet; the dataChanged below makes bindings read them.
    emit loaded(false);
    const uint user = RightsChecker::instance().userId();
    // A user id of 0 becomes the empty id instead of a reference to record 0.
    m_userId = DB::ForeignKey(user ? QString::number(user) : QString());
    m_date = DateHelper::currentServerDateTime();
    emit dataChanged();
}

void MultipointVehicleInspectionModel::loadExisting()
{
    QUrlQuery query;
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("workOrders"), true}}, true);
    requestRecord({.path = recordPath(kCollection),
                   .invalidText = tr("Not found!"),
                   .query = query,
                   .read = [this] { readRecord(); }});
}

void MultipointVehicleInspectionModel::readRecord()
{
    const QVariantMap &row = recordData;
    const auto value = [&row](const QString &key) { return row.value(key); };
    m_userId = numberId(value(QStringLiteral("userId")));
    m_customerId = numberId(value(QStringLiteral("customerId")));
    m_truckId = numberId(value(QStringLiteral("truckId")));
    m_trailerId = numberId(value(QStringLiteral("trailerId")));
    // A missing or unreadable date gives an invalid QDateTime; missing numbers below become 0.
    m_date = value(QStringLiteral("date")).toDateTime();
    m_miles = value(QStringLiteral("miles")).toInt();
    m_nextPm = value(QStringLiteral("nextPm")).toInt();
    m_steerTiresThreadRh = value(QStringLiteral("steerTiresThreadRh")).toString();
    m_steerTiresThreadLh = value(QStringLiteral("steerTiresThreadLh")).toString();
    for (int i = 0; i < kItemCount; ++i) {
        // For index 0 this reads "oilLevel" as the flag and "oilLevelComment" as its text.
        const QString item = QLatin1String(kItems[i]);
        m_checks[i] = value(item).toBool();
        m_comments[i] = value(item + QStringLiteral("Comment")).toString();
    }
    // Taken without numberId(), and not written back: body() leaves it out.
    m_workOrderId = DB::ForeignKey(value(QStringLiteral("workOrderId")).toString());
}

QVariantMap MultipointVehicleInspectionModel::body() const
{
    const auto key = [](const DB::ForeignKey &id) { return QVariant::fromValue(id); };
    QVariantMap body{
        {QStringLiteral("userId"), key(m_userId)},
        {QStringLiteral("customerId"), key(m_customerId)},
        {QStringLiteral("truckId"), key(m_truckId)},
        {QStringLiteral("trailerId"), key(m_trailerId)},
        {QStringLiteral("date"), m_date},
        {QStringLiteral("miles"), m_miles},
        {QStringLiteral("nextPm"), m_nextPm},
        {QStringLiteral("steerTiresThreadRh"), m_steerTiresThreadRh},
        {QStringLiteral("steerTiresThreadLh"), m_steerTiresThreadLh},
    };
    for (int i = 0; i < kItemCount; ++i) {
        const QString item = QLatin1String(kItems[i]);
        body.insert(item, m_checks[i]);
        body.insert(item + QStringLiteral("Comment"), m_comments[i]);
    }
    return body;
}

void MultipointVehicleInspectionModel::saveItem()
{
    const QString record = savePath(kCollection);
    // An empty path means there is nowhere to send the record, so the save stops without a
    // request.
    if (!record.isEmpty())
        sendRecord(kCollection, record, body());
}

void MultipointVehicleInspectionModel::updateChildModels()
{
    const ChildLists::List photos[] = {{m_photosModel}};
    ChildLists::bind(kCollection, itemId(), photos, ChildLists::Unnamed::Keep);
}

void MultipointVehicleInspectionModel::loadCounters()
{
    requestCounters(kCollection, [this](const QVariantMap &counts) {
        // The total comes from the counters reply; a reply without "photos" sets it to 0.
        m_photosModel->setTotalCount(counts.value(QStringLiteral("photos")).toInt());
    });
}

#include "moc_multipointvehicleinspectionmodel.cpp"
