// The part of OrderModel that reads and writes the order on the server: opening
// it (the lists it needs first), its tracking, a copy, its accounting company,
// locations, billing, duplicate numbers, target cost, saving, the truck's start
// point and the order's distance.
#include "gui/models/orders/ordermodel.h"

#include "core/db/foreignkey.h"
#include "core/settings/configurationmanager.h"
#include "core/datetime/datehelper.h"
#include "core/money/moneyconverter.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/locations/locationmodel.h"
#include "gui/tools/dispatch/truckstartpointfinder.h"
#include "gui/models/comments/commentsallertpopuphelper.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/orders/bidshttptablemodel.h"
#include "gui/models/orders/macropointordermodel.h"
#include "gui/models/orders/orderbidsmodel.h"
#include "gui/models/orders/movementshttptablemodel.h"
#include "gui/models/orders/orderextrapayhttptablemodel.h"
#include "gui/models/orders/orderfileslisthttpmodel.h"
#include "gui/models/orders/orderstophttptablemodel.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/orders/ordertonumodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/commoditylistmodel.h"
#include "gui/models/pickers/equipmenttypelistmodel.h"
#include "gui/models/tenders/httpeditenderrequest.h"
#include "gui/models/tenders/rejecttenderlistmodel.h"
#include "gui/models/tenders/tendermodel.h"
#include "gui/models/tables/columnspec.h"
#include "core/network/httpmanager.h"
#include "core/network/httpparams.h"
#include "core/rights/rightschecker.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/quickbooks/qbinvoicesprocessor.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <QMetaEnum>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace {

// Only true numeric types pass: a text such as "12" or a bool is no number here. The converters
// below rely on this, so that the looser conversions of QVariant never turn a field of the wrong
// type into a value.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Miles of a reply: a finite JSON number; anything else reads as 0.
double milesOf(const QVariant &value)
{
    // The finite test keeps NaN and infinity out of the mile sums, where a single one would spoil
    // every total built from it.
    return isNumber(value) && std::isfinite(value.toDouble()) ? value.toDouble() : 0.0;
}

} // namespace

// --- Opening an order: the lists it needs, the order, a new order, its tender ---

namespace {

// A reply value as an unsigned number: a JSON number, or a text of digits; 0 otherwise.
quint64 unsignedOf(const QVariant &value)
{
    if (isNumber(value)) {
        const double number = value.toDouble();
        // The range is tested before the cast, because turning a double outside the range of
        // quint64 into one is undefined. NaN fails the first comparison. So 42.0 gives 42, while
        // 42.5, -3 and 0 all give 0.
        return number >= 1 && number < 1.8e19 && number == std::floor(number) ? quint64(number) : 0;
    }
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // The whole text must read as an unsigned number: "17" gives 17, while "17a", "-17" and an
        // empty text clear ok and give 0.
        const quint64 number = value.toString().toULongLong(&ok);
        return ok ? number : 0;
    }
    return 0;
}

// An id as the editor stores it: its decimal text, empty for 0 or no number.
QString idOf(const QVariant &value)
{
    // Going through the number also normalises the text: "007" and 7 both become "7". Ids can
    // therefore be compared as texts, and isEmpty() is enough to ask whether there is one.
    const quint64 number = unsignedOf(value);
    return number == 0 ? QString() : QString::number(number);
}

// A text id as the record reference reads it ("0" and empty are no id).
QString idTextOf(const QVariant &value)
{
    return DB::ForeignKey(value.toString()).text();
}

// Plain values only: a list or map reads as empty text.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QVariantMap)
        return QString();
    // The default of six significant digits would turn 12345678 into 1.23457e+07. With 17 digits
    // it stays "12345678", and a whole number such as 1250.0 still prints as "1250", which matters
    // for numbers shown or sent back as text.
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        return QString::number(number, 'g', 17);
    }
    return value.toString();
}

// A numeric text counts as 0 here, unlike in unsignedOf(), which also reads digits. Amounts are
// expected as JSON numbers only.
double numberOf(const QVariant &value)
{
    return isNumber(value) ? value.toDouble() : 0.0;
}

int wholeOf(const QVariant &value)
{
    return isNumber(value) ? value.toInt() : 0;
}

// Takes a bool as it is and any number other than 0 as true. A text reads as false whatever it
// says, "true" included, and so does a missing value.
bool flagOf(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool ? value.toBool() : isNumber(value) && value.toDouble() != 0;
}

// An ISO 8601 date-time that keeps the offset its text carries.
QDateTime dateTimeOf(const QVariant &value)
{
    // Replies carry texts, but applySaveReply() puts the model's own QDateTime values into
    // recordData, and saveItem() reads them back through this function. Without this branch they
    // would come out invalid after the first save.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() != QMetaType::QString)
        return QDateTime();
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// A text that is no plain date is tried as a date-time, whose calendar day is taken as written, in
// its own offset. A value that is neither gives an invalid date.
QDate dateOf(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return QDate();
    const QString text = value.toString();
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date : QDateTime::fromString(text, Qt::ISODateWithMs).date();
}

// Expects the enumerator's name as text. A number or a missing value gives -1, which readOrder()
// casts into the enum as it stands.
int enumOf(const char *enumeration, const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return -1;
    return OrderModel::valueFromKey(enumeration, value.toString());
}

// The "id" of every object of a list, in list order.
QList<QVariant> idsOfObjects(const QVariant &list)
{
    // Entries that are no objects, or whose id is missing or null, are skipped, so the result can
    // be shorter than the list. The ids keep the type they came with, because the list models
    // compare them as QVariant values.
    QList<QVariant> ids;
    if (list.typeId() != QMetaType::QVariantList)
        return ids;
    for (const QVariant &entry : list.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariant id = entry.toMap().value(QStringLiteral("id"));
        if (id.isValid() && !id.isNull())
            ids.append(id);
    }
    return ids;
}

} // namespace

// Every awaited reply calls this once, and the call that brings the count to 0 runs the
// continuation. Late extra calls do nothing, because the continuation is gone by then.
void OrderModel::countDown(const CountdownPtr &countdown)
{
    if (--countdown->remaining <= 0 && countdown->continuation) {
        // Runs once, whoever comes last.
        const std::function<void()> continuation = std::move(countdown->continuation);
        // Cleared before the call, not after it: a moved-from std::function is in an unspecified
        // state, and the continuation may itself lead back here, where it must not be found a
        // second time.
        countdown->continuation = nullptr;
        continuation();
    }
}

// Starts the two group lists and the Macropoint settings side by side and returns the shared
// count. A caller that waits for more passes that number as alsoAwaited and counts it down itself
// on the returned pointer. A failed load counts down like a good one, so the continuation runs in
// either case.
OrderModel::CountdownPtr OrderModel::prepareLoad(std::function<void()> continuation, int alsoAwaited)
{
    auto countdown = std::make_shared<Countdown>();
    countdown->remaining += alsoAwaited;
    // Set before the loads start, because they can count down at once, for instance when a list is
    // already there or the order is new. A count that ended earlier would find no continuation to
    // run.
    countdown->continuation = std::move(continuation);
    loadListOnce(m_orderGroupsRequest, QStringLiteral("orders/groups"), tr("Unable to load order groups."),
                 m_groupModel, false, countdown);
    loadListOnce(m_driverGroupsRequest, QStringLiteral("drivers/groups"), tr("Unable to load driver groups."),
                 m_driverGroupsModel, true, countdown);
    loadMacropoint(countdown);
    return countdown;
}

// The slot is the memory of the list. Null means not loaded, a busy request means on its way, and
// a finished request left in the slot means loaded, so the list is asked for only once. A failure
// empties the slot again, and the next opening tries anew.
void OrderModel::loadListOnce(QPointer<HttpRequest> &slot, const QString &path, const QString &failureMessage,
                              MultiComboBoxModel *list, bool skipDuplicates, const CountdownPtr &countdown)
{
    if (slot && slot->isBusy()) {
        // Joined after the request's own reply step, so the list is filled first.
        connect(slot, &HttpRequest::finished, this, [countdown] { countDown(countdown); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    // The finished request still sits in its slot, so the rows are in the list already and there
    // is nothing to wait for.
    if (slot) {
        countDown(countdown);
        return;
    }
    auto *request = new HttpRequest(this);
    slot = request;
    // The lambda runs long after this call, so it keeps the address of the member rather than the
    // reference parameter. The member lives as long as the model, and with the model as context
    // the handler does not run once the model is gone.
    QPointer<HttpRequest> *slotAddress = &slot;
    connect(
        request, &HttpRequest::finished, this,
        [this, request, slotAddress, failureMessage, list, skipDuplicates, countdown](const HttpResult &result) {
            if (!result.isSuccess()) {
                const QString text = result.errorOr(failureMessage);
                setErrorText(text);
                emit error(text, TextNormal);
                request->deleteLater();
                // Emptied only if the slot still holds this request, so a newer one put there in
                // the meantime is left alone.
                if (*slotAddress == request)
                    *slotAddress = nullptr;
            } else if (result.parser) {
                // The parser hands out one row per call, and an empty map ends the list.
                for (QVariantMap row = result.firstRow(); !row.isEmpty(); row = result.parser->next()) {
                    const QVariant value = row.value(QStringLiteral("id"));
                    // A value the list already holds keeps its present row and is not added a
                    // second time.
                    if (skipDuplicates && list->containsValue(value))
                        continue;
                    list->addItem(row.value(QStringLiteral("name")).toString(), value, false);
                }
            }
            // Counted after both outcomes and after the rows are in, so the continuation finds the
            // list filled and is never left waiting by an error.
            countDown(countdown);
        },
        Qt::QueuedConnection);
    request->get(path);
}

// Unlike the group lists, these settings belong to one order. The request is dropped after its
// reply, and every later opening asks again. Only a request still under way is shared.
void OrderModel::loadMacropoint(const CountdownPtr &countdown)
{
    // A new order has no id to ask for, and without Macropoint there is nothing to read. Both
    // count as loaded, without a request.
    if (isNew() || !m_macropointModel->macropointAvailable()) {
        m_macropointLoaded = true;
        countDown(countdown);
        return;
    }
    if (m_macropointRequest) {
        connect(m_macropointRequest, &HttpRequest::finished, this, [countdown] { countDown(countdown); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    auto *request = new HttpRequest(this);
    m_macropointRequest = request;
    connect(
        request, &HttpRequest::finished, this,
        [this, request, countdown](const HttpResult &result) {
            // Applied before the count goes down, because the continuation may be the last one
            // waiting and expects the form to be filled.
            applyMacropoint(result);
            request->deleteLater();
            if (m_macropointRequest == request)
                m_macropointRequest = nullptr;
            countDown(countdown);
        },
        Qt::QueuedConnection);
    request->get(QStringLiteral("orders/%1/macropoint").arg(DB::ForeignKey::pathSegment(itemId())));
}

// A failure is reported and leaves both the form and m_macropointLoaded as they were. A good reply
// fills the form field by field, and a field missing from it reads as 0, false or an invalid date.
void OrderModel::applyMacropoint(const HttpResult &result)
{
    if (!result.isSuccess()) {
        const QString text = result.errorOr(tr("Unable to load Macropoint settings."));
        setErrorText(text);
        emit error(text, TextNormal);
        return;
    }
    const QVariantMap row = result.firstRow();
    MacropointOrderModel *form = m_macropointModel;
    form->setStartTracking(dateTimeOf(row.value(QStringLiteral("startTracking"))));
    form->setTrackingDuration(uint(unsignedOf(row.value(QStringLiteral("trackingDuration")))));
    form->setTrackingInterval(uint(unsignedOf(row.value(QStringLiteral("trackingInterval")))));
    form->setCreateOrder(flagOf(row.value(QStringLiteral("orderCreated"))));
    form->onOrderCreationFinished();
    // Pairs of company name and id, in that order. Entries that are no objects, are empty or have
    // no usable id are left out, since a customer without an id could not be named to the server
    // again.
    QList<QPair<QString, QString>> customers;
    const QVariant emailTo = row.value(QStringLiteral("emailTo"));
    if (emailTo.typeId() == QMetaType::QVariantList) {
        for (const QVariant &entry : emailTo.toList()) {
            if (entry.typeId() != QMetaType::QVariantMap || entry.toMap().isEmpty())
                continue;
            const QVariantMap customer = entry.toMap();
            const quint64 id = unsignedOf(customer.value(QStringLiteral("id")));
            if (id == 0)
                continue;
            customers.append({customer.value(QStringLiteral("companyName")).toString(), QString::number(id)});
        }
    }
    // Called with an empty list as well when the reply names no customers.
    form->setCheckedCustomers(customers);
    m_macropointLoaded = true;
}

void OrderModel::requestOrder()
{
    // A list or tracking order that failed to load has been reported; the order's
    // own reply decides whether it counts as loaded.
    setErrorText(QString());
    requestRecord(orderLoad());
}

// Describes the load to EditModel: the path, the query and the two steps that belong to it,
// readOrder() for the fields and orderSettled() for what follows the outcome.
EditModel::RecordLoad OrderModel::orderLoad()
{
    QUrlQuery query;
    // These relations bring the joined fields that readOrder() takes by dotted names, such as
    // "driver.firstName" and "tender.status", and the two group lists. Leaving one out makes those
    // fields read as empty without any error.
    HttpRequest::setRelations(query,
                              QJsonObject{{QStringLiteral("coDriver"), true},
                                          {QStringLiteral("driver"), true},
                                          {QStringLiteral("driverGroups"), true},
                                          {QStringLiteral("orderGroups"), true},
                                          {QStringLiteral("tender"), true}},
                              true);
    // Asks for the "extraData." fields: the customers' fees read in readOrder(), and the scheduled
    // date and customer name that orderSettled() puts into its warning.
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    return {.path = recordPath(QStringLiteral("orders")),
            .invalidText = tr("The order id is not valid."),
            .query = query,
            .read = [this] { readOrder(); },
            .settled = [this](LoadOutcome outcome) { orderSettled(outcome); },
            .reportInvalid = true};
}

// Copies the loaded row into the members. Most fields are assigned quietly, because dataChanged()
// follows for all of them; setters and single signals are used where something listens to that one
// field. The order counts: the status and the carrier, truck and tender ids are stored before the
// steps that test them.
void OrderModel::readOrder()
{
    const QVariantMap &row = recordData;
    // Keys as static texts: a lookup by Latin-1 name would build a QString each time.
    const auto value = [&row](const QString &key) { return row.value(key); };
    // Stored with a signal when the value differs.
    const auto storeDateTime = [this](QDateTime &member, const QDateTime &value, void (OrderModel::*changed)()) {
        // QDateTime compares points in time, so 08:00-05:00 equals 13:00Z although the two are
        // shown differently. Comparing the time spec as well makes such a value count as changed.
        if (member == value && member.timeSpec() == value.timeSpec())
            return;
        member = value;
        emit(this->*changed)();
    };

    // Read first, since the bill-to check and the driver list further down both depend on the
    // order's status.
    setStatus(Status(enumOf("Status", value(QStringLiteral("status")))));
    m_dispatched = flagOf(value(QStringLiteral("dispatched")));
    setType(Type(enumOf("Type", value(QStringLiteral("type")))));
    setEtaFreeDay(dateOf(value(QStringLiteral("etaFreeDay"))));
    // The windows as read: the end-of-day rule is for what the user types.
    storeDateTime(m_pickupFrom, dateTimeOf(value(QStringLiteral("shipperDateFrom"))), &OrderModel::pickupFromChanged);
    setPickupTo(dateTimeOf(value(QStringLiteral("shipperDateTo"))));
    setRealPickupFrom(dateTimeOf(value(QStringLiteral("realShipperDateFrom"))));
    setRealPickupTo(dateTimeOf(value(QStringLiteral("realShipperDateTo"))));
    storeDateTime(m_deliveryFrom, dateTimeOf(value(QStringLiteral("consigneeDateFrom"))),
                  &OrderModel::deliveryFromChanged);
    storeDateTime(m_deliveryTo, dateTimeOf(value(QStringLiteral("consigneeDateTo"))), &OrderModel::deliveryToChanged);
    storeDateTime(m_realDeliveryFrom, dateTimeOf(value(QStringLiteral("realConsigneeDateFrom"))),
                  &OrderModel::realDeliveryFromChanged);
    storeDateTime(m_realDeliveryTo, dateTimeOf(value(QStringLiteral("realConsigneeDateTo"))),
                  &OrderModel::realDeliveryToChanged);
    m_dateBilled = dateTimeOf(value(QStringLiteral("emailSentDate")));
    m_loadNumber = textOf(value(QStringLiteral("loadNumber")));
    m_loadedTrailer = textOf(value(QStringLiteral("loadedTrailer")));
    m_emptyTrailer = textOf(value(QStringLiteral("emptyTrailer")));
    m_equipmentType = textOf(value(QStringLiteral("equipmentType")));
    m_temperatureMin = textOf(value(QStringLiteral("temperatureMin")));
    m_temperatureMax = textOf(value(QStringLiteral("temperatureMax")));
    m_temperatureRange =
        TemperatureRangeType(enumOf("TemperatureRangeType", value(QStringLiteral("temperatureRange"))));
    m_pickupNumber = textOf(value(QStringLiteral("pickupNumber")));
    m_deliveryNumber = textOf(value(QStringLiteral("deliveryNumber")));
    setBol(textOf(value(QStringLiteral("bol"))));
    m_pieces = textOf(value(QStringLiteral("pieces")));
    m_seal = textOf(value(QStringLiteral("seal")));
    m_commodity = textOf(value(QStringLiteral("commodity")));
    setInvoiceNumber(textOf(value(QStringLiteral("invoiceNumber"))));
    m_dispatchNotes = textOf(value(QStringLiteral("dispatchNotes")));
    m_driverNotes = textOf(value(QStringLiteral("externalNotes")));
    m_emptyMiles = numberOf(value(QStringLiteral("emptyMiles")));
    m_loadedMiles = numberOf(value(QStringLiteral("loadedMiles")));
    // The total is worked out, not read: 480 loaded and 35 empty miles give 515. A new total also
    // ends the -1 that updateOrderDistance() uses while a distance is on its way.
    m_totalMiles = m_loadedMiles + m_emptyMiles;
    emit milesChanged();
    m_fixedLoadedMiles = numberOf(value(QStringLiteral("fixedLoadedMiles")));
    m_cargoValue = numberOf(value(QStringLiteral("cargoValue")));
    setRate(numberOf(value(QStringLiteral("rate"))));
    // The server's name for the target cost is payUnit, and orderBody() sends it back under the
    // same key.
    if (const double payUnit = numberOf(value(QStringLiteral("payUnit"))); payUnit != m_targetCost) {
        m_targetCost = payUnit;
        emit targetCostChanged();
    }
    // The dot is part of the key: the row is flat, and this is not a look-up inside a nested map.
    if (const double fees = numberOf(value(QStringLiteral("extraData.customersFees"))); fees != m_accessorial) {
        m_accessorial = fees;
        emit accessorialFeesChanged();
    }
    setPickupId(textOf(value(QStringLiteral("pickupId"))));
    setDeliveryId(textOf(value(QStringLiteral("deliveryId"))));
    m_generalOrderId = idOf(value(QStringLiteral("generalOrderId")));
    setInvoicingCompanyId(textOf(value(QStringLiteral("invoicingCompanyId"))));
    setBillToCustomerId(textOf(value(QStringLiteral("billCustomerId"))));
    // Without a valid customer setBillingInfo() returns before it asks for the customer's users,
    // so the signal that normally follows that reply is given here. Otherwise whoever waits for
    // the billing part would wait on.
    if (m_status == Status::Quote && !DB::ForeignKey(m_billToCustomerId).isValid())
        emit billingInfoLoaded(true);
    m_truckId = idOf(value(QStringLiteral("truckId")));
    m_dispatcher = idOf(value(QStringLiteral("planningUserId")));
    m_trailerId = idOf(value(QStringLiteral("trailerId")));
    m_driverId = idOf(value(QStringLiteral("driverId")));
    m_coDriverId = idOf(value(QStringLiteral("coDriverId")));
    if (m_status == Status::Assigned) {
        // The assigned drivers can be chosen for extra pay and messages.
        if (!m_driverId.isEmpty())
            m_driversModel->addItem(QStringLiteral("%1 %2").arg(textOf(value(QStringLiteral("driver.firstName"))),
                                                                 textOf(value(QStringLiteral("driver.lastName")))),
                                    m_driverId, QString(), unsignedOf(value(QStringLiteral("driver.payToOwnerId"))));
        if (!m_coDriverId.isEmpty())
            m_driversModel->addItem(QStringLiteral("%1 %2").arg(textOf(value(QStringLiteral("coDriver.firstName"))),
                                                                 textOf(value(QStringLiteral("coDriver.lastName")))),
                                    m_coDriverId, QString(),
                                    unsignedOf(value(QStringLiteral("coDriver.payToOwnerId"))));
    }
    // The carrier id is stored before the test below it. orderBody() sends the five carrier fields
    // under the same condition, so the two places have to change together.
    setCarrierId(textOf(value(QStringLiteral("carrierId"))));
    if (DB::ForeignKey(m_carrierId).isValid()) {
        // The carrier's own people and units, also for its Macropoint order.
        m_carrierDriver = textOf(value(QStringLiteral("carrierDriver")));
        m_macropointModel->setDriverName(m_carrierDriver);
        m_carrierDriverPhone = textOf(value(QStringLiteral("carrierDriverPhone")));
        m_macropointModel->setDriverPhoneNumber(m_carrierDriverPhone);
        m_carrierTruck = textOf(value(QStringLiteral("carrierTruck")));
        m_macropointModel->setTruckUnitNumber(m_carrierTruck);
        m_carrierTrailer = textOf(value(QStringLiteral("carrierTrailer")));
        m_macropointModel->setTrailerUnitNumber(m_carrierTrailer);
        m_carrierDispatch = textOf(value(QStringLiteral("carrierDispatch")));
    }
    // Both missing forms, "0" and empty, become the empty text before the comparison, so going
    // from one to the other raises no signal.
    if (const QString id = idTextOf(value(QStringLiteral("billingPickupId"))); id != m_pickupBillingId) {
        m_pickupBillingId = id;
        emit pickupBillingIdChanged();
    }
    if (const QString id = idTextOf(value(QStringLiteral("billingDeliveryId"))); id != m_deliveryBillingId) {
        m_deliveryBillingId = id;
        emit deliveryBillingIdChanged();
    }
    m_billingMethod = BillingMethod(enumOf("BillingMethod", value(QStringLiteral("billingMethod"))));
    m_billingType = BillingType(enumOf("BillingType", value(QStringLiteral("billingType"))));
    m_tarp = Tarp(enumOf("Tarp", value(QStringLiteral("tarp"))));
    m_hazMatType = HazMatType(enumOf("HazMatType", value(QStringLiteral("hazMatType"))));
    m_weight = wholeOf(value(QStringLiteral("weight")));
    m_pallets = wholeOf(value(QStringLiteral("pallets")));
    m_holdReason = textOf(value(QStringLiteral("holdReason")));
    m_ltl = flagOf(value(QStringLiteral("ltl")));
    m_tonu = flagOf(value(QStringLiteral("tonu")));
    m_powerOnly = flagOf(value(QStringLiteral("powerOnly")));
    m_loadedTrailerReleased = flagOf(value(QStringLiteral("loadedTrailerReleased")));
    m_emptyTrailerReleased = flagOf(value(QStringLiteral("emptyTrailerReleased")));
    m_createdBy = idOf(value(QStringLiteral("createdBy")));
    m_tenderId = idOf(value(QStringLiteral("tenderId")));
    // Tender fields are touched only for an order that has a tender. The status comes as a number
    // here, while applyTenderState() later gets it as a name.
    if (!m_tenderId.isEmpty()) {
        setTenderStatus(wholeOf(value(QStringLiteral("tender.status"))));
        setTenderRejected(flagOf(value(QStringLiteral("tender.rejected"))));
    }
    setHold(flagOf(value(QStringLiteral("hold"))));
    emit holdReasonChanged();
    m_startPointLocationId = idOf(value(QStringLiteral("startPointLocationId")));
    m_startPointDate = dateTimeOf(value(QStringLiteral("startPointDate")));
    emit startPointChanged();

    // Nothing can be ticked in a list without rows, so the order's groups and its main group are
    // taken over only once the group list is there. This is why prepareLoad() fills the lists
    // before the order is read.
    if (m_groupModel->rowCount() > 0) {
        const QList<QVariant> groups = idsOfObjects(value(QStringLiteral("orderGroups")));
        m_groupModel->setCheckedValues(groups);
        const QString mainGroup = idOf(recordData.value(QStringLiteral("orderGroupId")));
        if (mainGroup != m_mainGroup) {
            m_mainGroup = mainGroup;
            emit mainGroupChanged();
        }
        // True when the order has groups but none of them is the main one: groups 3 and 7 with no
        // orderGroupId give true, an order without any groups gives false.
        m_mainGroupLeftEmpty = m_mainGroup.isEmpty() && !groups.isEmpty();
    }
    if (m_driverGroupsModel->rowCount() > 0)
        m_driverGroupsModel->setCheckedValues(idsOfObjects(value(QStringLiteral("driverGroups"))));
    // The load step emits dataChanged() and loaded() next.
}

// Runs what follows a load. Without a path nothing happens; without a record only the comments are
// checked, with the ids the model holds. After a good load it asks for the tracking and the
// tender's state, sets the read-only state and warns of a scheduled submission. The tracking and
// tender replies arrive later and announce themselves by their own signals.
void OrderModel::orderSettled(LoadOutcome outcome)
{
    if (outcome == LoadOutcome::NoPath)
        return;
    if (outcome == LoadOutcome::NoRecord) {
        m_commentsHelper->check(uint(unsignedOf(m_driverId)), uint(unsignedOf(m_coDriverId)),
                                uint(unsignedOf(m_trailerId)), uint(unsignedOf(m_truckId)));
        return;
    }
    const QVariantMap &row = recordData;
    const auto value = [&row](const QString &key) { return row.value(key); };
    trackingInfo();
    if (!m_tenderId.isEmpty()) {
        // The request has no parent and deletes itself when done. With the model as the receiver,
        // a reply that arrives after the model has been destroyed is simply not delivered.
        auto *tender = new HttpEdiTenderRequest;
        tender->setAutoDelete(true);
        connect(tender, &HttpRequest::finished, this, &OrderModel::applyTenderState);
        tender->post(QStringLiteral("edi-tenders/%1/retrieve").arg(m_tenderId), HttpParams(QVariantMap()));
    }
    // Void orders and those from ReadyToBill through Paid are shown but not edited. The flag is
    // set in both directions, so opening an order in another status after one of these lifts it
    // again.
    setReadOnly(m_status == Status::Void || m_status == Status::ReadyToBill || m_status == Status::PartiallyPaid
                || m_status == Status::Paid);
    const QDateTime scheduled = dateTimeOf(value(QStringLiteral("extraData.scheduledDate")));
    // Only a date that can be read counts as a schedule. A missing field gives an invalid one and
    // no warning.
    if (scheduled.isValid()) {
        const QString format =
            ConfigurationManager::instance().getValue(ConfigurationManager::DateTimeFormat).toString();
        emit warning(tr("The order is already scheduled for submission to factoring %1 at %2")
                         .arg(textOf(value(QStringLiteral("extraData.billToCustomerName"))),
                              scheduled.toString(format)),
                     TextNormal);
    }
    m_commentsHelper->check(uint(unsignedOf(m_driverId)), uint(unsignedOf(m_coDriverId)),
                            uint(unsignedOf(m_trailerId)), uint(unsignedOf(m_truckId)));
}

// Updates the tender's status and rejection from the retrieve reply. A failure is passed over in
// silence, and the values read with the order remain.
void OrderModel::applyTenderState(const HttpResult &result)
{
    if (!result.isSuccess())
        return;
    const QVariantMap row = result.firstRow();
    // An empty reply: the partner has nothing newer, the state shown stays.
    if (!row.contains(QStringLiteral("status")))
        return;
    const QVariant status = row.value(QStringLiteral("status"));
    // The name is turned into the number that m_tenderStatus holds. A status that is no text
    // becomes -1.
    const int number = status.typeId() == QMetaType::QString ? TenderModel::statusFromKey(status.toString()) : -1;
    if (number != m_tenderStatus) {
        m_tenderStatus = number;
        emit tenderStatusChanged();
    }
    const bool rejected = flagOf(row.value(QStringLiteral("rejected")));
    if (rejected != m_tenderRejected) {
        m_tenderRejected = rejected;
        emit tenderRejectedChanged();
    }
}

// Gives a new order what needs no request: the invoicing company from the configuration and the
// current user as its creator. No customer look-up is under way, so the billing signal is sent
// right away, before dataChanged() and loaded().
void OrderModel::completeNewOrder()
{
    // An unset company reads as 0, becomes "0" and is turned into the empty text by idTextOf(), so
    // the comparison below sees "no company" in one form only.
    const QString company = idTextOf(
        QString::number(ConfigurationManager::instance().getValue(ConfigurationManager::CompanyID).toUInt()));
    if (company != m_invoicingCompanyId) {
        m_invoicingCompanyId = company;
        emit invoicingCompanyIdChanged();
    }
    const RightsChecker &rights = RightsChecker::instance();
    const QString user = rights.userId() == 0 ? QString() : QString::number(rights.userId());
    constexpr int kDispatcherUser = 1;
    // Only a user of this type becomes the order's dispatcher. For everyone else the field keeps
    // what it holds, while the creator is set in every case.
    if (rights.userType() == kDispatcherUser)
        m_dispatcher = user;
    m_createdBy = user;
    emit billingInfoLoaded(true);
    emit dataChanged();
    emit loaded(false);
}

// --- The tracking link ---

void OrderModel::startOrderTracking()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // A failed start leaves the id and link as they were. The signal goes out in both cases
        // and carries the error text, so listeners learn of a failure from it and not from
        // error().
        if (result.isSuccess()) {
            const QVariantMap row = result.firstRow();
            m_trackingId = textOf(row.value(QStringLiteral("trackingId")));
            m_trackingLink = textOf(row.value(QStringLiteral("trackingLink")));
        }
        emit trackingChanged(result.errorString());
    });
    // The period goes out as the model holds it at this moment, so both dates have to be set
    // before the call.
    request->post(QStringLiteral("orders/%1/start-tracking").arg(DB::ForeignKey::pathSegment(itemId())),
                  HttpParams(QVariantMap{{QStringLiteral("startTracking"), m_startTracking},
                                         {QStringLiteral("endTracking"), m_endTracking}}));
}

// The link and the period are cleared only once the server has confirmed. After a failure the
// tracking is still on, and the members go on saying so.
void OrderModel::stopTracking()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            m_trackingId.clear();
            m_trackingLink.clear();
            m_startTracking = QDateTime();
            m_endTracking = QDateTime();
        }
        emit trackingChanged(result.errorString());
    });
    request->post(QStringLiteral("orders/%1/stop-tracking").arg(DB::ForeignKey::pathSegment(itemId())),
                  HttpParams(QVariantMap()));
}

void OrderModel::trackingInfo()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderModel::applyTrackingInfo);
    request->get(QStringLiteral("orders/%1/tracking-info").arg(DB::ForeignKey::pathSegment(itemId())));
}

// Here a failure clears everything, unlike in starting and stopping: this reply is the model's
// only knowledge of the order's tracking, and values left from an earlier read would pass for
// current ones.
void OrderModel::applyTrackingInfo(const HttpResult &result)
{
    if (result.isSuccess()) {
        const QVariantMap row = result.firstRow();
        m_startTracking = dateTimeOf(row.value(QStringLiteral("startTracking")));
        m_endTracking = dateTimeOf(row.value(QStringLiteral("endTracking")));
        m_trackingId = textOf(row.value(QStringLiteral("trackingId")));
        m_trackingLink = textOf(row.value(QStringLiteral("trackingLink")));
        m_truckEldId = textOf(row.value(QStringLiteral("truckLocationId")));
    } else {
        m_trackingId.clear();
        m_trackingLink.clear();
        m_truckEldId.clear();
        m_startTracking = QDateTime();
        m_endTracking = QDateTime();
    }
    emit trackingChanged(result.errorString());
}

void OrderModel::trackingEmailPreview()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The preview is handed on as the raw row and not kept in the model. A failure goes to error()
    // and no preview signal follows.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        emit trackingEmailPreviewChanged(result.firstRow());
    });
    request->get(QStringLiteral("orders/%1/tracking-email-preview").arg(DB::ForeignKey::pathSegment(itemId())));
}

// Returns true when it has taken over the sending: the Macropoint settings go first and sendOrder
// runs from their reply. With false nothing was sent, and the caller has to send the order itself.
// If the settings are refused, the order is not sent at all and saved(false) ends the save.
bool OrderModel::saveMacropointFirst(const HttpParams &orderBody,
                                     const std::function<void(const HttpParams &)> &sendOrder)
{
    if (isNew() || m_status == Status::Unassigned || !m_macropointModel->macropointAvailable())
        return false;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The body is captured by value, so what goes out after the wait is the order as it was when
    // the save began, without edits made in between.
    connect(request, &HttpRequest::finished, this, [this, orderBody, sendOrder](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            emit saved(false);
            return;
        }
        sendOrder(orderBody);
    });
    request->put(QStringLiteral("orders/%1/macropoint").arg(DB::ForeignKey::pathSegment(itemId())),
                 HttpParams(m_macropointModel->toJson()));
    return true;
}

// --- A copy of another order ---

void OrderModel::clone(const QString &id)
{
    bool ok = false;
    // Text that is no number, a number above the range of uint and 0 all end here without a
    // request and without a loaded() signal.
    const uint source = id.toUInt(&ok);
    if (!ok || source == 0)
        return;
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderModel::applyClone, Qt::QueuedConnection);
    QUrlQuery query;
    // Exactly the fields applyClone() reads. A field added to the copy has to be named in both
    // places, or it arrives empty.
    HttpListRequest::setFields(query, {QStringLiteral("ltl"), QStringLiteral("pickupId"), QStringLiteral("deliveryId"),
                                       QStringLiteral("billCustomerId"), QStringLiteral("invoicingCompanyId"),
                                       QStringLiteral("billingMethod"), QStringLiteral("billingType"),
                                       QStringLiteral("rate"), QStringLiteral("payUnit"), QStringLiteral("tarp"),
                                       QStringLiteral("status")});
    HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
                                          QStringLiteral("id"), HttpFilterFormatter::Equal, source)});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    request->list(QStringLiteral("orders"), query);
}

// Fills this model from the row of the source order. Only terms worth repeating are taken, such as
// locations, customer, rate and billing; dates, numbers, drivers and truck are not asked for.
void OrderModel::applyClone(const HttpResult &result)
{
    const QVariantMap row = result.firstRow();
    // Replaced even when the copy fails, so the row of an earlier order does not stay behind as
    // the stored state that saveItem() and orderBody() compare with.
    recordData = row;
    if (!result.isSuccess() || row.isEmpty()) {
        QString text = result.errorString();
        // The server's own message comes first. "Not found!" stands in only when there is no error
        // text and no row either.
        if (text.isEmpty() && row.isEmpty())
            text = tr("Not found!");
        setErrorText(text);
        emit loaded(false);
        return;
    }
    // A number, or the enumerator's name as the lists send it.
    const auto enumValue = [&row](const char *key, const char *enumeration) {
        const QVariant value = row.value(QLatin1String(key));
        if (isNumber(value))
            return value.toInt();
        const int named = valueFromKey(enumeration, value.toString());
        // A name wins over a number written as text: a known enumerator gives its value, "2" gives
        // 2, and any other text gives 0.
        return named >= 0 ? named : value.toString().toInt();
    };
    // A copy of a quote stays a quote. A source in any other status, such as Paid or Void, starts
    // again as Unassigned.
    setStatus(row.value(QStringLiteral("status")).toString() == QLatin1String("Quote") ? Status::Quote
                                                                                        : Status::Unassigned);
    setInvoicingCompanyId(idTextOf(row.value(QStringLiteral("invoicingCompanyId"))));
    setBillToCustomerId(textOf(row.value(QStringLiteral("billCustomerId"))));
    setDeliveryId(textOf(row.value(QStringLiteral("deliveryId"))));
    setPickupId(textOf(row.value(QStringLiteral("pickupId"))));
    setTargetCost(numberOf(row.value(QStringLiteral("payUnit"))));
    setRate(numberOf(row.value(QStringLiteral("rate"))));
    // A 0 leaves the method the model already has, the same rule as in setBillingInfo(). The tarp
    // below has no such rule and takes a 0 as its value.
    if (const int method = enumValue("billingMethod", "BillingMethod"); method != 0)
        m_billingMethod = BillingMethod(method);
    if (const int type = enumValue("billingType", "BillingType"); type != 0)
        m_billingType = BillingType(type);
    m_tarp = Tarp(enumValue("tarp", "Tarp"));
    m_ltl = flagOf(row.value(QStringLiteral("ltl")));
    emit dataChanged();
    emit loaded(false);
}

// --- QuickBooks: the company the order's invoice belongs to ---

void OrderModel::updateQB(uint)
{
    // The company passed in is not used. The one that counts is the company the invoice is linked
    // to, which has to be looked up first.
    requestQuickBooksLink(QBUpdate);
}

void OrderModel::unlinkQB(uint)
{
    requestQuickBooksLink(QBUnlink);
}

// Looks up the QuickBooks link of this order's invoice and then goes on with the EditModel
// operation for the company found. The look-up is limited to this item id and the invoice item
// type, since the same table is searched by both.
void OrderModel::requestQuickBooksLink(QBEnabled operation)
{
    constexpr int kInvoiceItem = 4;
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(
        request, &HttpRequest::finished, this,
        [this, operation](const HttpResult &result) {
            // A failed look-up says nothing about the link: the invoice is not sent
            // to a company that may be the wrong one.
            if (!result.isSuccess()) {
                emit error(result.errorString(), TextNormal);
                emit qbUpdated(false, operation);
                return;
            }
            uint company = uint(unsignedOf(result.firstRow().value(QStringLiteral("companyId"))));
            // Without a link there is no company in the reply, and the order's invoicing company
            // takes its place. That is also the case of an invoice not linked so far.
            if (company == 0)
                company = m_invoicingCompanyId.toUInt();
            if (operation == QBUnlink) {
                // The class name is needed: a plain call would reach the method of this class,
                // which starts the look-up again and would never end.
                EditModel::unlinkQB(company);
                return;
            }
            // Neither a link nor an invoicing company: there is no company to send the invoice to,
            // so the update ends as failed. Unlinking has no such check and passes the 0 on.
            if (company == 0) {
                emit qbUpdated(false, QBUpdate);
                return;
            }
            EditModel::updateQB(company);
        },
        Qt::QueuedConnection);
    QUrlQuery query;
    HttpListRequest::setFields(query, {QStringLiteral("companyId")});
    const HttpFilterFormatter &filters = HttpFilterFormatter::instance();
    HttpListRequest::setSearch(query, {filters.formatColumnFilter(QStringLiteral("itemId"), HttpFilterFormatter::Equal, itemId()),
                                       filters.formatColumnFilter(QStringLiteral("itemType"), HttpFilterFormatter::Equal,
                                                                  kInvoiceItem)});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    request->list(QStringLiteral("quickbooks"), query);
}

// --- Pickup and delivery locations ---

namespace {

// The stops table's extra values used here, by their place in its extra fields.
enum StopValue {
    // These are positions, not names, so they hold only while the stops table lists its extra
    // fields in this order. A field inserted there before one of them shifts every later value
    // without an error.
    kStopScheduledFrom = 4,
    kStopScheduledTo = 5,
    kStopActualFrom = 6,
    kStopActualTo = 7,
    kStopLocation = 8,
};

} // namespace

// One request for both ends of the order; the pickup flag travels with the reply and decides which
// members it fills. An id that gives no path segment sends nothing.
void OrderModel::requestLocationInfo(const QString &id, bool pickup)
{
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, pickup](const HttpResult &result) { applyLocationInfo(result, pickup); });
    request->get((pickup ? QStringLiteral("orders/shipper-info/%1") : QStringLiteral("orders/consignee-info/%1"))
                     .arg(segment));
}

// Takes zone, phone, comments and address from one reply for the chosen end. A failed or empty
// reply changes nothing, so the facts shown so far remain.
void OrderModel::applyLocationInfo(const HttpResult &result, bool pickup)
{
    const QVariantMap row = result.firstRow();
    if (!result.isSuccess() || row.isEmpty())
        return;
    static const QRegularExpression leadingSeparator(QStringLiteral("^, "));
    const QString zone = LocationModel::timeZoneName(uint(unsignedOf(row.value(QStringLiteral("timeZone")))));
    const QString phone = textOf(row.value(QStringLiteral("phone")));
    const QString comments = textOf(row.value(QStringLiteral("comments")));
    // An address whose first part is missing begins with its separator: ", Dallas, TX" becomes
    // "Dallas, TX". Only the start is trimmed; the separators further on stay.
    const QString address = textOf(row.value(QStringLiteral("address"))).remove(leadingSeparator);
    // The location's facts are shown, not typed: the phone field filling in (while
    // the address that enables it is still on its way) is no edit of the order.
    changeWithoutEdits([&] {
        if (pickup) {
            m_pickupTimeZone = zone;
            setPickupPhone(phone);
            m_pickupComments = comments;
            m_pickupAddress = address;
        } else {
            m_deliveryTimeZone = zone;
            setDeliveryPhone(phone);
            m_deliveryComments = comments;
            m_deliveryAddress = address;
        }
        // The stops are marked as not loaded before they are selected again, the same pair of
        // steps as after a save. This happens only while m_pendingStopRow holds a row number.
        if (m_pendingStopRow >= 0) {
            setStopsLoaded(false);
            m_stopsModel->selectData(int(m_status));
        }
        // Sent from inside changeWithoutEdits(), so whatever listeners change in answer to it
        // falls under the same rule and does not mark the order as edited.
        emit dataChanged();
    });
}

void OrderModel::createPickupLocation(const QString &zip)
{
    // A location is created only where none is set, so typing a zip code does not replace one
    // already chosen. The delivery end follows the same rule.
    if (!DB::ForeignKey(m_pickupId).isValid())
        createLocationFromZip(zip, true);
}

void OrderModel::createDeliveryLocation(const QString &zip)
{
    if (!DB::ForeignKey(m_deliveryId).isValid())
        createLocationFromZip(zip, false);
}

// Asks the server for a location known by its zip code alone and stores the returned id through
// the usual setter. With the setting that demands an address such a location is not allowed, and
// nothing is sent. A failed reply or one without an id leaves the end empty.
void OrderModel::createLocationFromZip(const QString &zip, bool pickup)
{
    const bool addressRequired =
        ConfigurationManager::instance().getValue(ConfigurationManager::OrderLocationAddressRequired).toBool();
    // A code of blanks names no place.
    if (zip.trimmed().isEmpty() || addressRequired)
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(
        request, &HttpRequest::finished, this,
        [this, pickup](const HttpResult &result) {
            if (!result.isSuccess())
                return;
            const QString id = idOf(result.firstRow().value(QStringLiteral("id")));
            if (!DB::ForeignKey(id).isValid())
                return;
            if (pickup)
                setPickupId(id);
            else
                setDeliveryId(id);
        },
        Qt::QueuedConnection);
    request->post(QStringLiteral("locations/create-by-zip"), HttpParams(QVariantMap{{QStringLiteral("zip"), zip}}));
}

// Carries locations and times from the stops table back into the order. Only rows of the order's
// own pickup and delivery type count, and split stops are passed over. The setters are used, so
// each changed field takes the same route as a typed one.
void OrderModel::updatePickupDeliveryInfo()
{
    const auto dateTime = [this](int row, StopValue field) { return dateTimeOf(m_stopsModel->extraValue(row, field)); };
    for (int row = 0; row < m_stopsModel->rowCount(); ++row) {
        const int type = m_stopsModel->stopType(row);
        const QString location = textOf(m_stopsModel->extraValue(row, kStopLocation));
        if (type == OrderStopModel::OrderPickup) {
            setPickupId(location);
            setPickupFrom(dateTime(row, kStopScheduledFrom));
            setPickupTo(dateTime(row, kStopScheduledTo));
            setRealPickupFrom(dateTime(row, kStopActualFrom));
            setRealPickupTo(dateTime(row, kStopActualTo));
        } else if (type == OrderStopModel::OrderDelivery) {
            setDeliveryId(location);
            setDeliveryFrom(dateTime(row, kStopScheduledFrom));
            setDeliveryTo(dateTime(row, kStopScheduledTo));
            setRealDeliveryFrom(dateTime(row, kStopActualFrom));
            setRealDeliveryTo(dateTime(row, kStopActualTo));
        }
    }
    // Cleared last, once the order agrees with its stops.
    m_needUpdatePickupDeliveryInfo = false;
}

// --- Billing ---

void OrderModel::setBillingInfo(const QString &creditRating, const QString &comments, int billingType,
                                int billingMethod)
{
    // Without a valid customer nothing is stored and no signal is sent, because the users asked
    // for below belong to a customer.
    const QString segment = DB::ForeignKey::pathSegment(m_billToCustomerId);
    if (segment.isEmpty())
        return;
    m_customerRating = creditRating;
    m_customerComments = comments;
    emit customerDataChanged();
    // The customer's billing terms are defaults for a new order only; an existing order keeps the
    // terms it was saved with. A 0 means the customer names no default, and the present value
    // stays.
    if (isNew()) {
        if (billingMethod != 0)
            m_billingMethod = BillingMethod(billingMethod);
        if (billingType != 0)
            m_billingType = BillingType(billingType);
        emit dataChanged();
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderModel::applyCustomerUsers);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("customerId"), segment);
    request->getWithQuery(QUrl(QStringLiteral("orders/customer-users")), query);
}

// Adds each user of the customer to the sales list and ticks exactly those added. A failure ticks
// none, but the billing signal is still sent, so whoever waits for it goes on.
void OrderModel::applyCustomerUsers(const HttpResult &result)
{
    QList<QVariant> added;
    if (result.isSuccess() && result.parser) {
        for (QVariantMap row = result.firstRow(); !row.isEmpty(); row = result.parser->next()) {
            const QVariant id = row.value(QStringLiteral("id"));
            added.append(id);
            m_salesModel->addItem(textOf(row.value(QStringLiteral("name"))), id, false);
        }
    }
    m_salesModel->setCheckedValues(added);
    emit billingInfoLoaded(true);
}

// Proposes the day for the invoice. The setting is read for the order's own company, so two
// companies can differ in it.
void OrderModel::loadDefaultInvoiceDate()
{
    const uint company = uint(m_invoicingCompanyId.toInt());
    const bool useDelivery =
        ConfigurationManager::instance().getValue(ConfigurationManager::InvoiceUseDeviveryDate, company).toBool();
    QDate date = useDelivery ? m_realDeliveryTo.date() : DateHelper::currentServerDate();
    // The actual delivery time may not be known yet, and its date is then invalid. The server's
    // current date takes its place, so the signal always follows.
    if (!date.isValid())
        date = DateHelper::currentServerDate();
    emit invoiceDateLoaded(date);
}

// --- Duplicate numbers ---

void OrderModel::listOrdersWith(const QString &column, const QString &value, const QStringList &fields,
                                void (OrderModel::*reply)(const HttpResult &))
{
    // Shared by both duplicate checks: lists the orders whose column equals the value and passes
    // the reply to the given method. The fields have to include whatever that method reads.
    const HttpFilterFormatter &filters = HttpFilterFormatter::instance();
    QStringList search{filters.formatColumnFilter(column, HttpFilterFormatter::Equal, value)};
    // A stored order would otherwise find itself and report its own number as taken. A new one has
    // no id to leave out.
    if (!isNew())
        search << filters.formatColumnFilter(QStringLiteral("id"), HttpFilterFormatter::NotEqual, itemId());
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, reply);
    QUrlQuery query;
    HttpListRequest::setFields(query, fields);
    HttpListRequest::setSearch(query, search);
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    request->list(QStringLiteral("orders"), query);
}

void OrderModel::checkLoadNumber()
{
    // An empty number is no duplicate of other empty ones, so nothing is asked.
    if (m_loadNumber.isEmpty())
        return;
    listOrdersWith(QStringLiteral("loadNumber"), m_loadNumber, {QStringLiteral("id"), QStringLiteral("loadNumber")},
                   &OrderModel::applyLoadNumberCheck);
}

// Warns when another order holds the number. An id of 0, or none, means that nothing was found,
// and a failed check stays silent since it neither proves nor rules out a duplicate.
void OrderModel::applyLoadNumberCheck(const HttpResult &result)
{
    if (!result.isSuccess())
        return;
    const QVariantMap row = result.firstRow();
    // A reply about a number the field no longer holds says nothing.
    if (unsignedOf(row.value(QStringLiteral("id"))) != 0 && textOf(row.value(QStringLiteral("loadNumber"))) == m_loadNumber)
        emit warning(tr("Load Number already exists"), TextLarge);
}

// Searches the column qBInvoiceRefNumber, the key under which applySaveReply() also keeps the
// invoice number in recordData.
void OrderModel::checkInvoiceNumber()
{
    if (m_invoiceNumber.isEmpty())
        return;
    listOrdersWith(QStringLiteral("qBInvoiceRefNumber"), m_invoiceNumber, {QStringLiteral("id")},
                   &OrderModel::applyInvoiceNumberCheck);
}

void OrderModel::applyInvoiceNumberCheck(const HttpResult &result)
{
    if (result.isSuccess() && unsignedOf(result.firstRow().value(QStringLiteral("id"))) != 0)
        emit warning(tr("Invoice # already exists"), TextLarge);
}

// --- Target cost ---

double OrderModel::targetCostForRate(double rate)
{
    // The percentage is the share held back from the rate: a rate of 1000 at 15 percent gives 1000
    // * 0.85 = 850, rounded as money. At 0 percent the target cost equals the rate.
    const double percent =
        ConfigurationManager::instance().getValue(ConfigurationManager::OrderTargetCostPercent).toDouble();
    return MoneyConverter::roundMoney(rate * (1.0 - percent / 100.0));
}

// In these four statuses the target cost is the sum of what the movements pay. In any other status
// it returns early and leaves m_needUpdateTargetCost as it is, so a wanted update is not
// forgotten.
void OrderModel::updateTargetCost()
{
    if (m_status != Status::Delivered && m_status != Status::Invoiced && m_status != Status::Completed
        && m_status != Status::TONU)
        return;
    setTargetCost(m_movementsModel->totalPayUnits());
    m_needUpdateTargetCost = false;
}

// --- Saving ---

namespace {

QVariant idValue(const QString &id)
{
    return QVariant::fromValue(DB::ForeignKey(id));
}

// Typed text goes out as typed, even when it reads as a date.
QVariant literal(const QString &text)
{
    return QVariant::fromValue(HttpLiteralText{text});
}

// A value that no enumerator has, such as the -1 of an unread field, has no name. valueToKey()
// then returns null, and the result is an empty text.
template<typename E>
QString keyOf(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// The statuses in which the order's money may still change. orderBody() uses this to decide which
// amounts are sent.
bool isOpen(OrderModel::Status status)
{
    return status == OrderModel::Status::Unassigned || status == OrderModel::Status::Assigned
        || status == OrderModel::Status::InProgress || status == OrderModel::Status::Quote;
}

} // namespace

// Entry point of a save. It decides whether the truck's start point has to be looked up first, and
// every way through ends in saveOrder(), in a question to the user, or in a signal.
void OrderModel::saveItem()
{
    // A new order with a rate of 0 is not sent. Listeners get saveWithoutRate() instead and decide
    // how to go on.
    if (isNew() && m_rate == 0) {
        emit saveWithoutRate();
        return;
    }
    const bool firstIsOrderPickup =
        m_stopsModel->rowCount() > 0 && m_stopsModel->stopType(0) == OrderStopModel::OrderPickup;
    // The end of the pickup window is preferred to its start, here and for the stored values
    // below, so that like is compared with like. A stored window to 10:00 and a current one to
    // 12:00 count as a changed pickup.
    const QDateTime current = m_pickupTo.isValid() ? m_pickupTo : m_pickupFrom;
    QDateTime stored = dateTimeOf(recordData.value(QStringLiteral("shipperDateTo")));
    if (!stored.isValid())
        stored = dateTimeOf(recordData.value(QStringLiteral("shipperDateFrom")));
    // Only an assigned order with a truck has a start point that depends on the pickup time. If
    // the time is unchanged, the order is a TONU or the first stop is not the order's own pickup,
    // it is saved directly; otherwise the look-up comes first and goes on with the save.
    if (m_status == Status::Assigned && DB::ForeignKey(m_truckId).isValid()) {
        if (tonu() || current == stored || !firstIsOrderPickup)
            saveOrder(true);
        else
            checkTruckStartPoint(current, true);
        return;
    }
    saveOrder(true);
}

// Builds what the server gets from the members at this moment. The first block goes out every
// time; the parts after it depend on status, rights, carrier, truck and whether the order is new.
// A field left out is one this save does not touch.
QVariantMap OrderModel::orderBody() const
{
    QVariantMap body{
        {QStringLiteral("pickupId"), idValue(m_pickupId)},
        {QStringLiteral("dispatched"), m_dispatched},
        {QStringLiteral("deliveryId"), idValue(m_deliveryId)},
        {QStringLiteral("shipperDateFrom"), m_pickupFrom},
        {QStringLiteral("shipperDateTo"), m_pickupTo},
        {QStringLiteral("consigneeDateFrom"), m_deliveryFrom},
        {QStringLiteral("consigneeDateTo"), m_deliveryTo},
        {QStringLiteral("bol"), literal(m_bol)},
        {QStringLiteral("temperatureMin"), literal(m_temperatureMin)},
        {QStringLiteral("temperatureMax"), literal(m_temperatureMax)},
        {QStringLiteral("temperatureRange"), keyOf(m_temperatureRange)},
        {QStringLiteral("pickupNumber"), literal(m_pickupNumber)},
        {QStringLiteral("deliveryNumber"), literal(m_deliveryNumber)},
        {QStringLiteral("dispatchNotes"), literal(m_dispatchNotes)},
        {QStringLiteral("planningUserId"), idValue(m_dispatcher)},
        {QStringLiteral("weight"), m_weight},
        {QStringLiteral("pieces"), literal(m_pieces)},
        {QStringLiteral("seal"), literal(m_seal)},
        {QStringLiteral("externalNotes"), literal(m_driverNotes)},
        {QStringLiteral("orderGroupId"), idValue(m_mainGroup)},
        {QStringLiteral("loadedTrailer"), literal(m_loadedTrailer)},
        {QStringLiteral("loadedTrailerReleased"), m_loadedTrailerReleased},
        {QStringLiteral("emptyTrailer"), literal(m_emptyTrailer)},
        {QStringLiteral("emptyTrailerReleased"), m_emptyTrailerReleased},
        {QStringLiteral("commodity"), literal(m_commodity)},
        {QStringLiteral("equipmentType"), literal(m_equipmentType)},
        {QStringLiteral("etaFreeDay"), m_etaFreeDay},
        {QStringLiteral("loadNumber"), literal(m_loadNumber)},
        {QStringLiteral("pallets"), m_pallets},
        {QStringLiteral("cargoValue"), m_cargoValue},
        {QStringLiteral("invoiceNumber"), literal(m_invoiceNumber)},
        {QStringLiteral("fixedLoadedMiles"), m_fixedLoadedMiles},
        {QStringLiteral("ltl"), m_ltl},
        {QStringLiteral("powerOnly"), m_powerOnly},
        {QStringLiteral("tarp"), keyOf(m_tarp)},
        {QStringLiteral("hazMatType"), keyOf(m_hazMatType)},
        {QStringLiteral("orderGroups"), m_groupModel->checkedValuesAsJson(QStringLiteral("id"))},
        {QStringLiteral("driverGroups"), m_driverGroupsModel->checkedValuesAsJson(QStringLiteral("id"))},
    };
    const RightsChecker &rights = RightsChecker::instance();
    // The target cost goes out only while the order is open, and for a stored order only with the
    // right to edit the gross pay. A user without that right creates an order with it but does not
    // change it later.
    if (isOpen(m_status) && (isNew() || rights.hasRight(RightsChecker::OrderEditGrossPay)))
        body.insert(QStringLiteral("payUnit"), m_targetCost);
    // Customer, company and rate may change for longer than the target cost: also when Delivered
    // or TONU, and in any status with the right to edit final data. They go out together or not at
    // all.
    if (isOpen(m_status) || m_status == Status::Delivered || m_status == Status::TONU
        || rights.hasRight(RightsChecker::OrderEditFinalData)) {
        body.insert(QStringLiteral("invoicingCompanyId"), idValue(m_invoicingCompanyId));
        body.insert(QStringLiteral("billCustomerId"), idValue(m_billToCustomerId));
        body.insert(QStringLiteral("billingMethod"), keyOf(m_billingMethod));
        body.insert(QStringLiteral("billingType"), keyOf(m_billingType));
        body.insert(QStringLiteral("rate"), m_rate);
    }
    if (DB::ForeignKey(m_carrierId).isValid()) {
        body.insert(QStringLiteral("carrierDriver"), literal(m_carrierDriver));
        body.insert(QStringLiteral("carrierDriverPhone"), literal(m_carrierDriverPhone));
        body.insert(QStringLiteral("carrierTruck"), literal(m_carrierTruck));
        body.insert(QStringLiteral("carrierTrailer"), literal(m_carrierTrailer));
        body.insert(QStringLiteral("carrierDispatch"), literal(m_carrierDispatch));
    }
    // A start point says where the truck begins, so without a truck neither its date nor its place
    // is sent.
    if (DB::ForeignKey(m_truckId).isValid()) {
        body.insert(QStringLiteral("startPointDate"), m_startPointDate);
        body.insert(QStringLiteral("startPointLocationId"), idValue(m_startPointLocationId));
    }
    // A quote set back to Unassigned becomes an order now; the server stamps the time.
    if (recordData.value(QStringLiteral("status")).toString() == QLatin1String("Quote")
        && m_status == Status::Unassigned) {
        body.insert(QStringLiteral("status"), 0);
        body.insert(QStringLiteral("statusChangeDate"), literal(QStringLiteral("NOW()")));
    }
    // For a new order the status name replaces a status inserted just above, since a map keeps one
    // value per key. Creator and type are sent only on creation, the billing locations only for an
    // order that already exists.
    if (isNew()) {
        body.insert(QStringLiteral("createdBy"), idValue(m_createdBy));
        body.insert(QStringLiteral("status"), keyOf(m_status));
        body.insert(QStringLiteral("type"), keyOf(m_type));
    } else {
        body.insert(QStringLiteral("billingPickupId"), idValue(m_pickupBillingId));
        body.insert(QStringLiteral("billingDeliveryId"), idValue(m_deliveryBillingId));
    }
    // An amount that is no number (a field left unreadable) is not sent, so the
    // stored one stays; JSON would carry it as null.
    body.removeIf([](const QVariantMap::iterator &it) {
        return it->typeId() == QMetaType::Double && !std::isfinite(it->toDouble());
    });
    return body;
}

// Called with false, it sends nothing and reports saved(false). An interrupted look-up ends that
// way, so whoever waits for the save hears of it.
void OrderModel::saveOrder(bool save)
{
    if (!save) {
        emit saved(false);
        return;
    }
    // Remembered before sending, because applySaveReply() stores the new id in the model and the
    // reply must be treated as what was sent, a creation or a change.
    const bool wasNew = isNew();
    const HttpParams body(orderBody());
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (!wasNew && segment.isEmpty()) {
        // An id that cannot name the order sends nothing.
        setErrorText(tr("The order id is not valid."));
        emit saved(false);
        return;
    }
    // Copies all it needs, because for an existing order it may run only after the Macropoint
    // reply, when this function has long returned.
    const auto send = [this, wasNew](const QString &path, const HttpParams &orderBody) {
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this,
                [this, wasNew](const HttpResult &result) { applySaveReply(result, wasNew); });
        if (wasNew)
            request->post(path, orderBody);
        else
            request->put(path, orderBody);
    };
    if (wasNew) {
        send(QStringLiteral("orders"), body);
        return;
    }
    const QString path = QStringLiteral("orders/%1").arg(segment);
    // An existing order is sent either from the Macropoint reply or right here, never both: the
    // returned bool says which.
    if (!saveMacropointFirst(body, [send, path](const HttpParams &orderBody) { send(path, orderBody); }))
        send(path, body);
}

// Takes over the server's answer to a creation or a change. A failure leaves recordData and the
// known miles alone and sets the error text. saved() comes last, so its listeners see the model
// already brought up to date.
void OrderModel::applySaveReply(const HttpResult &result, bool wasNew)
{
    const QVariantMap row = result.firstRow();
    // Done first, because the later steps, such as reading the stops, concern an order that now
    // has an id. A reply without an id gives an empty one.
    if (wasNew)
        setItemId(idOf(row.value(QStringLiteral("id"))));
    const bool success = result.isSuccess();
    if (success) {
        setNeedRefreshRoute(true);
        setInvoiceNumber(textOf(row.value(QStringLiteral("invoiceNumber"))));
        // recordData stands for what the server holds. Without these updates the next saveItem()
        // would compare with the old pickup time and look for the truck's start point again
        // although nothing had changed since.
        recordData.insert(QStringLiteral("qBInvoiceRefNumber"), m_invoiceNumber);
        recordData.insert(QStringLiteral("invoicingCompanyId"), m_invoicingCompanyId);
        recordData.insert(QStringLiteral("startPointLocationId"), m_startPointLocationId);
        recordData.insert(QStringLiteral("shipperDateFrom"), m_pickupFrom);
        recordData.insert(QStringLiteral("shipperDateTo"), m_pickupTo);
        updateLocationPhones();
        // The stops are read again only for an order without a tender.
        if (!DB::ForeignKey(m_tenderId).isValid()) {
            setStopsLoaded(false);
            m_stopsModel->selectData(int(m_status));
        }
        m_macropointModel->onOrderCreationFinished();
        // Only a saved order's miles are new; a failure keeps those known.
        m_emptyMiles = milesOf(row.value(QStringLiteral("emptyMiles")));
        m_loadedMiles = milesOf(row.value(QStringLiteral("loadedMiles")));
    }
    m_totalMiles = m_loadedMiles + m_emptyMiles;
    emit milesChanged();
    setErrorText(result.errorString());
    m_historyModel->select();
    emit saved(success);
}

// Sends each phone to its location as a separate request. No reply is awaited and a failure is not
// reported, so the order's own save does not depend on it. An empty phone is not sent, so it does
// not wipe the number stored for the location.
void OrderModel::updateLocationPhones()
{
    const auto store = [](const QString &id, const QString &phone) {
        const QString segment = DB::ForeignKey::pathSegment(id);
        if (segment.isEmpty() || phone.isEmpty())
            return;
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        request->put(QStringLiteral("locations/%1").arg(segment),
                     HttpParams(QVariantMap{{QStringLiteral("phoneNumber"), literal(phone)}}));
    };
    store(m_pickupId, m_pickupPhone);
    store(m_deliveryId, m_deliveryPhone);
}

// --- The truck's start point ---

void OrderModel::checkTruckStartPoint(const QDateTime &date, bool continueSave)
{
    // With no truck, no valid date or a TONU order there is nothing to look for. A save that waits
    // for this check then goes on at once, so it is never left hanging.
    if (!DB::ForeignKey(m_truckId).isValid() || tonu() || !date.isValid()) {
        if (continueSave)
            saveOrder(true);
        return;
    }
    auto *finder = new TruckStartPointFinder(this);
    connect(finder, &TruckStartPointFinder::startPointFound, this,
            [this, finder, continueSave](const QString &locationId, const QDateTime &found, const QString &name) {
                finder->deleteLater();
                // A result counts only with both a place and a time, and it is new if either
                // differs: place 55 at 08:00 stored and place 55 at 09:30 found is a change.
                const bool different = DB::ForeignKey(locationId).isValid() && found.isValid()
                    && (locationId != m_startPointLocationId || found != m_startPointDate);
                // The user decides on a new start point. The pending save is not carried out here
                // but passed along in continueSave, and updateStartPointAndSave() resumes it if
                // the point is accepted.
                if (different)
                    emit confirmNewStartPoint(locationId, found, name, continueSave);
                else if (continueSave)
                    saveOrder(true);
            });
    // A failed look-up ends the save as unsuccessful rather than sending the order with a start
    // point that may no longer fit. A check without a save behind it only shows the error.
    connect(finder, &TruckStartPointFinder::error, this, [this, finder, continueSave](const QString &text) {
        finder->deleteLater();
        emit error(text, TextNormal);
        if (continueSave)
            saveOrder(false);
    });
    finder->findTruckStartPoint(m_truckId, itemId(), date);
}

// Works from the general to the particular: the order's pickup window, then the first stop's
// scheduled time, then the first split pickup still to come. With a window to 10:00, a first stop
// to 11:00 and a waiting split pickup to 15:00, the result is 15:00.
QDateTime OrderModel::dateToFindTruckStartPoint() const
{
    QDateTime date = m_pickupTo.isValid() ? m_pickupTo : m_pickupFrom;
    const auto scheduled = [this](int row, StopValue field) { return dateTimeOf(m_stopsModel->extraValue(row, field)); };
    const int rows = m_stopsModel->rowCount();
    if (rows > 0) {
        if (const QDateTime to = scheduled(0, kStopScheduledTo); to.isValid())
            date = to;
        else if (const QDateTime from = scheduled(0, kStopScheduledFrom); from.isValid())
            date = from;
    }
    for (int row = 0; row < rows; ++row) {
        const int status = m_stopsModel->stopStatus(row);
        // A split pickup that is dispatched or checked in is passed over. The first one left
        // decides alone: if neither of its times is set the result is invalid, and
        // checkTruckStartPoint() then looks for nothing.
        if (m_stopsModel->stopType(row) == OrderStopModel::SplitPickup && status != OrderStopModel::Dispatched
            && status != OrderStopModel::CheckedIn) {
            const QDateTime to = scheduled(row, kStopScheduledTo);
            date = to.isValid() ? to : scheduled(row, kStopScheduledFrom);
            break;
        }
    }
    return date;
}

// Only the first stop and split pickups bear on where the truck starts. Other stops are ignored,
// and so is an id that is not in the table, where the row is -1. The check runs with continueSave
// false, since no order save is waiting for it.
void OrderModel::checkStartPointAfterStopSave(const QString &stopId, const QDateTime &dateFrom,
                                              const QDateTime &dateTo)
{
    const QDateTime date = dateTo.isValid() ? dateTo : dateFrom;
    if (!DB::ForeignKey(m_truckId).isValid() || tonu() || !date.isValid())
        return;
    const int row = int(m_stopsModel->idList().indexOf(stopId));
    if (row == 0 || (row > 0 && m_stopsModel->stopType(row) == OrderStopModel::SplitPickup))
        checkTruckStartPoint(date, false);
}

// Goes back to the place and time in the truck's own record. This only changes the model; the new
// values reach the server with the next save.
void OrderModel::resetStartPoint()
{
    const QString segment = DB::ForeignKey::pathSegment(m_truckId);
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &OrderModel::applyTruckStartPoint);
    request->get(QStringLiteral("trucks/%1").arg(segment));
}

// Takes both values from the same reply, so place and time belong together. After a failure the
// earlier pair stays.
void OrderModel::applyTruckStartPoint(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        return;
    }
    const QVariantMap row = result.firstRow();
    m_startPointLocationId = idOf(row.value(QStringLiteral("locationId")));
    m_startPointDate = dateTimeOf(row.value(QStringLiteral("locationDate")));
    emit startPointChanged();
}

// The point is stored before the save because orderBody() reads it from the members. It goes
// straight to saveOrder(): through saveItem() the look-up would start again and could ask the same
// question once more.
void OrderModel::updateStartPointAndSave(const QString &startPointLocationId, const QDateTime &startPointDate)
{
    m_startPointLocationId = DB::ForeignKey(startPointLocationId).text();
    m_startPointDate = startPointDate;
    emit startPointChanged();
    saveOrder(true);
}

// Reads the order again for the miles the server has worked out. It needs both ends or a tender,
// an open status and a stored order; otherwise no request is made and only a leftover pending mark
// is removed.
void OrderModel::updateOrderDistance()
{
    // Counted up even when no request follows, so the reply to an earlier one is recognised as
    // outdated and dropped.
    const quint64 serial = ++m_distanceSerial;
    const bool routable = (DB::ForeignKey(m_pickupId).isValid() && DB::ForeignKey(m_deliveryId).isValid())
        || DB::ForeignKey(m_tenderId).isValid();
    const bool open = m_status == Status::Unassigned || m_status == Status::Assigned
        || m_status == Status::InProgress || m_status == Status::Quote;
    const QString id = itemId();
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (routable && open && !segment.isEmpty()) {
        // A total of -1 means that the distance is on its way; the empty and loaded miles keep
        // their last values meanwhile.
        m_totalMiles = -1;
        emit milesChanged();
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this,
                [this, serial, id](const HttpResult &result) { applyOrderDistance(result, serial, id); });
        request->get(QStringLiteral("orders/%1").arg(segment));
        return;
    }
    // An earlier request may have left the -1, and its reply will now be ignored, so the total is
    // put back here. Otherwise it would stay pending for good.
    if (m_totalMiles < 0) {
        m_totalMiles = m_loadedMiles + m_emptyMiles;
        emit milesChanged();
    }
}

void OrderModel::applyOrderDistance(const HttpResult &result, quint64 serial, const QString &orderId)
{
    // A later request, or another order, has taken over.
    if (serial != m_distanceSerial || orderId != itemId())
        return;
    // A failure keeps the miles known so far: it is no order of 0 miles.
    if (result.isSuccess()) {
        const QVariantMap row = result.firstRow();
        m_emptyMiles = milesOf(row.value(QStringLiteral("emptyMiles")));
        m_loadedMiles = milesOf(row.value(QStringLiteral("loadedMiles")));
    } else {
        emit error(result.errorString(), TextNormal);
    }
    // Worked out after a failure too, because this also replaces the -1: with 480 loaded and 35
    // empty miles known, the total returns to 515.
    m_totalMiles = m_loadedMiles + m_emptyMiles;
    emit milesChanged();
}
