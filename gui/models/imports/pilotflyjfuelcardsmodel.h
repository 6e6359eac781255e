#pragma once

#include "gui/models/imports/importfuelcardsmodel.h"

// The import of Pilot Flying J fuel-card transactions from the provider's
// workbooks: every file but a CSV one goes to the server.
class PilotFlyJFuelCardsModel : public ImportFuelCardsModel
{
    Q_OBJECT

public:
    explicit PilotFlyJFuelCardsModel(QObject *parent = nullptr);
};
