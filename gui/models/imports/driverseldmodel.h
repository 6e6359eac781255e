#pragma once

#include "gui/models/imports/driversmodel.h"

// The drivers of one ELD provider account: the server reads them, the preview
// shows names, phone, licence and e-mail sorted by first name, and the ticked
// drivers go to "drivers/bulk" with their ELD link and the account's id.
class DriversEldModel : public DriversModel
{
    Q_OBJECT

public:
    explicit DriversEldModel(QObject *parent = nullptr);

public slots:
    void loadFromProvider(uint providerId) override;

protected:
    QVariantList rowsToSave() override;
};
