#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <memory>

class QRecursiveMutex;
class QSettings;

// The key of every stored setting: a name, optionally scoped to a company
// (companyId 0 means not scoped).
struct ConfigKey
{
    QString name;
    quint32 companyId = 0;

    friend bool operator==(const ConfigKey &a, const ConfigKey &b)
    {
        return a.companyId == b.companyId && a.name == b.name;
    }
    friend bool operator<(const ConfigKey &a, const ConfigKey &b)
    {
        const int order = QString::compare(a.name, b.name, Qt::CaseSensitive);
        return order < 0 || (order == 0 && a.companyId < b.companyId);
    }
};

// The settings store behind ConfigurationManager: named values in three layers.
// The application and profile layers are kept in "configuration.ini" in the
// application's local data folder; the server layer lives in memory only.
//
// configuration.ini:
//   [Velquor%20TMS]      the application group (the current profile's name)
//   [settings]           the default profile's values
//   [settings_<name>]    a named profile's values
// A value of company 7 is written under "<name>_7".
//
// Every operation holds one recursive lock, so a call from another thread is safe.
class Configuration
{
public:
    Configuration();
    virtual ~Configuration();

    Configuration(const Configuration &) = delete;
    Configuration &operator=(const Configuration &) = delete;

    // Application layer, then profile layer, then server layer; a key scoped to a
    // company falls back to company 0. A key present in a layer, even with an empty
    // or invalid value, hides the layers after it and stops the fall-back.
    QVariant value(const ConfigKey &key) const;
    QString stringValue(const ConfigKey &key) const;
    // The server layer's entry for exactly this key, no fall-back.
    QVariant serverValue(const ConfigKey &key) const;

    // Stores the value when it differs from the layer's entry (a change of type
    // counts), removes the key from the other layers and, unless withoutSave,
    // writes the layer's group at once.
    void setAppValue(const ConfigKey &key, const QVariant &value, bool withoutSave);
    void setProfileValue(const ConfigKey &key, const QVariant &value, bool withoutSave);
    // Stores unconditionally; removes the key from the persisted layers in memory only.
    void storeServerValue(const ConfigKey &key, const QVariant &value);

    void loadAppGroup();
    void saveAppGroup();
    void loadProfileGroup();
    void saveProfileGroup();

    // The top-level groups of the file.
    QStringList groups() const;
    // Empties a group of the file; the layers in memory stay as they are.
    void removeGroup(const QString &group);
    void setProfileGroup(const QString &group);
    QString profileGroup() const;
    // Empties all three layers.
    void clear();
    // Writes the current profile's values into the group "settings" and makes it
    // the profile group; keys that only that group had stay there.
    void mergeIntoDefaultGroup();

    QString filePath() const;

    // Grows with every change of a stored value, so readers on hot paths (the time
    // zone of every converted date-time) can keep what they derived from a value
    // until it changes.
    quint64 generation() const { return m_generation.load(std::memory_order_acquire); }

    // Names whose entries "<name>_<digits>" are read back as the name scoped to
    // company <digits>. Other entries are read back as written.
    void setCompanyScopedNames(const QSet<QString> &names);

    static QString defaultProfileGroup();

private:
    using Layer = QMap<ConfigKey, QVariant>;

    static bool isChange(const Layer &layer, const ConfigKey &key, const QVariant &value);
    bool applyChange(Layer &layer, const ConfigKey &key, const QVariant &value);
    void loadGroup(const QString &group, Layer &layer);
    void saveGroup(const QString &group, const Layer &layer);
    ConfigKey keyFromEntry(const QString &entry) const;
    static QString entryFromKey(const ConfigKey &key);
    void migrateOlderFile() const;

    QRecursiveMutex &m_mutex;
    QString m_filePath;
    QString m_profileGroup;
    std::unique_ptr<QSettings> m_iniSettings;
    QSet<QString> m_companyScopedNames;
    Layer m_appValues;
    Layer m_profileValues;
    Layer m_serverValues;
    std::atomic<quint64> m_generation = 0;
};
