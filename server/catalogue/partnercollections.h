#pragma once

#include <QJsonObject>

namespace standin {

class CollectionCatalogue;
class RequestContext;

// The partner lists: invoicing companies, vendors, customers and their groups,
// carriers, locations and zip codes, and the document types of companies and drivers.
class PartnerCollections
{
public:
    static void declare(CollectionCatalogue &catalogue);
    // Refuses (409) to dispatch an order billed to a blacklisted customer; the
    // roads that dispatch (a connect marked dispatched, the stops' dispatch, a
    // bid's approval) call it before they write.
    static void requireDispatchable(RequestContext &ctx, const QJsonObject &order);
    // The service's time-zone id of a US place by its longitude: 5 Eastern, 6 Central,
    // 7 Mountain, 8 Pacific.
    static int timeZoneOf(double longitude);
    // The service's time-zone id a sender names: the id itself or its abbreviation
    // ("CT"); 0 for anything else.
    static int timeZoneId(const QJsonValue &zone);
    // The time zone a new location is given when it names none: that of its
    // position (0 when it has none).
    static QJsonObject zoneOfNewLocation(const QJsonObject &location);
};

} // namespace standin
