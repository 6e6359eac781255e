/*
 * Holds the parameters of the drivers' report and its result tables, on top of the list of drivers
 * kept by the base class. A caller sets the period, company, flags and groups, fills the list,
 * calls select() and finds the tables filled once processResult() has handled the reply. The table
 * properties are constant because the table objects stay the same for the model's whole life and
 * only their contents change.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/reports/reportsmodel.h"

#include <QDate>
#include <QString>

class MultiComboBoxModel;
class TableModel;

// Gross, distance and average rate per mile of the listed drivers over a period:
// a line per order or movement, a line per driver and the grand total, all as the
// server computes them.
class DriversReportsListModel : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *reportModel READ reportModel CONSTANT)
    Q_PROPERTY(TableModel *driversTotalModel READ driversTotalModel CONSTANT)
    Q_PROPERTY(TableModel *totalModel READ totalModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(bool fullReport READ fullReport WRITE setFullReport NOTIFY fullReportChanged)
    Q_PROPERTY(bool calculateByDeliveryDate READ calculateByDeliveryDate WRITE setCalculateByDeliveryDate)
    Q_PROPERTY(bool calculateByOrder READ calculateByOrder WRITE setCalculateByOrder)
    Q_PROPERTY(QDate dateFrom READ dateFrom WRITE setDateFrom)
    Q_PROPERTY(QDate dateTo READ dateTo WRITE setDateTo)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId)

public:
    explicit DriversReportsListModel(QObject *parent = nullptr);

    TableModel *reportModel() const { return m_reportModel; }
    TableModel *driversTotalModel() const { return m_driversTotalModel; }
    TableModel *totalModel() const { return m_totalModel; }
    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    bool fullReport() const { return m_fullReport; }
    void setFullReport(bool fullReport);
    bool calculateByDeliveryDate() const { return m_calculateByDeliveryDate; }
    void setCalculateByDeliveryDate(bool byDelivery) { m_calculateByDeliveryDate = byDelivery; }
    bool calculateByOrder() const { return m_calculateByOrder; }
    void setCalculateByOrder(bool byOrder) { m_calculateByOrder = byOrder; }
    QDate dateFrom() const { return m_dateFrom; }
    void setDateFrom(QDate date);
    QDate dateTo() const { return m_dateTo; }
    void setDateTo(QDate date);
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &id);

    // The query of select() before the drivers' ids.
    Parameters reportParameters() const;

    Q_INVOKABLE void select();
    Q_INVOKABLE uint orderId(int selectedRow) const;

    // Declaring this overload would hide the base class's addItem() overloads; the using
    // declaration further down keeps them callable on this class.
    Q_INVOKABLE void addItem(const QString &id, const QString &fullName);
    Q_INVOKABLE void addAll() override;
    // From here to addW2TaxFormDrivers(), each method loads the drivers that match one filter:
    // three by type, five by payMethod and two by taxForm.
    Q_INVOKABLE void addAllCompanyDrivers();
    Q_INVOKABLE void addAllOwnerOperators();
    Q_INVOKABLE void addAllLeasePurchaseDrivers();
    Q_INVOKABLE void addTotalMilesPayMethodDrivers();
    Q_INVOKABLE void addLoadedMilesPayMethodDrivers();
    Q_INVOKABLE void addPercentPayMethodDrivers();
    Q_INVOKABLE void addFlatSalaryPayMethodDrivers();
    Q_INVOKABLE void addGuaranteedMilesPayMethodDrivers();
    Q_INVOKABLE void add1099TaxFormDrivers();
    Q_INVOKABLE void addW2TaxFormDrivers();

    using ReportsModel::addItem;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    void processResult(const HttpResult &result) override;
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override;
    QByteArray exportToXlsx() override;

signals:
    void fullReportChanged();

protected:
    void resetListResults() override;

private:
    void resetReport();
    // Fills the list with the drivers of filterKey = filterValue (every driver
    // without a filter).
    void loadDrivers(const QString &filterKey, const QString &filterValue);

    TableModel *m_reportModel = nullptr;
    TableModel *m_driversTotalModel = nullptr;
    TableModel *m_totalModel = nullptr;
    // Created as a DriverGroupsListModel; its checked values are read when the report query is
    // built.
    MultiComboBoxModel *m_driverGroupsModel = nullptr;
    // Not part of any query, so both line tables are filled whatever its value. It matters to the
    // file exports that write a single line table.
    bool m_fullReport = true;
    // Goes out as byDelivery in the driver list query as well as in the report query.
    bool m_calculateByDeliveryDate = true;
    bool m_calculateByOrder = true;
    // The constructor gives both dates a value. The setters also accept an invalid date, and
    // loadDrivers() then sends neither.
    QDate m_dateFrom;
    QDate m_dateTo;
    // Assigned from text by setCompanyId(). While it is not valid, the queries carry no companyId
    // at all.
    DB::ForeignKey m_companyId;
};
