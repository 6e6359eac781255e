#include "gui/models/messaging/smsdrivercontactsmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultrow.h"

SmsDriverContactsModel::SmsDriverContactsModel(QObject *parent)
    : SmsContactsModel(QStringLiteral("drivers"), parent)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &SmsDriverContactsModel::handleDrivers);
    request->get(QStringLiteral("drivers/short-list"));
}

int SmsDriverContactsModel::getIndexByPhoneNumber(const QString &phoneNumber) const
{
    for (qsizetype row = 0; row < m_contacts.size(); ++row) {
        if (m_contacts.at(row).identifiers.toString() == phoneNumber)
            return int(row);
    }
    return -1;
}

void SmsDriverContactsModel::handleDrivers(const HttpResult &result)
{
    QList<Contact> contacts;
    if (result.isSuccess() && result.parser) {
        const QHash<QString, int> columns = HttpResultRow::columnsOf(*result.parser);
        for (const QVariantList &values : result.parser->rows()) {
            const HttpResultRow row(columns, values);
            const QString phone = row.value(QStringLiteral("phoneNumber")).toString();
            if (phone.isEmpty())
                continue;
            Contact contact;
            contact.name = row.value(QStringLiteral("name")).toString();
            contact.itemId = row.value(QStringLiteral("id")).toString();
            contact.unitNumber = row.value(QStringLiteral("truckUnitNumber")).toString();
            contact.identifiers = phone;
            contacts.append(contact);
        }
    }
    takeContacts(std::move(contacts));
}

#include "moc_smsdrivercontactsmodel.cpp"
