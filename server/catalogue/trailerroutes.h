#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class RecordStore;
class Router;

// What the trailer editor asks of the stand-in beyond the generic record routes:
//   POST "trailers", PUT "trailers/<id>": the generic write plus the nested
//     "dimension" object, kept as the trailer's "trailer-dimensions" record (read
//     back as the relation "dimension"): created without "id", updated with it (an
//     "id" of another trailer's dimension is refused); a body without "id" for a
//     trailer that has a dimension updates that one. The trailer's flat list
//     fields ("length", "width", "height", "airRide" ...) follow the dimension.
//     Moving the trailer's stored location needs "trailers_edit_location".
class TrailerRoutes
{
public:
    static void install(Router &router);
    // The trailer's "extraData": {"driver": the name of its truck's driver, or ""}.
    static QJsonObject extraData(const RecordStore &store, const QString &tenant, const QJsonObject &trailer);
    // Gives every trailer of the tenant without a dimension one made from its list
    // fields, and the list fields of every trailer its dimension's values (the seed's).
    static void seedDimensions(const RecordStore &store, const QString &tenant);
};

} // namespace standin
