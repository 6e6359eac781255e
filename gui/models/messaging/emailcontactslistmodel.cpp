#include "gui/models/messaging/emailcontactslistmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/messaging/contactlistfile.h"
#include "gui/models/messaging/emailattachmentslistmodel.h"
#include "gui/models/pickers/replyrows.h"

#include <QTimer>

EmailContactsListModel::EmailContactsListModel(QObject *parent)
    : ListMenuItemsModel(parent), m_attachments(new EmailAttachmentsListModel(this))
{
    connect(&m_sender, &EmailSender::finished, this, &EmailContactsListModel::handleResult);
}

QVariant EmailContactsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const Item &item = m_items.at(index.row());
    if (role == TextRole)
        return item.text.isEmpty() ? item.extraText : item.text;
    if (role == ExtraTextRole)
        return item.text.isEmpty() || item.text == item.extraText ? QString() : item.extraText;
    return {};
}

void EmailContactsListModel::addContact(const QString &email, const QString &name, bool logDuplicates)
{
    if (email.isEmpty())
        return;
    for (const Item &item : std::as_const(m_items)) {
        if (item.extraText.compare(email, Qt::CaseInsensitive) == 0) {
            if (logDuplicates)
                emit message(tr("Email %1 is already in list!").arg(email));
            return;
        }
    }
    if (m_items.size() >= kCapacity) {
        emit error(tr("Maximum elements in list: %1!").arg(kCapacity));
        return;
    }
    Item item;
    item.text = name;
    item.extraText = email;
    appendItem(item);
}

void EmailContactsListModel::addAllDrivers()
{
    addAllFrom(QStringLiteral("drivers/short-list"));
}

void EmailContactsListModel::addAllCustomers()
{
    addAllFrom(QStringLiteral("customers/short-list"));
}

void EmailContactsListModel::addAllCarriers()
{
    addAllFrom(QStringLiteral("carriers/short-list"));
}

void EmailContactsListModel::addAllVendors()
{
    addAllFrom(QStringLiteral("vendors/short-list"));
}

void EmailContactsListModel::addAllFrom(const QString &path)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess())
            return;
        for (const QVariantMap &row : replyRows(result))
            addContact(row.value(QStringLiteral("email")).toString(), row.value(QStringLiteral("name")).toString(),
                       false);
    });
    request->get(path);
}

void EmailContactsListModel::sendMessage(const QString &subject, const QString &message,
                                         EmailMessage::EmailConfigType type, uint companyId)
{
    m_currentIndex = 0;
    m_cancelled = false;
    m_subject = subject;
    m_message = message;
    m_type = type;
    m_companyId = companyId != 0 ? QString::number(companyId) : QString();
    m_errors.clear();
    setProgressMaximum(int(m_items.size()));
    setProgress(0);
    scheduleStep();
}

void EmailContactsListModel::cancelSending()
{
    if (m_currentIndex >= 0 && m_currentIndex < m_items.size())
        m_cancelled = true;
    m_currentIndex = -1;
}

void EmailContactsListModel::scheduleStep()
{
    QTimer::singleShot(0, this, &EmailContactsListModel::sendStep);
}

void EmailContactsListModel::sendStep()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_items.size())
        return;
    EmailMessage mail;
    mail.addRecipient(m_items.at(m_currentIndex).extraText, EmailMessage::To);
    mail.setSubject(m_subject);
    mail.setBody(m_message);
    mail.setType(m_type);
    mail.setCompanyId(m_companyId);
    for (int row = 0; row < m_attachments->rowCount(); ++row) {
        if (m_attachments->isContent(row))
            mail.addContent(m_attachments->fileName(row), m_attachments->content(row).toByteArray());
        else
            mail.addUrl(m_attachments->content(row).toString(), m_attachments->fileName(row));
    }
    ++m_currentIndex;
    m_sender.send(mail);
}

void EmailContactsListModel::handleResult(const SendEmailResult &result)
{
    if (result.isSuccess()) {
        setProgress(m_progress + 1);
    } else if (!m_errors.contains(result.error)) {
        m_errors.append(result.error);
    }
    if (m_currentIndex >= 0 && m_currentIndex < m_items.size()) {
        scheduleStep();
        return;
    }
    m_currentIndex = -1;
    // A stopped run is no success: editors stamp their record as e-mailed on emailSent.
    const QString cancelled =
        m_cancelled ? tr("Sending cancelled: %1 of %2 e-mails sent.").arg(m_progress).arg(m_progressMaximum) : QString();
    if (!m_errors.isEmpty()) {
        QStringList lines = m_errors;
        if (!cancelled.isEmpty())
            lines.append(cancelled);
        emit error(lines.join(QLatin1Char('\n')));
    } else if (!cancelled.isEmpty()) {
        emit message(cancelled);
    } else {
        emit emailSent();
        emit message(tr("Email has been sent successfully."));
    }
}

void EmailContactsListModel::saveList(const QUrl &filePath)
{
    ContactListFile::save(
        this, filePath, QStringLiteral("Email"), [this](int row) { return email(row); },
        [this](int row) { return name(row); });
}

void EmailContactsListModel::openList(const QString &fileName)
{
    ContactListFile::open(this, fileName, QStringLiteral("Email"), kCapacity, [this](const QString &address, const QString &name) {
        addContact(address, name, false);
    });
}

QVariantList EmailContactsListModel::contactList() const
{
    QVariantList list;
    for (const Item &item : std::as_const(m_items))
        list.append(QVariantMap{{QStringLiteral("email"), item.extraText}, {QStringLiteral("name"), item.text}});
    return list;
}

void EmailContactsListModel::setProgress(int progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

void EmailContactsListModel::setProgressMaximum(int maximum)
{
    if (m_progressMaximum == maximum)
        return;
    m_progressMaximum = maximum;
    emit progressMaximumChanged();
}

#include "moc_emailcontactslistmodel.cpp"
