#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

class HttpResult;

// The administrator's per-table tab visibility of the record pages, loaded once per
// login from "table-tabs". Process-wide; not visible to pages.
class EditTabsHelper : public QObject
{
    Q_OBJECT

public:
    static EditTabsHelper *instance();

    // Adds and updates cached settings from the server; a failed load keeps the cache.
    void load();

    // The cached visibility, or true.
    bool isVisible(const QString &tableName, const QString &tabName) const;

private:
    struct TabSetting
    {
        QString id;
        bool visible = true;
    };

    void handleReply(const HttpResult &result);

    QMap<QPair<QString, QString>, TabSetting> m_cache;
};
