#include "gui/models/messaging/smsconversationmodel.h"

#include "core/datetime/datehelper.h"
#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultrow.h"
#include "gui/models/messaging/smsoperationshandler.h"

namespace {

// What a sent text's row changes when the server's form of it arrives.
const QList<int> kSentRoles{ConversationModel::AuthorRole,    ConversationModel::RecipientRole,
                            ConversationModel::DateRole,      ConversationModel::MessageRole,
                            ConversationModel::UserNameRole,  ConversationModel::SentByMeRole,
                            ConversationModel::StatusRole,    ConversationModel::MessageIdRole,
                            ConversationModel::ScaleSizeRole, ConversationModel::ContainsTextRole};

QString toText(const QVariant &value)
{
    // A group send answers its numbers as a list.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

} // namespace

SmsConversationModel::SmsConversationModel(QObject *parent)
    : ConversationModel(parent)
    , m_handler(new SmsOperationsHandler(this))
{
    makeRequest();
    connect(m_handler, &SmsOperationsHandler::messageSent, this,
            [this](const QVariantMap &data, qint64 row, int) { applySentMessage(data, row); });
    connect(m_handler, &SmsOperationsHandler::errorOccured, this,
            [this](const QString &error, qint64 row, int) { applySendError(error, row); });
    connect(m_handler, &SmsOperationsHandler::finished, this, &SmsConversationModel::handleSendFinished);
}

// The poll's timer ends with the model, its context.
SmsConversationModel::~SmsConversationModel() = default;

void SmsConversationModel::makeRequest()
{
    m_request = new HttpRequest(this);
    m_request->setLiteralResultFields({QStringLiteral("Body")});
    connect(m_request, &HttpRequest::finished, this, &SmsConversationModel::handleMessages);
}

void SmsConversationModel::setProgress(int value)
{
    if (m_progress == value)
        return;
    m_progress = value;
    emit progressChanged();
}

void SmsConversationModel::setProgressMaximum(int value)
{
    if (m_progressMaximum == value)
        return;
    m_progressMaximum = value;
    emit progressMaximumChanged();
}

void SmsConversationModel::setPhoneNumbers(const QStringList &phoneNumbers)
{
    if (m_phoneNumbers == phoneNumbers)
        return;
    m_phoneNumbers = phoneNumbers;
    emit phoneNumbersChanged();
}

void SmsConversationModel::setItemId(const QString &itemId)
{
    const DB::ForeignKey id(itemId);
    if (!id.isValid())
        return;
    m_itemId = id.text();
    m_smallestDate = QDateTime();
    m_biggestDate = QDateTime();
    m_externalIds.clear();
    m_sentIds.clear();
    m_waitingTags.clear();
    clearMessages();
    if (m_request && m_request->isBusy()) {
        // The reply of the conversation left behind must never land in this one.
        m_request->disconnect(this);
        m_request->deleteLater();
        makeRequest();
    }
    select(false);
    emit itemIdChanged();
}

void SmsConversationModel::select(bool oldest)
{
    if (!DB::ForeignKey(m_itemId).isValid() || m_request->isBusy())
        return;
    QList<QPair<QString, QString>> items{{QStringLiteral("oldest"), oldest ? QStringLiteral("true") : QStringLiteral("false")}};
    const auto serverText = [](const QDateTime &date) {
        return DateHelper::asServerDateTime(date).toString(Qt::ISODate);
    };
    if (m_smallestDate.isValid())
        items.append({QStringLiteral("smallestDate"), serverText(m_smallestDate)});
    if (m_biggestDate.isValid())
        items.append({QStringLiteral("biggestDate"), serverText(m_biggestDate)});
    items.append({m_useDriver ? QStringLiteral("driverId") : QStringLiteral("groupId"), m_itemId});
    m_request->setQueryItems(items);
    m_request->get(QStringLiteral("text-messages/messages"));
}

void SmsConversationModel::handleMessages(const HttpResult &result)
{
    QList<ConversationMessage> added;
    bool older = false;
    if (result.isSuccess() && result.parser) {
        const QHash<QString, int> columns = HttpResultRow::columnsOf(*result.parser);
        const int idColumn = columns.value(QStringLiteral("ID"), -1);
        QSet<QString> seen;
        for (const QVariantList &values : result.parser->rows()) {
            const QString externalId = values.value(idColumn).toString();
            // A row an earlier answer listed has its date in the range already: a
            // poll of a long conversation repeats most of its rows, and reading
            // their dates is most of its cost.
            if (externalId.isEmpty() || m_externalIds.contains(externalId))
                continue;
            const HttpResultRow row(columns, values);
            const QDateTime date = row.value(QStringLiteral("DateCreated")).toDateTime();
            // Without a date or an id a row can neither be placed nor told apart.
            if (!date.isValid())
                continue;
            if (!m_smallestDate.isValid() || date < m_smallestDate) {
                older = older || m_smallestDate.isValid();
                m_smallestDate = date;
            }
            if (!m_biggestDate.isValid() || date > m_biggestDate)
                m_biggestDate = date;
            if (seen.contains(externalId))
                continue;
            seen.insert(externalId);
            // Sent from here and already listed: its date now counts.
            if (m_sentIds.remove(externalId))
                continue;
            ConversationMessage message;
            message.author = row.value(QStringLiteral("From")).toString();
            message.recipient = row.value(QStringLiteral("To")).toString();
            message.userName = contactName(row.value(QStringLiteral("Name")).toString(), message.author);
            message.message = row.value(QStringLiteral("Body")).toString();
            message.externalId = externalId;
            message.date = date;
            message.status = Sent;
            message.sentByMe = m_phoneNumbers.contains(message.recipient);
            // A text sent from here that the poll lists before its send has answered:
            // the row on its way becomes it.
            if (isOwnText(message) && takeSendingRow(message))
                continue;
            added.append(message);
        }
        m_externalIds.unite(seen);
    }
    if (rowCount() == 0 || older)
        appendMessages(added);
    else
        prependMessages(added);
    restartPoll();
}

bool SmsConversationModel::isOwnText(const ConversationMessage &message) const
{
    // A group's text goes to all its numbers at once.
    return message.sentByMe || (!m_phoneNumbers.isEmpty() && message.recipient == m_phoneNumbers.join(QStringLiteral(", ")));
}

bool SmsConversationModel::takeSendingRow(const ConversationMessage &listed)
{
    // The oldest such row (rows run newest first): texts of one wording go out in turn.
    for (int row = rowCount() - 1; row >= 0; --row) {
        const ConversationMessage &local = messageAt(row);
        if (local.status != Sending || !local.externalId.isEmpty() || local.message != listed.message)
            continue;
        ConversationMessage message = listed;
        message.sentByMe = true;
        replaceMessage(row, message);
        emit dataChanged(index(row), index(row), kSentRoles);
        return true;
    }
    return false;
}

void SmsConversationModel::restartPoll()
{
    HttpScheduler *scheduler = HttpScheduler::instance();
    scheduler->stop(m_pollTimer);
    m_pollTimer = scheduler->start(kPollIntervalMs, this, [this]() { select(false); });
}

QString SmsConversationModel::contactName(const QString &name, const QString &from) const
{
    if (!name.isEmpty())
        return name;
    const qsizetype at = m_phoneNumbers.indexOf(from);
    return at >= 0 && at < contactNames().size() ? contactNames().at(at) : QString();
}

void SmsConversationModel::sendMessage(const QString &message)
{
    setProgressMaximum(int(m_phoneNumbers.size()));
    setProgress(0);
    if (m_phoneNumbers.isEmpty())
        return;
    ConversationMessage local;
    local.message = message;
    local.status = Sending;
    local.sentByMe = true;
    insertMessage(local);
    m_waitingTags.insert(rowTag(0));
    m_handler->send(m_phoneNumbers, message, rowTag(0), -1);
}

void SmsConversationModel::retry(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    setMessageStatus(row, Sending);
    m_waitingTags.insert(rowTag(row));
    m_handler->send(m_phoneNumbers, messageAt(row).message, rowTag(row), -1);
}

void SmsConversationModel::applySentMessage(const QVariantMap &data, qint64 tag)
{
    m_waitingTags.remove(tag);
    int row = rowOfTag(tag);
    if (row < 0)
        return;
    const QString externalId = data.value(QStringLiteral("id")).toString();
    // A poll that ran while the text was on its way has listed it already: this
    // row stands for it. The row the poll's text went to is another text of the
    // same wording still on its way, which takes the listing this row was given
    // (or waits again for its own answer), or else the poll's copy, which goes.
    if (!externalId.isEmpty() && m_externalIds.contains(externalId)) {
        for (int other = 0; other < rowCount(); ++other) {
            if (other == row || messageAt(other).externalId != externalId)
                continue;
            if (m_waitingTags.contains(rowTag(other))) {
                ConversationMessage given = messageAt(row);
                if (given.externalId.isEmpty()) {
                    given = ConversationMessage();
                    given.message = messageAt(other).message;
                    given.status = Sending;
                }
                given.sentByMe = true;
                replaceMessage(other, given);
                emit dataChanged(index(other), index(other), kSentRoles);
            } else {
                removeMessage(other);
            }
            break;
        }
        row = rowOfTag(tag);
    }
    ConversationMessage message = messageAt(row);
    message.author = data.value(QStringLiteral("from")).toString();
    message.recipient = toText(data.value(QStringLiteral("to")));
    message.userName = contactName(data.value(QStringLiteral("name")).toString(), message.author);
    message.message = data.value(QStringLiteral("body")).toString();
    message.externalId = externalId;
    message.date = data.value(QStringLiteral("dateCreated")).toDateTime();
    message.modifiedDate = QDateTime();
    message.status = Sent;
    message.sentByMe = true;
    if (!externalId.isEmpty() && !m_externalIds.contains(externalId))
        m_sentIds.insert(externalId);
    replaceMessage(row, message);
    emit dataChanged(index(row), index(row), kSentRoles);
}

void SmsConversationModel::applySendError(const QString &error, qint64 tag)
{
    m_waitingTags.remove(tag);
    const int row = rowOfTag(tag);
    // A text the server has listed went out, whatever became of its answer.
    if (row >= 0 && messageAt(row).externalId.isEmpty())
        setMessageStatus(row, Failed);
    showMessage(false, error);
}

void SmsConversationModel::handleSendFinished()
{
    setProgress(-1);
    setProgressMaximum(-1);
    emit finished();
}

void SmsConversationModel::cancelSending()
{
    m_handler->cancelSending();
}

void SmsConversationModel::markLastMessageAsRead()
{
}

#include "moc_smsconversationmodel.cpp"
