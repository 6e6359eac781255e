/*
 * Fetches title, value and tool tip texts from one server path and shows them as list rows. load()
 * raises the loading flag and sends the request through the base class, which calls handleReply()
 * for a successful reply. Only there is the flag lowered, so it stays raised while failed requests
 * are repeated.
 */
#include "gui/models/dashboard/widgetdatalistmodel.h"

#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"

WidgetDataListModel::WidgetDataListModel(const QString &path, QObject *parent)
    : WidgetModel(parent)
    , m_path(path)
{
}

int WidgetDataListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WidgetDataListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const DataListRow &row = m_rows.at(index.row());
    switch (role) {
    case TitleRole: return row.title;
    case ValueRole: return row.value;
    case ToolTipRole: return row.toolTip;
    default: return {};
    }
}

QHash<int, QByteArray> WidgetDataListModel::roleNames() const
{
    return {{TitleRole, "title"}, {ValueRole, "value"}, {ToolTipRole, "toolTip"}};
}

void WidgetDataListModel::load()
{
    setLoading(true);
    request(m_path, this, [this](const HttpResult &result) { handleReply(result); });
}

void WidgetDataListModel::handleReply(const HttpResult &reply)
{
    // The clearing has a reset of its own because the new rows are announced one by one below; a
    // reply without a parser leaves the list empty.
    beginResetModel();
    m_rows.clear();
    endResetModel();
    HttpResult result = reply;
    if (result.parser) {
        // An empty map ends the loop.
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            const int at = int(m_rows.size());
            beginInsertRows(QModelIndex(), at, at);
            // A key missing from the reply gives an empty text.
            m_rows.append(DataListRow{row.value(QStringLiteral("title")).toString(),
                                      row.value(QStringLiteral("value")).toString(),
                                      row.value(QStringLiteral("tooltip")).toString()});
            endInsertRows();
        }
    }
    setLoading(false);
}

#include "moc_widgetdatalistmodel.cpp"
