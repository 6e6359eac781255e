#include "server/http/request.h"

#include "server/http/headerlist.h"

namespace standin {

QByteArray Request::header(QByteArrayView name) const
{
    const QByteArray *value = findHeader(headers, name);
    return value ? *value : QByteArray();
}

bool Request::hasHeader(QByteArrayView name) const
{
    return findHeader(headers, name) != nullptr;
}

QUrlQuery Request::query() const
{
    return QUrlQuery(QString::fromUtf8(rawQuery));
}

QByteArray Request::mediaType() const
{
    QByteArray type = header("Content-Type");
    const qsizetype semicolon = type.indexOf(';');
    if (semicolon >= 0)
        type.truncate(semicolon);
    return type.trimmed().toLower();
}

} // namespace standin
