#pragma once

#include "server/app/clock.h"
#include "server/app/serveroptions.h"

namespace standin {

class CompanySettings;
class Database;
class EventHub;
class IdempotencyCache;
class JobManager;
class MediaStore;
class Outbox;
class PasswordHasher;
class ProtectedValueCipher;
class RecordStore;
class SaveBases;
class SessionStore;
class TokenService;
class UserStore;
class VerificationCodes;

// The services route handlers reach through their RequestContext. Owned by
// VelquorServer; every service here may be used from job threads as well.
struct ServerContext
{
    ServerOptions options;
    Clock clock;
    Database *database = nullptr;
    ProtectedValueCipher *cipher = nullptr;
    PasswordHasher *passwords = nullptr;
    TokenService *tokens = nullptr;
    SessionStore *sessions = nullptr;
    UserStore *users = nullptr;
    VerificationCodes *codes = nullptr;
    Outbox *outbox = nullptr;
    EventHub *events = nullptr;
    JobManager *jobs = nullptr;
    MediaStore *media = nullptr;
    CompanySettings *settings = nullptr;
    RecordStore *records = nullptr;
    // The answers of record writes by "Idempotency-Key".
    IdempotencyCache *recordAnswers = nullptr;
    // What each session last read of a record, which its saves are weighed against.
    SaveBases *saveBases = nullptr;
};

} // namespace standin
