#include "gui/models/tables/tablemodel.h"

#include "core/db/releaserows.h"
#include "core/db/variantlessthan.h"
#include "core/money/moneyconverter.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "core/validators/libphonenumberwebkitwrapper.h"
#include "gui/models/tables/activecolumnsmodel.h"
#include "gui/models/tables/celltextregistry.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/searchcolumnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/tools/documents/tableconverter.h"
#include "gui/tools/files/tableexport.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSize>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr int kDefaultColumnWidth = 50;
constexpr int kColumnTypeRolesFirst = Qt::UserRole + 1; // 257
constexpr int kColumnValueRolesFirst = 356;
constexpr int kHeaderLineHeight = 20;

bool canSeeTotals()
{
    return RightsChecker::instance().hasRight(RightsChecker::GeneralTableTotal);
}

bool isDecimalType(int type)
{
    return type == SqlTableColumn::Money || type == SqlTableColumn::Double || type == SqlTableColumn::Percent;
}

// A date-time cell: a QDateTime as it is, a text read with its own offset so that
// the server's wall clock is shown whatever the local zone.
QDateTime cellDateTime(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString();
    QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(text, Qt::ISODate);
    return dateTime;
}

// A cell as a number without a conversion round trip for the usual types; a value
// that does not read as a number is 0.
double numberOf(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
        return *static_cast<const double *>(value.constData());
    case QMetaType::Int:
        return *static_cast<const int *>(value.constData());
    case QMetaType::LongLong:
        return double(*static_cast<const qlonglong *>(value.constData()));
    default:
        return value.toDouble();
    }
}

qint64 integerOf(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
        return *static_cast<const int *>(value.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong *>(value.constData());
    default:
        return value.toLongLong();
    }
}

template<typename Key>
struct Keyed
{
    Key key;
    int index;
};

template<typename Key, typename Less>
QList<int> orderOf(std::vector<Keyed<Key>> &keys, Qt::SortOrder order, Less less)
{
    if (order == Qt::AscendingOrder) {
        std::sort(keys.begin(), keys.end(), [&](const Keyed<Key> &a, const Keyed<Key> &b) {
            if (less(a.key, b.key))
                return true;
            if (less(b.key, a.key))
                return false;
            return a.index < b.index;
        });
    } else {
        std::sort(keys.begin(), keys.end(), [&](const Keyed<Key> &a, const Keyed<Key> &b) {
            if (less(b.key, a.key))
                return true;
            if (less(a.key, b.key))
                return false;
            return a.index < b.index;
        });
    }
    QList<int> result;
    result.reserve(qsizetype(keys.size()));
    for (const Keyed<Key> &keyed : keys)
        result.append(keyed.index);
    return result;
}

} // namespace

TableModel::TableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &TableModel::updateRowColors);
    connect(this, &QAbstractItemModel::rowsInserted, this, &TableModel::insertRowColors);
    connect(this, &TableModel::hasTotalHeaderChanged, this, &TableModel::headerHeightChanged);
    connect(this, &TableModel::hasAverageHeaderChanged, this, &TableModel::headerHeightChanged);
}

TableModel::~TableModel()
{
    // A table going with many rows (a payee's preparation replaced) frees them away
    // from the window's thread, as a refill does.
    releaseRows(std::move(m_storedRows));
}

ActiveColumnsModel *TableModel::activeColumns() const
{
    // A table that is never shown or read by column does not build the list.
    if (!m_activeColumns && m_columns)
        const_cast<TableModel *>(this)->createActiveColumns();
    return m_activeColumns;
}

SearchColumnsModel *TableModel::searchColumns() const
{
    if (!m_searchColumns && m_columns) {
        m_searchColumns = new SearchColumnsModel(const_cast<TableModel *>(this));
        m_searchColumns->setSourceModel(m_columns);
    }
    return m_searchColumns;
}

void TableModel::createActiveColumns()
{
    m_activeColumns = new ActiveColumnsModel(this);
    // Connected first, so that a reset below already reads the new columns.
    const auto forgetShownColumns = [this] { m_shownColumnsValid = false; };
    connect(m_activeColumns, &QAbstractItemModel::modelReset, this, forgetShownColumns);
    connect(m_activeColumns, &QAbstractItemModel::layoutChanged, this, forgetShownColumns);
    connect(m_activeColumns, &QAbstractItemModel::rowsInserted, this, forgetShownColumns);
    connect(m_activeColumns, &QAbstractItemModel::rowsRemoved, this, forgetShownColumns);
    connect(m_activeColumns, &QAbstractItemModel::rowsMoved, this, forgetShownColumns);
    connect(m_activeColumns, &QAbstractItemModel::dataChanged, this, forgetShownColumns);
    // A shown or hidden column changes the view's columns.
    connect(m_activeColumns, &QAbstractItemModel::rowsInserted, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(m_activeColumns, &QAbstractItemModel::rowsRemoved, this, [this] {
        beginResetModel();
        endResetModel();
    });
    m_activeColumns->setSourceModel(m_columns);
    m_shownColumnsValid = false;
}

void TableModel::setColumns(ColumnsModel *columns, const QString &optionsKey, bool keyWithTitlesHash)
{
    if (m_columns && m_columns->parent() == this)
        m_columns->deleteLater();
    m_columns = columns;
    if (!m_columns)
        return;
    if (!m_columns->parent())
        m_columns->setParent(this);
    beginResetModel();
    // The column proxies are built on first use (see activeColumns()); those that
    // exist follow the new columns.
    if (m_activeColumns)
        m_activeColumns->setSourceModel(m_columns);
    if (m_searchColumns)
        m_searchColumns->setSourceModel(m_columns);
    m_shownColumnsValid = false;
    endResetModel();

    m_optionsKey.clear();
    if (!optionsKey.isEmpty()) {
        m_optionsKey = QStringLiteral("ColumnOptions_%1_%2").arg(RightsChecker::instance().userId()).arg(optionsKey);
        if (keyWithTitlesHash) {
            QString titles;
            for (int i = 0; i < m_columns->rowCount(); ++i)
                titles += m_columns->index(i).data(ColumnsModel::TitleRole).toString();
            m_optionsKey += QLatin1Char('_')
                + QString::fromLatin1(QCryptographicHash::hash(titles.toUtf8(), QCryptographicHash::Md5).toHex());
        }
        const QString key = m_optionsKey;
        m_columns->restoreState(ConfigurationManager::instance().getLocalValue(key).toString());
        connect(m_columns, &ColumnsModel::stateChanged, m_columns, [key](const QString &opts) {
            ConfigurationManager::instance().setLocalValue(key, opts);
        });
        connect(m_columns, &ColumnsModel::resetSort, this, [this] {
            clearSort(QString());
            updateSort();
            emit columnsChanged();
        });
    }
    updateSort();
    emit columnsChanged();
}

int TableModel::addRow(const QList<QVariant> &values)
{
    int p = int(m_storedRows.size());
    const int k = m_sortIndex;
    if (k >= 0 && p > 0 && k < m_storedRows.first().size() && k < values.size()) {
        const QVariant &value = values.at(k);
        if (m_sortOrder == Qt::AscendingOrder) {
            while (p > 0 && k < m_storedRows.at(p - 1).size() && variantLessThan(value, m_storedRows.at(p - 1).at(k)))
                --p;
        } else {
            while (p > 0 && k < m_storedRows.at(p - 1).size() && variantLessThan(m_storedRows.at(p - 1).at(k), value))
                --p;
        }
    }
    beginInsertRows({}, p, p);
    m_storedRows.insert(p, values);
    setCount(int(m_storedRows.size()));
    endInsertRows();
    return p;
}

void TableModel::setRows(const QList<QList<QVariant>> &rows)
{
    dropPositionalMarks();
    m_storedRows = rows;
    setCount(int(m_storedRows.size()));
    if (m_sortIndex >= 0 && m_count > 0 && m_sortIndex < m_storedRows.first().size())
        sortRows(m_sortIndex, m_sortOrder);
    select();
}

void TableModel::replaceStoredRows(QList<QList<QVariant>> rows)
{
    releaseRows(std::exchange(m_storedRows, std::move(rows)));
}

void TableModel::resetRows(QList<QList<QVariant>> rows)
{
    beginResetModel();
    dropPositionalMarks();
    if (m_sortIndex >= 0)
        sortRowsByValue(rows, m_sortIndex, m_sortOrder);
    replaceStoredRows(std::move(rows));
    setCount(int(m_storedRows.size()));
    m_limitOffset = 0;
    updateTotals();
    setTotalCount(int(m_storedRows.size()));
    endResetModel();
}

QList<QVariant> TableModel::rowData(int viewRow) const
{
    if (viewRow < 0)
        return {};
    const int s = sourceRow(viewRow);
    if (s < 0 || s >= m_storedRows.size())
        return {};
    return m_storedRows.at(s);
}

int TableModel::findRow(const QString &id) const
{
    for (int i = 0; i < m_storedRows.size(); ++i) {
        if (value(i, m_rowIdName).toString() == id)
            return i;
    }
    return -1;
}

int TableModel::visualColumn(const QString &name) const
{
    if (!activeColumns())
        return -1;
    for (int i = 0; i < columnCount(); ++i) {
        if (activeColumns()->index(i, 0).data(ColumnsModel::NameRole).toString().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TableModel::columnName(int visualColumn) const
{
    const ShownColumn *column = shownColumn(visualColumn);
    return column ? column->name : QString();
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    // A table: no row has children (views would otherwise descend forever).
    if (parent.isValid())
        return 0;
    const int stored = int(m_storedRows.size());
    if (m_limitCount <= 0)
        return stored;
    return qMax(0, qMin(m_limitCount, stored - m_limitOffset));
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return activeColumns() ? int(shownColumns().size()) : 0;
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int s = sourceRow(index.row());
    if (s < 0 || s >= m_storedRows.size())
        return {};
    const QList<QVariant> &row = m_storedRows.at(s);
    if (role == Qt::DisplayRole) {
        const int v = sourceColumn(index.column());
        if (v < 0 || v >= row.size())
            return {};
        return formatValue(index.column(), row.at(v));
    }
    if (role == Qt::ToolTipRole) {
        QString tip = columnToolTip(s, sourceColumn(index.column()));
        if (tip.isEmpty())
            tip = rowToolTip(s);
        return tip;
    }
    if (role == Qt::TextAlignmentRole) {
        if (index.column() < 0 || !activeColumns())
            return {};
        return activeColumns()->index(index.column(), 0).data(Qt::TextAlignmentRole);
    }
    if (role >= kColumnTypeRolesFirst && role < kColumnValueRolesFirst) {
        const ShownColumn *column = shownColumn(index.column());
        return column ? QVariant(column->type) : QVariant();
    }
    if (role >= kColumnValueRolesFirst) {
        // The role names column i of the ColumnsModel: its own value, hidden or not.
        const int v = valueIndexOfColumn(role - kColumnValueRolesFirst);
        if (v < 0 || v >= row.size())
            return {};
        return formatValue(index.column(), row.at(v));
    }
    return {};
}

bool TableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::EditRole && index.isValid()) {
        const int s = sourceRow(index.row());
        const int v = sourceColumn(index.column());
        if (s >= 0 && s < m_storedRows.size() && v >= 0 && v < m_storedRows.at(s).size()) {
            m_storedRows[s][v] = value;
            emit dataChanged(index, index, {Qt::EditRole});
            return true;
        }
    }
    return QAbstractTableModel::setData(index, value, role);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole)
        return orientation == Qt::Horizontal ? QVariant(headerTitle(section)) : QVariant();
    if (role == Qt::SizeHintRole) {
        if (!activeColumns() || section < 0 || section >= activeColumns()->rowCount())
            return QSize(kDefaultColumnWidth, 0);
        return QSize(activeColumns()->index(section, 0).data(ColumnsModel::WidthRole).toInt(), 0);
    }
    return {};
}

void TableModel::sort(int visualColumn, Qt::SortOrder order)
{
    const int column = sourceColumn(visualColumn);
    setSort(column, order);
    sortRows(column, order);
}

QHash<int, QByteArray> TableModel::roleNames() const
{
    QHash<int, QByteArray> names;
    if (m_columns) {
        for (int i = 0; i < m_columns->rowCount(); ++i)
            names.insert(kColumnValueRolesFirst + i, m_columns->index(i).data(ColumnsModel::NameRole).toString().toUtf8());
        const QHash<int, QByteArray> columnRoles = m_columns->roleNames();
        for (auto it = columnRoles.cbegin(); it != columnRoles.cend(); ++it)
            names.insert(it.key(), it.value());
    }
    names.insert(Qt::DisplayRole, "displayValue");
    names.insert(Qt::TextAlignmentRole, "textAlignmentValue");
    names.insert(Qt::ToolTipRole, "toolTipValue");
    return names;
}

QString TableModel::rowColor(int) const
{
    return {};
}

QString TableModel::columnColor(int, int) const
{
    return {};
}

void TableModel::setHasCellColors(bool has)
{
    if (m_hasCellColors == has)
        return;
    m_hasCellColors = has;
    emit hasCellColorsChanged();
}

QString TableModel::rowToolTip(int) const
{
    return {};
}

QString TableModel::columnToolTip(int, int) const
{
    return {};
}

QString TableModel::rowId(int row, bool useOffset) const
{
    const int r = useOffset ? sourceRow(row) : row;
    if (r >= 0 && r < m_storedRows.size()) {
        const int b = rowIdValueIndex();
        if (b >= 0 && b < m_storedRows.at(r).size())
            return m_storedRows.at(r).at(b).toString();
    }
    return QString::number(r);
}

int TableModel::rowIdValueIndex() const
{
    const QAbstractItemModel *columns = valueColumns();
    if (!columns)
        return -1;
    for (int i = 0; i < columns->rowCount(); ++i) {
        if (columns->index(i, 0).data(ColumnsModel::NameRole).toString().compare(m_rowIdName, Qt::CaseInsensitive) == 0)
            return valueIndexOfValueColumn(i);
    }
    return -1;
}

void TableModel::setCheckMark(const QString &id, bool checked)
{
    m_checkMarks.insert(id, checked);
}

void TableModel::clearCheckMarks()
{
    m_checkMarks.clear();
}

QVariant TableModel::value(int row, const QString &name) const
{
    const QAbstractItemModel *columns = valueColumns();
    if (!columns || row < 0)
        return {};
    int i = -1;
    for (int c = 0; c < columns->rowCount(); ++c) {
        if (columns->index(c, 0).data(ColumnsModel::NameRole).toString() == name) {
            i = valueIndexOfValueColumn(c);
            break;
        }
    }
    const int s = sourceRow(row);
    if (i < 0 || s < 0 || s >= m_storedRows.size() || i >= m_storedRows.at(s).size())
        return {};
    return m_storedRows.at(s).at(i);
}

void TableModel::setChecked(int row, bool checked)
{
    const QString id = rowId(row, true);
    m_checkMarks.insert(id, checked);
    emit checkedChanged(id, checked);
}

void TableModel::setCheckedRange(const QList<int> &rowList, bool checked)
{
    QStringList ids;
    for (int row : rowList) {
        const QString id = rowId(row, true);
        ids.append(id);
        m_checkMarks.insert(id, checked);
    }
    select();
    emit checkedRangeChanged(ids, checked);
}

void TableModel::checkAll()
{
    for (int i = 0; i < rowCount(); ++i)
        m_checkMarks.insert(rowId(i, true), true);
    select();
    emit checkedAllChanged(true);
}

void TableModel::uncheckAll()
{
    for (int i = 0; i < rowCount(); ++i)
        m_checkMarks.insert(rowId(i, true), false);
    select();
    emit checkedAllChanged(false);
}

void TableModel::setSort(const QString &name, Qt::SortOrder order)
{
    if (!m_columns)
        return;
    for (int i = 0; i < m_columns->rowCount(); ++i) {
        if (m_columns->index(i).data(ColumnsModel::NameRole).toString() == name) {
            const int v = valueIndexOfColumn(i);
            if (v >= 0)
                setSort(v, order);
        }
    }
}

void TableModel::setSort(int column, Qt::SortOrder order)
{
    const QAbstractItemModel *columns = valueColumns();
    if (!columns || column >= columns->rowCount())
        return;
    setSortFields(column < 0 ? -1 : column, order);
}

void TableModel::setSortFields(int index, Qt::SortOrder order)
{
    if (index == m_sortIndex && order == m_sortOrder)
        return;
    m_sortIndex = index;
    m_sortOrder = order;
    emit sortColumnChanged();
    emit sortOrderChanged();
}

void TableModel::clearSort(const QString &)
{
}

int TableModel::sortColumn() const
{
    if (!activeColumns() || m_sortIndex < 0)
        return -1;
    // The view shows the indicator on the visual column that holds the sorted value.
    for (int i = 0; i < activeColumns()->rowCount(); ++i) {
        if (sourceColumn(i) == m_sortIndex)
            return i;
    }
    return -1;
}

bool TableModel::sortsByHiddenColumn() const
{
    return activeColumns() && m_sortIndex >= 0 && sortColumn() < 0;
}

void TableModel::updateTotals()
{
    m_integerTotals.clear();
    m_decimalTotals.clear();
    if ((totalsEnabled || averagesEnabled) && activeColumns()) {
        struct Summed
        {
            int value;
            int type;
            QString title;
            double decimal = 0;
            qint64 integer = 0;
        };
        // Each summed column's title and type are read once per pass; the sums are
        // kept by column and added by title at the end. Only the number columns are
        // gone through for each row.
        std::vector<Summed> summed;
        for (int j = 0; j < columnCount(); ++j) {
            const QModelIndex column = activeColumns()->index(j, 0);
            const int type = column.data(ColumnsModel::TypeRole).toInt();
            if (isDecimalType(type) || type == SqlTableColumn::Integer)
                summed.push_back({sourceColumn(j), type, column.data(ColumnsModel::TitleRole).toString()});
        }
        const int rows = summed.empty() ? 0 : rowCount();
        int counted = 0;
        for (int i = 0; i < rows; ++i) {
            const int s = sourceRow(i);
            if (s < 0 || s >= m_storedRows.size())
                break;
            const QList<QVariant> &row = m_storedRows.at(s);
            for (Summed &column : summed) {
                // A value the row does not have adds nothing.
                if (column.value < 0 || column.value >= row.size())
                    continue;
                if (isDecimalType(column.type))
                    column.decimal += numberOf(row.at(column.value));
                else if (column.type == SqlTableColumn::Integer)
                    column.integer += integerOf(row.at(column.value));
            }
            ++counted;
        }
        if (counted > 0) {
            for (const Summed &column : summed) {
                if (isDecimalType(column.type))
                    m_decimalTotals[column.title] += column.decimal;
                else if (column.type == SqlTableColumn::Integer)
                    m_integerTotals[column.title] += column.integer;
            }
        }
    }
    const bool anySum = !m_integerTotals.isEmpty() || !m_decimalTotals.isEmpty();
    setHasHeaders(totalsEnabled && anySum, averagesEnabled && anySum);
}

void TableModel::setHasHeaders(bool total, bool average)
{
    if (m_hasTotalHeader != total) {
        m_hasTotalHeader = total;
        emit hasTotalHeaderChanged();
    }
    if (m_hasAverageHeader != average) {
        m_hasAverageHeader = average;
        emit hasAverageHeaderChanged();
    }
}

void TableModel::resetHeaderLines()
{
    m_extraHeaderLines = 0;
    emit headerHeightChanged();
}

void TableModel::setTableName(const QString &name)
{
    m_tableName = name;
}

void TableModel::setLimitCount(int count)
{
    if (m_limitCount == count)
        return;
    m_limitCount = count;
    emit limitCountChanged(count);
}

void TableModel::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    emit countChanged(count);
}

int TableModel::headerHeight() const
{
    const bool right = canSeeTotals();
    const int lines = (m_hasTotalHeader && right ? 1 : 0) + (m_hasAverageHeader && right ? 1 : 0);
    return m_headerBaseHeight + kHeaderLineHeight * qMax(lines, m_extraHeaderLines);
}

void TableModel::setIsIdIntType(bool isInt)
{
    if (m_isIdIntType == isInt)
        return;
    m_isIdIntType = isInt;
    emit isIdIntTypeChanged();
}

void TableModel::setRowIdName(const QString &name)
{
    if (m_rowIdName == name)
        return;
    m_rowIdName = name;
    m_shownColumnsValid = false;
    emit rowIdNameChanged();
}

void TableModel::setRowColors(const QStringList &colors)
{
    if (m_rowColors == colors)
        return;
    m_rowColors = colors;
    emit rowColorsChanged();
}

QStringList TableModel::checkedIdList() const
{
    QStringList ids;
    for (int row = 0; row < rowCount(); ++row) {
        if (isChecked(row))
            ids.append(rowId(row, true));
    }
    return ids;
}

bool TableModel::isChecked(int row) const
{
    const auto mark = m_checkMarks.constFind(rowId(row, true));
    return mark != m_checkMarks.cend() ? *mark : isCheckedByDefault(row);
}

QList<QList<QVariant>> TableModel::checkedRows() const
{
    QList<QList<QVariant>> rows;
    for (int i = 0; i < m_storedRows.size(); ++i) {
        if (m_checkMarks.value(rowId(i, false), false))
            rows.append(m_storedRows.at(i));
    }
    return rows;
}

bool TableModel::hasCheckedRows() const
{
    for (int i = 0; i < m_storedRows.size(); ++i) {
        if (m_checkMarks.value(rowId(i, false), false))
            return true;
    }
    return false;
}

void TableModel::setDefaultSort(const QString &name, Qt::SortOrder order)
{
    if (!m_columns)
        return;
    for (int i = 0; i < m_columns->rowCount(); ++i) {
        const QModelIndex column = m_columns->index(i);
        if (column.data(ColumnsModel::NameRole).toString() != name)
            continue;
        m_columns->setData(column, true, ColumnsModel::DefaultSortedColumnRole);
        m_columns->setData(column, int(order), ColumnsModel::DefaultSortOrderRole);
    }
    setSort(name, order);
}

void TableModel::addHeaderLines(int lines, int type)
{
    if (type == SqlTableColumn::Money || type == SqlTableColumn::Integer || type == SqlTableColumn::Double
        || type == SqlTableColumn::Percent) {
        const bool right = canSeeTotals();
        m_extraHeaderLines += (m_hasTotalHeader && right ? 1 : 0) + (m_hasAverageHeader && right ? 1 : 0);
    }
    m_extraHeaderLines += lines;
    emit headerHeightChanged();
}

void TableModel::setHeaderBaseHeight(int height)
{
    if (m_headerBaseHeight == height)
        return;
    m_headerBaseHeight = height;
    emit headerHeightChanged();
}

void TableModel::updateRowColors()
{
    QStringList colors;
    const int rows = rowCount();
    colors.reserve(rows);
    for (int i = 0; i < rows; ++i)
        colors.append(rowColor(i));
    // Every cell reads the colours: a reload whose rows keep them spares the cells.
    setRowColors(colors);
}

void TableModel::insertRowColors(const QModelIndex &, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        if (i <= m_rowColors.size())
            m_rowColors.insert(i, rowColor(i));
        else
            m_rowColors.append(rowColor(i));
    }
}

void TableModel::exportToFile(const QUrl &fileUrl)
{
    const QString path = fileUrl.toLocalFile();
    const QString lower = path.toLower();
    auto fail = [&](const QString &reason) { emit error(tr("Cannot export to %1: %2").arg(path, reason)); };
    if (path.isEmpty()) {
        emit error(tr("Cannot export to %1: not a local file").arg(fileUrl.toString()));
        return;
    }
    if (lower.endsWith(QLatin1String("pdf")) && !lower.endsWith(QLatin1String("xlsx"))) {
        TableConverter::table2pdf(this, this, fileUrl);
        return;
    }
    QByteArray bytes;
    if (lower.endsWith(QLatin1String("xlsx")))
        bytes = exportTableToXlsx(this);
    else if (lower.endsWith(QLatin1String("csv")))
        bytes = tableToCsv(this);
    else if (lower.endsWith(QLatin1String("html")))
        bytes = tableToHtml(this);
    else
        return fail(tr("unknown file type (use xlsx, pdf, csv or html)"));
    if (bytes.isEmpty())
        return fail(tr("nothing to write"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.remove();
        return fail(reason);
    }
    file.close();
}

void TableModel::select()
{
    beginResetModel();
    updateTotals();
    endResetModel();
}

void TableModel::clear()
{
    setTotalCount(0);
    if (m_checkable)
        m_checkMarks.clear();
    if (m_storedRows.isEmpty())
        return;
    beginResetModel();
    m_storedRows.clear();
    setCount(0);
    if (m_limitCount != 0)
        m_limitOffset = 0;
    updateTotals();
    endResetModel();
}

void TableModel::setTotalCount(int totalCount)
{
    if (m_totalCount == totalCount)
        return;
    m_totalCount = totalCount;
    emit totalCountChanged(totalCount);
}

void TableModel::updateSort()
{
    if (!m_columns)
        return;
    const int row = m_columns->sortedColumnRow();
    if (row < 0)
        return;
    const QModelIndex column = m_columns->index(row);
    const Qt::SortOrder order =
        column.data(ColumnsModel::SortOrderRole).toInt() != 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (valueColumns() == m_columns) {
        // A local table sorts by the remembered column's value index.
        setSort(valueIndexOfColumn(row), order);
    } else {
        // A server table sorts by name, shown or not.
        setSort(column.data(ColumnsModel::NameRole).toString(), order);
    }
}

QVariant TableModel::formatValue(int visualColumn, const QVariant &value) const
{
    const ShownColumn *column = shownColumn(visualColumn);
    if (!column)
        return value;
    const int precision = column->precision;
    switch (column->type) {
    case SqlTableColumn::Money:
        return MoneyConverter::money2String(value.toDouble(), QLocale().currencySymbol(QLocale::CurrencySymbol),
                                            precision);
    case SqlTableColumn::YesNo:
        return value.toInt() > 0 ? tr("Yes") : tr("No");
    case SqlTableColumn::Date:
        return value.toDate().toString(
            ConfigurationManager::instance().getStringValue(ConfigurationManager::DateFormat));
    case SqlTableColumn::DateTime: {
        const QString format = ConfigurationManager::instance().getStringValue(ConfigurationManager::DateTimeFormat);
        if (value.typeId() != QMetaType::QString)
            return cellDateTime(value).toString(format);
        return dateTimeText(value.toString(), format);
    }
    case SqlTableColumn::ChangeLogAction:
        return value.toString().toUpper();
    case SqlTableColumn::Double:
        return QLocale().toString(value.toDouble(), 'f', precision);
    case SqlTableColumn::Percent:
        return QString::number(value.toDouble(), 'f', precision);
    case SqlTableColumn::PhoneNumber:
    case SqlTableColumn::PhoneNumberWithExtension:
        return LibphonenumberWebkitWrapper::instance()->formatInternational(value.toString());
    default:
        return CellTextRegistry::instance().display(column->type, value);
    }
}

QString TableModel::dateTimeText(const QString &text, const QString &format) const
{
    // The shown text follows from the server's text and the format alone (the
    // text's own offset is kept): each is made once while the format holds.
    if (format != m_dateTimeTextsFormat) {
        m_dateTimeTexts.clear();
        m_dateTimeTextsFormat = format;
    }
    if (const auto known = m_dateTimeTexts.constFind(text); known != m_dateTimeTexts.cend())
        return *known;
    constexpr qsizetype kKeptTexts = 1024;
    if (m_dateTimeTexts.size() >= kKeptTexts)
        m_dateTimeTexts.clear();
    const QString shown = cellDateTime(text).toString(format);
    m_dateTimeTexts.insert(text, shown);
    return shown;
}

QString TableModel::headerTitle(int visualColumn) const
{
    if (!activeColumns() || visualColumn < 0 || visualColumn >= activeColumns()->rowCount())
        return {};
    const QModelIndex column = activeColumns()->index(visualColumn, 0);
    const QString title = column.data(ColumnsModel::TitleRole).toString();
    const int type = column.data(ColumnsModel::TypeRole).toInt();
    const int precision = column.data(ColumnsModel::PrecisionRole).toInt();
    const bool showTotal = column.data(ColumnsModel::ShowTotal).toBool();
    const bool showAverage = column.data(ColumnsModel::ShowAverage).toBool();
    if (type != SqlTableColumn::Integer && !isDecimalType(type))
        return title;
    const bool right = canSeeTotals();
    const int rows = rowCount();

    auto write = [&](bool average) -> QString {
        if (type == SqlTableColumn::Integer) {
            const qint64 sum = m_integerTotals.value(title);
            return QString::number(average ? sum / rows : sum);
        }
        const double sum = m_decimalTotals.value(title);
        const double shown = average ? sum / rows : sum;
        if (type == SqlTableColumn::Money)
            return MoneyConverter::money2String(shown, QLocale().currencySymbol(QLocale::CurrencySymbol), precision);
        return QString::number(shown, 'f', precision);
    };
    QString text = title;
    if (showTotal && m_hasTotalHeader && right)
        text += tr("\nTotal: %1").arg(write(false));
    if (showAverage && m_hasAverageHeader && right && rows != 0)
        text += tr("\nAvg.: %1").arg(write(true));
    return text;
}

void TableModel::sortRows(int column, Qt::SortOrder order)
{
    const QAbstractItemModel *columns = valueColumns();
    if (!columns || column < 0 || column >= columns->rowCount())
        return;
    beginResetModel();
    dropPositionalMarks();
    if (m_sortIndex >= 0)
        sortRowsByValue(m_storedRows, m_sortIndex, order);
    // Without paging the shown rows stay the same set, and so do their sums.
    if (m_limitCount > 0)
        updateTotals();
    endResetModel();
}

void TableModel::sortRowsByValue(QList<QList<QVariant>> &rows, int k, Qt::SortOrder order)
{
    const int n = int(rows.size());
    if (n < 2)
        return;
    // One read of each row's cell gives both possible keys and the column's kind:
    // the rows live apart in memory, so every extra pass over them costs a miss per row.
    static const QString empty;
    static const QVariant missing;
    // A null number counts as the empty text: before every number in an ascending sort.
    constexpr double nullNumber = -std::numeric_limits<double>::infinity();
    std::vector<Keyed<const QString *>> texts;
    std::vector<Keyed<double>> numbers;
    std::vector<Keyed<const QVariant *>> cells;
    // Valid dates or date-times of one kind sort by their day or instant.
    std::vector<Keyed<qint64>> moments;
    texts.reserve(n);
    numbers.reserve(n);
    cells.reserve(n);
    bool anyText = false;
    bool anyNumber = false;
    bool anyDate = false;
    bool anyDateTime = false;
    bool other = false;
    for (int i = 0; i < n; ++i) {
        const QList<QVariant> &row = rows.at(i);
        const QVariant &cell = k < row.size() ? row.at(k) : missing;
        cells.push_back({&cell, i});
        switch (cell.metaType().id()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            texts.push_back({&empty, i});
            numbers.push_back({nullNumber, i});
            other = other || k >= row.size();
            break;
        case QMetaType::QString:
            anyText = true;
            texts.push_back({static_cast<const QString *>(cell.constData()), i});
            break;
        case QMetaType::Double:
            anyNumber = true;
            numbers.push_back({*static_cast<const double *>(cell.constData()), i});
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            anyNumber = true;
            numbers.push_back({cell.toDouble(), i});
            break;
        case QMetaType::QDateTime: {
            const QDateTime &moment = *static_cast<const QDateTime *>(cell.constData());
            anyDateTime = true;
            if (moment.isValid())
                moments.push_back({moment.toMSecsSinceEpoch(), i});
            break;
        }
        case QMetaType::QDate: {
            const QDate &day = *static_cast<const QDate *>(cell.constData());
            anyDate = true;
            if (day.isValid())
                moments.push_back({day.toJulianDay(), i});
            break;
        }
        default:
            other = true;
            break;
        }
    }
    QList<int> sorted;
    if (qsizetype(moments.size()) == n && anyDate != anyDateTime) {
        sorted = orderOf(moments, order, [](qint64 a, qint64 b) { return a < b; });
    } else if (anyDate || anyDateTime) {
        sorted = orderOf(cells, order, [](const QVariant *a, const QVariant *b) { return variantLessThan(*a, *b); });
    } else if (!other && !anyNumber) {
        sorted = orderOf(texts, order, [](const QString *a, const QString *b) { return *a < *b; });
    } else if (!other && !anyText) {
        sorted = orderOf(numbers, order, [](double a, double b) { return a < b; });
    } else {
        sorted = orderOf(cells, order, [](const QVariant *a, const QVariant *b) { return variantLessThan(*a, *b); });
    }
    QList<QList<QVariant>> result;
    result.reserve(n);
    for (int i : std::as_const(sorted))
        result.append(std::move(rows[i]));
    rows = std::move(result);
}

bool TableModel::hasIdColumn() const
{
    const QAbstractItemModel *columns = valueColumns();
    if (!columns)
        return false;
    for (int i = 0; i < columns->rowCount(); ++i) {
        if (columns->index(i, 0).data(ColumnsModel::NameRole).toString().compare(m_rowIdName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TableModel::dropPositionalMarks()
{
    if (!m_checkMarks.isEmpty() && !hasIdColumn())
        m_checkMarks.clear();
}

bool TableModel::isCheckedByDefault(int) const
{
    return false;
}

int TableModel::sourceRow(int viewRow) const
{
    return m_limitCount > 0 ? m_limitOffset + viewRow : viewRow;
}

int TableModel::sourceColumn(int visualColumn) const
{
    if (!activeColumns())
        return visualColumn;
    const ShownColumn *column = shownColumn(visualColumn);
    return column ? column->base : -1;
}

const QList<TableModel::ShownColumn> &TableModel::shownColumns() const
{
    if (m_shownColumnsValid)
        return m_shownColumns;
    m_shownColumns.clear();
    if (activeColumns()) {
        const int count = activeColumns()->rowCount();
        m_shownColumns.reserve(count);
        for (int i = 0; i < count; ++i) {
            const QModelIndex index = activeColumns()->index(i, 0);
            m_shownColumns.append({index.data(ColumnsModel::BaseIndexRole).toInt(),
                                   index.data(ColumnsModel::TypeRole).toInt(),
                                   index.data(ColumnsModel::PrecisionRole).toInt(),
                                   index.data(ColumnsModel::NameRole).toString()});
        }
    }
    m_shownIdColumn = -1;
    for (int i = 0; i < m_shownColumns.size() && m_shownIdColumn < 0; ++i) {
        if (m_shownColumns.at(i).name.compare(m_rowIdName, Qt::CaseInsensitive) == 0)
            m_shownIdColumn = i;
    }
    m_shownColumnsValid = true;
    return m_shownColumns;
}

int TableModel::shownIdColumn() const
{
    if (!activeColumns())
        return -1;
    shownColumns();
    return m_shownIdColumn;
}

const TableModel::ShownColumn *TableModel::shownColumn(int visualColumn) const
{
    if (!activeColumns())
        return nullptr;
    const QList<ShownColumn> &columns = shownColumns();
    return visualColumn >= 0 && visualColumn < columns.size() ? &columns.at(visualColumn) : nullptr;
}

QAbstractItemModel *TableModel::valueColumns() const
{
    return m_columns;
}

int TableModel::valueIndexOfValueColumn(int row) const
{
    const QAbstractItemModel *columns = valueColumns();
    if (!columns)
        return -1;
    if (columns == m_columns)
        return columns->index(row, 0).data(ColumnsModel::BaseIndexRole).toInt();
    return row;
}

int TableModel::valueIndexOfColumn(int columnsRow) const
{
    if (!m_columns || columnsRow < 0 || columnsRow >= m_columns->rowCount())
        return -1;
    if (valueColumns() == m_columns)
        return m_columns->index(columnsRow).data(ColumnsModel::BaseIndexRole).toInt();
    if (!activeColumns())
        return -1;
    return activeColumns()->mapFromSource(m_columns->index(columnsRow)).row();
}

#include "moc_tablemodel.cpp"
