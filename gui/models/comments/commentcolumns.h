#pragma once

#include "gui/models/tables/columnspec.h"

#include <vector>

// The column sets of the carrier, driver, trailer and truck comment tables: the
// same columns, with a score for carriers and drivers and an alert flag for all
// but carriers.
namespace CommentColumns {

enum class Entity { Carrier, Driver, Trailer, Truck };

std::vector<ColumnSpec> of(Entity entity);

} // namespace CommentColumns
