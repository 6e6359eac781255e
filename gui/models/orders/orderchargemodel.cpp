/*
 * Edits one extra charge of an order, together with what it earns or costs the driver and the
 * co-driver. A new charge takes its cost, miles, drivers and company from the server's "load-new"
 * reply, an existing one is read from its record with the related order and accounts, and saveItem
 * sends both kinds with the same body. Most fields share dataChanged, but the company and charge
 * code ids have signals of their own, so code that writes those members directly must see to their
 * signals. The order's status decides whether a loaded charge can be changed.
 */
#include "gui/models/orders/orderchargemodel.h"

#include "core/network/httprequest.h"
#include "core/rights/rightschecker.h"
#include "gui/models/orders/ordermodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/celltextregistry.h"

#include <QJsonObject>
#include <QMetaEnum>
#include <QUrl>
#include <QUrlQuery>

#include <iterator>

namespace {

// Indexed by the value of Type, so the order has to follow the enumeration: typeName(2) gives
// "Lumper". A text inserted in the middle would shift the names of all types after it.
const char *const kTypeTexts[] = {
    QT_TRANSLATE_NOOP("OrderChargeModel", "Other"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Detention"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Lumper"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Re-Delivery"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "TONU"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Additional Stops"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Advance Notice"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "After Hours Delivery"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Blind Shipment"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Reconsignment"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Driver Load/Unload"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Fuel Surcharge"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Layover"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Liftgate"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Pallet Jack"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Tarps"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Hazmat"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Limited Access"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "BOL Correction"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Reclass/Reweigh"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Tolls"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Sort/Segregate"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Oversize/Overweight"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Overlength"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Special Equipment"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Storage"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Inside Delivery"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Residential"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Metro Pickup/Delivery"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Diversion Miles"),
    QT_TRANSLATE_NOOP("OrderChargeModel", "Deadhead"),
};
// Taken from the array, so the list of types and the range check in typeName grow with it.
constexpr int kTypeCount = int(std::size(kTypeTexts));

// A record id the server sent: its unsigned number as text, empty for 0 or none.
QString recordIdText(const QVariant &value)
{
    // A missing value or text that is not a number also converts to 0, and so ends as an empty id.
    const qulonglong number = value.toULongLong();
    return number ? QString::number(number) : QString();
}

// Whether a charge of an order in this status may be changed by the signed-in user.
bool chargesEditable(int orderStatus)
{
    using S = OrderModel::Status;
    // An invoiced order needs the extra right; a status not listed here, including a number
    // outside the enumeration, locks the charge.
    switch (S(orderStatus)) {
    case S::Unassigned:
    case S::Assigned:
    case S::InProgress:
    case S::Delivered:
    case S::Quote:
    case S::TONU:
        return true;
    case S::Invoiced:
        return RightsChecker::instance().hasRight(RightsChecker::OrderEditFinalData);
    default:
        return false;
    }
}

} // namespace

OrderChargeModel::OrderChargeModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/OrderChargePage.qml"), parent)
    , m_typesModel(new ComboBoxListModel(this))
{
    // Each entry carries its type number as value, the same number that typeName takes and m_type
    // holds.
    for (int type = 0; type < kTypeCount; ++type)
        m_typesModel->addItem(typeName(type), type);
}

// A number outside the table gives an empty text instead of reading past its end.
QString OrderChargeModel::typeName(int type)
{
    return type >= 0 && type < kTypeCount ? tr(kTypeTexts[type]) : QString();
}

// Defines a setter that stays silent when the value is unchanged, so a form that writes back what
// it has just read does not set off another round of signals.
#define CHARGE_SETTER(Name, member, Type)                                                                              \
    void OrderChargeModel::set##Name(Type value)                                                                       \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit dataChanged();                                                                                            \
    }

CHARGE_SETTER(Description, m_description, const QString &)
CHARGE_SETTER(Rate, m_rate, double)
CHARGE_SETTER(TargetCost, m_targetCost, double)
CHARGE_SETTER(TotalMiles, m_totalMiles, double)
CHARGE_SETTER(Type, m_type, Type)
CHARGE_SETTER(Quantity, m_quantity, uint)
CHARGE_SETTER(OrderStatus, m_orderStatus, uint)
CHARGE_SETTER(CustomerCharge, m_customerCharge, bool)
CHARGE_SETTER(DriverChargeAmount, m_driverChargeAmount, double)
CHARGE_SETTER(CoDriverChargeAmount, m_coDriverChargeAmount, double)
CHARGE_SETTER(DriverDeductionSelected, m_driverDeductionSelected, bool)
CHARGE_SETTER(CoDriverDeductionSelected, m_coDriverDeductionSelected, bool)
CHARGE_SETTER(HasDriver, m_hasDriver, bool)
CHARGE_SETTER(HasCoDriver, m_hasCoDriver, bool)

#undef CHARGE_SETTER

#define CHARGE_ID_SETTER(Name, member, Signal)                                                                         \
    void OrderChargeModel::set##Name(const QString &value)                                                             \
    {                                                                                                                  \
        const DB::ForeignKey id(value);                                                                                \
        if (member == id)                                                                                              \
            return;                                                                                                    \
        member = id;                                                                                                   \
        emit Signal();                                                                                                 \
    }

CHARGE_ID_SETTER(OrderId, m_orderId, dataChanged)
CHARGE_ID_SETTER(DriverChargeAccountId, m_driverChargeAccountId, dataChanged)
CHARGE_ID_SETTER(CoDriverChargeAccountId, m_coDriverChargeAccountId, dataChanged)
CHARGE_ID_SETTER(DriverChargeInvoicingCompanyId, m_driverChargeInvoicingCompanyId,
                 driverChargeInvoicingCompanyIdChanged)
CHARGE_ID_SETTER(DriverChargesCodeId, m_driverChargesCodeId, driverChargesCodeIdChanged)
CHARGE_ID_SETTER(CoDriverChargeInvoicingCompanyId, m_coDriverChargeInvoicingCompanyId,
                 coDriverChargeInvoicingCompanyIdChanged)
CHARGE_ID_SETTER(CoDriverChargesCodeId, m_coDriverChargesCodeId, coDriverChargesCodeIdChanged)

#undef CHARGE_ID_SETTER

QString OrderChargeModel::chargesPath(const QString &id)
{
    // With order 15 this is the path of that order's charges, and a given id selects one of them.
    // The two texts tell the user which of the ids was unusable; an empty path means failure,
    // which loadNew and saveItem check before they create a request.
    return childPath(QStringLiteral("orders"), m_orderId.text(), QStringLiteral("charges"), id, tr("The charge's order has no valid id."), tr("The charge has no valid id."));
}

// The order id, order status, target cost and total miles are kept. The last two are overwritten
// when a load is answered.
void OrderChargeModel::clearData()
{
    // An earlier charge may have left the editor locked through readExisting.
    setReadOnly(false);
    m_description.clear();
    m_rate = 0;
    m_type = Other;
    m_quantity = 1;
    m_customerCharge = true;
    m_driverChargeAmount = 0;
    m_coDriverChargeAmount = 0;
    m_driverDeductionSelected = false;
    m_coDriverDeductionSelected = false;
    m_hasDriver = false;
    m_hasCoDriver = false;
    m_driverChargeAccountId = QString();
    m_coDriverChargeAccountId = QString();
    // These four go through their setters because dataChanged does not announce them; the account
    // ids above are covered by the emission at the end.
    setDriverChargeInvoicingCompanyId(QString());
    setCoDriverChargeInvoicingCompanyId(QString());
    setDriverChargesCodeId(QString());
    setCoDriverChargesCodeId(QString());
    emit dataChanged();
}

void OrderChargeModel::loadNew()
{
    // Without a usable order there is nothing to ask for, but loaded is still emitted so that
    // whoever waits for the load gets an answer.
    const QString path = chargesPath();
    if (path.isEmpty()) {
        emit loaded(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Queued, so the reply is handled from the event loop and not inside the request's own
    // emission. With this object as context, the handler is not run once the editor is destroyed.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // A failed reply reads as an empty row: the charge stays as reset.
        recordData = result.firstRow();
        // Written directly, without a signal for each field; the single dataChanged below
        // announces them together.
        m_targetCost = recordData.value(QStringLiteral("payUnit")).toDouble();
        m_totalMiles = recordData.value(QStringLiteral("totalMiles")).toDouble();
        // A missing, null or zero id means that the order has no such driver.
        m_hasDriver = recordData.value(QStringLiteral("driverId")).toULongLong() != 0;
        m_hasCoDriver = recordData.value(QStringLiteral("coDriverId")).toULongLong() != 0;
        setDriverChargeInvoicingCompanyId(recordData.value(QStringLiteral("invoicingCompanyId")).toString());
        // Both charges start with the order's company. The line above must run first, because this
        // one reads back what it stored: company 12 gives 12 for the driver and the co-driver.
        setCoDriverChargeInvoicingCompanyId(driverChargeInvoicingCompanyId());
        emit dataChanged();
        emit loaded(false);
    }, Qt::QueuedConnection);
    request->get(path + QStringLiteral("/load-new"));
}

void OrderChargeModel::loadExisting()
{
    QUrlQuery query;
    // The account is asked for inside each driver charge because readExisting takes the charge's
    // company from it.
    const QJsonObject withAccount{{QStringLiteral("account"), true}};
    HttpRequest::setRelations(query,
                              QJsonObject{{QStringLiteral("order"), true},
                                          {QStringLiteral("driverCharge"), withAccount},
                                          {QStringLiteral("coDriverCharge"), withAccount}},
                              true);
    // Brings "extraData.totalMiles", which is not a field of the charge itself.
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    // readExisting stores the two charge code ids without a signal, so they are announced here,
    // after the whole record has been read and the other fields are in place.
    requestRecord({.path = chargesPath(itemId()), .query = query, .read = [this] {
                       readExisting();
                       emit driverChargesCodeIdChanged();
                       emit coDriverChargesCodeIdChanged();
                   }});
}

void OrderChargeModel::readExisting()
{
    // Names with a dot reach into the related records: "order.payUnit" is the pay of the charge's
    // order, "driverCharge.rate" the amount of the driver's part.
    const QVariantMap &row = recordData;
    const auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
    m_targetCost = row.value(QStringLiteral("order.payUnit")).toDouble();
    m_totalMiles = row.value(QStringLiteral("extraData.totalMiles")).toDouble();
    m_description = text("comments");
    m_rate = row.value(QStringLiteral("rate")).toDouble();
    // The server sends the type as its enumerator name, the form in which body() sends it back.
    m_type = Type(CellTextRegistry::exactKeyValue<Type>(text("type")));
    m_quantity = row.value(QStringLiteral("quantity")).toUInt();
    m_customerCharge = row.value(QStringLiteral("customerCharge")).toBool();
    // The amount is the same field for both kinds, and only this flag tells a deduction from
    // earnings; body() uses it to choose the field for the amount.
    m_driverDeductionSelected = text("driverCharge.type") == QLatin1String("Deduction");
    m_coDriverDeductionSelected = text("coDriverCharge.type") == QLatin1String("Deduction");
    m_driverChargeAmount = row.value(QStringLiteral("driverCharge.rate")).toDouble();
    m_coDriverChargeAmount = row.value(QStringLiteral("coDriverCharge.rate")).toDouble();
    m_hasDriver = row.value(QStringLiteral("order.driverId")).toULongLong() != 0;
    m_hasCoDriver = row.value(QStringLiteral("order.coDriverId")).toULongLong() != 0;

    // An account without a company leaves the order's invoicing company.
    const auto companyOf = [&](const char *charge) {
        // With account company 7 and order company 3 the result is 7; without an account, or with
        // one that has no valid company, it is 3.
        const DB::ForeignKey company(
            row.value(QLatin1String(charge)).toMap().value(QStringLiteral("companyId")).toString());
        return company.isValid() ? company.text() : text("order.invoicingCompanyId");
    };
    // The account id is stored before the company setter emits, so a slot called directly by that
    // signal already finds the account that belongs to the company. The co-driver's pair below
    // keeps the same order.
    m_driverChargeAccountId = recordIdText(row.value(QStringLiteral("driverCharge.accountId")));
    setDriverChargeInvoicingCompanyId(companyOf("driverCharge.account"));
    m_coDriverChargeAccountId = recordIdText(row.value(QStringLiteral("coDriverCharge.accountId")));
    setCoDriverChargeInvoicingCompanyId(companyOf("coDriverCharge.account"));
    m_driverChargesCodeId = recordIdText(row.value(QStringLiteral("driverCharge.chargesCodeId")));
    m_coDriverChargesCodeId = recordIdText(row.value(QStringLiteral("coDriverCharge.chargesCodeId")));

    // Judged by the order's status in this same record, not by m_orderStatus. A charge of a
    // delivered order stays editable, while one of an invoiced order depends on the user's right.
    const int status = CellTextRegistry::exactKeyValue<OrderModel::Status>(text("order.status"));
    setReadOnly(!chargesEditable(status));
}

// The invoicing companies are left out: they are kept for the form, and only the account and the
// charge code of each part are sent.
QVariantMap OrderChargeModel::body() const
{
    const auto part = [](const DB::ForeignKey &account, const DB::ForeignKey &code) {
        return QVariantMap{{QStringLiteral("accountId"), account.text()},
                           {QStringLiteral("chargesCodeId"), code.text()}};
    };
    // Each amount goes into one of two fields, and the other is sent as 0 rather than omitted. An
    // amount of 50 gives earnings 50 and deduction 0, or earnings 0 and deduction 50 once the
    // deduction flag is set.
    return {
        {QStringLiteral("rate"), m_rate},
        {QStringLiteral("type"), QString::fromLatin1(QMetaEnum::fromType<Type>().valueToKey(m_type))},
        {QStringLiteral("comments"), m_description},
        {QStringLiteral("orderId"), QVariant::fromValue(m_orderId)},
        {QStringLiteral("quantity"), m_quantity},
        {QStringLiteral("customerCharge"), m_customerCharge},
        {QStringLiteral("driverEarnings"), m_driverDeductionSelected ? 0.0 : m_driverChargeAmount},
        {QStringLiteral("driverDeduction"), m_driverDeductionSelected ? m_driverChargeAmount : 0.0},
        {QStringLiteral("coDriverEarnings"), m_coDriverDeductionSelected ? 0.0 : m_coDriverChargeAmount},
        {QStringLiteral("coDriverDeduction"), m_coDriverDeductionSelected ? m_coDriverChargeAmount : 0.0},
        {QStringLiteral("driverCharge"), part(m_driverChargeAccountId, m_driverChargesCodeId)},
        {QStringLiteral("coDriverCharge"), part(m_coDriverChargeAccountId, m_coDriverChargesCodeId)},
    };
}

void OrderChargeModel::saveItem()
{
    // A new charge has no id yet and is posted to the order's collection; an existing one is put
    // to its own path.
    const QString path = chargesPath(isNew() ? QString() : itemId());
    // saved(false) ends the attempt here, since without a request saveFinished would never be
    // called.
    if (path.isEmpty()) {
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // saveFinished handles success and failure for both kinds of request. The connection is made
    // before the request is sent, so its result cannot be missed.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) { saveFinished(result); },
            Qt::QueuedConnection);
    if (isNew())
        request->post(path, body());
    else
        request->put(path, body());
}

#include "moc_orderchargemodel.cpp"
