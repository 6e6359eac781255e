#pragma once

#include "gui/models/reports/reportsmodel.h"

#include <QDate>
#include <QString>

class ComboBoxListModel;
class MultiComboBoxModel;
class TableModel;

// The tolls of a period paid by the listed trucks, drivers or coordinators, narrowed
// to some transponders and driver groups: every toll, the totals by truck and the
// grand total, all as the server sums them. It keeps its own export flag and writes
// its workbook at once.
class TollsReportsListModel : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *reportModel READ reportModel CONSTANT)
    Q_PROPERTY(TableModel *tollsTotalModel READ tollsTotalModel CONSTANT)
    Q_PROPERTY(TableModel *totalModel READ totalModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *filtersModel READ filtersModel CONSTANT)
    Q_PROPERTY(QDate dateFrom READ dateFrom WRITE setDateFrom)
    Q_PROPERTY(QDate dateTo READ dateTo WRITE setDateTo)
    Q_PROPERTY(QString transponders READ transponders WRITE setTransponders)
    Q_PROPERTY(bool exportEnabled READ exportEnabled NOTIFY exportEnabledChanged)
    Q_PROPERTY(bool fullReport READ fullReport WRITE setFullReport NOTIFY fullReportChanged)
    Q_PROPERTY(int filterType READ filterType WRITE setFilterType NOTIFY filterChanged)

public:
    enum FilterType { Trucks = 0, Drivers = 1, Coordinators = 2 };
    Q_ENUM(FilterType)

    explicit TollsReportsListModel(QObject *parent = nullptr);

    TableModel *reportModel() const { return m_reportModel; }
    TableModel *tollsTotalModel() const { return m_tollsTotalModel; }
    TableModel *totalModel() const { return m_totalModel; }
    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    ComboBoxListModel *filtersModel() const { return m_filtersModel; }
    QDate dateFrom() const { return m_dateFrom; }
    void setDateFrom(QDate date);
    QDate dateTo() const { return m_dateTo; }
    void setDateTo(QDate date);
    QString transponders() const { return m_transponders; }
    void setTransponders(const QString &transponders);
    bool exportEnabled() const { return m_tollsExportEnabled; }
    bool fullReport() const { return m_fullReport; }
    void setFullReport(bool fullReport);
    int filterType() const { return m_filterType; }
    void setFilterType(int filterType);

    // The name of a filter type as sent and shown; empty for any other value.
    static QString filterTypeName(int filterType);
    // The query of calculate() before the listed ids.
    Parameters reportParameters() const;

    Q_INVOKABLE void addItem(const QString &id, const QString &text);
    Q_INVOKABLE void addAllForPeriod();
    Q_INVOKABLE void addAll() override;
    Q_INVOKABLE void calculate();
    // Empties the three tables and switches export off.
    Q_INVOKABLE void clearAll();
    // By the path's ending, in any case: "pdf" prints, "xlsx" writes the workbook at once.
    Q_INVOKABLE void exportToFile(const QUrl &fileUrl);

    using ReportsModel::addItem;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    void processResult(const HttpResult &result) override;
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override;
    QByteArray exportToXlsx() override;

signals:
    void exportEnabledChanged();
    void fullReportChanged();
    void filterChanged();

protected:
    void resetListResults() override;

private:
    void setTollsExportEnabled(bool enabled);
    void loadList(bool forPeriod);

    TableModel *m_reportModel = nullptr;
    TableModel *m_tollsTotalModel = nullptr;
    TableModel *m_totalModel = nullptr;
    MultiComboBoxModel *m_driverGroupsModel = nullptr;
    ComboBoxListModel *m_filtersModel = nullptr;
    QDate m_dateFrom;
    QDate m_dateTo;
    QString m_transponders;
    bool m_tollsExportEnabled = false;
    bool m_fullReport = true;
    int m_filterType = Trucks;
};
