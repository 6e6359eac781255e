#pragma once

// The accounting runs against the stand-in, in both editions: the invoicing
// company with the online connection talks to the stand-in's QuickBooks Online
// books, the one with the desktop connection to the real tallyport with its
// stand-in request processor, which keeps a fresh company file for every case.

#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/quickbooks/iqbfieldrequest.h"
#include "gui/models/quickbooks/qbrequestprocessor.h"
#include "gui/tools/quickbooks/iqbprocessor.h"
#include "gui/tools/quickbooks/quickbooksconfig.h"
#include "temporaryhome.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

class QBRunFixture
{
public:
    // What one run of a processor reported.
    struct Run
    {
        QList<int> initialized;
        QList<uint> handled;
        int finished = 0;
        QStringList errors;
        // finished() came before the start call returned.
        bool finishedAtOnce = false;
    };

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    QList<StandInServer::Header> admin;
    uint onlineCompany = 0;
    uint desktopCompany = 0;
    QString realm;

    // Once per program: the stand-in, the companies of the two editions, the proxy.
    bool start()
    {
        home = std::make_unique<TemporaryHome>();
        server = std::make_unique<StandInServer>();
        if (!server->isRunning())
            return false;
        prepareClientFor(*server);
        admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                             server->demoPassword(),
                                                             QLatin1String(StandInServer::kFreightTenant)));
        admin.append(StandInServer::Header("Content-Type", "application/json"));
        const QJsonArray providers =
            server->call("GET", QStringLiteral("quickbooks-providers/list"), {}, admin).object().value("items").toArray();
        for (const QJsonValue &provider : providers) {
            const QJsonObject row = provider.toObject();
            const uint company = uint(row.value("companyId").toInteger());
            if (row.value("type").toString() == QLatin1String("Online")) {
                onlineCompany = company;
                m_providerId = QString::number(row.value("id").toInteger());
            } else {
                desktopCompany = company;
            }
        }
        realm = server->call("GET", QStringLiteral("quickbooks-providers/%1/token").arg(m_providerId), {}, admin)
                    .object().value("realmId").toString();
        qputenv("VELQUOR_QBO_HOST", server->host().toUtf8());
        qputenv("VELQUOR_QBO_SANDBOX_HOST", server->host().toUtf8());
        qputenv("VELQUOR_TALLYPORT", TMS_TALLYPORT_PATH);
        return onlineCompany != 0 && desktopCompany != 0 && !realm.isEmpty() && m_books.isValid();
    }

    // Before every case: a signed-in session, no scripts, an empty journal and an
    // empty company file for the desktop company.
    bool startCase()
    {
        session.reset();
        session = std::make_unique<ClientSession>(*server);
        if (!session->signIn(*server))
            return false;
        server->clearScripts();
        server->clearJournal();
        m_scriptLines.clear();
        checkReferences(false);
        const QString file = m_books.filePath(QStringLiteral("company-%1.qbw").arg(++m_cases));
        QFile companyFile(file);
        if (!companyFile.open(QIODevice::WriteOnly))
            return false;
        ConfigurationManager::instance().setLocalValue(QStringLiteral("QuickBooksCompanyFile_%1").arg(desktopCompany), file);
        return true;
    }

    uint company(bool online) const { return online ? onlineCompany : desktopCompany; }

    // The cases build their export rows from made-up QuickBooks ids, which both
    // editions' books would refuse as references to records they do not hold: each
    // case starts with that check off, and a case about what QuickBooks refuses
    // switches it on (for the proxy's script and the online books alike).
    void checkReferences(bool checked)
    {
        m_referencesChecked = checked;
        scriptProxy(m_scriptLines);
        server->call("POST", QStringLiteral("/test-control/quickbooks-online/references"),
                     QJsonDocument(QJsonObject{{"realmId", realm}, {"checked", checked}}).toJson());
    }

    // The stand-in request processor's script (see tallyport/standinscript.h);
    // "keep" is always added, so keptRequest() gives the last request.
    void scriptProxy(const QStringList &lines)
    {
        m_scriptLines = lines;
        const QString path = m_books.filePath(QStringLiteral("proxy-script.txt"));
        QFile script(path);
        if (script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QStringList all = lines + QStringList{QStringLiteral("keep ") + keptPath()};
            if (!m_referencesChecked)
                all << QStringLiteral("references unchecked");
            script.write(all.join(QLatin1Char('\n')).toUtf8());
            script.write("\n");
        }
        QFile::remove(keptPath());
        QFile::remove(logPath());
        qputenv("TALLYPORT_STANDIN_SCRIPT", QFile::encodeName(path));
    }
    // The calls the proxy's request processor received since scriptProxy, when
    // the script logged them to logPath() ("log <path>"): one line each.
    QStringList proxyCalls() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                              : QStringList();
    }
    QString logPath() const { return m_books.filePath(QStringLiteral("proxy-calls.log")); }
    QString filePath(const QString &name) const { return m_books.filePath(name); }
    // The last qbXML request the desktop proxy received.
    QString keptRequest() const
    {
        QFile file(keptPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The text of the first element of that name in a qbXML text; a null text when none.
    static QString element(const QString &xml, const QString &name)
    {
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
                return reader.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        return {};
    }
    // The JSON bodies QuickBooks Online received for an entity ("vendor"), oldest first.
    QList<QJsonObject> onlineBodies(const QString &entity) const
    {
        QList<QJsonObject> bodies;
        for (const QJsonValue &entry : server->journal(QStringLiteral("/v3/company/%1/%2").arg(realm, entity), "POST"))
            bodies.append(StandInServer::bodyOf(entry));
        return bodies;
    }

    // Starts the run and waits for its finished().
    static Run run(IQBProcessor &processor, const std::function<void()> &startRun, int timeoutMs = 60000)
    {
        Run run;
        QObject context;
        QObject::connect(&processor, &IQBProcessor::initialized, &context, [&run](int n) { run.initialized.append(n); });
        QObject::connect(&processor, &IQBProcessor::handled, &context, [&run](uint id) { run.handled.append(id); });
        QObject::connect(&processor, &IQBProcessor::finished, &context, [&run] { ++run.finished; });
        startRun();
        run.finishedAtOnce = run.finished > 0;
        if (run.finished == 0) {
            QSignalSpy finished(&processor, &IQBProcessor::finished);
            finished.wait(timeoutMs);
        }
        // A second finished() would come on a later pass.
        QCoreApplication::processEvents();
        run.errors = processor.errors();
        return run;
    }

    // A request sent through the request processor with the company's loaded
    // connection; the answer, null when none came.
    QBResponseShared send(uint companyId, IQBFieldRequest *request, QString *error = nullptr) const
    {
        QuickBooksConfig config;
        QSignalSpy loaded(&config, &QuickBooksConfig::finished);
        config.load(companyId);
        if (!loaded.wait(20000) || !loaded.constFirst().constFirst().toString().isEmpty())
            return {};
        QBRequestProcessor processor;
        QSignalSpy answered(&processor, &QBRequestProcessor::finished);
        processor.process(&config, request);
        if (!answered.wait(30000))
            return {};
        if (error)
            *error = processor.error();
        return answered.constFirst().constFirst().value<QBResponseShared>();
    }

    // Records of the QuickBooks Online books ("Vendor", online JSON), each with a
    // new Id; replace empties the entity's list first. Their Ids, in order.
    QStringList putOnline(const QString &entity, const QJsonArray &records, bool replace = true) const
    {
        server->call("POST", QStringLiteral("/test-control/quickbooks-online"),
                     QJsonDocument(QJsonObject{{"realmId", realm}, {"entity", entity}, {"records", records}, {"replace", replace}})
                         .toJson());
        const QJsonArray all = server->call("GET", QStringLiteral("/v3/company/%1/query?query=%2")
                                                       .arg(realm, QString::fromLatin1(QUrl::toPercentEncoding(
                                                                       QStringLiteral("SELECT * FROM %1 MAXRESULTS 1000").arg(entity)))),
                                            {}, {{"Authorization", "Bearer " + onlineToken().toUtf8()}})
                                    .object().value("QueryResponse").toObject().value(entity).toArray();
        QStringList ids;
        for (qsizetype i = all.size() - records.size(); i < all.size(); ++i)
            ids.append(all.at(i).toObject().value("Id").toString());
        return ids;
    }
    QString onlineToken() const
    {
        return server->call("GET", QStringLiteral("quickbooks-providers/%1/token").arg(m_providerId), {}, admin)
            .object().value("token").toString();
    }

    // A new record of the collection, made through the REST API; its id.
    uint create(const QString &collection, const QJsonObject &record) const
    {
        return uint(server->call("POST", collection, QJsonDocument(record).toJson(), admin).object().value("id").toInteger());
    }
    // The company's links of the item type: record id -> accounting id.
    QHash<uint, QString> links(int itemType, uint companyId) const
    {
        QHash<uint, QString> found;
        const QJsonArray items = server->call("GET", QStringLiteral("quickbooks/list?limit=0"), {}, admin)
                                     .object().value("items").toArray();
        for (const QJsonValue &item : items) {
            const QJsonObject link = item.toObject();
            if (link.value("itemType").toInt() == itemType && uint(link.value("companyId").toInteger()) == companyId)
                found.insert(uint(link.value("itemId").toInteger()), link.value("qbListId").toString());
        }
        return found;
    }

private:
    QString keptPath() const { return m_books.filePath(QStringLiteral("kept-request.xml")); }

    QTemporaryDir m_books;
    QString m_providerId;
    int m_cases = 0;
    bool m_referencesChecked = true;
    QStringList m_scriptLines;
};
