#pragma once

#include "core/network/httpresultparser.h"
#include "gui/models/maps/truckposition.h"

#include <QList>

// Reads the truck map's reply on the worker thread straight from its bytes into
// trucks() (TruckMapReplyReader), without building the reply's document. A
// reply that the plain reading refuses is read as a document into the result's
// json instead; trucks() then stays empty and fromBytes() is false. No rows.
class TruckMapReplyParser : public HttpResultParser
{
    Q_OBJECT
public:
    explicit TruckMapReplyParser(QObject *parent = nullptr);

    void parseReply(const QByteArray &body, QJsonDocument &json) override;
    // A document read elsewhere is left to the caller.
    void parse(const QJsonDocument &document) override;

    // Whether trucks() were read from the reply's bytes.
    bool fromBytes() const { return m_fromBytes; }
    const QList<TruckPosition> &trucks() const { return m_trucks; }

private:
    QList<TruckPosition> m_trucks;
    bool m_fromBytes = false;
};
