#pragma once

#include "server/app/servercontext.h"
#include "server/http/router.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace standin {

class AnalyticsRoutes;
class CompanySettings;
class Database;
class EventHub;
class HttpServer;
class IdempotencyCache;
class JobManager;
class MediaStore;
class Outbox;
class PasswordHasher;
class ScheduledJobRunner;
class ProtectedValueCipher;
class RecordStore;
class SaveBases;
class RequestDispatcher;
class SessionRoutes;
class SessionStore;
class TestControl;
class TokenService;
class UserStore;
class VerificationCodes;

// The whole stand-in: reads the shared secrets, opens the store in the data
// folder, seeds it, declares the routes and serves them over HTTP.
class VelquorServer : public QObject
{
    Q_OBJECT

public:
    explicit VelquorServer(const ServerOptions &options, QObject *parent = nullptr);
    ~VelquorServer() override;

    bool start(QString *error);
    quint16 port() const;
    // "http://127.0.0.1:<port>/api/app/"
    QUrl apiBaseUrl() const;
    ServerContext &context() { return m_context; }

    // Empties the store and seeds it again (the test control's reset).
    void resetData();

private:
    void installRoutes();
    void seedIfAsked();
    // The file under --seed-cache that keeps a demo store seeded by this program
    // with these secrets and settings in this hour; empty without the option.
    QString seedCachePath() const;
    // Leaves a copy of the store just seeded at `path` for the servers after this one.
    void keepSeedCopy(const QString &path) const;

    ServerContext m_context;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<ProtectedValueCipher> m_cipher;
    std::unique_ptr<PasswordHasher> m_passwords;
    std::unique_ptr<TokenService> m_tokens;
    std::unique_ptr<SessionStore> m_sessions;
    std::unique_ptr<UserStore> m_users;
    std::unique_ptr<VerificationCodes> m_codes;
    std::unique_ptr<Outbox> m_outbox;
    std::unique_ptr<EventHub> m_events;
    std::unique_ptr<JobManager> m_jobs;
    std::unique_ptr<MediaStore> m_media;
    std::unique_ptr<CompanySettings> m_settings;
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<IdempotencyCache> m_recordAnswers;
    std::unique_ptr<SaveBases> m_saveBases;
    std::unique_ptr<SessionRoutes> m_sessionRoutes;
    std::unique_ptr<TestControl> m_testControl;
    Router m_apiRouter;
    Router m_rootRouter;
    std::unique_ptr<RequestDispatcher> m_dispatcher;
    std::unique_ptr<HttpServer> m_http;
    std::unique_ptr<ScheduledJobRunner> m_jobRunner;
    QString m_demoPasswordHash;
    QByteArray m_seedCacheKey;          // what a seed depends on but the hour (hashed); empty without --seed-cache
    // The hour (UTC) the reset's kept store was seeded in.
    QDateTime m_snapshotHour;
    QTimer m_maintenanceTimer;
};

} // namespace standin
