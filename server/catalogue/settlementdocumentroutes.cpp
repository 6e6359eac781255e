/*
 * Serves a settlement as a PDF and stamps the time it was emailed. Both handlers start in
 * settlementFor(), which reads the record and decides whether the caller may act on it. For the
 * PDF, shownOn() turns company settings into display switches, the item lines and year-to-date
 * figures are gathered from the store, and pdf() lays it all out. pdf() itself touches no store or
 * session, so whatever it prints must already be in its arguments; document() therefore adds
 * derived figures to a copy of the settlement before calling it.
 */
#include "server/catalogue/settlementdocumentroutes.h"

#include "server/app/servercontext.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settings/companysettings.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QJsonObject>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = RightsGuard::Action;

// The payee collections a settlement names, by the key that names them, and the
// field of the payee's record that names it on the document.
struct Payee
{
    const char *key;
    const char *collection;
    const char *nameField;
};

// The order matters: payeeOf() takes the first entry whose id is set, so a settlement with both a
// carrierId and a driverId counts as the carrier's.
const Payee kPayees[] = {
    {"carrierId", "carriers", "name"},
    {"driverId", "drivers", "name"},
    {"userId", "users", "name"},
};

// Looks a schema up by its path and turns an undeclared one into a 500, so callers can use the
// reference without a null test.
const CollectionSchema &schemaOf(RecordStore &store, const QString &path)
{
    const CollectionSchema *schema = store.catalogue().find(path);
    if (!schema)
        throw ApiError(500, u"The collection \"%1\" is not declared."_s.arg(path));
    return *schema;
}

// Returns the kind of payee, or null when no payee id is above zero; a missing id reads as 0 and
// so counts as unset. The pointer is into the static table and stays valid.
const Payee *payeeOf(const QJsonObject &settlement)
{
    for (const Payee &payee : kPayees) {
        if (settlement.value(QLatin1String(payee.key)).toInteger() > 0)
            return &payee;
    }
    return nullptr;
}

// The settlement of the path, once the caller may do `action` with it: through
// the settlements' own right, or the payee collection's right for `payeeAction`.
QJsonObject settlementFor(RequestContext &ctx, Action action, Action payeeAction)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &settlements = schemaOf(store, u"settlements"_s);
    const qint64 id = ctx.idParam(u"id"_s);
    // Read before any right is tested, because the fallback below needs the record to know which
    // payee collection's right to ask for.
    const std::optional<QJsonObject> settlement = store.read(settlements, RecordAccess::scope(ctx), id);
    if (RightsGuard::may(ctx.session, settlements, action)) {
        // Only a caller with the settlements' own right is told that the id does not exist; others
        // get the refusal of the right instead.
        if (!settlement)
            throw ApiError(404, u"There is no settlement %1."_s.arg(id));
        return *settlement;
    }
    // A missing settlement gives a null payee here, which leads to require() below. That right was
    // just found lacking, so require() has to throw: the final dereference relies on a settlement
    // being present.
    const Payee *payee = settlement ? payeeOf(*settlement) : nullptr;
    if (!payee || !RightsGuard::may(ctx.session, schemaOf(store, QLatin1String(payee->collection)), payeeAction))
        RightsGuard::require(ctx.session, settlements, action);
    return *settlement;
}

QString payeeName(RequestContext &ctx, const QJsonObject &settlement)
{
    const Payee *payee = payeeOf(settlement);
    // An owner's settlement pays the owner it names.
    if (!payee || (settlement.value(u"type"_s).toString() == u"Owner"_s && !settlement.value(u"payToName"_s).toString().isEmpty()))
        return settlement.value(u"payToName"_s).toString();
    // Read in the caller's own scope, unlike the items of the document, so a payee record outside
    // that scope leaves the name empty.
    RecordStore &store = RecordAccess::store(ctx);
    const std::optional<QJsonObject> record =
        store.read(schemaOf(store, QLatin1String(payee->collection)), RecordAccess::scope(ctx),
                   settlement.value(QLatin1String(payee->key)).toInteger());
    if (!record)
        return QString();
    const QString name = record->value(QLatin1String(payee->nameField)).toString();
    if (!name.isEmpty())
        return name;
    // A driver is named in full.
    const QString full = record->value(u"driverFullName"_s).toString();
    // Trimming drops the joining space when one of the two names is missing, and gives an empty
    // string when both are.
    return full.isEmpty() ? (record->value(u"firstName"_s).toString() + u' ' + record->value(u"lastName"_s).toString()).trimmed()
                          : full;
}

Response document(RequestContext &ctx)
{
    const QJsonObject settlement = settlementFor(ctx, Action::View, Action::View);
    const SettlementDocumentItems shown = SettlementDocumentRoutes::shownOn(ctx, settlement);
    // The items are listed whole, whatever the caller may see of their collections.
    RecordScope items = RecordAccess::scope(ctx);
    // The same widened scope also serves the year-to-date sums below, so the totals do not vary
    // with the caller's view of the records.
    items.holds = {};
    items.mayView = {};
    const QList<SettlementRecord::Line> lines = SettlementRecord::lines(RecordAccess::store(ctx), items, settlement, shown);
    // The year's figures up to this settlement, and the driver an owner's settlement pays for.
    QJsonObject printed = settlement;
    const Payee *payee = payeeOf(settlement);
    // The first ten characters are the date part, so "2024-03-05T08:00:00" parses as 2024-03-05.
    // Without a valid date or a payee the year-to-date figures are not inserted, and pdf() leaves
    // their lines out.
    const QDate date = QDate::fromString(settlement.value(u"date"_s).toString().left(10), Qt::ISODate);
    if (payee && date.isValid()) {
        RecordStore &store = RecordAccess::store(ctx);
        double gross = 0;
        double net = 0;
        for (const QJsonObject &other : store.readByKey(schemaOf(store, u"settlements"_s), items, QLatin1String(payee->key),
                                                        {settlement.value(QLatin1String(payee->key)).toInteger()},
                                                        {u"type"_s, u"date"_s, u"grossTotal"_s, u"total"_s})) {
            const QDate day = QDate::fromString(other.value(u"date"_s).toString().left(10), Qt::ISODate);
            // Keeps settlements of the same type and calendar year up to and including this date.
            // For one dated 2024-03-05, another of 2024-01-10 counts, while 2023-12-29 and
            // 2024-03-06 do not. The settlement itself passes the test, as do others of the same
            // day. An unreadable date has year 0 and is skipped.
            if (other.value(u"type"_s) != settlement.value(u"type"_s) || day.year() != date.year() || day > date)
                continue;
            gross += other.value(u"grossTotal"_s).toDouble();
            net += other.value(u"total"_s).toDouble();
        }
        printed.insert(u"yearToDateGross"_s, gross);
        printed.insert(u"yearToDateNet"_s, net);
    }
    if (shown.driverName && settlement.value(u"type"_s).toString() == u"Owner"_s) {
        // payeeName() answers payToName for an owner's settlement. Changing the type on a copy
        // gets past that branch, so the payee's own record is read; the printed type stays
        // "Owner".
        QJsonObject driverOnly = settlement;
        driverOnly.insert(u"type"_s, u"Driver"_s);
        printed.insert(u"driverName"_s, payeeName(ctx, driverOnly));
    }
    // The payee name is taken from the unchanged settlement, so an owner's document is still
    // headed by payToName when that is filled in.
    Response response = Response::raw(SettlementDocumentRoutes::pdf(printed, payeeName(ctx, settlement), lines, shown),
                                      "application/pdf");
    response.setHeader("Content-Disposition",
                       Response::contentDisposition(u"Settlement_%1.pdf"_s.arg(settlement.value(u"id"_s).toInteger())));
    // The document is built anew on each request from current records and settings, so a cache
    // must revalidate before reusing an earlier copy.
    response.setHeader("Cache-Control", "no-cache");
    return response;
}

Response stampEmailSent(RequestContext &ctx)
{
    const QJsonObject settlement = settlementFor(ctx, Action::Edit, Action::Edit);
    RecordStore &store = RecordAccess::store(ctx);
    // UTC in ISO form, such as "2024-03-05T14:30:00Z", so the stamp does not depend on the
    // server's time zone.
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    return Response::json(store.update(schemaOf(store, u"settlements"_s), RecordAccess::scope(ctx),
                                       settlement.value(u"id"_s).toInteger(), QJsonObject{{u"emailSentDate"_s, now}},
                                       RecordAccess::author(ctx)));
}

} // namespace

SettlementDocumentItems SettlementDocumentRoutes::shownOn(RequestContext &ctx, const QJsonObject &settlement)
{
    const qint64 company = settlement.value(u"invoicingCompanyId"_s).toInteger();
    // A switch is on when its value reads as a non-zero integer: "1" is on, while "0", an empty
    // value or a word such as "true" is off. Passing 0 as the company asks for the tenant-wide
    // value.
    const auto on = [&](const char *name, qint64 of) {
        return ctx.server.settings->companyValue(ctx.session.tenant, QLatin1String(name), of).trimmed().toInt() != 0;
    };
    SettlementDocumentItems shown;
    // "Hide" switches are negated and "Show" switches are not, so with nothing configured the
    // former leave their item visible and the latter leave theirs out.
    shown.cutoffDate = !on("SettlementsHideCutoffDate", 0);
    shown.codeComments = on("SettlementsExpressCodeComments", 0);
    shown.payMethod = !on("SettlementsHideRate", company);
    shown.yearToDateGross = !on("SettlementsHideYearToDateGross", 0);
    shown.yearToDateNet = !on("SettlementsHideYearToDateNet", 0);
    // The driver's type as the settlement keeps it, else as his record says.
    QString driverType = settlement.value(u"driverType"_s).toString();
    // The driver's record is read only when the settlement keeps no type of its own; a missing
    // record leaves the type empty, which matches none of the tests below.
    if (const qint64 driver = settlement.value(u"driverId"_s).toInteger(); driverType.isEmpty() && driver > 0) {
        RecordStore &store = RecordAccess::store(ctx);
        RecordScope scope = RecordAccess::scope(ctx);
        scope.holds = {};
        scope.mayView = {};
        driverType = store.read(schemaOf(store, u"drivers"_s), scope, driver, {u"type"_s})
                         .value_or(QJsonObject()).value(u"type"_s).toString();
    }
    // Two switches can hide gross pay: the first for everyone, the second only for drivers of type
    // "Company". With just the second on, an "Owner" driver's document still shows it.
    shown.grossPay = !on("SettlementsHideGrossPayAll", company)
                     && !(on("SettlementsHideGrossPay", company) && driverType == u"Company"_s);
    shown.arpm = on("SettlementsShowArpm", company) && (driverType == u"Owner"_s || driverType == u"Lease"_s);
    shown.driverName = on("SettlementsShowDriverName", company);
    shown.tractor = !on("SettlementsHideTractor", company);
    shown.locationAddresses = !on("SettlementsLocWithoutAddr", company);
    shown.loadedTrailer = on("SettlementsShowLoadedTrailer", company);
    shown.emptyTrailer = on("SettlementsShowEmptyTrailer", company);
    shown.orderId = on("SettlementsShowOrderId", company);
    shown.loadNumber = !on("SettlementsHideLoadNumber", company);
    shown.distance = !on("SettlementsHideDistance", company);
    shown.emptyMoves = !on("SettlementsHideEmptyMove", company);
    shown.fuelDiscount = on("SettlementsShowFuelDiscount", company);
    return shown;
}

QByteArray SettlementDocumentRoutes::pdf(const QJsonObject &settlement, const QString &payee,
                                         const QList<SettlementRecord::Line> &lines, const SettlementDocumentItems &shown)
{
    // The writer fills this array through the buffer, so it holds a complete document only after
    // painter.end().
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const qint64 id = settlement.value(u"id"_s).toInteger();
    const QString title = id > 0 ? u"Settlement %1"_s.arg(id) : u"Settlement preview"_s;
    writer.setTitle(title);
    writer.setCreator(u"velquor-server"_s);
    // At 72 dots per inch one painter unit is one point, so the pixel sizes of the fonts and the
    // distances below are all in points. A Letter page of 612 by 792 less the 36-point margins
    // leaves 540 by 720 to draw on.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ApiError(500, u"Cannot write the settlement document."_s);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(11);
    QFont heading = font;
    heading.setPixelSize(16);
    heading.setBold(true);
    QFont section = font;
    section.setBold(true);
    // The C locale keeps amounts the same whatever the server's locale: 1234.5 prints as
    // "1234.50", with a point and no thousands separator.
    const QLocale c = QLocale::c();
    QStringList header{
        u"Payee: %1"_s.arg(payee),
        u"Type: %1"_s.arg(settlement.value(u"type"_s).toString()),
        u"Invoicing company: %1"_s.arg(settlement.value(u"companyName"_s).toString()),
        u"Date: %1"_s.arg(settlement.value(u"date"_s).toString()),
    };
    if (shown.cutoffDate)
        header.append(u"Cutoff date: %1"_s.arg(settlement.value(u"cutoffDate"_s).toString()));
    // Going through a variant gives text whether the pay method is stored as a number or as a
    // string.
    const QString payMethod = settlement.value(u"payMethod"_s).toVariant().toString();
    if (shown.payMethod && !payMethod.isEmpty())
        header.append(u"Pay method: %1"_s.arg(payMethod));
    if (shown.grossPay && settlement.value(u"grossTotal"_s).isDouble())
        header.append(u"Gross pay: %1"_s.arg(c.toString(settlement.value(u"grossTotal"_s).toDouble(), 'f', 2)));
    const double distance = settlement.value(u"distanceTotal"_s).toDouble();
    // The test for a positive distance also guards the division: 2500 gross over 1250 prints 2.00,
    // and a missing distance leaves the line out.
    if (shown.arpm && distance > 0)
        header.append(u"ARpM: %1"_s.arg(c.toString(settlement.value(u"grossTotal"_s).toDouble() / distance, 'f', 2)));
    if (!settlement.value(u"driverName"_s).toString().isEmpty())
        header.append(u"Driver: %1"_s.arg(settlement.value(u"driverName"_s).toString()));
    header.append(u"Total: %1"_s.arg(c.toString(settlement.value(u"total"_s).toDouble(), 'f', 2)));
    // Tested by presence, not by value, so a year-to-date sum of zero is still printed.
    if (shown.yearToDateGross && settlement.contains(u"yearToDateGross"_s))
        header.append(u"Year to date gross: %1"_s.arg(c.toString(settlement.value(u"yearToDateGross"_s).toDouble(), 'f', 2)));
    if (shown.yearToDateNet && settlement.contains(u"yearToDateNet"_s))
        header.append(u"Year to date net: %1"_s.arg(c.toString(settlement.value(u"yearToDateNet"_s).toDouble(), 'f', 2)));
    painter.setFont(heading);
    painter.drawText(QPointF(0, 20), title);
    painter.setFont(font);
    // y is a text baseline from here on. The header has at most twelve lines, the last at 50 + 11
    // × 18 = 248, so it fits the first page without a page check.
    qreal y = 50;
    for (const QString &line : header) {
        painter.drawText(QPointF(0, y), line);
        y += 18;
    }

    // The items, a section per kind: date, what it is, what it adds.
    const QSizeF page = writer.pageLayout().paintRectPixels(72).size();
    const QFontMetricsF metrics(font);
    const qreal dateWidth = 80;
    const qreal amountWidth = 90;
    // On the 540-point width this leaves 540 - 80 - 90 - 8 = 362 for the text, the 8 being a gap
    // before the amounts.
    const qreal textWidth = page.width() - dateWidth - amountWidth - 8;
    const qreal step = 16;
    QString current;
    for (const SettlementRecord::Line &line : lines) {
        // Lines must arrive grouped by section, since a heading is drawn whenever the section
        // differs from the previous line's. A section that runs onto a new page does not get its
        // heading again.
        const bool newSection = line.section != current;
        // A text too long for its column wraps onto further lines rather than losing its end.
        const qreal height = qMax(step, metrics.boundingRect(QRectF(0, 0, textWidth, page.height()), Qt::TextWordWrap,
                                                             line.text).height() + 3);
        // A new section asks for 32 points more than its first line, enough for the 24 its heading
        // takes, so a heading is not left alone at the foot of a page.
        if (y + height + step * (newSection ? 2 : 0) > page.height()) {
            writer.newPage();
            y = 20;
        }
        if (newSection) {
            current = line.section;
            y += step / 2;
            painter.setFont(section);
            painter.drawText(QPointF(0, y), current);
            painter.setFont(font);
            y += step;
        }
        // Drawing into a rectangle places text from its top, so the top is set 12 above the
        // baseline y to line up with text drawn at a point.
        painter.drawText(QRectF(0, y - 12, dateWidth, step), Qt::AlignLeft | Qt::AlignTop, line.date);
        painter.drawText(QRectF(dateWidth, y - 12, textWidth, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         line.text);
        painter.drawText(QRectF(page.width() - amountWidth, y - 12, amountWidth, step), Qt::AlignRight | Qt::AlignTop,
                         c.toString(line.amount, 'f', 2));
        // Advances by the measured height, so a wrapped text pushes the next item down instead of
        // being overprinted.
        y += height;
    }
    // Ending the painter finishes the PDF into the buffer; returning the bytes before this would
    // give a truncated document.
    painter.end();
    return bytes;
}

// No right is named at registration: each handler checks its own through settlementFor(), and a
// route added here has to do likewise.
void SettlementDocumentRoutes::install(Router &router)
{
    router.get(u"settlements/:id/file"_s, [](RequestContext &ctx) { return document(ctx); });
    router.post(u"settlements/:id/update-email-sent-date"_s, [](RequestContext &ctx) { return stampEmailSent(ctx); });
}

} // namespace standin
