#pragma once

#include "gui/models/comments/commentslisthttpmodel.h"

// The comments of the edited truck with their action dates and alert flags.
class TruckCommentsListModel : public CommentsListHttpModel
{
    Q_OBJECT
public:
    explicit TruckCommentsListModel(QObject *parent = nullptr);

    // The row's alert flag; false outside the loaded rows.
    Q_INVOKABLE bool popupAlert(int row) const override;

protected:
    QStringList extraFields() const override;
};
