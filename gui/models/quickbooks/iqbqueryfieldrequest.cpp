#include "gui/models/quickbooks/iqbqueryfieldrequest.h"

#include <QUrl>
#include <QUrlQuery>

IQBQueryFieldRequest::IQBQueryFieldRequest(QObject *parent)
    : IQBQueryFieldRequest(1, 100, parent)
{
}

IQBQueryFieldRequest::IQBQueryFieldRequest(int startPosition, int maxResults, QObject *parent)
    : IQBFieldRequest(parent)
    , startPosition(startPosition)
    , maxResults(maxResults)
{
}

QString IQBQueryFieldRequest::desktopRequest()
{
    const QString name = entityName();
    return QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?><?qbxml version=\"13.0\" ?><QBXML>"
                         "<QBXMLMsgsRq onError=\"stopOnError\"><")
        + name + QLatin1String("QueryRq>") + desktopFilter() + QLatin1String("</") + name
        + QLatin1String("QueryRq></QBXMLMsgsRq></QBXML>");
}

QString IQBQueryFieldRequest::onlineBody()
{
    return QString();
}

QString IQBQueryFieldRequest::onlinePath()
{
    const QString text =
        onlineWhere() + QStringLiteral(" STARTPOSITION %1 MAXRESULTS %2").arg(startPosition).arg(maxResults);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("query"), text);
    return QLatin1String("query?") + query.toString(QUrl::EncodeDelimiters);
}

QString IQBQueryFieldRequest::escapeQuery(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return escaped;
}

QString IQBQueryFieldRequest::selectWhere(const QString &table, const QString &nameColumn, const QString &name) const
{
    QString text = QLatin1String("SELECT * FROM ") + table;
    if (!id.isEmpty())
        text += QLatin1String(" WHERE Id='") + escapeQuery(id) + QLatin1Char('\'');
    else if (!name.isEmpty())
        text += QLatin1String(" WHERE ") + nameColumn + QLatin1String("='") + escapeQuery(name) + QLatin1Char('\'');
    return text;
}

QString IQBQueryFieldRequest::selectFilter(const QString &idElement, const QString &nameElement,
                                           const QString &name) const
{
    if (!id.isEmpty())
        return fullElement(idElement, id);
    if (!name.isEmpty() && !nameElement.isEmpty())
        return fullElement(nameElement, name);
    return QString();
}
