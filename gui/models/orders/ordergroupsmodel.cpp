#include "gui/models/orders/ordergroupsmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/pickers/multicomboboxitem.h"

OrderGroupsModel::OrderGroupsModel(QObject *parent)
    : MultiComboBoxModel(parent)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({});
    connect(request, &HttpRequest::finished, this, &OrderGroupsModel::processReply, Qt::QueuedConnection);
    request->get(QStringLiteral("order-groups/extra-list"));
}

void OrderGroupsModel::processReply(const HttpResult &result)
{
    QList<MultiComboBoxItem *> items;
    if (result.isSuccess() && result.parser) {
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            auto *item = new MultiComboBoxItem;
            item->setName(row.value(QStringLiteral("name")).toString());
            // An id that is no number reads as 0.
            item->setValue(row.value(QStringLiteral("id")).toInt());
            item->setChecked(false);
            items.append(item);
        }
    }
    appendItemsInReset(items);
}

#include "moc_ordergroupsmodel.cpp"
