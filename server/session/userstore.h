#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QVariantList>

#include <optional>

namespace standin {

class Database;

// The accounts, the tenants and who belongs to which tenant with which type
// and rights. Reads are served from memory once loaded; every write here
// drops what it may have changed. Thread-safe.
class UserStore
{
public:
    struct User
    {
        qint64 id = 0;
        QString email;
        QString passwordHash;
        QString firstName;
        QString lastName;
        bool twoFactor = false;
        bool mustChangePassword = false;
        bool policiesAccepted = true;
        bool staff = false;              // the service operator's own account
    };

    struct Tenant
    {
        QString id;
        QString name;
        QString mcNumber;
        QString dotNumber;
        QString timezone = QStringLiteral("America/Chicago");
        QString defaultEmailFrom;
        bool customerParseEnable = false;
        bool smsEnabled = false;
        bool emailEnabled = false;
        QString services = QStringLiteral("{}");   // JSON object of feature switches
        QString analyticsMeasurementId;
        QString analyticsApiSecret;               // stored enciphered (Base64)
    };

    struct Membership
    {
        QString tenantId;
        int userType = 0;
        QString rights;
    };

    explicit UserStore(const Database &database);

    std::optional<User> findByEmail(const QString &email) const;
    std::optional<User> findById(qint64 id) const;
    QList<Membership> memberships(qint64 userId) const;
    std::optional<Membership> membership(qint64 userId, const QString &tenantId) const;
    std::optional<Tenant> tenant(const QString &id) const;
    bool tenantExists(const QString &id) const;

    void setPasswordHash(qint64 userId, const QString &hash) const;   // also lifts a forced change
    void acceptPolicies(qint64 userId) const;

    void saveTenant(const Tenant &tenant) const;
    // Creates the account or updates the one with this e-mail; returns its id.
    qint64 saveUser(const User &user) const;
    void setMembership(qint64 userId, const Membership &membership) const;
    void clearMemberships(qint64 userId) const;
    // Ends the account's membership of one tenant.
    void removeMembership(qint64 userId, const QString &tenantId) const;

    // Forgets everything read so far (after the store was emptied behind our back).
    void clearCache() const;

private:
    static User readUser(const QVariantList &row);
    template <typename Key, typename Value, typename Load>
    std::optional<Value> cached(QHash<Key, Value> &cache, const Key &key, Load load) const;

    const Database &m_db;
    mutable QMutex m_mutex;
    mutable QHash<QString, User> m_usersByEmail;          // lower-cased e-mail
    mutable QHash<qint64, User> m_usersById;
    mutable QHash<qint64, QList<Membership>> m_memberships;
    mutable QHash<QString, Tenant> m_tenants;
    // Counts the writes: what a reader loaded before a write is not kept.
    mutable quint64 m_generation = 0;
};

} // namespace standin
