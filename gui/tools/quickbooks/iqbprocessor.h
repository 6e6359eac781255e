#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class HttpResult;
class IQBFieldRequest;
class QBRequestProcessor;
class QuickBooksConfig;

// The base of every processor that moves one kind of record between the service
// and the accounting package of an invoicing company. A run loads the company's
// connection settings (a connection that is not usable ends it with its message),
// then the subclass loads what it needs (loadData), announces its requests
// (initialized) and sends them one at a time from the event loop (processNext),
// each answered request reported by handled(record id). New accounting ids are
// stored on the server as the records' links. finished() ends every run; errors()
// holds its outcome then. Owners create a processor per run (newInstance() of a
// prototype) and call exactly one of process, processItem, processImport or
// removeItem.
class IQBProcessor : public QObject
{
    Q_OBJECT

public:
    // The records an export takes, or what an import does with what it reads.
    enum Type : qint32 { None = 0, New = 1, Existing = 2, All = 3, CompleteOrder = 4 };
    Q_ENUM(Type)

    // The kind of record a link belongs to; on the wire by its name.
    enum ItemType {
        NONE = 0,
        COMPANY = 1,
        CUSTOMER = 2,
        DRIVER = 3,
        INVOICE = 4,
        ACCOUNT = 5,
        SETTLEMENT = 6,
        CARRIER = 7,
        PART = 8,
        SERVICE = 9,
        STOCK_ORDER = 10,
        WORK_ORDER_SR = 11,
        WORK_ORDER_INVOICE = 12,
        VENDOR = 13,
        STAFF = 14,
    };
    Q_ENUM(ItemType)

    // Creates the request processor and the connection settings (both children)
    // and connects initialized and handled to processNext and the settings' load
    // to the gate, all queued.
    explicit IQBProcessor(QObject *parent = nullptr);
    ~IQBProcessor() override;

    // A new processor of the same class, without parent.
    virtual IQBProcessor *newInstance() const = 0;
    // Removes the record's link; the base only emits finished().
    virtual void removeItem(uint companyId, const QString &id);

protected:
    // Starts loading what the run needs, once the connection settings are loaded.
    virtual void loadData() = 0;
    // Sends the next pending request, or emits finished() when none is left.
    virtual void processNext() = 0;
    // Turns the export data reply into pending requests; the base does nothing.
    virtual void handleData(const HttpResult &result);

public:
    // An export run of the records. With no ids finished() comes before this returns.
    void process(uint companyId, const QStringList &ids);
    // process(companyId, {id}): an empty id still loads the connection settings.
    void processItem(uint companyId, const QString &id);
    // An import run: listIdMap maps record ids to accounting ids. An empty map
    // with Existing finishes at once.
    void processImport(uint companyId, const QMap<QString, QString> &listIdMap, Type type);

    Type type() const { return m_type; }
    uint companyId() const { return m_companyId; }
    // The error texts of the current run, in the order they arose.
    QStringList errors() const { return m_errors; }
    QStringList ids() const { return m_ids; }
    QMap<QString, QString> importListIds() const { return m_importListIds; }
    // Every link this object stored: record id -> accounting id. Never emptied.
    QHash<uint, QString> listIds() const { return m_listIds; }

    // "VENDOR", "STAFF" ...; empty for a value that is no item type.
    static QString itemTypeName(ItemType itemType);
    // A record id as the server keeps it: a whole number from 1 to 4294967295
    // (as text or number); 0 for anything else.
    static uint recordId(const QVariant &value);

    // What an export of one kind needs of the common response rule.
    struct ExportKind
    {
        // The kind word of "quickbooks/<word>-export/<company>".
        const char *word;
        ItemType itemType;
        // The refusal, "%1. Error %2: %3" after the kind's word, translated in the
        // context of the concrete class (QT_TRANSLATE_NOOP).
        const char *refusal;
    };

signals:
    // The number of requests built for this pass.
    void initialized(int count);
    // The record's request was answered (and a new link stored).
    void handled(uint id);
    void finished();

protected:
    // GET "quickbooks/<kind>-export/<company>" with the ids as repeated "ids"
    // items, or from 501 ids a POST of {"ids": [...]}; the reply goes to handleData.
    void requestExportData(const QString &kind);
    // The rows of an export data reply, read until the first empty one. A failed
    // request or a reply that is no list of records adds one message and gives none.
    QList<QVariantMap> exportRows(const HttpResult &result, const QString &kind);
    // Sends the record's request through the request processor (cutting every
    // earlier connection of it first) and applies the common rule to its answer:
    // an answer naming another entity than the request's (a new record, or one
    // added again) gets the record's link stored, a refusal adds the kind's
    // message, and handled(recordId) follows either way.
    void sendRecord(uint recordId, IQBFieldRequest *request, const ExportKind &kind);
    // Takes the request of the lowest record id out of requests and sends it;
    // emits finished() when none is left. False when there was none.
    template<typename Request>
    bool sendLowest(QMap<uint, Request *> &requests, const ExportKind &kind)
    {
        if (requests.isEmpty()) {
            emit finished();
            return false;
        }
        const auto lowest = requests.begin();
        const uint id = lowest.key();
        Request *request = lowest.value();
        requests.erase(lowest);
        sendRecord(id, request, kind);
        return true;
    }
    // Files request under the row's "id" (0 when it has none); a request filed
    // before under the same id is replaced and deleted.
    template<typename Request>
    static void fileRequest(QMap<uint, Request *> &requests, const QVariantMap &row, Request *request)
    {
        Request *&slot = requests[recordId(row.value(QStringLiteral("id")))];
        delete slot;
        slot = request;
    }
    // One request per row of the export data (made by Request(this), filled by
    // fill(request, row)), filed by record id; then initialized(number filed).
    template<typename Request, typename Fill>
    void fileRows(QMap<uint, Request *> &requests, const HttpResult &result, const ExportKind &kind, Fill fill)
    {
        for (const QVariantMap &row : exportRows(result, QLatin1String(kind.word))) {
            auto *request = new Request(this);
            fill(*request, row);
            fileRequest(requests, row, request);
        }
        emit initialized(int(requests.size()));
    }
    template<typename Request>
    static void clearRequests(QMap<uint, Request *> &requests)
    {
        qDeleteAll(requests);
        requests.clear();
    }
    // Stores the link: listIds first, then POST "quickbooks" (resent up to three
    // times); handled(itemId) when that has ended. A store that failed adds a message.
    void saveListId(const QString &qbListId, uint itemId, ItemType itemType, uint companyId);
    // POST "quickbooks/remove-item"; its error text (empty on success) becomes an
    // entry of errors, then finished(). NONE finishes at once.
    void unlinkItem(uint companyId, const QString &id, ItemType itemType);
    // Ends the run with the error, on the next pass of the event loop.
    void finishWithError(const QString &text);
    // text in the translation context of the concrete class.
    QString translated(const char *text) const;

    QBRequestProcessor *m_requestProcessor = nullptr;
    QuickBooksConfig *m_config = nullptr;
    Type m_type = None;
    uint m_companyId = 0;
    QStringList m_errors;
    QStringList m_ids;
    QMap<QString, QString> m_importListIds;
    QHash<uint, QString> m_listIds;

private:
    // The gate: an empty text loads the data, any other ends the run with it.
    void onConfigLoaded(const QString &errorText);
    // Loads the connection settings of m_companyId; a processor without
    // settings of its own (a test's) passes the gate at once.
    void loadConfig();
};
