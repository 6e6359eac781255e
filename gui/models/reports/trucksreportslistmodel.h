#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/reports/reportsmodel.h"

#include <QDate>
#include <QString>

class TableModel;
class TrucksReportTableModel;

// What the listed trucks (or the trucks of the listed coordinators) earned and
// cost over a period: a line per movement, a line per truck and the grand total,
// as the server computes them, the lines coloured by the truck's group.
class TrucksReportsListModel : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *reportModel READ reportModel CONSTANT)
    Q_PROPERTY(TableModel *trucksTotalModel READ trucksTotalModel CONSTANT)
    Q_PROPERTY(TableModel *totalModel READ totalModel CONSTANT)
    Q_PROPERTY(QDate dateFrom READ dateFrom WRITE setDateFrom)
    Q_PROPERTY(QDate dateTo READ dateTo WRITE setDateTo)
    Q_PROPERTY(bool calculateByDeliveryDate READ calculateByDeliveryDate WRITE setCalculateByDeliveryDate)
    Q_PROPERTY(bool calculateByTruck READ calculateByTruck WRITE setCalculateByTruck NOTIFY calculateByTruckChanged)
    Q_PROPERTY(bool fullReport READ fullReport WRITE setFullReport NOTIFY fullReportChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId)

public:
    explicit TrucksReportsListModel(QObject *parent = nullptr);

    TableModel *reportModel() const;
    TableModel *trucksTotalModel() const;
    TableModel *totalModel() const { return m_totalModel; }
    QDate dateFrom() const { return m_dateFrom; }
    void setDateFrom(QDate date);
    QDate dateTo() const { return m_dateTo; }
    // An invalid date is ignored.
    void setDateTo(QDate date);
    bool calculateByDeliveryDate() const { return m_calculateByDeliveryDate; }
    void setCalculateByDeliveryDate(bool byDelivery) { m_calculateByDeliveryDate = byDelivery; }
    bool calculateByTruck() const { return m_calculateByTruck; }
    void setCalculateByTruck(bool byTruck);
    bool fullReport() const { return m_fullReport; }
    void setFullReport(bool fullReport);
    QString companyId() const { return m_companyId.text(); }
    // A new company empties the list of trucks (not of coordinators).
    void setCompanyId(const QString &id);

    // The query of select() before the listed ids.
    Parameters reportParameters() const;

    Q_INVOKABLE void select();
    Q_INVOKABLE uint orderId(int selectedRow) const;
    // Refuses a truck of another company while the report is by truck for a company.
    Q_INVOKABLE void addItem(const QString &id, const QString &text, const QString &companyId);
    Q_INVOKABLE void addItem(const QString &id, const QString &text) { addItem(id, text, QString()); }
    Q_INVOKABLE void addAll() override;
    Q_INVOKABLE void addAllForPeriod();

    using ReportsModel::addItem;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    void processResult(const HttpResult &result) override;
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override;
    QByteArray exportToXlsx() override;

signals:
    void calculateByTruckChanged();
    void fullReportChanged();

protected:
    void resetListResults() override;

private:
    void resetReport();
    void loadList(bool forPeriod);

    TrucksReportTableModel *m_reportModel = nullptr;
    TrucksReportTableModel *m_trucksTotalModel = nullptr;
    TableModel *m_totalModel = nullptr;
    QDate m_dateFrom;
    QDate m_dateTo;
    bool m_calculateByDeliveryDate = true;
    bool m_calculateByTruck = true;
    bool m_fullReport = true;
    DB::ForeignKey m_companyId;
};
