#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// One e-mail sent through the server: recipients, subject, body, the company on
// whose behalf it goes out, which of the company's sending configurations to use
// (pages see them as EmailConfigType) and its attachments, either carried in the
// request or named by their path on the server.
class EmailMessage
{
    Q_GADGET

public:
    enum EmailConfigType {
        General = 0,
        User = 1,
        Settlements = 2,
        Invoicing = 3,
    };
    Q_ENUM(EmailConfigType)

    enum RecipientKind {
        To = 0,
        Cc = 1,
        Bcc = 2,
    };

    EmailMessage() = default;

    // No check of the address and no removal of duplicates.
    void addRecipient(const QString &address, RecipientKind kind = To);
    void setSubject(const QString &subject) { m_subject = subject; }
    void setBody(const QString &body) { m_body = body; }
    void setType(EmailConfigType type) { m_type = type; }
    // Empty for an empty text or one that reads as the number 0.
    void setCompanyId(const QString &companyId);
    // Stored under fileName, or under the first free "base(n).suffix" when an
    // attachment of that name is there already.
    void addContent(const QString &fileName, const QByteArray &data);
    // A file that lies on the server at url (a path of the API).
    void addUrl(const QString &url, const QString &name);

    QStringList to() const { return m_to; }
    QStringList cc() const { return m_cc; }
    QStringList bcc() const { return m_bcc; }
    QString subject() const { return m_subject; }
    QString body() const { return m_body; }
    QString companyId() const { return m_companyId; }
    EmailConfigType type() const { return m_type; }
    QVariantList urls() const { return m_urls; }
    // The file parts of the request: attachment name to bytes.
    QMap<QString, QVariant> contents() const { return m_contents; }
    // The field parts of the request, built afresh on each call: "type" (the
    // enumerator's name), "subject" and "body" always; "to", "cc", "bcc" (joined
    // with ","), "companyId" (decimal) and "urls" (a JSON array) when present.
    QVariantMap requestFields() const;

private:
    QMap<QString, QVariant> m_contents;
    QVariantList m_urls;
    QStringList m_to;
    QStringList m_cc;
    QStringList m_bcc;
    QString m_subject;
    QString m_body;
    QString m_companyId;
    EmailConfigType m_type = General;
};
