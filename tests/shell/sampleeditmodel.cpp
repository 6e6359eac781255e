/*
 * Holds the editable fields of one "warehouses" record and moves them between the edit view and
 * the server. Setters store a value and emit dataChanged only on a real change; loading fills the
 * same fields from recordData, and saving sends them all back as one map.
 */
#include "sampleeditmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

SampleEditModel::SampleEditModel(const QString &viewSource, QObject *parent)
    : EditModel(viewSource, parent)
{
    setTableName(QStringLiteral("warehouses"));
}

void SampleEditModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit dataChanged();
}

void SampleEditModel::setNotes(const QString &notes)
{
    if (m_notes == notes)
        return;
    m_notes = notes;
    emit dataChanged();
}

void SampleEditModel::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    emit dataChanged();
}

void SampleEditModel::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit dataChanged();
}

void SampleEditModel::setKind(int kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    emit dataChanged();
}

// Silent on purpose: callers emit dataChanged once after all five fields are cleared, so listeners
// don't see a half-cleared record.
void SampleEditModel::reset()
{
    m_name.clear();
    m_notes.clear();
    m_count = 0;
    m_active = false;
    m_kind = -1;
}

void SampleEditModel::clearData()
{
    reset();
    emit dataChanged();
}

void SampleEditModel::loadNew()
{
    reset();
    emit dataChanged();
    emit loaded(false);
}

void SampleEditModel::loadExisting()
{
    // This branch sends no request and leaves the fields as they are, yet still emits loaded.
    if (m_heldHere) {
        emit loaded(false);
        return;
    }
    requestRecord({.path = recordPath(QStringLiteral("warehouses")), .read = [this] {
                       m_name = recordData.value(QStringLiteral("name")).toString();
                       m_notes = recordData.value(QStringLiteral("notes")).toString();
                       m_count = recordData.value(QStringLiteral("count")).toInt();
                       m_active = recordData.value(QStringLiteral("active")).toBool();
                       // A missing key would convert to 0 through toInt(), so absence is mapped to
                       // -1, the same value reset() uses.
                       m_kind = recordData.contains(QStringLiteral("kind"))
                                    ? recordData.value(QStringLiteral("kind")).toInt()
                                    : -1;
                   }});
}

void SampleEditModel::saveItem()
{
    const QVariantMap body{{QStringLiteral("name"), m_name},
                           {QStringLiteral("notes"), m_notes},
                           {QStringLiteral("count"), m_count},
                           {QStringLiteral("active"), m_active},
                           {QStringLiteral("kind"), m_kind}};
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Connected before sending so the result can't be missed; with this as context, the lambda is
    // dropped if the model is destroyed first.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) { saveFinished(result); });
    if (isNew())
        request->post(QStringLiteral("warehouses"), body);
    else
        request->put(QStringLiteral("warehouses/") + itemId(), body);
}

#include "moc_sampleeditmodel.cpp"
