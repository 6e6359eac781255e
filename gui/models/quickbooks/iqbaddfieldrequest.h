#pragma once

#include "gui/models/quickbooks/iqbfieldrequest.h"

#include <QJsonObject>

class IQBQueryFieldRequest;

// A request that writes one record: an add when id is empty, a modify otherwise.
// The entities supply only their content, as qbXML elements and as a JSON object.
class IQBAddFieldRequest : public IQBFieldRequest
{
public:
    explicit IQBAddFieldRequest(QObject *parent);

    // The Add or Mod envelope on one line; draws a new requestId each call. A modify
    // without syncToken takes it from the id (the part after its first hyphen).
    QString desktopRequest() override;
    // onlineFields with "Id" and "SyncToken" set from the fields, compact.
    QString onlineBody() override;
    // The lower-cased entity, with "?operation=update" for a modify.
    QString onlinePath() override;
    // A new, parentless query that finds this record; the caller owns it. None here.
    virtual IQBQueryFieldRequest *makeQuery();

protected:
    // The entity's qbXML child elements, in schema order.
    virtual QString desktopFields() = 0;
    // The entity's online object.
    virtual QJsonObject onlineFields() = 0;

    // Sets member key of object to value cut to limit; nothing when value is empty.
    static void putText(QJsonObject &object, const QString &key, const QString &value, int limit = -1);
};
