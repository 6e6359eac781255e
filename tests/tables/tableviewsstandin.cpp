#include "../pickers/pickersfixture.h"
#include "core/rights/rightschecker.h"
#include "gui/models/comments/commentslisthttpmodel.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/files/photoshttpmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/tablesfactory.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlEngine>

#include <memory>

// What the table view page tests use: a local table with a column of each search
// widget's kind, and the stand-in (started on first use, signed in as the
// administrator) with record tables bound to demo records and its request journal.
//   TableViews.sampleTable()              columns: id, name, amount, miles, percent, phone, status, files, created
//   TableViews.list("drivers")            a catalogue list of the stand-in
//   TableViews.filters("drivers/list")    the filter of each list request so far
class TableViewsStandIn : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE bool ready()
    {
        return fixture().ready();
    }

    Q_INVOKABLE QObject *sampleTable()
    {
        constexpr int shown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;
        auto *columns = new ColumnsModel;
        const auto add = [columns](int id, const char *title, const char *name, int type, int precision, int flags) {
            columns->append(new SqlTableColumn(id, QString::fromUtf8(title), QString::fromUtf8(name), 100, flags,
                                               Qt::AlignLeft, type, precision));
        };
        add(0, "ID", "id", SqlTableColumn::Integer, 0, shown);
        add(1, "Name", "name", SqlTableColumn::None, 0, shown);
        add(2, "Amount", "amount", SqlTableColumn::Money, 3, shown);
        add(3, "Miles", "miles", SqlTableColumn::Double, 1, shown);
        add(4, "Percent", "percent", SqlTableColumn::Percent, 3, shown);
        add(5, "Phone", "phone", SqlTableColumn::PhoneNumberWithExtension, 0, shown);
        add(6, "Status", "status", SqlTableColumn::OrderStatus, 0, shown);
        add(7, "Files", "fileTypes", SqlTableColumn::OrderFileType, 0, shown);
        add(8, "Created", "created", SqlTableColumn::DateTime, 0, shown | SqlTableColumn::SearchColumn);
        add(9, "Action", "actionId", SqlTableColumn::ChangeLogAction, 0, shown);
        auto *table = new TableModel(this);
        table->setColumns(columns);
        return table;
    }

    // A list of the stand-in's catalogue; the page test owns it.
    Q_INVOKABLE QObject *list(const QString &key)
    {
        if (!fixture().ready())
            return nullptr;
        return TablesFactory::model(key, nullptr, QString(), this);
    }

    // The comments of the first demo driver (the demo's commented record).
    Q_INVOKABLE QObject *driverComments()
    {
        if (!fixture().ready())
            return nullptr;
        auto *comments = new CommentsListHttpModel(QStringLiteral("driver_comments"), this);
        comments->initColumns(columns({{"ID", "id"}, {"Comments", "comments"}}));
        comments->setForeignKey(QStringLiteral("drivers"), firstId(QStringLiteral("drivers")));
        return comments;
    }

    Q_INVOKABLE QObject *truckFiles()
    {
        if (!fixture().ready())
            return nullptr;
        auto *files = new FilesListHttpModel(QStringLiteral("truck_files"), this);
        files->initColumns(columns({{"ID", "id"}, {"Name", "name"}, {"Date", "date"}}));
        files->setForeignKey(QStringLiteral("trucks"), firstId(QStringLiteral("trucks")));
        return files;
    }

    Q_INVOKABLE QObject *claimPhotos()
    {
        if (!fixture().ready())
            return nullptr;
        auto *photos = new PhotosHttpModel(QStringLiteral("claim_photos"), this);
        photos->setForeignKey(QStringLiteral("claims"), firstId(QStringLiteral("claims")));
        return photos;
    }

    // The filter (query item "search") of each GET whose path ends with `path`, oldest first.
    Q_INVOKABLE QStringList filters(const QString &path)
    {
        QStringList list;
        for (const auto &query : fixture().queries(path)) {
            QString filter;
            for (const auto &[key, value] : query) {
                if (key == QLatin1String("search"))
                    filter = value;
            }
            list.append(filter);
        }
        return list;
    }

    // The query items of each GET whose path ends with `path`, as "key=value" texts.
    Q_INVOKABLE QStringList queries(const QString &path)
    {
        QStringList list;
        for (const auto &query : fixture().queries(path)) {
            QStringList items;
            for (const auto &[key, value] : query)
                items.append(key + QLatin1Char('=') + value);
            list.append(items.join(QLatin1Char('&')));
        }
        return list;
    }

    // Requests so far whose path contains `path` (any method: "" for all).
    Q_INVOKABLE int requests(const QString &path, const QString &method = QString())
    {
        return int(fixture().server.journal(path, method.toUtf8()).size());
    }

    Q_INVOKABLE void clearJournal()
    {
        fixture().server.clearJournal();
    }

    // Scripted answers of the stand-in (server/README.md), e.g. [{"status": 500}].
    Q_INVOKABLE void script(const QString &method, const QString &path, const QVariantList &answers)
    {
        fixture().server.script(method.toUtf8(), path, QJsonArray::fromVariantList(answers));
    }

    Q_INVOKABLE void clearScripts()
    {
        fixture().server.clearScripts();
    }

    // A small PNG picture, or JPEG bytes with `jpeg`.
    Q_INVOKABLE QByteArray picture(bool jpeg = false) const
    {
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(QColor(QStringLiteral("#0D98DA")));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, jpeg ? "JPG" : "PNG");
        return bytes;
    }

    Q_INVOKABLE bool isValidJson(const QString &text) const
    {
        QJsonParseError error;
        QJsonDocument::fromJson(text.toUtf8(), &error);
        return error.error == QJsonParseError::NoError;
    }

    // The signed-in user as the pages see it (type 4: administrator).
    Q_INVOKABLE void setUser(int userType, uint userId, const QList<int> &rights = {})
    {
        RightsChecker::instance().setUserType(userType);
        RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
        RightsChecker::instance().setUserId(userId);
    }

private:
    PickersFixture &fixture()
    {
        if (!m_fixture)
            m_fixture = std::make_unique<PickersFixture>();
        return *m_fixture;
    }

    QString firstId(const QString &collection)
    {
        const auto reply = fixture().server.call("GET", collection + QStringLiteral("/list?fields=id&limit=1"), {},
                                                 StandInServer::sessionHeaders(m_granted()));
        return QString::number(reply.object().value(QStringLiteral("items")).toArray().at(0)
                                   .toObject().value(QStringLiteral("id")).toInteger());
    }

    QJsonObject m_granted()
    {
        if (m_session.isEmpty())
            m_session = fixture().server.signIn(QLatin1String(StandInServer::kAdministrator),
                                                fixture().server.demoPassword(),
                                                QLatin1String(StandInServer::kFreightTenant));
        return m_session;
    }

    static ColumnsModel *columns(const QList<QPair<const char *, const char *>> &list)
    {
        constexpr int shown = SqlTableColumn::ShownByDefault | SqlTableColumn::Sortable;
        auto *model = new ColumnsModel;
        int id = 0;
        for (const auto &[title, name] : list) {
            model->append(new SqlTableColumn(id, QString::fromUtf8(title), QString::fromUtf8(name), 120, shown, 0,
                                             id == 0 ? SqlTableColumn::Integer : SqlTableColumn::None, 0));
            ++id;
        }
        return model;
    }

    std::unique_ptr<PickersFixture> m_fixture;
    QJsonObject m_session;
};

static void registerTableViewsStandIn()
{
    qmlRegisterSingletonType<TableViewsStandIn>("tms.test", 1, 0, "TableViews",
                                                [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                    return new TableViewsStandIn;
                                                });
}
Q_COREAPP_STARTUP_FUNCTION(registerTableViewsStandIn)

#include "tableviewsstandin.moc"
