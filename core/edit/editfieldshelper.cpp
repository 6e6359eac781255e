#include "core/edit/editfieldshelper.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/session/httplistrequest.h"

namespace {

const QString kPath = QStringLiteral("table-fields");

} // namespace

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
    connect(request, &HttpRequest::finished, this, &EditFieldsHelper::merge);
    request->list(kPath, query);
}

void EditFieldsHelper::merge(const HttpResult &result)
{
    if (!result.isSuccess() || !result.parser)
        return;
    // The rows are read by field position: a reply after login holds every
    // setting of the company, so no map is built per row.
    const QStringList fields = result.parser->fields();
    const auto column = [&fields](const char *name) { return fields.indexOf(QLatin1String(name)); };
    const qsizetype id = column("id");
    const qsizetype table = column("tableName");
    const qsizetype field = column("fieldName");
    const qsizetype hidden = column("hidden");
    const qsizetype required = column("required");
    const auto value = [](const QVariantList &row, qsizetype index) { return index >= 0 ? row.value(index) : QVariant(); };
    const QList<QVariantList> &rows = result.parser->rows();
    // One growth for the whole reply instead of rehashing as keys arrive.
    m_cache.reserve(m_cache.size() + rows.size());
    for (const QVariantList &row : rows) {
        Key key{value(row, table).toString(), value(row, field).toString()};
        if (key.first.isEmpty() || key.second.isEmpty())
            continue;
        FieldSetting &setting = m_cache[key];
        setting.id = value(row, id).toString();
        setting.visible = !value(row, hidden).toBool();
        setting.required = value(row, required).toBool();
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

bool EditFieldsHelper::isSaving(const QString &tableName, const QString &fieldName) const
{
    const auto it = m_cache.constFind({tableName, fieldName});
    return it != m_cache.cend() && it->saving;
}

void EditFieldsHelper::setVisible(const QString &tableName, const QString &fieldName, bool visible,
                                  bool defaultVisible, bool defaultRequired)
{
    if (tableName.isEmpty() || fieldName.isEmpty() ||
        visible == isVisible(tableName, fieldName, defaultVisible, defaultRequired))
        return;
    const bool required = isRequired(tableName, fieldName, defaultVisible, defaultRequired);
    const Key key{tableName, fieldName};
    FieldSetting &setting = m_cache[key];
    setting.visible = visible;
    setting.required = required;
    saveSetting(key, {{QStringLiteral("hidden"), !visible}});
}

void EditFieldsHelper::setRequired(const QString &tableName, const QString &fieldName, bool required,
                                   bool defaultVisible, bool defaultRequired)
{
    if (tableName.isEmpty() || fieldName.isEmpty() ||
        required == isRequired(tableName, fieldName, defaultVisible, defaultRequired))
        return;
    const bool visible = isVisible(tableName, fieldName, defaultVisible, defaultRequired);
    const Key key{tableName, fieldName};
    FieldSetting &setting = m_cache[key];
    setting.visible = visible;
    setting.required = required;
    saveSetting(key, {{QStringLiteral("required"), required}});
}

void EditFieldsHelper::saveSetting(const Key &key, const QVariantMap &changes)
{
    FieldSetting &setting = m_cache[key];
    if (setting.saving) {
        setting.followUp = true;
        return;
    }
    setting.saving = true;
    QVariantMap body = changes;
    body.insert(QStringLiteral("tableName"), key.first);
    body.insert(QStringLiteral("fieldName"), key.second);

    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, key](const HttpResult &result) { handleSaved(key, result); },
            Qt::QueuedConnection);
    // The stand-in answers a POST of a stored pair with that record.
    request->postOrPut(kPath, setting.id, body);
}

void EditFieldsHelper::handleSaved(const Key &key, const HttpResult &result)
{
    FieldSetting &setting = m_cache[key];
    setting.saving = false;
    if (result.isSuccess() && setting.id.isEmpty())
        setting.id = result.firstRow().value(QStringLiteral("id")).toString();
    if (!setting.followUp)
        return;
    setting.followUp = false;
    saveSetting(key, {{QStringLiteral("hidden"), !setting.visible}, {QStringLiteral("required"), setting.required}});
}

#include "moc_editfieldshelper.cpp"
