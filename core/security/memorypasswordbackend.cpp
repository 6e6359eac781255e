/*
 * Answers each request from a hash, calling the callback before the method returns, so callers
 * must cope with a result that arrives inside their own call.
 */
#include "core/security/memorypasswordbackend.h"

void MemoryPasswordBackend::store(const QString &target, const Credential &credential, Done done)
{
    if (!m_available)
        return done(Status::Failed);
    m_credentials.insert(target, credential);
    done(Status::Ok);
}

void MemoryPasswordBackend::load(const QString &target, Loaded done)
{
    if (!m_available)
        return done(Status::Failed, {});
    const auto it = m_credentials.constFind(target);
    if (it == m_credentials.constEnd())
        return done(Status::NotFound, {});
    done(Status::Ok, *it);
}

void MemoryPasswordBackend::remove(const QString &target, Done done)
{
    if (!m_available)
        return done(Status::Failed);
    // Removing the same target twice gives Ok, then NotFound.
    done(m_credentials.remove(target) ? Status::Ok : Status::NotFound);
}
