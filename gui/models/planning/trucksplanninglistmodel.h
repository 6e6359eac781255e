#pragma once

#include "gui/models/tables/httptablelistmodel.h"

#include <QDate>
#include <QList>
#include <QPointer>

class PlanningCalendarDaysModel;
class PlanningCalendarHoursModel;
class PlanningCalendarItemsModel;

// The trucks pane of the planning board: the trucks with their week, asked with the
// board's week, status, group and nearby filters. Shows either one column per day
// (the schedule view) or one calendar strip of bars per truck (the timeline view);
// every loaded row gets its own items model for that strip.
class TrucksPlanningListModel : public HttpTableListModel
{
    Q_OBJECT
    Q_PROPERTY(bool calendarEnabled READ calendarEnabled WRITE setCalendarEnabled NOTIFY calendarEnabledChanged)
    Q_PROPERTY(int currentWeekNumber READ currentWeekNumber WRITE setCurrentWeekNumber NOTIFY currentWeekNumberChanged)
    Q_PROPERTY(QString truckStatuses READ truckStatuses WRITE setTruckStatuses NOTIFY filtersChanged)
    Q_PROPERTY(QString driverGroups READ driverGroups WRITE setDriverGroups NOTIFY filtersChanged)
    Q_PROPERTY(QObject *daysModel READ daysModel CONSTANT)
    Q_PROPERTY(QObject *hoursModel READ hoursModel CONSTANT)
public:
    // The ids of the columns the board relies on.
    enum TruckPlanningColumn {
        Driver = 0,
        CoDriver = 1,
        Trailer = 3,
        Monday = 4,
        Tuesday = 5,
        Wednesday = 6,
        Thursday = 7,
        Friday = 8,
        Saturday = 9,
        Sunday = 10,
        NextMonday = 11,
        LastOrder = 12,
        Phone = 14,
        LastMessage = 15,
        LastMovement = 24,
        Calendar = 25,
        PlanningNotes = 26,
    };
    Q_ENUM(TruckPlanningColumn)

    enum Roles {
        CalendarItemsModelRole = Qt::UserRole + 1,
    };

    explicit TrucksPlanningListModel(QObject *parent = nullptr);
    ~TrucksPlanningListModel() override;

    bool calendarEnabled() const { return m_calendarEnabled; }
    void setCalendarEnabled(bool enabled);
    int currentWeekNumber() const { return m_currentWeekNumber; }
    void setCurrentWeekNumber(int weekNumber);
    QString truckStatuses() const { return m_truckStatuses; }
    void setTruckStatuses(const QString &statuses);
    QString driverGroups() const { return m_driverGroups; }
    void setDriverGroups(const QString &groups);
    QString nearbyZip() const { return m_nearbyZip; }
    QDate nearbyDate() const { return m_nearbyDate; }
    int nearbyRadius() const { return m_nearbyRadius; }

    QObject *daysModel() const;
    QObject *hoursModel() const;
    PlanningCalendarDaysModel *calendarDays() const { return m_daysModel; }
    PlanningCalendarHoursModel *calendarHours() const { return m_hoursModel; }
    // The items model of a loaded row, made on the first call; null outside the
    // rows of the last successful load.
    PlanningCalendarItemsModel *itemsModel(int row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Row getters: an empty text, 0 or false outside the loaded rows.
    Q_INVOKABLE QString rowId(int row, bool useOffset) const override;
    Q_INVOKABLE QString rowId(int row) const { return rowId(row, false); }
    Q_INVOKABLE uint truckId(int row) const;
    Q_INVOKABLE QString driverName(int row) const;
    Q_INVOKABLE QString driverPhoneNumber(int row) const;
    Q_INVOKABLE QString driverId(int row) const;
    Q_INVOKABLE QString coDriverId(int row) const;
    Q_INVOKABLE QString trailerId(int row) const;
    Q_INVOKABLE QString movementOrderId(int row) const;
    Q_INVOKABLE QString companyId(int row) const;
    // The id of the row's last load-board posting with the provider "dat".
    Q_INVOKABLE QString postingIdDAT(int row) const;
    Q_INVOKABLE bool isLastMessageFromChat(int row) const;
    // The shown text of the row's "planningNotes" cell; empty while that column is hidden.
    Q_INVOKABLE QString truckPlanningNotes(int row) const;

    // Stores the nearby search; a change of any of the three reloads the list.
    Q_INVOKABLE void setNearbyFilters(const QString &zip, const QDate &date, int radius);
    Q_INVOKABLE void setTimeInterval(int timeInterval);
    // Saves the notes of the row's truck unless they are unchanged; the list reloads on success.
    Q_INVOKABLE void setTruckPlanningNotes(int row, const QString &text);

    void resetHeaderLines() override;

signals:
    void calendarEnabledChanged();
    void currentWeekNumberChanged();
    void filtersChanged();

protected:
    QString headerTitle(int visualColumn) const override;
    QUrlQuery extraQuery() const override;
    QStringList extraFields() const override;

protected slots:
    void processList(HttpResult result) override;

private:
    enum ExtraField {
        IdField,
        DriverNameField,
        DriverPhoneField,
        DriverIdField,
        CoDriverIdField,
        TrailerIdField,
        LastMovementOrderIdField,
        CompanyIdField,
        PostingDataField,
        IsLastMessageFromChatField,
    };

    QVariant extraField(int row, ExtraField field) const;
    void applyFilters();
    void followColumns();
    // Shows the timeline (or the week's days); false when it was shown already.
    bool showView(bool calendar);

    PlanningCalendarDaysModel *m_daysModel = nullptr;
    PlanningCalendarHoursModel *m_hoursModel = nullptr;
    // By row of the last successful load: its "calendarItems" value, and its
    // items model once asked for.
    QList<QVariant> m_calendars;
    mutable QList<QPointer<PlanningCalendarItemsModel>> m_itemsModels;
    QString m_truckStatuses;
    QString m_driverGroups;
    QString m_nearbyZip;
    QDate m_nearbyDate;
    int m_nearbyRadius = 0;
    int m_currentWeekNumber = 0;
    bool m_calendarEnabled = false;
    // The loads started so far: a view switch's own reload is dropped once a load followed it.
    quint64 m_loadsStarted = 0;
};
