#include "gui/models/messaging/smsgroupcontactsmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultrow.h"

SmsGroupContactsModel::SmsGroupContactsModel(QObject *parent)
    : SmsContactsModel(QStringLiteral("driver-groups"), parent)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({});
    connect(request, &HttpRequest::finished, this, &SmsGroupContactsModel::handleGroups, Qt::QueuedConnection);
    request->get(QStringLiteral("text-messages/driver-groups"));
}

void SmsGroupContactsModel::handleGroups(const HttpResult &result)
{
    // The rows of one group are consecutive: a group ends where the id changes,
    // so two groups of one name stay apart. Rows without an id belong to none.
    QList<Contact> contacts;
    Contact open;
    QStringList phones;
    const auto close = [&]() {
        if (!open.itemId.isEmpty()) {
            open.identifiers = phones;
            contacts.append(open);
        }
        open = Contact();
        phones.clear();
    };
    if (result.isSuccess() && result.parser) {
        const QHash<QString, int> columns = HttpResultRow::columnsOf(*result.parser);
        for (const QVariantList &values : result.parser->rows()) {
            const HttpResultRow row(columns, values);
            const QString id = DB::ForeignKey(row.value(QStringLiteral("id")).toString()).text();
            if (id.isEmpty())
                continue;
            if (id != open.itemId)
                close();
            open.itemId = id;
            open.name = row.value(QStringLiteral("name")).toString();
            open.contactNames.append(row.value(QStringLiteral("driverName")).toString());
            phones.append(row.value(QStringLiteral("phoneNumber")).toString());
        }
    }
    close();
    takeContacts(std::move(contacts));
}

#include "moc_smsgroupcontactsmodel.cpp"
