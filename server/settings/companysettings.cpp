#include "server/settings/companysettings.h"

#include "server/http/jsonwriter.h"
#include "server/storage/database.h"

#include <QJsonDocument>
#include <QMap>
#include <QSqlQuery>

namespace standin {

CompanySettings::CompanySettings(const Database &database)
    : m_db(database)
{
}

CompanySettings::Cached CompanySettings::cached(QHash<QString, Cached> &cache, const QString &tenant,
                                                QJsonArray (CompanySettings::*load)(const QString &) const) const
{
    quint64 generation = 0;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = cache.constFind(tenant);
        if (it != cache.constEnd())
            return *it;
        generation = m_generation;
    }
    Cached loaded;
    loaded.items = (this->*load)(tenant);
    loaded.text = JsonWriter::write(loaded.items);
    QMutexLocker lock(&m_mutex);
    if (generation == m_generation)
        cache.insert(tenant, loaded);
    return loaded;
}

QJsonArray CompanySettings::config(const QString &tenant) const
{
    return cached(m_config, tenant, &CompanySettings::loadConfig).items;
}

QByteArray CompanySettings::configText(const QString &tenant) const
{
    return cached(m_config, tenant, &CompanySettings::loadConfig).text;
}

QByteArray CompanySettings::highlightsText(const QString &tenant) const
{
    return cached(m_highlights, tenant, &CompanySettings::loadHighlights).text;
}

QByteArray CompanySettings::widgetsText(const QString &tenant) const
{
    return cached(m_widgets, tenant, &CompanySettings::loadWidgets).text;
}

QString CompanySettings::companyValue(const QString &tenant, const QString &name) const
{
    quint64 generation = 0;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_companyValues.constFind(tenant);
        if (it != m_companyValues.constEnd())
            return it->value(name);
        generation = m_generation;
    }
    QHash<QString, QString> values;
    for (const QJsonValue &entry : config(tenant)) {
        const QJsonObject object = entry.toObject();
        const QString key = object.value(QStringLiteral("name")).toString();
        if (object.value(QStringLiteral("companyId")).toInteger() == 0 && !values.contains(key))
            values.insert(key, object.value(QStringLiteral("value")).toString());
    }
    QMutexLocker lock(&m_mutex);
    if (generation == m_generation)
        m_companyValues.insert(tenant, values);
    return values.value(name);
}

QString CompanySettings::companyValue(const QString &tenant, const QString &name, qint64 companyId) const
{
    if (companyId != 0) {
        for (const QJsonValue &entry : config(tenant)) {
            const QJsonObject object = entry.toObject();
            if (object.value(QStringLiteral("companyId")).toInteger() == companyId
                && object.value(QStringLiteral("name")).toString() == name)
                return object.value(QStringLiteral("value")).toString();
        }
    }
    return companyValue(tenant, name);
}

QJsonArray CompanySettings::highlights(const QString &tenant) const
{
    return cached(m_highlights, tenant, &CompanySettings::loadHighlights).items;
}

QJsonArray CompanySettings::widgets(const QString &tenant) const
{
    return cached(m_widgets, tenant, &CompanySettings::loadWidgets).items;
}

void CompanySettings::clearCache() const
{
    QMutexLocker lock(&m_mutex);
    ++m_generation;
    m_config.clear();
    m_highlights.clear();
    m_widgets.clear();
    m_companyValues.clear();
}

QJsonArray CompanySettings::loadConfig(const QString &tenant) const
{
    QJsonArray out;
    const QList<QVariantList> rows = m_db.rows(QStringLiteral("SELECT name, company_id, value FROM settings "
                                                              "WHERE tenant_id = ? ORDER BY company_id, name"),
                                               {tenant});
    for (const QVariantList &row : rows) {
        out.append(QJsonObject{{QStringLiteral("name"), row[0].toString()},
                               {QStringLiteral("companyId"), row[1].toLongLong()},
                               {QStringLiteral("value"), row[2].toString()}});
    }
    return out;
}

void CompanySettings::setConfig(const QString &tenant, const QString &name, qint64 companyId,
                                const QString &value) const
{
    m_db.exec(QStringLiteral("INSERT INTO settings (tenant_id, name, company_id, value) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (tenant_id, name, company_id) DO UPDATE SET value = excluded.value"),
              {tenant, name, companyId, value});
    clearCache();
}

void CompanySettings::setConfigEntries(const QString &tenant, const QJsonArray &entries) const
{
    m_db.transaction([&] {
        for (const QJsonValue &value : entries) {
            const QJsonObject entry = value.toObject();
            m_db.exec(QStringLiteral("INSERT INTO settings (tenant_id, name, company_id, value) VALUES (?, ?, ?, ?) "
                                     "ON CONFLICT (tenant_id, name, company_id) DO UPDATE SET value = excluded.value"),
                      {tenant, entry.value(QStringLiteral("name")).toString(),
                       entry.value(QStringLiteral("companyId")).toInteger(),
                       entry.value(QStringLiteral("value")).toString()});
        }
    });
    clearCache();
}

QJsonArray CompanySettings::loadHighlights(const QString &tenant) const
{
    QJsonArray out;
    const QList<QVariantList> rows =
        m_db.rows(QStringLiteral("SELECT rule FROM highlights WHERE tenant_id = ? ORDER BY name"), {tenant});
    for (const QVariantList &row : rows)
        out.append(QJsonDocument::fromJson(row[0].toString().toUtf8()).object());
    return out;
}

void CompanySettings::setHighlight(const QString &tenant, const QJsonObject &rule) const
{
    m_db.exec(QStringLiteral("INSERT INTO highlights (tenant_id, name, rule) VALUES (?, ?, ?) "
                             "ON CONFLICT (tenant_id, name) DO UPDATE SET rule = excluded.rule"),
              {tenant, rule.value(QStringLiteral("name")).toString(),
               QString::fromUtf8(QJsonDocument(rule).toJson(QJsonDocument::Compact))});
    clearCache();
}

QJsonArray CompanySettings::highlightSets(const QString &tenant) const
{
    QJsonArray out;
    const QList<QVariantList> rows =
        m_db.rows(QStringLiteral("SELECT id, name FROM highlight_sets WHERE tenant_id = ? ORDER BY id"), {tenant});
    for (const QVariantList &row : rows)
        out.append(QJsonObject{{QStringLiteral("id"), row[0].toLongLong()}, {QStringLiteral("name"), row[1].toString()}});
    return out;
}

QJsonObject CompanySettings::createHighlightSet(const QString &tenant, const QString &name) const
{
    QSqlQuery query =
        m_db.exec(QStringLiteral("INSERT INTO highlight_sets (tenant_id, name) VALUES (?, ?)"), {tenant, name});
    return {{QStringLiteral("id"), query.lastInsertId().toLongLong()}, {QStringLiteral("name"), name}};
}

bool CompanySettings::hasHighlightSet(const QString &tenant, qint64 id) const
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM highlight_sets WHERE id = ? AND tenant_id = ?"),
                       {id, tenant})
               .toInt()
           > 0;
}

bool CompanySettings::deleteHighlightSet(const QString &tenant, qint64 id) const
{
    bool deleted = false;
    m_db.transaction([&] {
        if (!hasHighlightSet(tenant, id))
            return;
        m_db.exec(QStringLiteral("DELETE FROM highlight_set_rules WHERE set_id = ?"), {id});
        m_db.exec(QStringLiteral("DELETE FROM highlight_sets WHERE id = ? AND tenant_id = ?"), {id, tenant});
        deleted = true;
    });
    return deleted;
}

std::optional<QJsonArray> CompanySettings::highlightSetRules(const QString &tenant, qint64 id) const
{
    if (!hasHighlightSet(tenant, id))
        return std::nullopt;
    QMap<QString, QJsonObject> rules;
    for (const QJsonValue &value : highlights(tenant)) {
        QJsonObject rule = value.toObject();
        rule.insert(QStringLiteral("override"), false);
        rules.insert(rule.value(QStringLiteral("name")).toString(), rule);
    }
    const QList<QVariantList> rows =
        m_db.rows(QStringLiteral("SELECT rule FROM highlight_set_rules WHERE set_id = ? ORDER BY name"), {id});
    for (const QVariantList &row : rows) {
        QJsonObject rule = QJsonDocument::fromJson(row[0].toString().toUtf8()).object();
        rule.insert(QStringLiteral("override"), true);
        rules.insert(rule.value(QStringLiteral("name")).toString(), rule);
    }
    QJsonArray out;
    for (const QJsonObject &rule : std::as_const(rules))
        out.append(rule);
    return out;
}

bool CompanySettings::replaceHighlightSetRules(const QString &tenant, qint64 id, const QJsonArray &rules) const
{
    bool replaced = false;
    m_db.transaction([&] {
        if (!hasHighlightSet(tenant, id))
            return;
        m_db.exec(QStringLiteral("DELETE FROM highlight_set_rules WHERE set_id = ?"), {id});
        for (const QJsonValue &value : rules) {
            const QJsonObject rule = value.toObject();
            m_db.exec(QStringLiteral("INSERT INTO highlight_set_rules (set_id, name, rule) VALUES (?, ?, ?) "
                                     "ON CONFLICT (set_id, name) DO UPDATE SET rule = excluded.rule"),
                      {id, rule.value(QStringLiteral("name")).toString(),
                       QString::fromUtf8(QJsonDocument(rule).toJson(QJsonDocument::Compact))});
        }
        replaced = true;
    });
    return replaced;
}

QJsonArray CompanySettings::loadWidgets(const QString &tenant) const
{
    QJsonArray out;
    const QList<QVariantList> rows = m_db.rows(
        QStringLiteral("SELECT name, active, user_types FROM widgets WHERE tenant_id = ? ORDER BY name"), {tenant});
    for (const QVariantList &row : rows) {
        out.append(QJsonObject{{QStringLiteral("name"), row[0].toString()},
                               {QStringLiteral("active"), row[1].toBool()},
                               {QStringLiteral("userTypes"), row[2].toString()}});
    }
    return out;
}

void CompanySettings::setWidget(const QString &tenant, const QString &name, bool active,
                                const QString &userTypes) const
{
    m_db.exec(QStringLiteral("INSERT INTO widgets (tenant_id, name, active, user_types) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (tenant_id, name) DO UPDATE SET active = excluded.active, "
                             "user_types = excluded.user_types"),
              {tenant, name, int(active), userTypes});
    clearCache();
}

void CompanySettings::replaceWidgets(const QString &tenant, const QJsonArray &widgets) const
{
    m_db.transaction([&]() {
        m_db.exec(QStringLiteral("DELETE FROM widgets WHERE tenant_id = ?"), {tenant});
        for (const QJsonValue &value : widgets) {
            const QJsonObject widget = value.toObject();
            m_db.exec(QStringLiteral("INSERT INTO widgets (tenant_id, name, active, user_types) VALUES (?, ?, ?, ?) "
                                     "ON CONFLICT (tenant_id, name) DO UPDATE SET active = excluded.active, "
                                     "user_types = excluded.user_types"),
                      {tenant, widget.value(QStringLiteral("name")).toString(),
                       int(widget.value(QStringLiteral("active")).toBool()),
                       widget.value(QStringLiteral("userTypes")).toString()});
        }
    });
    clearCache();
}

QJsonObject CompanySettings::mapSettings(const QString &tenant) const
{
    QSqlQuery query = m_db.exec(QStringLiteral("SELECT provider, avoid_tolls, avoid_highways, highway_only, password, "
                                               "close_borders, routing_type FROM map_settings WHERE tenant_id = ?"),
                                {tenant});
    if (!query.next())
        return {};
    return {{QStringLiteral("provider"), query.value(0).toString()},
            {QStringLiteral("avoidTolls"), query.value(1).toBool()},
            {QStringLiteral("avoidHighways"), query.value(2).toBool()},
            {QStringLiteral("highwayOnly"), query.value(3).toBool()},
            {QStringLiteral("password"), query.value(4).toString()},
            {QStringLiteral("closeBorders"), query.value(5).toBool()},
            {QStringLiteral("routingType"), query.value(6).toString()}};
}

void CompanySettings::setMapSettings(const QString &tenant, const QJsonObject &s) const
{
    m_db.exec(QStringLiteral("INSERT INTO map_settings (tenant_id, provider, avoid_tolls, avoid_highways, "
                             "highway_only, password, close_borders, routing_type) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT (tenant_id) DO UPDATE SET provider = excluded.provider, "
                             "avoid_tolls = excluded.avoid_tolls, avoid_highways = excluded.avoid_highways, "
                             "highway_only = excluded.highway_only, password = excluded.password, "
                             "close_borders = excluded.close_borders, routing_type = excluded.routing_type"),
              {tenant, s.value(QStringLiteral("provider")).toString(QStringLiteral("google")),
               int(s.value(QStringLiteral("avoidTolls")).toBool()),
               int(s.value(QStringLiteral("avoidHighways")).toBool()),
               int(s.value(QStringLiteral("highwayOnly")).toBool()), s.value(QStringLiteral("password")).toString(),
               int(s.value(QStringLiteral("closeBorders")).toBool()),
               s.value(QStringLiteral("routingType")).toString(QStringLiteral("Practical"))});
}

} // namespace standin
