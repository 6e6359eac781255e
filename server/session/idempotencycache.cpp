#include "server/session/idempotencycache.h"

namespace standin {

namespace {

constexpr int kMaxEntries = 20000;

QByteArray entryKey(const QString &key, const QByteArray &subject)
{
    return key.toUtf8() + '\n' + subject;
}

} // namespace

std::optional<QJsonObject> IdempotencyCache::find(const QString &key, const QByteArray &subject, qint64 now) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.constFind(entryKey(key, subject));
    if (it == m_entries.constEnd() || it->expires <= now)
        return std::nullopt;
    return it->answer;
}

void IdempotencyCache::put(const QString &key, const QByteArray &subject, const QJsonObject &answer, qint64 now)
{
    QMutexLocker lock(&m_mutex);
    if (m_entries.size() >= kMaxEntries) {
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = it->expires <= now ? m_entries.erase(it) : std::next(it);
        if (m_entries.size() >= kMaxEntries)
            m_entries.clear();
    }
    m_entries.insert(entryKey(key, subject), {answer, now + kLifetimeSeconds});
}

void IdempotencyCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

} // namespace standin
