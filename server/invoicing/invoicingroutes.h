#pragma once

#include "server/records/recordscope.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <functional>

namespace standin {

class Router;
struct ServerContext;

// Invoice submission of the invoicing page (right "accounting"):
//   GET "orders-accounting/factoring-provider?companyId=": {"provider"} of the
//   company's factoring account ("factoring-providers"), 404 without one;
//   POST "orders-accounting/factoring" {"companyId", "orderIds", "billingType",
//   "scheduledDate"?, "useDefaultDebtor"?, "paymentType"?, "deliveryType"?,
//   "paymentDate"?}: a server job that mails direct orders' invoices to the bill
//   customers (outbox kind "invoice", under the company's subject, with the order's
//   files as the company sends them) and hands factoring orders to the provider
//   (outbox kind "factoring"), one error line per refused order; with a
//   "scheduledDate" a Scheduled job of type Invoicing and action
//   InvoicingFactoring that the scheduled-job runner submits at its moment.
class InvoicingRoutes
{
public:
    // What one submission carries, checked.
    struct Submission
    {
        qint64 companyId = 0;
        QList<qint64> orderIds;
        bool factoring = true;
        bool useDefaultDebtor = false;
        QString provider;
        QJsonObject account;
        QJsonObject payment;
    };
    struct Outcome
    {
        QStringList errors;
        int sent = 0;
    };

    static void install(Router &router);

    // A whole number above 0 sent as a number or a text (an id); 0 for anything else.
    static qint64 positiveNumber(const QJsonValue &value);

    // The company's factoring account, empty when it has none.
    static QJsonObject factoringAccount(const ServerContext &server, const QString &tenant, qint64 companyId);
    // Sends the orders one by one; progress gets the percentage done and answers
    // false to stop. Refused orders give one error line each.
    static Outcome submit(const ServerContext &server, const RecordScope &scope, const ChangeAuthor &author,
                          const Submission &submission, const std::function<bool(int)> &progress);
    // A submission kept in a scheduled job's "jobParams" (the form submit reads back).
    static Submission fromJobParams(const ServerContext &server, const QString &tenant, const QJsonObject &params);
};

} // namespace standin
