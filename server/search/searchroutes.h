#pragma once

namespace standin {

class Router;

// The global search box: GET "main/search?s=<text>" lists records of the kinds
// the caller may view whose id equals the text or one of whose describing
// fields begins with it (without regard to case; "%" and "_" are plain
// characters), at most 50 rows: [{"id", "text", "tableName", "entityName"}].
// An empty text, or one longer than 100 characters, is a 400.
class SearchRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
