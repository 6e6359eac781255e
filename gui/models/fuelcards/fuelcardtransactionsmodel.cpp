/*
 * Loads, edits and saves one fuel-card transaction, keeping amount and unit prices in step while
 * the user types. A load fetches the driver groups first, then the transaction, then fills the
 * provider's own record from the same reply. Loaded values go straight into the fields, while
 * edits go through setters that recalculate and announce. Picking a driver resets the owner charge
 * and, for fuel, sends a request whose reply comes back through setDiscount(). Two serials guard
 * the asynchronous replies: loadSerial() for the groups and m_discountSerial for the discount.
 */
#include "gui/models/fuelcards/fuelcardtransactionsmodel.h"

#include "core/money/moneyconverter.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/fuelcards/comdatafuelcardmodel.h"
#include "gui/models/fuelcards/compassfuelcardmodel.h"
#include "gui/models/fuelcards/efsfuelcardmodel.h"
#include "gui/models/fuelcards/fleetonefuelcardmodel.h"
#include "gui/models/fuelcards/fuelcardsprovidersmodel.h"
#include "gui/models/fuelcards/lovesfuelcardmodel.h"
#include "gui/models/fuelcards/motivefuelcardmodel.h"
#include "gui/models/fuelcards/pilotflyjfuelcardmodel.h"
#include "gui/models/fuelcards/quikqfuelcardmodel.h"
#include "gui/models/fuelcards/relayfuelcardmodel.h"
#include "gui/models/fuelcards/tcsfuelcardmodel.h"
#include "gui/models/movements/drivergroupsloader.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/efsfuelcarditemsmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMetaEnum>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace {

// A NaN takes part in the arithmetic as 0.
double valueOf(double number)
{
    // Without this one NaN price would turn the amount and the other price into NaN as well.
    return std::isnan(number) ? 0 : number;
}

// For doubles a NaN always differs, so that writing one is never swallowed.
bool priceDiffers(double held, double written)
{
    // NaN != NaN already holds; the second test states the rule openly.
    return held != written || std::isnan(written);
}

// Turns an enumerator's name from a reply into its number. Empty and unknown names both give -1,
// so callers must be ready for a value outside the enum.
template<typename Enum>
int enumeratorOf(const QVariant &name)
{
    const QByteArray key = name.toString().toLatin1();
    if (key.isEmpty())
        return -1;
    return QMetaEnum::fromType<Enum>().keyToValue(key.constData());
}

// The record class of a provider's original transaction; none for None or an unknown provider.
FuelCardTransactionModel *createProviderRecord(int provider, QObject *parent)
{
    using P = FuelCardsProvidersModel::Provider;
    // Both EFS sources share one record class. The new record belongs to the parent, and the
    // caller still has to fill it.
    switch (provider) {
    case P::Comdata:
        return new ComdataFuelCardModel(parent);
    case P::Compass:
        return new CompassFuelCardModel(parent);
    case P::EfsSOAP:
    case P::EfsIMAP:
        return new EfsFuelCardModel(parent);
    case P::FleetOne:
        return new FleetOneFuelCardModel(parent);
    case P::TcsIMAP:
        return new TcsFuelCardModel(parent);
    case P::QuikqIMAP:
        return new QuikqFuelCardModel(parent);
    case P::LOVEs:
        return new LovesFuelCardModel(parent);
    case P::PilotFlyJ:
        return new PilotFlyJFuelCardModel(parent);
    case P::Motive:
        return new MotiveFuelCardModel(parent);
    case P::Relay:
        return new RelayFuelCardModel(parent);
    default:
        return nullptr;
    }
}

// Fixed notation keeps large sums out of exponent form: 1234567.5 becomes "1234567.50", where the
// default format would give "1.23457e+06".
QString fixed2(double number)
{
    return QString::number(number, 'f', 2);
}

} // namespace

// A free function has no tr() of its own, so it names the model's translation context explicitly.
QString fuelTransactionCategoryText(int type)
{
    switch (type) {
    case FuelCardTransactionsModel::NonFuel:
        return QCoreApplication::translate("FuelCardTransactionsModel", "Non Fuel");
    case FuelCardTransactionsModel::Fuel:
        return QCoreApplication::translate("FuelCardTransactionsModel", "Fuel");
    case FuelCardTransactionsModel::Reefer:
        return QCoreApplication::translate("FuelCardTransactionsModel", "Reefer");
    case FuelCardTransactionsModel::CashAdvance:
        return QCoreApplication::translate("FuelCardTransactionsModel", "Cash Advance");
    default:
        return {};
    }
}

// The groups loader is given the groups model, so m_driverGroupsModel must stay declared before
// m_groupsLoader: members are initialised in declaration order.
FuelCardTransactionsModel::FuelCardTransactionsModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/fuelcards/FuelCardTransactionsPage.qml"), parent)
    , m_driverGroupsModel(new MultiComboBoxModel(this))
    , m_groupsLoader(new DriverGroupsLoader(m_driverGroupsModel, this))
    , m_itemsModel(new EfsFuelCardItemsModel(this))
    , m_typeModel(new ComboBoxListModel(this))
{
    // Relies on the categories being consecutive, 0 to 3. One added after CashAdvance needs a new
    // upper bound here and a text in fuelTransactionCategoryText().
    for (int type = NonFuel; type <= CashAdvance; ++type)
        m_typeModel->addItem(fuelTransactionCategoryText(type), type);
    connect(m_groupsLoader, &DriverGroupsLoader::failed, this, [this](const QString &text) {
        // The load goes on, but the record does not count as loaded.
        setErrorText(text);
        emit error(text, TextNormal);
    });
}

FuelCardTransactionsModel::~FuelCardTransactionsModel() = default;

void FuelCardTransactionsModel::setDriverId(const QString &id)
{
    if (m_driverId.text() == id)
        return;
    m_driverId = DB::ForeignKey(id);
    // The owner flags are settled before driverIdChanged(), so a listener never sees an empty
    // driver with the charge still on.
    if (!m_driverId.isValid()) {
        setPayToOwner(false);
        setPayToOwnerEnabled(false);
    }
    emit driverIdChanged();
}

void FuelCardTransactionsModel::setFees(double fees)
{
    if (!priceDiffers(m_fees, fees))
        return;
    m_fees = fees;
    // The fees enter neither price formula, but the recalculation also sends the change signal. It
    // replaces an amount typed by hand: with retail 4 and quantity 10, an amount of 50 goes back
    // to 40.
    recalculate();
}

void FuelCardTransactionsModel::setAmount(double amount)
{
    if (!priceDiffers(m_amount, amount))
        return;
    m_amount = amount;
    // The typed amount stands until a price, the quantity, the discount or the fees change.
    emit amountValuesChanged();
}

void FuelCardTransactionsModel::setDiscount(double discount)
{
    if (!priceDiffers(m_discount, discount))
        return;
    m_discount = discount;
    recalculate();
}

void FuelCardTransactionsModel::setYourUnitPrice(double price)
{
    if (!priceDiffers(m_yourUnitPrice, price))
        return;
    m_yourUnitPrice = price;
    // Goes straight to this direction, since recalculate() would prefer an existing retail price
    // and overwrite the price just typed.
    recalculateFromYourPrice();
}

void FuelCardTransactionsModel::setRetailUnitPrice(double price)
{
    if (!priceDiffers(m_retailUnitPrice, price))
        return;
    m_retailUnitPrice = price;
    // Called directly so that a retail price of 0 counts as well: recalculate() would take 0 for
    // "none" and bring the retail price back from your price.
    recalculateFromRetailPrice();
}

void FuelCardTransactionsModel::setQuantity(double quantity)
{
    if (!priceDiffers(m_quantity, quantity))
        return;
    m_quantity = quantity;
    recalculate();
}

void FuelCardTransactionsModel::setPayToOwner(bool pay)
{
    if (m_payToOwner == pay)
        return;
    m_payToOwner = pay;
    emit payToOwnerChanged();
}

void FuelCardTransactionsModel::setPayToOwnerEnabled(bool enabled)
{
    if (m_payToOwnerEnabled == enabled)
        return;
    m_payToOwnerEnabled = enabled;
    emit payToOwnerEnabledChanged();
}

void FuelCardTransactionsModel::setType(Type type)
{
    if (m_type == type)
        return;
    m_type = type;
    // A category picked by the user replaces the unknown name kept from the load, which must not
    // be sent any more.
    m_readType.clear();
    emit dataChanged();
}

void FuelCardTransactionsModel::recalculate()
{
    // A retail price that is 0 or NaN counts as not given.
    if (valueOf(m_retailUnitPrice) != 0)
        recalculateFromRetailPrice();
    else
        recalculateFromYourPrice();
}

// Derives the amount before discount and your price after it. Retail 4, quantity 100 and discount
// 20 give an amount of 400 and your price (400 - 20) / 100 = 3.8.
void FuelCardTransactionsModel::recalculateFromRetailPrice()
{
    const double retail = valueOf(m_retailUnitPrice);
    const double quantity = valueOf(m_quantity);
    const double discount = valueOf(m_discount);
    m_amount = MoneyConverter::roundMoney(retail * quantity, 2);
    // Prevents a division by zero, and a negative price when the discount exceeds the amount.
    if (discount > m_amount || quantity == 0)
        m_yourUnitPrice = 0;
    else
        m_yourUnitPrice = MoneyConverter::roundMoney((retail * quantity - discount) / quantity, 3);
    // The prices, amount, quantity, discount and fees share this signal, so one emission refreshes
    // them all.
    emit amountValuesChanged();
}

// Takes your price as the retail price too, leaving the discount out. Your price 3.5 and quantity
// 10 give an amount of 35 and a retail price of 3.5.
void FuelCardTransactionsModel::recalculateFromYourPrice()
{
    const double yours = valueOf(m_yourUnitPrice);
    const double quantity = valueOf(m_quantity);
    m_amount = MoneyConverter::roundMoney(yours * quantity, 2);
    // Without a quantity the retail price stays 0, so when the quantity is typed later
    // recalculate() still starts from your price instead of wiping it.
    m_retailUnitPrice = quantity > 0 ? MoneyConverter::roundMoney(yours, 3) : 0;
    emit amountValuesChanged();
}

// With an owner, Deduct::Owner turns the charge on and leaves it changeable, Deduct::None turns it
// off and locks it, and other values turn it off but changeable. Without an owner it is off and
// locked.
void FuelCardTransactionsModel::applyFuelCardDeduction(bool hasOwner, int deduct)
{
    setPayToOwner(hasOwner && deduct == int(DriverModel::Deduct::Owner));
    setPayToOwnerEnabled(hasOwner && deduct != int(DriverModel::Deduct::None));
}

// The driver id must be set before this call, because the discount request reads m_driverId.
void FuelCardTransactionsModel::updateDriverRelatedFields(uint ownerChargeEnabled, uint fuelCardDeducted,
                                                          const QString &groupIds)
{
    // "3,7" gives "3" and "7"; an empty text gives a list with one empty entry, not an empty list.
    m_driverGroupsModel->setCheckedStringValues(groupIds.split(QLatin1Char(',')));
    applyFuelCardDeduction(ownerChargeEnabled != 0, int(fuelCardDeducted));
    if (m_type == Fuel)
        requestDriverDiscount();
}

void FuelCardTransactionsModel::requestDriverDiscount()
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("driverId"), m_driverId.text());
    query.addQueryItem(QStringLiteral("originalAmount"), fixed2(m_amount));
    // The discount as loaded, not the edited one: a reply changes m_discount, so picking a second
    // driver does not build on the first driver's discount.
    query.addQueryItem(QStringLiteral("originalDiscount"), fixed2(m_originalDiscount));
    query.addQueryItem(QStringLiteral("originalQuantity"), fixed2(m_quantity));
    query.addQueryItem(QStringLiteral("originalFee"), fixed2(m_fees));
    // Each request takes a new number, which makes the replies to earlier ones outdated.
    const quint64 serial = ++m_discountSerial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        // A later driver's discount replaces this one.
        if (serial == m_discountSerial)
            takeDriverDiscount(result);
    }, Qt::QueuedConnection);
    request->getWithQuery(QUrl(QStringLiteral("fuel-card-transactions/discount-for-driver")), query);
}

void FuelCardTransactionsModel::takeDriverDiscount(const HttpResult &result)
{
    // A failed request leaves the discount as it was, without a word.
    if (!result.isSuccess())
        return;
    // Going through the setter recalculates the prices as if the user had typed the discount. A
    // row without "discount" reads as 0 and so removes it.
    setDiscount(result.firstRow().value(QStringLiteral("discount")).toDouble());
}

// Takes over the given record, or none for null, and deletes the one held. Deleting it also
// empties the QPointer.
void FuelCardTransactionsModel::replaceOriginalTransaction(FuelCardTransactionModel *record)
{
    if (!m_originalTransaction && !record)
        return;
    delete m_originalTransaction.data();
    m_originalTransaction = record;
    emit originalTransactionChanged();
}

void FuelCardTransactionsModel::clearData()
{
    // A reused editor starts from nothing: no earlier record, ids or amounts
    // (the fetched groups stay listed).
    replaceOriginalTransaction(nullptr);
    // The plain fields are reset without signals; the emissions at the end announce them together.
    m_transactionDate = QDateTime();
    m_cardNumber.clear();
    m_invoice.clear();
    m_unit.clear();
    m_locationName.clear();
    m_city.clear();
    m_state.clear();
    m_item.clear();
    m_driverId = DB::ForeignKey();
    m_truckId = DB::ForeignKey();
    m_fuelCardTransactionId = DB::ForeignKey();
    m_fees = m_amount = m_discount = m_yourUnitPrice = m_retailUnitPrice = m_quantity = 0;
    m_originalDiscount = 0;
    m_provider = 0;
    m_paidByDriver = false;
    m_type = NonFuel;
    m_readType.clear();
    // A discount reply still on its way belongs to the earlier record and must not land in the
    // cleared one.
    ++m_discountSerial;
    m_driverGroupsModel->setCheckedValues({});
    setPayToOwner(false);
    setPayToOwnerEnabled(false);
    emit driverIdChanged();
    emit amountValuesChanged();
    emit dataChanged();
}

// Runs the given step once the groups are there, unless loadSerial() has moved on meanwhile; then
// the step is dropped.
void FuelCardTransactionsModel::loadDriverGroups(const std::function<void()> &then)
{
    const quint64 serial = loadSerial();
    m_groupsLoader->load([this, serial, then] {
        if (serial == loadSerial())
            then();
    });
}

void FuelCardTransactionsModel::loadNew()
{
    loadDriverGroups([this] { emit loaded(false); });
}

void FuelCardTransactionsModel::loadExisting()
{
    // The groups come first because readTransaction() can check a transaction's groups only in a
    // list that is already filled.
    loadDriverGroups([this] { requestTransaction(); });
}

void FuelCardTransactionsModel::requestTransaction()
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("driverGroups"), true}}, true);
    // One reply serves both steps: readTransaction() takes the editor's fields, then
    // readOriginalTransaction() takes the provider's record from the extra data.
    requestRecord({.path = recordPath(QStringLiteral("fuel-card-transactions")),
                   .invalidText = tr("The fuel-card transaction has no valid id."),
                   .query = query,
                   .read = [this] { readTransaction(); },
                   .readAfter = [this] { readOriginalTransaction(); }});
}

void FuelCardTransactionsModel::readTransaction()
{
    const QVariantMap &row = recordData;
    auto text = [&row](const char *key) { return row.value(QLatin1String(key)).toString(); };
    auto number = [&row](const char *key) { return row.value(QLatin1String(key)).toDouble(); };
    // A missing, zero or non-numeric id becomes the empty key.
    auto id = [&row](const char *key) {
        const qulonglong value = row.value(QLatin1String(key)).toULongLong();
        return value == 0 ? DB::ForeignKey() : DB::ForeignKey(QString::number(value));
    };
    m_cardNumber = text("cardNumber");
    m_transactionDate = row.value(QStringLiteral("transactionDate")).toDateTime();
    m_invoice = text("invoice");
    m_unit = text("unit");
    m_locationName = text("locationName");
    m_city = text("city");
    m_state = text("state");
    m_fees = number("fees");
    m_item = text("item");
    // An unknown name gives -1, which lies outside the enum; its text is kept in m_readType for
    // saving.
    m_type = Type(enumeratorOf<Type>(row.value(QStringLiteral("type"))));
    m_readType = m_type == Type(-1) ? text("type") : QString();
    // Prices and amount are assigned directly, not through the setters, so a stored amount that
    // differs from price times quantity survives loading.
    m_yourUnitPrice = number("yourUnitPrice");
    m_retailUnitPrice = number("retailUnitPrice");
    m_quantity = number("quantity");
    m_amount = number("amount");
    m_truckId = id("truckId");
    m_driverId = id("driverId");
    m_fuelCardTransactionId = id("fuelCardTransactionId");
    m_paidByDriver = row.value(QStringLiteral("paidByDriver")).toBool();
    m_discount = number("discount");
    m_originalDiscount = number("originalDiscount");

    // Sets both owner flags from the driver. The enabled flag stays as decided here, while the
    // choice itself is overwritten next.
    applyFuelCardDeduction(driverHasOwner(row),
                           enumeratorOf<DriverModel::Deduct>(row.value(QStringLiteral("driver.fuelCardDeducted"))));
    // The stored choice stands over the default the driver gives.
    setPayToOwner(row.value(QStringLiteral("payToOwner")).toBool());

    m_provider = enumeratorOf<FuelCardsProvidersModel::Provider>(row.value(QStringLiteral("provider")));
    // The earlier record went with clearData(); it is announced once filled.
    if (FuelCardTransactionModel *record = createProviderRecord(m_provider, this)) {
        // Deletes whatever record is still held, since the assignment alone would leave it alive
        // as a child of this editor.
        delete m_originalTransaction.data();
        m_originalTransaction = record;
    }

    // With no groups listed there is nothing to check, so the transaction's own groups are not
    // read.
    if (m_driverGroupsModel->rowCount() > 0) {
        QVariantList ids;
        for (const QVariant &group : row.value(QStringLiteral("driverGroups")).toList())
            ids.append(group.toMap().value(QStringLiteral("id")));
        m_driverGroupsModel->setCheckedValues(ids);
    }
    // Sent after every field is read, so that listeners find the complete transaction.
    emit driverIdChanged();
    emit amountValuesChanged();
    // The load step emits dataChanged() next, then reads the provider's record.
}

void FuelCardTransactionsModel::readOriginalTransaction()
{
    // A manual transaction or an unknown provider has no record to fill.
    if (!m_originalTransaction)
        return;
    // Anything but an object (a list, a text) reads as an empty record.
    m_originalTransaction->loadFromMap(recordData.value(QStringLiteral("extraData.originalTransaction")).toMap());
    m_originalTransaction->setReadOnly(true);
    emit originalTransactionChanged();
}

void FuelCardTransactionsModel::saveItem()
{
    // An empty path means that there is nowhere to save to, so no request is sent.
    const QString path = savePath(QStringLiteral("fuel-card-transactions"));
    if (path.isEmpty())
        return;
    // Null when the category is -1; the body then falls back to the text kept from loading, or to
    // a null value if there is none.
    const char *typeName = QMetaEnum::fromType<Type>().valueToKey(m_type);
    // The provider, its transaction id and the original discount are not sent back.
    QVariantMap body{
        {QStringLiteral("cardNumber"), m_cardNumber},
        {QStringLiteral("invoice"), m_invoice},
        {QStringLiteral("unit"), m_unit},
        {QStringLiteral("driverId"), QVariant::fromValue(m_driverId)},
        {QStringLiteral("locationName"), m_locationName},
        {QStringLiteral("city"), m_city},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("fees"), m_fees},
        {QStringLiteral("item"), m_item},
        // A category the client does not know goes back as it came.
        {QStringLiteral("type"), typeName ? QVariant(QLatin1String(typeName))
                                 : m_readType.isEmpty() ? QVariant() : QVariant(m_readType)},
        {QStringLiteral("yourUnitPrice"), m_yourUnitPrice},
        {QStringLiteral("quantity"), m_quantity},
        {QStringLiteral("amount"), m_amount},
        {QStringLiteral("discount"), m_discount},
        {QStringLiteral("retailUnitPrice"), m_retailUnitPrice},
        {QStringLiteral("truckId"), QVariant::fromValue(m_truckId)},
        {QStringLiteral("payToOwner"), m_payToOwner},
        {QStringLiteral("paidByDriver"), m_paidByDriver},
        {QStringLiteral("driverGroups"), m_driverGroupsModel->checkedValuesAsJson(QStringLiteral("id"))},
    };
    // A provider's transaction keeps the provider's date.
    if (!m_fuelCardTransactionId.isValid())
        body.insert(QStringLiteral("transactionDate"), m_transactionDate);
    sendRecord(QStringLiteral("fuel-card-transactions"), path, body);
}

#include "moc_fuelcardtransactionsmodel.cpp"
