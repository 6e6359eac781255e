/*
 * Fetches a short list of scheduled jobs over HTTP and serves it to views as rows with named
 * roles. select() sends the chosen type and action, and replied() turns each row of the answer
 * into a ScheduledItem inside one model reset. The rows change nowhere else, so a failed request
 * leaves the last list in view.
 */
#include "gui/models/scheduledjobs/scheduledshortlistmodel.h"

#include "core/network/httprequest.h"
#include "gui/tools/files/filehelper.h"

ScheduledShortListModel::ScheduledShortListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ScheduledShortListModel::rowCount(const QModelIndex &) const
{
    return int(m_rows.size());
}

QVariant ScheduledShortListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const ScheduledItem &row = m_rows.at(index.row());
    switch (role) {
    case MessageRole:
        return row.message;
    case DateRole:
        return row.date;
    case IdRole:
        return row.id;
    case StatusRole:
        // The row keeps the server's number; its name is looked up on each read.
        return scheduledJobStatusName(static_cast<ScheduledJobManager::Status>(row.status));
    default:
        return {};
    }
}

QHash<int, QByteArray> ScheduledShortListModel::roleNames() const
{
    return {{MessageRole, "message"}, {DateRole, "date"}, {IdRole, "id"}, {StatusRole, "status"}};
}

void ScheduledShortListModel::select()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({{QStringLiteral("type"), QString::number(int(m_type))},
                            {QStringLiteral("action"), QString::number(int(m_action))}});
    connect(request, &HttpRequest::finished, this, &ScheduledShortListModel::replied);
    request->get(QStringLiteral("scheduled-jobs/short-list"));
}

void ScheduledShortListModel::replied(const HttpResult &result)
{
    // This check comes before beginResetModel(), so the early return cannot leave a reset open.
    // The error signal needs a text: an empty but successful reply passes silently.
    if (!result.isSuccess() || !result.parser || result.parser->rows().isEmpty()) {
        if (!result.errorString().isEmpty())
            emit error(result.errorString());
        return;
    }
    beginResetModel();
    m_rows.clear();
    for (int i = 0; i < result.parser->rows().size(); ++i) {
        const QVariantMap row = result.parser->rowMap(i);
        ScheduledItem item;
        item.id = row.value(QStringLiteral("id")).toUInt();
        item.message = row.value(QStringLiteral("message")).toString();
        // A date that is missing or not in ISO form becomes an invalid QDateTime, while the row
        // itself is still added.
        item.date = QDateTime::fromString(row.value(QStringLiteral("scheduledDate")).toString(), Qt::ISODateWithMs);
        item.status = row.value(QStringLiteral("status")).toUInt();
        m_rows.append(item);
    }
    endResetModel();
}

#include "moc_scheduledshortlistmodel.cpp"
