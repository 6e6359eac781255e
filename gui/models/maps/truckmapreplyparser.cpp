/*
 * Fills trucks() straight from the reply's bytes when they can be read plainly, else parses the
 * same bytes into the JSON document.
 */
#include "gui/models/maps/truckmapreplyparser.h"

#include "gui/models/maps/truckmapreplyreader.h"

TruckMapReplyParser::TruckMapReplyParser(QObject *parent)
    : HttpResultParser(parent)
{
}

void TruckMapReplyParser::parseReply(const QByteArray &body, QJsonDocument &json)
{
    // read() appends, so an earlier reply's trucks must go first.
    m_trucks.clear();
    m_fromBytes = TruckMapReplyReader().read(body, m_trucks);
    if (!m_fromBytes)
        json = QJsonDocument::fromJson(body);
}

void TruckMapReplyParser::parse(const QJsonDocument &)
{
    m_trucks.clear();
    m_fromBytes = false;
}

#include "moc_truckmapreplyparser.cpp"
