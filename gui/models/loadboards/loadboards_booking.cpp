// The booking of a load: validation, the booking job, its cancellation, the
// match of the stops with saved locations and the new order.
#include "gui/models/loadboards/loadboards.h"

#include "core/network/httprequest.h"
#include "gui/models/loadboards/loadboardsstopsmodel.h"
#include "gui/models/pickers/suggestlocationsmodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>

namespace {

// Counted in UTF-16 units, as QString::left() does: notes of 3200 units lose their last 200,
// shorter notes pass whole.
constexpr qsizetype kMaxDispatchNotes = 3000;

// Requests are set to delete themselves, so no handler here frees one. Callers connect their
// handlers before they post, so that no answer can be missed.
HttpRequest *newRequest()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    return request;
}

} // namespace

void LoadBoards::setBookProcessing(bool on)
{
    if (on == m_bookProcessing)
        return;
    m_bookProcessing = on;
    emit bookProcessingChanged();
}

// Keeps three copies of the status in step: the load on show, the button's cell and the stored
// record. Changing one of them elsewhere would let the page and the record disagree.
void LoadBoards::setRowStatus(int row, int status, const QString &loadNumber)
{
    // The user may have opened another load since the booking began, and that one must not take
    // over this status.
    if (m_loadBoard->loadNumber() == loadNumber)
        m_loadBoard->setStatus(LoadBoardModel::BookStatus(status));
    if (row >= 0 && row < m_buttons->rowCount())
        m_buttons->setData(m_buttons->index(row, 0), status, Qt::EditRole);
    // operator[] adds a record when the number is not in the map, unlike the value() used for
    // reading; the new record would hold nothing but the status.
    m_loadsMap[loadNumber].insert(QStringLiteral("status"), status);
    m_buttons->select();
}

QVariantMap LoadBoards::bookingRecord() const
{
    return m_loadsMap.value(m_bookingLoadNumber);
}

void LoadBoards::view(uint row)
{
    // value() gives an empty map for a load number without a record, and the load on show is then
    // filled from that.
    m_loadBoard->fillFromLoad(m_loadsMap.value(loadNumberAt(int(row))));
    emit viewLoad();
}

void LoadBoards::book(uint row)
{
    const QString loadNumber = loadNumberAt(int(row));
    // Copied before the status changes, so this copy still has the old "status"; just the stops
    // are read from it.
    const QVariantMap record = m_loadsMap.value(loadNumber);
    setRowStatus(int(row), LoadBoardModel::InProgress, loadNumber);
    m_bookingLoadNumber = loadNumber;
    m_bookingRow = int(row);
    m_stops->setStops(QJsonArray::fromVariantList(record.value(QStringLiteral("stops")).toList()));
    // Location ids left from an earlier booking would otherwise be applied by saveOrder() to the
    // stops of this one.
    m_suggestLocations->clear();
    // Has to come before validate(): when no stop needs a look-up, validate() emits
    // validationFinished before it returns, so the booking's state must be complete by then.
    setBookProcessing(true);
    m_stops->validate();
}

// Built twice per booking: for the validation, and again in saveOrder() once the chosen location
// ids are in the stops. Missing numbers become 0, so a record without a customer gives
// billCustomerId 0.
QVariantMap LoadBoards::orderDraft() const
{
    const QVariantMap record = bookingRecord();
    if (record.isEmpty())
        return {};
    const double rate = record.value(QStringLiteral("rate")).toDouble();
    return {{QStringLiteral("stops"), m_stops->orderStops()},
            {QStringLiteral("loadNumber"), m_bookingLoadNumber},
            {QStringLiteral("invoicingCompanyId"), uint(m_companyId)},
            {QStringLiteral("billCustomerId"), record.value(QStringLiteral("customerId")).toInt()},
            {QStringLiteral("weight"), record.value(QStringLiteral("weight")).toDouble()},
            {QStringLiteral("equipmentType"), m_equipmentType},
            {QStringLiteral("rate"), rate},
            {QStringLiteral("payUnit"), rate},
            {QStringLiteral("temperatureMin"), record.value(QStringLiteral("minTemperature")).toString()},
            {QStringLiteral("temperatureMax"), record.value(QStringLiteral("maxTemperature")).toString()},
            {QStringLiteral("dispatchNotes"), record.value(QStringLiteral("notes")).toString().left(kMaxDispatchNotes)},
            {QStringLiteral("loadBoardProviderId"), record.value(QStringLiteral("providerId")).toInt()},
            {QStringLiteral("commodity"), m_stops->pickupCommodity()}};
}

void LoadBoards::bookImpl()
{
    HttpRequest *request = newRequest();
    connect(request, &HttpRequest::finished, this, &LoadBoards::onValidated);
    request->post(QStringLiteral("load-boards/validate-order"), orderDraft());
}

void LoadBoards::onValidated(const HttpResult &result)
{
    if (!result.isSuccess()) {
        setRowStatus(m_bookingRow, LoadBoardModel::ValidationFailed, m_bookingLoadNumber);
        emit error(result.errorString());
        setBookProcessing(false);
        return;
    }
    // The lambda below keeps its own copy of this record, so the start of the job does not depend
    // on what happens to m_loadsMap meanwhile.
    const QVariantMap record = bookingRecord();
    const QVariant details = record.value(QStringLiteral("_bookDetails"));
    HttpRequest *request = newRequest();
    // Kept so that cancelBooking() can reach the job's id while the request is busy.
    m_bookRequest = request;
    connect(request, &HttpRequest::jobStarted, this, [this, record] { onBookingStarted(record); });
    connect(request, &HttpRequest::finished, this, &LoadBoards::onBooked);
    // "details" is passed on if it is a map; a missing value or one of another type is sent as an
    // empty map, so the server gets an object in each case.
    request->post(QStringLiteral("load-boards/book"),
                  {{QStringLiteral("companyId"), uint(m_companyId)},
                   {QStringLiteral("provider"), record.value(QStringLiteral("source")).toString()},
                   {QStringLiteral("details"), details.typeId() == QMetaType::QVariantMap ? details : QVariantMap()}});
}

void LoadBoards::onBookingStarted(const QVariantMap &record)
{
    bool known = false;
    // The key has to match an enumerator's name exactly, case included: "DAT" is found, "dat" is
    // not and leaves -1.
    const int provider = QMetaEnum::fromType<LoadBoardProviderModel::Provider>().keyToValue(
        record.value(QStringLiteral("source")).toString().toLatin1(), &known);
    m_bookingProvider = known ? provider : -1;
    // Cancelling posts the job's id, so the row turns Cancelable here, when the job has started,
    // and not in book(). Rows of other providers stay InProgress.
    if (m_bookingProvider == int(LoadBoardProviderModel::Provider::DAT))
        setRowStatus(m_bookingRow, LoadBoardModel::Cancelable, m_bookingLoadNumber);
}

void LoadBoards::onBooked(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        setRowStatus(m_bookingRow, LoadBoardModel::Failed, m_bookingLoadNumber);
        setBookProcessing(false);
        return;
    }
    const QString text = result.firstRow().value(QStringLiteral("status")).toString();
    LoadBoardModel::BookStatus status = bookStatusFromText(text);
    switch (status) {
    // A cancelled booking goes back to Bookable, so the user can book the load again.
    case LoadBoardModel::Cancelled:
        status = LoadBoardModel::Bookable;
        setBookProcessing(false);
        break;
    // The booking flag stays on here: the chain goes on with the stops and ends in saveOrder() or
    // on a failed match.
    case LoadBoardModel::Booked:
        emit message(tr("Load %1 is booked").arg(m_bookingLoadNumber));
        matchStopLocations();
        break;
    case LoadBoardModel::Failed:
        setBookProcessing(false);
        break;
    default:
        // The job has ended: any other result (a booking still "InProgress"
        // included) would leave the booking open for ever.
        status = LoadBoardModel::Failed;
        setBookProcessing(false);
        emit error(tr("Unexpected booking status: %1").arg(text));
        break;
    }
    setRowStatus(m_bookingRow, status, m_bookingLoadNumber);
}

void LoadBoards::cancelBooking()
{
    // Nothing to cancel before the booking is posted, after its request has gone, or once it is no
    // longer busy.
    if (!m_bookRequest || !m_bookRequest->isBusy())
        return;
    // Shown at once, before the server agrees. On success the reply handler does nothing, because
    // the booking request itself still ends in onBooked(), which sets the final status.
    setRowStatus(m_bookingRow, LoadBoardModel::Cancelled, m_bookingLoadNumber);
    HttpRequest *request = newRequest();
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess())
            return;
        // The booking may have ended while the cancel request was under way. The row goes back to
        // Cancelable if it still shows Cancelled; a newer status such as Booked is kept.
        const QVariant cell = m_buttons->rowData(m_bookingRow).value(0);
        if (cell.toInt() == LoadBoardModel::Cancelled)
            setRowStatus(m_bookingRow, LoadBoardModel::Cancelable, m_bookingLoadNumber);
        emit error(result.errorString());
    });
    request->post(QStringLiteral("load-boards/cancel"), {{QStringLiteral("jobId"), m_bookRequest->jobId()}});
}

void LoadBoards::matchStopLocations()
{
    QVariantList stops;
    const QVariantList orderStops = m_stops->orderStops();
    for (int i = 0; i < orderStops.size(); ++i) {
        const QVariantMap location = orderStops.at(i).toMap().value(QStringLiteral("location")).toMap();
        // The stop's position serves as its id, and onStopsMatched() uses the returned itemId as
        // an index into the same list.
        QVariantMap stop{{QStringLiteral("itemId"), uint(i)}};
        for (const char *key : {"country", "city", "state", "zip", "address", "name"}) {
            const QString name = QLatin1String(key);
            // A missing part is sent as an explicit JSON null, so each stop has the same six
            // address keys. A stop that already has a location id carries no "location" and gets
            // six nulls.
            stop.insert(name, location.contains(name) ? location.value(name) : QVariant::fromValue(nullptr));
        }
        stops.append(stop);
    }
    HttpRequest *request = newRequest();
    connect(request, &HttpRequest::finished, this, &LoadBoards::onStopsMatched);
    request->post(QStringLiteral("orders/match-stops-locations"), {{QStringLiteral("stops"), stops}});
}

void LoadBoards::onStopsMatched(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
        setBookProcessing(false);
        return;
    }
    const QVariantList orderStops = m_stops->orderStops();
    int matched = 0;
    bool offered = false;
    const QJsonDocument &reply = result.json;
    // A reply that is a single object is treated as a list of one; an empty object is skipped in
    // the loop.
    const QJsonArray rows = reply.isArray() ? reply.array() : QJsonArray{reply.object()};
    for (const QJsonValue &entry : rows) {
        const QVariantMap row = entry.toObject().toVariantMap();
        if (row.isEmpty())
            continue;
        const int itemId = row.value(QStringLiteral("itemId")).toInt();
        const QVariantList candidates = row.value(QStringLiteral("locations")).toList();
        const QVariantMap location = itemId >= 0 && itemId < m_stops->count()
            ? orderStops.at(itemId).toMap().value(QStringLiteral("location")).toMap()
            : QVariantMap();
        // A negative itemId becomes a very large uint here, which stopTitle() answers with an
        // empty title.
        const QString title = m_stops->stopTitle(uint(itemId));
        if (candidates.isEmpty()) {
            m_suggestLocations->addAddress(itemId, title, location, {});
            continue;
        }
        offered = true;
        // One clear match replaces the whole candidate list, so the user is not asked to choose
        // for that stop; without one, all the candidates are offered.
        const QVariantMap match = findMatchingAddress(location, candidates);
        if (match.isEmpty()) {
            m_suggestLocations->addAddress(itemId, title, location, candidates);
        } else {
            m_suggestLocations->addAddress(itemId, title, location, {match});
            ++matched;
        }
    }
    // With three stops, two matched and one without candidates, matched is 2 and offered is true,
    // so the dialog opens. If no stop has candidates, there is nothing to choose and the order
    // goes on with the plain addresses.
    if (matched != m_stops->count() && offered) {
        emit openSuggestLocationDialog();
        return;
    }
    // The customer to bill is asked only where it is applied: for a DAT booking.
    if (customerAsked() && getCurrentCustomerId() <= 0) {
        emit openSuggestLocationDialog();
        return;
    }
    saveOrder();
}

bool LoadBoards::customerAsked() const
{
    return currentProvider() == LoadBoardProviderModel::Provider::DAT;
}

void LoadBoards::acceptSuggestions(int customerId)
{
    // A customerId of 0 leaves the customer already in the record as it is.
    if (customerAsked() && customerId > 0)
        setCurrentCustomerId(customerId);
    saveOrder();
}

int LoadBoards::getCurrentCustomerId() const
{
    return bookingRecord().value(QStringLiteral("customerId")).toInt();
}

void LoadBoards::setCurrentCustomerId(int id)
{
    m_loadsMap[m_bookingLoadNumber].insert(QStringLiteral("customerId"), id);
}

QString LoadBoards::getCurrentCustomerName() const
{
    // Each missing level gives an empty map, so a record without a customer ends in an empty
    // string.
    return bookingRecord().value(QStringLiteral("customer")).toMap().value(QStringLiteral("companyName")).toString();
}

void LoadBoards::saveOrder()
{
    if (m_stops->count() > 0 && m_suggestLocations->rowCount() > 0) {
        for (int i = 0; i < m_stops->count(); ++i) {
            const QString id = m_suggestLocations->currentLocationId(i);
            // A stop without a valid choice keeps its own address, which orderStops() then sends
            // in place of a location id.
            if (DB::ForeignKey(id).isValid())
                m_stops->setLocationId(uint(i), id);
        }
    }
    // Drafted after the loop above, since orderStops() has to see the ids just set.
    const QVariantMap draft = orderDraft();
    if (draft.isEmpty()) {
        // Nothing to save: the booking still has to end.
        setBookProcessing(false);
        return;
    }
    HttpRequest *request = newRequest();
    // Both outcomes end the booking, after their signal has gone out. A failed save leaves the
    // load's Booked status alone, as the booking itself stands.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (result.isSuccess())
            emit viewOrder(result.firstRow().value(QStringLiteral("id")).toUInt());
        else
            emit error(result.errorString());
        setBookProcessing(false);
    });
    request->post(QStringLiteral("orders"), draft);
}
