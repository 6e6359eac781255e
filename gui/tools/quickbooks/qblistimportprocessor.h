#pragma once

#include "gui/models/quickbooks/qbresponse.h"
#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>

class IQBFieldRequest;
class IQBQueryFieldRequest;

// The import of one list of the accounting package (vendors, customers, accounts):
// reads the whole list (online in pages of 100 for as long as the pages come back
// full, the desktop edition in one lookup), then posts every entity, with the id
// of the record linked to it when there is one, in one bulk request to the
// server's import of the kind with the run's type ("New", "Existing", "All").
// A failed lookup ends the reading with what was read; the server's complaints
// about single entities come back as messages. The kinds differ only by their
// ListKind.
class QBListImportProcessor : public IQBProcessor
{
    Q_OBJECT

public:
    struct ListKind
    {
        // The lookup of the whole list from start, at most size entities, child of parent.
        IQBQueryFieldRequest *(*lookup)(int start, int size, QObject *parent);
        // The entities of a lookup's answer, new and parentless.
        QList<IQBFieldRequest *> (*read)(QBResponseShared response);
        // "Vendors Error %1: %2" (status code, error text) in the concrete class's context.
        const char *failure;
        // "quickbooks/vendors-import/%1" (the company id).
        const char *path;
        // The entity's object of the bulk request, without "id"; false leaves out
        // an entity that is linked to no record (recordId 0).
        bool (*write)(const IQBFieldRequest &entity, uint recordId, uint companyId, QJsonObject &object);
        // The key of the phone number write() puts as read, and its form for the
        // service, made for all entries at once (the phone library answers many
        // numbers in one call far sooner than one by one); none when null.
        const char *phoneKey = nullptr;
        QStringList (*formatPhones)(const QStringList &phones) = nullptr;
    };

    static constexpr int kPageSize = 100;

    // The bulk request's entries: each entity with "id" when a record is linked
    // to it (the first key of listIds, in key order, whose accounting id is the
    // entity's), the entities the type (Existing: linked ones only) or the kind
    // leaves out passed over.
    static QJsonArray bulkEntries(const ListKind &kind, const QList<IQBFieldRequest *> &entities,
                                  const QMap<QString, QString> &listIds, Type type, uint companyId);

protected:
    QBListImportProcessor(const ListKind &kind, QObject *parent);

    void loadData() override;
    void processNext() override;

    // The entities read so far, children of the processor.
    const QList<IQBFieldRequest *> &received() const { return m_received; }

private:
    void lookupPage();
    void onPage(QBResponseShared response);
    void onReply(const HttpResult &result);

    const ListKind &m_kind;
    int m_startPosition = 1;
    int m_pageSize = kPageSize;
    QList<IQBFieldRequest *> m_received;
};
