/*
 * Reads one accounting list into m_received and then posts it to the server as a single bulk
 * import. loadData() starts again at position 1; lookupPage() and onPage() then call each other
 * until the list ends or a lookup fails, and initialized reports how many entities were read.
 * processNext() works on that collected list, so it has to come after the reading. It turns the
 * list into JSON with bulkEntries(), and onReply() adds the server's complaints to m_errors before
 * finished is emitted.
 */
#include "gui/tools/quickbooks/qblistimportprocessor.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/quickbooks/iqbqueryfieldrequest.h"
#include "gui/models/quickbooks/qbrequestprocessor.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

#include <QHash>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QUrlQuery>

// Only a reference to kind is kept, so the ListKind must outlive the processor.
QBListImportProcessor::QBListImportProcessor(const ListKind &kind, QObject *parent)
    : IQBProcessor(parent)
    , m_kind(kind)
{
}

void QBListImportProcessor::loadData()
{
    m_startPosition = 1;
    m_pageSize = kPageSize;
    m_received.clear();
    // Without this a second load would connect onPage() twice and take in each page twice.
    disconnect(m_requestProcessor, nullptr, nullptr, nullptr);
    connect(m_requestProcessor, &QBRequestProcessor::finished, this, &QBListImportProcessor::onPage);
    lookupPage();
}

void QBListImportProcessor::lookupPage()
{
    IQBQueryFieldRequest *lookup = m_kind.lookup(m_startPosition, m_pageSize, this);
    // The start moves on before the answer arrives, so the next call asks from 101, then 201.
    m_startPosition += m_pageSize;
    m_requestProcessor->process(m_config, lookup);
}

void QBListImportProcessor::onPage(QBResponseShared response)
{
    qsizetype count = 0;
    const QString error = m_requestProcessor->error();
    if (error.isEmpty()) {
        // The entities arrive without a parent; the processor adopts them so that they are freed
        // with it.
        const QList<IQBFieldRequest *> entities = m_kind.read(response);
        for (IQBFieldRequest *entity : entities)
            entity->setParent(this);
        m_received.append(entities);
        count = entities.size();
        // An empty page must still be a query answer; anything else ends the reading with a word.
        if (count == 0 && response && response->isOnline()
            && !QJsonDocument::fromJson(response->text().toUtf8()).object().contains(QLatin1String("QueryResponse")))
            m_errors.append(translated(m_kind.failure).arg(response->statusCode(), tr("QuickBooks answered without a list.")));
    } else {
        m_errors.append(translated(m_kind.failure).arg(response ? response->statusCode() : QString(), error));
    }
    // A failed lookup leaves count at 0 and so ends the reading too. Online, 230 entities come as
    // 100, 100 and 30; exactly 200 need a third, empty page to show the end.
    if (m_startPosition > 1 && (!m_config->isOnline() || count < m_pageSize)) {
        emit initialized(int(m_received.size()));
        return;
    }
    lookupPage();
}

QJsonArray QBListImportProcessor::bulkEntries(const ListKind &kind, const QList<IQBFieldRequest *> &entities,
                                              const QMap<QString, QString> &listIds, Type type, uint companyId)
{
    // Accounting id -> the first record linked to it, in the key order of the links.
    QHash<QString, uint> recordOf;
    recordOf.reserve(listIds.size());
    // The keys are texts, so "10" comes before "9": when both link to the same accounting id,
    // record 10 wins.
    for (auto it = listIds.constBegin(); it != listIds.constEnd(); ++it) {
        if (!recordOf.contains(it.value()))
            recordOf.insert(it.value(), recordId(it.key()));
    }
    QList<QJsonObject> objects;
    objects.reserve(entities.size());
    for (const IQBFieldRequest *entity : entities) {
        // An entity without a link gets 0 here, which stands for "no record" in the rest of the
        // loop.
        const uint record = recordOf.value(entity->id);
        if (record == 0 && type == Existing)
            continue;
        QJsonObject object;
        if (!kind.write(*entity, record, companyId, object))
            continue;
        if (record != 0)
            object.insert(QLatin1String("id"), qint64(record));
        objects.append(std::move(object));
    }
    if (kind.phoneKey && kind.formatPhones && !objects.isEmpty()) {
        const QLatin1String key(kind.phoneKey);
        QStringList phones;
        phones.reserve(objects.size());
        for (const QJsonObject &object : std::as_const(objects))
            phones.append(object.value(key).toString());
        const QStringList formatted = kind.formatPhones(phones);
        // Numbers are matched to objects by position, so formatPhones must keep the order. If it
        // returns fewer, the remaining objects keep the number as read.
        for (qsizetype i = 0; i < objects.size() && i < formatted.size(); ++i)
            objects[i].insert(key, formatted.at(i));
    }
    QJsonArray items;
    for (const QJsonObject &object : std::as_const(objects))
        items.append(object);
    return items;
}

void QBListImportProcessor::processNext()
{
    if (m_received.isEmpty()) {
        emit finished();
        return;
    }
    const QJsonArray items = bulkEntries(m_kind, m_received, m_importListIds, m_type, m_companyId);
    auto *request = new HttpRequest(this);
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &QBListImportProcessor::onReply);
    QUrlQuery query;
    // The type travels as the name of its enum value, so renaming a value changes what the server
    // receives.
    query.addQueryItem(QStringLiteral("type"), QString::fromLatin1(QMetaEnum::fromType<Type>().valueToKey(m_type)));
    request->postBulk(QString::fromLatin1(m_kind.path).arg(m_companyId), items, query);
}

void QBListImportProcessor::onReply(const HttpResult &result)
{
    if (!result.isSuccess()) {
        m_errors.append(result.errorOr(tr("The import could not be saved: the server did not answer.")));
    } else if (!result.json.isObject()) {
        m_errors.append(tr("The import could not be checked: the server's answer could not be read."));
    } else {
        const QJsonValue messages = result.json.object().value(QLatin1String("errorMessages"));
        // A missing "errorMessages" reads as an empty array and adds nothing; an entry that is not
        // a string is converted to text.
        for (const QJsonValue &message : messages.toArray())
            m_errors.append(message.isString() ? message.toString() : message.toVariant().toString());
    }
    emit finished();
}

#include "moc_qblistimportprocessor.cpp"
