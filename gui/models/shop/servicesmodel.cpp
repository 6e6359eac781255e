/*
 * Loads, edits and saves one service of the catalogue. requestRecord fetches the record and
 * readRecord copies it into the three fields; saveItem sends them back, as POST for a new service
 * and PUT for a stored one, and leaves the reply to the base class's saveFinished. The QuickBooks
 * operations are enabled from construction on, independent of a load or save.
 */
#include "gui/models/shop/servicesmodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "gui/tools/quickbooks/qbservicesprocessor.h"

#include <QVariantMap>

#include <cmath>

ServicesModel::ServicesModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/ServicesPage.qml"), parent)
{
    setQbProcessor(new QBServicesProcessor);
    setQbEnabled(QBAll);
}

void ServicesModel::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit dataChanged();
}

void ServicesModel::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit dataChanged();
}

void ServicesModel::setPrice(double price)
{
    // NaN equals nothing, itself included, so writing it signals a change each time.
    if (m_price == price && !std::isnan(price))
        return;
    m_price = price;
    emit dataChanged();
}

void ServicesModel::loadExisting()
{
    requestRecord({.path = recordPath(QStringLiteral("services")),
                   .invalidText = tr("The service cannot be read: its record id is not valid."),
                   .read = [this] { readRecord(); }});
}

// Fills the fields past the setters, so no dataChanged comes from here. Null or absent texts
// become empty, and a price that is absent or no number becomes 0.
void ServicesModel::readRecord()
{
    const auto text = [this](const char *key) {
        const QVariant value = recordData.value(QLatin1String(key));
        return value.isNull() ? QString() : value.toString();
    };
    m_name = text("name");
    m_description = text("description");
    m_price = recordData.value(QStringLiteral("price")).toDouble();
}

void ServicesModel::saveItem()
{
    const QString id = DB::ForeignKey::pathSegment(itemId());
    // Only a stored service needs an id; stopping here keeps the PUT from going to "services/"
    // without one, and saved(false) ends the save for whoever waits on it.
    if (!isNew() && id.isEmpty()) {
        setErrorText(tr("The service cannot be saved: its record id is not valid."));
        emit saved(false);
        return;
    }
    // In key order: "description", "name", "price".
    const QVariantMap body{
        {QStringLiteral("description"), m_description},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("price"), m_price},
    };
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Connected before the request is sent, and queued so the reply is handled from the event
    // loop.
    connect(request, &HttpRequest::finished, this, &ServicesModel::saveFinished, Qt::QueuedConnection);
    if (isNew())
        request->post(QStringLiteral("services"), body);
    else
        request->put(QStringLiteral("services/%1").arg(id), body);
}

#include "moc_servicesmodel.cpp"
