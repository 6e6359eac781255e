#include "server/session/userstore.h"

#include "server/storage/database.h"


namespace standin {

namespace {

const char kUserColumns[] =
    "SELECT id, email, password_hash, first_name, last_name, two_factor, must_change_password, "
    "policies_accepted, staff FROM users ";

} // namespace

UserStore::UserStore(const Database &database)
    : m_db(database)
{
}

UserStore::User UserStore::readUser(const QVariantList &row)
{
    User user;
    user.id = row[0].toLongLong();
    user.email = row[1].toString();
    user.passwordHash = row[2].toString();
    user.firstName = row[3].toString();
    user.lastName = row[4].toString();
    user.twoFactor = row[5].toBool();
    user.mustChangePassword = row[6].toBool();
    user.policiesAccepted = row[7].toBool();
    user.staff = row[8].toBool();
    return user;
}

// What the cache holds under `key`, else what `load` reads (kept, unless a
// write came between the read and now: the cache then holds nothing older).
template <typename Key, typename Value, typename Load>
std::optional<Value> UserStore::cached(QHash<Key, Value> &cache, const Key &key, Load load) const
{
    quint64 generation = 0;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
        generation = m_generation;
    }
    const std::optional<Value> loaded = load();
    QMutexLocker lock(&m_mutex);
    if (loaded && generation == m_generation)
        cache.insert(key, *loaded);
    return loaded;
}

std::optional<UserStore::User> UserStore::findByEmail(const QString &email) const
{
    return cached(m_usersByEmail, email.trimmed().toLower(), [&]() -> std::optional<User> {
        const auto row = m_db.row(QLatin1String(kUserColumns) + QStringLiteral("WHERE email = ?"), {email.trimmed()});
        return row ? std::optional<User>(readUser(*row)) : std::nullopt;
    });
}

std::optional<UserStore::User> UserStore::findById(qint64 id) const
{
    return cached(m_usersById, id, [&]() -> std::optional<User> {
        const auto row = m_db.row(QLatin1String(kUserColumns) + QStringLiteral("WHERE id = ?"), {id});
        return row ? std::optional<User>(readUser(*row)) : std::nullopt;
    });
}

QList<UserStore::Membership> UserStore::memberships(qint64 userId) const
{
    return *cached(m_memberships, userId, [&]() -> std::optional<QList<Membership>> {
        QList<Membership> out;
        const QList<QVariantList> rows = m_db.rows(QStringLiteral("SELECT tenant_id, user_type, rights FROM user_tenants "
                                                                  "WHERE user_id = ? ORDER BY tenant_id"),
                                                   {userId});
        for (const QVariantList &row : rows)
            out.append({row[0].toString(), row[1].toInt(), row[2].toString()});
        return out;
    });
}

std::optional<UserStore::Membership> UserStore::membership(qint64 userId, const QString &tenantId) const
{
    for (const Membership &m : memberships(userId)) {
        if (m.tenantId == tenantId)
            return m;
    }
    return std::nullopt;
}

std::optional<UserStore::Tenant> UserStore::tenant(const QString &id) const
{
    return cached(m_tenants, id, [&]() -> std::optional<Tenant> {
        const auto row = m_db.row(
            QStringLiteral("SELECT id, name, mc_number, dot_number, timezone, default_email_from, "
                           "customer_parse_enable, sms_enabled, email_enabled, services, ga_measurement_id, "
                           "ga_api_secret FROM tenants WHERE id = ?"),
            {id});
        if (!row)
            return std::nullopt;
        const QVariantList &r = *row;
        Tenant t;
        t.id = r[0].toString();
        t.name = r[1].toString();
        t.mcNumber = r[2].toString();
        t.dotNumber = r[3].toString();
        t.timezone = r[4].toString();
        t.defaultEmailFrom = r[5].toString();
        t.customerParseEnable = r[6].toBool();
        t.smsEnabled = r[7].toBool();
        t.emailEnabled = r[8].toBool();
        t.services = r[9].toString();
        t.analyticsMeasurementId = r[10].toString();
        t.analyticsApiSecret = r[11].toString();
        return t;
    });
}

bool UserStore::tenantExists(const QString &id) const
{
    return tenant(id).has_value();
}

void UserStore::clearCache() const
{
    QMutexLocker lock(&m_mutex);
    ++m_generation;
    m_usersByEmail.clear();
    m_usersById.clear();
    m_memberships.clear();
    m_tenants.clear();
}

void UserStore::setPasswordHash(qint64 userId, const QString &hash) const
{
    m_db.exec(QStringLiteral("UPDATE users SET password_hash = ?, must_change_password = 0 WHERE id = ?"),
              {hash, userId});
    clearCache();
}

void UserStore::acceptPolicies(qint64 userId) const
{
    m_db.exec(QStringLiteral("UPDATE users SET policies_accepted = 1 WHERE id = ?"), {userId});
    clearCache();
}

void UserStore::saveTenant(const Tenant &t) const
{
    m_db.exec(QStringLiteral(
                  "INSERT INTO tenants (id, name, mc_number, dot_number, timezone, default_email_from, "
                  "customer_parse_enable, sms_enabled, email_enabled, services, ga_measurement_id, ga_api_secret) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                  "ON CONFLICT (id) DO UPDATE SET name = excluded.name, mc_number = excluded.mc_number, "
                  "dot_number = excluded.dot_number, timezone = excluded.timezone, "
                  "default_email_from = excluded.default_email_from, "
                  "customer_parse_enable = excluded.customer_parse_enable, sms_enabled = excluded.sms_enabled, "
                  "email_enabled = excluded.email_enabled, services = excluded.services, "
                  "ga_measurement_id = excluded.ga_measurement_id, ga_api_secret = excluded.ga_api_secret"),
              {t.id, t.name, t.mcNumber, t.dotNumber, t.timezone, t.defaultEmailFrom, int(t.customerParseEnable),
               int(t.smsEnabled), int(t.emailEnabled), t.services, t.analyticsMeasurementId,
               t.analyticsApiSecret});
    clearCache();
}

qint64 UserStore::saveUser(const User &u) const
{
    m_db.exec(QStringLiteral(
                  "INSERT INTO users (email, password_hash, first_name, last_name, two_factor, "
                  "must_change_password, policies_accepted, staff) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                  "ON CONFLICT (email) DO UPDATE SET password_hash = excluded.password_hash, "
                  "first_name = excluded.first_name, last_name = excluded.last_name, "
                  "two_factor = excluded.two_factor, must_change_password = excluded.must_change_password, "
                  "policies_accepted = excluded.policies_accepted, staff = excluded.staff"),
              {u.email.trimmed(), u.passwordHash, u.firstName, u.lastName, int(u.twoFactor),
               int(u.mustChangePassword), int(u.policiesAccepted), int(u.staff)});
    const qint64 id = m_db.scalar(QStringLiteral("SELECT id FROM users WHERE email = ?"), {u.email.trimmed()}).toLongLong();
    clearCache();
    return id;
}

void UserStore::setMembership(qint64 userId, const Membership &m) const
{
    m_db.exec(QStringLiteral("INSERT INTO user_tenants (user_id, tenant_id, user_type, rights) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (user_id, tenant_id) DO UPDATE SET user_type = excluded.user_type, "
                             "rights = excluded.rights"),
              {userId, m.tenantId, m.userType, m.rights});
    clearCache();
}

void UserStore::clearMemberships(qint64 userId) const
{
    m_db.exec(QStringLiteral("DELETE FROM user_tenants WHERE user_id = ?"), {userId});
    clearCache();
}

void UserStore::removeMembership(qint64 userId, const QString &tenantId) const
{
    m_db.exec(QStringLiteral("DELETE FROM user_tenants WHERE user_id = ? AND tenant_id = ?"), {userId, tenantId});
    clearCache();
}

} // namespace standin
