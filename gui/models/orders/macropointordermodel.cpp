/*
 * Holds the tracking options of an order as observable properties and turns them into a fragment
 * for a request. Availability is read from the configuration once and then follows its change
 * signal. toJson() yields the fragment only while tracking is available and m_createOrder is on.
 * After a successful macropointOrderCreationFinished(), onOrderCreationFinished() sets the limits
 * for further editing. Most setters go through store(), which keeps repeated values silent.
 */
#include "gui/models/orders/macropointordermodel.h"

#include "core/datetime/datehelper.h"
#include "core/session/httpfilterformatter.h"
#include "core/settings/configurationmanager.h"

MacropointOrderModel::MacropointOrderModel(QObject *parent)
    : QObject(parent)
{
    ConfigurationManager &config = ConfigurationManager::instance();
    // Written directly, as nothing can be connected to this object yet; later changes go through
    // the setter and signal.
    m_macropointAvailable = config.getValue(ConfigurationManager::MacropointEnabled).toBool();
    connect(&config, &ConfigurationManager::configChanged, this,
            [this](ConfigurationManager::ConfigurationName name, const QVariant &value) {
                if (name == ConfigurationManager::MacropointEnabled)
                    setMacropointAvailable(value.toBool());
            });
    // The model listens to its own signal, so emitting it is enough to update the limits. A failed
    // creation leaves them as they were.
    connect(this, &MacropointOrderModel::macropointOrderCreationFinished, this, [this](bool successful) {
        if (successful)
            onOrderCreationFinished();
    });
}

SearchMultiComboBoxModel *MacropointOrderModel::customersModel() const
{
    // Built on first use, so an order that never touches tracking makes no customer picker. The
    // const_cast makes this object its parent and owner although the getter is const.
    if (!m_customersModel) {
        // Only customers with an e-mail address can receive the tracking e-mails.
        const QString withEmail = HttpFilterFormatter::instance().formatColumnFilter(
            QStringLiteral("email"), HttpFilterFormatter::NotEmpty, QVariant());
        m_customersModel = new SearchMultiComboBoxModel(QStringLiteral("customers"), QString(), QStringLiteral("id"),
                                                        {QStringLiteral("companyName"), QStringLiteral("name")},
                                                        {withEmail}, const_cast<MacropointOrderModel *>(this));
    }
    return m_customersModel;
}

void MacropointOrderModel::resetModel()
{
    // Goes through the setters so that each field that really changes signals its view.
    setProcessing(false);
    setStartTrackingEnabled(true);
    // Recipients never made have nothing to clear.
    if (m_customersModel)
        m_customersModel->clear();
    setStartTracking(QDateTime());
    setTrailerUnitNumber(QString());
    setTruckUnitNumber(QString());
    setDriverPhoneNumber(QString());
    setCoDriverPhoneNumber(QString());
    setDriverName(QString());
    setCoDriverName(QString());
    setTrackingDuration(0);
    setTrackingInterval(0);
}

QVariantMap MacropointOrderModel::toJson() const
{
    // The empty map lets the result be merged into a larger body without adding a key.
    if (!m_macropointAvailable || !m_createOrder)
        return {};
    // customersModel() makes the picker if nobody has asked for it yet, so this call does not
    // depend on one having been shown.
    const QVariantMap order{
        {QStringLiteral("startTracking"), m_startTracking},
        {QStringLiteral("trackingDuration"), m_trackingDuration},
        {QStringLiteral("trackingInterval"), m_trackingInterval},
        {QStringLiteral("emailToIds"), customersModel()->checkedValues()},
        {QStringLiteral("trailerUnitNumber"), m_trailerUnitNumber},
        {QStringLiteral("truckUnitNumber"), m_truckUnitNumber},
        {QStringLiteral("driverPhoneNumber"), m_driverPhoneNumber},
        {QStringLiteral("coDriverPhoneNumber"), m_coDriverPhoneNumber},
        {QStringLiteral("driverName"), m_driverName},
        {QStringLiteral("coDriverName"), m_coDriverName},
    };
    return {{QStringLiteral("macropointOrder"), order}};
}

void MacropointOrderModel::setCheckedCustomers(const QList<QPair<QString, QString>> &customers)
{
    // Cleared first, so the given customers replace the earlier choice instead of adding to it.
    customersModel()->clear();
    customersModel()->setCheckedItems(customers);
}

void MacropointOrderModel::onOrderCreationFinished()
{
    // The duration just ordered becomes the lower limit: 24 gives 24, and 0 gives 1, so the limit
    // is never 0.
    setMinTrackingDuration(m_trackingDuration != 0 ? m_trackingDuration : 1);
    // The start stays editable without a tracking order, without a valid start, or while the start
    // is still ahead. At a server time of 10:00, a start of 10:15 can be moved and one of 9:45 is
    // locked. Server time is used so that a wrong local clock does not decide this.
    setStartTrackingEnabled(!m_createOrder || !m_startTracking.isValid()
                            || m_startTracking > DateHelper::currentServerDateTime());
}

// The member is assigned before the signal goes out, so handlers read the new value. T is deduced
// from both arguments, so the member and the value must have exactly the same type.
template<typename T>
void MacropointOrderModel::store(T &member, const T &value, void (MacropointOrderModel::*changed)())
{
    if (member == value)
        return;
    member = value;
    emit(this->*changed)();
}

void MacropointOrderModel::setCreateOrder(bool value)
{
    store(m_createOrder, value, &MacropointOrderModel::createOrderChanged);
}

void MacropointOrderModel::setProcessing(bool value)
{
    store(m_processing, value, &MacropointOrderModel::processingChanged);
}

void MacropointOrderModel::setMacropointAvailable(bool value)
{
    store(m_macropointAvailable, value, &MacropointOrderModel::macropointAvailableChanged);
}

void MacropointOrderModel::setStartTrackingEnabled(bool value)
{
    store(m_startTrackingEnabled, value, &MacropointOrderModel::startTrackingEnabledChanged);
}

void MacropointOrderModel::setStartTracking(const QDateTime &value)
{
    // QDateTime's equality compares moments, so 10:00 UTC equals 12:00 at UTC+2. The time spec is
    // compared as well, or a change of spec alone would be lost.
    if (m_startTracking == value && m_startTracking.timeSpec() == value.timeSpec())
        return;
    m_startTracking = value;
    emit startTrackingChanged();
    // Tracking starts on a quarter hour; milliseconds alone do not move it.
    if (!value.isValid())
        return;
    const QTime time = value.time();
    if (time.minute() % 15 == 0 && time.second() == 0)
        return;
    // Rounds down: 10:37:20 becomes 10:30:00. The signal is sent a second time because the first
    // one announced the unrounded value, which a view may already be showing.
    m_startTracking.setTime(QTime(time.hour(), time.minute() - time.minute() % 15, 0));
    emit startTrackingChanged();
}

void MacropointOrderModel::setTrackingDuration(uint value)
{
    store(m_trackingDuration, value, &MacropointOrderModel::trackingDurationChanged);
}

void MacropointOrderModel::setTrackingInterval(uint value)
{
    store(m_trackingInterval, value, &MacropointOrderModel::trackingIntervalChanged);
}

// Moves only the published limit; a tracking duration already stored is not adjusted to it here.
void MacropointOrderModel::setMinTrackingDuration(uint value)
{
    store(m_minTrackingDuration, value, &MacropointOrderModel::minTrackingDurationChanged);
}

void MacropointOrderModel::setTrailerUnitNumber(const QString &value)
{
    store(m_trailerUnitNumber, value, &MacropointOrderModel::trailerUnitNumberChanged);
}

void MacropointOrderModel::setTruckUnitNumber(const QString &value)
{
    store(m_truckUnitNumber, value, &MacropointOrderModel::truckUnitNumberChanged);
}

void MacropointOrderModel::setDriverPhoneNumber(const QString &value)
{
    store(m_driverPhoneNumber, value, &MacropointOrderModel::driverPhoneNumberChanged);
}

void MacropointOrderModel::setCoDriverPhoneNumber(const QString &value)
{
    store(m_coDriverPhoneNumber, value, &MacropointOrderModel::coDriverPhoneNumberChanged);
}

void MacropointOrderModel::setDriverName(const QString &value)
{
    store(m_driverName, value, &MacropointOrderModel::driverNameChanged);
}

void MacropointOrderModel::setCoDriverName(const QString &value)
{
    store(m_coDriverName, value, &MacropointOrderModel::coDriverNameChanged);
}

#include "moc_macropointordermodel.cpp"
