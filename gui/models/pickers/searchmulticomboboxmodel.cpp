#include "gui/models/pickers/searchmulticomboboxmodel.h"

#include "core/session/httpfilterformatter.h"
#include "core/session/httplistsearchrequest.h"
#include "gui/models/pickers/multicomboboxitem.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/replyrows.h"
#include "gui/models/pickers/searchmulticomboboxfiltercheckedmodel.h"
#include "gui/models/pickers/searchmulticomboboxfiltermodel.h"

#include <QScopedValueRollback>

SearchMultiComboBoxModel::SearchMultiComboBoxModel(const QString &path, const QString &ownerColumn,
                                                   const QString &idField, const QStringList &textFields,
                                                   const QStringList &extraConditions, QObject *parent)
    : QConcatenateTablesProxyModel(parent)
    , m_path(path)
    , m_ownerColumn(ownerColumn)
    , m_idField(idField)
    , m_textFields(textFields)
    , m_extraConditions(extraConditions)
    , m_checked(new MultiComboBoxModel(this))
    , m_results(new MultiComboBoxModel(this))
    , m_checkedFilter(new SearchMultiComboBoxFilterCheckedModel(this))
    , m_resultFilter(new SearchMultiComboBoxFilterModel(this))
{
    m_checkedFilter->setSourceModel(m_checked);
    m_resultFilter->setSourceModel(m_results);
    addSourceModel(m_checkedFilter);
    addSourceModel(m_resultFilter);
}

SearchMultiComboBoxModel::SearchMultiComboBoxModel(const QString &path, const QString &ownerColumn,
                                                   const QString &idField, const QStringList &textFields,
                                                   QObject *parent)
    : SearchMultiComboBoxModel(path, ownerColumn, idField, textFields, {}, parent)
{
}

QString SearchMultiComboBoxModel::displayText() const
{
    return m_checked->displayText();
}

void SearchMultiComboBoxModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
    m_endReached = false;
    m_restartPending = true;
}

QString SearchMultiComboBoxModel::tableName() const
{
    QString name = m_path;
    return name.replace(QLatin1Char('-'), QLatin1Char('_'));
}

void SearchMultiComboBoxModel::setOwnerId(const QString &id)
{
    m_ownerId = id;
    if (!id.isEmpty())
        m_restartPending = true;
}

void SearchMultiComboBoxModel::setIsFetching(bool on)
{
    if (m_fetching == on)
        return;
    m_fetching = on;
    emit isFetchingChanged();
}

void SearchMultiComboBoxModel::search(bool forceRestModel)
{
    if (m_path.isEmpty() || m_fetching || (m_endReached && !m_restartPending && !forceRestModel))
        return;
    const bool restart = m_restartPending || forceRestModel;
    if (restart) {
        m_page = 1;
        m_restartPending = false;
    } else {
        ++m_page;
    }

    const HttpFilterFormatter &format = HttpFilterFormatter::instance();
    QStringList conditions = m_extraConditions;
    conditions.append(format.formatColumnFilter(QStringLiteral("active"), HttpFilterFormatter::Equal, true));
    // Only records nobody holds yet, or the owner's own, where the collection has an owner.
    if (!m_ownerColumn.isEmpty()) {
        QStringList holders{format.formatColumnFilter(m_ownerColumn, HttpFilterFormatter::IsNull)};
        bool numeric = false;
        const uint owner = m_ownerId.toUInt(&numeric);
        if (numeric && owner != 0)
            holders.append(format.formatColumnFilter(m_ownerColumn, HttpFilterFormatter::Equal, owner));
        conditions.append(format.formatCondition(HttpFilterFormatter::Or, holders));
    }
    if (!m_searchText.isEmpty()) {
        QStringList matches;
        for (const QString &field : std::as_const(m_textFields))
            matches.append(format.formatColumnFilter(field, HttpFilterFormatter::Contains, m_searchText));
        conditions.append(format.formatCondition(HttpFilterFormatter::Or, matches));
    }
    const QStringList fields = QStringList{m_idField} + m_textFields;
    QUrlQuery query;
    HttpListRequest::setFields(query, fields);
    query.addQueryItem(QStringLiteral("search"), format.formatCondition(HttpFilterFormatter::And, conditions));
    HttpListRequest::setIdName(query, m_idField);
    HttpListRequest::setDistinct(query, false);
    HttpListRequest::setPage(query, m_page, PageSize);

    setIsFetching(true);
    auto *request = new HttpListSearchRequest;
    request->setAutoDelete(true);
    request->setResultFields(fields);
    connect(request, &HttpRequest::finished, this,
            [this, restart](const HttpResult &result) { handleReply(result, restart); });
    request->getWithQuery(QUrl(QStringLiteral("%1/list/search").arg(m_path)), query);
}

void SearchMultiComboBoxModel::handleReply(const HttpResult &result, bool restart)
{
    setIsFetching(false);
    if (m_restartPending) {
        search(false); // the text changed meanwhile: page 1 of the new text
        return;
    }
    if (!result.isSuccess()) {
        // The same page is asked again by the next search.
        if (restart)
            m_restartPending = true;
        else
            --m_page;
        return;
    }
    // Views ask for more rows when the list resets or grows; asked while this
    // page is being put in, they would fetch the next one before anybody saw it.
    const QScopedValueRollback<bool> applying(m_applyingReply, true);
    m_checkedFilter->setFilterText(m_searchText);
    const QList<QVariantMap> rows = replyRows(result);
    if (rows.size() < PageSize)
        m_endReached = true;
    if (rows.isEmpty() && m_page > 1)
        return;
    if (restart || rows.isEmpty())
        m_results->clear();
    QList<MultiComboBoxItem *> items;
    for (const QVariantMap &row : rows) {
        auto *item = new MultiComboBoxItem;
        item->setValue(row.value(m_idField));
        for (const QString &field : std::as_const(m_textFields)) {
            const QString text = row.value(field).toString();
            if (!text.isEmpty()) {
                item->setName(text);
                break;
            }
        }
        items.append(item);
    }
    m_results->appendItems(items);
}

bool SearchMultiComboBoxModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == MultiComboBoxModel::CheckedRole && index.isValid() && data(index, role) != value) {
        const QModelIndex filtered = mapToSource(index);
        const bool inChecked = filtered.model() == m_checkedFilter;
        const QModelIndex source = inChecked ? m_checkedFilter->mapToSource(filtered) : m_resultFilter->mapToSource(filtered);
        const MultiComboBoxItem *item = (inChecked ? m_checked : m_results)->itemAt(source.row());
        if (item) {
            const QString key = item->value().toString();
            const bool checking = value.toBool();
            if (inChecked) {
                if (checking)
                    m_unchecked.remove(key);
                else
                    m_unchecked.insert(key);
            } else if (checking) {
                m_newlyChecked.insert(key, item->name());
            } else {
                m_newlyChecked.remove(key);
            }
        }
        const bool changed = QConcatenateTablesProxyModel::setData(index, value, role);
        if (changed && inChecked)
            emit displayTextChanged();
        return changed;
    }
    return QConcatenateTablesProxyModel::setData(index, value, role);
}

QHash<int, QByteArray> SearchMultiComboBoxModel::roleNames() const
{
    return m_checked->roleNames();
}

void SearchMultiComboBoxModel::ensureSearched()
{
    if (m_page == 0)
        search(false);
}

bool SearchMultiComboBoxModel::canFetchMore(const QModelIndex &parent) const
{
    // Before its first search the list has nothing to page on: a view made with
    // the page (the closed box) asks nothing of the server.
    return m_page > 0 && !parent.isValid() && !m_endReached && !m_applyingReply;
}

void SearchMultiComboBoxModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && !m_applyingReply)
        search(false);
}

void SearchMultiComboBoxModel::hideSelected()
{
    QStringList values;
    for (const QVariant &value : m_checked->checkedValues())
        values.append(value.toString());
    m_resultFilter->setHiddenValues(values);
}

void SearchMultiComboBoxModel::sortCheckedToTop()
{
    for (const QString &key : std::as_const(m_unchecked)) {
        for (int row = 0; row < m_checked->rowCount(); ++row) {
            if (m_checked->itemAt(row)->value().toString() == key) {
                m_checked->removeItemAt(row);
                break;
            }
        }
    }
    if (!m_newlyChecked.isEmpty()) {
        QList<MultiComboBoxItem *> items;
        for (auto it = m_newlyChecked.constBegin(); it != m_newlyChecked.constEnd(); ++it) {
            auto *item = new MultiComboBoxItem;
            item->setName(it.value());
            item->setValue(it.key());
            item->setChecked(true);
            items.append(item);
        }
        m_checked->appendItems(items);
    }
    m_checked->sortByName();
    m_results->uncheckAll();
    hideSelected();
    const bool changed = !m_unchecked.isEmpty() || !m_newlyChecked.isEmpty();
    m_unchecked.clear();
    m_newlyChecked.clear();
    if (changed)
        emit displayTextChanged();
}

void SearchMultiComboBoxModel::clear()
{
    m_endReached = false;
    m_page = 0;
    m_unchecked.clear();
    m_newlyChecked.clear();
    m_results->clear();
    m_checked->clear();
    m_resultFilter->setHiddenValues({});
    m_checkedFilter->setFilterText(QString());
    if (!m_searchText.isEmpty()) {
        m_searchText.clear();
        emit searchTextChanged();
        m_endReached = false;
        m_restartPending = true;
    }
    emit displayTextChanged();
}

QVariantList SearchMultiComboBoxModel::checkedValues() const
{
    return m_checked->checkedValues();
}

QList<QPair<QString, QString>> SearchMultiComboBoxModel::checkedItems() const
{
    return m_checked->checkedItems();
}

QVariantList SearchMultiComboBoxModel::checkedValuesAsJson(const QString &key) const
{
    return m_checked->checkedValuesAsJson(key);
}

void SearchMultiComboBoxModel::setCheckedItems(const QList<QPair<QString, QString>> &pairs)
{
    if (pairs.isEmpty())
        return;
    QList<MultiComboBoxItem *> items;
    for (const auto &[name, value] : pairs) {
        auto *item = new MultiComboBoxItem;
        item->setName(name);
        item->setValue(value);
        item->setChecked(true);
        items.append(item);
    }
    m_checked->appendItems(items);
    m_checked->sortByName(true);
    hideSelected();
    emit displayTextChanged();
}

#include "moc_searchmulticomboboxmodel.cpp"
