/*
 * Gives QML tests a singleton that builds table models in code and reads their column titles back.
 * Both builders fill a new ColumnsModel and pass it, with an options key, to one helper that wraps
 * it in a TableModel; both readers share one loop over the columns. The type is registered by a
 * startup hook that runs while the application object is constructed, so it must be linked into
 * the program before QML can import it.
 */
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"

#include <QCoreApplication>
#include <QQmlEngine>

// Tables for the columns dialog's page tests: TestColumns.demo() is a small order
// list whose layout is kept under one options key (so a second demo() is the same
// table after a restart); wide(n) has n optional columns; titles() and shownTitles()
// read a table's columns in list order.
class TestColumns : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE TableModel *demo()
    {
        constexpr int shown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;
        auto *columns = new ColumnsModel;
        const auto add = [columns](const QString &title, const QString &name, int flags) {
            columns->append(new SqlTableColumn(-1, title, name, 100, flags, Qt::AlignLeft, SqlTableColumn::None, 2));
        };
        add(QStringLiteral("ID"), QStringLiteral("id"), shown | SqlTableColumn::Required);
        add(QStringLiteral("Date"), QStringLiteral("date"), shown);
        add(QStringLiteral("Pickup Date"), QStringLiteral("pickupDate"), shown);
        add(QStringLiteral("Driver"), QStringLiteral("driverName"), shown);
        add(QStringLiteral("Truck"), QStringLiteral("truckNumber"), shown);
        // Shown by default but NotSelectable; the Comments column after it has neither flag, so it
        // starts outside the shown set.
        add(QStringLiteral("Internal Key"), QStringLiteral("internalKey"), shown | SqlTableColumn::NotSelectable);
        add(QStringLiteral("Comments"), QStringLiteral("comments"), SqlTableColumn::Sortable);
        return keep(columns, QStringLiteral("columns_dialog_demo"));
    }

    Q_INVOKABLE TableModel *wide(int count)
    {
        auto *columns = new ColumnsModel;
        for (int i = 0; i < count; ++i)
            columns->append(new SqlTableColumn(-1, QStringLiteral("Column %1").arg(i), QStringLiteral("c%1").arg(i),
                                               80, SqlTableColumn::ShownByDefault, Qt::AlignLeft,
                                               SqlTableColumn::None, 2));
        // The count is part of the key, so wide(3) and wide(40) keep separate layouts.
        return keep(columns, QStringLiteral("columns_dialog_wide_%1").arg(count));
    }

    Q_INVOKABLE QStringList titles(TableModel *table) const { return read(table, false); }
    Q_INVOKABLE QStringList shownTitles(TableModel *table) const { return read(table, true); }

private:
    TableModel *keep(ColumnsModel *columns, const QString &key)
    {
        auto *table = new TableModel(this);
        table->setColumns(columns, key);
        // The QML engine may take over an object returned from an invokable method. Naming C++ as
        // the owner leaves deletion to the parent, so the table lives as long as this singleton.
        QQmlEngine::setObjectOwnership(table, QQmlEngine::CppOwnership);
        return table;
    }

    static QStringList read(TableModel *table, bool shownOnly)
    {
        QStringList titles;
        ColumnsModel *columns = table ? table->columns() : nullptr;
        // A null table leaves columns null, which ends the loop at once and gives an empty list.
        for (int row = 0; columns && row < columns->rowCount(); ++row) {
            const QModelIndex index = columns->index(row);
            if (!shownOnly || !columns->data(index, ColumnsModel::HiddenRole).toBool())
                titles.append(columns->data(index, ColumnsModel::TitleRole).toString());
        }
        return titles;
    }
};

static void registerTestColumns()
{
    qmlRegisterSingletonType<TestColumns>("tms.test", 1, 0, "TestColumns",
                                          [](QQmlEngine *, QJSEngine *) -> QObject * { return new TestColumns; });
}
Q_COREAPP_STARTUP_FUNCTION(registerTestColumns)

#include "testcolumns.moc"
