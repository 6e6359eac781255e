#pragma once

#include "gui/models/reports/reportsmodel.h"

#include <QDate>

class TableModel;

// What the listed coordinators' orders brought in over a period: a line per order,
// per truck and per coordinator and the grand total, as the server computes them.
class DispatchReportsTableModel : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *reportModel READ reportModel CONSTANT)
    Q_PROPERTY(TableModel *longTotalModel READ longTotalModel CONSTANT)
    Q_PROPERTY(TableModel *shortTotalModel READ shortTotalModel CONSTANT)
    Q_PROPERTY(TableModel *totalModel READ totalModel CONSTANT)
    Q_PROPERTY(bool calculateByOrder READ calculateByOrder WRITE setCalculateByOrder NOTIFY calculateByOrderChanged)
    Q_PROPERTY(bool fullReport READ fullReport WRITE setFullReport NOTIFY fullReportChanged)
    Q_PROPERTY(bool calculateByDeliveryDate READ calculateByDeliveryDate WRITE setCalculateByDeliveryDate
                   NOTIFY calculateByDeliveryDateChanged)
    Q_PROPERTY(QDate dateFrom READ dateFrom WRITE setDateFrom NOTIFY dateFromChanged)
    Q_PROPERTY(QDate dateTo READ dateTo WRITE setDateTo NOTIFY dateToChanged)

public:
    explicit DispatchReportsTableModel(QObject *parent = nullptr);

    TableModel *reportModel() const { return m_reportModel; }
    TableModel *longTotalModel() const { return m_longTotalModel; }
    TableModel *shortTotalModel() const { return m_shortTotalModel; }
    TableModel *totalModel() const { return m_totalModel; }
    bool calculateByOrder() const { return m_calculateByOrder; }
    void setCalculateByOrder(bool byOrder);
    bool fullReport() const { return m_fullReport; }
    void setFullReport(bool fullReport);
    bool calculateByDeliveryDate() const { return m_calculateByDeliveryDate; }
    void setCalculateByDeliveryDate(bool byDelivery);
    QDate dateFrom() const { return m_dateFrom; }
    QDate dateTo() const { return m_dateTo; }

    // The query of select() before the coordinators' ids.
    Parameters reportParameters() const;

    Q_INVOKABLE void select();
    Q_INVOKABLE uint orderId(int selectedRow) const;
    Q_INVOKABLE void addItem(const QString &id, const QString &name);
    Q_INVOKABLE void addAll() override;

    using ReportsModel::addItem;
    void processResult(const HttpResult &result) override;
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override;
    QByteArray exportToXlsx() override;

signals:
    void calculateByOrderChanged();
    void fullReportChanged();
    void dateToChanged();
    void dateFromChanged();
    void calculateByDeliveryDateChanged();

private:
    void setDateFrom(QDate date);
    // An invalid date is ignored.
    void setDateTo(QDate date);
    void clearTables();
    // The line tables of the exports: per order and per truck with the full report,
    // else per truck and per coordinator.
    TableModel *upperTable() const { return m_fullReport ? m_reportModel : m_longTotalModel; }
    TableModel *lowerTable() const { return m_fullReport ? m_longTotalModel : m_shortTotalModel; }

    TableModel *m_reportModel = nullptr;
    TableModel *m_longTotalModel = nullptr;
    TableModel *m_shortTotalModel = nullptr;
    TableModel *m_totalModel = nullptr;
    bool m_calculateByOrder = false;
    bool m_fullReport = true;
    bool m_calculateByDeliveryDate = true;
    QDate m_dateFrom;
    QDate m_dateTo;
};
