/*
 * Holds the report's filters, its result table and two summary figures, and offers them to QML as
 * properties. The two dates share one change signal and the two figures another, while the trailer
 * and location filters have none. QML starts a run through calculate(), and processResult() and
 * the two export methods override the ReportsModel interface.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/reports/reportsmodel.h"

#include <QDate>
#include <QString>

class MultiComboBoxModel;
class TableModel;

// The trailer drops of a period, optionally of one trailer, at one location or in
// chosen states, with the trailers on the pool and their average days idle.
class DropTrailerReportModel : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *reportModel READ reportModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *statesModel READ statesModel CONSTANT)
    Q_PROPERTY(QDate dateFrom READ dateFrom WRITE setDateFrom NOTIFY filtersChanged)
    Q_PROPERTY(QDate dateTo READ dateTo WRITE setDateTo NOTIFY filtersChanged)
    Q_PROPERTY(QString trailersOnPool READ trailersOnPool NOTIFY totalValueChanged)
    Q_PROPERTY(QString averageDaysIdle READ averageDaysIdle NOTIFY totalValueChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId)
    Q_PROPERTY(QString locationId READ locationId WRITE setLocationId)
    Q_PROPERTY(QString trailerName MEMBER m_trailerName)
    Q_PROPERTY(QString locationName MEMBER m_locationName)

public:
    explicit DropTrailerReportModel(QObject *parent = nullptr);

    TableModel *reportModel() const { return m_reportModel; }
    MultiComboBoxModel *statesModel() const { return m_statesModel; }
    QDate dateFrom() const { return m_dateFrom; }
    void setDateFrom(QDate date);
    QDate dateTo() const { return m_dateTo; }
    void setDateTo(QDate date);
    QString trailersOnPool() const { return QString::number(m_trailersOnPool); }
    // Fixed notation with three decimals, so 2.5 reads "2.500" and the initial zero reads "0.000".
    QString averageDaysIdle() const { return QString::number(m_averageDaysIdle, 'f', 3); }
    QString trailerId() const { return m_trailerId.text(); }
    void setTrailerId(const QString &id);
    QString locationId() const { return m_locationId.text(); }
    void setLocationId(const QString &id);

    Q_INVOKABLE void calculate();

    void processResult(const HttpResult &result) override;
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override;
    QByteArray exportToXlsx() override;

signals:
    // Serves both dates: a binding on either one is evaluated again when the other changes.
    void filtersChanged();
    void totalValueChanged();

private:
    // Empties the table and zeroes the figures; the export flags stay.
    void clearResult();

    // Exposed as CONSTANT, so QML may read each pointer once: neither model may be replaced after
    // construction.
    TableModel *m_reportModel = nullptr;
    MultiComboBoxModel *m_statesModel = nullptr;
    QDate m_dateFrom;
    QDate m_dateTo;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_locationId;
    int m_trailersOnPool = 0;
    double m_averageDaysIdle = 0.0;
    // Both names are MEMBER properties without a setter or a signal: QML writes straight into
    // these strings.
    QString m_trailerName;
    QString m_locationName;
};
