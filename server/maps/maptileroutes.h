#pragma once

#include <QByteArray>

namespace standin {

class Router;

// The OpenStreetMap tile server the client's location map draws from, played
// offline: GET "/osm/tiles/<z>/<x>/<y>.png" (root, no session) answers a drawn
// 256-pixel tile (a light grid, a few roads that run on across tile edges, and
// the tile's numbers), made once and kept; a tile outside zoom 0 ... 19 or
// outside its zoom's grid is a 404.
class MapTileRoutes
{
public:
    static constexpr int kMaximumZoom = 19;

    static void install(Router &rootRouter);
    // The PNG of one tile; empty for a tile outside the grid.
    static QByteArray tile(int zoom, int x, int y);
};

} // namespace standin
