#pragma once

#include "gui/models/comments/commentslisthttpmodel.h"

// The comments of the edited driver with their action dates, scores and alert
// flags, and the average score of the driver's comments.
class DriverCommentsListModel : public CommentsListHttpModel
{
    Q_OBJECT
    Q_PROPERTY(double averageScore READ averageScore WRITE setAverageScore NOTIFY averageScoreChanged)
public:
    explicit DriverCommentsListModel(QObject *parent = nullptr);

    double averageScore() const { return m_averageScore; }
    void setAverageScore(double score);

    // The row's alert flag; false outside the loaded rows.
    Q_INVOKABLE bool popupAlert(int row) const override;

signals:
    // Also after every load that finds the same average.
    void averageScoreChanged();

protected:
    QStringList extraFields() const override;

private:
    void updateAverageScore();

    double m_averageScore = 0;
};
