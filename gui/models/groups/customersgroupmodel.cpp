#include "gui/models/groups/customersgroupmodel.h"

#include <QVariantMap>

CustomersGroupModel::CustomersGroupModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/CustomerGroupPage.qml"), parent)
{
}

void CustomersGroupModel::loadExisting()
{
    requestRecord({.path = recordPath(QStringLiteral("customer-groups")),
                   .invalidText = tr("The group has no valid id."),
                   .read = [this] { m_name = recordData.value(QStringLiteral("name")).toString(); }});
}

void CustomersGroupModel::saveItem()
{
    const QString segment = isNew() ? QString() : DB::ForeignKey::pathSegment(itemId());
    if (!isNew() && segment.isEmpty()) {
        setErrorText(tr("The group has no valid id."));
        emit saved(false);
        return;
    }
    sendRecord(QStringLiteral("customer-groups"), QStringLiteral("customer-groups/") + segment,
               {{QStringLiteral("name"), m_name}});
}

#include "moc_customersgroupmodel.cpp"
