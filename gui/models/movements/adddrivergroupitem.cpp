#include "gui/models/movements/adddrivergroupitem.h"

#include "gui/models/pickers/multicomboboxmodel.h"

void addDriverGroupItem(MultiComboBoxModel *driverGroupsModel, const QVariantMap &row)
{
    const QVariant id = row.value(QStringLiteral("id"));
    if (!driverGroupsModel->containsValue(id))
        driverGroupsModel->addItem(row.value(QStringLiteral("name")).toString(), id, false);
}
