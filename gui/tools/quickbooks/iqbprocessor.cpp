/*
 * Carries an export from a list of record ids to stored links, one record at a time. process()
 * keeps the ids and loads the connection settings; onConfigLoaded() then lets the subclass ask the
 * server for rows, which handleData() turns into requests. Once these are announced by
 * initialized(), processNext() and sendRecord() alternate through handled() until no request is
 * left. m_errors gathers messages along the way without stopping the remaining records, and is
 * read after finished(). Since finished() can come before process() returns, owners connect to it
 * before they start a run.
 */
#include "gui/tools/quickbooks/iqbprocessor.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/quickbooks/iqbfieldrequest.h"
#include "gui/models/quickbooks/qbrequestprocessor.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

#include <QCoreApplication>
#include <QMetaEnum>

namespace {

// From this many ids on, the export data is asked for by POST.
constexpr qsizetype kMostIdsInQuery = 500;
// How often a link store that failed is sent again.
constexpr int kLinkResends = 3;

// What a link store that failed says, by the kind of its record.
const char *unsavedLinkText(IQBProcessor::ItemType itemType)
{
    // The texts are only marked for translation here; saveListId() passes them to tr(), so their
    // context has to stay "IQBProcessor". There is no default label, which lets compilers warn
    // when a new item type is not handled.
    switch (itemType) {
    case IQBProcessor::CUSTOMER:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Customer %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::DRIVER:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Driver %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::INVOICE:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Invoice %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::ACCOUNT:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Account %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::SETTLEMENT:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Settlement %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::CARRIER:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Carrier %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::PART:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Part %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::SERVICE:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Service %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::STOCK_ORDER:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Stock order %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::WORK_ORDER_SR:
    case IQBProcessor::WORK_ORDER_INVOICE:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Work order %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::VENDOR:
        return QT_TRANSLATE_NOOP("IQBProcessor", "Vendor %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    case IQBProcessor::STAFF:
        return QT_TRANSLATE_NOOP("IQBProcessor", "User %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
    // These two leave the switch and get the neutral "Record" text, as does a value outside the
    // enum.
    case IQBProcessor::NONE:
    case IQBProcessor::COMPANY:
        break;
    }
    return QT_TRANSLATE_NOOP("IQBProcessor", "Record %1. Exported to QuickBooks as %2, but the link could not be saved: %3");
}

} // namespace

IQBProcessor::IQBProcessor(QObject *parent)
    : QObject(parent)
    , m_requestProcessor(new QBRequestProcessor(this))
    , m_config(new QuickBooksConfig(this))
{
    // Queued, so that processNext() starts from the event loop after the emitting handler has
    // returned. A direct connection would nest each record's sending inside the answer to the one
    // before, and sendRecord() would cut the connection whose handler is still running.
    connect(this, &IQBProcessor::initialized, this, &IQBProcessor::processNext, Qt::QueuedConnection);
    connect(this, &IQBProcessor::handled, this, &IQBProcessor::processNext, Qt::QueuedConnection);
    connect(m_config, &QuickBooksConfig::finished, this, &IQBProcessor::onConfigLoaded, Qt::QueuedConnection);
}

IQBProcessor::~IQBProcessor() = default;

void IQBProcessor::removeItem(uint, const QString &)
{
    emit finished();
}

void IQBProcessor::handleData(const HttpResult &)
{
}

void IQBProcessor::process(uint companyId, const QStringList &ids)
{
    // Replaces what an earlier run left, including an import's type and map. m_listIds is left
    // alone, so links gathered by earlier passes of the same object remain readable.
    m_type = None;
    m_companyId = companyId;
    m_ids = ids;
    m_errors.clear();
    m_importListIds.clear();
    if (m_ids.isEmpty()) {
        emit finished();
        return;
    }
    loadConfig();
}

void IQBProcessor::processItem(uint companyId, const QString &id)
{
    process(companyId, {id});
}

void IQBProcessor::processImport(uint companyId, const QMap<QString, QString> &listIdMap, Type type)
{
    m_type = type;
    m_companyId = companyId;
    m_importListIds = listIdMap;
    m_errors.clear();
    m_ids.clear();
    // Only Existing depends on the map, so with New or All an empty map still goes on to load the
    // settings.
    if (m_importListIds.isEmpty() && m_type == Existing) {
        emit finished();
        return;
    }
    loadConfig();
}

void IQBProcessor::loadConfig()
{
    // The call without settings is posted rather than made directly, so in both branches
    // onConfigLoaded() runs after the caller has returned.
    if (m_config)
        m_config->load(m_companyId);
    else
        QMetaObject::invokeMethod(this, [this] { onConfigLoaded(QString()); }, Qt::QueuedConnection);
}

void IQBProcessor::onConfigLoaded(const QString &errorText)
{
    if (errorText.isEmpty()) {
        loadData();
        return;
    }
    m_errors.append(errorText);
    emit finished();
}

QString IQBProcessor::itemTypeName(ItemType itemType)
{
    // The server receives the enumerator's name, for example "CUSTOMER" for 2, so renaming an
    // enumerator changes what is sent. valueToKey() gives null for an unknown value, which becomes
    // an empty string.
    return QString::fromLatin1(QMetaEnum::fromType<ItemType>().valueToKey(itemType));
}

uint IQBProcessor::recordId(const QVariant &value)
{
    bool ok = false;
    const qulonglong number = value.typeId() == QMetaType::QString ? value.toString().toULongLong(&ok)
                                                                    : value.toULongLong(&ok);
    // The bound is checked before narrowing: 4294967296 would otherwise wrap to 0 and 4294967297
    // to 1, the id of another record.
    if (!ok || number > std::numeric_limits<uint>::max())
        return 0;
    // A fraction is no id ("3.5"); a JSON number arrives as a double.
    if (value.typeId() == QMetaType::Double && value.toDouble() != double(number))
        return 0;
    return uint(number);
}

void IQBProcessor::finishWithError(const QString &text)
{
    m_errors.append(text);
    // The message is in m_errors at once, but finished() is posted, so the caller can complete its
    // own work before the owner reacts.
    QMetaObject::invokeMethod(this, &IQBProcessor::finished, Qt::QueuedConnection);
}

QString IQBProcessor::translated(const char *text) const
{
    // metaObject() is virtual, so a call from this base still looks up the subclass's context,
    // such as "QBAccountsProcessor". That requires Q_OBJECT in the subclass; without it the base's
    // name would be used and the subclass's texts would not be found.
    return QCoreApplication::translate(metaObject()->className(), text);
}

void IQBProcessor::requestExportData(const QString &kind)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Dates are passed on as the server wrote them.
    request->setLiteralResultFields({QStringLiteral("hireDate"), QStringLiteral("birthDate")});
    // handleData() is virtual, so the reply reaches the subclass's override.
    connect(request, &HttpRequest::finished, this, &IQBProcessor::handleData);
    const QString path = QStringLiteral("quickbooks/%1-export/%2").arg(kind).arg(m_companyId);
    // Company 3 with ids 7 and 9 asks for "quickbooks/accounts-export/3" with the items ids=7 and
    // ids=9. Exactly 500 ids still go by GET; a longer list moves into the body, as the query
    // grows with every id.
    if (m_ids.size() <= kMostIdsInQuery) {
        QList<QPair<QString, QString>> items;
        items.reserve(m_ids.size());
        for (const QString &id : std::as_const(m_ids))
            items.append({QStringLiteral("ids"), id});
        request->setQueryItems(items);
        request->get(path);
        return;
    }
    request->post(path, HttpParams{{QStringLiteral("ids"), m_ids}});
}

QList<QVariantMap> IQBProcessor::exportRows(const HttpResult &result, const QString &kind)
{
    QList<QVariantMap> rows;
    // A failure returns no rows instead of ending the run here. fileRows() then announces 0
    // requests, and the processNext() that follows finds none and emits finished() with the
    // message in place.
    if (!result.isSuccess()) {
        m_errors.append(tr("The %1 to export could not be loaded: %2")
                            .arg(kind, result.errorOr(tr("the server did not answer"))));
        return rows;
    }
    if (!result.json.isArray()) {
        m_errors.append(tr("The %1 to export could not be loaded: the server's answer is no list of records.").arg(kind));
        return rows;
    }
    if (!result.parser)
        return rows;
    for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
        rows.append(row);
    return rows;
}

void IQBProcessor::sendRecord(uint recordId, IQBFieldRequest *request, const ExportKind &kind)
{
    // Only the handler of the record now sent may take the answer.
    disconnect(m_requestProcessor, nullptr, nullptr, nullptr);
    // A record is linked anew when QuickBooks answers with another entity than the
    // one it was sent for: a new one, or one added again because QuickBooks had
    // lost the linked entity.
    const QString sentId = request->id;
    // The handler runs after this method has returned, so it takes copies of what it needs from
    // kind and of the id as it was sent.
    const QString refusal = translated(kind.refusal);
    const ItemType itemType = kind.itemType;
    connect(m_requestProcessor, &QBRequestProcessor::finished, this,
            [this, request, recordId, sentId, refusal, itemType](QBResponseShared response) {
        const QString error = m_requestProcessor->error();
        const QString qbId = response ? response->id() : QString();
        request->deleteLater();
        // With sentId empty and the answer "87", the link is stored; with "87" sent and "87"
        // answered, the link already fits and nothing is stored. The early return matters:
        // saveListId() emits handled() itself once the store has ended, and a second emission here
        // would start the next record too early.
        if (error.isEmpty() && !qbId.isEmpty() && qbId != sentId) {
            saveListId(qbId, recordId, itemType, m_companyId);
            return;
        }
        // The three values are filled in by one arg() call, so a "%1" inside the error text is not
        // taken for a placeholder. Without a response the status code stays empty.
        if (!error.isEmpty())
            m_errors.append(refusal.arg(QString::number(recordId), response ? response->statusCode() : QString(), error));
        emit handled(recordId);
    });
    m_requestProcessor->process(m_config, request);
}

void IQBProcessor::saveListId(const QString &qbListId, uint itemId, ItemType itemType, uint companyId)
{
    // Entered before the server has answered, and kept if the store fails; a failed store shows in
    // m_errors.
    m_listIds.insert(itemId, qbListId);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, qbListId, itemId, itemType](const HttpResult &result) {
        // Without its link the next run would add the record to QuickBooks a second time.
        if (!result.isSuccess())
            m_errors.append(tr(unsavedLinkText(itemType))
                                .arg(QString::number(itemId), qbListId, result.errorOr(tr("the server did not answer"))));
        // Emitted after a failure as well, because processNext() waits for it and the remaining
        // records would otherwise never be sent.
        emit handled(itemId);
    }, Qt::QueuedConnection);
    request->post(QStringLiteral("quickbooks"),
                  HttpParams{{QStringLiteral("itemType"), itemTypeName(itemType)},
                             {QStringLiteral("itemId"), itemId},
                             {QStringLiteral("companyId"), companyId},
                             {QStringLiteral("qbListId"), qbListId}},
                  kLinkResends);
}

void IQBProcessor::unlinkItem(uint companyId, const QString &id, ItemType itemType)
{
    // The unlinking asks only the server, so it skips the connection settings and leaves
    // m_companyId and m_ids untouched.
    if (itemType == NONE) {
        emit finished();
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // An empty text is the success the editor reads.
        m_errors.append(result.isSuccess() ? QString() : result.errorOr(tr("The link could not be removed.")));
        emit finished();
    }, Qt::QueuedConnection);
    // The id passes through recordId(), so text that is no whole number in range is sent as 0.
    request->post(QStringLiteral("quickbooks/remove-item"),
                  HttpParams{{QStringLiteral("itemType"), itemTypeName(itemType)},
                             {QStringLiteral("itemId"), recordId(id)},
                             {QStringLiteral("companyId"), companyId}});
}

#include "moc_iqbprocessor.cpp"
