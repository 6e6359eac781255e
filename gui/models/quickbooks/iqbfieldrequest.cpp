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

QString IQBFieldRequest::escapeXml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        case u'\'':
            escaped += QLatin1String("&apos;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        default:
            escaped += c;
        }
    }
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
    return QLatin1Char('<') + tag + QLatin1Char('>') + escapeXml(limit < 0 ? value : value.left(limit))
        + QLatin1String("</") + tag + QLatin1Char('>');
}
