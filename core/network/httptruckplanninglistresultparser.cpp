#include "core/network/httptruckplanninglistresultparser.h"

#include "core/network/listreplyreader.h"
#include "core/planning/planningcalendaritem.h"
#include "core/planning/planningcalendarreader.h"

#include <QJsonDocument>
#include <memory>

#include <limits>

namespace {

// A number, also when the server wrote it as text; 0 otherwise.
double numberOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        return ok ? number : 0;
    }
    return 0;
}

// A record id: a whole number from 0 to 2^32 - 1; anything else reads as 0.
quint32 idOf(const QJsonValue &value)
{
    const qint64 id = value.toInteger(0);
    return id >= 0 && id <= qint64(std::numeric_limits<quint32>::max()) ? quint32(id) : 0;
}

PlanningCalendarEvent spanOf(const QJsonValue &value)
{
    const QJsonObject span = value.toObject();
    return {numberOf(span.value(QLatin1String("xBegin"))), numberOf(span.value(QLatin1String("partOfWeek")))};
}

PlanningCalendarItem itemOf(const QJsonObject &object)
{
    PlanningCalendarItem item;
    item.id = idOf(object.value(QLatin1String("id")));
    item.parentId = idOf(object.value(QLatin1String("parentId")));
    item.parentProperty = object.value(QLatin1String("parentProperty")).toString();
    item.tableName = object.value(QLatin1String("tableName")).toString();
    item.title = object.value(QLatin1String("title")).toString();
    item.color = object.value(QLatin1String("color")).toString();
    item.toolTip = object.value(QLatin1String("toolTip")).toString();
    item.orderEvent = spanOf(object.value(QLatin1String("orderEvent")));
    item.pickupDelay = spanOf(object.value(QLatin1String("pickupDelay")));
    item.deliveryDelay = spanOf(object.value(QLatin1String("deliveryDelay")));
    item.pickupOverlap = spanOf(object.value(QLatin1String("pickupOverlap")));
    item.deliveryOverlap = spanOf(object.value(QLatin1String("deliveryOverlap")));
    return item;
}

QList<PlanningCalendarItem> itemsOf(const QJsonArray &calendar)
{
    QList<PlanningCalendarItem> list;
    list.reserve(calendar.size());
    for (const QJsonValue &element : calendar)
        list.append(itemOf(element.toObject()));
    return list;
}

} // namespace

HttpTruckPlanningListResultParser::HttpTruckPlanningListResultParser(QObject *parent)
    : HttpListResultParser(parent)
{
    PlanningCalendarItem::registerMetaTypes();
}

HttpTruckPlanningListResultParser::HttpTruckPlanningListResultParser(const QStringList &fields, QObject *parent)
    : HttpListResultParser(fields, parent)
{
    PlanningCalendarItem::registerMetaTypes();
}

bool HttpTruckPlanningListResultParser::prepareReader(ListReplyReader &reader)
{
    // Fields found in the reply itself come from the document.
    if (m_fields.isEmpty())
        return false;
    m_fields.append(QStringLiteral("calendarItems"));
    auto calendar = std::make_shared<PlanningCalendarReader>();
    reader.setValueReader(m_fields.size() - 1, [calendar](QByteArrayView json) {
        QList<PlanningCalendarItem> list;
        if (!calendar->read(json, list)) {
            // Texts with escapes and the like: the row's items from their document.
            list = itemsOf(QJsonDocument::fromJson(json.toByteArray()).array());
        }
        return QVariant::fromValue(list);
    });
    return true;
}

void HttpTruckPlanningListResultParser::parse(const QJsonDocument &document)
{
    HttpListResultParser::parse(document);
    m_fields.append(QStringLiteral("calendarItems"));
    const QJsonArray items = document.object().value(QLatin1String("items")).toArray();
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i].append(QVariant::fromValue(itemsOf(items.at(i).toObject().value(QLatin1String("calendarItems")).toArray())));
}
