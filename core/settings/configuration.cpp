/*
 * Keeps settings in three in-memory maps and mirrors two of them into an INI file. The constructor
 * finds the path, takes over an older file if needed and opens QSettings, but fills no layer:
 * loadAppGroup() and loadProfileGroup() do that. Application and profile values go through
 * applyChange(), which keeps a key in one layer at most and raises the generation counter;
 * saveGroup() then writes the whole layer. Methods call one another while holding the process-wide
 * mutex, so it must be recursive.
 */
#include "core/settings/configuration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr char kFileName[] = "configuration.ini";
constexpr char kDefaultGroup[] = "settings";
constexpr char kApplicationName[] = "Velquor TMS";
constexpr char kFormerApplicationName[] = "Oxmere TMS";
// Section names as QSettings writes them, with a space as %20, because migrateOlderFile() replaces
// them in the raw bytes of the file.
constexpr char kFormerSection[] = "[Oxmere%20TMS]";
constexpr char kSection[] = "[Velquor%20TMS]";

// One lock for the whole process, never destroyed: the store may be used until exit.
QRecursiveMutex &configurationMutex()
{
    static auto *mutex = new QRecursiveMutex;
    return *mutex;
}

} // namespace

Configuration::Configuration()
    : m_mutex(configurationMutex())
{
    QMutexLocker locker(&m_mutex);
    // This folder contains the application name, so that name must be set before the object is
    // created.
    m_filePath = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QDir::separator()
                 + QLatin1String(kFileName);
    // Runs before QSettings is created, so that it opens the file already taken over.
    migrateOlderFile();
    m_profileGroup = defaultProfileGroup();
    m_iniSettings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
}

Configuration::~Configuration()
{
    QMutexLocker locker(&m_mutex);
    // Destroying QSettings writes pending changes. Done here, that still happens under the lock,
    // which is released before the members are destroyed.
    m_iniSettings.reset();
}

QString Configuration::defaultProfileGroup()
{
    return QLatin1String(kDefaultGroup);
}

QString Configuration::filePath() const
{
    QMutexLocker locker(&m_mutex);
    return m_filePath;
}

// Must be called before loading: keyFromEntry() consults these names, so an entry "x_7" loaded
// earlier stays a company 0 key named "x_7".
void Configuration::setCompanyScopedNames(const QSet<QString> &names)
{
    QMutexLocker locker(&m_mutex);
    m_companyScopedNames = names;
}

QVariant Configuration::value(const ConfigKey &key) const
{
    QMutexLocker locker(&m_mutex);
    for (const Layer *layer : {&m_appValues, &m_profileValues, &m_serverValues}) {
        const auto found = layer->constFind(key);
        if (found != layer->constEnd())
            return found.value();
    }
    // A key {name, 7} found in no layer is asked again as {name, 0}, and that second call cannot
    // recurse further.
    if (key.companyId != 0)
        return value(ConfigKey{key.name, 0});
    return QVariant();
}

QString Configuration::stringValue(const ConfigKey &key) const
{
    return value(key).toString();
}

QVariant Configuration::serverValue(const ConfigKey &key) const
{
    QMutexLocker locker(&m_mutex);
    return m_serverValues.value(key);
}

bool Configuration::isChange(const Layer &layer, const ConfigKey &key, const QVariant &value)
{
    // An absent key reads as an invalid QVariant, so setting an invalid value there is no change.
    // The type test catches int 5 over double 5.0, which compare equal.
    const QVariant current = layer.value(key);
    return current != value || current.metaType() != value.metaType();
}

bool Configuration::applyChange(Layer &layer, const ConfigKey &key, const QVariant &value)
{
    if (!isChange(layer, key, value))
        return false;
    layer.insert(key, value);
    // Without this, a new profile value would stay hidden behind an older application value, since
    // value() asks that layer first.
    for (Layer *other : {&m_appValues, &m_profileValues, &m_serverValues}) {
        if (other != &layer)
            other->remove(key);
    }
    m_generation.fetch_add(1, std::memory_order_release);
    return true;
}

void Configuration::setAppValue(const ConfigKey &key, const QVariant &value, bool withoutSave)
{
    QMutexLocker locker(&m_mutex);
    if (applyChange(m_appValues, key, value) && !withoutSave)
        saveAppGroup();
}

void Configuration::setProfileValue(const ConfigKey &key, const QVariant &value, bool withoutSave)
{
    QMutexLocker locker(&m_mutex);
    if (applyChange(m_profileValues, key, value) && !withoutSave)
        saveProfileGroup();
}

void Configuration::storeServerValue(const ConfigKey &key, const QVariant &value)
{
    QMutexLocker locker(&m_mutex);
    // There is no isChange() test here, so an equal value raises the counter too. The file keeps
    // its entry for the key, and a later load of that group takes the key back out of the server
    // layer.
    m_serverValues.insert(key, value);
    m_appValues.remove(key);
    m_profileValues.remove(key);
    m_generation.fetch_add(1, std::memory_order_release);
}

void Configuration::loadAppGroup()
{
    QMutexLocker locker(&m_mutex);
    loadGroup(QCoreApplication::applicationName(), m_appValues);
}

void Configuration::saveAppGroup()
{
    QMutexLocker locker(&m_mutex);
    saveGroup(QCoreApplication::applicationName(), m_appValues);
}

void Configuration::loadProfileGroup()
{
    QMutexLocker locker(&m_mutex);
    loadGroup(m_profileGroup, m_profileValues);
}

void Configuration::saveProfileGroup()
{
    QMutexLocker locker(&m_mutex);
    saveGroup(m_profileGroup, m_profileValues);
}

// Merges the file's entries into the layer without emptying it first: values of a group loaded
// earlier remain unless this one has the same key.
void Configuration::loadGroup(const QString &group, Layer &layer)
{
    m_iniSettings->beginGroup(group);
    const QStringList entries = m_iniSettings->childKeys();
    for (const QString &entry : entries)
        applyChange(layer, keyFromEntry(entry), m_iniSettings->value(entry));
    m_iniSettings->endGroup();
}

// Adds and overwrites only: an entry whose key is no longer in the layer stays in the file until
// removeGroup() empties the group.
void Configuration::saveGroup(const QString &group, const Layer &layer)
{
    m_iniSettings->beginGroup(group);
    for (auto it = layer.constBegin(); it != layer.constEnd(); ++it)
        m_iniSettings->setValue(entryFromKey(it.key()), it.value());
    m_iniSettings->endGroup();
    m_iniSettings->sync();
}

QString Configuration::entryFromKey(const ConfigKey &key)
{
    if (key.companyId == 0)
        return key.name;
    return key.name + QStringLiteral("_%1").arg(key.companyId);
}

ConfigKey Configuration::keyFromEntry(const QString &entry) const
{
    // "<name>_<company>" of a known setting name, the company written as we write it:
    // decimal, no leading zero, not 0.
    const qsizetype separator = entry.lastIndexOf(QLatin1Char('_'));
    // The last underscore splits, so "grid_width_12" gives "grid_width" and 12. "_7", "x_" and
    // "x_07" stay whole; read as company 7, "x_07" would be saved back under another entry, "x_7".
    if (separator <= 0 || separator + 1 >= entry.size() || entry.at(separator + 1) == QLatin1Char('0'))
        return ConfigKey{entry, 0};
    const QStringView digits = QStringView(entry).mid(separator + 1);
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return ConfigKey{entry, 0};
    }
    const QString name = entry.left(separator);
    if (!m_companyScopedNames.contains(name))
        return ConfigKey{entry, 0};
    bool ok = false;
    // Fails above 4294967295; the entry then keeps its full text as the name.
    const uint companyId = digits.toUInt(&ok);
    if (!ok)
        return ConfigKey{entry, 0};
    return ConfigKey{name, companyId};
}

QStringList Configuration::groups() const
{
    QMutexLocker locker(&m_mutex);
    return m_iniSettings->childGroups();
}

void Configuration::removeGroup(const QString &group)
{
    QMutexLocker locker(&m_mutex);
    m_iniSettings->beginGroup(group);
    // Without a key name, remove() deletes everything in the group opened above, so beginGroup()
    // has to come first.
    m_iniSettings->remove(QString());
    m_iniSettings->endGroup();
    m_iniSettings->sync();
}

// Switches the group only. The profile values in memory stay, and the next saveProfileGroup()
// writes them into the new group.
void Configuration::setProfileGroup(const QString &group)
{
    QMutexLocker locker(&m_mutex);
    m_profileGroup = group;
}

QString Configuration::profileGroup() const
{
    QMutexLocker locker(&m_mutex);
    return m_profileGroup;
}

void Configuration::clear()
{
    QMutexLocker locker(&m_mutex);
    m_appValues.clear();
    m_profileValues.clear();
    m_serverValues.clear();
    m_generation.fetch_add(1, std::memory_order_release);
}

void Configuration::mergeIntoDefaultGroup()
{
    QMutexLocker locker(&m_mutex);
    // loadProfileGroup() writes the default group's entries into m_profileValues, so the copy is
    // taken first and put back before saving. With a=1 in the profile and a=2, b=3 in the file's
    // default group, the file ends with a=1, b=3.
    const Layer profile = m_profileValues;
    m_profileGroup = defaultProfileGroup();
    loadProfileGroup();
    m_profileValues = profile;
    // The assignment above bypasses applyChange(), so the counter is raised here for readers that
    // cache derived values.
    m_generation.fetch_add(1, std::memory_order_release);
    saveProfileGroup();
}

void Configuration::migrateOlderFile() const
{
    if (QCoreApplication::applicationName() != QLatin1String(kApplicationName))
        return;
    // An existing file is left alone, so settings already saved under the current name are not
    // overwritten by older ones.
    if (QFile::exists(QDir::toNativeSeparators(m_filePath)))
        return;

    // The former program's folder beside ours. Only the application's own folder is
    // renamed: the path above it (a user name, a temporary folder) stays as it is.
    const QFileInfo folder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    QString olderFolder = folder.fileName();
    olderFolder.replace(QLatin1String(kApplicationName), QLatin1String(kFormerApplicationName));
    QFile older(folder.path() + QDir::separator() + olderFolder + QDir::separator() + QLatin1String(kFileName));
    if (!older.exists())
        return;

    // On a first start the new folder does not exist yet.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QFile current(m_filePath);
    if (!current.open(QIODevice::WriteOnly))
        return;
    // An empty or half-written file would stop every later attempt: remove it, so the
    // older settings are taken over at the next start instead of being lost.
    if (!older.open(QIODevice::ReadOnly)) {
        current.remove();
        return;
    }
    QByteArray content = older.readAll();
    // loadAppGroup() opens the section named after the running application; under the former
    // section name its values would not be found.
    content.replace(kFormerSection, kSection);
    // A short write or a failed flush, as on a full disk, counts as failure. The older file is
    // only read, so it is still there for the next attempt.
    const bool written = current.write(content) == content.size() && current.flush();
    current.close();
    older.close();
    if (!written)
        current.remove();
}
