/*
 * Shows one truck's fuel tax figures by state and sums up the states on display. setTruckReport()
 * stores the figures of a reply without showing them, and applyStates() then fills the table from
 * that store, so the state filter can change without a new reply. The two share m_cleared, which
 * tells whether the table and sums are already empty. A free function works out miles per gallon
 * with fallbacks.
 */
#include "gui/models/reports/iftatruckmodel.h"

#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"

#include <QVariantMap>

#include <cmath>

namespace {

// A figure of the reply: numbers only; a missing value, a text or null reads as 0.
double figure(const QVariantMap &row, const char *key)
{
    const QVariant value = row.value(QLatin1String(key));
    // Goes by the stored type, not by what could be converted: the text "12.5" reads as 0, the
    // number 12.5 as itself.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Infinity or not-a-number would spoil every sum it is added to.
        return std::isfinite(number) ? number : 0.0;
    }
    default:
        return 0.0;
    }
}

} // namespace

// Measured consumption comes first: 500 miles on 100 gallons give 5. Without fuel the truck's own
// figure stands, so 6.2 stays 6.2, but one below 1, such as an unset 0, becomes 5.5. The first
// test also rules out division by zero.
double calcMpg(double truckMpg, double fuelQuantity, double distance)
{
    if (fuelQuantity > 0.0)
        return distance / fuelQuantity;
    if (truckMpg < 1.0)
        return 5.5;
    return truckMpg;
}

IFTATruckModel::IFTATruckModel(const QString &truckId, const QString &unitNumber, QObject *parent)
    : TableModel(parent)
    , m_truckId(truckId)
    , m_unitNumber(unitNumber)
{
    using C = SqlTableColumn;
    const int left = Qt::AlignLeft;
    const int right = Qt::AlignRight;
    auto *columns = new ColumnsModel(this);
    const auto add = [columns](const QString &title, const QString &name, int width, int alignment, int type,
                               int precision) {
        columns->append(new SqlTableColumn(-1, title, name, width, 9, alignment, type, precision));
    };
    // The order of these columns is the order of the values in applyStates()'s addRow(); change
    // both together.
    add(tr("State"), QStringLiteral("state"), 75, left, C::None, 2);
    add(tr("Miles Driven"), {}, 150, right, C::Double, 3);
    add(tr("Taxable Gallons"), {}, 150, right, C::Double, 3);
    add(tr("Tax-Paid Gallons"), {}, 150, right, C::Double, 3);
    add(tr("Net Taxable Gallons"), {}, 150, right, C::Double, 3);
    add(tr("Tax Rate"), {}, 100, right, C::Double, 4);
    add(tr("Surcharge Rate"), {}, 150, right, C::Double, 4);
    add(tr("Tax"), {}, 110, right, C::Money, 2);
    setColumns(columns, QStringLiteral("report_ifta"), true);
    setDefaultSort(QStringLiteral("state"), Qt::AscendingOrder);
    totalsEnabled = false;
    averagesEnabled = false;
}

IFTATruckModel::~IFTATruckModel() = default;

void IFTATruckModel::setMpg(double value)
{
    if (value == m_mpg)
        return;
    m_mpg = value;
}

void IFTATruckModel::resetSums()
{
    m_milesTotal = 0.0;
    m_taxableGallonsTotal = 0.0;
    m_taxPaidGallonsTotal = 0.0;
    m_taxTotal = 0.0;
}

void IFTATruckModel::setTruckReport(const QVariantList &rows)
{
    m_stateFigures.clear();
    m_shown.clear();
    resetSums();
    clear();
    // Tells the next applyStates() that the table and the sums are empty, so it need not clear
    // them again.
    m_cleared = true;
    for (const QVariant &element : rows) {
        const QVariantMap row = element.toMap();
        IFTAStateFigures figures;
        figures.distanceDriven = figure(row, "distanceDriven");
        figures.taxableGallons = figure(row, "taxableGallons");
        figures.boughtGallons = figure(row, "boughtGallons");
        figures.netTaxableGallons = figure(row, "netTaxableGallons");
        figures.taxRate = figure(row, "taxRate");
        figures.taxSurchargeRate = figure(row, "taxSurchargeRate");
        figures.tax = figure(row, "tax");
        m_stateFigures.insert(row.value(QStringLiteral("state")).toString(), figures);
    }
}

void IFTATruckModel::applyStates(const QVariantList &states)
{
    // Rows from an earlier filter are still there, and adding to them would show and count states
    // twice.
    if (!m_cleared) {
        resetSums();
        clear();
        m_shown.clear();
        m_cleared = true;
    }
    for (auto it = m_stateFigures.cbegin(); it != m_stateFigures.cend(); ++it) {
        // An empty selection means every state. The sums cover just the states that pass: with 100
        // miles in one state and 50 in another, choosing the second gives 50 and choosing none
        // gives 150.
        if (!states.isEmpty() && !states.contains(QVariant(it.key())))
            continue;
        const IFTAStateFigures &f = it.value();
        addRow({it.key(), f.distanceDriven, f.taxableGallons, f.boughtGallons, f.netTaxableGallons, f.taxRate,
                f.taxSurchargeRate, f.tax});
        // Kept in step with the rows added, one entry for each.
        m_shown.append({it.key(), f});
        m_milesTotal += f.distanceDriven;
        m_taxableGallonsTotal += f.taxableGallons;
        m_taxPaidGallonsTotal += f.boughtGallons;
        m_taxTotal += f.tax;
    }
    m_cleared = false;
    select();
    // Sent last, so listeners find the rows and the sums complete.
    emit finished();
}

#include "moc_iftatruckmodel.cpp"
