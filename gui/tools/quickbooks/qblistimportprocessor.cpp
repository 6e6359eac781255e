#include "gui/tools/quickbooks/qblistimportprocessor.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/quickbooks/iqbqueryfieldrequest.h"
#include "gui/models/quickbooks/qbrequestprocessor.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QUrlQuery>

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
    disconnect(m_requestProcessor, nullptr, nullptr, nullptr);
    connect(m_requestProcessor, &QBRequestProcessor::finished, this, &QBListImportProcessor::onPage);
    lookupPage();
}

void QBListImportProcessor::lookupPage()
{
    IQBQueryFieldRequest *lookup = m_kind.lookup(m_startPosition, m_pageSize, this);
    m_startPosition += m_pageSize;
    m_requestProcessor->process(m_config, lookup);
}

void QBListImportProcessor::onPage(QBResponseShared response)
{
    qsizetype count = 0;
    const QString error = m_requestProcessor->error();
    if (error.isEmpty()) {
        const QList<IQBFieldRequest *> entities = m_kind.read(response);
        for (IQBFieldRequest *entity : entities)
            entity->setParent(this);
        m_received.append(entities);
        count = entities.size();
    } else {
        m_errors.append(translated(m_kind.failure).arg(response ? response->statusCode() : QString(), error));
    }
    if (m_startPosition > 1 && (!m_config->isOnline() || count < m_pageSize)) {
        emit initialized(int(m_received.size()));
        return;
    }
    lookupPage();
}

void QBListImportProcessor::processNext()
{
    if (m_received.isEmpty()) {
        emit finished();
        return;
    }
    // Accounting id -> the first record linked to it, in the key order of the links.
    QHash<QString, uint> recordOf;
    recordOf.reserve(m_importListIds.size());
    for (auto it = m_importListIds.constBegin(); it != m_importListIds.constEnd(); ++it) {
        if (!recordOf.contains(it.value()))
            recordOf.insert(it.value(), recordId(it.key()));
    }

    QVariantList items;
    items.reserve(m_received.size());
    for (const IQBFieldRequest *entity : std::as_const(m_received)) {
        const uint record = recordOf.value(entity->id);
        if (record == 0 && m_type == Existing)
            continue;
        QVariantMap object;
        if (!m_kind.write(*entity, record, m_companyId, object))
            continue;
        if (record != 0)
            object.insert(QStringLiteral("id"), record);
        items.append(object);
    }

    auto *request = new HttpRequest(this);
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &QBListImportProcessor::onReply);
    QUrlQuery query;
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
        for (const QJsonValue &message : messages.toArray())
            m_errors.append(message.isString() ? message.toString() : message.toVariant().toString());
    }
    emit finished();
}

#include "moc_qblistimportprocessor.cpp"
