/*
 * Loads the pay of one movement into editable fields and posts the edited values back. Loading and
 * saving share movementPath(), so the ids have to be set first; driverId also decides which of the
 * record's two sets of pay keys readPay() uses. Percent and guaranteed miles are separate fields
 * for the page only: readPay() derives them from the pay values and body() folds them back.
 */
#include "gui/models/orders/driverpaymethodmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"

#include <cmath>

namespace {

using PayMethod = DriverModel::PayMethod;

} // namespace

DriverPayMethodModel::DriverPayMethodModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/DriverPayMethodPage.qml"), parent)
    , m_payMethodsModel(new ComboBoxListModel(this))
{
    for (const PayMethod method : {PayMethod::None, PayMethod::Miles, PayMethod::LoadedMiles, PayMethod::Percent,
                                   PayMethod::FlatSalary, PayMethod::MovementFlat, PayMethod::GuaranteedMiles})
        m_payMethodsModel->addItem(DriverModel::payMethodName(int(method)), int(method));
}

// An equal value returns early, which keeps two-way bindings from signalling in circles. The
// member is assigned before the signal, so handlers read the new value.
#define PAY_SETTER(Name, member, Type)                                                                                 \
    void DriverPayMethodModel::set##Name(Type value)                                                                   \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit dataChanged();                                                                                            \
    }

PAY_SETTER(GuaranteedMiles, m_guaranteedMiles, uint)
PAY_SETTER(PayMethod, m_payMethod, int)
PAY_SETTER(PayValue, m_payValue, double)
PAY_SETTER(PayValue2, m_payValue2, double)
PAY_SETTER(Percent, m_percent, double)

#undef PAY_SETTER

QString DriverPayMethodModel::movementPath()
{
    // An id that cannot stand in a path comes back empty. Order 12 and movement 34 give
    // "orders/12/movements/34".
    const QString order = DB::ForeignKey::pathSegment(m_orderId.text());
    const QString movement = DB::ForeignKey::pathSegment(m_movementId.text());
    if (order.isEmpty() || movement.isEmpty()) {
        setErrorText(tr("The movement or its order has no valid id."));
        return {};
    }
    return QStringLiteral("orders/%1/movements/%2").arg(order, movement);
}

void DriverPayMethodModel::loadNew()
{
    // The pay of a movement is its movement's record: it is read as a load of it.
    requestRecord({.path = movementPath(), .read = [this] { readPay(); }});
}

void DriverPayMethodModel::readPay()
{
    // The order id from the record replaces the one the page wrote. Without one it becomes empty,
    // and movementPath() then refuses to build a path for saving.
    const qulonglong order = recordData.value(QStringLiteral("orderId")).toULongLong();
    m_orderId = order ? QString::number(order) : QString();
    const qulonglong coDriver = recordData.value(QStringLiteral("coDriverId")).toULongLong();
    m_coDriver = (coDriver ? QString::number(coDriver) : QString()) == m_driverId.text();
    const QString prefix = m_coDriver ? QStringLiteral("2") : QString();
    const auto value = [&](const char *key) {
        // The suffix goes into the middle of the key: "driver%1PayValue2" becomes
        // "driver2PayValue2" for the co-driver and "driverPayValue2" for the driver.
        return recordData.value(QString::fromLatin1(key).arg(prefix));
    };
    m_payMethod = value("driver%1PayMethod").toInt();
    m_payValue = value("driver%1PayValue").toDouble();
    m_payValue2 = value("driver%1PayValue2").toDouble();
    // Each derived field is filled only under its own method and is 0 otherwise. Miles are cut to
    // whole numbers, 1500.75 to 1500, and the test for a positive value keeps a negative double
    // out of the conversion to uint.
    m_percent = m_payMethod == int(PayMethod::Percent) ? m_payValue : 0;
    m_guaranteedMiles = m_payMethod == int(PayMethod::GuaranteedMiles) && m_payValue2 > 0
                            ? uint(std::trunc(m_payValue2))
                            : 0;
}

QVariantMap DriverPayMethodModel::body()
{
    // Only the field belonging to the chosen method overwrites a pay value. Under the other
    // methods both pay values go out as they were set, so a leftover percent has no effect.
    if (m_payMethod == int(PayMethod::Percent))
        m_payValue = m_percent;
    else if (m_payMethod == int(PayMethod::GuaranteedMiles))
        m_payValue2 = m_guaranteedMiles;
    return {{QStringLiteral("payMethod"), m_payMethod},
            {QStringLiteral("payValue"), m_payValue},
            {QStringLiteral("payValue2"), m_payValue2},
            {QStringLiteral("driverId"), QVariant::fromValue(m_driverId)}};
}

void DriverPayMethodModel::saveItem()
{
    const QString path = movementPath();
    // movementPath() has already set the error text, so reporting the failed save is enough here.
    if (path.isEmpty()) {
        emit saved(false);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The queued connection runs this on a later turn of the event loop, not inside the request's
    // own signal. A reply that carries an error text counts as a failed save even if it is marked
    // successful.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        setErrorText(result.errorString());
        emit saved(result.isSuccess() && result.errorString().isEmpty());
    }, Qt::QueuedConnection);
    request->post(path + QStringLiteral("/update-driver-pay-method"), body());
}

#include "moc_driverpaymethodmodel.cpp"
