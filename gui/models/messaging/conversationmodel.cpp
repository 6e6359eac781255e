#include "gui/models/messaging/conversationmodel.h"

#include "gui/models/messaging/attachfilesmodel.h"

#include <QTimer>

#include <algorithm>

namespace {

constexpr int kMaximumEmojiUnits = 8;
// After a clear, tags start this far above every tag given before.
constexpr qint64 kTagGap = qint64(1) << 32;

bool isEmojiUnit(QChar unit, bool &joiner)
{
    switch (unit.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Other_Format:
        joiner = true;
        return true;
    case QChar::Other_Surrogate:
    case QChar::Symbol_Other:
        return true;
    default:
        return false;
    }
}

} // namespace

ConversationModel::ConversationModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_timer(std::make_unique<QTimer>())
{
}

ConversationModel::~ConversationModel() = default;

int ConversationModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant ConversationModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_messages.size())
        return {};
    const ConversationMessage &message = m_messages.at(index.row());
    switch (role) {
    case AuthorRole:
        return message.author;
    case RecipientRole:
        return message.recipient;
    case DateRole:
        return message.date;
    case MessageRole:
        return message.message;
    case UserNameRole:
        return message.userName;
    case SentByMeRole:
        return message.sentByMe;
    case StatusRole:
        return message.status;
    case MessageIdRole:
        return message.messageId;
    case ModifiedDateRole:
        return message.modifiedDate;
    case ScaleSizeRole:
        return int(message.scaleSize);
    case ContainsTextRole:
        return message.hasText;
    case FilesModelRole:
        return QVariant::fromValue(static_cast<QObject *>(message.filesModel));
    default:
        return {};
    }
}

bool ConversationModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only rows of the list change (and are announced).
    if (!index.isValid() || index.row() < 0 || index.row() >= m_messages.size() || data(index, role) == value)
        return false;
    ConversationMessage &message = m_messages[index.row()];
    bool hintsChanged = false;
    switch (role) {
    case DateRole:
        message.date = value.toDateTime();
        break;
    case MessageRole: {
        const qint8 scale = message.scaleSize;
        const bool hasText = message.hasText;
        message.message = value.toString();
        hint(message);
        hintsChanged = scale != message.scaleSize || hasText != message.hasText;
        break;
    }
    case StatusRole:
        message.status = value.toUInt();
        break;
    case MessageIdRole:
        // A server id, once known, stays.
        if (message.messageId == 0) {
            message.messageId = value.toUInt();
            indexMessageId(message.messageId, m_tags.at(index.row()));
        }
        break;
    case ModifiedDateRole:
        message.modifiedDate = value.toDateTime();
        break;
    default:
        break;
    }
    // A new text may bring other bubble hints.
    if (hintsChanged)
        emit dataChanged(index, index, {role, ScaleSizeRole, ContainsTextRole});
    else
        emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> ConversationModel::roleNames() const
{
    return {{AuthorRole, "author"},           {RecipientRole, "recipient"},     {DateRole, "date"},
            {MessageRole, "message"},         {UserNameRole, "userName"},       {SentByMeRole, "sentByMe"},
            {StatusRole, "status"},           {MessageIdRole, "messageId"},     {ModifiedDateRole, "modifiedDate"},
            {ScaleSizeRole, "scaleSize"},     {ContainsTextRole, "containsText"}, {FilesModelRole, "filesModel"}};
}

QString ConversationModel::font() const
{
    return QStringLiteral("Segoe UI Emoji");
}

void ConversationModel::setContactNames(const QStringList &names)
{
    m_contactNames = names;
}

int ConversationModel::emojiScale(const QString &message)
{
    const qsizetype units = message.size();
    if (units == 0 || units > kMaximumEmojiUnits)
        return 1;
    bool joiner = false;
    for (const QChar unit : message) {
        if (!isEmojiUnit(unit, joiner))
            return 1;
    }
    if (units <= 2 || (joiner && units < 4))
        return 4;
    if (units <= 6 || (joiner && units < 8))
        return 2;
    return 1;
}

bool ConversationModel::containsText(const QString &message)
{
    bool joiner = false;
    return std::any_of(message.cbegin(), message.cend(), [&joiner](QChar unit) { return !isEmojiUnit(unit, joiner); });
}

void ConversationModel::hint(ConversationMessage &message)
{
    message.scaleSize = qint8(emojiScale(message.message));
    message.hasText = containsText(message.message);
}

void ConversationModel::retry(int)
{
}

void ConversationModel::showMessage(bool ok, const QString &msg)
{
    if (ok)
        select(false);
    else
        emit error(msg);
}

void ConversationModel::insertMessage(const ConversationMessage &message)
{
    prependMessages({message});
}

void ConversationModel::appendMessages(const QList<ConversationMessage> &messages)
{
    if (messages.isEmpty())
        return;
    const int first = int(m_messages.size());
    beginInsertRows(QModelIndex(), first, first + int(messages.size()) - 1);
    for (const ConversationMessage &message : messages) {
        m_messages.append(message);
        hint(m_messages.last());
        m_tags.append(++m_highestTag);
        indexMessageId(message.messageId, m_highestTag);
    }
    endInsertRows();
}

void ConversationModel::prependMessages(const QList<ConversationMessage> &messages)
{
    if (messages.isEmpty())
        return;
    const qsizetype n = messages.size();
    beginInsertRows(QModelIndex(), 0, int(n) - 1);
    m_messages.insert(qsizetype(0), n, ConversationMessage());
    m_tags.insert(qsizetype(0), n, qint64(0));
    m_lowestTag -= n;
    for (qsizetype i = 0; i < n; ++i) {
        m_messages[i] = messages.at(i);
        hint(m_messages[i]);
        m_tags[i] = m_lowestTag + i;
        indexMessageId(messages.at(i).messageId, m_tags.at(i));
    }
    endInsertRows();
}

void ConversationModel::clearMessages()
{
    beginResetModel();
    m_messages.clear();
    m_tags.clear();
    m_idTags.clear();
    m_lowestTag = m_highestTag + kTagGap;
    m_highestTag = m_lowestTag - 1;
    endResetModel();
}

void ConversationModel::setMessageStatus(int row, quint32 status)
{
    if (row >= 0 && row < m_messages.size())
        setData(index(row), status, StatusRole);
}

void ConversationModel::replaceMessage(int row, const ConversationMessage &message)
{
    if (row < 0 || row >= m_messages.size())
        return;
    m_messages[row] = message;
    hint(m_messages[row]);
    indexMessageId(message.messageId, m_tags.at(row));
}

void ConversationModel::removeMessage(int row)
{
    if (row < 0 || row >= m_messages.size())
        return;
    const quint32 id = m_messages.at(row).messageId;
    AttachFilesModel *const files = m_messages.at(row).filesModel;
    const qint64 tag = m_tags.at(row);
    beginRemoveRows(QModelIndex(), row, row);
    m_messages.removeAt(row);
    m_tags.removeAt(row);
    endRemoveRows();
    // Another row of the id, if there is one, names it from here on.
    const auto known = m_idTags.find(id);
    if (known != m_idTags.end() && known.value() == tag) {
        m_idTags.erase(known);
        for (qsizetype i = 0; i < m_messages.size(); ++i) {
            if (m_messages.at(i).messageId == id) {
                indexMessageId(id, m_tags.at(i));
                break;
            }
        }
    }
    if (files && files->parent() == this)
        files->deleteLater();
}

int ConversationModel::rowOfMessageId(quint32 messageId) const
{
    const auto found = m_idTags.constFind(messageId);
    return found == m_idTags.constEnd() ? -1 : rowOfTag(found.value());
}

int ConversationModel::rowOfTag(qint64 tag) const
{
    const auto found = std::lower_bound(m_tags.cbegin(), m_tags.cend(), tag);
    return found == m_tags.cend() || *found != tag ? -1 : int(found - m_tags.cbegin());
}

void ConversationModel::indexMessageId(quint32 messageId, qint64 tag)
{
    if (messageId == 0)
        return;
    // The first row of an id is the one it names: the lower tag.
    auto known = m_idTags.find(messageId);
    if (known == m_idTags.end())
        m_idTags.insert(messageId, tag);
    else if (tag < known.value())
        known.value() = tag;
}

#include "moc_conversationmodel.cpp"
