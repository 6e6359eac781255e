#include "gui/models/edit/tabpanelmodel.h"

#include "gui/models/edit/tabpanelelement.h"

TabPanelModel::TabPanelModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QQmlListProperty<TabPanelElement> TabPanelModel::data()
{
    return QQmlListProperty<TabPanelElement>(this, nullptr, &TabPanelModel::appendElement, &TabPanelModel::elementCount,
                                             &TabPanelModel::elementAt, &TabPanelModel::clearElements,
                                             &TabPanelModel::replaceElement, &TabPanelModel::removeLastElement);
}

void TabPanelModel::appendElement(QQmlListProperty<TabPanelElement> *list, TabPanelElement *element)
{
    auto *model = static_cast<TabPanelModel *>(list->object);
    if (!element)
        return;
    // The elements live with the model, which refreshes its rows from them.
    element->setParent(model);
    model->m_elements.append(element);
}

qsizetype TabPanelModel::elementCount(QQmlListProperty<TabPanelElement> *list)
{
    return static_cast<TabPanelModel *>(list->object)->m_elements.size();
}

TabPanelElement *TabPanelModel::elementAt(QQmlListProperty<TabPanelElement> *list, qsizetype index)
{
    return static_cast<TabPanelModel *>(list->object)->m_elements.value(index);
}

void TabPanelModel::clearElements(QQmlListProperty<TabPanelElement> *list)
{
    auto *model = static_cast<TabPanelModel *>(list->object);
    const QList<TabPanelElement *> elements = std::exchange(model->m_elements, {});
    qDeleteAll(elements);
}

void TabPanelModel::replaceElement(QQmlListProperty<TabPanelElement> *list, qsizetype index, TabPanelElement *element)
{
    auto *model = static_cast<TabPanelModel *>(list->object);
    if (!element || index < 0 || index >= model->m_elements.size() || model->m_elements.at(index) == element)
        return;
    TabPanelElement *old = model->m_elements.at(index);
    element->setParent(model);
    model->m_elements[index] = element;
    const QModelIndex changed = model->index(int(index));
    emit model->dataChanged(changed, changed);
    if (!model->m_elements.contains(old))
        delete old;
}

void TabPanelModel::removeLastElement(QQmlListProperty<TabPanelElement> *list)
{
    auto *model = static_cast<TabPanelModel *>(list->object);
    if (model->m_elements.isEmpty())
        return;
    const int row = int(model->m_elements.size()) - 1;
    model->beginRemoveRows(QModelIndex(), row, row);
    TabPanelElement *old = model->m_elements.takeLast();
    model->endRemoveRows();
    if (!model->m_elements.contains(old))
        delete old;
}

TabPanelElement *TabPanelModel::element(int row) const
{
    return row >= 0 && row < m_elements.size() ? m_elements.at(row) : nullptr;
}

void TabPanelModel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    for (TabPanelElement *element : std::as_const(m_elements)) {
        if (element->enabled() != enabled)
            element->setEnabled(enabled);
    }
    emit enabledChanged();
}

void TabPanelModel::setShowSaveDialog(bool show)
{
    if (m_showSaveDialog == show)
        return;
    m_showSaveDialog = show;
    emit showSaveDialogChanged();
}

void TabPanelModel::click(int row)
{
    TabPanelElement *tab = element(row);
    if (!tab)
        return;
    if (m_showSaveDialog && row > 0) {
        emit openSaveDialog(row);
        return;
    }
    emit tab->clicked();
}

void TabPanelModel::hover(int row, bool hovered)
{
    TabPanelElement *tab = element(row);
    if (!tab)
        return;
    if (hovered)
        emit tab->entered();
    else
        emit tab->exited();
}

int TabPanelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_elements.size());
}

QVariant TabPanelModel::data(const QModelIndex &index, int role) const
{
    const TabPanelElement *tab = index.isValid() ? element(index.row()) : nullptr;
    if (!tab)
        return {};
    switch (role) {
    case TextRole:
        return tab->text();
    case IconNameRole:
        return tab->iconName();
    case EnabledRole:
        return tab->enabled();
    case VisibleRole:
        return tab->visible();
    case CounterRole:
        return tab->counter();
    case ToolTipRole:
        return tab->toolTip();
    case ToolTipVisibleRole:
        return tab->toolTipVisible();
    case ShowSaveDialogRole:
        return m_showSaveDialog ? 1 : 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> TabPanelModel::roleNames() const
{
    return {
        {TextRole, "text"},
        {IconNameRole, "iconName"},
        {EnabledRole, "enabled"},
        {VisibleRole, "visible"},
        {CounterRole, "counter"},
        {ToolTipRole, "toolTip"},
        {ToolTipVisibleRole, "toolTipVisible"},
        {ShowSaveDialogRole, "showSaveDialog"},
    };
}

void TabPanelModel::refreshRole(int role)
{
    if (m_elements.isEmpty())
        return;
    emit dataChanged(index(0), index(int(m_elements.size()) - 1), {role});
}

#include "moc_tabpanelmodel.cpp"
