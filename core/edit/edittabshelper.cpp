#include "core/edit/edittabshelper.h"

#include "core/session/httplistrequest.h"
#include "core/network/httpresult.h"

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
    connect(request, &HttpRequest::finished, this, &EditTabsHelper::handleReply);
    request->list(QStringLiteral("table-tabs"), query);
}

void EditTabsHelper::handleReply(const HttpResult &reply)
{
    HttpResult result = reply;
    if (!result.isSuccess() || !result.parser)
        return;
    for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
        TabSetting setting;
        setting.id = row.value(QStringLiteral("id")).toString();
        setting.visible = !row.value(QStringLiteral("hidden")).toBool();
        m_cache.insert({row.value(QStringLiteral("tableName")).toString(), row.value(QStringLiteral("tabName")).toString()},
                       setting);
    }
}

bool EditTabsHelper::isVisible(const QString &tableName, const QString &tabName) const
{
    const auto it = m_cache.constFind({tableName, tabName});
    return it == m_cache.cend() || it->visible;
}
