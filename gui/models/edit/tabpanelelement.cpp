#include "gui/models/edit/tabpanelelement.h"

#include "gui/models/edit/tabpanelmodel.h"

TabPanelElement::TabPanelElement(QObject *parent)
    : QObject(parent)
{
}

void TabPanelElement::refresh(int role)
{
    if (auto *model = qobject_cast<TabPanelModel *>(parent()))
        model->refreshRole(role);
}

void TabPanelElement::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    refresh(TabPanelModel::TextRole);
}

void TabPanelElement::setIconName(const QString &name)
{
    if (m_iconName == name)
        return;
    m_iconName = name;
    emit iconNameChanged();
    refresh(TabPanelModel::IconNameRole);
}

void TabPanelElement::setAnalyticsName(const QString &name)
{
    if (m_analyticsName == name)
        return;
    m_analyticsName = name;
    emit analyticsNameChanged();
}

void TabPanelElement::setToolTip(const QString &toolTip)
{
    if (m_toolTip == toolTip)
        return;
    m_toolTip = toolTip;
    emit toolTipChanged();
}

void TabPanelElement::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    refresh(TabPanelModel::EnabledRole);
}

void TabPanelElement::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
    refresh(TabPanelModel::VisibleRole);
}

void TabPanelElement::setToolTipVisible(bool visible)
{
    if (m_toolTipVisible == visible)
        return;
    m_toolTipVisible = visible;
    emit toolTipVisibleChanged();
    refresh(TabPanelModel::ToolTipVisibleRole);
}

void TabPanelElement::setForceSendAnalitycs(bool force)
{
    if (m_forceSendAnalitycs == force)
        return;
    m_forceSendAnalitycs = force;
    emit forceSendAnalitycsChanged();
}

void TabPanelElement::setCounter(int counter)
{
    if (m_counter == counter)
        return;
    m_counter = counter;
    emit counterChanged();
    refresh(TabPanelModel::CounterRole);
}

#include "moc_tabpanelelement.cpp"
