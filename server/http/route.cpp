/*
 * Splits a route's pattern once, when the route is made, and notes its literal count and wildcard
 * so that the router can match and rank without parsing.
 */
#include "server/http/route.h"

namespace standin {

Route::Route(QByteArrayList methods, const QString &pattern, RouteHandler handler)
    : m_methods(std::move(methods)),
      m_pattern(pattern),
      m_segments(pattern.split(u'/', Qt::SkipEmptyParts)),
      m_handler(std::move(handler))
{
    for (const QString &s : m_segments) {
        // "jobs/:queue/:id/result" counts two literals, "*record/photo" one.
        if (!s.startsWith(u':') && !s.startsWith(u'*'))
            ++m_literals;
    }
    m_wildcard = pattern.contains(u'*');
}

} // namespace standin
