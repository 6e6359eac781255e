#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace standin {

// One part of a multipart/form-data body.
struct MultipartPart
{
    QByteArray name;          // the form field
    QString fileName;         // empty for plain fields
    QByteArray contentType;   // as sent, empty when absent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray data;

    bool isFile() const { return !fileName.isEmpty(); }
};

} // namespace standin
