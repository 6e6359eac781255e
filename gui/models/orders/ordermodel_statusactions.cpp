// The order editor's actions: status changes, the assignment of a truck or a
// carrier, tender and bid answers, and the removal or rearrangement of the
// order's sub-records. Each action is one server call; its button flag is off
// while the call runs, and the reply decides what changes here.
#include "gui/models/orders/ordermodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/orders/bidshttptablemodel.h"
#include "gui/models/orders/macropointordermodel.h"
#include "gui/models/orders/movementshttptablemodel.h"
#include "gui/models/orders/orderextrapayhttptablemodel.h"
#include "gui/models/orders/orderstophttptablemodel.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/orders/ordertonumodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tenders/httpeditenderrequest.h"
#include "gui/models/tenders/httpeditenderresultparser.h"
#include "gui/models/tenders/rejecttenderlistmodel.h"
#include "gui/models/tenders/tendermodel.h"

#include <QMetaEnum>

#include <cmath>
#include <optional>

namespace {

using Status = OrderModel::Status;

// A new auto-deleting call whose reply reaches `handler` on the model (queued
// unless told otherwise); a reply after the model is gone is dropped.
template<typename Handler>
HttpRequest *actionRequest(OrderModel *model, Handler handler, Qt::ConnectionType type = Qt::QueuedConnection,
                           HttpRequest *request = nullptr)
{
    // A caller may hand in its own request, as the tender actions do with HttpEdiTenderRequest.
    // Otherwise a plain HttpRequest is made here.
    if (!request)
        request = new HttpRequest;
    request->setAutoDelete(true);
    // The connection is made before the caller sends the request, so a reply can't arrive ahead of
    // its handler. The model is the context object, so Qt drops the connection with it and
    // handlers can capture the model pointer. A queued handler runs later from the model's event
    // loop; a direct one runs inside the finished signal itself.
    QObject::connect(request, &HttpRequest::finished, model, handler, type);
    return request;
}

// A reply handler that shows a failure's text and otherwise runs `then`.
template<typename Then>
auto unlessFailed(OrderModel *model, Then then)
{
    // Both captures are copies, because the returned handler outlives this call and runs when the
    // reply comes. On failure `then` is skipped, so callers put in it just the changes that need
    // the server's consent.
    return [model, then](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit model->error(result.errorString(), EditModel::TextNormal);
            return;
        }
        then();
    };
}

// An id of the editor as an unsigned number (0 for an empty or unreadable one).
qulonglong numberOfId(const QString &id)
{
    // Text that isn't wholly a number in range gives 0: "42" becomes 42, while "", "12a" and "-5"
    // become 0. Callers use 0 to mean that there is no such record.
    bool ok = false;
    const qulonglong number = id.toULongLong(&ok);
    return ok ? number : 0;
}

// The reply's values. A record id: a whole JSON number above 0 (or its digits)
// as decimal text, else empty.
QString replyId(const QVariant &value)
{
    // Digits are parsed and written again, which gives one spelling per id: "007" becomes "7", and
    // "0" becomes empty.
    if (value.typeId() == QMetaType::QString) {
        const qulonglong number = numberOfId(value.toString());
        return number == 0 ? QString() : QString::number(number);
    }
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::LongLong && value.typeId() != QMetaType::Int)
        return {};
    // A fraction, zero or negative number is no id: 42.0 gives "42", but 42.5 and 0 give an empty
    // text. The upper bound of 1.8e19 lies just under 2^64 (about 1.845e19), so the cast to
    // qulonglong stays in range.
    const double number = value.toDouble();
    return number >= 1 && number == std::floor(number) && number < 1.8e19 ? QString::number(qulonglong(number)) : QString();
}

// Texts only: a number, list or map is no text of the reply.
QString replyText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// A finite JSON number; absent when the reply holds anything else.
std::optional<double> replyNumber(const QVariant &value)
{
    const int type = value.typeId();
    if (type != QMetaType::Double && type != QMetaType::LongLong && type != QMetaType::Int)
        return std::nullopt;
    const double number = value.toDouble();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// The server gets the enumerator's own name, so Status::InProgress is sent as "InProgress".
// Renaming an enumerator therefore changes what is sent. This is not the translated text that
// users see.
QString statusKey(Status status)
{
    return QString::fromLatin1(QMetaEnum::fromType<Status>().valueToKey(int(status)));
}

} // namespace

// --- Assignment ---

void OrderModel::connectTruck(const QString &id, const QString &startPointLocationId, const QDateTime &startPointDate,
                              bool dispatched)
{
    // The two ids go out as numbers, not as the editor's texts; an empty start location is sent as
    // 0.
    sendConnect({{QStringLiteral("truckId"), numberOfId(id)},
                 {QStringLiteral("dispatched"), dispatched},
                 {QStringLiteral("startPointLocationId"), numberOfId(startPointLocationId)},
                 {QStringLiteral("startPointDate"), startPointDate}});
}

// A carrier needs just its id; the rest of the body is the tracking form's block that
// sendConnect() adds. The reply is handled exactly as for a truck.
void OrderModel::connectCarrier(const QString &id)
{
    sendConnect({{QStringLiteral("carrierId"), numberOfId(id)}});
}

// Common sender of connectTruck() and connectCarrier(). The id is tested before any flag changes,
// because without a call there would be no reply to switch the button and the form's processing
// state back.
void OrderModel::sendConnect(const QVariantMap &keys)
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty())
        return;
    // The tracking form's order block, the action's keys over it.
    QVariantMap body = m_macropointModel->toJson();
    // insert() replaces a value already stored under the same key, so where the form and the
    // action both hold a key, the action's value is sent.
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        body.insert(it.key(), it.value());
    setConnectDisconnectButtonEnabled(false);
    m_macropointModel->setProcessing(true);
    actionRequest(this, &OrderModel::applyConnectReply)
        ->post(QStringLiteral("orders/%1/connect").arg(segment), HttpParams(body));
}

// Lists the driver or co-driver that the server has just assigned, so that the id now held by the
// model has an entry with a name. An invalid id, as when there is no co-driver, adds nothing.
void OrderModel::addDriverOfReply(const QString &id, const QVariant &person)
{
    if (!DB::ForeignKey(id).isValid())
        return;
    const QVariantMap driver = person.toMap();
    // Both names go into one arg() call, so a percent sign and digit inside a first name is not
    // taken for a place marker. The last argument is the pay-to owner's id, 0 when the reply has
    // none.
    m_driversModel->addItem(QStringLiteral("%1 %2").arg(replyText(driver.value(QStringLiteral("firstName"))),
                                                        replyText(driver.value(QStringLiteral("lastName")))),
                            id, QString(), numberOfId(replyId(driver.value(QStringLiteral("payToOwnerId")))));
}

// Takes over the assignment as the server reports it, not as it was requested. Whatever the
// outcome, the end of the method must be reached, since the form's processing state and the button
// are released there.
void OrderModel::applyConnectReply(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        emit m_macropointModel->macropointOrderCreationFinished(false);
    } else {
        m_historyModel->select();
        const QVariantMap top = result.firstRow();
        const QVariant items = top.value(QStringLiteral("items"));
        // Anything but a list counts as empty. In that case the history is refreshed and the
        // order's fields stay as they were.
        const QVariantList list = items.typeId() == QMetaType::QVariantList ? items.toList() : QVariantList();
        if (!list.isEmpty()) {
            const QVariantMap order = list.first().toMap();
            const auto value = [&order](const char *key) { return order.value(QLatin1String(key)); };
            // The warning stands beside the items in the reply, not inside the order, hence the
            // read from `top`. It is shown after the fields are updated.
            const QString warningText = replyText(top.value(QStringLiteral("warning")));
            setCarrierId(replyId(value("carrierId")));
            m_driverId = replyId(value("driverId"));
            m_coDriverId = replyId(value("coDriverId"));
            m_truckId = replyId(value("truckId"));
            m_dispatched = value("dispatched").toBool();
            m_trailerId = replyId(value("trailerId"));
            m_dispatcher = replyId(value("planningUserId"));
            // With no groups in the model there is nothing to check. Otherwise the checked set is
            // replaced by the reply's ids; entries whose id is missing or null are left out, and
            // an empty list unchecks them all.
            if (m_driverGroupsModel->rowCount() > 0) {
                QList<QVariant> groups;
                for (const QVariant &group : value("driverGroups").toList()) {
                    const QVariant id = group.toMap().value(QStringLiteral("id"));
                    if (id.isValid() && !id.isNull())
                        groups.append(id);
                }
                m_driverGroupsModel->setCheckedValues(groups);
            }
            // A trailer rules out a power-only order. The reverse does not hold: a reply without a
            // trailer leaves the flag unchanged.
            if (DB::ForeignKey(m_trailerId).isValid())
                m_powerOnly = false;
            m_carrierDriverPhone = replyText(value("carrierDriverPhone"));
            m_carrierTruck = replyText(value("carrierTruck"));
            m_carrierTrailer = replyText(value("carrierTrailer"));
            m_carrierDriver = replyText(value("carrierDriver"));
            setStatus(Status::Assigned);
            // A missing or non-numeric distance counts as 0, and the total is summed here instead
            // of being read from the reply. With 12.5 empty and 300 loaded miles the total is
            // 312.5.
            m_emptyMiles = replyNumber(value("emptyMiles")).value_or(0);
            m_loadedMiles = replyNumber(value("loadedMiles")).value_or(0);
            m_totalMiles = m_emptyMiles + m_loadedMiles;
            emit milesChanged();
            // The ids were stored above, so the entries are added under the same texts that
            // applyDisconnectReply() later uses to remove them.
            addDriverOfReply(m_driverId, value("driver"));
            addDriverOfReply(m_coDriverId, value("coDriver"));
            trackingInfo();
            // Only a text is parsed as a date; null or another type gives an invalid QDateTime,
            // which clears an earlier start point.
            const QVariant start = value("startPointDate");
            m_startPointDate = start.typeId() == QMetaType::QString
                ? QDateTime::fromString(start.toString(), Qt::ISODateWithMs)
                : QDateTime();
            m_startPointLocationId = replyId(value("startPointLocationId"));
            emit startPointChanged();
            if (!warningText.isEmpty())
                emit warning(warningText, TextNormal);
            emit dataChanged();
            emit saveEnabled(false);
            emit m_macropointModel->macropointOrderCreationFinished(true);
        }
    }
    // The connect dialog waits on the form, also when the server assigned nothing.
    m_macropointModel->setProcessing(false);
    setConnectDisconnectButtonEnabled(true);
}

// The order id in the path is all the server needs, so the body is empty. The assignment fields
// are kept until the reply, which still needs the old driver ids.
void OrderModel::orderDisconnect()
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty())
        return;
    setConnectDisconnectButtonEnabled(false);
    actionRequest(this, &OrderModel::applyDisconnectReply)
        ->post(QStringLiteral("orders/%1/disconnect").arg(segment), HttpParams());
}

void OrderModel::applyDisconnectReply(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        setConnectDisconnectButtonEnabled(true);
        return;
    }
    // The drivers were listed by their id as text, or as a number from the movements.
    for (const QString &id : {m_driverId, m_coDriverId}) {
        if (id.isEmpty())
            continue;
        // Driver "57" is removed once as the text "57" and once as the number 57.0, since the
        // entry may be stored under either form.
        m_driversModel->removeItem(id);
        m_driversModel->removeItem(double(numberOfId(id)));
    }
    // The fields take the reply's values from here on. The loop above had to run first, because
    // the old driver ids are lost once these assignments are made.
    const QVariantMap row = result.firstRow();
    setCarrierId(replyId(row.value(QStringLiteral("carrierId"))));
    m_driverId = replyId(row.value(QStringLiteral("driverId")));
    m_coDriverId = replyId(row.value(QStringLiteral("coDriverId")));
    m_truckId = replyId(row.value(QStringLiteral("truckId")));
    m_trailerId = replyId(row.value(QStringLiteral("trailerId")));
    m_truckEldId.clear();
    setStatus(Status::Unassigned);
    emit trackingChanged(QString());
    emit dataChanged();
    m_emptyMiles = replyNumber(row.value(QStringLiteral("emptyMiles"))).value_or(0);
    m_loadedMiles = replyNumber(row.value(QStringLiteral("loadedMiles"))).value_or(0);
    m_totalMiles = m_emptyMiles + m_loadedMiles;
    emit milesChanged();
    setConnectDisconnectButtonEnabled(true);
}

// Tells the server that the assigned drivers are dispatched. It does nothing if that is already
// recorded, if the order is unassigned, or if neither driver id is valid; one valid driver is
// enough. The local flag follows the server's consent, so a failure leaves it off.
void OrderModel::markDispatched()
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (m_dispatched || m_status == Status::Unassigned || segment.isEmpty()
        || (!DB::ForeignKey(m_driverId).isValid() && !DB::ForeignKey(m_coDriverId).isValid()))
        return;
    actionRequest(this, unlessFailed(this, [this] {
        m_dispatched = true;
        emit dataChanged();
    }))->put(QStringLiteral("orders/%1").arg(segment), HttpParams({{QStringLiteral("dispatched"), true}}));
}

// --- Status ---

void OrderModel::orderAvailable()
{
    // This changes the model alone and sends nothing. Save is enabled so that the new status can
    // reach the server with the next save.
    setStatus(Status::Unassigned);
    emit saveEnabled(true);
}

// Also a local change without a server call. The status goes both into the record data and into
// the model's own status, and the pickup window is emptied.
void OrderModel::makeQuote()
{
    insertStatusKey(recordData, QStringLiteral("status"), Status::Quote);
    setStatus(Status::Quote);
    setPickupFrom(QDateTime());
    setPickupTo(QDateTime());
}

// The status moves to Completed after the server agrees. On failure it stays as it was and the
// error is shown; the button comes back either way.
void OrderModel::orderComplete()
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty())
        return;
    setCompleteButtonEnabled(false);
    actionRequest(this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            setStatus(Status::Completed);
            emit message(tr("Order is completed"), TextNormal);
            emit saveEnabled(false);
        } else {
            emit error(result.errorString(), TextNormal);
        }
        setCompleteButtonEnabled(true);
    })->post(QStringLiteral("orders/%1/complete").arg(segment), HttpParams());
}

void OrderModel::orderInvoice(const QDate &date)
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty())
        return;
    setInvoiceButtonEnabled(false);
    actionRequest(this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            setStatus(Status::Invoiced);
            // The order is read again after the status is set, so that the editor also gets what
            // else the server changed while invoicing.
            load(itemId());
            emit message(tr("Order is invoiced"), TextNormal);
        } else {
            emit error(result.errorString(), TextNormal);
        }
        setInvoiceButtonEnabled(true);
    })->post(QStringLiteral("orders/%1/invoice").arg(segment), HttpParams({{QStringLiteral("date"), date}}));
}

// One action both ways: m_hold decides at sending whether this is a hold or a release, in the body
// as well as in the path. A successful reply then flips m_hold, so the next call does the
// opposite.
void OrderModel::orderHold(const QString &holdReason)
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty())
        return;
    setHoldButtonEnabled(false);
    // Releasing sends no reason.
    const HttpParams body = m_hold ? HttpParams() : HttpParams({{QStringLiteral("reason"), HttpParams::literal(holdReason)}});
    actionRequest(this, [this, holdReason](const HttpResult &result) {
        if (result.isSuccess()) {
            // The reason is stored before setHold(), so whatever reacts to the new hold state
            // already finds the matching text. The overload without a reason passes an empty one,
            // which clears the stored reason on release.
            m_holdReason = holdReason;
            setHold(!m_hold);
            emit holdReasonChanged();
            emit saveEnabled(false);
        } else {
            emit error(result.errorString(), TextNormal);
        }
        setHoldButtonEnabled(true);
    })->post(QStringLiteral("orders/%1/%2").arg(segment, m_hold ? QStringLiteral("unhold") : QStringLiteral("hold")), body);
}

void OrderModel::orderHold()
{
    orderHold(QString());
}

void OrderModel::orderClear(bool clearAssets, bool clearAccessorials, bool clearExtraPay)
{
    clearOrVoid(false, clearAssets, clearAccessorials, clearExtraPay);
}

void OrderModel::orderVoid(bool clearAssets, bool clearAccessorials, bool clearExtraPay)
{
    clearOrVoid(true, clearAssets, clearAccessorials, clearExtraPay);
}

// Shared by orderClear() and orderVoid(), which differ in the path, in the button flag and in how
// a new order is treated. The call is refused while the button is off or a load is running.
void OrderModel::clearOrVoid(bool voiding, bool clearAssets, bool clearAccessorials, bool clearExtraPay)
{
    const bool enabled = voiding ? m_voidButtonEnabled : m_clearButtonEnabled;
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (!enabled || loading() || segment.isEmpty())
        return;
    // Picks the button that belongs to the action. The reply handler holds its own copy, since it
    // runs after this method has returned.
    const auto setEnabled = [this, voiding](bool value) {
        if (voiding)
            setVoidButtonEnabled(value);
        else
            setClearButtonEnabled(value);
    };
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    setLoading(true);
    setEnabled(false);
    HttpRequest *request = actionRequest(this, [this, voiding, clearAssets, setEnabled](const HttpResult &result) {
        if (!result.isSuccess()) {
            setLoading(false);
            emit error(result.errorString(), TextNormal);
        } else if (!voiding && isNew()) {
            updateMovementsTable();
            reselectStops();
            setLoading(false);
        } else {
            // The driver entries go before the reload, as the assets they stood for have been
            // cleared on the server. The loading flag is still up here; load() takes over from
            // this point.
            if (clearAssets)
                m_driversModel->clear();
            load(itemId());
            emit saveEnabled(false);
        }
        setEnabled(true);
    });
    // The choices travel as "true" or "false" in the query, not in the body, so they must be set
    // before post() sends the request.
    request->setQueryItems({{QStringLiteral("clearAssets"), flag(clearAssets)},
                            {QStringLiteral("clearAccessorials"), flag(clearAccessorials)},
                            {QStringLiteral("clearExtraPay"), flag(clearExtraPay)}});
    request->post(QStringLiteral("orders/%1/%2").arg(segment, voiding ? QStringLiteral("void") : QStringLiteral("clear")),
                  HttpParams());
}

// The chosen status matters for a TONU order alone, which may go to Unassigned, Assigned or In
// Progress. For another order the server picks the previous status and the argument has no effect.
void OrderModel::orderRollBack(OrderModel::Status rollBackToStatus)
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (!m_rollBackButtonEnabled || loading() || segment.isEmpty())
        return;
    const bool tonuOrder = m_status == Status::TONU;
    // This is tested before the loading flag and the button change, so a refused choice leaves the
    // editor usable.
    if (tonuOrder && rollBackToStatus != Status::Unassigned && rollBackToStatus != Status::Assigned
        && rollBackToStatus != Status::InProgress) {
        emit error(tr("Select Unassigned, Assigned or In Progress status."), TextNormal);
        return;
    }
    setLoading(true);
    setRollBackButtonEnabled(false);
    HttpRequest *request = actionRequest(
        this, [this, rollBackToStatus](const HttpResult &result) { applyRollBackReply(result, rollBackToStatus); });
    // A TONU order goes to the chosen status; any other one step back.
    if (tonuOrder)
        request->put(QStringLiteral("orders/%1").arg(segment),
                     HttpParams({{QStringLiteral("status"), statusKey(rollBackToStatus)}}));
    else
        request->post(QStringLiteral("orders/%1/rollback").arg(segment), HttpParams());
}

void OrderModel::orderRollBack()
{
    // The status passed here counts just for a TONU order, which then becomes unassigned.
    orderRollBack(Status::Unassigned);
}

void OrderModel::applyRollBackReply(const HttpResult &result, Status target)
{
    if (!result.isSuccess()) {
        setLoading(false);
        emit error(result.errorString(), TextNormal);
        setRollBackButtonEnabled(true);
        return;
    }
    // The status the order had before tells the one it has now.
    QString text;
    // m_status must be read before load() below replaces it. An order that was Completed gives
    // "Order is Invoiced"; one that was Invoiced goes back to TONU or Delivered, depending on
    // tonu().
    switch (m_status) {
    case Status::InProgress:
    case Status::Void:
        text = tr("Unassigned");
        break;
    case Status::Delivered:
        text = tr("In Progress");
        break;
    case Status::Invoiced:
        text = tonu() ? tr("TONU") : tr("Delivered");
        break;
    case Status::Completed:
        text = tr("Invoiced");
        break;
    case Status::TONU:
        text = statusName(int(target));
        break;
    default:
        break;
    }
    load(itemId());
    emit message(tr("Order is %1").arg(text), TextNormal);
    setRollBackButtonEnabled(true);
}

// The TONU model sends the call and this model handles the reply. A failure must drop the loading
// flag here, because no load() follows.
void OrderModel::markTonu()
{
    setLoading(true);
    m_tonuModel->markTonu(itemId(), [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            setLoading(false);
            emit error(result.errorString(), TextNormal);
            return;
        }
        load(itemId());
        // The lists are read again just where a rate above zero was entered: the customer's rate
        // touches the charges, a driver's or co-driver's rate the extra pay.
        if (m_tonuModel->customerRate() > 0)
            m_chargesModel->select();
        if (m_tonuModel->driverRate() > 0 || m_tonuModel->coDriverRate() > 0)
            m_extraPayModel->select();
    });
}

void OrderModel::updateAfterDispatch()
{
    setNeedRefreshRoute(true);
    load(itemId());
    emit saveEnabled(false);
}

// --- Tenders and bids ---

void OrderModel::acceptTender()
{
    // An empty or unreadable tender id gives 0, and nothing is sent for an order without a tender.
    const qulonglong tender = numberOfId(m_tenderId);
    if (tender == 0)
        return;
    setLoading(true);
    // The direct connection lets handleTenderReply() read the parser that the result points to
    // while the request is still emitting its signal.
    actionRequest(this, [this](const HttpResult &result) { handleTenderReply(result, false); }, Qt::DirectConnection,
                  new HttpEdiTenderRequest)
        ->post(QStringLiteral("edi-tenders/%1/accept").arg(tender), HttpParams());
}

// Runs in two passes. The first finds the reject model empty, adds a row with the tender, the load
// number and an empty reason, and signals the page. The second, with the row in place, sends the
// rejection.
void OrderModel::rejectTender()
{
    if (m_rejectTenderModel->rowCount() == 0) {
        // First the page asks for the reason.
        m_rejectTenderModel->append(uint(numberOfId(m_tenderId)), m_loadNumber, QString());
        emit startReject();
        return;
    }
    setLoading(true);
    // takeFirst() yields the tender and the reason filled in for it. The leading colons in the
    // call below select the free function; without them the name would mean this method.
    const auto [tender, reason] = m_rejectTenderModel->takeFirst();
    ::rejectTender(actionRequest(
                       this,
                       [this](const HttpResult &result) {
                           handleTenderReply(result, true);
                           // Emptied after success and failure alike, so the next rejection starts
                           // by asking for a reason again.
                           m_rejectTenderModel->clear();
                       },
                       Qt::DirectConnection, new HttpEdiTenderRequest),
                   tender, reason);
}

void OrderModel::handleTenderReply(const HttpResult &result, bool rejection)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        emit loaded(false);
        return;
    }
    // The cast gives null when the result has another parser or none, and the reply then counts as
    // having no warnings.
    const auto *parser = qobject_cast<const HttpEdiTenderResultParser *>(result.parser);
    const QStringList warnings = parser ? parser->warnings() : QStringList();
    if (!warnings.isEmpty())
        emit warning(warnings.join(QLatin1Char('\n')), TextNormal);
    // A rejected tender voids the order and lifts its hold at once; the load that follows brings
    // the server's state. Warnings don't stop this, as they come with a successful reply.
    if (rejection) {
        setTenderRejected(true);
        setStatus(Status::Void);
        setHold(false);
    }
    load(itemId());
}

QString OrderModel::getTenderStatusName() const
{
    return DB::ForeignKey(m_tenderId).isValid() ? TenderModel::statusText(m_tenderStatus) : QString();
}

// Both ids are checked before the button goes off, so a missing bid can't leave it disabled. The
// carrier and the price come from the reply, not from the bid list.
void OrderModel::approveBids(const QString &id)
{
    const QString order = DB::ForeignKey::pathSegment(itemId());
    const QString bid = DB::ForeignKey::pathSegment(id);
    if (order.isEmpty() || bid.isEmpty())
        return;
    setApproveBidsEnabled(false);
    actionRequest(this, &OrderModel::applyBidApprovalReply)
        ->post(QStringLiteral("orders/%1/bids/%2/approve").arg(order, bid), HttpParams());
}

void OrderModel::applyBidApprovalReply(const HttpResult &result)
{
    if (result.isSuccess()) {
        const QVariantMap row = result.firstRow();
        setCarrierId(replyId(row.value(QStringLiteral("carrierId"))));
        // A price that is no number keeps the gross pay known.
        if (const std::optional<double> price = replyNumber(row.value(QStringLiteral("price"))))
            setTargetCost(*price);
        setStatus(Status::Assigned);
        m_bidsModel->select();
    } else {
        emit error(result.errorString(), TextNormal);
    }
    setApproveBidsEnabled(true);
}

void OrderModel::rejectBids(const QString &id)
{
    const QString order = DB::ForeignKey::pathSegment(itemId());
    const QString bid = DB::ForeignKey::pathSegment(id);
    if (order.isEmpty() || bid.isEmpty())
        return;
    setRejectBidsEnabled(false);
    actionRequest(this, [this](const HttpResult &result) {
        if (result.isSuccess()) {
            // Unlike an approval, the reply's body is not read: a successful rejection leaves the
            // order unassigned and without a carrier.
            setStatus(Status::Unassigned);
            setCarrierId(QString());
            m_bidsModel->select();
        } else {
            emit error(result.errorString(), TextNormal);
        }
        setRejectBidsEnabled(true);
    })->post(QStringLiteral("orders/%1/bids/%2/reject").arg(order, bid), HttpParams());
}

// --- Sub-records ---

void OrderModel::reselectStops()
{
    // The loaded flag goes down before the selection starts, so the old rows don't pass for
    // current ones in the meantime.
    setStopsLoaded(false);
    m_stopsModel->selectData(int(m_status));
}

void OrderModel::deleteStop(const QString &id)
{
    const QString order = DB::ForeignKey::pathSegment(itemId());
    const QString stop = DB::ForeignKey::pathSegment(id);
    if (order.isEmpty() || stop.isEmpty())
        return;
    // The last stop after one already reached: the server may finish the order.
    const int row = int(m_stopsModel->idList().indexOf(id));
    // The first row has no stop before it, so -1 stands in for the status and the row can't count
    // as the last stop below.
    const int previousStatus = row > 0 ? m_stopsModel->stopStatus(row - 1) : -1;
    const int type = m_stopsModel->stopType(row);
    // This is worked out before the call, since the stop list may have changed by the time of the
    // reply. With three rows, deleting row 2 of type Delivery while row 1 is CheckedIn reloads the
    // whole order; deleting row 0 or 1 just reads the stops again.
    const bool lastStop = row > 0 && row == m_stopsModel->rowCount() - 1
        && (type == OrderStopModel::Delivery || type == OrderStopModel::Stop)
        && (previousStatus == OrderStopModel::Dispatched || previousStatus == OrderStopModel::CheckedIn);
    actionRequest(this, unlessFailed(this, [this, lastStop] {
        setNeedRefreshRoute(true);
        if (lastStop) {
            load(itemId());
            emit saveEnabled(false);
        } else {
            reselectStops();
        }
    }))->deleteResource(QStringLiteral("orders/%1/stops/%2").arg(order, stop));
}

void OrderModel::moveStopUp(int selectedRow)
{
    moveStop(selectedRow, -1);
}

void OrderModel::moveStopDown(int selectedRow)
{
    moveStop(selectedRow, 1);
}

// The step is -1 for up and 1 for down. A row outside the list gives the stop id 0, and nothing is
// sent.
void OrderModel::moveStop(int selectedRow, int step)
{
    const qulonglong order = numberOfId(itemId());
    const qulonglong stop =
        selectedRow >= 0 && selectedRow < m_stopsModel->rowCount() ? numberOfId(m_stopsModel->rowId(selectedRow)) : 0;
    if (order == 0 || stop == 0)
        return;
    setStopsLoaded(false);
    // The row the stop should have afterwards: moving row 3 up gives 2. It is fixed now, because
    // the selection may change before the reply.
    const int target = selectedRow + step;
    actionRequest(this, [this, target](const HttpResult &result) { handleStopMoveReply(result, target); })
        ->post(QStringLiteral("orders/%1/stops/%2/%3")
                   .arg(order)
                   .arg(stop)
                   .arg(step < 0 ? QStringLiteral("move-up") : QStringLiteral("move-down")),
               HttpParams());
}

void OrderModel::handleStopMoveReply(const HttpResult &result, int targetRow)
{
    if (!result.isSuccess()) {
        emit error(result.errorString(), TextNormal);
        // The flag was lowered when the call was sent. No new selection follows a failure, so it
        // must be raised here or the unchanged stops would keep counting as not loaded.
        setStopsLoaded(true);
        return;
    }
    // Set before the stops are selected again, so the target row is already known when the new
    // list arrives.
    m_pendingStopRow = targetRow;
    reselectStops();
    setNeedRefreshRoute(true);
}

void OrderModel::addLTL(const QString &id)
{
    changeLtl(QStringLiteral("add-ltl"), id);
}

void OrderModel::deleteLTL(const QString &id)
{
    changeLtl(QStringLiteral("delete-ltl"), id);
}

// `path` is the last part of the address and the one difference between adding and deleting.
// Either way the order's stops and route may change, so the LTL list and the stops are read again
// and the route is marked for refresh.
void OrderModel::changeLtl(const QString &path, const QString &id)
{
    const QString order = DB::ForeignKey::pathSegment(itemId());
    if (order.isEmpty())
        return;
    actionRequest(this, unlessFailed(this, [this] {
        m_ltlModel->select();
        setNeedRefreshRoute(true);
        reselectStops();
    }))->post(QStringLiteral("orders/%1/%2").arg(order, path), HttpParams({{QStringLiteral("ltlOrderId"), numberOfId(id)}}));
}

void OrderModel::deleteCharge(const QString &id)
{
    const QString order = DB::ForeignKey::pathSegment(itemId());
    const QString charge = DB::ForeignKey::pathSegment(id);
    if (order.isEmpty() || charge.isEmpty())
        return;
    actionRequest(this, unlessFailed(this, [this] {
        // The deletion shows in the order's history too, so both lists are read again.
        m_historyModel->select();
        m_chargesModel->select();
    }))->deleteResource(QStringLiteral("orders/%1/charges/%2").arg(order, charge));
}

void OrderModel::deleteExtraPay(const QString &id)
{
    // The charge belongs to the driver of its row: the driver or the co-driver.
    const uint driver = m_extraPayModel->driverId(int(m_extraPayModel->idList().indexOf(id)));
    const QString charge = DB::ForeignKey::pathSegment(id);
    // The request goes to the driver's charges, not to the order, so it needs a driver id and no
    // order id. A driver of 0 means that there is nobody to address.
    if (driver == 0 || charge.isEmpty())
        return;
    actionRequest(this, unlessFailed(this, [this] {
        m_extraPayModel->select();
        m_historyModel->select();
    }))->deleteResource(QStringLiteral("drivers/%1/charges/%2").arg(driver).arg(charge));
}

// The code itself is not deleted: a null orderId detaches it from the order, which is why this is
// a put on the code's own record.
void OrderModel::deleteExpressCodes(const QString &id)
{
    const QString code = DB::ForeignKey::pathSegment(id);
    if (code.isEmpty())
        return;
    actionRequest(this, unlessFailed(this, [this] {
        m_expressCodesModel->select();
        m_historyModel->select();
    }))->put(QStringLiteral("express-codes/%1").arg(code), HttpParams({{QStringLiteral("orderId"), QVariant::fromValue(nullptr)}}));
}

void OrderModel::setDeleteEmptyMoveEnabled(bool value)
{
    // The signal is sent on a real change alone, so setting the same value twice doesn't make
    // bound views update again.
    if (m_deleteEmptyMoveEnabled == value)
        return;
    m_deleteEmptyMoveEnabled = value;
    emit deleteEmptyMoveEnabledChanged();
}

void OrderModel::deleteEmptyMove(uint id)
{
    const QString order = DB::ForeignKey::pathSegment(itemId());
    if (order.isEmpty() || id == 0)
        return;
    setDeleteEmptyMoveEnabled(false);
    actionRequest(
        this,
        [this](const HttpResult &result) {
            // Success refreshes the movements and marks the route as outdated, since a leg is
            // gone. The button is enabled again after either outcome.
            if (result.isSuccess()) {
                setNeedRefreshRoute(true);
                updateMovementsTable();
            } else {
                emit error(result.errorString(), TextNormal);
            }
            setDeleteEmptyMoveEnabled(true);
        },
        Qt::DirectConnection)
        ->post(QStringLiteral("orders/%1/movements/%2/delete-empty-move").arg(order).arg(id), HttpParams());
}
