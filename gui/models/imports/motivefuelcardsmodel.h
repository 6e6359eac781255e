#pragma once

#include "gui/models/imports/importfuelcardsmodel.h"

// The import of Motive fuel-card transactions from the provider's CSV files: the
// transaction's header and up to three items, one group of columns each.
class MotiveFuelCardsModel : public ImportFuelCardsModel
{
    Q_OBJECT

public:
    explicit MotiveFuelCardsModel(QObject *parent = nullptr);
};
