#include "core/edit/editfieldshelper.h"

#include "core/session/httplistrequest.h"
#include "core/network/httpresult.h"

EditFieldsHelper *EditFieldsHelper::instance()
{
    static EditFieldsHelper helper;
    return &helper;
}

void EditFieldsHelper::load()
{
    const QUrlQuery query = HttpListRequest::allRowsQuery({QStringLiteral("id"), QStringLiteral("tableName"), QStringLiteral("fieldName"),
                                                           QStringLiteral("hidden"), QStringLiteral("required")});

    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &EditFieldsHelper::handleReply);
    request->list(QStringLiteral("table-fields"), query);
}

void EditFieldsHelper::handleReply(const HttpResult &reply)
{
    HttpResult result = reply;
    if (!result.isSuccess() || !result.parser)
        return;
    for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
        FieldSetting setting;
        setting.id = row.value(QStringLiteral("id")).toString();
        setting.visible = !row.value(QStringLiteral("hidden")).toBool();
        setting.required = row.value(QStringLiteral("required")).toBool();
        m_cache.insert({row.value(QStringLiteral("tableName")).toString(), row.value(QStringLiteral("fieldName")).toString()},
                       setting);
    }
}

bool EditFieldsHelper::isVisible(const QString &tableName, const QString &fieldName, bool defaultVisible,
                                 bool) const
{
    const auto it = m_cache.constFind({tableName, fieldName});
    return it == m_cache.cend() ? defaultVisible : it->visible;
}

bool EditFieldsHelper::isRequired(const QString &tableName, const QString &fieldName, bool,
                                  bool defaultRequired) const
{
    const auto it = m_cache.constFind({tableName, fieldName});
    return it == m_cache.cend() ? defaultRequired : it->required;
}
