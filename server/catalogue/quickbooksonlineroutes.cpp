/*
 * Answers accounting requests from books held in memory: an API route hands a signed-in online
 * connection a bearer token, and that token then opens one realm for adding, updating and querying
 * records. A token is found through two maps, from connection to token and from token to realm,
 * which have to change together. Companies are made the first time their realm is used, empty or
 * filled from the demo resource. The handlers and the static control methods share one
 * process-wide state behind one mutex; helpers that return a company rely on their caller holding
 * it.
 */
#include "server/catalogue/quickbooksonlineroutes.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/security/securerandom.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QRegularExpression>
#include <QUrlQuery>

#include <functional>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The books of one realm. List keys must be lower case: the writers lower the entity name before
// indexing, and lookups compare the key exactly.
struct OnlineCompany
{
    // Lower-case entity name to its records, in the order added.
    QHash<QString, QList<QJsonObject>> records;
    // One counter serves all lists of the company, so an id is unique across entities: after an
    // account with id 3, the next customer gets 4. It never goes down, even when a list is
    // emptied, so ids are not reused.
    qint64 lastId = 0;
    // Off only for tests whose requests carry made-up ids.
    bool referencesChecked = true;
};

// Everything the routes remember between requests. It is lost when the process ends.
struct OnlineState
{
    // Guards all members below. It is not recursive: code that already holds it must call
    // companyOf() or authorised(), never a public method that locks again.
    QMutex mutex;
    // A realm used for the first time holds the demo books.
    bool demoBooks = false;
    // "<tenant>/<provider id>" to the provider's current token.
    QHash<QString, QString> tokens;
    // Current token to the realm it opens.
    QHash<QString, QString> realms;
    // Realm id to its books. companyOf() hands out references into this hash, so they must not
    // outlive the lock: another request could insert a realm or clear the hash.
    QHash<QString, OnlineCompany> companies;
};

// The local static is built on first call, and C++ makes that initialisation thread-safe; access
// to the members still needs the mutex.
OnlineState &state()
{
    static OnlineState instance;
    return instance;
}

// UTC with milliseconds, so the text ends in "Z" whatever the server's time zone.
QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// The entity names the online API spells in its answers.
QString entityKey(const QString &lower)
{
    static const QStringList known{u"Customer"_s, u"Vendor"_s, u"Employee"_s, u"Account"_s, u"Invoice"_s,
                                   u"Bill"_s, u"Purchase"_s, u"Item"_s, u"Term"_s, u"TaxCode"_s, u"PurchaseOrder"_s};
    for (const QString &name : known) {
        if (name.compare(lower, Qt::CaseInsensitive) == 0)
            return name;
    }
    // An entity outside the list only gets its first letter raised: "class" is answered as
    // "Class". Names with an inner capital need an entry in the list, as "purchaseorder" has to
    // become "PurchaseOrder".
    return lower.left(1).toUpper() + lower.mid(1);
}

// The field that must be unique, and the fault its duplicate gives.
// QuickBooks numbers an invoice sent without its own number: one past the highest
// numeric number of the company's invoices, from 1001.
QString nextDocNumber(const QList<QJsonObject> &invoices)
{
    // Starting at 1000 makes 1001 the smallest number given. With "37", "A-7" and "1040" the
    // result is 1041: text that is not wholly a number is passed over. With "37" alone it is 1001.
    qint64 highest = 1000;
    for (const QJsonObject &invoice : invoices) {
        bool numeric = false;
        const qint64 number = invoice.value(u"DocNumber"_s).toString().toLongLong(&numeric);
        if (numeric)
            highest = qMax(highest, number);
    }
    return QString::number(highest + 1);
}

// Expects the entity in lower case. The result serves both the duplicate check of addOrUpdate()
// and the name column of demoBookIds(); the code written to the pointer also decides which
// duplicate message is sent, so the pointer may not be null.
QString uniqueField(const QString &entity, QString *code)
{
    if (entity == u"invoice" || entity == u"bill") {
        *code = u"6140"_s;
        return u"DocNumber"_s;
    }
    *code = u"6240"_s;
    if (entity == u"customer" || entity == u"vendor" || entity == u"employee")
        return u"DisplayName"_s;
    return u"Name"_s;
}

// Wraps one error in the "Fault" envelope. The HTTP status is separate from the fault code inside
// the body: a stale record is status 400 with code "5010".
Response fault(int status, const QString &code, const QString &message, const QString &detail,
               const QString &type = u"ValidationFault"_s)
{
    const QJsonObject error{{u"Message"_s, message}, {u"Detail"_s, detail}, {u"code"_s, code}};
    return Response::json(QJsonObject{{u"Fault"_s, QJsonObject{{u"Error"_s, QJsonArray{error}}, {u"type"_s, type}}},
                                      {u"time"_s, now()}},
                          status);
}

// Adds records to the entity's list of the company, each with the next id.
void append(OnlineCompany &company, const QString &entity, const QJsonArray &records)
{
    // Indexing creates the list when the entity is new to the company. Any "Id" or "SyncToken"
    // already in a record is overwritten below, and neither duplicates nor references are checked
    // on this path.
    QList<QJsonObject> &list = company.records[entity.toLower()];
    for (const QJsonValue &value : records) {
        QJsonObject record = value.toObject();
        record.insert(u"Id"_s, QString::number(++company.lastId));
        record.insert(u"SyncToken"_s, u"0"_s);
        list.append(record);
    }
}

// The list a reference field points into ("IncomeAccountRef" to "account"), empty
// for references to lists the stand-in does not keep (classes, tax codes, currencies);
// an entity reference names its list by its "type".
QString referencedEntity(const QString &field, const QJsonObject &reference, const QString &entity)
{
    // A parent is a record of the same kind, so a customer's "ParentRef" is looked up among the
    // customers.
    if (field == u"ParentRef")
        return entity;
    // Cutting the three letters of "Ref" leaves the list name: "CustomerRef" gives "customer".
    if (field == u"CustomerRef" || field == u"VendorRef" || field == u"ItemRef")
        return field.chopped(3).toLower();
    // Matches by ending, so prefixed fields such as "ExpenseAccountRef" point to the accounts too.
    if (field.endsWith(u"AccountRef"))
        return u"account"_s;
    if (field == u"EntityRef")
        return reference.value(u"type"_s).toString().toLower();
    return {};
}

// Linear search with an exact, case-sensitive comparison. Only string fields can match, as
// toString() gives an empty text for a JSON number. An entity without a list simply finds nothing.
const QJsonObject *findRecord(const OnlineCompany &company, const QString &entity, const QString &column,
                              const QString &value)
{
    for (const QJsonObject &record : company.records.value(entity)) {
        if (record.value(column).toString() == value)
            return &record;
    }
    return nullptr;
}

// The first reference of `value` (a record or one of its parts) to a record the
// company does not hold: QuickBooks refuses such a record (fault 2500).
std::optional<QString> invalidReference(const OnlineCompany &company, const QString &entity, const QJsonValue &value)
{
    // Arrays and nested objects are searched depth first, so a reference inside an invoice line is
    // found as well. The entity handed down stays that of the whole record, which is what a nested
    // "ParentRef" is judged by.
    if (value.isArray()) {
        for (const QJsonValue &part : value.toArray()) {
            if (std::optional<QString> invalid = invalidReference(company, entity, part))
                return invalid;
        }
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString referenced = it.key().endsWith(u"Ref") && it.value().isObject()
                                       ? referencedEntity(it.key(), it.value().toObject(), entity)
                                       : QString();
        if (!referenced.isEmpty()) {
            // Going through a variant accepts the id as text or as number: 12 and "12" both look
            // for "12". A reference without a "value" looks for an empty id and is reported as
            // invalid.
            const QString id = it.value().toObject().value(u"value"_s).toVariant().toString();
            if (!findRecord(company, referenced, u"Id"_s, id))
                return u"%1 %2"_s.arg(it.key(), id);
        } else if (it.value().isObject() || it.value().isArray()) {
            if (std::optional<QString> invalid = invalidReference(company, entity, it.value()))
                return invalid;
        }
    }
    return std::nullopt;
}

// The demo books: vendors, customers, accounts and items of the resource, by entity
// name. A reference written with a name alone takes the id of the record so named.
OnlineCompany demoCompany()
{
    OnlineCompany company;
    QFile file(u":/standin/quickbooks/demobooks.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        return company;
    const QJsonObject books = QJsonDocument::fromJson(file.readAll()).object();
    // Object keys are iterated in sorted order, so the same resource gives the same ids on each
    // call. demoBookIds() depends on this to report the ids a realm really starts with.
    for (auto it = books.constBegin(); it != books.constEnd(); ++it)
        append(company, it.key(), it.value().toArray());
    // A second pass, because an account's id is known only once its list has been numbered, and
    // records of any entity may refer to it.
    for (QList<QJsonObject> &records : company.records) {
        for (QJsonObject &record : records) {
            for (auto field = record.begin(); field != record.end(); ++field) {
                QJsonObject reference = field.value().toObject();
                const QString entity = field.key().endsWith(u"AccountRef") ? u"account"_s : QString();
                // Only account references are completed, and one that already carries a "value"
                // keeps it.
                if (entity.isEmpty() || reference.contains(u"value"_s))
                    continue;
                const QString name = reference.value(u"name"_s).toString();
                if (const QJsonObject *named = findRecord(company, entity, u"Name"_s, name))
                    reference.insert(u"value"_s, named->value(u"Id"_s));
                // The object above is a copy, so it has to be written back into the record. A name
                // no account bears leaves the reference without an id.
                field.value() = reference;
            }
        }
    }
    return company;
}

// The realm's company, made on first use; the caller holds the lock.
OnlineCompany &companyOf(const QString &realm)
{
    // The demo setting is read only when the realm is inserted, so switching it later leaves
    // existing companies as they are.
    OnlineState &online = state();
    auto it = online.companies.find(realm);
    if (it == online.companies.end())
        it = online.companies.insert(realm, online.demoBooks ? demoCompany() : OnlineCompany());
    return it.value();
}

// The realm's company when the bearer token opens it; the caller holds the lock.
OnlineCompany *authorised(RequestContext &ctx, const QString &realm)
{
    const QByteArray authorization = ctx.request.header("Authorization");
    if (!authorization.startsWith("Bearer "))
        return nullptr;
    // Skips the seven characters of "Bearer ", including the space.
    const QString token = QString::fromUtf8(authorization.mid(7));
    // The token must belong to the very realm in the path; one issued for another realm is refused
    // just like an unknown one. The company is made only after this check, so refused requests add
    // no realms.
    if (token.isEmpty() || state().realms.value(token) != realm)
        return nullptr;
    return &companyOf(realm);
}

Response unauthorised()
{
    return fault(401, u"3200"_s, u"message=AuthenticationFailed; errorCode=003200; statusCode=401"_s,
                 u"Token expired or invalid"_s, u"AUTHENTICATION"_s);
}

// Checks the caller's right, then the connection record within the caller's scope, and only then
// touches the shared state. Without "refresh=true" repeated calls answer the same token, so one
// client does not cut off another that uses the same connection.
Response providerToken(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"quickbooks"_s, u"QuickBooks connections"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = *store.catalogue().find(u"quickbooks-providers"_s);
    const qint64 id = ctx.idParam(u"id"_s);
    const std::optional<QJsonObject> provider = store.read(schema, RecordAccess::scope(ctx), id);
    if (!provider)
        throw ApiError(404, u"There is no QuickBooks connection %1."_s.arg(id));
    const QString realm = provider->value(u"realmId"_s).toString();
    if (provider->value(u"type"_s).toString() != u"Online" || realm.isEmpty())
        throw ApiError(400, u"QuickBooks connection %1 is not a QuickBooks Online connection."_s.arg(id));
    if (!provider->value(u"loggedIn"_s).toBool())
        throw ApiError(400, u"QuickBooks connection %1 is not signed in."_s.arg(id));

    const bool refresh = ctx.request.query().queryItemValue(u"refresh"_s) == u"true";
    OnlineState &online = state();
    QMutexLocker lock(&online.mutex);
    // Provider ids are qualified by tenant so that equal ids of two tenants do not share a token.
    const QString key = ctx.session.tenant + u'/' + QString::number(id);
    QString token = online.tokens.value(key);
    if (token.isEmpty() || refresh) {
        // The old token is dropped from the realm map before its successor is stored; otherwise it
        // would go on opening the realm after a refresh.
        online.realms.remove(token);
        token = SecureRandom::token(24);
        online.tokens.insert(key, token);
        online.realms.insert(token, realm);
    }
    return Response::json(QJsonObject{{u"token"_s, token}, {u"realmId"_s, realm}});
}

// All checks come before the write, so a refused request changes no record and uses up no id.
// Their order decides which fault a request with several mistakes gets: authorisation, body,
// update target and "SyncToken", references, then duplicates.
Response addOrUpdate(RequestContext &ctx)
{
    const QString realm = ctx.param(u"realm"_s);
    const QString entity = ctx.param(u"entity"_s).toLower();
    OnlineState &online = state();
    QMutexLocker lock(&online.mutex);
    OnlineCompany *company = authorised(ctx, realm);
    if (!company)
        return unauthorised();
    const QJsonDocument document = QJsonDocument::fromJson(ctx.request.body);
    if (!document.isObject())
        return fault(400, u"2500"_s, u"Invalid Request"_s, u"Request has invalid or unsupported property"_s);
    QJsonObject body = document.object();
    QList<QJsonObject> &records = company->records[entity];
    QString duplicateCode;
    const QString unique = uniqueField(entity, &duplicateCode);
    const QString uniqueValue = body.value(unique).toString();
    const bool update = ctx.request.query().queryItemValue(u"operation"_s) == u"update";

    // Stays -1 for an addition. The duplicate check relies on that: no index equals -1, so an
    // addition is compared with every record, while an update skips its own.
    qsizetype at = -1;
    if (update) {
        const QString id = body.value(u"Id"_s).toString();
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (records.at(i).value(u"Id"_s).toString() == id)
                at = i;
        }
        if (at < 0)
            return fault(400, u"610"_s, u"Object Not Found"_s, u"Object Not Found : Something you're trying to use has been made inactive. Check the fields with accounts, customers, items, vendors or employees."_s);
        // Optimistic locking: with "2" stored, an update sending "1" was based on an older reading
        // and is refused. A missing token counts as stale too.
        if (body.value(u"SyncToken"_s).toString() != records.at(at).value(u"SyncToken"_s).toString())
            return fault(400, u"5010"_s, u"Stale Object Error"_s,
                         u"Stale Object Error : You and %1 were working on this at the same time."_s.arg(u"someone"_s));
    }
    // Looks at the fields sent, not at the merged record, so references already stored are not
    // checked again by an update.
    if (const std::optional<QString> invalid =
            company->referencesChecked ? invalidReference(*company, entity, body) : std::nullopt)
        return fault(400, u"2500"_s, u"Invalid Reference Id"_s,
                     u"Invalid Reference Id : Something you're trying to use has been made inactive or deleted: %1"_s
                         .arg(*invalid));
    // Records without a name or number are not compared with each other, so several may lack one.
    // Names differing only in case count as duplicates.
    if (!uniqueValue.isEmpty()) {
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (i != at && records.at(i).value(unique).toString().compare(uniqueValue, Qt::CaseInsensitive) == 0) {
                const QString message = duplicateCode == u"6140" ? u"Duplicate Document Number Error"_s
                                                                  : u"Duplicate Name Exists Error"_s;
                return fault(400, duplicateCode, message,
                             u"The name supplied already exists. : Id=%1"_s.arg(records.at(i).value(u"Id"_s).toString()));
            }
        }
    }
    if (update) {
        // An update merges: top-level fields that are not sent keep their stored values, while a
        // nested object or array that is sent replaces the stored one whole.
        QJsonObject stored = records.at(at);
        for (auto it = body.begin(); it != body.end(); ++it)
            stored.insert(it.key(), it.value());
        // Must follow the merge, which has just copied the client's token over the stored one. It
        // goes from "0" to "1", and the client needs the answered value for its next update.
        stored.insert(u"SyncToken"_s, QString::number(records.at(at).value(u"SyncToken"_s).toString().toInt() + 1));
        records[at] = stored;
        body = stored;
    } else {
        // The server's id replaces any the client sent with an addition.
        body.insert(u"Id"_s, QString::number(++company->lastId));
        body.insert(u"SyncToken"_s, u"0"_s);
        // Runs before the record is appended, so the number is taken from the other invoices only.
        // It is higher than every numeric one there, so it needs no duplicate check of its own.
        if (entity == u"invoice" && body.value(u"DocNumber"_s).toString().isEmpty())
            body.insert(u"DocNumber"_s, nextDocNumber(records));
        if (!body.contains(u"Active"_s) && entity != u"invoice" && entity != u"bill")
            body.insert(u"Active"_s, true);
        records.append(body);
    }
    return Response::json(QJsonObject{{entityKey(entity), body}, {u"time"_s, now()}});
}

// "<Column>='<text>'" with the online API's escapes (\\ and \').
bool readCondition(const QString &text, QString *column, QString *value)
{
    static const QRegularExpression condition(u"^\\s*(\\w+)\\s*=\\s*'((?:[^'\\\\]|\\\\.)*)'\\s*$"_s);
    const QRegularExpressionMatch match = condition.match(text);
    if (!match.hasMatch())
        return false;
    *column = match.captured(1);
    *value = match.captured(2);
    // Drops the backslash and keeps the character after it, so O\'Brien is read as O'Brien. One
    // pass handles each pair once, so the second half of an escaped backslash does not start a new
    // escape.
    static const QRegularExpression escape(u"\\\\(.)"_s);
    value->replace(escape, u"\\1"_s);
    return true;
}

// Evaluates one SELECT over a single list: the conditions filter it, then the position and the
// limit cut out a page. Records come in the order they were added.
Response query(RequestContext &ctx)
{
    const QString realm = ctx.param(u"realm"_s);
    OnlineState &online = state();
    QMutexLocker lock(&online.mutex);
    OnlineCompany *company = authorised(ctx, realm);
    if (!company)
        return unauthorised();
    // The WHERE part matches as little as possible, which leaves STARTPOSITION and MAXRESULTS to
    // their own groups instead of taking them into the condition text.
    static const QRegularExpression statement(
        u"^\\s*SELECT \\* FROM (\\w+)(?: WHERE (.*?))?(?: STARTPOSITION (\\d+))?(?: MAXRESULTS (\\d+))?\\s*$"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QString text = ctx.request.query().queryItemValue(u"query"_s, QUrl::FullyDecoded);
    const QRegularExpressionMatch match = statement.match(text);
    if (!match.hasMatch())
        return fault(400, u"4000"_s, u"Error parsing query"_s, u"QueryParserError: Encountered an unexpected text"_s);
    const QString entity = match.captured(1).toLower();
    QList<QPair<QString, QString>> conditions;
    for (const QString &part : match.captured(2).split(u" AND "_s, Qt::SkipEmptyParts)) {
        QString column;
        QString value;
        if (readCondition(part, &column, &value))
            conditions.append({column, value});
        // Other conditions (such as "Active IN (true, false)") select every record.
    }
    // Positions count from 1. A start of 0, or one too large for an int (which toInt() reads as
    // 0), becomes 1.
    const int start = qMax(1, match.captured(3).isEmpty() ? 1 : match.captured(3).toInt());
    // A page holds 100 records unless the statement says otherwise, and a stated limit is held
    // between 1 and 1000: 5000 gives 1000, and 0 gives 1.
    const int limit = match.captured(4).isEmpty() ? 100 : qBound(1, match.captured(4).toInt(), 1000);

    QJsonArray found;
    int position = 0;
    // Tax codes are asked for as "taxcode" but kept in the list "salestaxcode"; the answer still
    // uses the name from the query.
    for (const QJsonObject &record : company->records.value(entity == u"taxcode" ? u"salestaxcode"_s : entity)) {
        bool fits = true;
        for (const auto &[column, value] : conditions) {
            const QJsonValue field = record.value(column);
            // Comparing as text lets quoted values match other JSON types: Active='true' fits the
            // boolean true. All conditions have to hold, and case is ignored.
            fits = fits && field.toVariant().toString().compare(value, Qt::CaseInsensitive) == 0;
        }
        // The position advances only for records that fit, because the first test cuts the
        // expression short. With a start of 3, the first two fitting records are skipped and the
        // third opens the page.
        if (!fits || ++position < start)
            continue;
        if (found.size() >= limit)
            break;
        found.append(record);
    }
    // "maxResults" tells how many records this page holds, not the limit asked for.
    QJsonObject answer{{u"startPosition"_s, start}, {u"maxResults"_s, int(found.size())}};
    // An empty page has no entity key at all rather than an empty array, so a reader has to allow
    // for its absence.
    if (!found.isEmpty())
        answer.insert(entityKey(entity), found);
    return Response::json(QJsonObject{{u"QueryResponse"_s, answer}, {u"time"_s, now()}});
}

} // namespace

void QuickBooksOnlineRoutes::install(Router &apiRouter, Router &rootRouter)
{
    apiRouter.get(u"quickbooks-providers/:id/token"_s, &providerToken);
    // The online API authorises by its own bearer tokens, not by a session.
    rootRouter.get(u"v3/company/:realm/query"_s, &query).open();
    rootRouter.post(u"v3/company/:realm/:entity"_s, &addOrUpdate).open();
}

// Clears both maps in one step: take() removes the connection's token and returns it as the key to
// drop from the realms. The next call of the token route then issues a new one; the realm's books
// stay.
void QuickBooksOnlineRoutes::forgetToken(const QString &tenant, qint64 providerId)
{
    OnlineState &online = state();
    QMutexLocker lock(&online.mutex);
    online.realms.remove(online.tokens.take(tenant + u'/' + QString::number(providerId)));
}

// Call this before a realm is first used, or after clear(), for the setting to reach that realm.
void QuickBooksOnlineRoutes::setDemoBooks(bool on)
{
    OnlineState &online = state();
    QMutexLocker lock(&online.mutex);
    online.demoBooks = on;
}

// Builds a separate copy of the demo books, so it needs no lock and does not show records added to
// a realm since. Of records sharing a name, the last one's id is kept.
QHash<QString, QString> QuickBooksOnlineRoutes::demoBookIds(const QString &entity)
{
    QHash<QString, QString> ids;
    QString code;
    const QString nameField = uniqueField(entity.toLower(), &code);
    for (const QJsonObject &record : demoCompany().records.value(entity.toLower()))
        ids.insert(record.value(nameField).toString(), record.value(u"Id"_s).toString());
    return ids;
}

// Creates the realm if needed, with the demo books when they are on; replace then removes only
// this entity's list and leaves the others. Replaced records get fresh ids, so references to the
// former ones no longer resolve.
void QuickBooksOnlineRoutes::putRecords(const QString &realm, const QString &entity, const QJsonArray &records,
                                        bool replace)
{
    OnlineState &online = state();
    QMutexLocker lock(&online.mutex);
    OnlineCompany &company = companyOf(realm);
    if (replace)
        company.records.remove(entity.toLower());
    append(company, entity, records);
}

// The setting is kept in the realm's company, so it holds for that realm alone and returns to the
// default after clear().
void QuickBooksOnlineRoutes::setReferencesChecked(const QString &realm, bool checked)
{
    OnlineState &online = state();
    QMutexLocker lock(&online.mutex);
    companyOf(realm).referencesChecked = checked;
}

// Tokens go together with the books, so clients have to fetch a new one. The demo books setting is
// kept and applies to the realms made afterwards.
void QuickBooksOnlineRoutes::clear()
{
    OnlineState &online = state();
    QMutexLocker lock(&online.mutex);
    online.tokens.clear();
    online.realms.clear();
    online.companies.clear();
}

} // namespace standin
