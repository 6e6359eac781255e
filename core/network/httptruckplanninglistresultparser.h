#pragma once

#include "core/network/httplistresultparser.h"

// A trucks planning page: a list page whose rows get one more column,
// "calendarItems", holding the row's planning calendar items.
class HttpTruckPlanningListResultParser : public HttpListResultParser
{
    Q_OBJECT
public:
    explicit HttpTruckPlanningListResultParser(QObject *parent = nullptr);
    HttpTruckPlanningListResultParser(const QStringList &fields, QObject *parent = nullptr);

    void parse(const QJsonDocument &document) override;

protected:
    // The calendar items are read from the bytes too, when the fields are known.
    bool prepareReader(ListReplyReader &reader) override;
};
