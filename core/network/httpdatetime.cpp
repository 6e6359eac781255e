/*
 * Lets QVariant and the meta-type system turn HttpDateTime into QString and back; each converter
 * is looked up first, because Qt refuses a second registration with a warning.
 */
#include "core/network/httpdatetime.h"

void HttpDateTime::registerConverters()
{
    if (!QMetaType::hasRegisteredConverterFunction<HttpDateTime, QString>())
        QMetaType::registerConverter<HttpDateTime, QString>(&HttpDateTime::text);
    if (!QMetaType::hasRegisteredConverterFunction<QString, HttpDateTime>())
        QMetaType::registerConverter<QString, HttpDateTime>([](const QString &text) { return HttpDateTime(text); });
}
