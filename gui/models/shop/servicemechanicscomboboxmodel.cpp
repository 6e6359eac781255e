/*
 * Fills a checkable list with technicians for one service line. Setting the line's id empties the
 * list and sends a request stamped with a growing serial; the reply adds the items and then checks
 * the assigned ones. A failed reply leaves the list empty and does not emit loadingFinished.
 */
#include "gui/models/shop/servicemechanicscomboboxmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

ServiceMechanicsComboboxModel::ServiceMechanicsComboboxModel(QObject *parent)
    : MultiComboBoxModel(parent)
{
}

void ServiceMechanicsComboboxModel::setWorkOrderServiceId(uint id)
{
    // Asking again for the same line loads it again.
    m_workOrderServiceId = id;
    emit workOrderServiceIdChanged();
    clear();
    // The serial, not the line id, tells replies apart, because the same id may be asked for twice
    // in a row.
    const quint64 serial = ++m_serial;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Without a stored line the request goes out with no filter.
    if (id != 0)
        request->setQueryItems({{QStringLiteral("workOrderServiceId"), QString::number(id)}});
    connect(request, &HttpRequest::finished, this,
            [this, serial](const HttpResult &result) { processReply(serial, result); }, Qt::QueuedConnection);
    request->get(QStringLiteral("work-orders-service-mechanics/users"));
}

void ServiceMechanicsComboboxModel::processReply(quint64 serial, const HttpResult &result)
{
    // A reply for a line no longer asked about would show another line's technicians.
    if (serial != m_serial || !result.isSuccess())
        return;
    // The checked ids are gathered first and applied after the loop, when their items are in the
    // list. An empty row marks the end of the reply.
    QStringList checked;
    if (result.parser) {
        for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next()) {
            const QString id = row.value(QStringLiteral("id")).toString();
            addItemWithShortName(row.value(QStringLiteral("name")).toString(), QString(), id, false);
            if (row.value(QStringLiteral("checked")).toBool())
                checked << id;
        }
    }
    setCheckedStringValues(checked);
    emit loadingFinished();
}

#include "moc_servicemechanicscomboboxmodel.cpp"
