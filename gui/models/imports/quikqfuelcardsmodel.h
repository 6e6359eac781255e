#pragma once

#include "gui/models/imports/importfuelcardsmodel.h"

// The import of QuikQ fuel-card transactions from the provider's CSV files. The
// transaction number stays a text; the sequence number is read as a number.
class QuikqFuelCardsModel : public ImportFuelCardsModel
{
    Q_OBJECT

public:
    explicit QuikqFuelCardsModel(QObject *parent = nullptr);
};
