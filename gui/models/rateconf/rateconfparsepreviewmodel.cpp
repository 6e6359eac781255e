/*
 * Carries a rate confirmation from upload to finished order through a chain of asynchronous
 * requests. parseFromFile sends the file and onParsed fills the fields, the customer and the stops
 * from the reply. Saving is a small state machine held in m_saveStep: match the stops' addresses,
 * take over the chosen locations, create the order. The file kept from parsing is then attached to
 * the new order, and m_uploadPending remembers that this last part is still due. Each handler
 * either starts the next request or reports the end of the attempt with saved().
 */
#include "gui/models/rateconf/rateconfparsepreviewmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "gui/models/customers/customermodel.h"
#include "gui/models/pickers/commoditylistmodel.h"
#include "gui/models/pickers/equipmenttypelistmodel.h"
#include "gui/models/pickers/suggestlocationsmodel.h"
#include "gui/models/rateconf/rateconfparserstopsmodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

#include <climits>
#include <cmath>

namespace {

// Callers connect to the returned request and then start it; they keep no pointer, because
// auto-delete is switched on here.
template<typename Request = HttpRequest>
Request *newRequest()
{
    auto *request = new Request;
    request->setAutoDelete(true);
    return request;
}

// A whole number of the reply that cannot be negative; 0 when absent or unreadable.
int unsignedNumber(const QVariant &value)
{
    // Fractions are cut off and large values are capped before the cast, since converting an
    // out-of-range double to int is undefined. So 12.9 gives 12, -5 gives 0 and 3000000000 gives
    // INT_MAX.
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number <= 0)
        return 0;
    return number >= double(INT_MAX) ? INT_MAX : int(number);
}

// Negative values pass through, unlike in unsignedNumber; text that is no number, infinity and NaN
// become 0.
double finiteNumber(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

// An absent key or a value with no text form, such as a nested object, gives an empty string.
QString text(const QVariantMap &row, const QString &key)
{
    const QVariant value = row.value(key);
    return value.canConvert<QString>() ? value.toString() : QString();
}

// Keeps the first of every repeated entry, in the list's order, joined with ", ".
QString joinedDistinct(const QStringList &numbers)
{
    // For example "A1", "B2", "A1" becomes "A1, B2". The linear search is enough for the few
    // numbers of one order.
    QStringList distinct;
    for (const QString &number : numbers) {
        if (!distinct.contains(number))
            distinct.append(number);
    }
    return distinct.join(QStringLiteral(", "));
}

// Works only for enums registered with Qt's meta-object system. A value without a key yields a
// null string.
template<typename Enum>
QString enumName(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

} // namespace

// Each helper model gets this object as its parent, so Qt deletes them with it and the destructor
// has nothing to do.
RateConfParsePreviewModel::RateConfParsePreviewModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/RateConfParsePreviewPage.qml"), parent)
    , m_commodityModel(new CommodityListModel(this))
    , m_equipmentTypeModel(new EquipmentTypeListModel(this))
    , m_stops(new RateConfParserStopsModel(this))
    , m_suggestLocations(new SuggestLocationsModel(this))
    , m_customerModel(new CustomerModel(this))
{
    setNewRecord(true);
    m_customerModel->setTableName(QStringLiteral("customers"));
    // The customer is saved through its own model, so its failures are passed on here to show up
    // on this page.
    connect(m_customerModel, &EditModel::saved, this, [this](bool success) {
        if (!success)
            emit error(m_customerModel->errorText(), TextNormal);
    });
}

RateConfParsePreviewModel::~RateConfParsePreviewModel() = default;

QAbstractListModel *RateConfParsePreviewModel::commodityModel() const
{
    return m_commodityModel;
}

QAbstractListModel *RateConfParsePreviewModel::equipmentTypeModel() const
{
    return m_equipmentTypeModel;
}

QAbstractListModel *RateConfParsePreviewModel::stopsModel() const
{
    return m_stops;
}

QAbstractListModel *RateConfParsePreviewModel::suggestLocationsModel() const
{
    return m_suggestLocations;
}

EditModel *RateConfParsePreviewModel::customerModel() const
{
    return m_customerModel;
}

void RateConfParsePreviewModel::setFileData(const QByteArray &data)
{
    if (data == m_fileData)
        return;
    m_fileData = data;
    emit fileDataChanged();
}

// NaN and infinity are dropped, and an unchanged value emits nothing. A pay that is still exactly
// 0 is derived from the new rate; a pay that already has a value is left alone.
void RateConfParsePreviewModel::setRate(double value)
{
    if (!std::isfinite(value) || value == m_rate)
        return;
    m_rate = value;
    // The offered pay follows the rate until somebody sets it.
    if (m_grossPay == 0) {
        const double target = OrderModel::targetCostForRate(m_rate);
        if (target != m_grossPay) {
            m_grossPay = target;
            emit grossPayChanged();
        }
    }
    emit rateChanged();
}

void RateConfParsePreviewModel::setGrossPay(double value)
{
    if (!std::isfinite(value) || value == m_grossPay)
        return;
    m_grossPay = value;
    emit grossPayChanged();
}

// The name and bytes are stored as well as sent, because uploadFile needs the same pair again once
// the order exists.
void RateConfParsePreviewModel::parseFromFile(const QString &name, const QByteArray &data)
{
    setFileData(data);
    m_fileName = name;
    auto *request = newRequest();
    connect(request, &HttpRequest::finished, this, &RateConfParsePreviewModel::onParsed);
    request->multipart(QStringLiteral("orders/parse"), {{name, data}});
}

void RateConfParsePreviewModel::onParsed(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit parseError(result.errorString());
        return;
    }
    applyParsed(result.firstRow());
    // applyParsed writes most fields directly and without signals, so this one signal refreshes
    // them all together after the last is set.
    emit dataChanged();
    emit loaded(false);
    // The duplicate check comes last because it reads the load number that was just filled in.
    checkLoadNumber();
}

void RateConfParsePreviewModel::applyParsed(const QVariantMap &row)
{
    m_loadNumber = text(row, QStringLiteral("loadNumber"));
    const uint company = row.value(QStringLiteral("invoicingCompanyId")).toUInt();
    // An id of 0, which is also what an absent or unreadable value converts to, means no company
    // and is stored as empty.
    m_invoicingCompanyId = company != 0 ? QString::number(company) : QString();
    // Pairs the reply's key with the customer model's property name; they differ for the id and
    // the phone.
    static const QList<QPair<const char *, const char *>> customerFields = {
        {"id", "itemId"},       {"name", "name"},         {"mcNumber", "mcNumber"},
        {"dotNumber", "dotNumber"}, {"email", "email"},   {"phone", "phoneNumber"},
        {"address", "address"}, {"city", "city"},         {"state", "state"},
        {"country", "country"}, {"zip", "zip"}};
    for (const auto &[key, property] : customerFields) {
        const QString path = QStringLiteral("billToCustomer.") + QLatin1String(key);
        // The row uses flat dotted keys such as "billToCustomer.city". A key that is absent leaves
        // the customer's property as it was, while a present but empty one clears it.
        if (row.contains(path))
            m_customerModel->setProperty(property, text(row, path));
    }
    m_commodity = text(row, QStringLiteral("commodity"));
    m_equipmentType = text(row, QStringLiteral("equipmentType"));
    m_pieces = text(row, QStringLiteral("pieces"));
    m_pallets = unsignedNumber(row.value(QStringLiteral("pallets")));
    m_weight = unsignedNumber(row.value(QStringLiteral("weight")));
    // Rate and pay go through their setters because each has a change signal of its own.
    setRate(finiteNumber(row.value(QStringLiteral("rate"))));
    setGrossPay(finiteNumber(row.value(QStringLiteral("grossPay"))));
    m_cargoValue = finiteNumber(row.value(QStringLiteral("cargoValue")));
    m_loadedMiles = finiteNumber(row.value(QStringLiteral("loadedMiles")));
    m_temperatureMax = text(row, QStringLiteral("temperatureMax"));
    m_temperatureMin = text(row, QStringLiteral("temperatureMin"));
    // The stops must be set before the numbers below are read, since setStops collects them while
    // it goes through the list.
    m_stops->setStops(row.value(QStringLiteral("stops")).toList());

    // The order's own pickup number goes first, followed by those of the stops, and repeats are
    // dropped. With "P1" on the order and "P1", "P2" on the stops the field becomes "P1, P2".
    QStringList pickups;
    const QString puNumber = text(row, QStringLiteral("puNumber"));
    if (!puNumber.isEmpty())
        pickups.append(puNumber);
    pickups.append(m_stops->pickupNumbers());
    m_pickupNumber = joinedDistinct(pickups);
    m_deliveryNumber = joinedDistinct(m_stops->deliveryNumbers());
}

// Looks for an order that already carries this load number and only warns; saving is not blocked.
// A failed lookup is silent, as the check is merely a help to the user.
void RateConfParsePreviewModel::checkLoadNumber()
{
    if (m_loadNumber.isEmpty())
        return;
    QUrlQuery query;
    HttpListRequest::setFields(query, {QStringLiteral("id"), QStringLiteral("loadNumber")});
    HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
                                          QStringLiteral("loadNumber"), HttpFilterFormatter::Equal, m_loadNumber)});
    HttpListRequest::setSort(query, {});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    auto *request = newRequest<HttpListRequest>();
    // Keeps the number as it was when asked, because the user may edit the field before the answer
    // arrives.
    const QString asked = m_loadNumber;
    connect(request, &HttpRequest::finished, this, [this, asked](const HttpResult &result) {
        if (!result.isSuccess())
            return;
        const QVariantMap row = result.firstRow();
        // The found row must carry exactly the number asked for, and the field must still hold it;
        // otherwise the warning would be about a number no longer shown.
        if (row.value(QStringLiteral("id")).toUInt() != 0
            && row.value(QStringLiteral("loadNumber")).toString() == asked && asked == m_loadNumber)
            emit warning(tr("Load Number already exists"), TextLarge);
    });
    request->list(QStringLiteral("orders"), query);
}

// A 0 in either argument means not given and keeps the current setting.
void RateConfParsePreviewModel::setBillingInfo(int billingType, int billingMethod)
{
    if (billingMethod != 0)
        m_billingMethod = OrderModel::BillingMethod(billingMethod);
    if (billingType != 0)
        m_billingType = OrderModel::BillingType(billingType);
}

// Returns to the first step, so the next Save matches the stops again with whatever the user has
// changed.
void RateConfParsePreviewModel::back()
{
    m_saveStep = 0;
    m_suggestLocations->clear();
    emit closeSuggestLocationDialog();
}

void RateConfParsePreviewModel::validate()
{
    // An order needs a stored customer to bill, so a customer that is still a new record stops the
    // save here.
    if (m_customerModel->isNew()) {
        setErrorText(tr("Please add the customer or select an existing one first."));
        emit validated(false);
        return;
    }
    emit validated(true);
}

// The preview is never loaded as a record: once the order exists, only a file
// that has not reached it yet lets Save run again.
bool RateConfParsePreviewModel::isLoaded() const
{
    return m_uploadPending;
}

void RateConfParsePreviewModel::saveItem()
{
    // Checked before everything else: the order already exists, and going through the steps again
    // would create a second one.
    if (m_uploadPending) {
        uploadFile();
        return;
    }
    if (!isNew())
        return;
    switch (m_saveStep) {
    case 0:
        // The step advances before the request is sent, so the Save after the location dialog
        // continues with the choices made there.
        m_saveStep = 1;
        matchLocations();
        break;
    case 1:
        m_saveStep = 2;
        if (m_stops->rowCount() > 0 && m_suggestLocations->rowCount() > 0) {
            for (int i = 0; i < m_stops->rowCount(); ++i) {
                const QString id = m_suggestLocations->currentLocationId(i);
                // A stop without a valid choice keeps the address the user typed, which the server
                // then receives instead of an id.
                if (DB::ForeignKey(id).isValid())
                    m_stops->setLocationId(i, id);
            }
        }
        // Nothing has to be waited for here, so the call goes straight on to step 2 and creates
        // the order.
        saveItem();
        break;
    case 2:
        createOrder();
        break;
    default:
        break;
    }
}

// Sends one item for each stop, with the stop's position as itemId, so that the answers can be
// paired with the stops again.
void RateConfParsePreviewModel::matchLocations()
{
    const QVariantList stops = m_stops->stopsJson();
    QVariantList items;
    items.reserve(stops.size());
    for (int i = 0; i < stops.size(); ++i) {
        const QVariantMap stop = stops.at(i).toMap();
        // stopsJson leaves out "location" for a stop that already has a location id; such a stop
        // is sent with null in all the address fields.
        const bool typed = stop.contains(QStringLiteral("location"));
        const QVariantMap location = stop.value(QStringLiteral("location")).toMap();
        QVariantMap item{{QStringLiteral("itemId"), i}};
        for (const char *key : {"country", "city", "state", "zip", "address", "name"}) {
            const QString name = QLatin1String(key);
            item.insert(name, typed ? location.value(name) : QVariant::fromValue(nullptr));
        }
        items.append(item);
    }
    auto *request = newRequest();
    connect(request, &HttpRequest::finished, this, &RateConfParsePreviewModel::onLocationsMatched);
    request->post(QStringLiteral("orders/match-stops-locations"), {{QStringLiteral("stops"), items}});
}

void RateConfParsePreviewModel::onLocationsMatched(const HttpResult &result)
{
    if (!result.isSuccess()) {
        setErrorText(result.errorString());
        emit saved(false);
        return;
    }
    m_suggestLocations->clear();
    const QVariantList stops = m_stops->stopsJson();
    int exact = 0;
    bool offered = false;
    // A reply with a single object is treated as a list of one. Anything else yields an empty
    // object, which the loop skips.
    const QJsonArray rows = result.json.isArray() ? result.json.array() : QJsonArray{result.json.object()};
    for (const QJsonValue &entry : rows) {
        const QVariantMap row = entry.toObject().toVariantMap();
        if (row.isEmpty())
            continue;
        const int key = row.value(QStringLiteral("itemId")).toInt();
        const QVariantList candidates = row.value(QStringLiteral("locations")).toList();
        // A position outside the stop list gives an empty address rather than an invalid access;
        // stopTitle guards itself the same way.
        const QVariantMap entered = key >= 0 && key < stops.size()
            ? stops.at(key).toMap().value(QStringLiteral("location")).toMap()
            : QVariantMap();
        const QString title = m_stops->stopTitle(key);
        if (candidates.isEmpty()) {
            // Stops without candidates are listed too, but they do not count as an offer.
            m_suggestLocations->addAddress(key, title, entered, {});
            continue;
        }
        offered = true;
        const QVariantMap match = findMatchingAddress(entered, candidates);
        if (match.isEmpty()) {
            m_suggestLocations->addAddress(key, title, entered, candidates);
        } else {
            // An exact match is offered alone, without the other candidates.
            m_suggestLocations->addAddress(key, title, entered, {match});
            ++exact;
        }
    }
    // The dialog is needed only if there is something to decide. With three stops, three exact
    // matches or no candidates at all go on to create the order; two exact matches and one stop
    // with other candidates open the dialog.
    if (exact == m_stops->rowCount() || !offered) {
        m_saveStep = 2;
        saveItem();
        return;
    }
    emit openSuggestLocationDialog();
    // This attempt ends unsaved while m_saveStep stays at 1, so the next Save picks up the
    // dialog's choices.
    emit saved(false);
}

// Builds the order from the current fields, including the user's corrections. If the request
// fails, m_saveStep stays at 2 and the next Save sends the order again without repeating the
// matching.
void RateConfParsePreviewModel::createOrder()
{
    const QVariantMap body{
        {QStringLiteral("stops"), m_stops->stopsJson()},
        {QStringLiteral("loadNumber"), m_loadNumber},
        {QStringLiteral("invoicingCompanyId"), QVariant::fromValue(m_invoicingCompanyId)},
        {QStringLiteral("billCustomerId"), m_customerModel->itemId()},
        {QStringLiteral("billingMethod"), enumName(m_billingMethod)},
        {QStringLiteral("billingType"), enumName(m_billingType)},
        {QStringLiteral("commodity"), m_commodity},
        {QStringLiteral("equipmentType"), m_equipmentType},
        {QStringLiteral("weight"), m_weight},
        {QStringLiteral("pallets"), m_pallets},
        {QStringLiteral("pieces"), m_pieces},
        {QStringLiteral("rate"), m_rate},
        {QStringLiteral("cargoValue"), m_cargoValue},
        {QStringLiteral("payUnit"), m_grossPay},
        {QStringLiteral("temperatureMin"), m_temperatureMin},
        {QStringLiteral("temperatureMax"), m_temperatureMax},
        {QStringLiteral("pickupNumber"), m_pickupNumber},
        {QStringLiteral("deliveryNumber"), m_deliveryNumber},
        {QStringLiteral("loadedMiles"), m_loadedMiles},
    };
    auto *request = newRequest();
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            setErrorText(result.errorString());
            emit saved(false);
            return;
        }
        const QString id = result.firstRow().value(QStringLiteral("id")).toString();
        // The id must be stored before uploadFile runs, because the upload path is built from it.
        setItemId(id);
        // Set before the upload starts, so that a failed upload leaves an order to which only the
        // file has to be sent.
        m_uploadPending = true;
        uploadFile();
    });
    request->post(QStringLiteral("orders"), body);
}

void RateConfParsePreviewModel::uploadFile()
{
    const QString id = itemId() == QLatin1String("0") ? QString() : DB::ForeignKey::pathSegment(itemId());
    auto *request = newRequest();
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // Also runs on success, replacing a message left by an earlier failed attempt.
        setErrorText(result.errorString());
        if (result.isSuccess())
            m_uploadPending = false;
        // This is the only place that reports a successful save: order and file must both have
        // arrived.
        emit saved(result.isSuccess());
    });
    request->multipart(QStringLiteral("orders/%1/files").arg(id), {{m_fileName, m_fileData}},
                       {{QStringLiteral("type"), QStringLiteral("RC")}, {QStringLiteral("approved"), true}});
}

#include "moc_rateconfparsepreviewmodel.cpp"
