#pragma once

#include "gui/models/quickbooks/qbresponse.h"

#include <QObject>
#include <QString>

// The root of every request to the accounting package. A request renders itself
// for both editions: a qbXML document for the desktop proxy, a resource path and
// JSON body for the online REST interface. Its fields are plain and public; the
// processors fill them and the senders read them.
class IQBFieldRequest : public QObject
{
public:
    explicit IQBFieldRequest(QObject *parent);

    // The complete qbXML request document.
    virtual QString desktopRequest() = 0;
    // The JSON body of the online request; empty for a request without body.
    virtual QString onlineBody() = 0;
    // The resource path below the company.
    virtual QString onlinePath() = 0;
    // Takes the record's identity from a lookup's response: an empty id is filled,
    // a set one kept; the change token always becomes the response's "SyncToken".
    virtual void updateFromResponse(QBResponseShared response);
    // The stem of the element names; a bill written as a check says "Check".
    virtual QString entityName() const;

    // XML-escaped copy of text: & first, then <, >, ' and ". Applied once, by the renderer.
    static QString escapeXml(const QString &text);
    // "<tag>value</tag>" with value cut to limit characters (no cut when limit < 0)
    // and escaped, written even when value is empty.
    static QString fullElement(const QString &tag, const QString &value, int limit = -1);

    // The record's ListID or TxnID (desktop) or Id (online); empty for a new record.
    QString id;
    // The record's EditSequence (desktop) or SyncToken (online).
    QString syncToken;
    // The entity name the concrete constructor sets; lower-cased it is the online resource.
    QString entity;
    // The requestID of the last desktop add or modify document rendered.
    QString requestId;

protected:
    // fullElement, or nothing when value is empty.
    static QString element(const QString &tag, const QString &value, int limit = -1);
};
