#include "gui/models/orders/macropointordermodel.h"

#include "core/session/httpfilterformatter.h"
#include "core/settings/configurationmanager.h"

MacropointOrderModel::MacropointOrderModel(QObject *parent)
    : QObject(parent)
{
    // Only customers with an e-mail address can receive the tracking e-mails.
    const QString withEmail = HttpFilterFormatter::instance().formatColumnFilter(
        QStringLiteral("email"), HttpFilterFormatter::NotEmpty, QVariant());
    m_customersModel = new SearchMultiComboBoxModel(QStringLiteral("customers"), QString(), QStringLiteral("id"),
                                                    {QStringLiteral("companyName"), QStringLiteral("name")},
                                                    {withEmail}, this);

    ConfigurationManager &config = ConfigurationManager::instance();
    m_macropointAvailable = config.getValue(ConfigurationManager::MacropointEnabled).toBool();
    connect(&config, &ConfigurationManager::configChanged, this,
            [this](ConfigurationManager::ConfigurationName name, const QVariant &value) {
                if (name == ConfigurationManager::MacropointEnabled)
                    setMacropointAvailable(value.toBool());
            });
}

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
    store(m_startTracking, value, &MacropointOrderModel::startTrackingChanged);
}

void MacropointOrderModel::setTrackingDuration(uint value)
{
    store(m_trackingDuration, value, &MacropointOrderModel::trackingDurationChanged);
}

void MacropointOrderModel::setTrackingInterval(uint value)
{
    store(m_trackingInterval, value, &MacropointOrderModel::trackingIntervalChanged);
}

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
