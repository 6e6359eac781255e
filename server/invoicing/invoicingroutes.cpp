/*
 * Takes requests to send invoices, either to a company's factoring provider or directly to the
 * billed customers, and carries them out. A request body is checked into a Submission, which is
 * then either stored as a scheduled job or run in a background job. Stored jobs keep the
 * submission as JSON, and fromJobParams() turns that back into what submit() takes. submit() reads
 * and checks each order again when it runs, so a hold or a change of company made after the
 * request still counts; a refused order adds an error line and the next one is tried.
 */
#include "server/invoicing/invoicingroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/jobs/jobcontext.h"
#include "server/jobs/jobmanager.h"
#include "server/media/mediastore.h"
#include "server/orders/orderdocumentroutes.h"
#include "server/outbox/outbox.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/scheduling/scheduledjobroutes.h"
#include "server/settings/companysettings.h"

#include <QJsonArray>
#include <QLocale>
#include <QUrlQuery>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kRight = u"accounting"_s;
// The queue for submissions that start at once; scheduled ones answer with the name of another
// queue.
const QString kQueue = u"invoicing"_s;
const QString kDebtorSentence = u"Skipped order. Default debtor provided."_s;
// Used twice: readBody() demands these of a Saint John submission, and submit() writes those
// present into the message in this order.
const QStringList kPaymentKeys{u"paymentType"_s, u"deliveryType"_s, u"paymentDate"_s};

// Both handlers call this before they look at the query or the body, so a user without the right
// learns nothing about companies or orders.
void requireRight(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, kRight, u"submit invoices"_s);
}

// Reads every record whole: who may submit invoices sees what goes into them.
RecordScope fullScope(const QString &tenant)
{
    // The tenant is still the limit. The other members keep their defaults; submit() adds the
    // caller's time zone and clock.
    RecordScope scope;
    scope.tenant = tenant;
    return scope;
}

// Takes a JSON value so that it serves the query string, where the id is text, as well as the
// body, where it may be a number. A malformed id and an unknown company get the same 400.
qint64 companyOf(RequestContext &ctx, const QJsonValue &value)
{
    const qint64 companyId = InvoicingRoutes::positiveNumber(value);
    const RecordStore &store = RecordAccess::store(ctx);
    // The test for 0 comes first, so the store is not asked about an id that could not be read.
    if (companyId == 0 || !store.exists(*store.catalogue().find(u"companies"_s), RecordAccess::scope(ctx), companyId))
        throw ApiError(400, u"\"companyId\" must name an invoicing company of this tenant."_s);
    return companyId;
}

// Answers with the provider's name alone, not the whole account row, which also holds its e-mail
// address. A company without a provider is a 404 here, while the same lack in a submission is a
// 400.
Response provider(RequestContext &ctx)
{
    requireRight(ctx);
    const qint64 companyId = companyOf(ctx, ctx.request.query().queryItemValue(u"companyId"_s));
    const QJsonObject account = InvoicingRoutes::factoringAccount(ctx.server, ctx.session.tenant, companyId);
    if (account.isEmpty())
        throw ApiError(404, u"Company %1 has no factoring provider."_s.arg(companyId));
    return Response::json(QJsonObject{{u"provider"_s, account.value(u"provider"_s)}});
}

// Turns the requested date into a moment, or throws 400 with one message for a wrong type and for
// unreadable text.
QDateTime scheduledMoment(RequestContext &ctx, const QJsonValue &value)
{
    if (!value.isString())
        throw ApiError(400, u"\"scheduledDate\" must be an ISO 8601 date-time."_s);
    // The format with milliseconds is tried first, then the plain ISO form.
    QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!date.isValid())
        throw ApiError(400, u"\"scheduledDate\" must be an ISO 8601 date-time."_s);
    // A minute of grace covers the time between choosing "now" and the request arriving, and small
    // clock differences. At 12:00:00 a date of 11:59:00 still passes and 11:58:59 does not.
    if (date < ctx.server.clock.now().addSecs(-60))
        throw ApiError(400, u"Invoice send date must be in the future."_s);
    return date;
}

// The submission of a body, checked; throws 400 for what no order could pass.
InvoicingRoutes::Submission readBody(RequestContext &ctx, const QJsonObject &body)
{
    // The company comes first because the provider lookup further down needs a checked company id.
    InvoicingRoutes::Submission submission;
    submission.companyId = companyOf(ctx, body.value(u"companyId"_s));
    const QString billingType = body.value(u"billingType"_s).toString();
    if (billingType != QLatin1String("Factoring") && billingType != QLatin1String("Direct"))
        throw ApiError(400, u"\"billingType\" must be \"Factoring\" or \"Direct\"."_s);
    submission.factoring = billingType == QLatin1String("Factoring");
    const QJsonValue ids = body.value(u"orderIds"_s);
    if (!ids.isArray())
        throw ApiError(400, u"\"orderIds\" must be an array of order ids."_s);
    for (const QJsonValue &entry : ids.toArray()) {
        const qint64 id = InvoicingRoutes::positiveNumber(entry);
        if (id == 0)
            throw ApiError(400, u"\"orderIds\" must hold positive order ids only."_s);
        // Repeated ids are dropped and the first position is kept, so an order is not sent twice
        // in one submission: [7, "7", 9] becomes 7, 9.
        if (!submission.orderIds.contains(id))
            submission.orderIds.append(id);
    }
    if (submission.orderIds.isEmpty())
        throw ApiError(400, u"There are no orders to submit."_s);
    const QJsonValue useDefault = body.value(u"useDefaultDebtor"_s);
    // A missing or null value means false, but text such as "true" is refused rather than read as
    // false.
    if (!useDefault.isUndefined() && !useDefault.isNull() && !useDefault.isBool())
        throw ApiError(400, u"\"useDefaultDebtor\" must be true or false."_s);
    submission.useDefaultDebtor = useDefault.toBool();
    if (submission.factoring) {
        // Looked up now so that a company without a provider is refused in the answer to the
        // request, before a job exists. A Direct submission leaves account, provider and payment
        // empty.
        submission.account = InvoicingRoutes::factoringAccount(ctx.server, ctx.session.tenant, submission.companyId);
        if (submission.account.isEmpty())
            throw ApiError(400, u"Company %1 has no factoring provider."_s.arg(submission.companyId));
        submission.provider = submission.account.value(u"provider"_s).toString();
        if (submission.provider == QLatin1String("SaintJohn")) {
            for (const QString &key : kPaymentKeys) {
                // The values must be JSON strings: toString() gives an empty text for a number,
                // which is then refused as missing.
                const QString text = body.value(key).toString().trimmed();
                if (text.isEmpty())
                    throw ApiError(400, u"A Saint John submission needs \"paymentType\", \"deliveryType\" and \"paymentDate\"."_s);
                submission.payment.insert(key, text);
            }
            // Checked after the loop, when the trimmed date is known to be there.
            if (!QDate::fromString(submission.payment.value(u"paymentDate"_s).toString(), Qt::ISODate).isValid())
                throw ApiError(400, u"\"paymentDate\" must be an ISO 8601 date."_s);
        }
    }
    return submission;
}

// The keys and the two billing words must match what fromJobParams() reads. The account and
// provider are left out on purpose of the format: they are looked up again when the job is read.
QJsonObject jobParams(const InvoicingRoutes::Submission &submission)
{
    QJsonArray ids;
    for (const qint64 id : submission.orderIds)
        ids.append(id);
    QJsonObject params{{u"companyId"_s, submission.companyId},
                       {u"ids"_s, ids},
                       {u"billingType"_s, submission.factoring ? u"Factoring"_s : u"Direct"_s},
                       {u"useDefaultDebtor"_s, submission.useDefaultDebtor}};
    // Left out when empty; fromJobParams() then reads the missing key as an empty object.
    if (!submission.payment.isEmpty())
        params.insert(u"payment"_s, submission.payment);
    return params;
}

// A Scheduled job of type Invoicing, action InvoicingFactoring, holding the orders.
Response schedule(RequestContext &ctx, const InvoicingRoutes::Submission &submission, const QDateTime &moment)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    const CollectionSchema &jobs = *store.catalogue().find(u"scheduled-jobs"_s);
    // Scheduling writes the job's id into the orders, so the right to edit orders is needed on top
    // of the accounting right.
    RightsGuard::require(ctx.session, orders, RightsGuard::Action::Edit);
    // Indexed by id so that the checks follow the order of the request and a missing order shows
    // up as an empty object.
    QHash<qint64, QJsonObject> byId;
    for (const QJsonObject &order : store.readMany(orders, fullScope(ctx.session.tenant), submission.orderIds))
        byId.insert(order.value(u"id"_s).toInteger(), order);
    // These checks finish before the first write, and the first failure ends the request. Hold,
    // status and invoice file are not looked at here, since they may change before the job runs;
    // submit() checks them then.
    for (const qint64 id : submission.orderIds) {
        const QJsonObject order = byId.value(id);
        if (order.isEmpty())
            throw ApiError(400, u"Order %1 not found."_s.arg(id));
        if (order.value(u"invoicingCompanyId"_s).toInteger() != submission.companyId)
            throw ApiError(400, u"Order %1 belongs to another invoicing company."_s.arg(id));
        // 0 or no value means the order is free. An order belongs to one scheduled job at a time,
        // because it has a single field for the link.
        if (order.value(u"scheduledJobID"_s).toInteger() != 0)
            throw ApiError(400, u"Order %1 is scheduled already."_s.arg(id));
    }
    // Declared outside the transaction because the answer needs the new job's id.
    QJsonObject created;
    // The job and the links from its orders are written together, so a failure halfway leaves
    // neither a job without links nor an order pointing at a job that does not exist.
    store.transaction([&] {
        const ChangeAuthor author = RecordAccess::author(ctx);
        // The action is the same for both billing types; the billing type inside the job's
        // parameters tells them apart. The moment is stored in UTC, so 09:00 at +02:00 becomes
        // 07:00Z.
        created = store.create(jobs, scope,
                               {{u"type"_s, u"Invoicing"_s},
                                {u"action"_s, u"InvoicingFactoring"_s},
                                {u"status"_s, u"Scheduled"_s},
                                {u"scheduledDate"_s, moment.toUTC().toString(Qt::ISODateWithMs)},
                                {u"jobParams"_s, jobParams(submission)},
                                {u"items"_s, ScheduledJobRoutes::itemLinks(u"Invoicing"_s, submission.orderIds)}},
                               author);
        const qint64 jobId = created.value(u"id"_s).toInteger();
        for (const qint64 id : submission.orderIds)
            store.update(orders, scope, id, {{u"scheduledJobID"_s, jobId}}, author);
    });
    const qint64 jobId = created.value(u"id"_s).toInteger();
    // The same id goes out twice, as text in jobId and as a number in scheduledJobId.
    return Response::json(QJsonObject{{u"jobId"_s, QString::number(jobId)},
                                      {u"queueName"_s, u"scheduled-jobs"_s},
                                      {u"scheduledJobId"_s, jobId}},
                          202);
}

// Serves Direct submissions too, in spite of its name. A date in the body stores the submission
// for later; a missing or null one starts it now.
Response factoring(RequestContext &ctx)
{
    requireRight(ctx);
    const QJsonObject body = ctx.jsonObject();
    const InvoicingRoutes::Submission submission = readBody(ctx, body);
    const QJsonValue scheduled = body.value(u"scheduledDate"_s);
    if (!scheduled.isUndefined() && !scheduled.isNull())
        return schedule(ctx, submission, scheduledMoment(ctx, scheduled));

    // The job can still be running after this handler has returned, so the scope, author and
    // submission are copied into it and the request context is left out. The server context is
    // held by pointer and must outlive the job.
    const ServerContext *server = &ctx.server;
    const RecordScope scope = RecordAccess::scope(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    const QJsonObject reference = ctx.server.jobs->start(kQueue, ctx.session, [server, scope, author, submission](JobContext &job) {
        // The callback passes the percentage on and returns false once the job is cancelled, which
        // stops submit() before its next order.
        const InvoicingRoutes::Outcome outcome = InvoicingRoutes::submit(*server, scope, author, submission, [&job](int percent) {
            job.reportProgress(percent);
            return !job.isCancelled();
        });
        // Tested before the errors, so a cancelled run answers 409 whatever else happened. Orders
        // sent before the stop stay sent and marked.
        if (job.isCancelled())
            return Response::message(409, u"The submission was cancelled."_s);
        // One refused order is enough for a 400, although the others have gone out: of three
        // orders with one on hold, two are sent and the answer holds the single line about the
        // third.
        if (!outcome.errors.isEmpty())
            return Response::message(400, outcome.errors.join(u'\n'));
        return Response::json(QJsonObject{{u"sent"_s, outcome.sent}});
    });
    return Response::json(reference, 202);
}

// Prefers the customer's billing address and falls back to the general one. The result is empty
// when the order has no bill customer, the customer is gone or both addresses are blank; submit()
// turns that into an error line.
QString recipientOf(const RecordStore &store, const RecordScope &scope, const QJsonObject &order)
{
    const qint64 customerId = order.value(u"billCustomerId"_s).toInteger();
    if (customerId == 0)
        return {};
    const auto customer = store.read(*store.catalogue().find(u"customers"_s), scope, customerId);
    if (!customer)
        return {};
    const QString billing = customer->value(u"billingEmail"_s).toString().trimmed();
    return billing.isEmpty() ? customer->value(u"email"_s).toString().trimmed() : billing;
}

// A factoring company matches the debtor by the bill customer's MC number.
bool hasDebtor(const RecordStore &store, const RecordScope &scope, const QJsonObject &order)
{
    // No customer id, an unknown customer and a blank MC number all count as having no debtor.
    const qint64 customerId = order.value(u"billCustomerId"_s).toInteger();
    const auto customer = customerId ? store.read(*store.catalogue().find(u"customers"_s), scope, customerId) : std::nullopt;
    return customer && !customer->value(u"mcNumber"_s).toString().trimmed().isEmpty();
}

// The status may arrive as a number or as text; going through QVariant makes 4 and "4" compare
// alike. A missing status becomes an empty text and is refused.
bool submittable(const QJsonValue &status)
{
    const QString text = status.toVariant().toString();
    return text == QLatin1String("Invoiced") || text == QLatin1String("Completed") || text == QLatin1String("4")
           || text == QLatin1String("5");
}

// Whether the order holds its invoice file, what a submission sends.
bool hasInvoiceFile(const RecordStore &store, const RecordScope &all, qint64 orderId)
{
    // Counts file records of type Invoice; the content itself is not opened.
    const CollectionSchema *files = store.catalogue().find(u"files"_s);
    // A copy, so that the owner filter does not stay in the caller's scope.
    RecordScope scope = all;
    scope.fixed = {{u"ownerTable"_s, u"orders"_s}, {u"ownerId"_s, orderId}, {u"type"_s, u"Invoice"_s}};
    return files && store.count(*files, scope) > 0;
}

// A company's switch, read as the preferences page reads it: on for a number other than 0.
bool companyFlag(const ServerContext &server, const QString &tenant, const QString &name, qint64 companyId)
{
    // toInt() gives 0 for text that is no number, so "1" is on while "", "0" and "true" are off.
    // Without settings the switch is off.
    return server.settings && server.settings->companyValue(tenant, name, companyId).trimmed().toInt() != 0;
}

// Empty when the id is 0 or below or the record is not found, which lets callers fall back to
// something else.
QString recordName(const RecordStore &store, const RecordScope &scope, const QString &collection, qint64 id)
{
    const auto record = id > 0 ? store.read(*store.catalogue().find(collection), scope, id) : std::nullopt;
    return record ? record->value(u"name"_s).toString() : QString();
}

// The invoicing company's subject for a direct customer's e-mail with the order's
// values in place of its placeholders; "Invoice <number>" where it has none.
QString directSubject(const ServerContext &server, const RecordScope &all, const QJsonObject &order, const QString &number)
{
    const RecordStore &store = *server.records;
    const qint64 companyId = order.value(u"invoicingCompanyId"_s).toInteger();
    QString subject = server.settings ? server.settings->companyValue(all.tenant, u"DirectBillingProviderSubject"_s, companyId)
                                      : QString();
    // A subject made of blanks counts as none.
    if (subject.trimmed().isEmpty())
        return u"Invoice %1"_s.arg(number);
    // The customer's record gives the name; the text on the order stands in when there is no
    // record or it has no name.
    QString customer = recordName(store, all, u"customers"_s, order.value(u"billCustomerId"_s).toInteger());
    if (customer.isEmpty())
        customer = order.value(u"billTo"_s).toString();
    // Cuts the text to its yyyy-MM-dd part, so a stored date and a stored date-time both parse. An
    // unreadable date fills its placeholder with nothing.
    const QDate invoiced = QDate::fromString(order.value(u"invoiceDate"_s).toString().left(10), Qt::ISODate);
    // Amounts are written the US way whatever the server's locale is: 1234.5 becomes $1,234.50.
    const QList<std::pair<QString, QString>> fills{
        {u"<InvDate>"_s, invoiced.isValid() ? invoiced.toString(u"MM/dd/yyyy"_s) : QString()},
        {u"<LoadNumber>"_s, order.value(u"loadNumber"_s).toVariant().toString()},
        {u"<Customer>"_s, customer},
        {u"<InvCompany>"_s, recordName(store, all, u"companies"_s, companyId)},
        {u"<InvNumber>"_s, number},
        {u"<InvAmount>"_s, u"$"_s + QLocale(QLocale::English, QLocale::UnitedStates)
                                         .toString(order.value(u"orderTotal"_s).toDouble(), 'f', 2)},
    };
    // Replaces each occurrence, matching upper and lower case exactly; text in angle brackets that
    // is not in the list stays in the subject.
    for (const auto &[placeholder, value] : fills)
        subject.replace(placeholder, value);
    return subject;
}

// What a direct customer's e-mail carries: the invoice made from the order as it is,
// then the order's other files in the order they were added (only the approved ones
// when the company sends only those), or all of them as one PDF when the company
// merges them. An error line when a file cannot go.
QString directAttachments(const ServerContext &server, const RecordScope &all, const QJsonObject &order,
                          QList<Outbox::Attachment> *attachments)
{
    const RecordStore &store = *server.records;
    const qint64 id = order.value(u"id"_s).toInteger();
    const qint64 companyId = order.value(u"invoicingCompanyId"_s).toInteger();
    // The invoice has to stay the first part, because a merged PDF takes its name from there.
    QList<OrderDocumentRoutes::MergePart> parts{OrderDocumentRoutes::invoiceDocument(server, all, order)};
    const bool approvedOnly = companyFlag(server, all.tenant, u"DirectSendOnlyApprovedOrdersFiles"_s, companyId);
    RecordScope owned = all;
    owned.fixed = {{u"ownerTable"_s, u"orders"_s}, {u"ownerId"_s, id}};
    ListRequest request;
    request.fields = {u"id"_s, u"name"_s, u"type"_s, u"approved"_s};
    // Ids stand for the order in which the files were added, so the sort gives the sequence of the
    // attachments and of the pages in a merged PDF.
    request.sort = {{u"id"_s, false}};
    request.skipCount = true;
    for (const QJsonValue &row : store.list(*store.catalogue().find(u"files"_s), owned, request, false).items) {
        const QJsonObject file = row.toObject();
        // The invoice goes as it is made now, in place of the one filed.
        if (file.value(u"type"_s).toString() == QLatin1String("Invoice"))
            continue;
        if (approvedOnly && !file.value(u"approved"_s).toBool())
            continue;
        const qint64 fileId = file.value(u"id"_s).toInteger();
        const std::optional<MediaStore::Item> item =
            server.media ? server.media->get(all.tenant, u"orders/%1/files/%2"_s.arg(id).arg(fileId), u"file"_s) : std::nullopt;
        // One file without content holds the whole e-mail back, so the customer does not get an
        // incomplete set. The caller's list is still untouched at this point.
        if (!item)
            return u"Order %1: its file \"%2\" has no content to send."_s.arg(id).arg(file.value(u"name"_s).toString());
        parts.append({item->fileName, item->contentType, item->data});
    }
    if (companyFlag(server, all.tenant, u"DirectMergeFiles"_s, companyId)) {
        // A merge refused with an ApiError becomes this order's error line, so the rest of the
        // submission can go on.
        try {
            const QByteArray merged = OrderDocumentRoutes::mergeToPdf(parts, [](int) { return true; });
            parts = {{parts.first().name, u"application/pdf"_s, merged}};
        } catch (const ApiError &error) {
            return u"Order %1 cannot be sent as one PDF: %2"_s.arg(id).arg(error.message());
        }
    }
    // The output list is filled here alone, after the last step that can refuse, so a returned
    // error means nothing was added.
    for (const OrderDocumentRoutes::MergePart &part : std::as_const(parts))
        attachments->append({part.name, part.contentType, part.data});
    return {};
}

} // namespace

// Reads an id from JSON and gives 0 for whatever is not a whole number above zero, including
// missing, null and boolean values. Callers treat 0 as invalid.
qint64 InvoicingRoutes::positiveNumber(const QJsonValue &value)
{
    // A number with a fraction does not equal its integer form: 12.0 gives 12, while 12.5 and -3
    // give 0.
    if (value.isDouble())
        return value.toDouble() == double(value.toInteger()) && value.toInteger() > 0 ? value.toInteger() : 0;
    if (value.isString()) {
        bool ok = false;
        // The whole text must be a number that fits 64 bits: "12" gives 12, while "12a" and a
        // value too large give 0.
        const qint64 number = value.toString().toLongLong(&ok);
        return ok && number > 0 ? number : 0;
    }
    return 0;
}

// Returns the first of the company's accounts that names a provider. An empty object means there
// is none, and callers test for that.
QJsonObject InvoicingRoutes::factoringAccount(const ServerContext &server, const QString &tenant, qint64 companyId)
{
    if (!server.records || companyId <= 0)
        return {};
    const CollectionSchema *accounts = server.records->catalogue().find(u"factoring-providers"_s);
    if (!accounts)
        return {};
    const QList<QJsonObject> rows = server.records->readByKey(*accounts, fullScope(tenant), u"companyId"_s, {companyId});
    // Rows with a blank provider are passed over, so such a row does not hide a usable one after
    // it.
    for (const QJsonObject &row : rows) {
        if (!row.value(u"provider"_s).toString().isEmpty())
            return row;
    }
    return {};
}

// Sends order by order and reports what happened in the Outcome instead of stopping at the first
// refusal. The server context must have its record store set. Records are read with the full
// scope, while the final update uses the caller's scope and author.
InvoicingRoutes::Outcome InvoicingRoutes::submit(const ServerContext &server, const RecordScope &scope,
                                                 const ChangeAuthor &author, const Submission &submission,
                                                 const std::function<bool(int)> &progress)
{
    Outcome outcome;
    const RecordStore &store = *server.records;
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    // The documents' days are the company's, as the caller's scope says.
    RecordScope all = fullScope(scope.tenant);
    all.zone = scope.zone;
    all.now = scope.now;
    const qsizetype count = submission.orderIds.size();
    for (qsizetype i = 0; i < count; ++i) {
        // The percentage counts orders begun: three orders report 0, 33 and 66, then 100 at the
        // end. With no orders the loop is not entered, so there is no division by 0. A false
        // answer returns what was done so far.
        if (!progress(int(i * 100 / count)))
            return outcome;
        const qint64 id = submission.orderIds.at(i);
        // Read freshly for its own turn, so changes made while earlier orders were being sent are
        // seen. The checks below stop at the first that fails, which gives a refused order a
        // single error line.
        const auto order = store.read(orders, all, id);
        if (!order) {
            outcome.errors.append(u"Order %1 not found."_s.arg(id));
            continue;
        }
        if (order->value(u"invoicingCompanyId"_s).toInteger() != submission.companyId) {
            outcome.errors.append(u"Order %1 belongs to another invoicing company."_s.arg(id));
            continue;
        }
        if (order->value(u"hold"_s).toBool()) {
            outcome.errors.append(u"Order %1 is on hold."_s.arg(id));
            continue;
        }
        if (!submittable(order->value(u"status"_s))) {
            outcome.errors.append(u"Order %1 is %2: only invoiced and completed orders are submitted."_s.arg(id).arg(
                order->value(u"status"_s).toVariant().toString()));
            continue;
        }
        if (!hasInvoiceFile(store, all, id)) {
            outcome.errors.append(u"Order %1 has no invoice file to send: invoice it with its invoice number first."_s.arg(id));
            continue;
        }
        const QString invoice = order->value(u"invoiceNumber"_s).toString();
        if (submission.factoring) {
            const bool debtor = hasDebtor(store, all, *order);
            // TAFS alone refuses an order without a debtor, and only when the default debtor was
            // not asked for. With other providers the order goes out and the message says that the
            // default applies.
            if (submission.provider == QLatin1String("TAFS") && !debtor && !submission.useDefaultDebtor) {
                outcome.errors.append(u"Order %1 %2"_s.arg(id).arg(kDebtorSentence));
                continue;
            }
            QString email = submission.account.value(u"email"_s).toString().trimmed();
            // An account without an e-mail address has the provider's name used as the recipient.
            if (email.isEmpty())
                email = submission.provider;
            QStringList lines{u"Provider: %1"_s.arg(submission.provider), u"Order: %1"_s.arg(id),
                              u"Invoice: %1"_s.arg(invoice)};
            if (!debtor)
                lines.append(u"Debtor: default"_s);
            for (const QString &key : kPaymentKeys) {
                // Payment lines appear just for the keys the submission holds, so one without
                // payment details adds none.
                if (submission.payment.contains(key))
                    lines.append(u"%1: %2"_s.arg(key, submission.payment.value(key).toString()));
            }
            if (server.outbox)
                server.outbox->send(email, u"Factoring submission: order %1"_s.arg(id), lines.join(u'\n'), u"factoring"_s);
        } else {
            const QString email = recipientOf(store, all, *order);
            if (email.isEmpty()) {
                outcome.errors.append(u"Order %1: the bill customer has no e-mail address."_s.arg(id));
                continue;
            }
            // The attachments are built before anything is sent, so a refusal leaves the order
            // unsent and unmarked.
            QList<Outbox::Attachment> attachments;
            if (const QString refused = directAttachments(server, all, *order, &attachments); !refused.isEmpty()) {
                outcome.errors.append(refused);
                continue;
            }
            // Without an invoice number the order id takes its place in the subject, as in
            // "Invoice 17" for order 17.
            if (server.outbox)
                server.outbox->send(email, directSubject(server, all, *order, invoice.isEmpty() ? QString::number(id) : invoice),
                                    u"Please find the invoice of order %1 attached."_s.arg(id), u"invoice"_s, {},
                                    attachments);
        }
        // Marked after the sending step, so a refused order keeps the sent date it had. Sending an
        // order again replaces the date.
        store.update(orders, scope, id, {{u"emailSentDate"_s, server.clock.now().toString(Qt::ISODateWithMs)}}, author);
        ++outcome.sent;
    }
    // The answer is ignored, as no order is left to stop before.
    progress(100);
    return outcome;
}

// The counterpart of jobParams() for a stored job. The checks of readBody() are not repeated here;
// those on the single orders happen in submit().
InvoicingRoutes::Submission InvoicingRoutes::fromJobParams(const ServerContext &server, const QString &tenant,
                                                           const QJsonObject &params)
{
    Submission submission;
    submission.companyId = params.value(u"companyId"_s).toInteger();
    for (const QJsonValue &id : params.value(u"ids"_s).toArray())
        submission.orderIds.append(id.toInteger());
    // Anything other than "Direct" is read as factoring, a missing value included.
    submission.factoring = params.value(u"billingType"_s).toString() != QLatin1String("Direct");
    submission.useDefaultDebtor = params.value(u"useDefaultDebtor"_s).toBool();
    submission.payment = params.value(u"payment"_s).toObject();
    if (submission.factoring) {
        // The account is looked up at this moment, so a provider or address changed since the
        // scheduling is the one used.
        submission.account = factoringAccount(server, tenant, submission.companyId);
        submission.provider = submission.account.value(u"provider"_s).toString();
    }
    return submission;
}

void InvoicingRoutes::install(Router &router)
{
    // No right is named with the routes; the handlers ask for it themselves through
    // requireRight().
    router.get(u"orders-accounting/factoring-provider"_s, provider);
    router.post(u"orders-accounting/factoring"_s, RecordAccess::idempotent(factoring));
}

} // namespace standin
