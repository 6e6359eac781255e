#pragma once

#include "gui/models/pickers/suggestionslistmodel.h"

// The equipment types the load boards search and post by: an empty row, then one
// row per code (itemId) with its caption (text). Filled once; owners keep the code.
class LoadBoardEquipmentTypeListModel : public SuggestionsListModel
{
    Q_OBJECT

public:
    explicit LoadBoardEquipmentTypeListModel(QObject *parent = nullptr);
};

// The caption of an equipment code as the load boards name it: "Tautliner" for
// "SS", else the shared equipment type name (empty for an unknown code).
QString loadBoardEquipmentTypeName(const QString &code);
