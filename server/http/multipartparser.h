#pragma once

#include "server/http/multipartpart.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace standin {

// Reads multipart/form-data bodies. The boundary may come quoted; file names
// may come as filename="..." or filename*=UTF-8''...; a body that ends before
// its closing delimiter is refused.
class MultipartParser
{
public:
    // The boundary parameter of a Content-Type value; empty when it is missing
    // or the type is not multipart.
    static QByteArray boundary(const QByteArray &contentType);
    static bool parse(const QByteArray &body, const QByteArray &boundary, QList<MultipartPart> *parts,
                      QString *error);

    // Parameters of a header value such as Content-Disposition, lower-case keys:
    // `form-data; name="a"; filename="b.pdf"` gives {name: a, filename: b.pdf}.
    static QList<QPair<QByteArray, QByteArray>> headerParameters(const QByteArray &value);
};

} // namespace standin
