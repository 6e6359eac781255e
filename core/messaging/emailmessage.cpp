/*
 * Gathers the parts of one e-mail and turns them into the form fields of a request. The adding and
 * setting methods only store; requestFields reads what they stored and changes nothing, so the
 * order of calls matters only within a list. Attachments carried as bytes stay out of those fields
 * and are handed over by contents().
 */
#include "core/messaging/emailmessage.h"

#include "core/files/filenames.h"
#include "core/network/httpparams.h"

#include <QMetaEnum>

void EmailMessage::addRecipient(const QString &address, RecipientKind kind)
{
    switch (kind) {
    case Bcc:
        m_bcc.append(address);
        break;
    case Cc:
        m_cc.append(address);
        break;
    default:
        m_to.append(address);
        break;
    }
}

void EmailMessage::setCompanyId(const QString &companyId)
{
    m_companyId.clear();
    bool number = false;
    // The parse fails for text and for numbers beyond 64 bits; such an id is kept here as typed,
    // and requestFields leaves it out.
    const qulonglong value = companyId.trimmed().toULongLong(&number);
    if (!companyId.isEmpty() && !(number && value == 0))
        m_companyId = companyId;
}

void EmailMessage::addContent(const QString &fileName, const QByteArray &data)
{
    // Inserting under a name already in the map would replace that attachment, so a free name is
    // found first.
    m_contents.insert(availableFileName(fileName, m_contents.keys()), data);
}

void EmailMessage::addUrl(const QString &url, const QString &name)
{
    m_urls.append(QVariantMap{{QStringLiteral("url"), url}, {QStringLiteral("name"), name}});
}

QVariantMap EmailMessage::requestFields() const
{
    QVariantMap fields;
    fields.insert(QStringLiteral("type"),
                  QString::fromLatin1(QMetaEnum::fromType<EmailConfigType>().valueToKey(m_type)));
    // An empty list adds no key at all, rather than an empty text.
    const auto addresses = [&fields](const QString &key, const QStringList &list) {
        if (!list.isEmpty())
            fields.insert(key, list.join(QLatin1Char(',')));
    };
    addresses(QStringLiteral("to"), m_to);
    addresses(QStringLiteral("cc"), m_cc);
    addresses(QStringLiteral("bcc"), m_bcc);
    bool number = false;
    const qulonglong company = m_companyId.trimmed().toULongLong(&number);
    // The number is written anew: " 0042 " goes out as "42".
    if (number && company != 0)
        fields.insert(QStringLiteral("companyId"), QString::number(company));
    // As typed: a subject or body that looks like a date stays the user's text.
    fields.insert(QStringLiteral("subject"), HttpParams::literal(m_subject));
    fields.insert(QStringLiteral("body"), HttpParams::literal(m_body));
    if (!m_urls.isEmpty())
        fields.insert(QStringLiteral("urls"), m_urls);
    return fields;
}
