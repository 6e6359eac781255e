#pragma once

#include "gui/models/quickbooks/qbresponse.h"

#include <QJsonObject>

// The JSON body of an online REST reply. Every getter reads the text anew.
class QBOnlineResponse : public QBResponse
{
    Q_OBJECT

public:
    QBOnlineResponse() = default;
    explicit QBOnlineResponse(const QString &text);

    // "code" of the first error of "Fault".
    QString statusCode() const override;
    QString text() const override;
    QString id() const override;
    // Arrays met on the way give their element number index (from 1), or their
    // first element when they are shorter. Numbers read as %g with 6 digits.
    QString valueAt(const QStringList &path, int index) const override;
    QString value(const QString &key) const override;
    bool isOnline() const override;

    // The first error's "Detail", or its "Message" when the detail is empty.
    QString errorMessage() const;

private:
    // The returned record: the entity object of a create or update reply, the first
    // record of a query reply, or the whole object of a fault reply.
    QJsonObject entityObject() const;
};
