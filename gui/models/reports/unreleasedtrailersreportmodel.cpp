#include "gui/models/reports/unreleasedtrailersreportmodel.h"

UnreleasedTrailersReportModel::UnreleasedTrailersReportModel(QObject *parent)
    : TrailersReportModel(false, parent)
{
}

QString UnreleasedTrailersReportModel::reportPath() const
{
    return QStringLiteral("trailer/unReleased");
}

void UnreleasedTrailersReportModel::addPdfHeader(HtmlReportBuilder *builder) const
{
    builder->addHeader(tr("Unreleased Trailers Report"));
}

#include "moc_unreleasedtrailersreportmodel.cpp"
