#pragma once

#include "gui/models/imports/importfuelcardsmodel.h"

// The import of Love's fuel-card transactions from the provider's CSV files. No
// page offers it; the import factory makes it by its kind.
class LovesFuelCardsModel : public ImportFuelCardsModel
{
public:
    explicit LovesFuelCardsModel(QObject *parent = nullptr);
};
