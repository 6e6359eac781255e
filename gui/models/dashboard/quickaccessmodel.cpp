/*
 * Fetches the shortcut rows and offers them to a view as a flat list with four roles. Each reply
 * replaces the whole list inside a model reset, leaving out rows that name no window or repeat a
 * title.
 */
#include "gui/models/dashboard/quickaccessmodel.h"

#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"

#include <QMetaEnum>
#include <QSet>

QuickAccessModel::QuickAccessModel(QObject *parent)
    : WidgetModel(parent)
{
}

int QuickAccessModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant QuickAccessModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const QuickAccessItem &row = m_rows.at(index.row());
    switch (role) {
    case WindowNameRole: return row.windowName;
    case WindowTypeRole: return row.windowType;
    case IconSourceRole: return row.iconSource;
    case TitleRole: return row.title;
    default: return {};
    }
}

QHash<int, QByteArray> QuickAccessModel::roleNames() const
{
    return {{WindowNameRole, "windowName"}, {WindowTypeRole, "windowType"}, {IconSourceRole, "iconSource"},
            {TitleRole, "title"}};
}

void QuickAccessModel::load()
{
    request(QStringLiteral("widgets/quick-access"), this, [this](const HttpResult &result) { handleReply(result); });
}

void QuickAccessModel::handleReply(const HttpResult &reply)
{
    static const QMetaEnum types = QMetaEnum::fromType<WindowType>();
    HttpResult result = reply;
    // The reset brackets the clearing and refilling, so views drop their old indexes and do not
    // read rows halfway through.
    beginResetModel();
    m_rows.clear();
    QSet<QString> titles;
    if (result.parser) {
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            QuickAccessItem item;
            item.title = row.value(QStringLiteral("title")).toString();
            item.iconSource = row.value(QStringLiteral("iconSource")).toString();
            item.windowName = row.value(QStringLiteral("windowName")).toString();
            // Only an enumerator's exact name counts.
            const QByteArray typeName = row.value(QStringLiteral("windowType")).toString().toUtf8();
            // A name that matches no enumerator, even by case alone, leaves windowType at -1; the
            // row is still kept.
            for (int i = 0; i < types.keyCount(); ++i) {
                if (typeName == types.key(i))
                    item.windowType = types.value(i);
            }
            // The first row with a title wins. A row without a window name is skipped before its
            // title is recorded, so a later usable row with the same title still gets in.
            if (item.windowName.isEmpty() || titles.contains(item.title))
                continue;
            titles.insert(item.title);
            m_rows.append(item);
        }
    }
    endResetModel();
}

#include "moc_quickaccessmodel.cpp"
