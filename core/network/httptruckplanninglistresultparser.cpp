/*
 * Adds a "calendarItems" column to each row of a planning page, by one of two routes. With a known
 * field list, prepareReader appends the name and registers a reader that wraps the value's JSON
 * text. Otherwise parse lets the base class build the rows and then appends the items read from
 * the document, so the column's value type depends on the route.
 */
#include "core/network/httptruckplanninglistresultparser.h"

#include "core/network/listreplyreader.h"
#include "core/planning/planningcalendaritem.h"
#include "core/planning/planningcalendarreader.h"
#include "core/planning/planningcalendartext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

HttpTruckPlanningListResultParser::HttpTruckPlanningListResultParser(QObject *parent)
    : HttpListResultParser(parent)
{
    PlanningCalendarText::registerMetaType();
}

HttpTruckPlanningListResultParser::HttpTruckPlanningListResultParser(const QStringList &fields, QObject *parent)
    : HttpListResultParser(fields, parent)
{
    PlanningCalendarText::registerMetaType();
}

bool HttpTruckPlanningListResultParser::prepareReader(ListReplyReader &reader)
{
    // Fields found in the reply itself come from the document.
    if (m_fields.isEmpty())
        return false;
    // Appended first, so that size() - 1 below is the new column's index.
    m_fields.append(QStringLiteral("calendarItems"));
    // A row's bars are read when they are first shown: the page keeps their text.
    reader.setTextReader(m_fields.size() - 1, [](const QByteArray &bytes, QByteArrayView json) {
        return QVariant::fromValue(PlanningCalendarText(bytes, json));
    });
    return true;
}

void HttpTruckPlanningListResultParser::parse(const QJsonDocument &document)
{
    HttpListResultParser::parse(document);
    // The name goes in after the base parse, which would otherwise build a column for it itself.
    m_fields.append(QStringLiteral("calendarItems"));
    const QJsonArray items = document.object().value(QLatin1String("items")).toArray();
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i].append(QVariant::fromValue(PlanningCalendarReader::itemsOf(items.at(i).toObject().value(QLatin1String("calendarItems")).toArray())));
}

#include "moc_httptruckplanninglistresultparser.cpp"
