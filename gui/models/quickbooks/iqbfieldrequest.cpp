#include "gui/models/quickbooks/iqbfieldrequest.h"

#include "gui/models/quickbooks/qbresponse.h"

IQBFieldRequest::IQBFieldRequest(QObject *parent)
    : QObject(parent)
{
}

void IQBFieldRequest::updateFromResponse(QBResponseShared response)
{
    if (!response)
        return;
    if (id.isEmpty())
        id = response->id();
    syncToken = response->value(QStringLiteral("SyncToken"));
}

QString IQBFieldRequest::entityName() const
{
    return entity;
}

namespace {

void appendEscaped(QString &out, QStringView text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'\'':
            out += QLatin1String("&apos;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
}

} // namespace

QString IQBFieldRequest::escapeXml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    appendEscaped(escaped, text);
    return escaped;
}

QString IQBFieldRequest::element(const QString &tag, const QString &value, int limit)
{
    if (value.isEmpty())
        return QString();
    return fullElement(tag, value, limit);
}

QString IQBFieldRequest::fullElement(const QString &tag, const QString &value, int limit)
{
    const QStringView text = limit < 0 ? QStringView(value) : QStringView(value).left(limit);
    QString out;
    out.reserve(2 * tag.size() + text.size() + text.size() / 8 + 5);
    out += QLatin1Char('<');
    out += tag;
    out += QLatin1Char('>');
    appendEscaped(out, text);
    out += QLatin1String("</");
    out += tag;
    out += QLatin1Char('>');
    return out;
}
