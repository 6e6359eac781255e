#pragma once

#include <QString>

namespace standin {

class Router;

// Answering the work offered for an order: a carrier's bid approved (the carrier
// takes the order at the bid's price) or rejected, and the EDI tender the order
// came from accepted or rejected with one of the EDI reject reasons.
class OrderOfferRoutes
{
public:
    static void install(Router &router);

    // Whether the code is one of the EDI reject reasons ("REJ", "A13" ... "TPW").
    static bool isRejectReason(const QString &code);
};

} // namespace standin
