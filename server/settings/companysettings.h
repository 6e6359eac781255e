#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <optional>

namespace standin {

class Database;

// A tenant's server-side configuration: the configuration entries of the login
// reply, highlight rules, dashboard widgets and the map provider account
// (its password kept enciphered). The three lists of the login reply are kept
// in memory once read; writes here drop them. Thread-safe.
class CompanySettings
{
public:
    explicit CompanySettings(const Database &database);

    // [{"name", "companyId", "value"}]
    QJsonArray config(const QString &tenant) const;
    // The compact JSON text of config(), highlights() and widgets(), kept with them.
    QByteArray configText(const QString &tenant) const;
    QByteArray highlightsText(const QString &tenant) const;
    QByteArray widgetsText(const QString &tenant) const;
    // The value of the company-wide entry (companyId 0) of that name; a null
    // text when there is none.
    QString companyValue(const QString &tenant, const QString &name) const;
    // The value of that name for an invoicing company: its own entry, else the
    // company-wide one; a null text when there is neither.
    QString companyValue(const QString &tenant, const QString &name, qint64 companyId) const;
    void setConfig(const QString &tenant, const QString &name, qint64 companyId, const QString &value) const;
    // Stores every entry ({"name", "companyId", "value" text}) in one transaction.
    void setConfigEntries(const QString &tenant, const QJsonArray &entries) const;

    QJsonArray highlights(const QString &tenant) const;
    void setHighlight(const QString &tenant, const QJsonObject &rule) const;

    // Highlight presets: [{"id", "name"}] in creation order.
    QJsonArray highlightSets(const QString &tenant) const;
    QJsonObject createHighlightSet(const QString &tenant, const QString &name) const;
    // False when the tenant has no such preset.
    bool deleteHighlightSet(const QString &tenant, qint64 id) const;
    // The company rules with "override" false, each replaced by the preset's own
    // rule (with "override" true) where it has one; nothing for an unknown preset.
    std::optional<QJsonArray> highlightSetRules(const QString &tenant, qint64 id) const;
    // Makes `rules` the preset's whole set of overrides; false for an unknown preset.
    bool replaceHighlightSetRules(const QString &tenant, qint64 id, const QJsonArray &rules) const;

    // [{"name", "active", "userTypes"}]
    QJsonArray widgets(const QString &tenant) const;
    void setWidget(const QString &tenant, const QString &name, bool active, const QString &userTypes) const;
    // Makes `widgets` ({"name", "active", "userTypes"}) the tenant's whole widget table, in one transaction.
    void replaceWidgets(const QString &tenant, const QJsonArray &widgets) const;

    // {"provider", "avoidTolls", "avoidHighways", "highwayOnly", "password" (enciphered),
    //  "closeBorders", "routingType"}
    QJsonObject mapSettings(const QString &tenant) const;
    void setMapSettings(const QString &tenant, const QJsonObject &settings) const;

    void clearCache() const;

private:
    struct Cached
    {
        QJsonArray items;
        QByteArray text;   // their JSON text
    };

    Cached cached(QHash<QString, Cached> &cache, const QString &tenant,
                  QJsonArray (CompanySettings::*load)(const QString &) const) const;
    QJsonArray loadConfig(const QString &tenant) const;
    QJsonArray loadHighlights(const QString &tenant) const;
    QJsonArray loadWidgets(const QString &tenant) const;
    bool hasHighlightSet(const QString &tenant, qint64 id) const;

    const Database &m_db;
    mutable QMutex m_mutex;
    mutable QHash<QString, Cached> m_config;
    mutable QHash<QString, Cached> m_highlights;
    mutable QHash<QString, Cached> m_widgets;
    mutable QHash<QString, QHash<QString, QString>> m_companyValues;
    // Counts the writes: what a reader loaded before a write is not kept.
    mutable quint64 m_generation = 0;
};

} // namespace standin
