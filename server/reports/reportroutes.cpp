/*
 * Serves the smart report's chat, the summary of a printed report and the common entry point of
 * the computed reports. A chat question goes from smart to answerQuestion, which matches it
 * against a fixed pattern and has countOrders run one counting query; any other text gets the help
 * message. Exchanges are kept in one store shared by the whole process, where a conversation has
 * to be opened before anything is appended to it. Computed reports register through addReport,
 * which hands their work the ids that reportIds gathers. Each handler checks the caller's right
 * before it reads the request.
 */
#include "server/reports/reportroutes.h"

#include "server/app/servercontext.h"
#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/imports/importroutes.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/security/securerandom.h"
#include "server/storage/database.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QUrlQuery>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <exception>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kReportsQueue = u"reports"_s;
const QString kSmartRight = u"smart_report"_s;

// These texts go into the help message and to the client as suggestions, so each must match the
// pattern in answerQuestion. One that does not would be answered with the help message that offers
// it again.
const QStringList kSuggestions{u"How many orders were delivered last week?"_s,
                               u"How many orders were delivered this week?"_s,
                               u"How many orders were picked up last week?"_s,
                               u"How many orders were picked up today?"_s};

// Lists kSuggestions one per line, so a new entry shows up here by itself. The closing line of
// periods is fixed text and must be kept in step with the pattern by hand.
QString helpText()
{
    QString text = u"I can answer a few questions about your orders so far, for example:\n\n"_s;
    for (const QString &suggestion : kSuggestions)
        text += u"- "_s + suggestion + u'\n';
    text += u"\nAsk for orders delivered or picked up today, yesterday, this week or last week."_s;
    return text;
}

// The smart report's conversations, by tenant, user and id. Kept in memory: a
// conversation lasts as long as the server runs.
class Conversations
{
public:
    // A new id, or the given one when the caller owns it; 404 otherwise.
    QString open(const SessionInfo &owner, const QString &id)
    {
        QMutexLocker lock(&m_mutex);
        // Tenant and user stand in the key ahead of the id, so an id from another user's
        // conversation gives a key the hash does not hold and ends in the 404 below.
        const QString key = owner.tenant + u'/' + QString::number(owner.userId) + u'/';
        if (id.isEmpty()) {
            // Twelve random bytes give 24 hex digits. The empty list stored under the new key is
            // what lets the next request with this id pass the check.
            const QString created = QString::fromLatin1(SecureRandom::bytes(12).toHex());
            m_messages.insert(key + created, {});
            return created;
        }
        if (!m_messages.contains(key + id))
            throw ApiError(404, u"No conversation %1 of yours is known."_s.arg(id));
        return id;
    }

    void append(const SessionInfo &owner, const QString &id, const QString &role, const QString &content)
    {
        // The index operator creates a list for an unknown key without any ownership check, so the
        // id must come from open(), and the key must be built exactly as it is there.
        QMutexLocker lock(&m_mutex);
        m_messages[owner.tenant + u'/' + QString::number(owner.userId) + u'/' + id].append({role, content});
    }

private:
    // Held by both methods while they touch m_messages, since a QHash must not be written while
    // another thread uses it.
    QMutex m_mutex;
    QHash<QString, QList<QPair<QString, QString>>> m_messages;
};

Conversations &conversations()
{
    // Built on the first call; C++ guarantees that this happens once even when several threads
    // arrive together.
    static Conversations store;
    return store;
}

// Orders delivered (by their delivery date) or picked up (by their pickup date)
// from..to, days of the company's zone; voided orders and quotes count nowhere.
qint64 countOrders(RequestContext &ctx, bool delivered, QDate from, QDate to)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    const QTimeZone zone = RecordAccess::companyZone(ctx);
    const QString field = delivered ? u"consigneeDateFrom"_s : u"shipperDateFrom"_s;
    // A delivery counts from the status Delivered on, a pickup already from InProgress on. An
    // order picked up on Monday and delivered on Wednesday therefore counts for both questions,
    // each time by its own date.
    const QString statuses = delivered ? u"'Delivered', 'Invoiced', 'Completed'"_s
                                       : u"'InProgress', 'Delivered', 'Invoiced', 'Completed'"_s;
    // The range is half open: for Monday to Sunday the bounds are the start of that Monday and the
    // start of the next one, so the last day counts in full and midnight belongs to one day. Field
    // and statuses are fixed texts from above, while tenant and bounds are bound values. A missing
    // status becomes an empty text, which is in neither list.
    return store.database()
        .scalar(u"SELECT COUNT(*) FROM \"%1\" t WHERE t.tenant_id = ? AND t.\"%2\" >= ? AND t.\"%2\" < ? "
                u"AND COALESCE(t.\"status\", '') IN (%3)"_s.arg(orders.storageTable(), field, statuses),
                {ctx.session.tenant, StoredTime::dateTimeText(StoredTime::startOfDay(from, zone)),
                 StoredTime::dateTimeText(StoredTime::startOfDay(to.addDays(1), zone))})
        .toLongLong();
}

// The answer to a question the assistant recognises; empty for any other text.
// The question is only matched, never run.
QString answerQuestion(RequestContext &ctx, const QString &question)
{
    // The pattern spans the whole text, so added words before or after the question make it fail,
    // while letter case, extra spaces and a missing question mark do not.
    static const QRegularExpression pattern(
        u"^\\s*how\\s+many\\s+orders\\s+(?:were|have\\s+been|are)?\\s*(delivered|picked\\s+up)\\s+"
        u"(today|yesterday|this\\s+week|last\\s+week)\\s*\\??\\s*$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(question);
    if (!match.hasMatch())
        return {};
    const bool delivered = match.captured(1).toLower() == u"delivered"_s;
    // Folds inner spacing, so "Last   week" becomes "last week", the form compared below and
    // repeated in the answer.
    const QString period = match.captured(2).toLower().simplified();
    // The day is taken in the company's zone: 23:30 UTC on a Monday is already Tuesday two hours
    // further east.
    const QDate today = ctx.server.clock.now().toTimeZone(RecordAccess::companyZone(ctx)).date();
    QDate from = today;
    QDate to = today;
    if (period == u"yesterday"_s) {
        from = to = today.addDays(-1);
    } else if (period == u"this week"_s) {
        // dayOfWeek runs from 1 for Monday to 7 for Sunday. On Wednesday the 15th, 15 + 1 - 3
        // gives Monday the 13th; the end stays today.
        from = today.addDays(1 - today.dayOfWeek());
    } else if (period == u"last week"_s) {
        // On the same Wednesday, 15 + 1 - 3 - 7 gives Monday the 6th, and six days more give
        // Sunday the 12th.
        from = today.addDays(1 - today.dayOfWeek() - 7);
        to = from.addDays(6);
    }
    const qint64 count = countOrders(ctx, delivered, from, to);
    return u"**%1** %2 %3 %4 (%5 to %6)."_s.arg(count)
        .arg(count == 1 ? u"order was"_s : u"orders were"_s, delivered ? u"delivered"_s : u"picked up"_s, period,
             StoredTime::dateText(from), StoredTime::dateText(to));
}

Response promptSuggestions(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, kSmartRight, u"use the smart report"_s);
    return Response::json(QJsonObject{{u"suggestions"_s, QJsonArray::fromStringList(kSuggestions)}});
}

Response smart(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, kSmartRight, u"use the smart report"_s);
    const QJsonObject body = ctx.jsonObject();
    const QString question = RequestContext::requiredText(body, u"request"_s);
    // Opened before the question is answered, so an unknown id ends in a 404 with no count run and
    // nothing stored.
    const QString id = conversations().open(ctx.session, RequestContext::optionalText(body, u"conversationId"_s));
    QString content = answerQuestion(ctx, question);
    if (content.isEmpty())
        content = helpText();
    // Stored once the answer exists: when counting throws, the conversation is not left with a
    // question that has no answer.
    conversations().append(ctx.session, id, u"user"_s, question);
    conversations().append(ctx.session, id, u"assistant"_s, content);
    return Response::json(QJsonObject{
        {u"conversationId"_s, id},
        {u"message"_s, QJsonObject{{u"role"_s, u"assistant"_s}, {u"content"_s, content}}}});
}

// The page count and title of a PDF; false when the bytes are no PDF.
bool readPdf(const QByteArray &data, int *pages, QString *title)
{
    if (!data.startsWith("%PDF-"))
        return false;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // The name is a label for qpdf's messages, not a file on disk. qpdf reads from the
        // caller's bytes without copying them, so data must outlive the QPDF object.
        pdf.processMemoryFile("summary.pdf", data.constData(), size_t(data.size()));
        *pages = int(pdf.getAllPages().size());
        // A PDF without an information dictionary or a title is still accepted; the title just
        // stays as the caller set it.
        QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
        if (info.isDictionary() && info.getKey("/Title").isString())
            *title = QString::fromStdString(info.getKey("/Title").getUTF8Value());
        return true;
    } catch (const std::exception &) {
        // qpdf throws for damaged files and for those that need a password. The page count may be
        // set by then, so the outputs count only when the result is true.
        return false;
    }
}

Response summary(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, RightsGuard::anyOf(ReportRoutes::reportRights()), u"summarize reports"_s);
    QByteArray file;
    bool found = false;
    // The first part named "file" wins. The separate flag tells a missing part from an empty one,
    // which is refused further down as no PDF.
    for (const MultipartPart &part : ctx.multipartParts()) {
        if (part.name == "file") {
            file = part.data;
            found = true;
            break;
        }
    }
    if (!found)
        throw ApiError(400, u"The report must come as the part \"file\"."_s);
    int pages = 0;
    QString title;
    if (!readPdf(file, &pages, &title))
        throw ApiError(400, u"The part \"file\" must be a PDF."_s);
    if (pages < 1)
        throw ApiError(400, u"The report PDF has no pages."_s);
    const QString name = title.isEmpty() ? u"Untitled report"_s : title;
    const QString text = u"## Summary of %1\n\nThe report runs over **%2** %3."_s.arg(name).arg(pages).arg(
        pages == 1 ? u"page"_s : u"pages"_s);
    return Response::json(QJsonObject{{u"summary"_s, text}});
}

} // namespace

QStringList ReportRoutes::reportRights()
{
    // A new report's right belongs in this list too, or callers holding nothing else could not ask
    // for a summary.
    return {u"driversbasic_report"_s, u"dispatch_report"_s, u"trucksbasic_report"_s, u"released_trailers_report"_s,
            u"ifta_report"_s, u"drop_trailer_report"_s, u"tolls_report"_s, u"charges_report"_s,
            u"movements_history_report"_s, u"mileage_report"_s, u"smart_report"_s};
}

void ReportRoutes::requirePickList(RequestContext &ctx, const QString &listPath)
{
    static const QHash<QString, QString> kPickListRights{
        {u"charges"_s, u"charges_report"_s}, {u"mileage"_s, u"mileage_report"_s}, {u"tolls"_s, u"tolls_report"_s},
        {u"drivers"_s, u"driversbasic_report"_s}};
    // The path must be one the catalogue knows, as the result is used directly.
    const CollectionSchema &list = *RecordAccess::store(ctx).catalogue().find(listPath);
    if (RightsGuard::may(ctx.session, list, RightsGuard::Action::View))
        return;
    const QString report = ctx.request.query().queryItemValue(u"report"_s, QUrl::FullyDecoded).trimmed();
    // A report name outside the table gives an empty right, which is skipped here instead of being
    // put to the guard.
    const QString right = kPickListRights.value(report);
    if (!right.isEmpty() && RightsGuard::holds(ctx.session, right))
        return;
    // The view right was already found missing above, so this call is made for the refusal it
    // raises.
    RightsGuard::require(ctx.session, list, RightsGuard::Action::View);
}

QStringList ReportRoutes::reportIds(const RequestContext &ctx)
{
    QStringList ids;
    // A report with a file: the ids come as the form field "ids", a JSON array such as "[5,9]".
    if (ctx.request.method == "POST" && ImportRoutes::isMultipart(ctx)) {
        // Every matching part adds to the list: "[5,9]" followed by "[12]" gives 5, 9, 12.
        // Malformed JSON parses to a null document and is refused as no array.
        for (const MultipartPart &part : ctx.multipartParts()) {
            if (part.name != "ids" || part.isFile())
                continue;
            const QJsonDocument document = QJsonDocument::fromJson(part.data);
            if (!document.isArray())
                throw ApiError(400, u"\"ids\" must be an array of ids."_s);
            for (const QJsonValue &id : document.array()) {
                if (id.isString())
                    ids.append(id.toString());
                else if (id.isDouble())
                    ids.append(QString::number(id.toInteger()));
                else
                    throw ApiError(400, u"\"ids\" must be an array of ids."_s);
            }
        }
        return ids;
    }
    if (ctx.request.method == "POST") {
        // A body without "ids" lists none and gives an empty list, but an explicit null is a value
        // that is no array and so a 400.
        const QJsonValue value = ctx.jsonObject().value(u"ids"_s);
        if (value.isUndefined())
            return ids;
        if (!value.isArray())
            throw ApiError(400, u"\"ids\" must be an array of ids."_s);
        for (const QJsonValue &id : value.toArray()) {
            if (id.isString())
                ids.append(id.toString());
            else if (id.isDouble())
                ids.append(QString::number(id.toInteger()));
            else
                throw ApiError(400, u"\"ids\" must be an array of ids."_s);
        }
        return ids;
    }
    return ctx.request.query().allQueryItemValues(u"ids"_s, QUrl::FullyDecoded);
}

void ReportRoutes::addReport(Router &router, const QString &name, const QString &rightKey, ReportWork work)
{
    // Name, right and work are captured by copy because the handler outlives this call. GET and
    // POST can share it since reportIds looks at the method itself.
    const RouteHandler handler = [name, rightKey, work](RequestContext &ctx) {
        RightsGuard::requireKey(ctx.session, rightKey, u"see the report \"%1\""_s.arg(name));
        return work(ctx, reportIds(ctx));
    };
    router.get(u"reports/"_s + name, handler).asJob(kReportsQueue);
    router.post(u"reports/"_s + name, handler).asJob(kReportsQueue);
}

void ReportRoutes::install(Router &router)
{
    router.post(u"reports/summary"_s, summary);
    router.get(u"reports/smart/prompt-suggestions"_s, promptSuggestions);
    router.post(u"reports/smart"_s, smart);
}

} // namespace standin
