#pragma once

#include "gui/models/reports/trailersreportmodel.h"

#include <QDate>

// The trailers released from dateFrom to dateTo, with the release date and user.
class ReleasedTrailersReportModel : public TrailersReportModel
{
    Q_OBJECT
    Q_PROPERTY(QDate dateFrom READ dateFrom WRITE setDateFrom)
    Q_PROPERTY(QDate dateTo READ dateTo WRITE setDateTo)

public:
    explicit ReleasedTrailersReportModel(QObject *parent = nullptr);

    QDate dateFrom() const { return m_dateFrom; }
    // An invalid date is stored too (and sent empty).
    void setDateFrom(QDate date);
    QDate dateTo() const { return m_dateTo; }
    // An invalid date is ignored.
    void setDateTo(QDate date);

protected:
    QString reportPath() const override;
    void addPeriod(Parameters &parameters) const override;
    void addPdfHeader(HtmlReportBuilder *builder) const override;
    bool exportWithoutRows() const override { return false; }

private:
    QDate m_dateFrom;
    QDate m_dateTo;
};
