#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>

class ActiveColumnsModel;
class ColumnsModel;
class SearchColumnsModel;

// The table under every list: rows of values shown under a set of column
// definitions, with display texts by column type, local sorting, check marks kept by
// row id, totals and averages in the header, row colours and export to a file.
// A view's column n is the n-th shown column (row n of activeColumns()); a stored
// row's values are in the order the columns were appended (their base index), and
// sortIndex is always such a value index.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(int sortColumn READ sortColumn NOTIFY sortColumnChanged)
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(int limitOffset READ limitOffset WRITE setLimitOffset)
    Q_PROPERTY(int limitCount READ limitCount WRITE setLimitCount NOTIFY limitCountChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int headerHeight READ headerHeight NOTIFY headerHeightChanged)
    Q_PROPERTY(bool checkable READ checkable CONSTANT)
    Q_PROPERTY(bool countLimited READ countLimited NOTIFY countChanged)
    Q_PROPERTY(bool isIdIntType READ isIdIntType WRITE setIsIdIntType NOTIFY isIdIntTypeChanged)
    Q_PROPERTY(QString tableName READ tableName CONSTANT)
    Q_PROPERTY(QString rowIdName READ rowIdName NOTIFY rowIdNameChanged)
    Q_PROPERTY(QStringList rowColors READ rowColors WRITE setRowColors NOTIFY rowColorsChanged)
    // Whether any cell may have a colour of its own (columnColor not empty); false only
    // where the model knows that none has (a list without colours in its reply).
    Q_PROPERTY(bool hasCellColors READ hasCellColors NOTIFY hasCellColorsChanged)

public:
    explicit TableModel(QObject *parent = nullptr);
    ~TableModel() override;

    // Installs the columns (taken as a child when they have no parent) and binds the
    // user's layout to optionsKey in the local configuration (none for an empty key);
    // keyWithTitlesHash starts a fresh layout whenever the column titles change.
    void setColumns(ColumnsModel *columns, const QString &optionsKey = {}, bool keyWithTitlesHash = false);
    Q_INVOKABLE ColumnsModel *columns() const { return m_columns; }
    // The shown columns and the searchable ones, both built when first asked for.
    Q_INVOKABLE ActiveColumnsModel *activeColumns() const;
    Q_INVOKABLE SearchColumnsModel *searchColumns() const;
    // The local configuration key of the layout; empty when none is kept.
    QString columnOptionsKey() const { return m_optionsKey; }

    // Inserts a row at its place in the current sort; returns its source row.
    int addRow(const QList<QVariant> &values);
    // Replaces all rows; a row's values follow the order the columns were appended.
    void setRows(const QList<QList<QVariant>> &rows);
    QList<QVariant> rowData(int viewRow) const;
    int findRow(const QString &id) const;
    int visualColumn(const QString &name) const;
    QString columnName(int visualColumn) const;

    Q_INVOKABLE int rowCount(const QModelIndex &parent) const override;
    Q_INVOKABLE int rowCount() const { return rowCount(QModelIndex()); }
    Q_INVOKABLE int columnCount(const QModelIndex &parent) const override;
    Q_INVOKABLE int columnCount() const { return columnCount(QModelIndex()); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Horizontal: the title with its totals lines (display role); the width as a size hint.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sorts the stored rows by a visual column (a header click).
    Q_INVOKABLE void sort(int visualColumn, Qt::SortOrder order = Qt::AscendingOrder) override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE virtual QString rowColor(int row) const;
    Q_INVOKABLE virtual QString columnColor(int row, int visualColumn) const;
    Q_INVOKABLE virtual QString rowToolTip(int row) const;
    Q_INVOKABLE virtual QString columnToolTip(int row, int column) const;
    // The text of the row's id column; the row number when the table has none.
    Q_INVOKABLE virtual QString rowId(int row, bool useOffset) const;
    Q_INVOKABLE QString rowId(int row) const { return rowId(row, true); }
    virtual QVariant value(int row, const QString &name) const;
    Q_INVOKABLE virtual void setChecked(int row, bool checked);
    Q_INVOKABLE virtual void setCheckedRange(const QList<int> &rowList, bool checked);
    Q_INVOKABLE virtual void checkAll();
    Q_INVOKABLE virtual void uncheckAll();
    // Chooses the sort without sorting: by column name, or by value index.
    Q_INVOKABLE virtual void setSort(const QString &name, Qt::SortOrder order);
    Q_INVOKABLE void setSort(const QString &name) { setSort(name, Qt::AscendingOrder); }
    Q_INVOKABLE virtual void setSort(int column, Qt::SortOrder order);
    virtual void clearSort(const QString &columnName);
    Q_INVOKABLE void clearSort() { clearSort(QString()); }
    // The visual column of the sort; -1 when unsorted or the column is hidden.
    virtual int sortColumn() const;
    // Whether the rows are sorted by a column the view does not show (a page's
    // own order, e.g. drop-and-hook places first); the view then keeps it.
    Q_INVOKABLE virtual bool sortsByHiddenColumn() const;
    virtual void updateTotals();
    virtual void resetHeaderLines();
    virtual void setTableName(const QString &name);

    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    int sortIndex() const { return m_sortIndex; }
    int limitOffset() const { return m_limitOffset; }
    void setLimitOffset(int offset) { m_limitOffset = offset; }
    int limitCount() const { return m_limitCount; }
    void setLimitCount(int count);
    int totalCount() const { return m_totalCount; }
    int count() const { return m_count; }
    void setCount(int count);
    int headerHeight() const;
    bool checkable() const { return m_checkable; }
    Q_INVOKABLE void setCheckable(bool checkable = true) { m_checkable = checkable; }
    bool countLimited() const { return m_count >= m_countLimit; }
    bool isIdIntType() const { return m_isIdIntType; }
    void setIsIdIntType(bool isInt);
    QString tableName() const { return m_tableName; }
    QString rowIdName() const { return m_rowIdName; }
    void setRowIdName(const QString &name);
    QStringList rowColors() const { return m_rowColors; }
    bool hasCellColors() const { return m_hasCellColors; }
    void setRowColors(const QStringList &colors);
    bool hasTotalHeader() const { return m_hasTotalHeader; }
    bool hasAverageHeader() const { return m_hasAverageHeader; }

    Q_INVOKABLE QStringList checkedIdList() const;
    Q_INVOKABLE bool isChecked(int row) const;
    QList<QList<QVariant>> checkedRows() const;
    bool hasCheckedRows() const;
    void setDefaultSort(const QString &name, Qt::SortOrder order);
    void addHeaderLines(int lines, int type);
    void setHeaderBaseHeight(int height);
    Q_INVOKABLE void updateRowColors();
    // Writes the shown page as a workbook, PDF, CSV or HTML file, chosen by the
    // path's ending; error() names the file and the reason when nothing is written.
    Q_INVOKABLE void exportToFile(const QUrl &fileUrl);
    Q_INVOKABLE void changeParent(QObject *newParent) { setParent(newParent); }

    // The sums of the shown page by column title.
    qint64 integerTotal(const QString &title) const { return m_integerTotals.value(title); }
    double decimalTotal(const QString &title) const { return m_decimalTotals.value(title); }

    bool totalsEnabled = true;
    bool averagesEnabled = true;

public slots:
    virtual void select();
    virtual void clear();
    void setTotalCount(int totalCount);
    void updateSort();

signals:
    void limitCountChanged(int limitCount);
    void countChanged(int count);
    void totalCountChanged(int totalCount);
    void hasTotalHeaderChanged();
    void hasAverageHeaderChanged();
    void headerHeightChanged();
    void checkedChanged(QString id, bool checked);
    void checkedRangeChanged(QStringList idList, bool checked);
    void checkedAllChanged(bool checked);
    void sortColumnChanged();
    void sortOrderChanged();
    void rowColorsChanged();
    void hasCellColorsChanged();
    void columnsChanged();
    void rowIdNameChanged();
    void isIdIntTypeChanged();
    void error(QString errString);

protected:
    // The shown form of a stored value of a visual column.
    virtual QVariant formatValue(int visualColumn, const QVariant &value) const;
    virtual QString headerTitle(int visualColumn) const;
    virtual void sortRows(int column, Qt::SortOrder order);
    virtual bool isCheckedByDefault(int row) const;
    virtual int sourceRow(int viewRow) const;
    // Index into a row's values of a visual column.
    virtual int sourceColumn(int visualColumn) const;
    // The column model whose rows describe a row's values.
    virtual QAbstractItemModel *valueColumns() const;

    // The value index of row i of valueColumns().
    int valueIndexOfValueColumn(int row) const;
    // The value index of the ColumnsModel's list row; -1 when its value is not held.
    int valueIndexOfColumn(int columnsRow) const;
    // Sorts rows in place by the value at index k, keys read once per row.
    static void sortRowsByValue(QList<QList<QVariant>> &rows, int k, Qt::SortOrder order);
    void setSortFields(int index, Qt::SortOrder order);
    // Marks of a table without an id column are keyed by row number: after a re-sort
    // or a reload they would sit on other records, so they are dropped.
    void dropPositionalMarks();
    // Replaces every row inside one model reset, sorted as the table is, from the
    // first page, the count and total being the rows' number.
    void resetRows(QList<QList<QVariant>> rows);
    // Holds these rows instead of the stored ones, which are let go of away from
    // the window's thread where they can be (releaseRows).
    void replaceStoredRows(QList<QList<QVariant>> rows);
    bool hasIdColumn() const;
    // The value index of the row id column (the first named rowIdName, in any
    // case); -1 when the table has none.
    int rowIdValueIndex() const;
    // Check marks kept by row id, set or dropped without a signal (a table filling its rows).
    void setCheckMark(const QString &id, bool checked);
    void clearCheckMarks();
    void createActiveColumns();
    void setHasCellColors(bool has);
    // The first shown column named rowIdName (in any case); -1 when none is shown.
    int shownIdColumn() const;
    // A date-time cell's text as shown in the format (the texts made are kept).
    QString dateTimeText(const QString &text, const QString &format) const;

    QList<QList<QVariant>> m_storedRows;
    mutable QHash<QString, QString> m_dateTimeTexts;
    mutable QString m_dateTimeTextsFormat;
    ColumnsModel *m_columns = nullptr;
    mutable ActiveColumnsModel *m_activeColumns = nullptr;
    mutable SearchColumnsModel *m_searchColumns = nullptr;
    int m_totalCount = 0;
    int m_count = 0;
    int m_limitOffset = 0;
    int m_limitCount = -1;
    int m_sortIndex = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QStringList m_rowColors;
    bool m_hasCellColors = true;
    QString m_rowIdName = QStringLiteral("id");
    QString m_tableName;

private:
    // What every cell of a shown column needs, read once per change of the shown columns.
    struct ShownColumn
    {
        int base = -1;
        int type = 0;
        int precision = 0;
        QString name;
    };

    void insertRowColors(const QModelIndex &parent, int first, int last);
    void setHasHeaders(bool total, bool average);
    const QList<ShownColumn> &shownColumns() const;
    // nullptr when the visual column is not shown.
    const ShownColumn *shownColumn(int visualColumn) const;

    mutable QList<ShownColumn> m_shownColumns;
    mutable int m_shownIdColumn = -1;
    mutable bool m_shownColumnsValid = false;

    bool m_checkable = false;
    bool m_isIdIntType = true;
    bool m_hasTotalHeader = false;
    bool m_hasAverageHeader = false;
    int m_extraHeaderLines = 0;
    int m_headerBaseHeight = 30;
    int m_countLimit = 10000;
    QHash<QString, qint64> m_integerTotals;
    QHash<QString, double> m_decimalTotals;
    QHash<QString, bool> m_checkMarks;
    QString m_optionsKey;
};
