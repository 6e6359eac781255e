#include "core/network/httpparams.h"

#include <mutex>

void HttpParams::registerMetaType()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<HttpParams>("HttpParams");
        QMetaType::registerConverter<HttpParams, QVariantMap>([](const HttpParams &params) {
            return QVariantMap(params);
        });
        QMetaType::registerConverter<QVariantMap, HttpParams>([](const QVariantMap &map) {
            return HttpParams(map);
        });
    });
}
