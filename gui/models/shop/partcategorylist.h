#pragma once

#include <QStringList>

// The built-in classification of parts and shop services: 471 texts "code name"
// ("1.1.2. Screw"), depth first and ascending by code. Constant for the whole run;
// every category tree of the program is built from it.
extern const QStringList partCategoryList;
