#pragma once

#include "gui/models/quickbooks/iqbfieldrequest.h"

// A lookup or list query of one entity kind: one record by id or by name, or all.
// Online it is a query text in the URL, paged; on the desktop a query envelope
// that answers every match at once.
class IQBQueryFieldRequest : public IQBFieldRequest
{
public:
    explicit IQBQueryFieldRequest(QObject *parent);
    IQBQueryFieldRequest(int startPosition, int maxResults, QObject *parent);

    QString desktopRequest() override;
    // Always empty: the online sender sends a query with GET.
    QString onlineBody() override;
    // "query?query=" with the where text and the paging suffix, delimiters encoded.
    QString onlinePath() override;

    // Escapes a text for a quoted literal of the online query: a backslash before
    // every backslash and every apostrophe.
    static QString escapeQuery(const QString &text);

    const int startPosition;
    const int maxResults;

protected:
    // The qbXML filter elements.
    virtual QString desktopFilter() = 0;
    // The online query text without paging.
    virtual QString onlineWhere() = 0;

    // The one-condition query of table: by id, else by nameColumn when name is set, else all.
    QString selectWhere(const QString &table, const QString &nameColumn, const QString &name) const;
    // The id element, else the name element when both it and name are set, else nothing.
    QString selectFilter(const QString &idElement, const QString &nameElement, const QString &name) const;
};
