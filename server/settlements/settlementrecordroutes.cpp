/*
 * Serves the HTTP side of saved settlements: saving one, attaching or freeing its items, listing
 * its orders, finding the payee's email and filling in the driver's message. Each handler first
 * checks the caller's rights and loads the record, then leaves the arithmetic to SettlementRecord.
 * A settlement and its pair are changed together: both are stored and recomputed inside one
 * transaction, and clients are told once it is over. The same code declares the settlement fields,
 * the item views and the columns the movement filters use. Its deletion hook frees the items of a
 * settlement that is gone and unties its pair.
 */
#include "server/settlements/settlementrecordroutes.h"

#include "server/app/servercontext.h"
#include "server/catalogue/accountingcollections.h"
#include "server/catalogue/fleetcollections.h"
#include "server/events/eventhub.h"
#include "server/filters/filterregistry.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/quickbooks/quickbookslinks.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"
#include "server/scheduling/scheduledjobroutes.h"
#include "server/settlements/settlementcalculator.h"
#include "server/settlements/settlementrecord.h"
#include "server/settlements/settlementrequest.h"
#include "server/settlements/settleditems.h"
#include "server/settings/companysettings.h"

#include <QDate>
#include <QJsonArray>
#include <QLocale>
#include <QUrlQuery>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;
using Kind = SettlementRecord::Kind;
using Payee = SettlementRecord::Payee;

// The event code announce publishes; the event carries the settlement's path as its "url".
constexpr int kFileChanged = 1140;

// Takes an id sent as a number or as text, so 17 and "17" both give 17. Null, an absent key, a
// fraction or text that is no number gives 0, which callers read as "no id".
qint64 idOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// An undeclared path is a mistake in the program rather than in the request, hence the 500. The
// reference points into the store's catalogue and is not a copy.
const CollectionSchema &schemaOf(const RecordStore &store, const QString &path)
{
    const CollectionSchema *schema = store.catalogue().find(path);
    if (!schema)
        throw ApiError(500, u"The collection \"%1\" is not declared."_s.arg(path));
    return *schema;
}

const CollectionSchema &settlementsOf(const RecordStore &store)
{
    return schemaOf(store, u"settlements"_s);
}

// The settlement of the path once the caller may do `action` with settlements.
QJsonObject settlementFor(RequestContext &ctx, Action action)
{
    // The rights are checked before the record is looked up, so a caller without them gets the
    // refusal whether or not the id exists.
    const RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, settlementsOf(store), action);
    const qint64 id = ctx.idParam(u"id"_s);
    const std::optional<QJsonObject> settlement =
        store.read(settlementsOf(store), SettlementRequest::fullScope(ctx), id);
    if (!settlement)
        throw ApiError(404, u"There is no settlement %1."_s.arg(id));
    return *settlement;
}

// Tells the clients that the settlement's document changed.
void announce(RequestContext &ctx, const QList<qint64> &ids)
{
    // Without an event hub nothing is published, and the change itself still stands.
    if (!ctx.server.events)
        return;
    for (const qint64 id : ids) {
        // Ids of 0 are skipped, so the deletion hook can pass its pair id without first checking
        // that there was a pair.
        if (id > 0)
            ctx.server.events->publish(ctx.session.tenant, 0, kFileChanged, {{u"url"_s, u"settlements/%1"_s.arg(id)}});
    }
}

// The settlement and its pair, when it has one of this tenant.
QList<qint64> withPair(const RecordStore &store, const RecordScope &scope, const QJsonObject &settlement)
{
    // The settlement's own id must stay first: saveSettlement and changeItem answer with the first
    // recomputed record and take it to be the one in the path.
    QList<qint64> ids{idOf(settlement.value(u"id"_s))};
    const qint64 pair = idOf(settlement.value(u"pairedSettlementId"_s));
    // A pair id that no longer names a stored settlement is left out, so the loops over these ids
    // do not try to update a missing record.
    if (pair > 0 && pair != ids.first() && store.exists(settlementsOf(store), scope, pair))
        ids.append(pair);
    return ids;
}

// The driver groups a save body names: absent or null keeps them; anything but an
// array of {"id"} objects of this tenant's groups is a 400.
std::optional<QList<qint64>> bodyGroups(const RecordStore &store, const RecordScope &scope, const QJsonObject &body)
{
    const QJsonValue value = body.value(u"driverGroups"_s);
    // Nothing is not the same as an empty list: nothing keeps the stored groups, while an empty
    // array goes through and unlinks them all.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const QString refused = u"\"driverGroups\" must be an array of {\"id\"} objects of driver groups."_s;
    if (!value.isArray())
        throw ApiError(400, refused);
    const CollectionSchema &groups = schemaOf(store, u"driver-groups"_s);
    QList<qint64> ids;
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonValue id = entry.toObject().value(u"id"_s);
        // A number must be whole: 3 passes, but for 3.5 toInteger gives 0, the two differ and the
        // body is refused. Text passes here and is judged by what it parses to, so "abc" becomes 0
        // and fails the test for a positive id.
        const bool whole = id.isDouble() ? id.toDouble() == double(id.toInteger()) : id.isString();
        const qint64 number = idOf(id);
        if (!entry.isObject() || !whole || number <= 0 || !store.exists(groups, scope, number))
            throw ApiError(400, refused);
        // A group named twice is kept once, in the place it was first named.
        if (!ids.contains(number))
            ids.append(number);
    }
    return ids;
}

// Makes the linked groups match the list by touching the difference first: with 1, 2 and 3 linked
// and 2 and 4 wanted, it unlinks 1 and 3, then links 2 and 4. Group 2 is linked again without
// being unlinked in between. An empty list leaves no links.
void setGroups(const RecordStore &store, const QString &tenant, qint64 id, const QList<qint64> &groups)
{
    const CollectionCatalogue::Link *link = store.catalogue().findLink(u"settlements"_s, u"driver-groups"_s);
    if (!link)
        return;
    for (const qint64 old : store.linkedTo(tenant, *link, id)) {
        if (!groups.contains(old))
            store.unlink(tenant, *link, id, old);
    }
    for (const qint64 group : groups)
        store.link(tenant, *link, id, group);
}

// A finite number of the body, or nothing when the key is absent or null.
std::optional<double> bodyNumber(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // Unlike ids, amounts sent as text are refused: "12.50" in quotes is a 400, not 12.5.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        throw ApiError(400, u"\"%1\" must be a number."_s.arg(key));
    return value.toDouble();
}

// Works in three stages: the body is cut down to what the user changed, the remaining values are
// checked and gathered, and only then does a transaction write them. Refusals raised while
// checking therefore come before anything is stored. The answer is the settlement as recomputed,
// not the body that was sent.
Response saveSettlement(RequestContext &ctx)
{
    const QJsonObject before = settlementFor(ctx, Action::Edit);
    const qint64 id = idOf(before.value(u"id"_s));
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = SettlementRequest::fullScope(ctx);
    QJsonObject body = ctx.jsonObject();
    // Taken from the stored record, so a body cannot turn a settlement into one of another payee
    // kind to reach fields that its own kind does not accept.
    const Payee payee = SettlementRecord::payeeOf(before);
    // Only what its user changed since the settlement was read ("payToId" names the
    // vendor it pays): what he left as it was is no part of the save.
    static const std::pair<const char16_t *, const char16_t *> kWeighed[] = {
        {u"date", u"date"}, {u"payToId", u"vendorId"}, {u"paycheck", u"paycheck"}, {u"total", u"total"}};
    // Collected under the stored field names, "payToId" becoming "vendorId", because the
    // comparison below is made against a stored record.
    QJsonObject sent;
    for (const auto &[key, field] : kWeighed) {
        if (body.contains(QString::fromUtf16(key)))
            sent.insert(QString::fromUtf16(field), body.value(QString::fromUtf16(key)));
    }
    // The values are put in stored form first, so that a mere difference in how a value is written
    // does not pass for a change.
    const QJsonObject weighed = ctx.server.saveBases->changesOnly(ctx.session.sessionId, settlementsOf(store), id,
                                                                  before, store.storedForm(settlementsOf(store), scope, sent));
    for (const auto &[key, field] : kWeighed) {
        // Removing the key makes the steps below treat the value as not sent. An unchanged total,
        // for instance, is not held against the figures again.
        if (!weighed.contains(QString::fromUtf16(field)))
            body.remove(QString::fromUtf16(key));
    }

    // What the pair takes too: the date and the groups. An empty value keeps the stored one.
    QJsonObject shared;
    // Kept apart in "shared" because the pair receives exactly these values, while vendor, bank
    // data and paycheck go to the settlement in the path alone.
    const QJsonValue date = body.value(u"date"_s);
    if (!date.isUndefined() && !date.isNull())
        shared.insert(u"date"_s, SettlementRequest::dateOf(date.toString(), u"date"_s).toString(Qt::ISODate));
    std::optional<QList<qint64>> groups = bodyGroups(store, scope, body);
    // Groups sent as they were read stay as they are now; another user's change of them is not undone.
    const CollectionCatalogue::Link *groupLink = store.catalogue().findLink(u"settlements"_s, u"driver-groups"_s);
    // The list is weighed against the groups linked at this moment, and the result replaces what
    // the body sent. A body without groups skips this and leaves the links alone.
    if (groups && groupLink)
        groups = ctx.server.saveBases->listChange(ctx.session.sessionId, settlementsOf(store), id, u"driverGroups"_s,
                                                  store.linkedTo(ctx.session.tenant, *groupLink, id), *groups);

    // Starts as a copy of the shared values, so the settlement in the path needs a single update
    // for its date and its own fields.
    QJsonObject own = shared;
    // An owner's or a carrier's settlement ignores "payToId" altogether; it is neither checked nor
    // stored for them.
    if (payee == Payee::Driver || payee == Payee::Staff) {
        const QJsonValue payTo = body.value(u"payToId"_s);
        const qint64 vendor = idOf(payTo);
        if (!payTo.isUndefined() && !payTo.isNull() && !payTo.isString() && !payTo.isDouble())
            throw ApiError(400, u"\"payToId\" must name a vendor."_s);
        // Text that parses to 0 is accepted only when it is empty or "0", and then the stored
        // vendor stays. "abc" also parses to 0 but is refused, as are negative ids and ids of
        // vendors outside the scope.
        if (vendor < 0 || (vendor > 0 && !store.exists(schemaOf(store, u"vendors"_s), scope, vendor))
            || (payTo.isString() && !payTo.toString().isEmpty() && vendor == 0 && payTo.toString() != u"0"_s))
            throw ApiError(400, u"\"payToId\" names no vendor of this company."_s);
        // The settlement pays the vendor: its bank data and name come with it.
        if (vendor > 0) {
            const QJsonObject record = SettlementRequest::vendorOf(ctx, vendor, u"payToId"_s);
            own.insert(u"vendorId"_s, vendor);
            own.insert(u"payToName"_s, SettlementRequest::vendorName(record));
            // The bank fields are copied onto the settlement along with the id and the name, so
            // they are stored with it rather than looked up through the vendor each time.
            const QJsonObject bank = SettlementRequest::bankData(record, {});
            for (auto it = bank.constBegin(); it != bank.constEnd(); ++it)
                own.insert(it.key(), it.value());
        }
    }
    // Read for staff settlements alone; for other payees a "total" in the body has no effect,
    // since recompute works theirs out.
    const std::optional<double> total = payee == Payee::Staff ? bodyNumber(body, u"total"_s) : std::nullopt;
    if (payee == Payee::Staff) {
        if (const std::optional<double> paycheck = bodyNumber(body, u"paycheck"_s))
            own.insert(u"paycheck"_s, *paycheck);
    }
    // The total follows the figures; a caller's total that is more than a cent off them is refused.
    if (total) {
        // The figures are worked on the record as it would be after this save. A staff user's
        // paycheck counts as stored, so checking against the old record would refuse a total that
        // matches the new paycheck.
        QJsonObject would = before;
        for (auto it = own.constBegin(); it != own.constEnd(); ++it)
            would.insert(it.key(), it.value());
        const double worked = SettlementRecord::figures(store, scope, would).value(u"total"_s).toDouble();
        // Compared in whole cents to keep floating-point noise out: against figures of 100.00 a
        // total of 100.01 differs by 1 and passes, while 100.02 differs by 2 and is refused.
        if (std::llabs(SettlementCalculator::cents(*total) - SettlementCalculator::cents(worked)) > 1)
            throw ApiError(409, u"The settlement gives \"total\" as %1, but its figures come to %2."_s
                                    .arg(*total, 0, 'f', 2)
                                    .arg(worked, 0, 'f', 2));
    }

    const QList<qint64> ids = withPair(store, scope, before);
    const ChangeAuthor author = RecordAccess::author(ctx);
    QList<QPair<QJsonObject, QJsonObject>> changes;
    store.transaction([&] {
        for (const qint64 changed : ids) {
            // Read inside the transaction and before the update, because the changed hook below
            // needs the record as it was just before this write.
            const QJsonObject old = store.read(settlementsOf(store), scope, changed).value_or(QJsonObject());
            // The pair gets the shared values only. When there are none the update is skipped, but
            // the recompute still runs, so a save that changes nothing still refreshes the
            // figures.
            const QJsonObject values = changed == id ? own : shared;
            if (!values.isEmpty())
                store.update(settlementsOf(store), scope, changed, values, author);
            if (groups)
                setGroups(store, ctx.session.tenant, changed, *groups);
            // Must follow the update, as the figures depend on stored values such as the paycheck.
            // Changes are appended in the order of the ids, so the first entry is the settlement
            // in the path.
            changes.append({old, SettlementRecord::recompute(store, scope, changed, author)});
        }
    });
    // Noted after the transaction, so the session's base does not move ahead for a save that
    // failed. Without it the next save from this session would be weighed against values from
    // before this one.
    ctx.server.saveBases->noteSaved(ctx.session.sessionId, settlementsOf(store), id, weighed, changes.value(0).second);
    if (groups)
        ctx.server.saveBases->noteListSaved(ctx.session.sessionId, settlementsOf(store), id, u"driverGroups"_s, *groups);
    // Called once for the settlement and once for its pair. Both calls pass a record that still
    // exists, so the hook declared below does its scheduled-job step and returns before the part
    // that frees items.
    if (const auto &hook = settlementsOf(store).changedHook()) {
        for (const auto &[old, after] : std::as_const(changes))
            hook(ctx, old, after);
    }
    announce(ctx, ids);
    return Response::json(changes.value(0).second);
}

// Attaching and freeing share this path and differ only in the flag. The pair is recomputed too,
// because an owner's settlement counts the movements its pair holds: attaching one to the driver's
// side can change both totals.
Response changeItem(RequestContext &ctx, Kind kind, bool attached)
{
    const QJsonObject settlement = settlementFor(ctx, Action::Edit);
    const qint64 item = ctx.idParam(u"item"_s);
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = SettlementRequest::fullScope(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    const QList<qint64> ids = withPair(store, scope, settlement);
    QJsonObject after;
    store.transaction([&] {
        // Must come before the recompute, which adds up the stored items. A refusal thrown here
        // ends the handler, so nothing is announced.
        SettlementRecord::attach(store, scope, settlement, kind, item, attached, author);
        for (const qint64 id : ids) {
            const QJsonObject worked = SettlementRecord::recompute(store, scope, id, author);
            // Keeps the first record recomputed, which is the settlement in the path even when a
            // pair follows.
            if (after.isEmpty())
                after = worked;
        }
    });
    announce(ctx, ids);
    return Response::json(after);
}

// Both order routes end here with the same rows: one answers a bare array, the other wraps it with
// its count. No paging is applied, so "total" equals the number of items sent.
Response orders(RequestContext &ctx, bool page)
{
    const QJsonObject settlement = settlementFor(ctx, Action::View);
    const QUrlQuery query = ctx.request.query();
    // Only the exact text "true" asks for the owner's share; "1" or "True" gives the driver's pay.
    // A missing driver id becomes 0.
    const bool ownerShare = query.queryItemValue(u"isOwnerSettlement"_s) == QLatin1String("true");
    const qint64 driverId = query.queryItemValue(u"driverId"_s).toLongLong();
    QJsonArray rows;
    for (const QJsonObject &row : SettlementRecord::orderRows(RecordAccess::store(ctx), SettlementRequest::fullScope(ctx),
                                                              settlement, ownerShare, driverId))
        rows.append(row);
    if (!page)
        return Response::json(rows);
    return Response::json(QJsonObject{{u"items"_s, rows}, {u"total"_s, rows.size()}});
}

// Takes the first name that is filled in, since drivers, carriers, vendors and users do not share
// one name field. The trim drops the space left over when only a first or a last name is set.
QString fullName(const QJsonObject &person)
{
    const QString full = person.value(u"driverFullName"_s).toString();
    if (!full.isEmpty())
        return full;
    const QString name = person.value(u"name"_s).toString();
    if (!name.isEmpty())
        return name;
    return (person.value(u"firstName"_s).toString() + u' ' + person.value(u"lastName"_s).toString()).trimmed();
}

// Whoever the settlement pays: an owner's settlement its vendor, else its payee.
Response email(RequestContext &ctx)
{
    const QJsonObject settlement = settlementFor(ctx, Action::View);
    const RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = SettlementRequest::fullScope(ctx);
    // The record that names the address, by the key of the settlement that names it.
    static const struct
    {
        Payee payee;
        const char *collection;
        const char *key;
    } kAddressed[] = {{Payee::Owner, "vendors", "vendorId"},
                      {Payee::Driver, "drivers", "driverId"},
                      {Payee::Carrier, "carriers", "carrierId"},
                      {Payee::Staff, "users", "userId"}};
    QString collection;
    qint64 id = 0;
    // A settlement without a payee matches no row, so the id stays 0 and nothing is read.
    for (const auto &addressed : kAddressed) {
        if (addressed.payee == SettlementRecord::payeeOf(settlement)) {
            collection = QLatin1String(addressed.collection);
            id = idOf(settlement.value(QLatin1String(addressed.key)));
        }
    }
    const std::optional<QJsonObject> payee =
        id > 0 ? store.read(schemaOf(store, collection), scope, id) : std::nullopt;
    // A payee that is not set or no longer stored is not an error: the answer then holds an empty
    // email and an empty name.
    return Response::json(QJsonObject{{u"email"_s, payee ? payee->value(u"email"_s).toString() : QString()},
                                      {u"name"_s, payee ? fullName(*payee) : QString()}});
}

// Writes 2024-03-05 as 03/05/2024. An invalid date gives empty text, so its placeholder simply
// disappears from the message.
QString messageDate(const QDate &date)
{
    return date.isValid() ? date.toString(u"MM/dd/yyyy"_s) : QString();
}

// The settlement message of the driver's group (the driver's own group first, then
// the groups linked to the driver, by id) with its placeholders filled in.
Response messageTemplate(RequestContext &ctx)
{
    const RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &drivers = schemaOf(store, u"drivers"_s);
    // Either right is enough. The settlements' right is demanded only when the caller may not view
    // drivers, so a refusal speaks of settlements.
    if (!RightsGuard::may(ctx.session, drivers, Action::View))
        RightsGuard::require(ctx.session, settlementsOf(store), Action::View);
    const RecordScope scope = SettlementRequest::fullScope(ctx);
    const qint64 driverId = ctx.idParam(u"id"_s);
    const qint64 settlementId = ctx.idParam(u"sid"_s);
    const std::optional<QJsonObject> driver = store.read(drivers, scope, driverId);
    const std::optional<QJsonObject> settlement = store.read(settlementsOf(store), scope, settlementId);
    // A settlement of another driver is answered like a missing one, so the path has to name a
    // matching driver and settlement.
    if (!driver || !settlement || idOf(settlement->value(u"driverId"_s)) != driverId)
        throw ApiError(404, u"Driver %1 has no settlement %2."_s.arg(driverId).arg(settlementId));

    QList<qint64> groups;
    if (const qint64 own = idOf(driver->value(u"driverGroupId"_s)); own > 0)
        groups.append(own);
    if (const CollectionCatalogue::Link *link = store.catalogue().findLink(u"drivers"_s, u"driver-groups"_s)) {
        QList<qint64> linked = store.linkedTo(ctx.session.tenant, *link, driverId);
        std::sort(linked.begin(), linked.end());
        for (const qint64 group : std::as_const(linked)) {
            // The driver's own group may also be among the linked ones; it keeps its first place
            // and is not read twice.
            if (!groups.contains(group))
                groups.append(group);
        }
    }
    QString message;
    const CollectionSchema &driverGroups = schemaOf(store, u"driver-groups"_s);
    // Stops at the first group whose text is not empty. The text is assigned anew for each group,
    // so a missing group or one without a message leaves it empty and the search goes on.
    for (const qint64 group : std::as_const(groups)) {
        const std::optional<QJsonObject> record = store.read(driverGroups, scope, group);
        message = record ? record->value(u"settlementMessageTemplate"_s).toString() : QString();
        if (!message.isEmpty())
            break;
    }
    // A driver in no group with a message of its own gets the company's default, else the built-in text.
    if (message.trimmed().isEmpty())
        message = ctx.server.settings->companyValue(ctx.session.tenant, u"TemplateDriverSettlement"_s);
    if (message.trimmed().isEmpty())
        message = FleetCollections::settlementMessageTemplate();

    // The period runs from the day after the driver's previous cutoff up to this one.
    const QDate cutoff = QDate::fromString(settlement->value(u"cutoffDate"_s).toString().left(10), Qt::ISODate);
    QDate previous;
    for (const QJsonObject &other : store.readByKey(settlementsOf(store), scope, u"driverId"_s, {driverId})) {
        const QDate date = QDate::fromString(other.value(u"cutoffDate"_s).toString().left(10), Qt::ISODate);
        // Finds the latest cutoff strictly before this one, which rules out this settlement and
        // others cut off on the same day. With cutoffs of March 1, 8 and 15, the settlement of the
        // 15th finds the 8th and its period reads 03/09 to 03/15.
        if (date.isValid() && date < cutoff && (!previous.isValid() || date > previous))
            previous = date;
    }
    const double total = settlement->value(u"total"_s).toDouble();
    // The sign goes before the dollar mark and the number is formatted without it, so -1234.5
    // reads -$1,234.50. The locale is fixed, so the server's own settings do not alter the
    // separators.
    const QString net = (total < 0 ? u"-$"_s : u"$"_s) + QLocale(QLocale::English, QLocale::UnitedStates)
                                                              .toString(std::fabs(total), 'f', 2);
    message.replace(u"<DriverName>"_s, fullName(*driver));
    message.replace(u"<SettlementNumber>"_s, QString::number(settlementId));
    // A driver's first settlement has no earlier cutoff, so its period starts and ends on the
    // cutoff day itself.
    message.replace(u"<PeriodFrom>"_s, messageDate(previous.isValid() ? previous.addDays(1) : cutoff));
    message.replace(u"<PeriodTo>"_s, messageDate(cutoff));
    message.replace(u"<NetPay>"_s, net);
    return Response::json(QJsonObject{{u"message"_s, message}});
}

// An item view of a settlement: read with the settlements' rights under
// "settlements/<id>/<segment>".
CollectionSchema &itemView(CollectionCatalogue &catalogue, const QString &path, const QString &base,
                           const QString &segment, const QString &key, const QString &sort, const QString &fields)
{
    // The key field does double duty: it is listed among the view's fields and ties each row to
    // its settlement. Because the view goes by the settlements' rights, it does not ask for those
    // of the base collection. The schema is returned so that callers can add computed columns.
    return catalogue.declare(path).rights(u"settlements"_s).viewOf(base).readOnly().sort(sort)
        .fields(fields + u' ' + key).childOf(u"settlements"_s, key, segment);
}

// The order's value of a movement, for the movement pick list's filter.
QString orderValue(const QString &field)
{
    // Here t is the movement's row. Matching the tenant as well as the id keeps the lookup within
    // one company's orders, and a movement without an order gives NULL. The field goes into the
    // SQL as text, so it has to be a column name fixed in code, as it is for the callers here.
    return u"(SELECT o.\"%1\" FROM rec_orders o WHERE o.id = t.\"orderId\" AND o.tenant_id = t.tenant_id)"_s.arg(field);
}

// "accountIdSearch": the charges booked on an account of one of the listed
// companies, the ones a settlement of that invoicing company may take.
SqlFragment accountIdSearch(const FilterContext &, const QVariantList &params, QString *error)
{
    QVariantList companies;
    for (const QVariant &value : params) {
        bool ok = false;
        const qint64 id = value.toString().trimmed().toLongLong(&ok);
        // One bad entry refuses the whole filter instead of being dropped, which would quietly
        // narrow the result.
        if (!ok || id <= 0) {
            *error = u"'accountIdSearch' takes company ids."_s;
            return {};
        }
        companies.append(id);
    }
    // An empty list is refused too, as it names no company to match.
    if (companies.isEmpty()) {
        *error = u"'accountIdSearch' takes company ids."_s;
        return {};
    }
    // One mark per company, with the ids bound separately: for companies 3 and 8 the SQL reads IN
    // (?, ?) and the values 3 and 8 travel beside it. The marks and the values must stay equal in
    // number.
    const QStringList marks(companies.size(), u"?"_s);
    return {u"t.\"accountId\" IN (SELECT a.id FROM rec_accounts a WHERE a.tenant_id = t.tenant_id "
            u"AND a.\"companyId\" IN (%1))"_s.arg(marks.join(u", "_s)),
            companies};
}

// The skip marks have no column of their own and are read out of the row's JSON. A movement that
// was never marked counts as 0 instead of NULL, so a filter for unmarked movements finds it.
QString markOf(const QString &key)
{
    return u"COALESCE(json_extract(t.extra_json, '$.%1'), 0)"_s.arg(key);
}

} // namespace

// Adds the settlement fields, hooks and views to the catalogue. The views build on collections
// named by path, and the movements' computed columns refer to the tables of orders and their own
// JSON by name, so renaming a field means changing it here as well.
void SettlementRecordRoutes::declare(CollectionCatalogue &catalogue)
{
    catalogue.declare(u"settlements"_s)
        .fields(u"pairedSettlementId payValueOwner:real flatPaymentRate:real flatPaymentUnits:real "
                u"distanceTotal:real distanceEmpty:real distanceLoaded:real "
                u"negativeDriverChargeId negativeCarrierChargeId negativeUserChargeId "
                u"fuelWithoutFees:bool fuelWithoutDiscount:bool"_s)
        .index(u"pairedSettlementId"_s)
        .counterTabs(u"files driverCharges:driver-charges fuelCardTransactions:fuel-card-transactions "
                     u"expressCodes:money-codes tollTransactions:tolls carrierMovements:movements "
                     u"carrierCharges:carrier-charges userCharges:user-charges"_s)
        // Exported: the link its export stored for its invoicing company.
        .extraData([](const RecordStore &store, const QString &tenant, const QJsonObject &settlement) {
            const qint64 company = settlement.value(u"invoicingCompanyId"_s).toInteger();
            // Without an invoicing company no link is looked up. An empty result is sent as null,
            // so clients can tell "not exported" without testing for empty text.
            const QString listId = company > 0 ? QuickBooksLinks(store, tenant)
                                                     .of(QuickBooksLinks::kSettlement, company)
                                                     .value(settlement.value(u"id"_s).toInteger())
                                               : QString();
            return QJsonObject{{u"grossPayTotal"_s, settlement.value(u"grossTotal"_s).toDouble()},
                               {u"qbListId"_s, listId.isEmpty() ? QJsonValue() : QJsonValue(listId)}};
        })
        // A saved settlement joins the scheduled job that sends it; a deleted one frees its items.
        .changed([](RequestContext &ctx, const QJsonObject &before, const QJsonObject &after) {
            ScheduledJobRoutes::settlementChanged(ctx, before, after);
            // Goes on only for a deletion, where there is a record before and none after.
            // Creations and edits stop here.
            if (!after.isEmpty() || before.isEmpty())
                return;
            const RecordStore &store = RecordAccess::store(ctx);
            const RecordScope scope = SettlementRequest::fullScope(ctx);
            const ChangeAuthor author = RecordAccess::author(ctx);
            // Taken from the old record, since the deleted settlement can no longer be read.
            const qint64 pair = idOf(before.value(u"pairedSettlementId"_s));
            store.transaction([&] {
                // The items are freed before the pair is recomputed: an owner's settlement takes
                // its movements from its pair, so the other order would still count legs held by
                // the deleted one.
                SettlementRecord::freeItems(store, scope, before, author);
                if (pair > 0 && store.exists(settlementsOf(store), scope, pair)) {
                    // Clears the pair's reference to the deleted settlement before its figures are
                    // worked out, so that it counts as a settlement standing alone.
                    store.update(settlementsOf(store), scope, pair, {{u"pairedSettlementId"_s, QJsonValue()}}, author);
                    SettlementRecord::recompute(store, scope, pair, author);
                }
            });
            // Announces the surviving pair, whose figures have changed; without a pair the id is 0
            // and nothing is sent.
            announce(ctx, {pair});
        });
    catalogue.linkSetByBody(u"settlements"_s, u"driver-groups"_s, u"driver-groups"_s, u"driverGroups"_s);

    // Which settlement holds an item, and the marks of the movement pick list's filter.
    for (const QString &items : {u"driver-charges"_s, u"fuel-card-transactions"_s, u"express-codes"_s, u"tolls"_s,
                                 u"carrier-charges"_s, u"user-charges"_s})
        catalogue.declare(items).fields(u"settlementId"_s).index(u"settlementId"_s);
    // A leg a settlement holds stays as it was settled.
    catalogue.declare(u"movements"_s)
        .fields(u"settlementId coDriverSettlementId carrierSettlementId"_s)
        .checkWrite(SettledItems::writeCheck(u"movements"_s))
        .checkDelete(SettledItems::deleteCheck(u"movements"_s))
        .index(u"settlementId"_s)
        .index(u"coDriverSettlementId"_s)
        .index(u"carrierSettlementId"_s)
        .computed(u"driverSettlementId:int"_s, u"NULLIF(t.\"settlementId\", 0)"_s)
        .computed(u"settlementDriverSkipped:int"_s, markOf(u"settlementSkipped"_s))
        .computed(u"settlementCoDriverSkipped:int"_s, markOf(u"coDriverSettlementSkipped"_s))
        .computed(u"settlementCarrierSkipped:int"_s, markOf(u"settlementCarrierSkipped"_s))
        .computed(u"filterStatus"_s, orderValue(u"status"_s))
        .codes(u"filterStatus"_s, u"0=Unassigned 1=Assigned 2=InProgress 3=Delivered 4=Invoiced 5=Completed "
                                  u"6=Void 7=Quote 8=TONU 9=ReadyToBill 10=PartiallyPaid 11=Paid"_s)
        .computed(u"hold:int"_s, u"COALESCE(%1, 0)"_s.arg(orderValue(u"hold"_s)))
        .computed(u"carrierId:int"_s, orderValue(u"carrierId"_s))
        .computed(u"orderRate:real"_s, orderValue(u"rate"_s))
        .computed(u"realDeliveryDateTo:date"_s,
                  u"COALESCE(t.\"endDate\", substr(%1, 1, 10))"_s.arg(orderValue(u"realConsigneeDateTo"_s)));

    itemView(catalogue, u"settlement-driver-charges"_s, u"driver-charges"_s, u"driver-charges"_s, u"settlementId"_s,
             u"date||DESC"_s,
             u"date:date type subtype expenseAccount mileage:real engineHours rate:real recurringChargeId orderId "
             u"description payTo ownerCharge:bool driverId"_s);
    itemView(catalogue, u"settlement-fuel-card-transactions"_s, u"fuel-card-transactions"_s,
             u"fuel-card-transactions"_s, u"settlementId"_s, u"transactionDate||DESC"_s,
             u"cardNumber transactionDate:datetime invoice unit city state item discount:real fees:real amount:real "
             u"total:real driverId"_s);
    // The path segment and the collection differ in name here: clients ask for "money-codes" while
    // the rows come from "express-codes".
    itemView(catalogue, u"settlement-money-codes"_s, u"express-codes"_s, u"money-codes"_s, u"settlementId"_s,
             u"issuedDate||DESC"_s,
             u"issuedDate:date refNumber code expenseAccount fee:real originalAmount:real amountUsed:real total:real "
             u"comments driverId"_s);
    itemView(catalogue, u"settlement-tolls"_s, u"tolls"_s, u"tolls"_s, u"settlementId"_s, u"postDate||DESC"_s,
             u"transactionDate:datetime postDate:datetime plaza location amount:real driverId"_s);
    // Tied to the settlement by the carrier's field, so legs held for a driver or co-driver do not
    // show up in this view; those come through the orders routes.
    itemView(catalogue, u"settlement-carrier-movements"_s, u"movements"_s, u"movements"_s, u"carrierSettlementId"_s,
             u"endDate||DESC"_s,
             u"orderId loadNumber status invoicingCompany type origin destination startDate:date endDate:date "
             u"distance:real payUnit:real"_s)
        .computed(u"orderRate:real"_s, orderValue(u"rate"_s));
    itemView(catalogue, u"settlement-carrier-charges"_s, u"carrier-charges"_s, u"carrier-charges"_s,
             u"settlementId"_s, u"date||DESC"_s, u"date:date type rate:real description carrierId"_s)
        .computed(u"expenseAccount"_s, AccountingCollections::accountColumn(u"name"_s));
    itemView(catalogue, u"settlement-user-charges"_s, u"user-charges"_s, u"user-charges"_s, u"settlementId"_s,
             u"date||DESC"_s, u"date:date type expenseAccount rate:real description userId"_s);
}

// Saving and attaching are wrapped as idempotent, while freeing an item is registered plain.
void SettlementRecordRoutes::install(Router &router)
{
    router.put(u"settlements/:id"_s, RecordAccess::idempotent(saveSettlement));
    for (const QString &segment :
         {u"movements"_s, u"charges"_s, u"fuel-card-transactions"_s, u"money-codes"_s, u"tolls"_s}) {
        // The result is dereferenced unchecked, so a segment added to this list must also be one
        // that kindOf knows.
        const Kind kind = *SettlementRecord::kindOf(segment);
        const QString pattern = u"settlements/:id/%1/:item"_s.arg(segment);
        // The kind is captured by value because the handler runs long after this loop has ended.
        router.post(pattern, RecordAccess::idempotent([kind](RequestContext &ctx) { return changeItem(ctx, kind, true); }));
        router.del(pattern, [kind](RequestContext &ctx) { return changeItem(ctx, kind, false); });
    }
    // A settlement's orders are as many as its items: they run beside the serving thread.
    router.get(u"settlements/:id/orders"_s, [](RequestContext &ctx) { return orders(ctx, false); }).offThread();
    router.get(u"settlements/:id/orders/list"_s, [](RequestContext &ctx) { return orders(ctx, true); }).offThread();
    router.get(u"settlements/:id/email"_s, email);
    router.get(u"drivers/:id/settlement-message-template/:sid"_s, messageTemplate);
    // The filter reads the "accountId" column of the row, so a collection added to this list needs
    // that column.
    for (const QString &charges : {u"driver-charges"_s, u"carrier-charges"_s, u"user-charges"_s})
        FilterRegistry::instance().addReplaceFilter(u"accountIdSearch"_s, &accountIdSearch, charges);
}

} // namespace standin
