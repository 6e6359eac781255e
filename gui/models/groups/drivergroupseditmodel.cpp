#include "gui/models/groups/drivergroupseditmodel.h"

#include <QVariantMap>

DriverGroupsEditModel::DriverGroupsEditModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/DriverGroupsPage.qml"), parent)
{
}

void DriverGroupsEditModel::loadExisting()
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty()) {
        setErrorText(tr("The group has no valid id."));
        emit loaded(false);
        return;
    }
    requestRecord(QStringLiteral("driver-groups/") + segment, [this] {
        m_name = recordData.value(QStringLiteral("name")).toString();
        m_color = recordData.value(QStringLiteral("color")).toString();
    });
}

void DriverGroupsEditModel::saveItem()
{
    const QString segment = isNew() ? QString() : DB::ForeignKey::pathSegment(itemId());
    if (!isNew() && segment.isEmpty()) {
        setErrorText(tr("The group has no valid id."));
        emit saved(false);
        return;
    }
    sendRecord(QStringLiteral("driver-groups"), QStringLiteral("driver-groups/") + segment,
               {{QStringLiteral("name"), m_name}, {QStringLiteral("color"), m_color}});
}

#include "moc_drivergroupseditmodel.cpp"
