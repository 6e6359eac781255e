#include "gui/models/groups/drivergroupseditmodel.h"

#include <QVariantMap>

DriverGroupsEditModel::DriverGroupsEditModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/DriverGroupsPage.qml"), parent)
{
}

void DriverGroupsEditModel::loadExisting()
{
    requestRecord({.path = recordPath(QStringLiteral("driver-groups")),
                   .invalidText = tr("The group has no valid id."),
                   .read = [this] {
                       m_name = recordData.value(QStringLiteral("name")).toString();
                       m_color = recordData.value(QStringLiteral("color")).toString();
                   }});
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
