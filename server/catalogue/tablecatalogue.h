#pragma once

namespace standin {

class CollectionCatalogue;

// Every collection the stand-in serves generically: the lists of the client's
// table catalogue, the document types, and the comments, files and photos that
// any record can carry. Declared once per process.
class TableCatalogue
{
public:
    static void declare(CollectionCatalogue &catalogue);
};

} // namespace standin
