#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// The outcome of one e-mail handed to EmailSender: an empty error and the number
// send() returned for it, or the error text and id 0.
class SendEmailResult : public QObject
{
    Q_OBJECT
public:
    explicit SendEmailResult(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    SendEmailResult(const SendEmailResult &other)
        : QObject(nullptr), error(other.error), id(other.id)
    {
    }
    SendEmailResult &operator=(const SendEmailResult &other)
    {
        error = other.error;
        id = other.id;
        return *this;
    }

    bool isSuccess() const { return error.isEmpty(); }

    QString error;
    int id = 0;
};

Q_DECLARE_METATYPE(SendEmailResult)
