#include "../pickers/pickersfixture.h"
#include "analyticscollector.h"
#include "answeringfiledialog.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/quickitems/dialogs/filedialogbackend.h"
#include "gui/tools/catalogues/tablesfactory.h"

#include <QDesktopServices>
#include <QFile>
#include <QJsonArray>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

// What the table page tests need beside the documents, as the singleton
// TableStandIn of "tms.test":
//   TableStandIn.table("drivers")      a catalogue table on the signed-in stand-in
//   TableStandIn.lists("drivers/list") the query items of its list requests so far
//   TableStandIn.requests(p, m)        how many requests so far went to a path containing p
//   TableStandIn.events()              usage events received ("name", "title"), oldest first
//   TableStandIn.cellTable()           a local table of awkward cell values
//   TableStandIn.openedUrls()          addresses handed to the system's browser
class TableStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready CONSTANT)

public:
    // A local table whose cell (1, 1) has its own colour.
    class CellTable : public TableModel
    {
    public:
        using TableModel::TableModel;
        QString columnColor(int row, int visualColumn) const override
        {
            return row == 1 && visualColumn == 1 ? QStringLiteral("#ff0000") : QString();
        }
    };

    explicit TableStandIn(QObject *parent = nullptr)
        : QObject(parent)
    {
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
        if (m_fixture.ready())
            AnalyticsCollector::attach(m_fixture.server);
    }
    ~TableStandIn() override
    {
        AnalyticsCollector::detach();
        FileDialogBackend::setFactory({});
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    bool ready() const { return m_fixture.ready(); }

    Q_INVOKABLE QObject *table(const QString &name)
    {
        TableModel *model = TablesFactory::createModel(name, this);
        if (model)
            QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
        return model;
    }

    // Takes the sortable flag from a column of a table made here.
    Q_INVOKABLE void makeUnsortable(QObject *table, const QString &name) const
    {
        auto *model = qobject_cast<TableModel *>(table);
        if (!model || !model->columns())
            return;
        for (SqlTableColumn *column : model->columns()->findChildren<SqlTableColumn *>()) {
            if (column->name() == name)
                column->setFlag(SqlTableColumn::Sortable, false);
        }
    }

    // One map of query items per GET request whose path ends with `path`, oldest first.
    Q_INVOKABLE QVariantList lists(const QString &path) const
    {
        QVariantList list;
        for (const auto &items : m_fixture.queries(path)) {
            QVariantMap map;
            for (const auto &item : items)
                map.insert(item.first, item.second);
            list.append(map);
        }
        return list;
    }

    Q_INVOKABLE void clearJournal() const { m_fixture.server.clearJournal(); }
    // Usage events received so far, oldest first: "name" and "title".
    Q_INVOKABLE QVariantList events() const { return AnalyticsCollector::events(m_fixture.server); }
    // Requests so far whose path contains `path` (method `method`, or any).
    Q_INVOKABLE int requests(const QString &path, const QString &method = QString()) const
    {
        return int(m_fixture.server.journal(path, method.toLatin1()).size());
    }

    // Scripted answers of the stand-in (see StandInServer::script).
    Q_INVOKABLE void script(const QString &method, const QString &path, const QVariantList &answers) const
    {
        m_fixture.server.script(method.toLatin1(), path, QJsonArray::fromVariantList(answers));
    }
    Q_INVOKABLE void clearScripts() const { m_fixture.server.clearScripts(); }
    // The colours the stand-in's lists of a collection answer with from now on
    // (entries as in the reply's "colors"; an empty list for none).
    Q_INVOKABLE void colourLists(const QString &collection, const QVariantList &colors) const
    {
        m_fixture.server.setListAnnotations(collection, QJsonArray(), QJsonArray::fromVariantList(colors));
    }

    // id, name (coloured cell at row 1), address (Url), notes (three-line title, not
    // sortable), jobs (UrlList, not searchable); checkable.
    Q_INVOKABLE QObject *cellTable(const QVariantList &rows)
    {
        constexpr int shown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;
        constexpr int left = Qt::AlignLeft | Qt::AlignVCenter;
        auto *columns = new ColumnsModel;
        columns->append(new SqlTableColumn(0, "ID", "id", 60, shown, left, SqlTableColumn::Integer, 0));
        columns->append(new SqlTableColumn(1, "Name", "name", 120, shown, left, SqlTableColumn::None, 0));
        columns->append(new SqlTableColumn(2, "Address", "address", 160, shown, left, SqlTableColumn::Url, 0));
        columns->append(new SqlTableColumn(3, "Notes\nfor the\nrow", "notes", 200, SqlTableColumn::ShownByDefault,
                                           left, SqlTableColumn::None, 0));
        columns->append(new SqlTableColumn(4, "Jobs", "jobs", 260, shown | SqlTableColumn::NotSearchable, left,
                                           SqlTableColumn::UrlList, 0));
        auto *model = new CellTable(this);
        model->setColumns(columns);
        QList<QList<QVariant>> values;
        for (const QVariant &row : rows)
            values.append(row.toList());
        model->setRows(values);
        model->setCheckable(true);
        QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
        return model;
    }

    // From now on every file dialog chooses <a temporary folder>/<name> at once; the path.
    Q_INVOKABLE QString answerFileDialogs(const QString &name)
    {
        const QString path = m_files.filePath(name);
        FileDialogBackend::setFactory([path] { return new AnsweringDialog(path); });
        return path;
    }

    Q_INVOKABLE QString readText(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    Q_INVOKABLE QStringList openedUrls() const { return m_opened; }
    Q_INVOKABLE void clearOpenedUrls() { m_opened.clear(); }

public slots:
    void openUrl(const QUrl &url) { m_opened.append(url.toString()); }

private:
    PickersFixture m_fixture;
    QStringList m_opened;
    QTemporaryDir m_files;
};

static void registerTableStandIn()
{
    qmlRegisterSingletonType<TableStandIn>("tms.test", 1, 0, "TableStandIn",
                                           [](QQmlEngine *, QJSEngine *) -> QObject * { return new TableStandIn; });
}
Q_COREAPP_STARTUP_FUNCTION(registerTableStandIn)

#include "tablestandin.moc"
