#pragma once

#include "gui/models/imports/importfuelcardsmodel.h"

// The import of TCS fuel-card transactions from the provider's CSV files.
class TCSFuelCardsModel : public ImportFuelCardsModel
{
    Q_OBJECT

public:
    explicit TCSFuelCardsModel(QObject *parent = nullptr);
};
