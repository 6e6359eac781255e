/*
 * Supplies the released trailers report with its path, period and PDF heading through overridden
 * methods of the base class; a changed date also calls resetResult().
 */
#include "gui/models/reports/releasedtrailersreportmodel.h"

#include "core/datetime/datehelper.h"

// Both dates come from the server's day: on 20 March the period is 5 to 20 March.
ReleasedTrailersReportModel::ReleasedTrailersReportModel(QObject *parent)
    : TrailersReportModel(true, parent)
    , m_dateFrom(DateHelper::currentServerDate().addDays(-15))
    , m_dateTo(DateHelper::currentServerDate())
{
}

void ReleasedTrailersReportModel::setDateFrom(QDate date)
{
    if (date == m_dateFrom)
        return;
    m_dateFrom = date;
    resetResult();
}

void ReleasedTrailersReportModel::setDateTo(QDate date)
{
    if (!date.isValid() || date == m_dateTo)
        return;
    m_dateTo = date;
    resetResult();
}

QString ReleasedTrailersReportModel::reportPath() const
{
    return QStringLiteral("trailer/released");
}

void ReleasedTrailersReportModel::addPeriod(Parameters &parameters) const
{
    // The days are sent without a time, under the same names calculate-style reports use.
    parameters.append({QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)});
    parameters.append({QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)});
}

void ReleasedTrailersReportModel::addPdfHeader(HtmlReportBuilder *builder) const
{
    builder->addHeader(tr("Trailers Report"), m_dateFrom, m_dateTo);
}

#include "moc_releasedtrailersreportmodel.cpp"
