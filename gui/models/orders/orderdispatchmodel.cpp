#include "gui/models/orders/orderdispatchmodel.h"

#include "core/db/foreignkey.h"
#include "gui/models/orders/drivercontacts.h"

#include <QMetaEnum>

namespace {

OrderModel::HazMatType hazMatTypeOf(const QVariant &key)
{
    const QMetaEnum meta = QMetaEnum::fromType<OrderModel::HazMatType>();
    bool ok = false;
    const int value = meta.keyToValue(key.toString().toLatin1().constData(), &ok);
    return static_cast<OrderModel::HazMatType>(ok ? value : -1);
}

} // namespace

OrderDispatchModel::OrderDispatchModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/dispatch/OrderDispatchPage.qml"), parent)
{
}

void OrderDispatchModel::setSendEmail(bool value)
{
    assignField(m_sendEmail, value);
}

void OrderDispatchModel::setSendMessage(bool value)
{
    assignField(m_sendMessage, value);
}

void OrderDispatchModel::loadExisting()
{
    m_orderId = itemId().toUInt();
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    requestRecord({.path = segment.isEmpty() ? QString() : QStringLiteral("orders/%1/stops/dispatch-info").arg(segment),
                   .invalidText = tr("Not found!"),
                   .read = [this] { readDispatchInfo(); },
                   .settled = [this](LoadOutcome) {
                       if (!m_reloadTrucksInfoPending)
                           return;
                       m_reloadTrucksInfoPending = false;
                       emit reloadCurrentOrderTrucksInfo();
                   }});
}

void OrderDispatchModel::readDispatchInfo()
{
    m_dispatchInfo = recordData;
    m_hazMatType = hazMatTypeOf(m_dispatchInfo.value(QStringLiteral("hazMatType")));
    m_hazMatTypePrev = hazMatTypeOf(m_dispatchInfo.value(QStringLiteral("previousHazMatType")));
    m_orderIdPrev = m_dispatchInfo.value(QStringLiteral("previousOrderId")).toUInt();
    m_prevOrderVisible = m_orderIdPrev > 0 && m_dispatchInfo.value(QStringLiteral("previousOrderCarrierId")).toUInt() == 0;
}

void OrderDispatchModel::saveItem()
{
    setErrorText(QString());
    m_saveStep = m_prevOrderVisible ? PreviousOrder : CurrentOrder;
    runSaveSteps();
}

void OrderDispatchModel::runSaveSteps()
{
    while (errorText().isEmpty()) {
        switch (m_saveStep) {
        case PreviousOrder:
            emit startSaveModel(false);
            return;
        case CurrentOrder:
            emit startSaveModel(true);
            return;
        case TextMessage:
            if (m_sendMessage) {
                sendDispatchSms();
                return;
            }
            m_saveStep = Email;
            break;
        case Email:
            if (m_sendEmail) {
                sendDispatchEmail();
                return;
            }
            m_saveStep = Done;
            break;
        case Done:
            m_saveStep = 0;
            emit saved(true);
            return;
        default:
            return;
        }
    }
    m_saveStep = 0;
    emit saved(false);
}

void OrderDispatchModel::onModelSaved(const QString &errorText, bool current, bool wasStopDispatched)
{
    // Only the list the running sequence waits for may answer.
    if (!saving() || m_saveStep != (current ? CurrentOrder : PreviousOrder))
        return;
    setErrorText(errorText);
    if (errorText.isEmpty()) {
        if (current) {
            m_saveStep = wasStopDispatched ? TextMessage : Done;
        } else if (wasStopDispatched) {
            m_saveStep = 0;
            emit warning(tr("Previous Order has been dispatched, please dispatch the current one."), TextNormal);
            emit saved(false);
            m_reloadTrucksInfoPending = true;
            loadExisting();
            return;
        } else {
            m_saveStep = CurrentOrder;
        }
    }
    runSaveSteps();
}

void OrderDispatchModel::continueWith(int step)
{
    m_saveStep = step;
    runSaveSteps();
}

void OrderDispatchModel::sendToDrivers(void (OrderDispatchModel::*contact)(const QString &, const QString &),
                                       const QString &key, void (OrderDispatchModel::*message)(const QString &),
                                       int nextStep)
{
    const QString driverId = DB::ForeignKey(m_dispatchInfo.value(QStringLiteral("driverId")).toString()).text();
    const QString coDriverId = DB::ForeignKey(m_dispatchInfo.value(QStringLiteral("coDriverId")).toString()).text();
    DriverContacts::requestDriverContacts(this, driverId, coDriverId,
                                          [this, contact, key, message, nextStep, driverId](const DriverContacts::Rows &rows) {
        for (const QVariantMap &row : rows)
            emit(this->*contact)(row.value(key).toString(), row.value(QStringLiteral("name")).toString());
        DriverContacts::requestOrderMessage(this, m_orderId, DriverContacts::sendPayUnit(rows, driverId),
                                            [this, message, nextStep](const QString &text) {
                                                emit(this->*message)(text);
                                                continueWith(nextStep);
                                            });
    });
}

void OrderDispatchModel::sendDispatchSms()
{
    emit showSmsPage();
    if (m_dispatchInfo.value(QStringLiteral("carrierId")).toUInt() != 0) {
        const QString phone = m_dispatchInfo.value(QStringLiteral("carrierDriverPhone")).toString();
        if (!phone.isEmpty())
            emit addPhoneContact(phone, m_dispatchInfo.value(QStringLiteral("carrierDriver")).toString());
        // A carrier order gets no e-mail step.
        DriverContacts::requestOrderMessage(this, m_orderId, false, [this](const QString &text) {
            emit addTextMessage(text);
            continueWith(Done);
        });
        return;
    }
    sendToDrivers(&OrderDispatchModel::addPhoneContact, QStringLiteral("phoneNumber"),
                  &OrderDispatchModel::addTextMessage, Email);
}

void OrderDispatchModel::sendDispatchEmail()
{
    emit showEmailPage();
    sendToDrivers(&OrderDispatchModel::addEmailContact, QStringLiteral("email"), &OrderDispatchModel::addEmailMessage,
                  Done);
}

#include "moc_orderdispatchmodel.cpp"
