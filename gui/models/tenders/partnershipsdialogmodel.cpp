#include "gui/models/tenders/partnershipsdialogmodel.h"

#include "core/network/httprequest.h"
#include "gui/models/pickers/multicomboboxitem.h"

PartnerShipsDialogModel::PartnerShipsDialogModel(QObject *parent)
    : MultiComboBoxModel(parent)
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    request->setQueryItems({});
    connect(request, &HttpRequest::finished, this, &PartnerShipsDialogModel::readPartnerships);
    request->get(QStringLiteral("edi-partnerships"));
}

void PartnerShipsDialogModel::readPartnerships(const HttpResult &result)
{
    if (!result.isSuccess() || !result.parser)
        return;
    QList<MultiComboBoxItem *> items;
    for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
        // A row without a record id (a reply that is no list of partnerships) offers nothing to check.
        bool ok = false;
        const uint id = row.value(QStringLiteral("id")).toUInt(&ok);
        if (!ok || id == 0)
            continue;
        auto *item = new MultiComboBoxItem;
        const QVariant name = row.value(QStringLiteral("partnershipId"));
        item->setName(name.isNull() ? QString() : name.toString());
        item->setValue(id);
        item->setChecked(false);
        items.append(item);
    }
    appendItemsInReset(items);
}

#include "moc_partnershipsdialogmodel.cpp"
