#pragma once

#include "gui/models/reports/trailersreportmodel.h"

// The trailers on orders that are not released yet.
class UnreleasedTrailersReportModel : public TrailersReportModel
{
    Q_OBJECT
public:
    explicit UnreleasedTrailersReportModel(QObject *parent = nullptr);

    // Empties the table and disables the export; nothing is sent.
    Q_INVOKABLE void clear() { resetResult(); }

protected:
    QString reportPath() const override;
    void addPdfHeader(HtmlReportBuilder *builder) const override;
    bool exportWithoutRows() const override { return true; }
};
