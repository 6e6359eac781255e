#pragma once

#include <QJsonObject>

namespace standin {

class RequestContext;
class Router;

// The routes of staff users' recurring charges beyond the generic ones: one read
// by its own id, and the checks of a written one.
class StaffChargeRoutes
{
public:
    // Refuses (400) a recurring charge that ends before it starts or has a negative amount or limit.
    static void checkPlanWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body);
    static void install(Router &router);
};

} // namespace standin
