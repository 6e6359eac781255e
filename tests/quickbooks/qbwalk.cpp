// The accounting runs on the command line against a running stand-in, driven as
// the client drives them: a vendor editor's QuickBooks update or unlink, and the
// vendor import as the accounting page starts it (every vendor linked for the
// company in the link map, the run's type chosen on the page).
//
//   VELQUOR_DEMO_PASSWORD=... qbwalk http://127.0.0.1:8470 admin@northwind.example northwind-freight \
//       vendor <name> <update|unlink> <invoicing company name>
//   VELQUOR_DEMO_PASSWORD=... qbwalk ... import-vendors <invoicing company name> <New|Existing|All>
//
// Run it with a display (xvfb-run -a) or QT_QPA_PLATFORM=offscreen; the desktop
// edition needs VELQUOR_TALLYPORT and the company file setting of the client's
// configuration (VELQUOR_WALK_COMPANY_FILE stores it for the company first, as
// the settings page does). Standard output, a line each: "VENDOR <id>", "COMPANY <id>",
// "QBUPDATED <true|false> <error text>", "LINK <qbListId or ->", or
// "INITIALIZED <n>", "FINISHED", "ERRORS <json>", "IMPORTED <names>".
#include "walksession.h"

#include "core/app/appinfo.h"
#include "core/network/httpmanager.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/vendors/vendormodel.h"
#include "gui/tools/quickbooks/qbimportvendorsprocessor.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kVendorLinks = 13;

// A GET through the client's network layer; its first row, or the whole JSON.
QJsonDocument get(const QString &path)
{
    HttpRequest request;
    QJsonDocument answer;
    bool done = false;
    QObject::connect(&request, &HttpRequest::finished, [&](const HttpResult &result) {
        answer = result.json;
        done = true;
    });
    request.get(path);
    WalkSession::waitFor([&] { return done; });
    return answer;
}

// The id of the first record of the list whose "name" is name; 0 when none.
uint idNamed(const QString &collection, const QString &name)
{
    const QJsonArray items = get(collection + QStringLiteral("/list?limit=0")).object().value("items").toArray();
    for (const QJsonValue &item : items) {
        if (item.toObject().value("name").toString().compare(name, Qt::CaseInsensitive) == 0)
            return uint(item.toObject().value("id").toInteger());
    }
    return 0;
}

// record id -> accounting id of the company's vendor links.
QMap<QString, QString> vendorLinks(uint company)
{
    QMap<QString, QString> links;
    for (const QJsonValue &item : get(QStringLiteral("quickbooks/list?limit=0")).object().value("items").toArray()) {
        const QJsonObject link = item.toObject();
        if (link.value("itemType").toInt() == kVendorLinks && uint(link.value("companyId").toInteger()) == company)
            links.insert(QString::number(link.value("itemId").toInteger()), link.value("qbListId").toString());
    }
    return links;
}

QString quoted(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(AppInfo::kApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(AppInfo::kOrganizationName));
    const QStringList arguments = app.arguments();
    const QByteArray password = qgetenv("VELQUOR_DEMO_PASSWORD");
    const QString command = arguments.value(4);
    const bool vendor = command == QLatin1String("vendor") && arguments.size() == 8;
    const bool import = command == QLatin1String("import-vendors") && arguments.size() == 7;
    if (password.isEmpty() || (!vendor && !import)) {
        std::fprintf(stderr,
                     "usage: VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <tenant> vendor <name> <update|unlink> <company>\n"
                     "       VELQUOR_DEMO_PASSWORD=... %s <host> <e-mail> <tenant> import-vendors <company> <type>\n",
                     argv[0], argv[0]);
        return 2;
    }
    HttpManager manager;
    HttpManager::setInstance(&manager);
    manager.setHost(arguments.at(1));
    if (WalkSession::signIn(manager, arguments.at(2), password, arguments.at(3)).isEmpty())
        return 1;

    const uint company = idNamed(QStringLiteral("companies"), arguments.at(vendor ? 7 : 5));
    WalkSession::say(QStringLiteral("COMPANY %1").arg(company));
    if (company == 0)
        return 1;
    const QString companyFile = qEnvironmentVariable("VELQUOR_WALK_COMPANY_FILE");
    if (!companyFile.isEmpty())
        QuickBooksConfig::setCompanyFile(company, companyFile);

    if (vendor) {
        const uint id = idNamed(QStringLiteral("vendors"), arguments.at(5));
        WalkSession::say(QStringLiteral("VENDOR %1").arg(id));
        if (id == 0)
            return 1;
        VendorModel model;
        bool loaded = false;
        QObject::connect(&model, &EditModel::loaded, [&] { loaded = true; });
        model.load(QString::number(id));
        if (!WalkSession::waitFor([&] { return loaded && !model.loading(); }) || !model.errorText().isEmpty()) {
            WalkSession::say(QStringLiteral("ERROR %1").arg(quoted(model.errorText())));
            return 1;
        }
        bool answered = false;
        bool success = false;
        QObject::connect(&model, &EditModel::qbUpdated, [&](bool ok) {
            answered = true;
            success = ok;
        });
        if (arguments.at(6) == QLatin1String("unlink"))
            model.unlinkQB(company);
        else
            model.updateQB(company);
        WalkSession::waitFor([&] { return answered; }, 120000);
        WalkSession::say(QStringLiteral("QBUPDATED %1 %2").arg(success ? "true" : "false", quoted(model.errorText())));
        // What the export data says of the vendor now.
        const QJsonArray rows =
            get(QStringLiteral("quickbooks/vendors-export/%1?ids=%2").arg(company).arg(id)).array();
        const QString link = rows.first().toObject().value("qbListId").toString();
        WalkSession::say(QStringLiteral("LINK %1").arg(link.isEmpty() ? QStringLiteral("-") : link));
        return success ? 0 : 3;
    }

    const QString typeName = arguments.at(6);
    const IQBProcessor::Type type = typeName == QLatin1String("Existing") ? IQBProcessor::Existing
                                    : typeName == QLatin1String("All")    ? IQBProcessor::All
                                                                          : IQBProcessor::New;
    const QMap<QString, QString> before = vendorLinks(company);
    QBImportVendorsProcessor processor;
    bool finished = false;
    QObject::connect(&processor, &IQBProcessor::initialized,
                     [](int count) { WalkSession::say(QStringLiteral("INITIALIZED %1").arg(count)); });
    QObject::connect(&processor, &IQBProcessor::finished, [&] { finished = true; });
    processor.processImport(company, before, type);
    WalkSession::waitFor([&] { return finished; }, 120000);
    WalkSession::say(QStringLiteral("FINISHED"));
    WalkSession::say(QStringLiteral("ERRORS %1").arg(QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(processor.errors())).toJson(QJsonDocument::Compact))));
    QStringList imported;
    const QMap<QString, QString> after = vendorLinks(company);
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        if (!before.contains(it.key()))
            imported.append(get(QStringLiteral("vendors/%1").arg(it.key())).object().value("name").toString());
    }
    WalkSession::say(QStringLiteral("IMPORTED %1").arg(imported.join(QStringLiteral("; "))));
    return finished && processor.errors().isEmpty() ? 0 : 3;
}
