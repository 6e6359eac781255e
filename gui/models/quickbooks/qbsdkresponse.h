#pragma once

#include "gui/models/quickbooks/qbresponse.h"

#include <QMap>

// The qbXML response document the desktop proxy wrote.
class QBSdkResponse : public QBResponse
{
    Q_OBJECT

public:
    // An empty answer, for an exchange that failed.
    QBSdkResponse() = default;
    // Reads the attributes of the response element at once.
    explicit QBSdkResponse(const QString &text);

    QString statusCode() const override;
    QString text() const override;
    // ListID, or TxnID when the record has none.
    QString id() const override;
    // The text of occurrence number index (from 1, counted over every returned
    // record) of an element reached through path inside a record.
    QString valueAt(const QStringList &path, int index) const override;
    QString value(const QString &key) const override;

    QString requestId() const;
    QString statusMessage() const;
    QString statusSeverity() const;
    QString editSequence() const;

    // The attributes of the first element inside QBXMLMsgsRs.
    QMap<QString, QString> attributes;

private:
    void readAttributes();
};
