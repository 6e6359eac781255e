#pragma once

#include "gui/tools/quickbooks/iqbprocessor.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>

class HttpResult;
class QAbstractListModel;
class QuickBooksItemsModel;

// The controller behind the accounting page: for one invoicing company it loads
// the records of twelve kinds (new and linked) into 16 checkable lists, keeps the
// user's selection across reloads, finds out whether the connection is online,
// and runs one export or import at a time through a processor of the kind,
// reporting progress, the end of each load or run (finished) and the errors the
// runs collected since the last init.
class QuickBooks : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int progressValue READ progressValue NOTIFY progressValueChanged)
    Q_PROPERTY(int progressMaximum READ progressMaximum NOTIFY progressMaximumChanged)
    Q_PROPERTY(int isOnline READ isOnline WRITE setIsOnline NOTIFY isOnlineChanged)
    Q_PROPERTY(QAbstractListModel *vendorsItemsModel READ vendorsItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *carriersItemsModel READ carriersItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *customersItemsModel READ customersItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *driversItemsModel READ driversItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *invoicesItemsModel READ invoicesItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *settlementsItemsModel READ settlementsItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *staffItemsModel READ staffItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *partsItemsModel READ partsItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *servicesItemsModel READ servicesItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *stockOrdersItemsModel READ stockOrdersItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *workOrdersItemsModel READ workOrdersItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *accountsItemsModel READ accountsItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *importVendorsItemsModel READ importVendorsItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *importCustomersItemsModel READ importCustomersItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *importInvoicesItemsModel READ importInvoicesItemsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *importAccountsItemsModel READ importAccountsItemsModel CONSTANT)

public:
    // The lists, in the order of the properties.
    enum List {
        Vendors,
        Carriers,
        Customers,
        Drivers,
        Invoices,
        Settlements,
        Staff,
        Parts,
        Services,
        StockOrders,
        WorkOrders,
        Accounts,
        ImportVendors,
        ImportCustomers,
        ImportInvoices,
        ImportAccounts,
        ListCount
    };

    explicit QuickBooks(QObject *parent = nullptr);
    ~QuickBooks() override;

    int progressValue() const { return m_progressValue; }
    int progressMaximum() const { return m_progressMaximum; }
    int isOnline() const { return m_online ? 1 : 0; }
    // Stores whether value is non-zero; notifies only on a change.
    void setIsOnline(int value);

    QuickBooksItemsModel *itemsModel(List list) const { return m_lists[list]; }
    QuickBooksItemsModel *vendorsItemsModel() const { return m_lists[Vendors]; }
    QuickBooksItemsModel *carriersItemsModel() const { return m_lists[Carriers]; }
    QuickBooksItemsModel *customersItemsModel() const { return m_lists[Customers]; }
    QuickBooksItemsModel *driversItemsModel() const { return m_lists[Drivers]; }
    QuickBooksItemsModel *invoicesItemsModel() const { return m_lists[Invoices]; }
    QuickBooksItemsModel *settlementsItemsModel() const { return m_lists[Settlements]; }
    QuickBooksItemsModel *staffItemsModel() const { return m_lists[Staff]; }
    QuickBooksItemsModel *partsItemsModel() const { return m_lists[Parts]; }
    QuickBooksItemsModel *servicesItemsModel() const { return m_lists[Services]; }
    QuickBooksItemsModel *stockOrdersItemsModel() const { return m_lists[StockOrders]; }
    QuickBooksItemsModel *workOrdersItemsModel() const { return m_lists[WorkOrders]; }
    QuickBooksItemsModel *accountsItemsModel() const { return m_lists[Accounts]; }
    QuickBooksItemsModel *importVendorsItemsModel() const { return m_lists[ImportVendors]; }
    QuickBooksItemsModel *importCustomersItemsModel() const { return m_lists[ImportCustomers]; }
    QuickBooksItemsModel *importInvoicesItemsModel() const { return m_lists[ImportInvoices]; }
    QuickBooksItemsModel *importAccountsItemsModel() const { return m_lists[ImportAccounts]; }

    // The processor of the last run started; null before the first.
    IQBProcessor *currentProcessor() const { return m_processor; }

    // Reloads every list and the connection kind for the company; finished()
    // follows the thirteenth reply.
    Q_INVOKABLE void init(uint companyId);

    // One run per list; index is an IQBProcessor::Type. finished() ends each.
    Q_INVOKABLE void processVendors(int index);
    Q_INVOKABLE void processCarriers(int index);
    Q_INVOKABLE void processCustomers(int index);
    Q_INVOKABLE void processDrivers(int index);
    Q_INVOKABLE void processInvoices(int index);
    Q_INVOKABLE void processSettlements(int index);
    Q_INVOKABLE void processStaff(int index);
    Q_INVOKABLE void processParts(int index);
    Q_INVOKABLE void processServices(int index);
    Q_INVOKABLE void processStockOrders(int index);
    Q_INVOKABLE void processWorkOrders(int index);
    Q_INVOKABLE void processAccounts(int index);
    Q_INVOKABLE void processImportCustomers(int index);
    Q_INVOKABLE void processImportPaidInvoices(int index);
    Q_INVOKABLE void processImportAccounts(int index);
    Q_INVOKABLE void processImportVendors(int index);

    // The error texts of the runs since the last init, one per line.
    Q_INVOKABLE QString error() const;

    // Starts processor (a child of this controller) on ids; with no ids it is
    // deleted later and finished() comes before this returns.
    void startExport(IQBProcessor *processor, const QStringList &ids);
    // Starts processor on the linked rows; an empty map is the processor's to judge.
    void startImport(IQBProcessor *processor, const QMap<QString, QString> &listIds, IQBProcessor::Type type);

signals:
    void progressValueChanged();
    void progressMaximumChanged();
    void isOnlineChanged();
    void finished();

private:
    struct Load;
    static const std::array<Load, 12> &loads();

    void loadConnectionKind();
    void loadList(const Load &load);
    void onListReply(const Load &load, const HttpResult &result);
    void onKindReply(const HttpResult &result);
    void progressStep();
    void setProgressValue(int value);
    void setProgressMaximum(int value);
    template<typename Processor>
    void runExport(List list, int index);
    template<typename Processor>
    void runImport(List list, int index);
    void adopt(IQBProcessor *processor);

    QPointer<IQBProcessor> m_processor;
    std::array<QuickBooksItemsModel *, ListCount> m_lists{};
    uint m_companyId = 0;
    int m_progressValue = 0;
    int m_progressMaximum = 0;
    bool m_online = false;
    QStringList m_errors;
};
