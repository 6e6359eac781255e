/*
 * Loads one scheduled job, lets its planned time be changed, and adds or removes the items it
 * covers. The record is read into the members, and its type selects the table whose filter is then
 * set to the job's ids. Saving sends the date, type and action, while item changes go out at once
 * as requests of their own. The replies to those carry the ids that the filter is rebuilt from.
 * The status decides whether the job is read-only, which in turn decides whether rows can be
 * checked and whether validation looks at the date.
 */
#include "gui/models/scheduledjobs/scheduledjobmodel.h"

#include "core/datetime/datehelper.h"
#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "gui/tools/files/filehelper.h"

#include <QMetaEnum>

namespace {

const QString kJobs = QStringLiteral("scheduled-jobs");

// Turns a key name into its enumerator through Qt's meta-object data, so E must be registered with
// Q_ENUM or a similar macro. A key that is missing or unknown gives the value -1.
template<typename E>
E enumFromKey(const QVariant &key)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    bool ok = false;
    const int value = meta.keyToValue(key.toString().toLatin1().constData(), &ok);
    return static_cast<E>(ok ? value : -1);
}

} // namespace

// The clock is stored as a function and called at each validation, so the date is compared with
// the time of that moment, not of construction.
ScheduledJobModel::ScheduledJobModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/ScheduledJobPage.qml"), parent)
    , m_clock(&DateHelper::currentServerDateTime)
{
}

void ScheduledJobModel::setItemsTableModel(TableModel *model)
{
    // An unchanged value emits nothing, here and in the setters below, so a binding that writes
    // back the same value does not cause another round of updates.
    if (m_itemsTableModel == model)
        return;
    m_itemsTableModel = model;
    emit dataChanged();
}

QString ScheduledJobModel::itemsEditName() const
{
    return m_itemsTableName == QLatin1String("orders_accounting") ? QStringLiteral("orders") : m_itemsTableName;
}

void ScheduledJobModel::setItemsTableName(const QString &name)
{
    if (m_itemsTableName == name)
        return;
    m_itemsTableName = name;
    emit dataChanged();
}

void ScheduledJobModel::setScheduledFor(const QDateTime &date)
{
    if (m_scheduledFor == date)
        return;
    m_scheduledFor = date;
    emit dataChanged();
}

void ScheduledJobModel::setType(ScheduledJobManager::Type type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit dataChanged();
}

void ScheduledJobModel::setStatus(ScheduledJobManager::Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit dataChanged();
}

QString ScheduledJobModel::jobPath() const
{
    // An id without a usable segment would leave just "scheduled-jobs/", which is why loadExisting
    // tests the segment before it asks for this path.
    return kJobs + QLatin1Char('/') + DB::ForeignKey::pathSegment(DB::ForeignKey(itemId()).text());
}

QVariantMap ScheduledJobModel::idsBody(const QStringList &ids)
{
    QVariantList numbers;
    for (const QString &id : ids) {
        bool ok = false;
        // The parse also fails for a number beyond 64 bits, and that id is left out too. Key texts
        // "12", "", "0" and "7" give {"ids": [12, 7]}; order and duplicates are kept.
        const qint64 number = DB::ForeignKey(id).text().toLongLong(&ok, 10);
        // Sending 0 in place of an empty or non-numeric id would name no item.
        if (ok && number != 0)
            numbers.append(number);
    }
    if (numbers.isEmpty())
        return {};
    return {{QStringLiteral("ids"), numbers}};
}

TableFilterModel *ScheduledJobModel::applyItemIds(TableModel *table, const QVariant &ids)
{
    // The cast gives null for a null table as well as for one of another kind; in both cases
    // nothing is filtered or reloaded.
    auto *list = qobject_cast<HttpTableListModel *>(table);
    if (!list)
        return nullptr;
    QStringList texts;
    const QVariantList values = ids.toList();
    for (const QVariant &value : values)
        texts.append(value.toString());
    // The table is the filter's parent, so the filter lives no longer than the table. Callers hold
    // it in a QPointer, which turns null when it is deleted.
    auto *filter = new TableFilterModel(list);
    auto *column = new TableFilterColumn;
    column->setName(QStringLiteral("ID"));
    column->setValue(texts);
    column->setOperation(QStringLiteral("IN"));
    column->setCondition(QStringLiteral("AND"));
    column->setGroupOr(false);
    filter->append(column);
    // The filter has to be in place before select, so that the reload asks for the job's ids only.
    list->setFilterModel(filter);
    list->select();
    return filter;
}

void ScheduledJobModel::loadExisting()
{
    // The error goes out first, then loaded(false), so the page leaves its wait state.
    const bool named = !DB::ForeignKey::pathSegment(DB::ForeignKey(itemId()).text()).isEmpty();
    // An id that yields no path segment is passed on as an empty path, not as the bare collection
    // path. readRecord is the callback that takes over the loaded record.
    requestRecord({.path = named ? jobPath() : QString(),
                   .invalidText = tr("Not found!"),
                   .read = [this] { readRecord(); },
                   .reportFailure = true});
}

// The order matters: the type gives the table name, the name gives the table, and the status must
// set the read-only state before the table is told whether its rows can be checked.
void ScheduledJobModel::readRecord()
{
    // The members are assigned directly, not through the setters, so these assignments do not emit
    // dataChanged while the record is only half read.
    m_type = enumFromKey<ScheduledJobManager::Type>(recordData.value(QStringLiteral("type")));
    m_status = enumFromKey<ScheduledJobManager::Status>(recordData.value(QStringLiteral("status")));
    m_action = enumFromKey<ScheduledJobManager::Action>(recordData.value(QStringLiteral("action")));
    // A missing or unreadable date becomes an invalid QDateTime, which validate refuses while the
    // job can be edited.
    m_scheduledFor = QDateTime::fromString(recordData.value(QStringLiteral("scheduledDate")).toString(), Qt::ISODateWithMs);
    m_itemsTableName = scheduledJobTableName(m_type);
    // A type without a table name leaves the pointer null, and the item methods then do nothing.
    m_itemsTableModel = m_itemsTableName.isEmpty() ? nullptr : TablesFactory::createModel(m_itemsTableName, this);
    setReadOnly(m_status != ScheduledJobManager::Status::Scheduled);
    if (m_itemsTableModel) {
        m_itemsTableModel->setCheckable(!readOnly());
        m_itemsFilter = applyItemIds(m_itemsTableModel, recordData.value(QStringLiteral("jobParams.ids")));
    }
    // toUInt gives 0 for a missing or non-numeric value, and 0 becomes an empty string: 15 is kept
    // as "15", an absent company as "".
    const uint company = recordData.value(QStringLiteral("jobParams.companyId")).toUInt();
    m_companyId = company ? QString::number(company) : QString();
}

// The ids are not part of this request, as they change only through the add and remove calls. The
// queued connection copies the result and runs the handler from the event loop, after the
// request's signal has returned.
void ScheduledJobModel::saveItem()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &ScheduledJobModel::saveFinished, Qt::QueuedConnection);
    request->put(jobPath(), HttpParams(QVariantMap{{QStringLiteral("scheduledDate"), m_scheduledFor},
                                                   {QStringLiteral("type"), int(m_type)},
                                                   {QStringLiteral("action"), int(m_action)}}));
}

void ScheduledJobModel::validate()
{
    // A job that can't be edited passes without a look at its date, which may well lie in the
    // past.
    if (readOnly()) {
        emit validated(true);
        return;
    }
    const QDateTime now = m_clock();
    if (!m_scheduledFor.isValid() || m_scheduledFor < now) {
        // The text is set before the signal, so a handler of validated can already read it.
        setErrorText(tr("Scheduled For date must be in the future"));
        emit validated(false);
        return;
    }
    emit validated(true);
}

// Adding and removing several items differ only in the path; both send the ids as a body and share
// itemsReplied.
void ScheduledJobModel::sendIds(const QString &path, const QStringList &ids)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &ScheduledJobModel::itemsReplied, Qt::QueuedConnection);
    request->post(path, HttpParams(idsBody(ids)));
}

void ScheduledJobModel::removeCheckedItems()
{
    if (!m_itemsTableModel)
        return;
    sendIds(jobPath() + QStringLiteral("/remove-items"), m_itemsTableModel->checkedIdList());
}

void ScheduledJobModel::removeItem(const QString &id)
{
    // The id is tested first, since an empty one would leave the path without an item at its end.
    const QString item = DB::ForeignKey::pathSegment(DB::ForeignKey(id).text());
    if (!m_itemsTableModel || item.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &ScheduledJobModel::itemsReplied, Qt::QueuedConnection);
    // A single item is named in the path of a DELETE request, unlike the lists, which are posted
    // in a body.
    request->deleteResource(jobPath() + QStringLiteral("/remove-item/") + item);
}

void ScheduledJobModel::addItems(const QStringList &ids)
{
    if (!m_itemsTableModel)
        return;
    sendIds(jobPath() + QStringLiteral("/add-items"), ids);
}

void ScheduledJobModel::itemsReplied(const HttpResult &result)
{
    if (!result.errorString().isEmpty()) {
        // On an error the filter is left alone, so the table keeps the ids it had.
        emit error(result.errorString(), TextNormal);
        return;
    }
    // The table is tested again because it may have been deleted while the request was under way.
    // The ids in the reply replace the whole filter, and the table reloads with them.
    if (m_itemsTableModel)
        m_itemsFilter = applyItemIds(m_itemsTableModel, result.firstRow().value(QStringLiteral("jobParams.ids")));
}

#include "moc_scheduledjobmodel.cpp"
