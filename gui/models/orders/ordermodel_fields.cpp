// The part of OrderModel that stores what the page writes: the setters of the
// order's dates, texts, ids, amounts and kinds, each with its change signal.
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

// An id write: stored as a record reference reads it (an unreadable id is stored
// empty); it notifies whenever the written text differs from the stored one, even
// when the stored id ends unchanged ("0" over empty).
bool storeId(QString &stored, const QString &value)
{
    // The raw text is compared with the stored, already converted one, so an unreadable id written
    // twice over an empty field returns true both times.
    if (stored == value)
        return false;
    stored = DB::ForeignKey(value).text();
    // The function emits nothing itself: true tells the setter to send its own signal, such as
    // dataChanged or mainGroupChanged.
    return true;
}

} // namespace

void OrderModel::setEtaFreeDay(const QDate &value)
{
    // Two invalid dates are equal, so clearing an empty day does nothing. Clearing a set one goes
    // on and leaves the colour empty.
    if (m_etaFreeDay == value)
        return;
    m_etaFreeDay = value;
    // The nearer the free day, the warmer the field; only while the order is not under way.
    QString colour;
    if (value.isValid() && (m_status == Status::Unassigned || m_status == Status::Assigned)) {
        // The days are counted from the server's date and not from the local clock.
        const qint64 days = DateHelper::currentServerDate().daysTo(value);
        // A day already past gives a negative count and falls in here too: free day the 10th,
        // today the 12th, is -2 and gets the same colour as today or tomorrow. Four days or more
        // leave the colour empty.
        if (days <= 1)
            colour = QStringLiteral("#eb5858");
        else if (days == 2)
            colour = QStringLiteral("#ff9933");
        else if (days == 3)
            colour = QStringLiteral("#ffff00");
    }
    // Written directly and not through setEtaFreeDayColor, so the day and its colour are announced
    // by one signal, after both are stored.
    m_etaFreeDayColor = colour;
    emit etaFreeDayChanged();
}

// Shared by the pickup and delivery windows: the caller passes its own two members by reference
// and the signals that belong to them.
void OrderModel::setDateTimeWithEndOfDay(QDateTime &start, QDateTime &end, const QDateTime &value,
                                         void (OrderModel::*startChanged)(), void (OrderModel::*endChanged)())
{
    // QDateTime equality compares moments, so the same moment in UTC and in local time is equal.
    // The extra test on the time spec lets such a change of representation be stored.
    if (start == value && start.timeSpec() == value.timeSpec())
        return;
    start = value;
    // Without time and location continuity an open window ends with the start's day.
    if (!m_timeLocationContinuity && value.isValid() && !end.isValid()) {
        // Copying the start first keeps its date and time zone, then the time is replaced. A start
        // on 3 May at 08:00 gives an end on 3 May at 23:59, and an end that is already valid is
        // left alone.
        end = value;
        end.setTime(QTime(23, 59));
        emit(this->*endChanged)();
    }
    // Both ends are stored before either signal goes out, so a listener to the end's signal
    // already reads the new start.
    emit(this->*startChanged)();
}

void OrderModel::setPickupFrom(const QDateTime &value)
{
    // Writing the start can also fill an open pickup end, in which case pickupToChanged is sent
    // before pickupFromChanged.
    setDateTimeWithEndOfDay(m_pickupFrom, m_pickupTo, value, &OrderModel::pickupFromChanged,
                            &OrderModel::pickupToChanged);
}

void OrderModel::setPickupTo(const QDateTime &value)
{
    // Equality goes by the moment alone here: the same moment in another time spec counts as
    // unchanged. The end does not alter the start.
    if (m_pickupTo == value)
        return;
    m_pickupTo = value;
    emit pickupToChanged();
}

void OrderModel::setRealPickupFrom(const QDateTime &value)
{
    // The real times are stored as given; no end of day is derived from them, unlike for the
    // planned window.
    if (m_realPickupFrom == value)
        return;
    m_realPickupFrom = value;
    emit realPickupFromChanged();
}

void OrderModel::setRealPickupTo(const QDateTime &value)
{
    if (m_realPickupTo == value)
        return;
    m_realPickupTo = value;
    emit realPickupToChanged();
}

void OrderModel::setDeliveryFrom(const QDateTime &value)
{
    // Same rule as for the pickup: an open end may be set to 23:59 of the start's day.
    setDateTimeWithEndOfDay(m_deliveryFrom, m_deliveryTo, value, &OrderModel::deliveryFromChanged,
                            &OrderModel::deliveryToChanged);
}

void OrderModel::setDeliveryTo(const QDateTime &value)
{
    if (m_deliveryTo == value)
        return;
    m_deliveryTo = value;
    emit deliveryToChanged();
}

void OrderModel::setRealDeliveryFrom(const QDateTime &value)
{
    if (m_realDeliveryFrom == value)
        return;
    m_realDeliveryFrom = value;
    emit realDeliveryFromChanged();
}

void OrderModel::setRealDeliveryTo(const QDateTime &value)
{
    if (m_realDeliveryTo == value)
        return;
    m_realDeliveryTo = value;
    emit realDeliveryToChanged();
}

void OrderModel::setDateBilled(const QDateTime &value)
{
    if (m_dateBilled == value)
        return;
    m_dateBilled = value;
    // Fields without a signal of their own report through dataChanged. It does not say which field
    // changed, so a listener has to reread what it shows.
    emit dataChanged();
}

void OrderModel::setStartTracking(const QDateTime &value)
{
    if (m_startTracking == value)
        return;
    m_startTracking = value;
    // The tracking times pass an empty text, while setTruckEldId passes the new id. A listener
    // must not take the empty argument for a cleared id.
    emit trackingChanged(QString());
}

void OrderModel::setEndTracking(const QDateTime &value)
{
    if (m_endTracking == value)
        return;
    m_endTracking = value;
    emit trackingChanged(QString());
}

void OrderModel::setStartPointDate(const QDateTime &value)
{
    if (m_startPointDate == value)
        return;
    m_startPointDate = value;
    // The same signal is used for the start point's location id.
    emit startPointChanged();
}

void OrderModel::setPickupAddress(const QString &value)
{
    if (m_pickupAddress == value)
        return;
    m_pickupAddress = value;
    // setLocationId empties this field directly when the location is removed and sends dataChanged
    // itself.
    emit dataChanged();
}

void OrderModel::setDeliveryAddress(const QString &value)
{
    if (m_deliveryAddress == value)
        return;
    m_deliveryAddress = value;
    emit dataChanged();
}

void OrderModel::setPickupTimeZone(const QString &value)
{
    if (m_pickupTimeZone == value)
        return;
    m_pickupTimeZone = value;
    emit dataChanged();
}

void OrderModel::setDeliveryTimeZone(const QString &value)
{
    if (m_deliveryTimeZone == value)
        return;
    m_deliveryTimeZone = value;
    emit dataChanged();
}

void OrderModel::setPickupPhone(const QString &value)
{
    if (m_pickupPhone == value)
        return;
    m_pickupPhone = value;
    // The phone has its own signal, which is why setLocationId clears it through this setter and
    // not directly.
    emit pickupPhoneChanged();
}

void OrderModel::setDeliveryPhone(const QString &value)
{
    if (m_deliveryPhone == value)
        return;
    m_deliveryPhone = value;
    emit deliveryPhoneChanged();
}

void OrderModel::setPickupComments(const QString &value)
{
    if (m_pickupComments == value)
        return;
    m_pickupComments = value;
    emit dataChanged();
}

void OrderModel::setDeliveryComments(const QString &value)
{
    if (m_deliveryComments == value)
        return;
    m_deliveryComments = value;
    emit dataChanged();
}

void OrderModel::setLoadNumber(const QString &value)
{
    // Qt treats a null and an empty QString as equal, so clearing an already empty text emits
    // nothing.
    if (m_loadNumber == value)
        return;
    m_loadNumber = value;
    emit dataChanged();
}

void OrderModel::setLoadedTrailer(const QString &value)
{
    if (m_loadedTrailer == value)
        return;
    m_loadedTrailer = value;
    emit dataChanged();
}

void OrderModel::setEmptyTrailer(const QString &value)
{
    if (m_emptyTrailer == value)
        return;
    m_emptyTrailer = value;
    emit dataChanged();
}

void OrderModel::setEquipmentType(const QString &value)
{
    if (m_equipmentType == value)
        return;
    m_equipmentType = value;
    emit dataChanged();
}

void OrderModel::setTemperatureMin(const QString &value)
{
    // The temperature is text and compared as text: "5" and "5.0" are different values and the
    // second one is stored and announced.
    if (m_temperatureMin == value)
        return;
    m_temperatureMin = value;
    emit dataChanged();
}

void OrderModel::setTemperatureMax(const QString &value)
{
    if (m_temperatureMax == value)
        return;
    m_temperatureMax = value;
    emit dataChanged();
}

void OrderModel::setPickupNumber(const QString &value)
{
    if (m_pickupNumber == value)
        return;
    m_pickupNumber = value;
    emit dataChanged();
}

void OrderModel::setDeliveryNumber(const QString &value)
{
    if (m_deliveryNumber == value)
        return;
    m_deliveryNumber = value;
    emit dataChanged();
}

void OrderModel::setBol(const QString &value)
{
    // generateBOL writes the order's id through this setter when the field is empty; an unchanged
    // number sends no signal.
    if (m_bol == value)
        return;
    m_bol = value;
    emit bolChanged();
}

void OrderModel::setPieces(const QString &value)
{
    if (m_pieces == value)
        return;
    m_pieces = value;
    emit dataChanged();
}

void OrderModel::setSeal(const QString &value)
{
    if (m_seal == value)
        return;
    m_seal = value;
    emit dataChanged();
}

void OrderModel::setCommodity(const QString &value)
{
    if (m_commodity == value)
        return;
    m_commodity = value;
    emit dataChanged();
}

void OrderModel::setCarrierPhone(const QString &value)
{
    if (m_carrierPhone == value)
        return;
    m_carrierPhone = value;
    // The phone shares the signal of the carrier id, so listeners to that signal must expect it
    // without a new carrier.
    emit carrierIdChanged();
}

void OrderModel::setInvoiceNumber(const QString &value)
{
    if (m_invoiceNumber == value)
        return;
    m_invoiceNumber = value;
    emit invoiceNumberChanged();
}

void OrderModel::setDispatchNotes(const QString &value)
{
    if (m_dispatchNotes == value)
        return;
    m_dispatchNotes = value;
    emit dataChanged();
}

void OrderModel::setDriverNotes(const QString &value)
{
    if (m_driverNotes == value)
        return;
    m_driverNotes = value;
    emit dataChanged();
}

void OrderModel::setEtaFreeDayColor(const QString &value)
{
    // A colour written here lasts until setEtaFreeDay stores another day and works the colour out
    // again.
    if (m_etaFreeDayColor == value)
        return;
    m_etaFreeDayColor = value;
    emit etaFreeDayChanged();
}

void OrderModel::setCarrierDriver(const QString &value)
{
    if (m_carrierDriver == value)
        return;
    m_carrierDriver = value;
    emit dataChanged();
}

// sendSMS reads this phone together with the carrier's driver when the order has no truck; an
// empty phone means no contact is announced there.
void OrderModel::setCarrierDriverPhone(const QString &value)
{
    if (m_carrierDriverPhone == value)
        return;
    m_carrierDriverPhone = value;
    emit dataChanged();
}

void OrderModel::setCarrierTruck(const QString &value)
{
    if (m_carrierTruck == value)
        return;
    m_carrierTruck = value;
    emit dataChanged();
}

void OrderModel::setCarrierTrailer(const QString &value)
{
    if (m_carrierTrailer == value)
        return;
    m_carrierTrailer = value;
    emit dataChanged();
}

void OrderModel::setCarrierDispatch(const QString &value)
{
    if (m_carrierDispatch == value)
        return;
    m_carrierDispatch = value;
    emit dataChanged();
}

void OrderModel::setHoldReason(const QString &value)
{
    // The reason and the hold flag are independent: neither setter changes the other.
    if (m_holdReason == value)
        return;
    m_holdReason = value;
    emit holdReasonChanged();
}

void OrderModel::setTruckEldId(const QString &value)
{
    if (m_truckEldId == value)
        return;
    m_truckEldId = value;
    // The new id travels with the signal, even when it is empty.
    emit trackingChanged(value);
}

void OrderModel::setPickupId(const QString &value)
{
    if (m_pickupId == value)
        return;
    // The signal follows this call, so a listener to pickupIdChanged already finds the converted
    // id and, for a removed location, the emptied fields.
    setLocationId(m_pickupId, value, true);
    emit pickupIdChanged();
}

void OrderModel::setDeliveryId(const QString &value)
{
    // The written text is compared before it is converted. An unchanged id returns here and does
    // not request the location again.
    if (m_deliveryId == value)
        return;
    setLocationId(m_deliveryId, value, false);
    emit deliveryIdChanged();
}

void OrderModel::setLocationId(QString &stored, const QString &value, bool pickup)
{
    // The reference is the pickup or the delivery id of the model, stored in its converted form.
    // The flag must name the same end, because it selects which phone, address and comments are
    // cleared.
    stored = DB::ForeignKey(value).text();
    if (DB::ForeignKey(value).isValid()) {
        // A valid id leaves the fields as they are at this point and hands over to the request for
        // the location's data.
        requestLocationInfo(value, pickup);
        return;
    }
    // No location: nothing of the last one stays.
    if (pickup) {
        setPickupPhone(QString());
        m_pickupAddress.clear();
        m_pickupComments.clear();
    } else {
        setDeliveryPhone(QString());
        m_deliveryAddress.clear();
        m_deliveryComments.clear();
    }
    // One signal covers the address and the comments, which were cleared without their setters.
    emit dataChanged();
}

void OrderModel::setInvoicingCompanyId(const QString &value)
{
    // This id is stored as written, without the conversion through DB::ForeignKey that storeId
    // applies.
    if (m_invoicingCompanyId == value)
        return;
    m_invoicingCompanyId = value;
    emit invoicingCompanyIdChanged();
}

void OrderModel::setBillToCustomerId(const QString &value)
{
    if (m_billToCustomerId == value)
        return;
    // Listeners are told that the billing data is out of date before anything changes. The sales
    // list of the former customer is emptied next, so it is not shown under the new one.
    emit billingInfoLoaded(false);
    m_salesModel->clear();
    const DB::ForeignKey customer(value);
    if (customer.isValid()) {
        // For a valid customer this method does not send billingInfoLoaded(true): the data still
        // has to be loaded.
        m_billToCustomerId = customer.text();
    } else {
        // Without a customer there is nothing to load. The rating and comments are cleared and the
        // data is reported as loaded at once, or a listener would go on waiting.
        m_billToCustomerId.clear();
        m_customerRating.clear();
        m_customerComments.clear();
        emit customerDataChanged();
        emit billingInfoLoaded(true);
    }
    // Sent last, when the id and the cleared fields are in place.
    emit billToCustomerIdChanged();
}

void OrderModel::setGeneralOrderId(const QString &value)
{
    // An id such as "17" written over the same "17" is silent; a different text is converted,
    // stored and announced.
    if (storeId(m_generalOrderId, value))
        emit dataChanged();
}

void OrderModel::setDispatcher(const QString &value)
{
    if (storeId(m_dispatcher, value))
        emit dataChanged();
}

void OrderModel::setPickupBillingId(const QString &value)
{
    // Kept as written, like the invoicing company's id, and announced by its own signal.
    if (m_pickupBillingId == value)
        return;
    m_pickupBillingId = value;
    emit pickupBillingIdChanged();
}

void OrderModel::setDeliveryBillingId(const QString &value)
{
    if (m_deliveryBillingId == value)
        return;
    m_deliveryBillingId = value;
    emit deliveryBillingIdChanged();
}

void OrderModel::setTruckId(const QString &value)
{
    // sendSMS looks at this id to choose between the order's own drivers and the carrier's driver,
    // so clearing it changes who gets the message.
    if (storeId(m_truckId, value))
        emit dataChanged();
}

void OrderModel::setTenderId(const QString &value)
{
    if (storeId(m_tenderId, value))
        emit dataChanged();
}

void OrderModel::setTrailerId(const QString &value)
{
    if (storeId(m_trailerId, value))
        emit dataChanged();
}

void OrderModel::setDriverId(const QString &value)
{
    // The driver and the co-driver are stored independently; sendToDrivers needs at least one of
    // them to be valid, the chat this one.
    if (storeId(m_driverId, value))
        emit dataChanged();
}

void OrderModel::setCoDriverId(const QString &value)
{
    if (storeId(m_coDriverId, value))
        emit dataChanged();
}

void OrderModel::setMainGroup(const QString &value)
{
    // Uses the same conversion as the other ids but has its own signal.
    if (storeId(m_mainGroup, value))
        emit mainGroupChanged();
}

void OrderModel::setCreatedBy(const QString &value)
{
    if (storeId(m_createdBy, value))
        emit dataChanged();
}

void OrderModel::setStartPointLocationId(const QString &value)
{
    // Shares startPointChanged with the start point's date, so setting both sends the signal
    // twice.
    if (storeId(m_startPointLocationId, value))
        emit startPointChanged();
}

void OrderModel::setEmptyMiles(double value)
{
    // The comparison is exact, so the smallest difference is stored. The three mileage setters
    // share milesChanged.
    if (m_emptyMiles == value)
        return;
    m_emptyMiles = value;
    emit milesChanged();
}

void OrderModel::setLoadedMiles(double value)
{
    if (m_loadedMiles == value)
        return;
    m_loadedMiles = value;
    emit milesChanged();
}

void OrderModel::setTotalMiles(double value)
{
    // The total is a value of its own: it is not derived here from the empty and loaded miles, and
    // changing those does not update it.
    if (m_totalMiles == value)
        return;
    m_totalMiles = value;
    emit milesChanged();
}

void OrderModel::setFixedLoadedMiles(double value)
{
    if (m_fixedLoadedMiles == value)
        return;
    m_fixedLoadedMiles = value;
    // Announced through dataChanged, not through milesChanged like the other distances.
    emit dataChanged();
}

void OrderModel::setCargoValue(double value)
{
    if (m_cargoValue == value)
        return;
    m_cargoValue = value;
    emit dataChanged();
}

void OrderModel::setRate(double value)
{
    if (m_rate == value)
        return;
    // The rate is stored before the target cost is set, so a listener to targetCostChanged reads
    // the new rate. Once the target cost is not zero, a second rate leaves it as it is.
    m_rate = value;
    // A new order offers the rate less the company's share, until a target cost is set.
    if (isNew() && m_targetCost == 0)
        setTargetCost(targetCostForRate(value));
    emit rateChanged();
}

void OrderModel::setTargetCost(double value)
{
    // A cost of 0 counts as not set in setRate, so going back to 0 on a new order lets the next
    // changed rate fill it again.
    if (m_targetCost == value)
        return;
    m_targetCost = value;
    emit targetCostChanged();
}

void OrderModel::setAccessorial(double value)
{
    if (m_accessorial == value)
        return;
    m_accessorial = value;
    emit accessorialFeesChanged();
}

void OrderModel::setWeight(int value)
{
    if (m_weight == value)
        return;
    m_weight = value;
    emit dataChanged();
}

void OrderModel::setPallets(int value)
{
    if (m_pallets == value)
        return;
    m_pallets = value;
    emit dataChanged();
}

void OrderModel::setTenderStatus(int value)
{
    if (m_tenderStatus == value)
        return;
    m_tenderStatus = value;
    emit tenderStatusChanged();
}

void OrderModel::setStatus(Status value)
{
    // Without this return, setting the same status again would reload the history.
    if (m_status == value)
        return;
    m_status = value;
    // Only an invoiced order goes to accounting; a saved order shows its new status in its history.
    enableQbOperations(value == Status::Invoiced);
    // The new status is stored first, and statusChanged is sent after the accounting switch has
    // been updated and the history reload requested.
    if (!isNew())
        m_historyModel->select();
    emit statusChanged();
}

void OrderModel::setType(Type value)
{
    if (m_type == value)
        return;
    m_type = value;
    emit typeChanged();
}

void OrderModel::setBillingMethod(BillingMethod value)
{
    if (m_billingMethod == value)
        return;
    m_billingMethod = value;
    emit dataChanged();
}

void OrderModel::setBillingType(BillingType value)
{
    if (m_billingType == value)
        return;
    m_billingType = value;
    emit dataChanged();
}

void OrderModel::setTarp(Tarp value)
{
    if (m_tarp == value)
        return;
    m_tarp = value;
    emit dataChanged();
}

void OrderModel::setTemperatureRange(TemperatureRangeType value)
{
    if (m_temperatureRange == value)
        return;
    m_temperatureRange = value;
    emit dataChanged();
}

void OrderModel::setHazMatType(HazMatType value)
{
    if (m_hazMatType == value)
        return;
    m_hazMatType = value;
    emit dataChanged();
}

void OrderModel::setLtl(bool value)
{
    if (m_ltl == value)
        return;
    m_ltl = value;
    emit dataChanged();
}

void OrderModel::setTonu(bool value)
{
    // Comparing and notifying are left to the m_tonu object; this setter does neither itself.
    m_tonu.setValue(value);
}

void OrderModel::setFirstPickupCheckedIn(bool value)
{
    if (m_firstPickupCheckedIn == value)
        return;
    m_firstPickupCheckedIn = value;
    // Both check-in flags share this signal, so a listener has to read the two of them.
    emit stopsCheckInChanged();
}

void OrderModel::setCheckedInAfterFirstPickup(bool value)
{
    if (m_checkedInAfterFirstPickup == value)
        return;
    m_checkedInAfterFirstPickup = value;
    emit stopsCheckInChanged();
}

void OrderModel::setPowerOnly(bool value)
{
    if (m_powerOnly == value)
        return;
    m_powerOnly = value;
    emit dataChanged();
}

void OrderModel::setDispatched(bool value)
{
    if (m_dispatched == value)
        return;
    m_dispatched = value;
    emit dataChanged();
}

void OrderModel::setApproveBidsEnabled(bool value)
{
    if (m_approveBidsEnabled == value)
        return;
    m_approveBidsEnabled = value;
    emit approveBidsEnabledChanged();
}

void OrderModel::setRejectBidsEnabled(bool value)
{
    if (m_rejectBidsEnabled == value)
        return;
    m_rejectBidsEnabled = value;
    emit rejectBidsEnabledChanged();
}

void OrderModel::setGenerateRCEnabled(bool value)
{
    // postDocumentAction lowers this flag before its request and raises it when the reply arrives,
    // so one generation normally sends the signal twice.
    if (m_generateRCEnabled == value)
        return;
    m_generateRCEnabled = value;
    emit generateRCEnabledChanged();
}

void OrderModel::setGenerateBOLEnabled(bool value)
{
    if (m_generateBOLEnabled == value)
        return;
    m_generateBOLEnabled = value;
    emit generateBOLEnabledChanged();
}

void OrderModel::setUpdateFileEnabled(bool value)
{
    // Lowered and raised around the invoice request by postDocumentAction, as the flags for the
    // other generated documents are.
    if (m_updateFileEnabled == value)
        return;
    m_updateFileEnabled = value;
    emit updateFileEnabledChanged();
}

void OrderModel::setHoldButtonEnabled(bool value)
{
    // The button setters record and announce a decision made by the caller; they do not check the
    // order's status themselves.
    if (m_holdButtonEnabled == value)
        return;
    m_holdButtonEnabled = value;
    emit holdButtonEnabledChanged();
}

void OrderModel::setCompleteButtonEnabled(bool value)
{
    if (m_completeButtonEnabled == value)
        return;
    m_completeButtonEnabled = value;
    emit completeButtonEnabledChanged();
}

void OrderModel::setInvoiceButtonEnabled(bool value)
{
    if (m_invoiceButtonEnabled == value)
        return;
    m_invoiceButtonEnabled = value;
    emit invoiceButtonEnabledChanged();
}

void OrderModel::setClearButtonEnabled(bool value)
{
    if (m_clearButtonEnabled == value)
        return;
    m_clearButtonEnabled = value;
    emit clearButtonEnabledChanged();
}

void OrderModel::setRollBackButtonEnabled(bool value)
{
    if (m_rollBackButtonEnabled == value)
        return;
    m_rollBackButtonEnabled = value;
    emit rollBackButtonEnabledChanged();
}

void OrderModel::setVoidButtonEnabled(bool value)
{
    if (m_voidButtonEnabled == value)
        return;
    m_voidButtonEnabled = value;
    emit voidButtonEnabledChanged();
}

void OrderModel::setConnectDisconnectButtonEnabled(bool value)
{
    if (m_connectDisconnectButtonEnabled == value)
        return;
    m_connectDisconnectButtonEnabled = value;
    emit connectDisconnectButtonEnabledChanged();
}

void OrderModel::setDispatchStopButtonEnabled(bool value)
{
    if (m_dispatchStopButtonEnabled == value)
        return;
    m_dispatchStopButtonEnabled = value;
    emit dispatchStopButtonEnabledChanged();
}

void OrderModel::setStopsLoaded(bool value)
{
    // This stores the flag and announces it; it does not load the stops.
    if (m_stopsLoaded == value)
        return;
    m_stopsLoaded = value;
    emit stopsLoadedChanged();
}

void OrderModel::setLoadedTrailerReleased(bool value)
{
    if (m_loadedTrailerReleased == value)
        return;
    m_loadedTrailerReleased = value;
    emit dataChanged();
}

void OrderModel::setEmptyTrailerReleased(bool value)
{
    if (m_emptyTrailerReleased == value)
        return;
    m_emptyTrailerReleased = value;
    emit dataChanged();
}

void OrderModel::setNeedRefreshRoute(bool value)
{
    // The setter marks the route as needing a refresh and does not start one.
    if (m_needRefreshRoute == value)
        return;
    m_needRefreshRoute = value;
    emit needRefreshRouteChanged();
}

void OrderModel::setNeedUpdateTargetCost(bool value)
{
    // The flag has no signal of its own. It is announced through dataChanged and the target cost
    // is not recalculated here.
    if (m_needUpdateTargetCost == value)
        return;
    m_needUpdateTargetCost = value;
    emit dataChanged();
}

void OrderModel::setNeedUpdatePickupDeliveryInfo(bool value)
{
    if (m_needUpdatePickupDeliveryInfo == value)
        return;
    m_needUpdatePickupDeliveryInfo = value;
    emit dataChanged();
}

void OrderModel::setHold(bool value)
{
    // Changes the flag alone; the hold button and the reason have their own setters.
    if (m_hold == value)
        return;
    m_hold = value;
    emit holdChanged();
}

void OrderModel::setTenderRejected(bool value)
{
    if (m_tenderRejected == value)
        return;
    m_tenderRejected = value;
    emit tenderRejectedChanged();
}

void OrderModel::setDispatchEnabled(bool value)
{
    if (m_dispatchEnabled == value)
        return;
    m_dispatchEnabled = value;
    emit dispatchEnabledChanged();
}

void OrderModel::setLoadingInfoTable(bool value)
{
    if (m_loadingInfoTable == value)
        return;
    m_loadingInfoTable = value;
    emit loadingInfoTableChanged();
}

void OrderModel::setWaitForFile(bool value)
{
    // Handled by the m_waitForFile object. sendFile raises the flag, and it is lowered after the
    // files were processed or by endFileCollection after a failure.
    m_waitForFile.setValue(value);
}
