#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/reports/reportsmodel.h"

#include <QString>

class ColumnsModel;
class TableModel;

// What the unreleased and released trailers reports share: the coordinator and
// trailer-type filters (either resets the shown result), the trailer search, the
// nine trailer columns and the reply's lines.
class TrailersReportModel : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *reportModel READ reportModel CONSTANT)
    Q_PROPERTY(QString dispatcherID READ dispatcherId WRITE setDispatcherId)
    Q_PROPERTY(int trailerType READ trailerType WRITE setTrailerType)
    Q_PROPERTY(QString dispatcherName MEMBER m_dispatcherName)
    Q_PROPERTY(QString trailer MEMBER m_trailer)

public:
    TableModel *reportModel() const { return m_reportModel; }
    QString dispatcherId() const { return m_dispatcherId.text(); }
    void setDispatcherId(const QString &id);
    int trailerType() const { return m_trailerType; }
    void setTrailerType(int type);

    Q_INVOKABLE void select();

    void processResult(const HttpResult &result) override;
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override;
    QByteArray exportToXlsx() override;

protected:
    // released adds the release date and user columns.
    TrailersReportModel(bool released, QObject *parent);

    // Empties the table and disables the export.
    void resetResult();
    virtual QString reportPath() const = 0;
    // Between "trailerType" and "coordinatorId".
    virtual void addPeriod(Parameters &parameters) const { Q_UNUSED(parameters) }
    virtual void addPdfHeader(HtmlReportBuilder *builder) const = 0;
    virtual bool exportWithoutRows() const = 0;

private:
    bool m_released = false;
    TableModel *m_reportModel = nullptr;
    DB::ForeignKey m_dispatcherId;
    int m_trailerType = 1;
    QString m_dispatcherName;
    QString m_trailer;
};
