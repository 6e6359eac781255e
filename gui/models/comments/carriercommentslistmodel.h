#pragma once

#include "gui/models/comments/commentslisthttpmodel.h"

// The comments of the edited carrier with their action dates and scores, and the
// average score of the carrier's comments.
class CarrierCommentsListModel : public CommentsListHttpModel
{
    Q_OBJECT
    Q_PROPERTY(double averageScore READ averageScore WRITE setAverageScore NOTIFY averageScoreChanged)
public:
    explicit CarrierCommentsListModel(QObject *parent = nullptr);

    double averageScore() const { return m_averageScore; }
    void setAverageScore(double score);

signals:
    // Also after every load that finds the same average.
    void averageScoreChanged();

protected:
    QStringList extraFields() const override;

private:
    void updateAverageScore();

    double m_averageScore = 0;
};
