/*
 * Makes payment files from saved settlements in a background job and hands them out by token. The
 * start handler checks the rights and queues the job; generate groups the settlements by company,
 * sorts out those that cannot be paid, and puts each built file on a shelf in memory. The job's
 * result carries the links and the error lines together, so one bad settlement does not stop the
 * others. The serve handler later reads the file from the same shelf, which is the only state the
 * two requests share.
 */
#include "server/settlements/nacharoutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/jobs/jobcontext.h"
#include "server/jobs/jobmanager.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settlements/nachafiles.h"
#include "server/settlements/settlementcalculator.h"
#include "server/settlements/settlementrequest.h"

#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QMutex>
#include <QRandomGenerator>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kLifetimeSeconds = 15 * 60;
const QString kQueue = u"nacha"_s;

// Ids are accepted as JSON numbers or as strings of digits. Anything else gives 0, which generate
// treats as no company.
qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// The files made, by token, until they expire.
struct StoredFile
{
    QByteArray content;
    QString fileName;
    QDateTime expires;
};

// The files live in the memory of this process, so a restart drops them and their links answer
// 404. The mutex lets a job put a file while requests are reading others.
struct FileShelf
{
    QMutex mutex;
    QHash<QString, StoredFile> files;

    QString put(StoredFile file, const QDateTime &now)
    {
        QMutexLocker lock(&mutex);
        // Expired files go when a new one comes.
        for (auto it = files.begin(); it != files.end();)
            it = it->expires <= now ? files.erase(it) : std::next(it);
        // Eight 32-bit words from the system's generator give 256 bits, written as 64 hex digits.
        // The token is all that a download has to present.
        quint32 words[8];
        QRandomGenerator::system()->fillRange(words);
        const QString token = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex());
        files.insert(token, std::move(file));
        return token;
    }
    // The file stays on the shelf after it is read, so a link can be used again until it expires.
    // Expiry is checked here too, because expired files are erased only by the next put.
    std::optional<StoredFile> take(const QString &token, const QDateTime &now)
    {
        QMutexLocker lock(&mutex);
        const auto it = files.constFind(token);
        if (it == files.constEnd() || it->expires <= now)
            return std::nullopt;
        // The copy is made while the lock is held, so a later put can erase the entry without
        // touching what is being served.
        return *it;
    }
};

FileShelf &shelf()
{
    // A function-local static is made on first use, and C++ guarantees that this happens once even
    // with several threads.
    static FileShelf shelf;
    return shelf;
}

// A settlement's payee as its error lines name it.
QString payeeOf(const QJsonObject &settlement)
{
    const QString name = settlement.value(u"payToName"_s).toString();
    return name.isEmpty() ? settlement.value(u"name"_s).toString() : name;
}

Response generate(RequestContext &ctx, const QList<qint64> &ids, const QString &origin)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = SettlementRequest::fullScope(ctx);
    const CollectionCatalogue &catalogue = store.catalogue();
    QJsonArray errors;
    // The settlements by company, in the order asked for.
    QMap<qint64, QList<QJsonObject>> byCompany;
    QList<qint64> companyOrder;
    // Collects the ids that the read returned, so that those asked for but missing can be named in
    // the errors.
    QSet<qint64> found;
    // Only what the files read: a settlement's record counts its items besides.
    static const QStringList fields{u"invoicingCompanyId"_s, u"routingNumber"_s, u"accountNumber"_s, u"total"_s,
                                    u"name"_s, u"payToName"_s};
    for (const QJsonObject &settlement : store.readByKey(*catalogue.find(u"settlements"_s), scope, u"id"_s, ids, fields)) {
        found.insert(idOf(settlement.value(u"id"_s)));
        const qint64 company = idOf(settlement.value(u"invoicingCompanyId"_s));
        if (!byCompany.contains(company))
            companyOrder.append(company);
        byCompany[company].append(settlement);
    }
    for (const qint64 id : ids) {
        if (!found.contains(id))
            errors.append(u"Settlement %1 was not found."_s.arg(id));
    }
    // A settlement without a company has put 0 into companyOrder. No company is found for it, and
    // the empty object looked up below leads to its error line.
    QHash<qint64, QJsonObject> companies;
    for (const QJsonObject &company : store.readMany(*catalogue.find(u"companies"_s), scope, companyOrder))
        companies.insert(idOf(company.value(u"id"_s)), company);
    // The file is made and paid on the company's day.
    const QDateTime now = ctx.server.clock.now().toTimeZone(scope.zone);
    QJsonArray files;
    qsizetype done = 0;
    for (const qint64 companyId : std::as_const(companyOrder)) {
        // Cancelling takes effect between companies. The files already made stay on the shelf and
        // are still listed in the answer.
        if (ctx.isCancelled())
            break;
        const QList<QJsonObject> &settlements = byCompany.value(companyId);
        const QJsonObject company = companies.value(companyId);
        const QString companyName = company.value(u"name"_s).toString();
        NachaFile::Originator originator{company.value(u"bankNumber"_s).toString().trimmed(),
                                         company.value(u"originatorIdentifier"_s).toString().trimmed(), companyName};
        // Counted before the checks, so the settlements of a skipped company are included in the
        // next progress report.
        done += settlements.size();
        if (companyId <= 0 || company.isEmpty()) {
            for (const QJsonObject &settlement : settlements)
                errors.append(u"Settlement %1 (%2) has no invoicing company."_s.arg(idOf(settlement.value(u"id"_s)))
                                  .arg(payeeOf(settlement)));
            continue;
        }
        // Without these two values no file can be made for the company, so it gets one error line
        // in place of one for each settlement.
        if (!NachaFile::isRouting(originator.bankRouting) || originator.identifier.isEmpty()) {
            errors.append(u"%1 has no bank number and originator identifier for NACHA files."_s.arg(companyName));
            continue;
        }
        QList<NachaFile::Entry> entries;
        for (const QJsonObject &settlement : settlements) {
            const qint64 id = idOf(settlement.value(u"id"_s));
            NachaFile::Entry entry{settlement.value(u"routingNumber"_s).toString().trimmed(),
                                   settlement.value(u"accountNumber"_s).toString().trimmed(),
                                   SettlementCalculator::cents(settlement.value(u"total"_s).toDouble()),
                                   QString::number(id), payeeOf(settlement)};
            // This check must come before build, which writes the routing number without padding.
            // Each settlement gets at most one error line, missing bank data before an amount of
            // zero or less.
            if (!NachaFile::isRouting(entry.routing) || !NachaFile::isAccount(entry.account))
                errors.append(u"Settlement %1 (%2) has no bank routing and account number."_s.arg(id).arg(entry.name));
            else if (entry.cents <= 0)
                errors.append(u"Settlement %1 (%2) has nothing to pay."_s.arg(id).arg(entry.name));
            else
                entries.append(entry);
        }
        // Progress stops at 99 while the job still has its answer to return: 5 of 20 settlements
        // give 5 × 99 / 20 = 24. The qMax keeps an empty list from dividing by zero.
        ctx.reportProgress(int(done * 99 / qMax<qsizetype>(ids.size(), 1)));
        // A company whose settlements were all refused gets no file; its error lines are already
        // in the list.
        if (entries.isEmpty())
            continue;
        // The company's id stands in for an empty name, so company 12 without a name gives
        // "NACHA_12_" followed by the date.
        StoredFile file{NachaFile::build(originator, entries, now),
                        u"NACHA_%1_%2.txt"_s.arg(companyName.isEmpty() ? QString::number(companyId) : companyName,
                                                 now.toString(u"yyyyMMdd"_s)),
                        now.addSecs(kLifetimeSeconds)};
        const QString token = shelf().put(std::move(file), now);
        files.append(QJsonObject{{u"invoicingCompany"_s, companyName}, {u"url"_s, origin + u"/nacha-files/"_s + token}});
    }
    return Response::json(QJsonObject{{u"files"_s, files}, {u"errors"_s, errors}});
}

Response start(RequestContext &ctx)
{
    // Both rights are checked before the job is queued, so a refusal answers this request directly
    // and not through the job's result.
    RightsGuard::requireKey(ctx.session, u"settlements_view"_s, u"generate NACHA files"_s);
    RightsGuard::requireKey(ctx.session, u"drivers_ssn_view"_s, u"read the bank numbers of NACHA files"_s);
    const QList<qint64> ids = SettlementRequest::bodyIds(ctx.jsonObject());
    const QString origin = ctx.origin();
    // The caller's context is only borrowed for this request, while the job can run after start
    // has returned. The lambda shares ownership of a copy, which lives as long as the job needs
    // it.
    auto shared = std::make_shared<RequestContext>(ctx);
    const QJsonObject reference = ctx.server.jobs->start(kQueue, ctx.session, [shared, ids, origin](JobContext &job) {
        // The copied context points to the job while generate runs. The job is only lent for this
        // call, so the pointer is cleared again before the lambda returns.
        shared->job = &job;
        Response answer;
        try {
            answer = generate(*shared, ids, origin);
        } catch (const ApiError &error) {
            // A refusal becomes the job's answer, so the client finds the error where it looks for
            // the files.
            answer = Response::error(error);
        }
        shared->job = nullptr;
        return answer;
    });
    return Response::json(reference, 202);
}

Response serve(RequestContext &ctx)
{
    // QDateTime compares moments in time, so the clock's zone here may differ from the company's
    // zone in which the expiry was set.
    const std::optional<StoredFile> file = shelf().take(ctx.param(u"token"_s), ctx.server.clock.now());
    if (!file)
        return Response::message(404, u"The NACHA file is gone: generate it again."_s);
    Response response = Response::raw(file->content, "text/plain; charset=us-ascii");
    response.setHeader("Content-Disposition", Response::contentDisposition(file->fileName));
    // The file holds account numbers, so browsers and proxies are told to keep no copy.
    response.setHeader("Cache-Control", "no-store");
    return response;
}

} // namespace

void NachaRoutes::install(Router &apiRouter, Router &rootRouter)
{
    // Starting a job belongs to the API router, while the download is on the root router. Its path
    // must stay the same as the one generate writes into the links.
    apiRouter.post(u"settlements/generate-nacha"_s, start);
    rootRouter.get(u"nacha-files/:token"_s, serve).open();
}

} // namespace standin
