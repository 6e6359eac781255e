/*
 * Keeps a chat with the server as rows of a list and feeds it from replies. Construction fetches
 * suggested prompts on a request of its own; sendRequest adds the user's row and posts the
 * question, and processResult turns the reply into an answer row or an error row. The conversation
 * id taken from an answer goes out with the later questions, which ties them together on the
 * server.
 */
#include "gui/models/reports/smartreportmodel.h"

#include "core/network/httprequest.h"

SmartReportModel::SmartReportModel(QObject *parent)
    : ReportsModel(parent)
{
    // Not made the current request, so cancel() does not act on it and a question sent meanwhile
    // does not replace it.
    auto *request = new HttpRequest();
    request->setAutoDelete(true);
    request->setQueryItems({});
    connect(request, &HttpRequest::finished, this, &SmartReportModel::suggestionsAnswered);
    request->get(QStringLiteral("reports/%1").arg(QStringLiteral("smart/prompt-suggestions")));
}

void SmartReportModel::suggestionsAnswered(const HttpResult &result)
{
    if (!result.isSuccess()) {
        emit error(result.errorString());
    } else {
        const QVariant suggestions = result.firstRow().value(QStringLiteral("suggestions"));
        // A reply without the key counts as an empty list and clears earlier suggestions. Entries
        // of a list are checked one by one because toStringList would turn a number into text:
        // ["a", 5] is refused as a whole.
        bool texts = suggestions.typeId() == QMetaType::QVariantList || suggestions.typeId() == QMetaType::QStringList
                     || !suggestions.isValid();
        if (suggestions.typeId() == QMetaType::QVariantList) {
            for (const QVariant &suggestion : suggestions.toList())
                texts = texts && suggestion.typeId() == QMetaType::QString;
        }
        if (texts) {
            // Assigned only when it differs, so the property announces only a change.
            const QStringList list = suggestions.toStringList();
            if (list != m_promptSuggestions.value())
                m_promptSuggestions.setValue(list);
        } else {
            emit error(tr("The server sent suggestions that are not texts"));
        }
    }
    // Runs after failed and unchanged replies too, so handlers must cope with seeing the same list
    // again.
    emit promptSuggestionsChanged();
}

void SmartReportModel::sendRequest(const QString &request)
{
    m_calculating = true;
    HttpParams body;
    body.insert(QStringLiteral("request"), request);
    // The key is left out until an answer has brought an id.
    if (!m_conversationId.isEmpty())
        body.insert(QStringLiteral("conversationId"), m_conversationId);

    // The question's own request: no query, no job progress, the summary state untouched.
    // Every answer is appended, also one to an earlier question still under way.
    auto *sent = new HttpRequest();
    sent->setAutoDelete(true);
    setCurrentRequest(sent);
    connect(sent, &HttpRequest::finished, this, &SmartReportModel::processResult);
    // Appended before the post, so the question's row stands above its answer.
    appendMessage(QStringLiteral("user"), request);
    sent->post(QStringLiteral("reports/%1").arg(QStringLiteral("smart")), body, 0);
}

void SmartReportModel::processResult(const HttpResult &result)
{
    if (!result.isSuccess()) {
        appendMessage(QStringLiteral("error"), result.errorString());
    } else {
        const QVariantMap answer = result.firstRow();
        if (answer.isEmpty()) {
            appendMessage(QStringLiteral("error"), tr("Failed to retrieve conversation data"));
        } else {
            // The first id received stays for the life of the model.
            if (m_conversationId.isEmpty())
                m_conversationId = answer.value(QStringLiteral("conversationId")).toString();
            // The dot is part of the key: the row is flat, and no nested "message" object is
            // looked up.
            const QString content = answer.value(QStringLiteral("message.content")).toString();
            if (content.isEmpty())
                appendMessage(QStringLiteral("error"), tr("The server sent a response, but it contains no text"));
            else
                appendMessage(answer.value(QStringLiteral("message.role")).toString(), content);
        }
    }
    // Cleared last, so a handler of calculatingChanged already finds the new row.
    m_calculating = false;
}

void SmartReportModel::appendMessage(const QString &role, const QString &content)
{
    // The size before the append is the new row's index, and views must be told of it before the
    // list grows.
    const int row = int(m_messages.size());
    beginInsertRows(QModelIndex(), row, row);
    m_messages.append({role, content});
    endInsertRows();
}

int SmartReportModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant SmartReportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_messages.size())
        return {};
    const QPair<QString, QString> &message = m_messages.at(index.row());
    switch (role) {
    case RoleRole:
        return message.first;
    case ContentRole:
        return message.second;
    default:
        return {};
    }
}

QHash<int, QByteArray> SmartReportModel::roleNames() const
{
    return {{RoleRole, "role"}, {ContentRole, "content"}};
}

#include "moc_smartreportmodel.cpp"
