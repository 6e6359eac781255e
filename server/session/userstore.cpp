#include "server/session/userstore.h"

#include "server/storage/database.h"

#include <QSqlQuery>

namespace standin {

namespace {

const char kUserColumns[] =
    "SELECT id, email, password_hash, first_name, last_name, two_factor, must_change_password, "
    "policies_accepted FROM users ";

} // namespace

UserStore::UserStore(const Database &database)
    : m_db(database)
{
}

UserStore::User UserStore::readUser(const QSqlQuery &query)
{
    User user;
    user.id = query.value(0).toLongLong();
    user.email = query.value(1).toString();
    user.passwordHash = query.value(2).toString();
    user.firstName = query.value(3).toString();
    user.lastName = query.value(4).toString();
    user.twoFactor = query.value(5).toBool();
    user.mustChangePassword = query.value(6).toBool();
    user.policiesAccepted = query.value(7).toBool();
    return user;
}

std::optional<UserStore::User> UserStore::findByEmail(const QString &email) const
{
    QSqlQuery query = m_db.exec(QLatin1String(kUserColumns) + QStringLiteral("WHERE email = ?"), {email.trimmed()});
    if (!query.next())
        return std::nullopt;
    return readUser(query);
}

std::optional<UserStore::User> UserStore::findById(qint64 id) const
{
    QSqlQuery query = m_db.exec(QLatin1String(kUserColumns) + QStringLiteral("WHERE id = ?"), {id});
    if (!query.next())
        return std::nullopt;
    return readUser(query);
}

QList<UserStore::Membership> UserStore::memberships(qint64 userId) const
{
    QList<Membership> out;
    QSqlQuery query = m_db.exec(QStringLiteral("SELECT tenant_id, user_type, rights FROM user_tenants "
                                               "WHERE user_id = ? ORDER BY tenant_id"),
                                {userId});
    while (query.next())
        out.append({query.value(0).toString(), query.value(1).toInt(), query.value(2).toString()});
    return out;
}

std::optional<UserStore::Membership> UserStore::membership(qint64 userId, const QString &tenantId) const
{
    QSqlQuery query = m_db.exec(QStringLiteral("SELECT tenant_id, user_type, rights FROM user_tenants "
                                               "WHERE user_id = ? AND tenant_id = ?"),
                                {userId, tenantId});
    if (!query.next())
        return std::nullopt;
    return Membership{query.value(0).toString(), query.value(1).toInt(), query.value(2).toString()};
}

std::optional<UserStore::Tenant> UserStore::tenant(const QString &id) const
{
    QSqlQuery query = m_db.exec(
        QStringLiteral("SELECT id, name, mc_number, dot_number, timezone, default_email_from, "
                       "customer_parse_enable, sms_enabled, email_enabled, services, ga_measurement_id, "
                       "ga_api_secret FROM tenants WHERE id = ?"),
        {id});
    if (!query.next())
        return std::nullopt;
    Tenant t;
    t.id = query.value(0).toString();
    t.name = query.value(1).toString();
    t.mcNumber = query.value(2).toString();
    t.dotNumber = query.value(3).toString();
    t.timezone = query.value(4).toString();
    t.defaultEmailFrom = query.value(5).toString();
    t.customerParseEnable = query.value(6).toBool();
    t.smsEnabled = query.value(7).toBool();
    t.emailEnabled = query.value(8).toBool();
    t.services = query.value(9).toString();
    t.analyticsMeasurementId = query.value(10).toString();
    t.analyticsApiSecret = query.value(11).toString();
    return t;
}

bool UserStore::tenantExists(const QString &id) const
{
    return m_db.scalar(QStringLiteral("SELECT 1 FROM tenants WHERE id = ?"), {id}).isValid();
}

void UserStore::setPasswordHash(qint64 userId, const QString &hash) const
{
    m_db.exec(QStringLiteral("UPDATE users SET password_hash = ?, must_change_password = 0 WHERE id = ?"),
              {hash, userId});
}

void UserStore::acceptPolicies(qint64 userId) const
{
    m_db.exec(QStringLiteral("UPDATE users SET policies_accepted = 1 WHERE id = ?"), {userId});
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
}

qint64 UserStore::saveUser(const User &u) const
{
    m_db.exec(QStringLiteral(
                  "INSERT INTO users (email, password_hash, first_name, last_name, two_factor, "
                  "must_change_password, policies_accepted) VALUES (?, ?, ?, ?, ?, ?, ?) "
                  "ON CONFLICT (email) DO UPDATE SET password_hash = excluded.password_hash, "
                  "first_name = excluded.first_name, last_name = excluded.last_name, "
                  "two_factor = excluded.two_factor, must_change_password = excluded.must_change_password, "
                  "policies_accepted = excluded.policies_accepted"),
              {u.email.trimmed(), u.passwordHash, u.firstName, u.lastName, int(u.twoFactor),
               int(u.mustChangePassword), int(u.policiesAccepted)});
    return m_db.scalar(QStringLiteral("SELECT id FROM users WHERE email = ?"), {u.email.trimmed()}).toLongLong();
}

void UserStore::setMembership(qint64 userId, const Membership &m) const
{
    m_db.exec(QStringLiteral("INSERT INTO user_tenants (user_id, tenant_id, user_type, rights) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (user_id, tenant_id) DO UPDATE SET user_type = excluded.user_type, "
                             "rights = excluded.rights"),
              {userId, m.tenantId, m.userType, m.rights});
}

void UserStore::clearMemberships(qint64 userId) const
{
    m_db.exec(QStringLiteral("DELETE FROM user_tenants WHERE user_id = ?"), {userId});
}

} // namespace standin
