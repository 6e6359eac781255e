#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace standin {

class Database;

// A tenant's server-side configuration: the configuration entries of the login
// reply, highlight rules, dashboard widgets and the map provider account
// (its password kept enciphered). Thread-safe.
class CompanySettings
{
public:
    explicit CompanySettings(const Database &database);

    // [{"name", "companyId", "value"}]
    QJsonArray config(const QString &tenant) const;
    void setConfig(const QString &tenant, const QString &name, qint64 companyId, const QString &value) const;

    QJsonArray highlights(const QString &tenant) const;
    void setHighlight(const QString &tenant, const QJsonObject &rule) const;

    // [{"name", "active", "userTypes"}]
    QJsonArray widgets(const QString &tenant) const;
    void setWidget(const QString &tenant, const QString &name, bool active, const QString &userTypes) const;

    // {"provider", "avoidTolls", "avoidHighways", "highwayOnly", "password" (enciphered),
    //  "closeBorders", "routingType"}
    QJsonObject mapSettings(const QString &tenant) const;
    void setMapSettings(const QString &tenant, const QJsonObject &settings) const;

private:
    const Database &m_db;
};

} // namespace standin
