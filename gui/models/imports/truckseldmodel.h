#pragma once

#include "gui/models/imports/trucksmodel.h"

// The vehicles of one ELD provider account: the server reads them, the preview
// shows make, year, unit, model, plate, state, VIN and fuel type sorted by unit
// number, and the ticked trucks go to "trucks/bulk" with their ELD link and the
// account's id.
class TrucksEldModel : public TrucksModel
{
    Q_OBJECT

public:
    explicit TrucksEldModel(QObject *parent = nullptr);

public slots:
    void loadFromProvider(uint providerId) override;

protected:
    QVariantList rowsToSave() override;
};
