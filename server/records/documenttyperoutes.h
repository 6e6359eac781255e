#pragma once

namespace standin {

class Router;

// Document checklists of companies and drivers, on a document-type collection
// <types> (see CollectionSchema::documentTypesOf):
//   GET "<types>/<ownerId>/documents/list": every type, each with "hidden" and
//   "files" (the owner's files of that type, newest first);
//   POST "<types>/<id>/hide" and "<types>/<id>/show": set the type's hidden flag.
class DocumentTypeRoutes
{
public:
    static void install(Router &router);
};

} // namespace standin
