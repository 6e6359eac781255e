#include "gui/models/orders/ordergroupseditmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"

OrderGroupsEditModel::OrderGroupsEditModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/OrderGroupsPage.qml"), parent)
{
}

void OrderGroupsEditModel::setName(const QString &value)
{
    if (m_name == value)
        return;
    m_name = value;
    emit dataChanged();
}

void OrderGroupsEditModel::setColor(const QString &value)
{
    if (m_color == value)
        return;
    m_color = value;
    emit dataChanged();
}

void OrderGroupsEditModel::loadExisting()
{
    requestRecord({.path = recordPath(QStringLiteral("order-groups")),
                   .invalidText = tr("The group has no valid id."),
                   .read = [this] {
                       m_name = recordData.value(QStringLiteral("name")).toString();
                       m_color = recordData.value(QStringLiteral("color")).toString();
                   }});
}

void OrderGroupsEditModel::saveItem()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) { saveFinished(result); },
            Qt::QueuedConnection);
    // An empty colour goes as an empty text, never as null.
    const HttpParams body{{QStringLiteral("name"), m_name}, {QStringLiteral("color"), m_color}};
    if (isNew()) {
        request->post(QStringLiteral("order-groups"), body);
        return;
    }
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty()) {
        delete request;
        setErrorText(tr("The group has no valid id."));
        emit saved(false);
        return;
    }
    request->put(QStringLiteral("order-groups/") + segment, body);
}

#include "moc_ordergroupseditmodel.cpp"
