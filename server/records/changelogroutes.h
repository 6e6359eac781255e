#pragma once

namespace standin {

class Router;

// The option lists of the change-log search: GET "changes-logs/tables"
// ([{"TableName"}]) and GET "changes-logs/users" ([{"Email", "UserID"}]),
// the distinct tables and users of the tenant's change log.
class ChangeLogRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
