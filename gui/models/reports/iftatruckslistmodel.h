#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/providers/eldprovidersmodel.h"
#include "gui/models/reports/reportsmodel.h"

#include <QDate>

#include <array>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ComboBoxListModel;
class IFTATruckModel;
class InvoicingCompanyListModel;
class MultiComboBoxModel;
class TableModel;

// The fuel-tax report: for a period and the listed trucks the server's miles and
// fuel per state, one table per truck, the fleet's table by state and one row of
// fleet totals, all filtered by the chosen states; miles come from the company's
// ELD provider or from an uploaded ELD file.
class IFTATrucksListModel : public ReportsModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *totalModel READ totalModel CONSTANT)
    Q_PROPERTY(TableModel *iftaTotalModel READ iftaTotalModel CONSTANT)
    Q_PROPERTY(QDate dateTo READ dateTo WRITE setDateTo)
    Q_PROPERTY(QDate dateFrom READ dateFrom WRITE setDateFrom)
    Q_PROPERTY(bool providerRequiresFile READ providerRequiresFile NOTIFY providerChanged)
    Q_PROPERTY(bool periodRequiresFile READ periodRequiresFile NOTIFY periodRequiresFileChanged)
    Q_PROPERTY(bool fullReport READ fullReport WRITE setFullReport NOTIFY fullReportChanged)
    Q_PROPERTY(bool calculateByDeliveryDate READ calculateByDeliveryDate WRITE setCalculateByDeliveryDate)
    Q_PROPERTY(bool hasActiveSamsaraProvider READ hasActiveSamsaraProvider NOTIFY hasActiveSamsaraProviderChanged)
    Q_PROPERTY(bool includeUnidentifiedMiles READ includeUnidentifiedMiles WRITE setIncludeUnidentifiedMiles
                   NOTIFY includeUnidentifiedMilesChanged)
    Q_PROPERTY(EldProvidersModel::Provider provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId)
    Q_PROPERTY(MultiComboBoxModel *statesModel READ statesModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *eldProvidersModel READ eldProvidersModel CONSTANT)
    Q_PROPERTY(InvoicingCompanyListModel *companiesModel READ companiesModel CONSTANT)

public:
    explicit IFTATrucksListModel(QObject *parent = nullptr);
    ~IFTATrucksListModel() override;

    TableModel *totalModel() const { return m_totalModel; }
    TableModel *iftaTotalModel() const;
    QDate dateTo() const { return m_dateTo; }
    void setDateTo(QDate date);
    QDate dateFrom() const { return m_dateFrom; }
    void setDateFrom(QDate date);
    bool providerRequiresFile() const;
    bool periodRequiresFile() const;
    bool fullReport() const { return m_fullReport; }
    void setFullReport(bool fullReport);
    bool calculateByDeliveryDate() const { return m_calculateByDeliveryDate; }
    void setCalculateByDeliveryDate(bool byDelivery);
    bool hasActiveSamsaraProvider() const;
    bool includeUnidentifiedMiles() const { return m_includeUnidentifiedMiles; }
    void setIncludeUnidentifiedMiles(bool include);
    EldProvidersModel::Provider provider() const { return m_provider; }
    void setProvider(EldProvidersModel::Provider provider);
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &id);
    MultiComboBoxModel *statesModel() const { return m_statesModel; }
    ComboBoxListModel *eldProvidersModel() const { return m_eldProvidersModel; }
    InvoicingCompanyListModel *companiesModel() const { return m_companiesModel; }

    // Whether the request carries the ELD file: with an active Samsara account
    // for a period that is no whole month or quarter, else for the providers
    // that send their miles as a file.
    bool requiresFile() const;
    // The query of select() before the trucks' ids.
    Parameters reportParameters() const;

    Q_INVOKABLE void addItem(const QString &id, const QString &unitNumber);
    Q_INVOKABLE void addAllForPeriod();
    Q_INVOKABLE void addAll() override;
    Q_INVOKABLE void select();
    Q_INVOKABLE void cancel() override;
    Q_INVOKABLE TableModel *truckModel(const QString &id) const;
    // The errors and warnings of the last calculation as rich text, each line escaped.
    Q_INVOKABLE QString errorText() const;

    using ReportsModel::addItem;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    void createItemModel(int row) override;
    void processResult(const HttpResult &result) override;
    void exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections) override;
    QByteArray exportToXlsx() override;

    // The fleet's sums of the last totals.
    double milesTotal() const { return m_milesTotal; }
    double taxableGallonsTotal() const { return m_taxableGallonsTotal; }
    double taxPaidGallonsTotal() const { return m_taxPaidGallonsTotal; }
    double taxTotal() const { return m_taxTotal; }
    double fleetMpg() const { return m_fleetMpg; }

signals:
    void finished();
    void providerChanged();
    void fileNameChanged();
    void fullReportChanged();
    void periodRequiresFileChanged();
    void hasActiveSamsaraProviderChanged();
    void includeUnidentifiedMilesChanged();

protected:
    void resetListResults() override;

private:
    void loadTrucks(bool forPeriod);
    void loadFullReport(const QVariantList &list);
    void addTruckTotals(IFTATruckModel *truck);
    void rebuildTotals();
    void applyStatesFilter();
    void clearResults();
    IFTATruckModel *rowTruck(int row) const;
    void addTruckSections();

    IFTATruckModel *m_iftaTotalModel = nullptr;
    TableModel *m_totalModel = nullptr;
    MultiComboBoxModel *m_statesModel = nullptr;
    ComboBoxListModel *m_eldProvidersModel = nullptr;
    InvoicingCompanyListModel *m_companiesModel = nullptr;

    QDate m_dateFrom;
    QDate m_dateTo;
    bool m_calculateByDeliveryDate = true;
    EldProvidersModel::Provider m_provider = EldProvidersModel::None;
    DB::ForeignKey m_companyId;
    QString m_fileName;
    bool m_fullReport = true;
    bool m_includeUnidentifiedMiles = false;

    double m_milesTotal = 0.0;
    double m_taxableGallonsTotal = 0.0;
    double m_taxPaidGallonsTotal = 0.0;
    double m_taxTotal = 0.0;
    double m_fleetMpg = 0.0;
    // A state's sums over the trucks (miles, taxable, tax-paid and net taxable
    // gallons), its rates (of the truck added last) and its tax.
    struct StateTotal
    {
        std::array<double, 7> values{};
    };
    QMap<QString, StateTotal> m_stateTotals;
    int m_pendingTrucks = 0;
    QStringList m_errorMessages;
    QStringList m_warningMessages;
};
