#include "core/edit/edittabshelper.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/session/httplistrequest.h"

namespace {

const QString kPath = QStringLiteral("table-tabs");

} // namespace

EditTabsHelper *EditTabsHelper::instance()
{
    static EditTabsHelper helper;
    return &helper;
}

void EditTabsHelper::load()
{
    const QUrlQuery query = HttpListRequest::allRowsQuery({QStringLiteral("id"), QStringLiteral("tableName"), QStringLiteral("tabName"),
                                                           QStringLiteral("hidden")});

    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &EditTabsHelper::merge);
    request->list(kPath, query);
}

void EditTabsHelper::merge(const HttpResult &result)
{
    if (!result.isSuccess() || !result.parser)
        return;
    HttpResultParser *parser = result.parser;
    for (QVariantMap row = parser->first(); !row.isEmpty(); row = parser->next()) {
        Key key{row.value(QStringLiteral("tableName")).toString(), row.value(QStringLiteral("tabName")).toString()};
        if (key.first.isEmpty() || key.second.isEmpty())
            continue;
        TabSetting &setting = m_cache[key];
        setting.id = row.value(QStringLiteral("id")).toString();
        setting.visible = !row.value(QStringLiteral("hidden")).toBool();
    }
}

bool EditTabsHelper::isVisible(const QString &tableName, const QString &tabName) const
{
    const auto it = m_cache.constFind({tableName, tabName});
    return it == m_cache.cend() ? true : it->visible;
}

void EditTabsHelper::setVisible(const QString &tableName, const QString &tabName, bool visible)
{
    if (tableName.isEmpty() || tabName.isEmpty() || visible == isVisible(tableName, tabName))
        return;
    const Key key{tableName, tabName};
    m_cache[key].visible = visible;
    saveSetting(key);
}

void EditTabsHelper::saveSetting(const Key &key)
{
    TabSetting &setting = m_cache[key];
    if (setting.saving) {
        setting.followUp = true;
        return;
    }
    setting.saving = true;
    const QVariantMap body{{QStringLiteral("tableName"), key.first},
                           {QStringLiteral("tabName"), key.second},
                           {QStringLiteral("hidden"), !setting.visible}};

    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, key](const HttpResult &result) { handleSaved(key, result); },
            Qt::QueuedConnection);
    request->postOrPut(kPath, setting.id, body);
}

void EditTabsHelper::handleSaved(const Key &key, const HttpResult &result)
{
    TabSetting &setting = m_cache[key];
    setting.saving = false;
    if (result.isSuccess() && setting.id.isEmpty())
        setting.id = result.firstRow().value(QStringLiteral("id")).toString();
    if (!setting.followUp)
        return;
    setting.followUp = false;
    saveSetting(key);
}

#include "moc_edittabshelper.cpp"
