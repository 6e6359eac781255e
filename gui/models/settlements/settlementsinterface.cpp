#include "gui/models/settlements/settlementsinterface.h"

#include "gui/models/orders/orderfilemodel.h"

SettlementsInterface::SettlementsInterface(QObject *parent)
    : TableModel(parent)
{
    connect(this, &SettlementsInterface::selected, this, [this] { setRefreshEnabled(true); });
}

void SettlementsInterface::stepProgress()
{
    ++m_progressValue;
    emit progressValueChanged();
    if (m_progressValue == m_progressMaximum)
        emit selected();
}

void SettlementsInterface::setProgressValue(int value)
{
    if (m_progressValue == value)
        return;
    m_progressValue = value;
    emit progressValueChanged();
}

void SettlementsInterface::setProgressMaximum(int value)
{
    if (m_progressMaximum == value)
        return;
    m_progressMaximum = value;
    emit progressMaximumChanged();
}

void SettlementsInterface::setRefreshEnabled(bool enabled)
{
    if (m_refreshEnabled == enabled)
        return;
    m_refreshEnabled = enabled;
    emit refreshEnabledChanged();
}

void SettlementsInterface::resetProgress()
{
    setProgressValue(0);
}

QString orderFilesText(const QStringList &types)
{
    QStringList names;
    for (const QString &type : types) {
        if (type.isEmpty())
            continue;
        bool ok = false;
        const int value = type.toInt(&ok);
        names.append(ok ? OrderFileModel::typeText(value) : QString());
    }
    return names.join(QStringLiteral(", "));
}

QString padId(const QString &id)
{
    return id.size() >= 4 ? id : id.rightJustified(4, QLatin1Char('0'));
}

#include "moc_settlementsinterface.cpp"
