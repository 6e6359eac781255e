/*
 * Builds the server in one fixed sequence and takes it apart again. start() reads the secrets,
 * opens the database, constructs the services and hangs plain pointers to them in m_context,
 * through which routes and jobs reach them; then it prepares the record tables, seeds, fills the
 * two routers and opens the socket last. A failed step makes start() return false with a message,
 * and what was built by then is left to the destructor. resetData() brings the same store back to
 * its seeded state while the server runs, and shares seedIfAsked() with start(). A seeded store
 * can be reused in two ways: from a file in the seed cache folder, or from the snapshot kept
 * between resets.
 */
#include "server/app/velquorserver.h"

#include "server/analytics/analyticsroutes.h"
#include "server/app/requestdispatcher.h"
#include "server/attachments/attachmentroutes.h"
#include "server/chat/chatroutes.h"
#include "server/texts/textmessageroutes.h"
#include "server/catalogue/stockledger.h"
#include "server/catalogue/stockorderroutes.h"
#include "server/catalogue/workorderroutes.h"
#include "server/catalogue/staffusers.h"
#include "server/catalogue/accountingroutes.h"
#include "server/catalogue/fleetcollections.h"
#include "server/catalogue/quickbooksonlineroutes.h"
#include "server/providers/providersignins.h"
#include "server/providers/emailaccounts.h"
#include "server/catalogue/settlementdocumentroutes.h"
#include "server/catalogue/tablecatalogue.h"
#include "server/catalogue/locationroutes.h"
#include "server/catalogue/safetycollections.h"
#include "server/dashboard/dashboardroutes.h"
#include "server/dashboard/orderfigures.h"
#include "server/config/configcollections.h"
#include "server/crashreports/crashreportroutes.h"
#include "server/events/eventhub.h"
#include "server/events/eventroutes.h"
#include "server/filters/filterregistry.h"
#include "server/imports/importroutes.h"
#include "server/http/apierror.h"
#include "server/http/httpserver.h"
#include "server/invoicing/invoicingroutes.h"
#include "server/invoicing/invoicingstatusroutes.h"
#include "server/jobs/jobmanager.h"
#include "server/jobs/jobroutes.h"
#include "server/media/mediaroutes.h"
#include "server/media/mediastore.h"
#include "server/notifications/notificationroutes.h"
#include "server/orders/orderroutes.h"
#include "server/orders/ordersubrecordroutes.h"
#include "server/orders/movementeditroutes.h"
#include "server/quickbooks/quickbooksroutes.h"
#include "server/outbox/emailroutes.h"
#include "server/outbox/outbox.h"
#include "server/catalogue/providercollections.h"
#include "server/maps/maproutes.h"
#include "server/maps/maptileroutes.h"
#include "server/maps/trackingapproutes.h"
#include "server/loadboards/loadboardroutes.h"
#include "server/loadboards/truckpostingroutes.h"
#include "server/planning/planningroutes.h"
#include "server/pickers/pickerroutes.h"
#include "server/records/changelogroutes.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/documenttyperoutes.h"
#include "server/records/savebases.h"
#include "server/records/recordroutes.h"
#include "server/records/recordstore.h"
#include "server/reports/expensereportroutes.h"
#include "server/reports/fleetreportroutes.h"
#include "server/reports/iftareportroutes.h"
#include "server/reports/reportroutes.h"
#include "server/scheduling/scheduledjobroutes.h"
#include "server/scheduling/scheduledjobrunner.h"
#include "server/settlements/driversettlementsave.h"
#include "server/settlements/settlementrecordroutes.h"
#include "server/settlements/nacharoutes.h"
#include "server/settlements/payeepreparationroutes.h"
#include "server/settlements/settlementpreparationroutes.h"
#include "server/settlements/settlementroutes.h"
#include "server/search/searchroutes.h"
#include "server/security/passwordhasher.h"
#include "server/security/protectedvaluecipher.h"
#include "server/security/sharedsecrets.h"
#include "server/seed/demoseed.h"
#include "server/session/idempotencycache.h"
#include "server/session/policypages.h"
#include "server/session/sessionroutes.h"
#include "server/session/sessionstore.h"
#include "server/session/tokenservice.h"
#include "server/session/userstore.h"
#include "server/session/verificationcodes.h"
#include "server/settings/companysettings.h"
#include "server/settings/settingsroutes.h"
#include "server/storage/database.h"
#include "server/storage/schema.h"
#include "server/testcontrol/testcontrol.h"
#include "server/dispatch/dispatchroutes.h"
#include "server/edi/ediroutes.h"
#include "server/expresscodes/expresscoderoutes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace standin {

// Keeps the options and nothing more: folders, database and socket wait for start(), so port()
// answers 0 until then.
VelquorServer::VelquorServer(const ServerOptions &options, QObject *parent)
    : QObject(parent)
{
    m_context.options = options;
}

VelquorServer::~VelquorServer()
{
    // Connections go first, then the work on worker threads and the jobs that
    // might still publish events.
    m_http.reset();
    // The handler given to m_http calls m_dispatcher through this object, so the dispatcher may go
    // once the server that calls it is gone, not before.
    m_dispatcher.reset();
    // The job manager was built on a reference to *m_events and must go before the hub does.
    m_jobs.reset();
    // What is left is destroyed after this body in reverse order of declaration. m_database is
    // declared ahead of the services built on it, so it outlives them; keep it there when adding
    // members.
    m_events.reset();
}

// The steps follow their dependencies, so moving one usually breaks a later one. `error` must not
// be null: failures are written through it.
bool VelquorServer::start(QString *error)
{
    const ServerOptions &options = m_context.options;

    SharedSecrets secrets;
    if (!secrets.load(options.secretsPath, error))
        return false;
    m_cipher = std::make_unique<ProtectedValueCipher>(secrets.constant(), secrets.suffix());
    if (!options.seedCacheFolder.isEmpty()) {
        // A store seeded by another build, with other secrets (its secrets are
        // enciphered with them), another demo password or other settings is
        // another file; seedCachePath() adds the hour.
        const QFileInfo program(QCoreApplication::applicationFilePath());
        QByteArray key;
        // QDataStream writes strings and byte arrays with their lengths, so neighbouring values
        // cannot run together: "ab" then "c" gives other bytes than "a" then "bc". The program's
        // size and modification time make a rebuilt binary at the same path count as another
        // build.
        QDataStream stream(&key, QIODevice::WriteOnly);
        stream << program.absoluteFilePath() << program.size() << program.lastModified().toMSecsSinceEpoch()
               << secrets.constant() << secrets.suffix() << options.seedSettings() << qgetenv("TZ");
        // Hashing gives a key of 32 bytes that does not show the secrets. An empty key is how
        // seedCachePath() knows that no cache folder was given.
        m_seedCacheKey = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    }

    // mkpath() also succeeds when the folder exists, so a restart on old data passes here.
    if (!QDir().mkpath(options.dataFolder)) {
        *error = QStringLiteral("Cannot create the data folder %1.").arg(options.dataFolder);
        return false;
    }
    QByteArray signingKey;
    // Needs the folder made above, since the key is kept in it.
    if (!TokenService::loadOrCreateKey(options.dataFolder, &signingKey, error))
        return false;

    m_database = std::make_unique<Database>(QDir(options.dataFolder).filePath(QStringLiteral("velquor.sqlite")));
    if (!m_database->open(Schema::migrations(), error))
        return false;

    m_passwords = std::make_unique<PasswordHasher>();
    m_tokens = std::make_unique<TokenService>(signingKey, m_context.clock, options.tokenLifetimeSeconds);
    m_sessions = std::make_unique<SessionStore>(*m_database, m_context.clock);
    // Pruned once at the start and then hourly, so a server that runs for less than an hour at a
    // time still prunes.
    m_sessions->prune();
    m_maintenanceTimer.setInterval(3600 * 1000);
    // The timer is declared after m_sessions and therefore destroyed before it, so it cannot fire
    // on a store that is gone.
    connect(&m_maintenanceTimer, &QTimer::timeout, this, [this] { m_sessions->prune(); });
    m_maintenanceTimer.start();
    m_users = std::make_unique<UserStore>(*m_database);
    m_codes = std::make_unique<VerificationCodes>(*m_database, m_context.clock);
    m_outbox = std::make_unique<Outbox>(*m_database, m_context.clock, !options.testControl);
    m_events = std::make_unique<EventHub>(*m_database, m_context.clock, options.keepAliveMs);
    // Takes the hub by reference, so the hub has to exist first.
    m_jobs = std::make_unique<JobManager>(*m_events);
    m_media = std::make_unique<MediaStore>(*m_database);
    m_settings = std::make_unique<CompanySettings>(*m_database);

    // The context holds plain pointers; this object keeps the ownership. The records,
    // recordAnswers and saveBases pointers follow below, and they must be set before seeding,
    // which works through the context.
    m_context.database = m_database.get();
    m_context.cipher = m_cipher.get();
    m_context.passwords = m_passwords.get();
    m_context.tokens = m_tokens.get();
    m_context.sessions = m_sessions.get();
    m_context.users = m_users.get();
    m_context.codes = m_codes.get();
    m_context.outbox = m_outbox.get();
    m_context.events = m_events.get();
    m_context.jobs = m_jobs.get();
    m_context.media = m_media.get();
    m_context.settings = m_settings.get();

    // The generic collections: declared once, their tables brought up to date.
    TableCatalogue::declare(CollectionCatalogue::instance());
    // The catalogue is filled before the store is built on it. It must declare "orders", because
    // the schema found under that name is used directly a few lines on.
    m_records = std::make_unique<RecordStore>(*m_database, CollectionCatalogue::instance(), FilterRegistry::instance());
    try {
        m_records->ensureTables();
        OrderFigures::install(*m_database, CollectionCatalogue::instance().find(QStringLiteral("orders"))->storageTable());
    } catch (const std::exception &) {
        *error = QStringLiteral("Cannot prepare the record tables (see the log above).");
        return false;
    }
    m_context.records = m_records.get();
    m_recordAnswers = std::make_unique<IdempotencyCache>();
    m_context.recordAnswers = m_recordAnswers.get();
    m_saveBases = std::make_unique<SaveBases>();
    m_context.saveBases = m_saveBases.get();

    // Seeding waits until the context is complete and comes before the socket opens, so no request
    // meets a half-seeded store. The ApiError handler stands first because its message can be
    // passed on; for other exceptions the caller is sent to the log.
    try {
        seedIfAsked();
    } catch (const ApiError &refused) {
        *error = QStringLiteral("Cannot seed the store: %1").arg(refused.message());
        return false;
    } catch (const std::exception &) {
        *error = QStringLiteral("Cannot seed the store (see the log above).");
        return false;
    }

    // Without the option m_testControl stays null. The dispatcher is handed that null below, and
    // resetData() tests for it.
    if (options.testControl)
        m_testControl = std::make_unique<TestControl>(m_context, [this] { resetData(); });
    QuickBooksOnlineRoutes::setDemoBooks(options.seed == QLatin1String("demo"));
    installRoutes();
    m_jobRunner = std::make_unique<ScheduledJobRunner>(m_context);
    m_jobRunner->start();
    // The routers are filled by now, and the dispatcher must exist before m_http gets a handler
    // that calls it.
    m_dispatcher = std::make_unique<RequestDispatcher>(m_context, m_apiRouter, m_rootRouter, m_testControl.get());

    m_http = std::make_unique<HttpServer>();
    HttpLimits limits;
    limits.maxBodyBytes = options.maxBodyBytes;
    limits.maxConnections = options.maxConnections;
    limits.headTimeoutMs = options.headTimeoutMs;
    limits.bodyTimeoutMs = options.bodyTimeoutMs;
    m_http->setLimits(limits);
    // Limits and handler are set before start(), so the first connection already finds both. The
    // lambda captures `this`, which is why the destructor drops m_http first.
    m_http->setHandler([this](HttpConnection &connection, Request &&request) {
        m_dispatcher->dispatch(connection, std::move(request));
    });
    // The last step that can fail: whoever manages to connect meets a server with its routes, data
    // and jobs in place.
    if (!m_http->start(options.host, options.port)) {
        *error = QStringLiteral("Cannot listen on %1:%2: %3")
                     .arg(options.host.toString())
                     .arg(options.port)
                     .arg(m_http->errorString());
        return false;
    }
    // The port taken when any was asked for, for the routes that name this server.
    m_context.options.port = m_http->serverPort();
    return true;
}

// Each module adds its paths to the API router, the root router or both. SessionRoutes is held as
// an object because resetData() has to clear its state; the others are installed through class
// functions. This runs once, from start(); a reset leaves the routes as they are.
void VelquorServer::installRoutes()
{
    m_sessionRoutes = std::make_unique<SessionRoutes>();
    m_sessionRoutes->install(m_apiRouter);
    EventRoutes::install(m_apiRouter);
    JobRoutes::install(m_apiRouter);
    SettingsRoutes::install(m_apiRouter);
    AnalyticsRoutes::install(m_apiRouter, m_rootRouter);
    MediaRoutes::install(m_apiRouter);
    RecordRoutes::install(m_apiRouter);
    AttachmentRoutes::install(m_apiRouter);
    ConfigCollections::install(m_apiRouter);
    FleetCollections::install(m_apiRouter);
    DocumentTypeRoutes::install(m_apiRouter);
    ChangeLogRoutes::install(m_apiRouter);
    PickerRoutes::install(m_apiRouter);
    LoadBoardRoutes::install(m_apiRouter);
    PlanningRoutes::install(m_apiRouter);
    ProviderCollections::install(m_apiRouter);
    MapRoutes::install(m_apiRouter, m_rootRouter);
    TrackingAppRoutes::install(m_rootRouter);
    MapTileRoutes::install(m_rootRouter);
    OrderRoutes::install(m_apiRouter);
    EdiRoutes::install(m_apiRouter);
    OrderSubrecordRoutes::install(m_apiRouter);
    MovementEditRoutes::install(m_apiRouter);
    NotificationRoutes::install(m_apiRouter);
    SearchRoutes::install(m_apiRouter);
    ScheduledJobRoutes::install(m_apiRouter);
    ChatRoutes::install(m_apiRouter);
    TextMessageRoutes::install(m_apiRouter);
    EmailRoutes::install(m_apiRouter);
    CrashReportRoutes::install(m_rootRouter);
    PolicyPages::install(m_rootRouter);
    DashboardRoutes::install(m_apiRouter);
    ImportRoutes::install(m_apiRouter);
    ReportRoutes::install(m_apiRouter);
    FleetReportRoutes::install(m_apiRouter);
    IftaReportRoutes::install(m_apiRouter);
    ExpenseReportRoutes::install(m_apiRouter);
    QuickBooksOnlineRoutes::install(m_apiRouter, m_rootRouter);
    ProviderSignIns::install(m_apiRouter, m_rootRouter);
    EmailAccounts::install(m_apiRouter);
    StaffUsers::install(m_apiRouter);
    SettlementRoutes::install(m_apiRouter);
    SettlementPreparationRoutes::install(m_apiRouter);
    PayeePreparationRoutes::install(m_apiRouter);
    NachaRoutes::install(m_apiRouter, m_rootRouter);
    DriverSettlementSave::install(m_apiRouter);
    SettlementRecordRoutes::install(m_apiRouter);
    SettlementDocumentRoutes::install(m_apiRouter);
    LocationRoutes::install(m_apiRouter);
    SafetyCollections::install(m_apiRouter);
    StockLedger::install(m_apiRouter);
    WorkOrderRoutes::install(m_apiRouter);
    StockOrderRoutes::install(m_apiRouter);
    DispatchRoutes::install(m_apiRouter);
    ExpressCodeRoutes::install(m_apiRouter);
    AccountingRoutes::install(m_apiRouter);
    InvoicingRoutes::install(m_apiRouter);
    InvoicingStatusRoutes::install(m_apiRouter);
    QuickBooksRoutes::install(m_apiRouter);
}

// Fills an empty store with the demo, from a cached copy if there is one, otherwise by DemoSeed. A
// store that already holds data is left alone, so a restart does not overwrite it; resetData()
// gets past this test by emptying the store first.
void VelquorServer::seedIfAsked()
{
    if (m_context.options.seed != QLatin1String("demo") || !DemoSeed::isEmpty(m_context))
        return;
    // Worked out once and used again after seeding, so a seed that runs across the end of an hour
    // is filed under the hour in which it began.
    const QString cached = seedCachePath();
    if (!cached.isEmpty() && QFileInfo::exists(cached)) {
        if (m_database->restoreCopy(cached)) {
            // The tables were replaced underneath these caches, so what they read before no longer
            // counts.
            m_users->clearCache();
            m_settings->clearCache();
            return;
        }
        // Seeded over below.
        qWarning("The kept seed %s cannot be read; seeding anew.", qPrintable(cached));
        // The bad file has to go, because QFile::rename() in keepSeedCopy() does not replace an
        // existing file.
        QFile::remove(cached);
    }
    // The hash is kept for later resets, so the first real seeding alone pays for it. A restore
    // from the cache returns above and does not need it.
    if (m_demoPasswordHash.isEmpty())
        m_demoPasswordHash = m_passwords->hash(m_context.options.demoPassword);
    try {
        DemoSeed::apply(m_context, m_demoPasswordHash);
    } catch (...) {
        // The seed was rolled back: forget what the caches read during it.
        m_users->clearCache();
        m_settings->clearCache();
        // Passed on to the caller: start() turns it into its error message, while resetData() lets
        // it through.
        throw;
    }
    // On success too: an entry read while the seed was under way may be older than what the seed
    // wrote in the end.
    m_users->clearCache();
    m_settings->clearCache();
    // Reached after a fresh seed; a restored copy has already returned above.
    if (!cached.isEmpty())
        keepSeedCopy(cached);
}

// The hour is a count of whole hours since 1970, cut by integer division: seconds 7200 to 10799
// give 2, and 10800 gives 3 and with it another file. The name is the first 32 hex digits, or 128
// bits, of the hash.
QString VelquorServer::seedCachePath() const
{
    if (m_seedCacheKey.isEmpty())
        return {};
    // The demo's dates are written relative to now: each hour has its own copy.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(m_seedCacheKey);
    hash.addData(QByteArray::number(m_context.clock.nowSeconds() / 3600));
    const QByteArray name = hash.result().toHex().left(32);
    return QDir(m_context.options.seedCacheFolder)
        .filePath(QStringLiteral("demo-%1.sqlite").arg(QString::fromLatin1(name)));
}

// Keeping the copy is a convenience: when the folder cannot be made or writeCopy() throws an
// ApiError, a warning is logged and the server goes on with the store it has.
void VelquorServer::keepSeedCopy(const QString &path) const
{
    // Written whole under a name of its own, then renamed: a server that starts
    // meanwhile finds either no copy or a complete one. When two write one,
    // the first rename wins; they hold the same.
    const QString part = path + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    // Clears what an earlier process with the same id may have left behind.
    QFile::remove(part);
    if (!QDir().mkpath(m_context.options.seedCacheFolder)) {
        qWarning("Cannot create the seed cache folder %s.", qPrintable(m_context.options.seedCacheFolder));
        return;
    }
    try {
        m_database->writeCopy(part);
    } catch (const ApiError &) {
        qWarning("Cannot keep the seeded store in %s (see the log above).", qPrintable(part));
        QFile::remove(part);
        return;
    }
    // rename() fails when `path` exists, which is what lets the first writer win; the later one
    // then drops its own part file.
    if (!QFile::rename(part, path))
        QFile::remove(part);
}

// The order matters. Jobs are cancelled and event streams closed first, then the memory that
// refers to old rows is emptied, then the clock is put right, and after that the store itself is
// replaced.
void VelquorServer::resetData()
{
    m_jobs->cancelAll();
    m_events->closeAll();
    m_users->clearCache();
    m_settings->clearCache();
    m_sessions->clearMemory();
    m_sessionRoutes->clear();
    m_recordAnswers->clear();
    m_saveBases->clear();
    QuickBooksOnlineRoutes::clear();
    TruckPostingRoutes::clear();
    ImportRoutes::clearUploads();
    // Set back before the hour is worked out: a test may have shifted or frozen the clock, and the
    // hour as well as the seeded dates are taken from it.
    m_context.clock.setOffsetSeconds(0);
    m_context.clock.freeze(false);
    if (m_testControl) {
        m_testControl->journal().clear();
        m_testControl->clearScripts();
    }
    // The seeded store is kept after the first reset and put back from then on
    // (a tenth of the time of seeding again), until the hour changes: the demo's
    // dates are written relative to now.
    const QDateTime hour = QDateTime::fromSecsSinceEpoch(m_context.clock.nowSeconds() / 3600 * 3600, Qt::UTC);
    // The hour is cut down, so 14:37:20 counts as 14:00:00. m_snapshotHour starts out invalid and
    // equals no real hour, so the first reset goes on to seed.
    if (hour == m_snapshotHour && m_database->restoreSnapshot()) {
        m_users->clearCache();
        m_settings->clearCache();
        return;
    }
    m_database->dropSnapshot();
    // Emptying the store is what makes seedIfAsked() seed again. Without the demo option the
    // snapshot taken below is that of the empty store.
    m_database->clearAll();
    seedIfAsked();
    m_database->keepSnapshot();
    // Written last, so a seeding that threw does not mark its hour as kept.
    m_snapshotHour = hour;
}

// The port actually bound, which differs from the one asked for when that was 0.
quint16 VelquorServer::port() const
{
    return m_http ? m_http->serverPort() : 0;
}

QUrl VelquorServer::apiBaseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_context.options.host.toString());
    url.setPort(port());
    url.setPath(QStringLiteral("/api/app/"));
    return url;
}

} // namespace standin

#include "moc_velquorserver.cpp"
