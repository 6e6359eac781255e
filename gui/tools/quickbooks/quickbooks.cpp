#include "gui/tools/quickbooks/quickbooks.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "gui/models/quickbooks/qbprovidersmodel.h"
#include "gui/models/quickbooks/quickbooksitemsmodel.h"
#include "gui/tools/quickbooks/qbaccountsprocessor.h"
#include "gui/tools/quickbooks/qbcarriersprocessor.h"
#include "gui/tools/quickbooks/qbcustomersprocessor.h"
#include "gui/tools/quickbooks/qbdriversprocessor.h"
#include "gui/tools/quickbooks/qbimportaccountsprocessor.h"
#include "gui/tools/quickbooks/qbimportcustomersprocessor.h"
#include "gui/tools/quickbooks/qbimportpaidinvoicesprocessor.h"
#include "gui/tools/quickbooks/qbimportvendorsprocessor.h"
#include "gui/tools/quickbooks/qbinvoicesprocessor.h"
#include "gui/tools/quickbooks/qbpartsprocessor.h"
#include "gui/tools/quickbooks/qbservicesprocessor.h"
#include "gui/tools/quickbooks/qbsettlementsprocessor.h"
#include "gui/tools/quickbooks/qbstaffprocessor.h"
#include "gui/tools/quickbooks/qbstockordersprocessor.h"
#include "gui/tools/quickbooks/qbvendorsprocessor.h"
#include "gui/tools/quickbooks/qbworkordersprocessor.h"

#include <QMetaEnum>
#include <QUrlQuery>

namespace {

// The list kinds of QuickBooksItemsModel, in the order of QuickBooks::List.
constexpr std::array<int, QuickBooks::ListCount> kListKinds{0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 2, 2, 3, 2};

// The connection kind load and the twelve list loads.
constexpr int kLoadCount = 13;

} // namespace

// One list load: where its rows come from and which lists they go to.
struct QuickBooks::Load
{
    enum Routing {
        // Every row to the export list.
        Always,
        // Every row to the export list, linked rows to the import list as well.
        AlsoLinked,
        // New rows to the export list, linked ones to the import list.
        Split,
        // New rows to the export list; linked rows are left out.
        NewOnly,
    };
    const char *word;
    List exportList;
    // ListCount where the load fills no import list.
    List importList;
    Routing routing;
};

const std::array<QuickBooks::Load, 12> &QuickBooks::loads()
{
    static const std::array<Load, 12> table{{
        {"vendors", Vendors, ImportVendors, Load::AlsoLinked},
        {"carriers", Carriers, ListCount, Load::Always},
        {"customers", Customers, ImportCustomers, Load::AlsoLinked},
        {"drivers", Drivers, ListCount, Load::Always},
        {"invoices", Invoices, ImportInvoices, Load::Split},
        {"settlements", Settlements, ListCount, Load::Always},
        {"staff", Staff, ListCount, Load::Always},
        {"parts", Parts, ListCount, Load::Always},
        {"services", Services, ListCount, Load::Always},
        {"stock-orders", StockOrders, ListCount, Load::NewOnly},
        {"work-orders", WorkOrders, ListCount, Load::NewOnly},
        {"accounts", Accounts, ImportAccounts, Load::AlsoLinked},
    }};
    return table;
}

QuickBooks::QuickBooks(QObject *parent)
    : QObject(parent)
{
    for (int list = 0; list < ListCount; ++list)
        m_lists[list] = new QuickBooksItemsModel(kListKinds[list], this);
    connect(this, &QuickBooks::finished, this, [this] { setProgressValue(0); });
}

QuickBooks::~QuickBooks() = default;

void QuickBooks::setIsOnline(int value)
{
    const bool online = value != 0;
    if (online == m_online)
        return;
    m_online = online;
    emit isOnlineChanged();
}

void QuickBooks::init(uint companyId)
{
    m_errors.clear();
    m_companyId = companyId;
    setProgressValue(0);
    setProgressMaximum(kLoadCount);
    loadConnectionKind();
    for (const Load &load : loads())
        loadList(load);
}

void QuickBooks::loadConnectionKind()
{
    QUrlQuery query;
    HttpListRequest::setFields(query, {QStringLiteral("type")});
    HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
                                          QStringLiteral("companyId"), HttpFilterFormatter::Equal, m_companyId)});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &QuickBooks::onKindReply, Qt::QueuedConnection);
    request->list(QStringLiteral("quickbooks-providers"), query);
}

void QuickBooks::loadList(const Load &load)
{
    for (const List list : {load.exportList, load.importList}) {
        if (list == ListCount)
            continue;
        m_lists[list]->rememberSelection();
        m_lists[list]->clear();
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, &load](const HttpResult &result) { onListReply(load, result); });
    request->get(QStringLiteral("quickbooks/%1/%2").arg(QLatin1String(load.word)).arg(m_companyId));
}

void QuickBooks::onListReply(const Load &load, const HttpResult &result)
{
    QuickBooksItemsModel *exportList = m_lists[load.exportList];
    QuickBooksItemsModel *importList = load.importList == ListCount ? nullptr : m_lists[load.importList];
    // The rows as the parser holds them, read by field position: the values a
    // map of each row would give, without building one per row.
    const QStringList fields = result.parser ? result.parser->fields() : QStringList();
    const qsizetype idAt = fields.indexOf(QStringLiteral("id"));
    const qsizetype nameAt = fields.indexOf(QStringLiteral("name"));
    const qsizetype listIdAt = fields.indexOf(QStringLiteral("qbListId"));
    const auto text = [](const QVariantList &row, qsizetype at) { return at < 0 ? QString() : row.value(at).toString(); };
    // The rows go in with one insertion per list.
    QList<QuickBooksItemsModel::QuickBooksItem> exported;
    QList<QuickBooksItemsModel::QuickBooksItem> imported;
    const QList<QVariantList> rows = fields.isEmpty() ? QList<QVariantList>() : result.parser->rows();
    for (const QVariantList &row : rows) {
        QuickBooksItemsModel::QuickBooksItem item{text(row, idAt), text(row, nameAt), text(row, listIdAt)};
        // A row without id names no record a run could take.
        if (item.id.isEmpty())
            continue;
        const bool linked = !item.qbListId.isEmpty();
        switch (load.routing) {
        case Load::Always:
            exported.append(item);
            break;
        case Load::AlsoLinked:
            if (linked)
                imported.append(item);
            exported.append(std::move(item));
            break;
        case Load::Split:
            (linked ? imported : exported).append(std::move(item));
            break;
        case Load::NewOnly:
            if (!linked)
                exported.append(std::move(item));
            break;
        }
    }
    exportList->addItems(exported);
    if (importList)
        importList->addItems(imported);
    exportList->restoreSelection();
    if (importList)
        importList->restoreSelection();
    progressStep();
}

void QuickBooks::onKindReply(const HttpResult &result)
{
    const QVariantMap row = result.isSuccess() ? result.firstRow() : QVariantMap();
    if (!row.isEmpty()) {
        const QByteArray type = row.value(QStringLiteral("type")).toString().toUtf8();
        bool known = false;
        const int value = QMetaEnum::fromType<QbProvidersModel::Type>().keyToValue(type.constData(), &known);
        setIsOnline(known && value == QbProvidersModel::Online);
    }
    progressStep();
}

void QuickBooks::progressStep()
{
    setProgressValue(m_progressValue + 1);
    if (m_progressValue >= m_progressMaximum)
        emit finished();
}

void QuickBooks::setProgressValue(int value)
{
    m_progressValue = value;
    emit progressValueChanged();
}

void QuickBooks::setProgressMaximum(int value)
{
    m_progressMaximum = value;
    emit progressMaximumChanged();
}

template<typename Processor>
void QuickBooks::runExport(List list, int index)
{
    const QStringList ids = m_lists[list]->selectedIds(IQBProcessor::Type(index));
    startExport(new Processor(this), ids);
}

template<typename Processor>
void QuickBooks::runImport(List list, int index)
{
    const auto type = IQBProcessor::Type(index);
    startImport(new Processor(this), m_lists[list]->selectedListIds(type), type);
}

void QuickBooks::startExport(IQBProcessor *processor, const QStringList &ids)
{
    if (ids.isEmpty()) {
        processor->deleteLater();
        emit finished();
        return;
    }
    adopt(processor);
    processor->process(m_companyId, ids);
}

void QuickBooks::startImport(IQBProcessor *processor, const QMap<QString, QString> &listIds, IQBProcessor::Type type)
{
    adopt(processor);
    processor->processImport(m_companyId, listIds, type);
}

void QuickBooks::adopt(IQBProcessor *processor)
{
    if (m_processor) {
        // The old processor hears nothing more from here on; its own replies are
        // guarded by the processor itself.
        m_processor->disconnect(this);
        m_processor->deleteLater();
    }
    m_processor = processor;
    connect(processor, &IQBProcessor::initialized, this, [this](int count) {
        setProgressValue(0);
        setProgressMaximum(count);
    });
    connect(processor, &IQBProcessor::handled, this, [this] { setProgressValue(m_progressValue + 1); });
    connect(processor, &IQBProcessor::finished, this, [this, processor] {
        m_errors.append(processor->errors());
        emit finished();
    });
}

QString QuickBooks::error() const
{
    return m_errors.join(QLatin1Char('\n'));
}

void QuickBooks::processVendors(int index) { runExport<QBVendorsProcessor>(Vendors, index); }
void QuickBooks::processCarriers(int index) { runExport<QBCarriersProcessor>(Carriers, index); }
void QuickBooks::processCustomers(int index) { runExport<QBCustomersProcessor>(Customers, index); }
void QuickBooks::processDrivers(int index) { runExport<QBDriversProcessor>(Drivers, index); }
void QuickBooks::processInvoices(int index) { runExport<QBInvoicesProcessor>(Invoices, index); }
void QuickBooks::processSettlements(int index) { runExport<QBSettlementsProcessor>(Settlements, index); }
void QuickBooks::processStaff(int index) { runExport<QBStaffProcessor>(Staff, index); }
void QuickBooks::processParts(int index) { runExport<QBPartsProcessor>(Parts, index); }
void QuickBooks::processServices(int index) { runExport<QBServicesProcessor>(Services, index); }
void QuickBooks::processStockOrders(int index) { runExport<QBStockOrdersProcessor>(StockOrders, index); }
void QuickBooks::processWorkOrders(int index) { runExport<QBWorkOrdersProcessor>(WorkOrders, index); }
void QuickBooks::processAccounts(int index) { runExport<QBAccountsProcessor>(Accounts, index); }
void QuickBooks::processImportCustomers(int index) { runImport<QBImportCustomersProcessor>(ImportCustomers, index); }
void QuickBooks::processImportPaidInvoices(int index) { runImport<QBImportPaidInvoicesProcessor>(ImportInvoices, index); }
void QuickBooks::processImportAccounts(int index) { runImport<QBImportAccountsProcessor>(ImportAccounts, index); }
void QuickBooks::processImportVendors(int index) { runImport<QBImportVendorsProcessor>(ImportVendors, index); }

#include "moc_quickbooks.cpp"
