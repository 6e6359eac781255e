#include "gui/models/reports/iftatruckslistmodel.h"

#include "core/app/constants.h"
#include "core/datetime/datehelper.h"
#include "core/network/httpresult.h"
#include "gui/models/charges/invoicingcompanylistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/reports/iftatruckmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/files/xlsxtablewriter.h"

#include <QMetaEnum>
#include <QPointer>

#include <charconv>
#include <cmath>

namespace {

QString providerName(EldProvidersModel::Provider provider)
{
    return QString::fromLatin1(QMetaEnum::fromType<EldProvidersModel::Provider>().valueToKey(provider));
}

// The start of a day of the company's zone, with its offset.
QString serverMidnight(QDate date)
{
    return DateHelper::asServerDateTime(QDateTime(date, QTime(0, 0))).toString(Qt::ISODate);
}

// A reply's list: anything else (a text, a number, a map) is no list.
QVariantList listOf(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

// The value its fixed-point text with that many decimals reads as, as a sum kept as
// that text would be, without making the text: the nearest whole number of
// thousandths (hundredths) divided back, which gives the same double as reading
// the text; a value next to a tie, or too large, goes through the text itself.
double roundedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return 0.0;
    const double scale = decimals == 3 ? 1000.0 : decimals == 2 ? 100.0 : std::pow(10.0, decimals);
    const double scaled = value * scale;
    const double fraction = scaled - std::floor(scaled);
    if (std::fabs(scaled) < 4.0e15 && std::fabs(fraction - 0.5) > std::fabs(scaled) * 1.0e-15 + 1.0e-300)
        return std::round(scaled) / scale;
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return QString::number(value, 'f', decimals).toDouble();
    double result = 0.0;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

QString mpgText(IFTATruckModel *truck)
{
    const double mpg = truck ? calcMpg(truck->mpg(), truck->taxPaidGallonsTotal(), truck->milesTotal()) : 5.5;
    return QString::number(mpg, 'f', 2);
}

} // namespace

IFTATrucksListModel::IFTATrucksListModel(QObject *parent)
    : ReportsModel(parent)
    , m_iftaTotalModel(new IFTATruckModel(QStringLiteral("-1"), QString(), this))
    , m_totalModel(new TableModel(this))
    , m_statesModel(new MultiComboBoxModel(this))
    , m_eldProvidersModel(new ComboBoxListModel(this))
    , m_companiesModel(new InvoicingCompanyListModel({QStringLiteral("report"), QStringLiteral("ifta")}, true, this))
{
    const QMap<QString, QString> states = usStates();
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        m_statesModel->addItemWithShortName(it.key() + QStringLiteral(" - ") + it.value(), it.key(), it.key(), false);

    m_eldProvidersModel->addItem(QStringLiteral(" "), 0);
    for (int value = EldProvidersModel::ELD; value <= EldProvidersModel::SwiftELD; ++value)
        m_eldProvidersModel->addItem(providerName(EldProvidersModel::Provider(value)), value);

    using C = SqlTableColumn;
    auto *columns = new ColumnsModel(m_totalModel);
    const auto add = [columns](const QString &title, int width, int type) {
        columns->append(new SqlTableColumn(-1, title, QString(), width, 8, Qt::AlignRight, type, type == C::Money ? 2 : 3));
    };
    add(tr("Miles Driven Total"), 150, C::Double);
    add(tr("Taxable Gallons Total"), 150, C::Double);
    add(tr("Tax-Paid Gallons Total"), 150, C::Double);
    add(tr("Tax Total"), 110, C::Money);
    add(tr("Fleet MpG"), 150, C::Double);
    m_totalModel->setColumns(columns, QStringLiteral("report_ifta_total"), true);
    m_totalModel->totalsEnabled = false;
    m_totalModel->averagesEnabled = false;

    connect(m_statesModel, &MultiComboBoxModel::displayTextChanged, this, &IFTATrucksListModel::applyStatesFilter);
    connect(m_companiesModel, &QAbstractItemModel::modelReset, this,
            &IFTATrucksListModel::hasActiveSamsaraProviderChanged);
}

IFTATrucksListModel::~IFTATrucksListModel() = default;

TableModel *IFTATrucksListModel::iftaTotalModel() const
{
    return m_iftaTotalModel;
}

void IFTATrucksListModel::setDateTo(QDate date)
{
    // A field repeating its date keeps the listed trucks and results.
    if (m_dateTo == date)
        return;
    m_dateTo = date;
    clearEverything();
    clearResults();
    emit periodRequiresFileChanged();
}

void IFTATrucksListModel::setDateFrom(QDate date)
{
    // A field repeating its date keeps the listed trucks and results.
    if (m_dateFrom == date)
        return;
    m_dateFrom = date;
    clearEverything();
    clearResults();
    emit periodRequiresFileChanged();
}

void IFTATrucksListModel::setCalculateByDeliveryDate(bool byDelivery)
{
    // The value in force again keeps the listed trucks and results.
    if (m_calculateByDeliveryDate == byDelivery)
        return;
    m_calculateByDeliveryDate = byDelivery;
    clearEverything();
    clearResults();
}

void IFTATrucksListModel::setProvider(EldProvidersModel::Provider provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    emit providerChanged();
    clearEverything();
    clearResults();
}

void IFTATrucksListModel::setCompanyId(const QString &id)
{
    // The company in force again keeps the listed trucks and results.
    if (m_companyId == id)
        return;
    m_companyId = id;
    clearEverything();
    clearResults();
    emit hasActiveSamsaraProviderChanged();
}

void IFTATrucksListModel::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged();
}

void IFTATrucksListModel::setFullReport(bool fullReport)
{
    if (fullReport == m_fullReport)
        return;
    m_fullReport = fullReport;
    emit fullReportChanged();
}

void IFTATrucksListModel::setIncludeUnidentifiedMiles(bool include)
{
    if (include == m_includeUnidentifiedMiles)
        return;
    m_includeUnidentifiedMiles = include;
    emit includeUnidentifiedMilesChanged();
}

bool IFTATrucksListModel::providerRequiresFile() const
{
    return m_provider != EldProvidersModel::None && m_provider != EldProvidersModel::Motive;
}

bool IFTATrucksListModel::periodRequiresFile() const
{
    return !DateHelper::isWholeMonth(m_dateFrom, m_dateTo) && !DateHelper::isWholeQuarter(m_dateFrom, m_dateTo);
}

bool IFTATrucksListModel::hasActiveSamsaraProvider() const
{
    if (!m_companyId.isValid())
        return false;
    const int row = m_companiesModel->indexOfValue(m_companyId.text());
    if (row <= 0)
        return false;
    return !m_companiesModel->index(row, 0).data(ComboBoxListModel::ExtraDataRole).toString().isEmpty();
}

bool IFTATrucksListModel::requiresFile() const
{
    return hasActiveSamsaraProvider() ? periodRequiresFile() : providerRequiresFile();
}

void IFTATrucksListModel::resetListResults()
{
    clearResults();
}

void IFTATrucksListModel::addItem(const QString &id, const QString &unitNumber)
{
    if (!acceptsListId(id))
        return;
    appendListItem(id, unitNumber);
}

void IFTATrucksListModel::addAllForPeriod()
{
    loadTrucks(true);
}

void IFTATrucksListModel::addAll()
{
    loadTrucks(false);
}

void IFTATrucksListModel::loadTrucks(bool forPeriod)
{
    Parameters query;
    if (forPeriod && m_dateFrom.isValid() && m_dateTo.isValid()) {
        query.append({QStringLiteral("dateFrom"), m_dateFrom.toString(Qt::ISODate)});
        query.append({QStringLiteral("dateTo"), m_dateTo.toString(Qt::ISODate)});
    }
    query.append({QStringLiteral("byDelivery"), flagText(m_calculateByDeliveryDate)});
    query.append({QStringLiteral("report"), QStringLiteral("ifta")});
    query.append({QStringLiteral("provider"), providerName(m_provider)});
    if (m_companyId.isValid())
        query.append({QStringLiteral("companyId"), m_companyId.text()});
    loadShortList(QStringLiteral("trucks/short-list"), query);
}

bool IFTATrucksListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!ReportsModel::removeRows(row, count, parent))
        return false;
    if (m_milesTotal <= 0.0)
        return true;
    clearResults();
    for (int i = 0; i < m_items.size(); ++i) {
        if (IFTATruckModel *truck = rowTruck(i)) {
            m_milesTotal += truck->milesTotal();
            m_taxableGallonsTotal += truck->taxableGallonsTotal();
            m_taxPaidGallonsTotal += truck->taxPaidGallonsTotal();
            m_taxTotal += truck->taxTotal();
        }
    }
    m_fleetMpg = m_taxableGallonsTotal > 0.0 ? m_milesTotal / m_taxableGallonsTotal : 0.0;
    m_totalModel->addRow({m_milesTotal, m_taxableGallonsTotal, m_taxPaidGallonsTotal, m_taxTotal, m_fleetMpg});
    return true;
}

void IFTATrucksListModel::createItemModel(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    auto *truck = new IFTATruckModel(m_items.at(row).id, m_items.at(row).text, this);
    const QPointer<IFTATruckModel> table(truck);
    // Every finished table gets its turn later; the fleet tables are rebuilt once
    // the last truck waiting has been added.
    connect(truck, &IFTATruckModel::finished, this, [this] { ++m_pendingTrucks; }, Qt::DirectConnection);
    connect(truck, &IFTATruckModel::finished, this, [this, table] {
        --m_pendingTrucks;
        // A table replaced or removed before its turn adds nothing.
        for (int i = 0; table && i < m_items.size(); ++i) {
            if (m_items.at(i).itemModel == table) {
                addTruckTotals(table);
                break;
            }
        }
        if (m_pendingTrucks <= 0) {
            m_pendingTrucks = 0;
            m_totalModel->clear();
            rebuildTotals();
        }
    }, Qt::QueuedConnection);
    m_items[row].itemModel = truck;
}

IFTATruckModel *IFTATrucksListModel::rowTruck(int row) const
{
    return qobject_cast<IFTATruckModel *>(m_items.at(row).itemModel.data());
}

TableModel *IFTATrucksListModel::truckModel(const QString &id) const
{
    const int row = rowOf(id);
    return row < 0 ? nullptr : rowTruck(row);
}

QString IFTATrucksListModel::errorText() const
{
    QStringList lines;
    if (!m_errorMessages.isEmpty()) {
        lines.append(QStringLiteral("<b>%1</b>").arg(tr("Errors:")));
        for (const QString &message : m_errorMessages)
            lines.append(message.toHtmlEscaped());
    }
    if (!m_warningMessages.isEmpty()) {
        lines.append(QStringLiteral("<b>%1</b>").arg(tr("Warnings:")));
        for (const QString &message : m_warningMessages)
            lines.append(message.toHtmlEscaped());
    }
    return lines.join(QStringLiteral("<br>"));
}

void IFTATrucksListModel::clearResults()
{
    m_milesTotal = 0.0;
    m_taxableGallonsTotal = 0.0;
    m_taxPaidGallonsTotal = 0.0;
    m_taxTotal = 0.0;
    m_stateTotals.clear();
    m_totalModel->clear();
    m_iftaTotalModel->clear();
    m_errorMessages.clear();
    m_warningMessages.clear();
    setExportEnabled(false);
}

ReportsModel::Parameters IFTATrucksListModel::reportParameters() const
{
    Parameters parameters{{QStringLiteral("byPickupDate"), flagText(!m_calculateByDeliveryDate)},
                          {QStringLiteral("dateFrom"), serverMidnight(m_dateFrom)},
                          {QStringLiteral("dateTo"), serverMidnight(m_dateTo)}};
    if (m_provider == EldProvidersModel::ELD)
        parameters.append({QStringLiteral("includeUnidentifiedMiles"), flagText(m_includeUnidentifiedMiles)});
    if (m_companyId.isValid())
        parameters.append({QStringLiteral("companyId"), m_companyId.text()});
    if (m_provider != EldProvidersModel::None)
        parameters.append({QStringLiteral("eldProvider"), providerName(m_provider)});
    return parameters;
}

void IFTATrucksListModel::select()
{
    clearResults();
    // A truck missing from the new reply must not keep the previous period's figures.
    for (int row = 0; row < m_items.size(); ++row) {
        if (IFTATruckModel *truck = rowTruck(row))
            truck->setTruckReport({});
    }
    const Parameters parameters = reportParameters();
    if (requiresFile() && !m_fileName.isEmpty())
        sendReportFile(QStringLiteral("ifta"), m_fileName, parameters, QStringLiteral("eldFile"));
    else
        sendReportRequest(QStringLiteral("ifta"), parameters);
}

void IFTATrucksListModel::cancel()
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (QObject *old = m_items.at(row).itemModel) {
            old->disconnect();
            old->deleteLater();
        }
        m_items[row].itemModel = nullptr;
        createItemModel(row);
    }
    clearResults();
    ReportsModel::cancel();
}

void IFTATrucksListModel::processResult(const HttpResult &result)
{
    if (!result.isSuccess()) {
        m_errorMessages.append(result.errorString());
    } else {
        const QVariantMap map = result.firstRow();
        if (!map.isEmpty()) {
            for (const QVariant &line : listOf(map, QStringLiteral("errors")))
                m_errorMessages.append(line.toString());
            for (const QVariant &line : listOf(map, QStringLiteral("warnings")))
                m_warningMessages.append(line.toString());
            loadFullReport(listOf(map, QStringLiteral("fullReport")));
            setExportEnabled(true);
        }
    }
    emit finished();
}

void IFTATrucksListModel::loadFullReport(const QVariantList &list)
{
    setSummaryEnabled(!list.isEmpty());
    const QVariantList states = m_statesModel->checkedValues();
    for (const QVariant &element : list) {
        const QVariantMap truckReport = element.toMap();
        const QVariant idValue = truckReport.value(QStringLiteral("truckId"));
        // An id is a whole number; a text or a fraction names no row.
        bool ok = false;
        const qlonglong id = idValue.typeId() == QMetaType::QString ? 0 : idValue.toLongLong(&ok);
        if (!ok || id <= 0)
            continue;
        auto *truck = qobject_cast<IFTATruckModel *>(truckModel(QString::number(id)));
        if (!truck)
            continue;
        truck->setMpg(truckReport.value(QStringLiteral("mpg")).toDouble());
        truck->setTruckReport(listOf(truckReport, QStringLiteral("truckReport")));
        truck->applyStates(states);
    }
}

void IFTATrucksListModel::addTruckTotals(IFTATruckModel *truck)
{
    m_milesTotal += truck->milesTotal();
    m_taxableGallonsTotal += truck->taxableGallonsTotal();
    m_taxPaidGallonsTotal += truck->taxPaidGallonsTotal();
    m_taxTotal += truck->taxTotal();

    // The shown rows of the table, read from the figures they were made of.
    for (const auto &[state, f] : truck->shownFigures()) {
        StateTotal &entry = m_stateTotals[state];
        // The rates of the truck added last; each sum rounded as its text after every truck.
        entry.values[4] = f.taxRate;
        entry.values[5] = f.taxSurchargeRate;
        entry.values[0] = roundedText(entry.values[0] + f.distanceDriven, 3);
        entry.values[1] = roundedText(entry.values[1] + f.taxableGallons, 3);
        entry.values[2] = roundedText(entry.values[2] + f.boughtGallons, 3);
        entry.values[3] = roundedText(entry.values[3] + f.netTaxableGallons, 3);
        entry.values[6] = roundedText(entry.values[6] + f.tax, 2);
    }
}

void IFTATrucksListModel::rebuildTotals()
{
    QList<QList<QVariant>> rows;
    rows.reserve(m_stateTotals.size());
    for (auto it = m_stateTotals.cbegin(); it != m_stateTotals.cend(); ++it) {
        QList<QVariant> row{it.key()};
        for (double value : it.value().values)
            row.append(value);
        rows.append(row);
    }
    m_iftaTotalModel->setRows(rows);
    m_fleetMpg = m_taxableGallonsTotal > 0.0 ? m_milesTotal / m_taxableGallonsTotal : 0.0;
    m_totalModel->addRow({m_milesTotal, m_taxableGallonsTotal, m_taxPaidGallonsTotal, m_taxTotal, m_fleetMpg});
}

void IFTATrucksListModel::applyStatesFilter()
{
    clearResults();
    const QVariantList states = m_statesModel->checkedValues();
    for (int row = 0; row < m_items.size(); ++row) {
        if (IFTATruckModel *truck = rowTruck(row))
            truck->applyStates(states);
    }
}

void IFTATrucksListModel::addTruckSections()
{
    for (int row = 0; row < m_items.size(); ++row) {
        IFTATruckModel *truck = rowTruck(row);
        currentBuilder()->addLineBreak();
        currentBuilder()->addPageTitle(tr("Truck - ") + m_items.at(row).text + tr(" MpG = ") + mpgText(truck));
        currentBuilder()->addTable(truck);
    }
}

void IFTATrucksListModel::exportToPdf(const QUrl &fileUrl, PrintDone done, bool allSections)
{
    createReportBuilder(std::move(done));
    currentBuilder()->addHeader(tr("IFTA Report"), m_dateFrom, m_dateTo);
    const auto byState = [this] {
        currentBuilder()->addLineBreak();
        currentBuilder()->addPageTitle(tr("Total By State:"));
        currentBuilder()->addTable(m_iftaTotalModel);
    };
    if (allSections) {
        addTruckSections();
        byState();
    } else if (m_fullReport) {
        addTruckSections();
    } else {
        byState();
    }
    currentBuilder()->addLineBreak();
    currentBuilder()->addPageTitle(tr("Total :"));
    currentBuilder()->addTable(m_totalModel);
    currentBuilder()->printToPdf(fileUrl, QPageLayout::Portrait, 0);
}

QByteArray IFTATrucksListModel::exportToXlsx()
{
    XlsxTableWriter writer;
    if (m_fullReport) {
        for (int row = 0; row < m_items.size(); ++row) {
            IFTATruckModel *truck = rowTruck(row);
            writer.writeTable(tr("Truck - ") + m_items.at(row).text, truck);
            writer.writeText(tr("MpG = ") + mpgText(truck));
        }
    } else {
        writer.writeTable(tr("Report"), m_iftaTotalModel);
    }
    writer.writeTable(tr("Total"), m_totalModel);
    return writer.toByteArray();
}

#include "moc_iftatruckslistmodel.cpp"
