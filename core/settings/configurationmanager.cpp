/*
 * Turns setting enumerators into text keys and passes reads and writes to the Configuration base,
 * which holds application, profile and server values. A key is always the pair of name and
 * company, with company 0 as the default. Choosing a profile clears the store, switches the group
 * and then lays down defaults before the stored values are loaded. Server values take their own
 * path, which drops repeats and unknown time zones and announces the rest with configChanged.
 */
#include "core/settings/configurationmanager.h"

#include "core/network/httpmanager.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaEnum>
#include <QTimeZone>
#include <QtDebug>

namespace {

constexpr char kDefaultProfileName[] = "Default";
constexpr char kReleaseModeProperty[] = "ReleaseMode";

// Every enumerator mapped to its own name; built once, read from any thread.
const QHash<int, QString> &keyNames()
{
    static const QHash<int, QString> names = [] {
        QHash<int, QString> result;
        const QMetaEnum names = QMetaEnum::fromType<ConfigurationManager::ConfigurationName>();
        for (int i = 0; i < names.keyCount(); ++i)
            result.insert(names.value(i), QString::fromLatin1(names.key(i)));
        return result;
    }();
    return names;
}

// The company zone must be one this computer knows. QTimeZone takes an empty id for
// the computer's own zone and reads many unknown ids as POSIX rules of UTC: either
// would silently shift every company time. Zone ids of the database's files that are
// not in its list (aliases such as "US/Central") contain a slash; a rule never does.
bool isKnownTimeZone(const QString &id)
{
    if (id.isEmpty())
        return false;
    const QByteArray ianaId = id.toUtf8();
    // "US/Central" fails the list lookup but has a slash, so constructing the zone decides. An
    // unlisted id without a slash is refused before any zone is built from it.
    return QTimeZone::isTimeZoneIdAvailable(ianaId)
           || (ianaId.contains('/') && QTimeZone(ianaId).isValid());
}

QSet<QString> keyNameSet()
{
    const auto &names = keyNames();
    return QSet<QString>(names.cbegin(), names.cend());
}

} // namespace

// The order matters: the application group is loaded first because the stored Profile name is read
// from it, and that name picks the group setProfile loads. The network events are connected last,
// so that none can be handled before the settings are in place.
ConfigurationManager::ConfigurationManager(QObject *parent)
    : QObject(parent)
{
    setCompanyScopedNames(keyNameSet());
    Configuration::loadAppGroup();
    Configuration::saveAppGroup();
    setProfile(getStringValue(Profile));
    createNetworkManager();
}

ConfigurationManager::~ConfigurationManager() = default;

ConfigurationManager &ConfigurationManager::instance()
{
    // Created on first use, never destroyed: models may read settings until exit.
    static ConfigurationManager *manager = new ConfigurationManager;
    return *manager;
}


QString ConfigurationManager::defaultProfileName()
{
    return QLatin1String(kDefaultProfileName);
}

QString ConfigurationManager::keyName(ConfigurationName name)
{
    // The enumeration has gaps, so a number such as 70 finds no entry and yields an empty text.
    return keyNames().value(name);
}

QVariant ConfigurationManager::getValue(ConfigurationName name, uint companyId) const
{
    return Configuration::value(ConfigKey{keyName(name), companyId});
}

QString ConfigurationManager::getStringValue(ConfigurationName name, uint companyId) const
{
    return Configuration::stringValue(ConfigKey{keyName(name), companyId});
}

QVariant ConfigurationManager::getLocalValue(const QString &name) const
{
    const auto &names = keyNames();
    // The hash is keyed by number, so finding a name means scanning its values. A match only logs
    // the warning; the lookup below still runs, for company 0.
    if (std::find(names.cbegin(), names.cend(), name) != names.cend())
        qWarning() << "Use getValue() to get DB stored values";
    return Configuration::value(ConfigKey{name, 0});
}

void ConfigurationManager::setValue(ConfigurationName name, const QVariant &value, uint companyId,
                                    bool withoutSave)
{
    Configuration::setProfileValue(ConfigKey{keyName(name), companyId}, value, withoutSave);
}

void ConfigurationManager::setLocalValue(const QString &name, const QVariant &value, bool withoutSave)
{
    Configuration::setProfileValue(ConfigKey{name, 0}, value, withoutSave);
}

void ConfigurationManager::setServerValue(ConfigurationName name, const QVariant &value, uint companyId)
{
    const ConfigKey key{keyName(name), companyId};
    if (name == TimeZone && !isKnownTimeZone(value.toString())) {
        qWarning("Company time zone \"%s\" is not known on this computer; keeping \"%s\"",
                 qPrintable(value.toString()), qPrintable(Configuration::serverValue(key).toString()));
        return;
    }
    // A value equal to the one held ends here, so repeated server replies cause no configChanged.
    if (Configuration::serverValue(key) == value)
        return;
    // Stored before the signal, because a directly connected slot may read the setting back while
    // the emit is still running.
    Configuration::storeServerValue(key, value);
    emit configChanged(name, value, companyId);
}

void ConfigurationManager::setAppValue(ConfigurationName name, const QVariant &value, uint companyId)
{
    Configuration::setAppValue(ConfigKey{keyName(name), companyId}, value, false);
}

QString ConfigurationManager::getTermsAndConditionsUrl() const
{
    return QStringLiteral(TMS_TERMS_AND_CONDITIONS_URL);
}

QString ConfigurationManager::getPrivacyPolicyUrl() const
{
    return QStringLiteral(TMS_PRIVACY_POLICY_URL);
}

bool ConfigurationManager::sessionOpen() const
{
    return m_sessionOpen;
}

void ConfigurationManager::setSessionOpen(bool open)
{
    m_sessionOpen = open;
}

QString ConfigurationManager::currentProfile() const
{
    // An empty m_profileName stands for the default profile.
    return m_profileName.isEmpty() ? defaultProfileName() : m_profileName;
}

QString ConfigurationManager::profileGroupOf(const QString &name) const
{
    if (name.isEmpty() || name == defaultProfileName())
        return defaultProfileGroup();
    // With a default group G, the profile "Test" lives in "G_Test". The two-argument arg() fills
    // both places in one pass, so a "%1" inside a profile name stays as it is.
    return QStringLiteral("%1%2").arg(defaultProfileGroup(), QLatin1Char('_') + name);
}

// The defaults must go in before loadProfileGroup: set afterwards, they would replace the values
// just read. The local ones pass true for withoutSave because the whole group is saved once at the
// end.
void ConfigurationManager::loadDefaults()
{
    setValue(ServerHost, QString(), 0, true);
    setValue(LastLogin, QString(), 0, true);
    setValue(BarcodePaperHeight, QStringLiteral("4.00"), 0, true);
    setValue(BarcodePaperWidth, QStringLiteral("2.00"), 0, true);
    setValue(BarcodePrinter, QString(), 0, true);

    setServerValue(TimeZone, QStringLiteral("America/Chicago"));
    setServerValue(MapProvider, QStringLiteral("google"));
    setServerValue(SmsEnabled, QStringLiteral("0"));
    setServerValue(EmailEnabled, QStringLiteral("0"));

    Configuration::loadProfileGroup();
    Configuration::saveProfileGroup();
}

void ConfigurationManager::setProfile(const QString &name)
{
    Configuration::clear();
    // An empty name and "Default" are both reduced to the empty text, so the default profile is
    // stored in one form only.
    m_profileName = (name.isEmpty() || name == defaultProfileName()) ? QString() : name;
    setAppValue(Profile, m_profileName);
    // The group has to be switched before loadDefaults, which loads and saves whichever group is
    // current.
    setProfileGroup(profileGroupOf(m_profileName));
    loadDefaults();

    // Release builds keep one profile: a named one is folded into the default group.
    const QCoreApplication *app = QCoreApplication::instance();
    // Only the presence of the property counts: one set to false is valid too. Without an
    // application object the folding is skipped.
    if (app && app->property(kReleaseModeProperty).isValid() && !m_profileName.isEmpty()) {
        Configuration::mergeIntoDefaultGroup();
        m_profileName = defaultProfileName();
        setAppValue(Profile, m_profileName);
        // Runs a second time so that the settings are read again after the merge.
        loadDefaults();
    }
}

QStringList ConfigurationManager::profiles() const
{
    // The caret limits the removal to the front, so a profile name that repeats the prefix text
    // further on stays whole. With a default group G, "G" is listed as "Default" and "G_Test" as
    // "Test".
    static const QRegularExpression prefix(QStringLiteral("^%1_").arg(defaultProfileGroup()));
    QStringList result;
    const QStringList groups = Configuration::groups();
    for (const QString &group : groups) {
        if (!group.startsWith(defaultProfileGroup()))
            continue;
        if (group == defaultProfileGroup())
            result.append(defaultProfileName());
        else
            result.append(QString(group).remove(prefix));
    }
    return result;
}

// An empty name or "Default" resolves to the default group, which is then the one removed. The
// current profile name stays unchanged in either case.
void ConfigurationManager::removeProfile(const QString &name)
{
    Configuration::removeGroup(profileGroupOf(name));
}

#include "moc_configurationmanager.cpp"
