/*
 * Declares a report model whose filters a page reads and writes as properties and whose result is
 * a single table. The filter properties share filtersChanged as their notify signal, so one change
 * makes bindings read them again and also empties the table. Running the report is a separate
 * step: calculate() sends the filters, processResult() receives the reply, and order() and
 * settlementId() then turn a selected row into an id.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/reports/reportsmodel.h"

#include <QDateTime>
#include <QString>

class TableModel;

// The movements of orders for a period or for one order, narrowed by truck,
// trailer, driver, location, coordinator and three switches. Every filter change
// empties the shown table; the enable flags and the names are the page's.
class MovementsHistory : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *reportModel READ reportModel CONSTANT)
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate NOTIFY filtersChanged)
    Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate NOTIFY filtersChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY filtersChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY filtersChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY filtersChanged)
    Q_PROPERTY(QString locationId READ locationId WRITE setLocationId NOTIFY filtersChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY filtersChanged)
    Q_PROPERTY(QString coordinatorId READ coordinatorId WRITE setCoordinatorId NOTIFY filtersChanged)
    Q_PROPERTY(bool drop READ drop WRITE setDrop NOTIFY filtersChanged)
    Q_PROPERTY(bool showPreassigned READ showPreassigned WRITE setShowPreassigned NOTIFY filtersChanged)
    Q_PROPERTY(bool powerOnly READ powerOnly WRITE setPowerOnly NOTIFY filtersChanged)
    Q_PROPERTY(bool truckEnabled READ truckEnabled WRITE setTruckEnabled NOTIFY truckEnabledChanged)
    Q_PROPERTY(bool trailerEnabled READ trailerEnabled WRITE setTrailerEnabled NOTIFY trailerEnabledChanged)
    Q_PROPERTY(bool driverEnabled READ driverEnabled WRITE setDriverEnabled NOTIFY driverEnabledChanged)
    Q_PROPERTY(QString truckName MEMBER m_truckName)
    Q_PROPERTY(QString trailerName MEMBER m_trailerName)
    Q_PROPERTY(QString driverName MEMBER m_driverName)
    Q_PROPERTY(QString locationName MEMBER m_locationName)
    Q_PROPERTY(QString orderName MEMBER m_orderName)
    Q_PROPERTY(QString coordinatorName MEMBER m_coordinatorName)

public:
    explicit MovementsHistory(QObject *parent = nullptr);

    // The table is created once in the constructor as a child of this object, so the pointer stays
    // the same and the property can be CONSTANT.
    TableModel *reportModel() const { return m_reportModel; }
    QDateTime startDate() const { return m_startDate; }
    // Accepts an invalid date, which clears that end of the period; calculate() then needs a valid
    // order id.
    void setStartDate(const QDateTime &date);
    QDateTime endDate() const { return m_endDate; }
    void setEndDate(const QDateTime &date);
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &id) { setId(m_truckId, id); }
    QString trailerId() const { return m_trailerId.text(); }
    void setTrailerId(const QString &id) { setId(m_trailerId, id); }
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &id) { setId(m_driverId, id); }
    QString locationId() const { return m_locationId.text(); }
    void setLocationId(const QString &id) { setId(m_locationId, id); }
    QString orderId() const { return m_orderId.text(); }
    void setOrderId(const QString &id) { setId(m_orderId, id); }
    QString coordinatorId() const { return m_coordinatorId.text(); }
    void setCoordinatorId(const QString &id) { setId(m_coordinatorId, id); }
    bool drop() const { return m_drop; }
    void setDrop(bool on) { setSwitch(m_drop, on); }
    bool showPreassigned() const { return m_showPreassigned; }
    void setShowPreassigned(bool on) { setSwitch(m_showPreassigned, on); }
    bool powerOnly() const { return m_powerOnly; }
    void setPowerOnly(bool on) { setSwitch(m_powerOnly, on); }
    bool truckEnabled() const { return m_truckEnabled; }
    void setTruckEnabled(bool on);
    bool trailerEnabled() const { return m_trailerEnabled; }
    void setTrailerEnabled(bool on);
    bool driverEnabled() const { return m_driverEnabled; }
    void setDriverEnabled(bool on);

    // Nothing unless the order id is valid or both dates are.
    Q_INVOKABLE void calculate();
    // The row's "OrderID" (respectively "SettlementID") as a number; 0 when the row,
    // the column or a readable unsigned value is missing.
    Q_INVOKABLE uint order(int selectedRow) const;
    Q_INVOKABLE uint settlementId(int selectedRow) const;

    // Called by the base class when the current request finishes. A failure or a reply without
    // rows emits error() instead of filling the table.
    void processResult(const HttpResult &result) override;
    // Prints in portrait under the current dates; allSections has no effect because there is one
    // table.
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override;
    QByteArray exportToXlsx() override;

    // The display text of a stop type name spelled exactly as the enumeration's key;
    // empty for "None", any other text and a number.
    static QString stopTypeText(const QString &name);

signals:
    // Emitted by the setters of dates, ids and switches after the new value is stored, so a
    // handler already reads the new filter.
    void filtersChanged();
    void truckEnabledChanged();
    void trailerEnabledChanged();
    void driverEnabledChanged();

private:
    // The reference must be to one of this object's own filter fields, since a change is announced
    // through filtersChanged.
    void setId(DB::ForeignKey &stored, const QString &text);
    void setSwitch(bool &stored, bool on);
    // Keeps rows found under the old filters from being shown or offered for export beside the new
    // ones.
    void filtersChangedReaction();
    // The column is found by its internal name, not by its translated title.
    uint unsignedValue(int row, const QString &columnName) const;

    TableModel *m_reportModel = nullptr;
    // The period starts out from 15 days before to 7 days after the server's current day.
    QDateTime m_startDate;
    QDateTime m_endDate;
    // Held as keys rather than plain text so that calculate() can ask isValid() and skip the unset
    // ones.
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_locationId;
    DB::ForeignKey m_orderId;
    DB::ForeignKey m_coordinatorId;
    bool m_drop = false;
    // The one switch that starts on. The three switches are sent as "true" or "false" even when
    // off, unlike an unset id.
    bool m_showPreassigned = true;
    bool m_powerOnly = false;
    bool m_truckEnabled = true;
    bool m_trailerEnabled = true;
    bool m_driverEnabled = true;
    // The names are read and written straight through MEMBER properties without a notify signal,
    // so bindings are not told of a change. They go neither into the query nor into the exports.
    QString m_truckName;
    QString m_trailerName;
    QString m_driverName;
    QString m_locationName;
    QString m_orderName;
    QString m_coordinatorName;
};
