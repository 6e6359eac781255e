#include "gui/models/pickers/multicomboboxmodel.h"

#include "core/settings/configurationmanager.h"
#include "gui/models/pickers/multicomboboxitem.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

MultiComboBoxModel::MultiComboBoxModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int MultiComboBoxModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant MultiComboBoxModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    const MultiComboBoxItem *item = m_items.at(index.row());
    switch (role) {
    case NameRole: return item->name();
    case CheckedRole: return item->checked();
    case ToolTipRole: return item->toolTip();
    case ValueRole: return item->value();
    default: return {};
    }
}

bool MultiComboBoxModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != CheckedRole || data(index, role) == value)
        return false;
    if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return false;
    m_items.at(index.row())->setChecked(value.toBool());
    emit displayTextChanged();
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> MultiComboBoxModel::roleNames() const
{
    return {{NameRole, "name"}, {CheckedRole, "checked"}, {ToolTipRole, "toolTip"}};
}

QString MultiComboBoxModel::displayText() const
{
    QStringList texts;
    for (const MultiComboBoxItem *item : m_items) {
        if (item->checked())
            texts.append(item->shortName().isEmpty() ? item->name() : item->shortName());
    }
    return texts.join(QStringLiteral(", "));
}

QQmlListProperty<MultiComboBoxItem> MultiComboBoxModel::items()
{
    return QQmlListProperty<MultiComboBoxItem>(this, nullptr, &appendItem, &itemCount, &itemAt, &clearItems);
}

void MultiComboBoxModel::appendItem(QQmlListProperty<MultiComboBoxItem> *list, MultiComboBoxItem *item)
{
    auto *model = static_cast<MultiComboBoxModel *>(list->object);
    if (!item)
        return;
    item->setParent(model);
    model->m_items.append(item);
}

qsizetype MultiComboBoxModel::itemCount(QQmlListProperty<MultiComboBoxItem> *list)
{
    return static_cast<MultiComboBoxModel *>(list->object)->m_items.size();
}

MultiComboBoxItem *MultiComboBoxModel::itemAt(QQmlListProperty<MultiComboBoxItem> *list, qsizetype index)
{
    return static_cast<MultiComboBoxModel *>(list->object)->m_items.value(index);
}

void MultiComboBoxModel::clearItems(QQmlListProperty<MultiComboBoxItem> *list)
{
    auto *model = static_cast<MultiComboBoxModel *>(list->object);
    qDeleteAll(std::exchange(model->m_items, {}));
}

QList<QPair<QString, QString>> MultiComboBoxModel::checkedItems() const
{
    QList<QPair<QString, QString>> pairs;
    for (const MultiComboBoxItem *item : m_items) {
        if (item->checked())
            pairs.append({item->name(), item->value().toString()});
    }
    return pairs;
}

QVariantList MultiComboBoxModel::checkedValues() const
{
    QVariantList values;
    for (const MultiComboBoxItem *item : m_items) {
        if (item->checked())
            values.append(item->value());
    }
    return values;
}

void MultiComboBoxModel::storeValues(const QString &name) const
{
    QJsonArray values;
    for (const QVariant &value : checkedValues())
        values.append(value.toString());
    ConfigurationManager::instance().setLocalValue(
        name, QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact)));
}

void MultiComboBoxModel::restoreValues(const QString &name)
{
    const QString stored = ConfigurationManager::instance().getLocalValue(name).toString();
    QStringList parts;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
    if (document.isArray()) {
        for (const QJsonValue &value : document.array()) {
            const QString text = value.isString() ? value.toString() : value.toVariant().toString();
            if (!text.isEmpty())
                parts.append(text);
        }
    } else {
        parts = stored.split(QLatin1Char(','), Qt::SkipEmptyParts); // the older form
    }
    if (!parts.isEmpty())
        setCheckedStringValues(parts);
}

void MultiComboBoxModel::uncheckAll()
{
    setCheckedWhere([](const MultiComboBoxItem *) { return false; });
}

void MultiComboBoxModel::addItem(const QString &name, const QVariant &value, bool checked)
{
    addItemWithToolTip(name, QString(), QString(), value, checked);
}

void MultiComboBoxModel::addItemWithShortName(const QString &name, const QString &shortName, const QVariant &value,
                                              bool checked)
{
    addItemWithToolTip(name, shortName, QString(), value, checked);
}

void MultiComboBoxModel::addItemWithToolTip(const QString &name, const QString &shortName, const QString &toolTip,
                                            const QVariant &value, bool checked)
{
    const int row = int(m_items.size());
    beginInsertRows(QModelIndex(), row, row);
    auto *item = new MultiComboBoxItem(this);
    item->setName(name);
    item->setShortName(shortName);
    item->setToolTip(toolTip);
    item->setValue(value);
    item->setChecked(checked);
    m_items.append(item);
    endInsertRows();
    emit displayTextChanged();
    emit listDataChanged();
}

void MultiComboBoxModel::clear()
{
    beginResetModel();
    for (MultiComboBoxItem *item : std::exchange(m_items, {}))
        item->deleteLater();
    emit displayTextChanged();
    endResetModel();
}

bool MultiComboBoxModel::containsValue(const QVariant &value) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(),
                       [&value](const MultiComboBoxItem *item) { return item->value() == value; });
}

template<typename Test>
void MultiComboBoxModel::setCheckedWhere(Test test)
{
    for (int row = 0; row < m_items.size(); ++row) {
        MultiComboBoxItem *item = m_items.at(row);
        item->setChecked(test(item));
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {CheckedRole});
    }
    emit displayTextChanged();
}

void MultiComboBoxModel::setCheckedStringValues(const QStringList &values)
{
    setCheckedWhere([&values](const MultiComboBoxItem *item) { return values.contains(item->value().toString()); });
}

void MultiComboBoxModel::setCheckedValues(const QList<QVariant> &values)
{
    setCheckedWhere([&values](const MultiComboBoxItem *item) {
        const QString text = item->value().toString();
        for (const QVariant &value : values) {
            if (value.typeId() == QMetaType::QString) {
                if (value.toString() == text)
                    return true;
                continue;
            }
            bool ok = false;
            const double number = text.toDouble(&ok);
            bool valueOk = false;
            const double wanted = value.toDouble(&valueOk);
            if (ok && valueOk && number == wanted)
                return true;
        }
        return false;
    });
}

QVariantList MultiComboBoxModel::checkedValuesAsJson(const QString &key) const
{
    QVariantList list;
    for (const QVariant &value : checkedValues()) {
        bool ok = false;
        const qlonglong number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            list.append(QVariantMap{{key, number}});
    }
    return list;
}

void MultiComboBoxModel::appendItems(const QList<MultiComboBoxItem *> &items)
{
    if (items.isEmpty())
        return;
    const int first = int(m_items.size());
    beginInsertRows(QModelIndex(), first, first + int(items.size()) - 1);
    for (MultiComboBoxItem *item : items) {
        item->setParent(this);
        m_items.append(item);
    }
    endInsertRows();
}

void MultiComboBoxModel::appendItemsInReset(const QList<MultiComboBoxItem *> &items)
{
    beginResetModel();
    for (MultiComboBoxItem *item : items) {
        item->setParent(this);
        m_items.append(item);
    }
    endResetModel();
    if (!items.isEmpty()) {
        emit displayTextChanged();
        emit listDataChanged();
    }
}

void MultiComboBoxModel::removeItemAt(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_items.takeAt(row)->deleteLater();
    endRemoveRows();
}

void MultiComboBoxModel::sortByName(bool asLayoutChange)
{
    if (m_items.size() < 2)
        return;
    const auto byName = [](const MultiComboBoxItem *a, const MultiComboBoxItem *b) {
        return a->name() < b->name(); // by character code
    };
    if (!asLayoutChange) {
        std::stable_sort(m_items.begin(), m_items.end(), byName);
        emit dataChanged(index(0), index(int(m_items.size()) - 1));
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<MultiComboBoxItem *> held;
    for (const QModelIndex &index : before)
        held.append(m_items.value(index.row()));
    std::stable_sort(m_items.begin(), m_items.end(), byName);
    QModelIndexList after;
    for (MultiComboBoxItem *item : std::as_const(held))
        after.append(index(int(m_items.indexOf(item))));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

#include "moc_multicomboboxmodel.cpp"
