/*
 * Runs one search at a time as the user asks for it and shows the outcome as list rows. search()
 * empties the list, opens a model reset and posts no rows until the reply arrives, when rowsOf()
 * builds them and the reset is closed. m_resetOpen and m_serial are shared by search(), its reply
 * and clear(), and keep resets paired and late replies out.
 */
#include "gui/models/search/globalsearchmodel.h"

#include "core/network/httprequest.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

GlobalSearchModel::GlobalSearchModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void GlobalSearchModel::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit processingChanged();
}

int GlobalSearchModel::rowCount(const QModelIndex &) const
{
    return int(m_rows.size());
}

QVariant GlobalSearchModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const SearchItem &row = m_rows.at(index.row());
    switch (role) {
    case TextRole:
        return row.text;
    case TableRole:
        return row.table;
    case ItemIdRole:
        return row.id;
    default:
        return {};
    }
}

QHash<int, QByteArray> GlobalSearchModel::roleNames() const
{
    return {{TextRole, "text"}, {TableRole, "table"}, {ItemIdRole, "itemId"}};
}

bool GlobalSearchModel::accepts(const QString &text) const
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*")));
    // A short number is enough to search by: "12" passes by its digits, "ab" is refused and "abc"
    // passes by its length.
    return text.size() >= m_minSearchTextLength || digits.match(text).hasMatch();
}

void GlobalSearchModel::endOpenReset()
{
    // Makes the call harmless when no reset is open, so each beginResetModel() of search() gets
    // exactly one end.
    if (!m_resetOpen)
        return;
    m_resetOpen = false;
    endResetModel();
}

void GlobalSearchModel::search(const QString &text)
{
    // A refused text leaves the rows and a search under way as they are.
    if (!accepts(text))
        return;
    setProcessing(true);
    // A search still open is closed first; its reply is dropped by the serial.
    endOpenReset();
    beginResetModel();
    m_resetOpen = true;
    m_rows.clear();
    const quint64 serial = ++m_serial;

    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, serial](const HttpResult &result) {
        // The reset open now belongs to the newer search, or clear() has closed it, so an old
        // reply must not end it or switch processing off.
        if (serial != m_serial)
            return;
        m_rows = rowsOf(result);
        endOpenReset();
        setProcessing(false);
    });
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("s"), text);
    request->getWithQuery(QUrl(QStringLiteral("main/search")), query);
}

void GlobalSearchModel::clear()
{
    ++m_serial; // a reply still to come changes nothing now
    // The reset of a running search has to end before this method begins its own.
    endOpenReset();
    beginResetModel();
    m_rows.clear();
    endResetModel();
    setProcessing(false);
}

QList<GlobalSearchModel::SearchItem> GlobalSearchModel::rowsOf(const HttpResult &result)
{
    QList<SearchItem> rows;
    if (result.isSuccess() && result.parser && !result.parser->rows().isEmpty()) {
        const int count = int(result.parser->rows().size());
        rows.reserve(count);
        for (int i = 0; i < count; ++i) {
            const QVariantMap row = result.parser->rowMap(i);
            const QString describing = row.value(QStringLiteral("text")).toString();
            SearchItem item;
            item.id = row.value(QStringLiteral("id")).toString();
            item.table = row.value(QStringLiteral("tableName")).toString();
            // Entity "Load", id 15 and text "Blue" give "Load, Blue, ID: 15"; without a text it is
            // "Load, ID: 15". The values go in with one arg() call, so a "%1" inside a value is
            // not replaced in turn.
            item.text = QStringLiteral("%1, %3ID: %2")
                            .arg(row.value(QStringLiteral("entityName")).toString(), item.id,
                                 describing.isEmpty() ? QString() : describing + QStringLiteral(", "));
            rows.append(item);
        }
    } else if (!result.isSuccess() && !result.errorString().isEmpty()) {
        // A failure says why; choosing its row opens nothing.
        rows.append({QString(), result.errorString(), QString()});
    } else {
        // A failure without an error text ends up here too, so the list has at least one row after
        // a reply.
        rows.append({QString(), GlobalSearchModel::tr("Opps!! There are no result found."), QString()});
    }
    return rows;
}

#include "moc_globalsearchmodel.cpp"
