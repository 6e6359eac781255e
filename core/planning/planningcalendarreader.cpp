#include "core/planning/planningcalendarreader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

enum Key : quint32 {
    Id = 1 << 0,
    ParentId = 1 << 1,
    ParentProperty = 1 << 2,
    TableName = 1 << 3,
    Title = 1 << 4,
    Color = 1 << 5,
    ToolTip = 1 << 6,
    OrderEvent = 1 << 7,
    PickupDelay = 1 << 8,
    DeliveryDelay = 1 << 9,
    PickupOverlap = 1 << 10,
    DeliveryOverlap = 1 << 11,
    Other = 0,
};

Key keyOf(QByteArrayView key)
{
    static const std::pair<QByteArrayView, Key> kKeys[] = {
        {"id", Id}, {"parentId", ParentId}, {"parentProperty", ParentProperty}, {"tableName", TableName},
        {"title", Title}, {"color", Color}, {"toolTip", ToolTip}, {"orderEvent", OrderEvent},
        {"pickupDelay", PickupDelay}, {"deliveryDelay", DeliveryDelay}, {"pickupOverlap", PickupOverlap},
        {"deliveryOverlap", DeliveryOverlap}};
    for (const auto &[name, value] : kKeys) {
        if (name == key)
            return value;
    }
    return Other;
}

} // namespace

bool PlanningCalendarReader::read(QByteArrayView json, QList<PlanningCalendarItem> &items)
{
    const qsizetype before = items.size();
    const auto refuse = [&]() {
        items.resize(before);
        return false;
    };
    // Anything but an array holds no items.
    if (!start(json) || !at('['))
        return skipValue(0) && atEnd();
    ++m_pos;
    skipSpace();
    if (at(']')) {
        ++m_pos;
    } else {
        while (true) {
            PlanningCalendarItem item;
            if (at('{')) {
                if (!readItem(item))
                    return refuse();
            } else if (!skipValue(1)) {
                return refuse();
            }
            items.append(std::move(item));
            skipSpace();
            if (at(']')) {
                ++m_pos;
                break;
            }
            if (!at(','))
                return refuse();
            ++m_pos;
            skipSpace();
        }
    }
    return atEnd() || refuse();
}

bool PlanningCalendarReader::readItem(PlanningCalendarItem &item)
{
    quint32 seen = 0;
    return readObject([&](QByteArrayView name) {
        const Key key = keyOf(name);
        if (key != Other) {
            if (seen & key)
                return false; // which one counts is the document's to say
            seen |= key;
        }
        switch (key) {
        case Id:
            return readId(item.id);
        case ParentId:
            return readId(item.parentId);
        case ParentProperty:
            return readText(item.parentProperty);
        case TableName:
            return readText(item.tableName);
        case Title:
            return readText(item.title);
        case Color:
            return readText(item.color);
        case ToolTip:
            return readText(item.toolTip);
        case OrderEvent:
            return readEvent(item.orderEvent);
        case PickupDelay:
            return readEvent(item.pickupDelay);
        case DeliveryDelay:
            return readEvent(item.deliveryDelay);
        case PickupOverlap:
            return readEvent(item.pickupOverlap);
        case DeliveryOverlap:
            return readEvent(item.deliveryOverlap);
        case Other:
            break;
        }
        return skipValue(2);
    });
}

bool PlanningCalendarReader::readEvent(PlanningCalendarEvent &event)
{
    // Anything but an object is an empty span.
    if (!at('{')) {
        event = {};
        return skipValue(2);
    }
    double xBegin = 0;
    double partOfWeek = 0;
    bool seenBegin = false;
    bool seenPart = false;
    const bool read = readObject([&](QByteArrayView key) {
        if (key == "xBegin") {
            const bool first = !seenBegin;
            seenBegin = true;
            return first && readNumber(xBegin);
        }
        if (key == "partOfWeek") {
            const bool first = !seenPart;
            seenPart = true;
            return first && readNumber(partOfWeek);
        }
        return skipValue(3);
    });
    event = PlanningCalendarEvent(xBegin, partOfWeek);
    return read;
}

bool PlanningCalendarReader::readNumber(double &number)
{
    number = 0;
    if (at('"')) {
        // A number written as text, read as the document's text would be.
        QString text;
        if (!readText(text))
            return false;
        bool ok = false;
        const double value = text.toDouble(&ok);
        number = ok ? value : 0;
        return true;
    }
    if (m_pos < m_size && (m_data[m_pos] == '-' || (m_data[m_pos] >= '0' && m_data[m_pos] <= '9'))) {
        const qsizetype begin = m_pos;
        if (!skipValue(3))
            return false;
        double value = 0;
        const auto [end, error] = std::from_chars(m_data + begin, m_data + m_pos, value);
        if (error != std::errc() || end != m_data + m_pos)
            return false;
        number = value;
        return true;
    }
    return skipValue(3);
}

bool PlanningCalendarReader::readId(quint32 &id)
{
    id = 0;
    if (m_pos < m_size && (m_data[m_pos] == '-' || (m_data[m_pos] >= '0' && m_data[m_pos] <= '9'))) {
        double value = 0;
        if (!readNumber(value))
            return false;
        // A whole number from 0 to 2^32 - 1; anything else reads as 0.
        if (std::trunc(value) == value && value >= 0 && value <= double(std::numeric_limits<quint32>::max()))
            id = quint32(value);
        return true;
    }
    return skipValue(2);
}

// The document's reading.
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

} // namespace

QList<PlanningCalendarItem> PlanningCalendarReader::itemsOf(const QJsonArray &calendar)
{
    QList<PlanningCalendarItem> list;
    list.reserve(calendar.size());
    for (const QJsonValue &element : calendar)
        list.append(itemOf(element.toObject()));
    return list;
}

QList<PlanningCalendarItem> PlanningCalendarReader::itemsOf(QByteArrayView json)
{
    return itemsOf(QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), json.size())).array());
}
