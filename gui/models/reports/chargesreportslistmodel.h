#pragma once

#include "gui/models/reports/reportsmodel.h"

#include <QDate>
#include <QString>

class MultiComboBoxModel;
class TableModel;

// The listed drivers' charges of a period, narrowed to a charges code, charge types
// and subtypes and driver groups: every charge, the totals by driver and the grand
// totals, as the server sums them. The per-driver and grand totals show only the
// columns of the checked types.
class ChargesReportsListModel : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *reportModel READ reportModel CONSTANT)
    Q_PROPERTY(TableModel *chargesTotalModel READ chargesTotalModel CONSTANT)
    Q_PROPERTY(TableModel *totalModel READ totalModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *driverGroupsModel READ driverGroupsModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *subtypesModel READ subtypesModel CONSTANT)
    Q_PROPERTY(QDate dateFrom READ dateFrom WRITE setDateFrom NOTIFY dateFromChanged)
    Q_PROPERTY(QDate dateTo READ dateTo WRITE setDateTo NOTIFY dateToChanged)
    Q_PROPERTY(QString chargesCodeId READ chargesCodeId WRITE setChargesCodeId NOTIFY chargesCodeIdChanged)
    Q_PROPERTY(bool deductionsVisible READ deductionsVisible NOTIFY totalValueVisibleChanged)
    Q_PROPERTY(bool reimbursementsVisible READ reimbursementsVisible NOTIFY totalValueVisibleChanged)
    Q_PROPERTY(bool earningsVisible READ earningsVisible NOTIFY totalValueVisibleChanged)
    Q_PROPERTY(bool fullReport READ fullReport WRITE setFullReport NOTIFY fullReportChanged)

public:
    enum TypeSubtype {
        DeductionWithout = 1,
        DeductionEscrow = 2,
        DeductionAdvance = 3,
        ReimbursementWithout = 4,
        ReimbursementEscrow = 5,
        EarningsWithout = 6,
        EarningsAdvance = 7,
    };
    Q_ENUM(TypeSubtype)

    explicit ChargesReportsListModel(QObject *parent = nullptr);

    TableModel *reportModel() const { return m_reportModel; }
    TableModel *chargesTotalModel() const { return m_chargesTotalModel; }
    TableModel *totalModel() const { return m_totalModel; }
    MultiComboBoxModel *driverGroupsModel() const { return m_driverGroupsModel; }
    MultiComboBoxModel *typesModel() const { return m_typesModel; }
    MultiComboBoxModel *subtypesModel() const { return m_subtypesModel; }
    QDate dateFrom() const { return m_dateFrom; }
    void setDateFrom(QDate date);
    QDate dateTo() const { return m_dateTo; }
    void setDateTo(QDate date);
    QString chargesCodeId() const { return m_chargesCodeId; }
    // Keeps only a decimal number above 0 (as its plain digits), else empties it.
    void setChargesCodeId(const QString &id);
    bool deductionsVisible() const { return typeVisible(1); }
    bool reimbursementsVisible() const { return typeVisible(2); }
    bool earningsVisible() const { return typeVisible(3); }
    bool fullReport() const { return m_fullReport; }
    void setFullReport(bool fullReport);

    // The query of calculate() before the drivers' ids.
    Parameters reportParameters() const;

    Q_INVOKABLE void addItem(const QString &id, const QString &fullName, const QString &payToName);
    Q_INVOKABLE void addAll() override;
    Q_INVOKABLE void addAllCompanyDrivers();
    Q_INVOKABLE void addAllOwnerOperators();
    Q_INVOKABLE void addAllLeasePurchaseDrivers();
    Q_INVOKABLE void calculate();
    // Lists the subtypes of the checked types; a subtype checked before stays checked.
    Q_INVOKABLE void fillSubtype();

    using ReportsModel::addItem;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    void processResult(const HttpResult &result) override;
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override;
    QByteArray exportToXlsx() override;

signals:
    void totalValueVisibleChanged();
    void fullReportChanged();
    void dateFromChanged();
    void dateToChanged();
    void chargesCodeIdChanged();

protected:
    void resetListResults() override;

private:
    // Whether the totals of a charge type show: with no type checked, every one does.
    bool typeVisible(int type) const;
    void typesChanged();
    void resetResults();
    void loadDrivers(const QString &driverType);
    // The filters the short list and the report share: code, types and subtypes.
    void appendChargeFilters(Parameters &parameters, const QString &typesKey, const QString &subtypesKey) const;

    TableModel *m_reportModel = nullptr;
    TableModel *m_chargesTotalModel = nullptr;
    TableModel *m_totalModel = nullptr;
    MultiComboBoxModel *m_driverGroupsModel = nullptr;
    MultiComboBoxModel *m_typesModel = nullptr;
    MultiComboBoxModel *m_subtypesModel = nullptr;
    QDate m_dateFrom;
    QDate m_dateTo;
    QString m_chargesCodeId;
    bool m_fullReport = true;
};
