#pragma once

#include <QAbstractListModel>
#include <QStringList>

class ComboBoxListModel;

// The split of a day in the planning calendar: the chosen interval, the captions of
// the hour borders inside a day ("12:00" for two parts) and the list of the splits
// the board offers.
class PlanningCalendarHoursModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The number of equal parts of a day.
    enum TimeInterval {
        TwentyFourHours = 0,
        TwelveHours = 2,
        EightHours = 3,
        TwoHours = 12,
    };
    Q_ENUM(TimeInterval)

    enum Roles {
        HourRole = Qt::UserRole + 1,
    };

    explicit PlanningCalendarHoursModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Stores the interval and builds its captions; a value outside TimeInterval is
    // taken as TwentyFourHours (no captions, whole days).
    Q_INVOKABLE void initModel(int timeInterval);
    Q_INVOKABLE void initModel() { initModel(TwentyFourHours); }
    Q_INVOKABLE int timeInterval() const { return m_timeInterval; }

    // "24 hours", "12 hours", "8 hours" and "2 hours" with their interval values.
    ComboBoxListModel *timeIntervalModel() const { return m_timeIntervalModel; }

private:
    ComboBoxListModel *m_timeIntervalModel = nullptr;
    QStringList m_hours;
    int m_timeInterval = TwentyFourHours;
};
