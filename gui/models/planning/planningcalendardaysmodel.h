#pragma once

#include "gui/models/planning/planningcalendarday.h"

#include <QAbstractListModel>
#include <QList>

class QTimer;

// The eight day columns (Monday to the Monday after) of one week of the planning
// calendar, and how far today has run. While today is shown, a single-shot timer
// refreshes partOfDay once a minute and moves the current-day flag past midnight.
class PlanningCalendarDaysModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(double partOfDay READ partOfDay NOTIFY partOfDayChanged)
public:
    enum Roles {
        DayRole = Qt::UserRole + 1,
        IsCurrentDateRole,
    };

    explicit PlanningCalendarDaysModel(QObject *parent = nullptr);

    double partOfDay() const { return m_partOfDay; }
    // The timer that drives updatePartOfDay(); tests fire it by hand.
    QTimer *refreshTimer() const { return m_timer; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Builds the days of the week weekNumber weeks from the current one.
    Q_INVOKABLE void initModel(int weekNumber);
    Q_INVOKABLE void initModel() { initModel(0); }

public slots:
    void updatePartOfDay();

signals:
    void partOfDayChanged();

private:
    void refreshCurrentDate();

    QList<PlanningCalendarDay> m_days;
    QTimer *m_timer = nullptr;
    double m_partOfDay = 0;
    bool m_resetting = false;
};
