#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace standin {

using HttpHeader = QPair<QByteArray, QByteArray>;

// The first value of a header in a list, names compared without regard to case;
// null when the header is absent.
inline const QByteArray *findHeader(const QList<HttpHeader> &headers, QByteArrayView name)
{
    for (const HttpHeader &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return &h.second;
    }
    return nullptr;
}

} // namespace standin
