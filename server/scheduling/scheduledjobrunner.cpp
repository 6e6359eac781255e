/*
 * Runs due jobs in two passes per tenant: runDue() lists the Scheduled settlement jobs and mails
 * each settlement through mailSettlement(), then hands the tenant to runInvoicing() for the
 * factoring jobs. A job's record changes and its closing status are written inside one
 * store.transaction() call. Since a finished job is no longer Scheduled, later passes do not pick
 * it up again, whether it ended well or in Error. The timer prepared in the constructor just calls
 * runDue(), and it does not tick until start() is called.
 */
#include "server/scheduling/scheduledjobrunner.h"

#include "server/app/servercontext.h"
#include "server/invoicing/invoicingroutes.h"
#include "server/outbox/outbox.h"
#include "server/records/recordaccess.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"
#include "server/storage/database.h"

#include <QJsonArray>

namespace standin {

using namespace Qt::StringLiterals;

ScheduledJobRunner::ScheduledJobRunner(ServerContext &server, QObject *parent)
    : QObject(parent)
    , m_server(server)
{
    m_timer.setInterval(1000);
    // Passing `this` as the context object ends the connection with the runner, so the lambda
    // cannot reach a destroyed object.
    connect(&m_timer, &QTimer::timeout, this, [this] { runDue(); });
}

void ScheduledJobRunner::start()
{
    m_timer.start();
}

int ScheduledJobRunner::runDue()
{
    // Without records or database a tick does nothing and reports 0. runInvoicing() dereferences
    // `records` unchecked and relies on this test.
    if (!m_server.records || !m_server.database)
        return 0;
    const RecordStore &store = *m_server.records;
    const CollectionSchema *jobs = store.catalogue().find(u"scheduled-jobs"_s);
    const CollectionSchema *settlements = store.catalogue().find(u"settlements"_s);
    if (!jobs || !settlements)
        return 0;
    // One instant serves the whole pass, for the due checks and the "emailSentDate" stamps alike.
    // A job that falls due while the pass is running waits for the next one.
    const QDateTime now = m_server.clock.now();
    int ran = 0;
    // Each tenant with a row in this table, whatever the job's status, gets one turn; the records
    // themselves are then read through a scope naming that tenant.
    const QList<QVariantList> tenants = m_server.database->rows(
        u"SELECT DISTINCT tenant_id FROM %1"_s.arg(jobs->storageTable()));
    for (const QVariantList &tenantRow : tenants) {
        RecordScope scope;
        scope.tenant = tenantRow.value(0).toString();
        scope.fixed = {{u"status"_s, u"Scheduled"_s}, {u"action"_s, u"SettlementsSending"_s}};
        ListRequest all;
        all.skipCount = true;
        for (const QJsonValue &value : store.list(*jobs, scope, all, false).items) {
            const QJsonObject job = value.toObject();
            const QDateTime due = QDateTime::fromString(job.value(u"scheduledDate"_s).toString(), Qt::ISODateWithMs);
            // A missing or unreadable date parses as invalid, so such a job is passed over and
            // stays Scheduled. A job dated exactly `now` does run.
            if (!due.isValid() || due > now)
                continue;
            // A fresh scope holding the tenant alone: `scope` also fixes "status" and "action",
            // which are conditions for picking jobs and suit neither the settlements read below
            // nor an update that changes the status itself.
            RecordScope own;
            own.tenant = scope.tenant;
            const qint64 jobId = job.value(u"id"_s).toInteger();
            QStringList failures;
            int sent = 0;
            store.transaction([&] {
                const ChangeAuthor author{0, u"Scheduler"_s};
                // Settlements are found by the "scheduledJobID" they carry, not by the ids in
                // "jobParams". A failure does not stop the loop: of three settlements with one
                // payee lacking an address, two are mailed and stamped, and the job ends in Error
                // with that one reason as its message.
                for (const QJsonObject &settlement : store.readByKey(*settlements, own, u"scheduledJobID"_s, {jobId})) {
                    const QString failure = mailSettlement(m_server, own, settlement, now, author);
                    if (failure.isEmpty())
                        ++sent;
                    else
                        failures.append(failure);
                }
                // A job that no settlement names has no failures either, so it ends Successful
                // with "0 settlement(s) sent."
                const bool ok = failures.isEmpty();
                store.update(*jobs, own, jobId,
                             {{u"status"_s, ok ? u"Successful"_s : u"Error"_s},
                              {u"resultMessage"_s, ok ? u"%1 settlement(s) sent."_s.arg(sent) : failures.join(u'\n')}},
                             author);
            });
            ++ran;
        }
        ran += runInvoicing(scope.tenant, now);
    }
    return ran;
}

// Returns an empty text on success, which is what runDue() tests for. `server.records` must be
// set, as it is dereferenced at once.
QString ScheduledJobRunner::mailSettlement(ServerContext &server, const RecordScope &scope,
                                           const QJsonObject &settlement, const QDateTime &now,
                                           const ChangeAuthor &author)
{
    const RecordStore &store = *server.records;
    QString email;
    // The first non-zero id decides the payee, in the order driver, carrier, user, and an absent
    // id reads as 0. The break ends the search even if that record is missing or has no address:
    // with driverId 0 and carrierId 12, carrier 12 is read and userId is not looked at.
    for (const auto &[key, collection] : {std::pair{u"driverId"_s, u"drivers"_s}, std::pair{u"carrierId"_s, u"carriers"_s},
                                          std::pair{u"userId"_s, u"users"_s}}) {
        const qint64 payee = settlement.value(key).toInteger();
        if (payee == 0)
            continue;
        if (const auto record = store.read(*store.catalogue().find(collection), scope, payee))
            email = record->value(u"email"_s).toString();
        break;
    }
    const qint64 id = settlement.value(u"id"_s).toInteger();
    if (email.isEmpty())
        return u"Settlement %1: the payee has no e-mail address."_s.arg(id);
    if (server.outbox)
        server.outbox->send(email, u"Settlement %1"_s.arg(id),
                            u"Your settlement %1 of %2 is ready."_s.arg(id).arg(settlement.value(u"date"_s).toString()),
                            u"settlement"_s);
    // Reached only when there is an address, so a settlement that failed above keeps whatever
    // "emailSentDate" it had.
    store.update(*store.catalogue().find(u"settlements"_s), scope, id,
                 {{u"emailSentDate"_s, now.toString(Qt::ISODateWithMs)}}, author);
    return {};
}

// Picks jobs the way runDue() does, but for the other action. Call it only after runDue()'s
// checks, which establish that the store and the jobs' schema exist.
int ScheduledJobRunner::runInvoicing(const QString &tenant, const QDateTime &now)
{
    const RecordStore &store = *m_server.records;
    const CollectionSchema &jobs = *store.catalogue().find(u"scheduled-jobs"_s);
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    RecordScope scope;
    scope.tenant = tenant;
    scope.fixed = {{u"status"_s, u"Scheduled"_s}, {u"action"_s, u"InvoicingFactoring"_s}};
    ListRequest all;
    all.skipCount = true;
    int ran = 0;
    for (const QJsonValue &value : store.list(jobs, scope, all, false).items) {
        const QJsonObject job = value.toObject();
        const QDateTime due = QDateTime::fromString(job.value(u"scheduledDate"_s).toString(), Qt::ISODateWithMs);
        if (!due.isValid() || due > now)
            continue;
        RecordScope own;
        // Unlike the scope used for settlements, this one also carries the company's time zone and
        // the instant of the pass, and submit() receives it whole.
        own.tenant = tenant;
        own.zone = RecordAccess::companyZone(m_server, tenant);
        own.now = now;
        const qint64 jobId = job.value(u"id"_s).toInteger();
        const ChangeAuthor author{0, u"Scheduler"_s};
        const InvoicingRoutes::Submission submission =
            InvoicingRoutes::fromJobParams(m_server, tenant, job.value(u"jobParams"_s).toObject());
        InvoicingRoutes::Outcome outcome;
        store.transaction([&] {
            // The orders wait for this job no longer, whatever becomes of them.
            for (const QJsonObject &order : store.readByKey(orders, own, u"scheduledJobID"_s, {jobId}))
                store.update(orders, own, order.value(u"id"_s).toInteger(), {{u"scheduledJobID"_s, QJsonValue()}}, author);
            // Factoring without an account ends here, before submit() is called, so no invoice
            // goes out and the job closes in Error naming the company.
            if (submission.factoring && submission.account.isEmpty())
                outcome.errors.append(u"Company %1 has no factoring provider."_s.arg(submission.companyId));
            else
                outcome = InvoicingRoutes::submit(m_server, own, author, submission, [](int) { return true; });
            // A single error turns the whole job to Error. The message then holds the error texts,
            // one per line, and leaves out how many invoices were sent.
            const bool ok = outcome.errors.isEmpty();
            store.update(jobs, own, jobId,
                         {{u"status"_s, ok ? u"Successful"_s : u"Error"_s},
                          {u"resultMessage"_s, ok ? u"%1 invoice(s) submitted."_s.arg(outcome.sent) : outcome.errors.join(u'\n')}},
                         author);
        });
        ++ran;
    }
    return ran;
}

} // namespace standin

#include "moc_scheduledjobrunner.cpp"
