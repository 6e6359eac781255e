#pragma once

#include "gui/models/reports/reportsmodel.h"

#include <QDate>

class MultiComboBoxModel;
class TableModel;

// The miles each listed truck drove in each state in a period (total, empty and
// loaded), the gallons it bought there, its miles per gallon and, for one chosen
// state, the tax at a given rate; one row of totals. The server computes every
// figure; the two tax columns show only when the page asks for them.
class MileageReportsListModel : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *mileageModel READ mileageModel CONSTANT)
    Q_PROPERTY(TableModel *totalModel READ totalModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *statesModel READ statesModel CONSTANT)
    Q_PROPERTY(QDate dateFrom READ dateFrom WRITE setDateFrom NOTIFY dateFilterChanged)
    Q_PROPERTY(QDate dateTo READ dateTo WRITE setDateTo NOTIFY dateFilterChanged)
    Q_PROPERTY(double taxRate READ taxRate WRITE setTaxRate NOTIFY taxRateChanged)
    Q_PROPERTY(bool calculateByDeliveryDate READ calculateByDeliveryDate WRITE setCalculateByDeliveryDate
                   NOTIFY dateFilterChanged)

public:
    explicit MileageReportsListModel(QObject *parent = nullptr);

    TableModel *mileageModel() const { return m_mileageModel; }
    TableModel *totalModel() const { return m_totalModel; }
    MultiComboBoxModel *statesModel() const { return m_statesModel; }
    QDate dateFrom() const { return m_dateFrom; }
    void setDateFrom(QDate date);
    QDate dateTo() const { return m_dateTo; }
    void setDateTo(QDate date);
    double taxRate() const { return m_taxRate; }
    void setTaxRate(double rate);
    bool calculateByDeliveryDate() const { return m_calculateByDeliveryDate; }
    void setCalculateByDeliveryDate(bool byDelivery);

    // The query of select() before the trucks' ids.
    Parameters reportParameters() const;

    Q_INVOKABLE void addItem(const QString &id, const QString &unitNumber);
    Q_INVOKABLE void addAllForPeriod();
    Q_INVOKABLE void addAll() override;
    Q_INVOKABLE void select();
    // Hides or shows "Tax Amount" and "Total Tax Amount"; the results stay.
    Q_INVOKABLE void hideTaxRateColumn(bool hide);

    using ReportsModel::addItem;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    void processResult(const HttpResult &result) override;
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override;
    QByteArray exportToXlsx() override;

signals:
    void dateFilterChanged();
    void taxRateChanged();

protected:
    void resetListResults() override;

private:
    // Empties both tables, forgets the running request and switches export off.
    void resetReport();
    void loadTrucks(bool forPeriod);

    TableModel *m_mileageModel = nullptr;
    TableModel *m_totalModel = nullptr;
    MultiComboBoxModel *m_statesModel = nullptr;
    QDate m_dateFrom;
    QDate m_dateTo;
    double m_taxRate = 0.0;
    bool m_calculateByDeliveryDate = true;
};
