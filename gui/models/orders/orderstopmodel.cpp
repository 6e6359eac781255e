/*
 * Reads a stop's record over HTTP into plain members, lets the property setters change them, and
 * builds the save body from them again. The members are filled by loadExisting() through
 * readExisting() and adjustTypes(), by loadNew(), which fetches just the pay limit, or by clone(),
 * which copies a few values and then runs loadNew(). The order's id and status have to be set
 * before any of these, since the request path and the shown status are derived from them.
 * recordData keeps the loaded reply, so saveItem() can tell whether the planned window has moved.
 * The handlers connected here use the model as context object, so a reply that arrives after its
 * destruction is not handled.
 */
#include "gui/models/orders/orderstopmodel.h"

#include "core/edit/editfieldshelper.h"
#include "core/network/httprequest.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QMetaEnum>
#include <QUrlQuery>

namespace {

// The order statuses up to Assigned show a stop that is neither dispatched nor
// checked in as Available.
constexpr int kOrderAssigned = 1;
// loadExisting() makes a stop of an order in this status read-only, whatever rights the user has.
constexpr int kOrderVoid = 6;

// A record id the server sent: its unsigned number as text, empty for 0 or none.
QString recordIdText(const QVariant &value)
{
    // Null and text that is not a number also convert to 0, so they give an empty id too; 17 gives
    // "17".
    const qulonglong number = value.toULongLong();
    return number ? QString::number(number) : QString();
}

// The enumerator's name as the server spells it, so renaming an enumerator changes what is sent
// and what is recognised on load. A value without an enumerator gives an empty text. The
// enumeration has to be registered with Q_ENUM.
template<typename Enum>
QString keyText(int value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

// The end of a stop's window: its end when set, else its start.
QDateTime windowEnd(const QDateTime &from, const QDateTime &to)
{
    // From 08:00 without an end gives 08:00, so moving the start of an open window counts as
    // moving its end. With neither set the result is invalid.
    return to.isValid() ? to : from;
}

} // namespace

// The list models are children of this object and go with it. The trailer drop setting is read
// once, so a later change of the configuration does not reach an existing model, in line with the
// CONSTANT property.
OrderStopModel::OrderStopModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/OrderStopPage.qml"), parent)
    , m_typesModel(new ComboBoxListModel(this))
    , m_statusModel(new ComboBoxListModel(this))
    , m_trailerDropLimitation(
          ConfigurationManager::instance().getValue(ConfigurationManager::TrailerDropLimitation).toBool())
{
    fillBasicTypes();
    // The status list is filled once, while the type list is rebuilt by clearData() because it
    // depends on the loaded stop.
    for (const Status status : {Available, InProgress, Dispatched, CheckedIn})
        m_statusModel->addItem(statusName(status), int(status));
}

QString OrderStopModel::typeName(int type)
{
    switch (type) {
    case Pickup:
        return tr("Pickup");
    case Delivery:
        return tr("Delivery");
    case SplitPickup:
        return tr("Split Pickup");
    case SplitDrop:
        return tr("Split Drop");
    case LTLPickup:
        return tr("LTL Pickup");
    case LTLDelivery:
        return tr("LTL Delivery");
    case Stop:
        return tr("Stop");
    case OrderPickup:
        return tr("Order Pickup");
    case OrderDelivery:
        return tr("Order Delivery");
    case EmptyMove:
        return tr("Empty Move");
    default:
        return QString();
    }
}

QString OrderStopModel::statusName(int status)
{
    switch (status) {
    case InProgress:
        return tr("In Progress");
    case Dispatched:
        return tr("Dispatched");
    case Available:
        return tr("Available");
    case CheckedIn:
        return tr("Checked In");
    default:
        return QString();
    }
}

// clone() does not consult this, so whoever offers cloning has to ask first.
bool OrderStopModel::isTypeCloneable(int type)
{
    return type == Pickup || type == Delivery || type == SplitDrop || type == Stop;
}

QAbstractListModel *OrderStopModel::typesModel() const
{
    return m_typesModel;
}

QAbstractListModel *OrderStopModel::statusModel() const
{
    return m_statusModel;
}

// Returning early on an equal value keeps a two-way binding with the page from signalling back and
// forth. The signal passed in has to be the NOTIFY signal of the property, or bindings to it are
// not updated.
#define STOP_SETTER(Name, member, Type, Signal)                                                                        \
    void OrderStopModel::set##Name(Type value)                                                                         \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit Signal();                                                                                                 \
    }

// The signal also covers what is computed from the value: the planned end and the actual arrival
// emit datesChanged because isLateReasonMandatory() compares them, and the type emits typeChanged
// because isShipperConsigneeStop() depends on it.
STOP_SETTER(DateFrom, m_dateFrom, const QDateTime &, dataChanged)
STOP_SETTER(DateTo, m_dateTo, const QDateTime &, datesChanged)
STOP_SETTER(RealDateFrom, m_realDateFrom, const QDateTime &, datesChanged)
STOP_SETTER(RealDateTo, m_realDateTo, const QDateTime &, dataChanged)
STOP_SETTER(Address, m_address, const QString &, addressChanged)
STOP_SETTER(Trailer, m_trailer, const QString &, dataChanged)
STOP_SETTER(StopNumber, m_stopNumber, const QString &, dataChanged)
STOP_SETTER(Comments, m_comments, const QString &, dataChanged)
STOP_SETTER(LateReason, m_lateReason, const QString &, dataChanged)
STOP_SETTER(AdditionalDetails, m_additionalDetails, const QString &, dataChanged)
STOP_SETTER(PayUnit, m_payUnit, double, dataChanged)
STOP_SETTER(MaxPayUnit, m_maxPayUnit, double, dataChanged)
STOP_SETTER(Type, m_type, Type, typeChanged)
STOP_SETTER(Status, m_status, Status, dataChanged)
STOP_SETTER(OrderStatus, m_orderStatus, int, dataChanged)
STOP_SETTER(StartPointCheckRequired, m_startPointCheckRequired, bool, dataChanged)

#undef STOP_SETTER

#define STOP_ID_SETTER(Name, member)                                                                                   \
    void OrderStopModel::set##Name(const QString &value)                                                               \
    {                                                                                                                  \
        const DB::ForeignKey id(value);                                                                                \
        if (member == id)                                                                                              \
            return;                                                                                                    \
        member = id;                                                                                                   \
        emit dataChanged();                                                                                            \
    }

STOP_ID_SETTER(LtlOrderId, m_ltlOrderId)
STOP_ID_SETTER(LocationId, m_locationId)
STOP_ID_SETTER(TenderStopId, m_tenderStopId)

#undef STOP_ID_SETTER

bool OrderStopModel::isLateReasonMandatory() const
{
    // With a planned end of 10:00, an arrival at 10:15 needs a reason and one at exactly 10:00
    // does not. A window without an end never needs one: the start is not used in its place,
    // unlike in windowEnd().
    return m_dateTo.isValid() && m_realDateFrom.isValid() && m_realDateFrom > m_dateTo;
}

void OrderStopModel::fillBasicTypes()
{
    // Clearing first drops the extra types that adjustTypes() added for the stop loaded before.
    m_typesModel->clear();
    for (const Type type : {Stop, Pickup, Delivery, SplitDrop})
        m_typesModel->addItem(typeName(type), int(type));
}

void OrderStopModel::updateAddress(const QString &address, const QString &city, const QString &state,
                                   const QString &zip, const QString &country)
{
    QStringList parts;
    if (!city.isEmpty())
        parts.append(city);
    // State and zip form one part, separated by a space: "Austin", "TX", "78701" gives "Austin, TX
    // 78701". When one of them is missing, the other stands alone, so no stray space appears.
    if (!state.isEmpty() && !zip.isEmpty()) {
        parts.append(state + QLatin1Char(' ') + zip);
    } else {
        if (!state.isEmpty())
            parts.append(state);
        if (!zip.isEmpty())
            parts.append(zip);
    }
    if (!country.isEmpty())
        parts.append(country);
    QString text = address;
    // The line break goes in when there is text on both sides of it, so an address without a city,
    // or a city without an address, gets no blank line.
    if (!text.isEmpty() && !parts.isEmpty())
        text += QLatin1Char('\n');
    text += parts.join(QStringLiteral(", "));
    m_address = text;
    emit addressChanged();
}

void OrderStopModel::createLocation(const QString &zip)
{
    // A zip alone is not enough when the configuration demands a location with an address, so
    // nothing is requested then.
    if (m_locationId.isValid() || zip.isEmpty()
        || ConfigurationManager::instance().getValue(ConfigurationManager::OrderLocationAddressRequired).toBool())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // A failure is silent: the user picks a location instead.
        const DB::ForeignKey id(result.firstRow().value(QStringLiteral("id")).toString());
        if (!result.isSuccess() || !id.isValid() || id == m_locationId)
            return;
        m_locationId = id;
        emit dataChanged();
    }, Qt::QueuedConnection);
    request->post(QStringLiteral("locations/create-by-zip"), HttpParams{{QStringLiteral("zip"), zip}});
}

void OrderStopModel::updateAppointment(const QDateTime &dateFrom, const QDateTime &dateTo)
{
    // An empty reason keeps lateReason out of the request body altogether.
    updateAppointment(dateFrom, dateTo, QString());
}

void OrderStopModel::updateAppointment(const QDateTime &dateFrom, const QDateTime &dateTo, const QString &lateReason)
{
    const QString stop = DB::ForeignKey::pathSegment(itemId());
    if (stop.isEmpty()) {
        emit error(tr("The stop has no valid id."), TextNormal);
        return;
    }
    // Compared before the request goes out, because the reply handler overwrites both dates.
    // Changing 08:00-10:00 to 09:00-10:00 leaves the end where it was; changing an open window
    // from 08:00 to 09:00 moves it.
    const bool endMoved = windowEnd(m_dateFrom, m_dateTo) != windowEnd(dateFrom, dateTo);
    HttpParams body{{QStringLiteral("dateFrom"), dateFrom}, {QStringLiteral("dateTo"), dateTo}};
    if (!lateReason.isEmpty())
        body.insert(QStringLiteral("lateReason"), lateReason);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this,
            [this, endMoved, dateFrom, dateTo](const HttpResult &result) {
                if (!result.isSuccess()) {
                    emit error(result.errorString(), TextNormal);
                    return;
                }
                QStringList warnings;
                for (const QVariant &text : result.firstRow().value(QStringLiteral("warnings")).toList())
                    warnings.append(text.toString());
                // Warnings do not undo the change: the request has succeeded, and the new dates
                // are taken over below.
                if (!warnings.isEmpty())
                    emit warning(warnings.join(QLatin1Char('\n')), TextNormal);
                // The flag has to be set before saved(), whose receivers read it; loadExisting()
                // sets it back to false.
                m_startPointCheckRequired = endMoved;
                m_dateFrom = dateFrom;
                setDateTo(dateTo);
                emit saved(true);
                // Reads the record back, so that the next saveItem() compares with the new window
                // and not the old one.
                load(itemId());
            },
            Qt::QueuedConnection);
    request->put(QStringLiteral("edi-tender-stops/%1/appointment").arg(stop), body);
}

QString OrderStopModel::stopsPath(const QString &id)
{
    return childPath(QStringLiteral("orders"), m_orderId.text(), QStringLiteral("stops"), id, tr("The stop's order has no valid id."), tr("The stop has no valid id."));
}

// The order's id and status are left alone, because they belong to the order and the loads depend
// on them.
void OrderStopModel::clearData()
{
    // The starting value by right alone. A new stop keeps it, while loadExisting() replaces it
    // with a stricter rule.
    setReadOnly(!RightsChecker::instance().hasRight(RightsChecker::OrderEdit));
    fillBasicTypes();
    m_dateFrom = QDateTime();
    m_dateTo = QDateTime();
    m_realDateFrom = QDateTime();
    m_realDateTo = QDateTime();
    m_ltlOrderId = QString();
    m_tenderStopId = QString();
    m_pairedStopId = QString();
    m_address.clear();
    m_trailer.clear();
    m_stopNumber.clear();
    m_comments.clear();
    m_lateReason.clear();
    m_additionalDetails.clear();
    m_locationId = QString();
    m_payUnit = 0;
    m_maxPayUnit = 0;
    m_startPointCheckRequired = false;
    m_type = Stop;
    m_status = InProgress;
    const bool mandatory =
        EditFieldsHelper::instance()->isRequired(QStringLiteral("orders"), QStringLiteral("StopsFromTo"), true, false);
    if (mandatory != m_areStopDatesMandatory) {
        m_areStopDatesMandatory = mandatory;
        emit areStopDatesMandatoryChanged();
    }
    // The members above are assigned directly and these signals follow at the end, so their
    // handlers do not read a mix of the old stop and the blank one.
    emit typeChanged();
    emit datesChanged();
    emit dataChanged();
}

// Leaves dates, location, type and pay unit as they are, which clone() relies on to keep the
// values it has just copied.
void OrderStopModel::loadNew()
{
    m_startPointCheckRequired = false;
    const QString path = stopsPath();
    if (path.isEmpty()) {
        // loaded() is emitted on failure as well, here and in the handler below, so a page waiting
        // for it is not left hanging.
        emit error(errorText(), TextNormal);
        emit loaded(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
        } else {
            m_maxPayUnit = result.firstRow().value(QStringLiteral("maxPayUnit")).toDouble();
            // An order status of 0 or 1 gives Available, 2 and above gives InProgress. After a
            // failed request the status and the pay limit keep their earlier values.
            m_status = m_orderStatus > kOrderAssigned ? InProgress : Available;
        }
        emit dataChanged();
        emit loaded(false);
    }, Qt::QueuedConnection);
    request->get(path + QStringLiteral("/max-pay-unit"));
}

void OrderStopModel::loadExisting()
{
    m_startPointCheckRequired = false;
    QUrlQuery query;
    // Asks for the "extraData." values read below. Without them the pay limit would read as 0 and
    // the stop as not editable.
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    requestRecord({.path = stopsPath(itemId()), .query = query, .read = [this] {
                       readExisting();
                       // readExisting() assigns the type without a signal. Emitting it here, after
                       // adjustTypes() has completed the type list, lets a combo box find the
                       // loaded type in it.
                       emit typeChanged();
                       // A dispatched order pickup or delivery is locked entirely. Other
                       // dispatched stops may stay editable, but body() leaves out their type and
                       // location.
                       const bool dispatchedEnd = m_status == Dispatched && isShipperConsigneeStop();
                       setReadOnly(!RightsChecker::instance().hasRight(RightsChecker::OrderEdit)
                                   || m_orderStatus == kOrderVoid
                                   || !recordData.value(QStringLiteral("extraData.isStopEditable")).toBool()
                                   || dispatchedEnd);
                   }});
}

void OrderStopModel::readExisting()
{
    const QVariantMap &row = recordData;
    m_type = Type(CellTextRegistry::exactKeyValue<Type>(row.value(QStringLiteral("type")).toString()));
    // The dot is part of the key: the value sits in the flat record and not in a nested map.
    m_maxPayUnit = row.value(QStringLiteral("extraData.maxPayUnit")).toDouble();
    // This date and the planned end go through their setters to emit datesChanged, which refreshes
    // isLateReasonMandatory(). Most other members are assigned directly.
    setRealDateFrom(row.value(QStringLiteral("actualDateFrom")).toDateTime());
    m_realDateTo = row.value(QStringLiteral("actualDateTo")).toDateTime();
    m_dateFrom = row.value(QStringLiteral("scheduledDateFrom")).toDateTime();
    setDateTo(row.value(QStringLiteral("scheduledDateTo")).toDateTime());
    m_ltlOrderId = recordIdText(row.value(QStringLiteral("ltlOrderId")));
    m_tenderStopId = recordIdText(row.value(QStringLiteral("tenderStopId")));
    m_trailer = row.value(QStringLiteral("trailer")).toString();
    m_stopNumber = row.value(QStringLiteral("stopNumber")).toString();
    m_lateReason = row.value(QStringLiteral("lateReason")).toString();
    m_additionalDetails = row.value(QStringLiteral("additionalDetails")).toString();
    m_locationId = recordIdText(row.value(QStringLiteral("locationId")));
    m_pairedStopId = recordIdText(row.value(QStringLiteral("pairedStopId")));
    m_payUnit = row.value(QStringLiteral("dropPayUnit")).toDouble();
    m_status = Status(CellTextRegistry::exactKeyValue<Status>(row.value(QStringLiteral("status")).toString()));
    m_comments = row.value(QStringLiteral("comments")).toString();
    // Apart from Dispatched and CheckedIn, the server's status is replaced by one derived from the
    // order's, so the order status has to be current before the load. With order status 1 a stop
    // sent as InProgress shows as Available; with 3 it stays InProgress.
    if (m_status != Dispatched && m_status != CheckedIn)
        m_status = m_orderStatus > kOrderAssigned ? InProgress : Available;
    // Has to come last, since it needs both the type and the paired stop read above.
    adjustTypes();
}

void OrderStopModel::adjustTypes()
{
    // Adds types that fillBasicTypes() leaves out, so that the type of the loaded stop can be
    // shown. They are offered just for stops that already have such a type.
    switch (m_type) {
    case OrderPickup:
        m_typesModel->addItem(typeName(OrderPickup), int(OrderPickup));
        break;
    case OrderDelivery:
        m_typesModel->addItem(typeName(OrderDelivery), int(OrderDelivery));
        break;
    // Either LTL type brings in both, so the user can switch between the two.
    case LTLPickup:
    case LTLDelivery:
        m_typesModel->addItem(typeName(LTLPickup), int(LTLPickup));
        m_typesModel->addItem(typeName(LTLDelivery), int(LTLDelivery));
        break;
    case SplitPickup:
        m_typesModel->addItem(typeName(SplitPickup), int(SplitPickup));
        break;
    default:
        break;
    }
    // A stop that already has a paired stop cannot be turned into a split drop. A stop that is one
    // keeps the entry, as its own type would otherwise be missing from the list.
    if (m_pairedStopId.isValid() && m_type != SplitDrop)
        m_typesModel->removeItem(int(SplitDrop));
}

// Takes over the planned window, location, pay unit and type of the source stop. Actual times,
// trailer, comments and the late reason are not copied.
void OrderStopModel::clone(const QString &id)
{
    const QString path = stopsPath(id);
    // stopsPath() has already set the error text.
    if (path.isEmpty()) {
        emit loaded(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        recordData = result.firstRow();
        if (!result.isSuccess() || recordData.isEmpty()) {
            QString text = result.errorString();
            // A successful reply without a record carries no error text of its own, so it gets one
            // here; a text from a failed request is kept.
            if (text.isEmpty() && recordData.isEmpty())
                text = tr("Not found!");
            setErrorText(text);
            emit loaded(false);
            return;
        }
        m_dateFrom = recordData.value(QStringLiteral("scheduledDateFrom")).toDateTime();
        setDateTo(recordData.value(QStringLiteral("scheduledDateTo")).toDateTime());
        m_locationId = recordIdText(recordData.value(QStringLiteral("locationId")));
        m_payUnit = recordData.value(QStringLiteral("dropPayUnit")).toDouble();
        m_type = Type(CellTextRegistry::exactKeyValue<Type>(recordData.value(QStringLiteral("type")).toString()));
        emit typeChanged();
        // Continues as a new stop, which sets the status and the pay limit. loadNew() also emits
        // loaded(), so it is not emitted here on success.
        loadNew();
    }, Qt::QueuedConnection);
    request->get(path);
}

QVariantMap OrderStopModel::body() const
{
    // A reason typed before the dates were corrected is not sent: both texts go out empty unless
    // the stop is late now. Order pickups and deliveries never send one.
    const bool late = !isShipperConsigneeStop() && isLateReasonMandatory();
    // Available exists for display, derived from the order's status, so it is sent as InProgress.
    // This reverses the replacement made in readExisting().
    QVariantMap body{
        {QStringLiteral("lateReason"), late ? m_lateReason : QString()},
        {QStringLiteral("additionalDetails"), late ? m_additionalDetails : QString()},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("status"), keyText<Status>(m_status == Available ? InProgress : m_status)},
        {QStringLiteral("scheduledDateFrom"), m_dateFrom},
        {QStringLiteral("scheduledDateTo"), m_dateTo},
        {QStringLiteral("trailer"), m_trailer},
        {QStringLiteral("stopNumber"), m_stopNumber},
        {QStringLiteral("dropPayUnit"), m_payUnit},
        {QStringLiteral("orderId"), QVariant::fromValue(m_orderId)},
    };
    // Type and location of a dispatched stop are not sent, so a change to them in the editor does
    // not reach the server.
    if (m_status != Dispatched) {
        body.insert(QStringLiteral("type"), keyText<Type>(m_type));
        body.insert(QStringLiteral("locationId"), QVariant::fromValue(m_locationId));
    }
    // A new stop is sent without actual times, even if they have been set.
    if (!isNew()) {
        body.insert(QStringLiteral("actualDateFrom"), m_realDateFrom);
        body.insert(QStringLiteral("actualDateTo"), m_realDateTo);
    }
    return body;
}

void OrderStopModel::saveItem()
{
    // The end of the window as loaded, by the same rule as windowEnd(). Changing 08:00-10:00 to
    // 08:00-11:00 requires the check, and so does clearing the end, which moves it to 08:00;
    // moving just the start to 09:00 does not.
    const QDateTime oldTo = recordData.value(QStringLiteral("scheduledDateTo")).toDateTime();
    const QDateTime oldEnd =
        oldTo.isValid() ? oldTo : recordData.value(QStringLiteral("scheduledDateFrom")).toDateTime();
    setStartPointCheckRequired(!isNew() && windowEnd(m_dateFrom, m_dateTo) != oldEnd);

    // A new stop is posted to the order's list of stops, an existing one is put to its own path.
    const QString path = stopsPath(isNew() ? QString() : itemId());
    if (path.isEmpty()) {
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) { saveFinished(result); },
            Qt::QueuedConnection);
    if (isNew())
        request->post(path, body());
    else
        request->put(path, body());
}

#include "moc_orderstopmodel.cpp"
