#pragma once

#include "gui/models/pickers/suggestionslistmodel.h"

#include <QString>

// The reason codes an EDI answer to a load tender gives when the carrier declines
// it, each with its description, in the order the reject dialog offers them.
class RejectReasonsModel : public SuggestionsListModel
{
    Q_OBJECT

public:
    explicit RejectReasonsModel(QObject *parent = nullptr);

    // The description of a code (exact, case included); empty for any other text.
    static QString reasonText(const QString &code);
};
