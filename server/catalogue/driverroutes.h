#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class RecordStore;
class Router;

// What the driver editor asks of the stand-in beyond the generic routes:
//   GET "drivers/<id>": the record as the generic read gives it, always with its
//       "truck" (and the truck's "trailer"), "coordinator" {"name"} and
//       "driverGroups"; the dates "lastMvrDate" and "lastCqDate" travel as
//       "lastMVRDate" and "lastCQDate".
//   GET "drivers/<id>/active-recurring-charges-count" {"count"}.
//   POST "drivers/<id>/recurring-charges/deactivate": every active recurring
//       charge of the driver becomes inactive; answers {"deactivated": n}.
//   POST "drivers/<id>/recurring-charges/create-charges": one charge per day an
//       active recurring charge fell due up to today and made none yet, dated that
//       day; answers {"created": n}.
//   GET "drivers/<id>/charges/totals" {"totalEscrow", "totalAdvance"}: the sums of
//       the driver's Escrow and Advance charges (the charges' view right).
//   POST (multipart, part "file", a PNG or JPEG picture) and DELETE
//       "drivers/<id>/photo": the driver's "photo" and "photoThumb" media.
//   GET "drivers/<id>/settlement-message-template/<sid>" {"message"}.
//   DELETE "fuel-card-transactions/<id>/driver": the transaction loses its driver.
class DriverRoutes
{
public:
    static void install(Router &router);
    // The "extraData" of a driver: "hasOwner" and the dates read from the driver's
    // files of the matching document types (null when there is none).
    static QJsonObject extraData(const RecordStore &store, const QString &tenant, const QJsonObject &driver);
};

} // namespace standin
