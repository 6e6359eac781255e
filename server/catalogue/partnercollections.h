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
};

} // namespace standin
