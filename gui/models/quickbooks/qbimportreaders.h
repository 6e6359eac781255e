#pragma once

#include "gui/models/quickbooks/qbresponse.h"

#include <QList>

class QBAccount;
class QBCustomer;
class QBVendor;
class QXmlStreamReader;

// The readers of the import: a customer, vendor or account query's answer
// becomes one new, parentless entity per record, in document order, with names
// and addresses upper-cased, phones reduced to digits and tax ids formatted as the
// service keeps them. A record without id is dropped; an answer that cannot be
// read gives fewer records, none at worst. The caller owns what is returned.
QList<QBCustomer *> readCustomers(QBResponseShared response);
QList<QBVendor *> readVendors(QBResponseShared response);
QList<QBAccount *> readAccounts(QBResponseShared response);

QList<QBCustomer *> readOnlineCustomers(const QString &text);
QList<QBCustomer *> readDesktopCustomers(const QString &text);
QList<QBVendor *> readOnlineVendors(const QString &text);
QList<QBVendor *> readDesktopVendors(const QString &text);
QList<QBAccount *> readOnlineAccounts(const QString &text);
QList<QBAccount *> readDesktopAccounts(const QString &text);

// With reader on a "ParentRef" start element: the text of its "ListID" child
// (empty when none); the reader is left on the ParentRef end element.
QString readParentRef(QXmlStreamReader &reader);
