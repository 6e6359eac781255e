#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

class HttpResult;

// The administrator's per-table field settings of the record pages (hidden and
// required fields), loaded once per login from "table-fields". Process-wide; not
// visible to pages.
class EditFieldsHelper : public QObject
{
    Q_OBJECT

public:
    static EditFieldsHelper *instance();

    // Adds and updates cached settings from the server; a failed load keeps the cache.
    void load();

    bool isVisible(const QString &tableName, const QString &fieldName, bool defaultVisible,
                   bool defaultRequired) const;
    bool isRequired(const QString &tableName, const QString &fieldName, bool defaultVisible,
                    bool defaultRequired) const;

private:
    struct FieldSetting
    {
        QString id;
        bool visible = true;
        bool required = false;
    };

    void handleReply(const HttpResult &result);

    QMap<QPair<QString, QString>, FieldSetting> m_cache;
};
