#pragma once

#include "gui/models/pickers/multicomboboxmodel.h"

class HttpResult;

// The company's EDI partnerships as check boxes, read once from the server: each
// named by its identifier at the EDI provider, its value the partnership's id.
class PartnerShipsDialogModel : public MultiComboBoxModel
{
    Q_OBJECT

public:
    explicit PartnerShipsDialogModel(QObject *parent = nullptr);

private:
    void readPartnerships(const HttpResult &result);
};
