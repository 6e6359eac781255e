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

const Payee kPayees[] = {
    {"carrierId", "carriers", "name"},
    {"driverId", "drivers", "name"},
    {"userId", "users", "name"},
};

const CollectionSchema &schemaOf(RecordStore &store, const QString &path)
{
    const CollectionSchema *schema = store.catalogue().find(path);
    if (!schema)
        throw ApiError(500, u"The collection \"%1\" is not declared."_s.arg(path));
    return *schema;
}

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
    const std::optional<QJsonObject> settlement = store.read(settlements, RecordAccess::scope(ctx), id);
    if (RightsGuard::may(ctx.session, settlements, action)) {
        if (!settlement)
            throw ApiError(404, u"There is no settlement %1."_s.arg(id));
        return *settlement;
    }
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
    return full.isEmpty() ? (record->value(u"firstName"_s).toString() + u' ' + record->value(u"lastName"_s).toString()).trimmed()
                          : full;
}

// What the settlement's invoicing company (the tenant, for its tenant-wide switches) shows on it.
SettlementDocumentItems shownOn(RequestContext &ctx, const QJsonObject &settlement)
{
    const qint64 company = settlement.value(u"invoicingCompanyId"_s).toInteger();
    const auto on = [&](const char *name, qint64 of) {
        return ctx.server.settings->companyValue(ctx.session.tenant, QLatin1String(name), of).trimmed().toInt() != 0;
    };
    SettlementDocumentItems shown;
    shown.cutoffDate = !on("SettlementsHideCutoffDate", 0);
    shown.codeComments = on("SettlementsExpressCodeComments", 0);
    shown.payMethod = !on("SettlementsHideRate", company);
    shown.grossPay = !on("SettlementsHideGrossPayAll", company)
                     && !(on("SettlementsHideGrossPay", company) && settlement.value(u"driverType"_s).toString() == u"Company"_s);
    shown.orderId = on("SettlementsShowOrderId", company);
    shown.loadNumber = !on("SettlementsHideLoadNumber", company);
    shown.distance = !on("SettlementsHideDistance", company);
    shown.emptyMoves = !on("SettlementsHideEmptyMove", company);
    shown.fuelDiscount = on("SettlementsShowFuelDiscount", company);
    return shown;
}

Response document(RequestContext &ctx)
{
    const QJsonObject settlement = settlementFor(ctx, Action::View, Action::View);
    const SettlementDocumentItems shown = shownOn(ctx, settlement);
    // The items are listed whole, whatever the caller may see of their collections.
    RecordScope items = RecordAccess::scope(ctx);
    items.holds = {};
    items.mayView = {};
    const QList<SettlementRecord::Line> lines = SettlementRecord::lines(RecordAccess::store(ctx), items, settlement, shown);
    Response response = Response::raw(SettlementDocumentRoutes::pdf(settlement, payeeName(ctx, settlement), lines, shown),
                                      "application/pdf");
    response.setHeader("Content-Disposition",
                       Response::contentDisposition(u"Settlement_%1.pdf"_s.arg(settlement.value(u"id"_s).toInteger())));
    response.setHeader("Cache-Control", "no-cache");
    return response;
}

Response stampEmailSent(RequestContext &ctx)
{
    const QJsonObject settlement = settlementFor(ctx, Action::Edit, Action::Edit);
    RecordStore &store = RecordAccess::store(ctx);
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    return Response::json(store.update(schemaOf(store, u"settlements"_s), RecordAccess::scope(ctx),
                                       settlement.value(u"id"_s).toInteger(), QJsonObject{{u"emailSentDate"_s, now}},
                                       RecordAccess::author(ctx)));
}

} // namespace

QByteArray SettlementDocumentRoutes::pdf(const QJsonObject &settlement, const QString &payee,
                                         const QList<SettlementRecord::Line> &lines, const SettlementDocumentItems &shown)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const qint64 id = settlement.value(u"id"_s).toInteger();
    const QString title = id > 0 ? u"Settlement %1"_s.arg(id) : u"Settlement preview"_s;
    writer.setTitle(title);
    writer.setCreator(u"velquor-server"_s);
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
    const QLocale c = QLocale::c();
    QStringList header{
        u"Payee: %1"_s.arg(payee),
        u"Type: %1"_s.arg(settlement.value(u"type"_s).toString()),
        u"Invoicing company: %1"_s.arg(settlement.value(u"companyName"_s).toString()),
        u"Date: %1"_s.arg(settlement.value(u"date"_s).toString()),
    };
    if (shown.cutoffDate)
        header.append(u"Cutoff date: %1"_s.arg(settlement.value(u"cutoffDate"_s).toString()));
    const QString payMethod = settlement.value(u"payMethod"_s).toVariant().toString();
    if (shown.payMethod && !payMethod.isEmpty())
        header.append(u"Pay method: %1"_s.arg(payMethod));
    if (shown.grossPay && settlement.value(u"grossTotal"_s).isDouble())
        header.append(u"Gross pay: %1"_s.arg(c.toString(settlement.value(u"grossTotal"_s).toDouble(), 'f', 2)));
    header.append(u"Total: %1"_s.arg(c.toString(settlement.value(u"total"_s).toDouble(), 'f', 2)));
    painter.setFont(heading);
    painter.drawText(QPointF(0, 20), title);
    painter.setFont(font);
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
    const qreal textWidth = page.width() - dateWidth - amountWidth - 8;
    const qreal step = 16;
    QString current;
    for (const SettlementRecord::Line &line : lines) {
        const bool newSection = line.section != current;
        if (y + step * (newSection ? 3 : 1) > page.height()) {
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
        painter.drawText(QRectF(0, y - 12, dateWidth, step), Qt::AlignLeft | Qt::AlignVCenter, line.date);
        painter.drawText(QRectF(dateWidth, y - 12, textWidth, step), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(line.text, Qt::ElideRight, textWidth));
        painter.drawText(QRectF(page.width() - amountWidth, y - 12, amountWidth, step), Qt::AlignRight | Qt::AlignVCenter,
                         c.toString(line.amount, 'f', 2));
        y += step;
    }
    painter.end();
    return bytes;
}

void SettlementDocumentRoutes::install(Router &router)
{
    router.get(u"settlements/:id/file"_s, [](RequestContext &ctx) { return document(ctx); });
    router.post(u"settlements/:id/update-email-sent-date"_s, [](RequestContext &ctx) { return stampEmailSent(ctx); });
}

} // namespace standin
