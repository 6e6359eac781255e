#include "server/imports/importroutes.h"
#include "server/app/servercontext.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/multipartpart.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/imports/csvreader.h"
#include "server/imports/importkind.h"
#include "server/imports/xlsxreader.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/collectionschema.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordcodec.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settlements/settleditems.h"

#include <QCborValue>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;
using Action = RightsGuard::Action;

namespace {

const CollectionSchema &targetOf(RequestContext &ctx, const ImportKind &kind)
{
    const CollectionSchema *schema = RecordAccess::store(ctx).catalogue().find(kind.collection());
    if (!schema)
        throw ApiError(404, u"No collection \"%1\" takes imports."_s.arg(kind.collection()));
    RightsGuard::require(ctx.session, *schema, kind.needsEditRight() ? Action::Edit : Action::Import);
    return *schema;
}

// The rows of the file an upload's earlier requests carried, by their keys: a
// client sends a file to a bulk path in chunks under one "uploadId", and a row
// repeating a row of an earlier chunk is skipped like one repeating a row of its
// own chunk, never taken for an update of the record that row stored. Kept for
// an hour after the upload's last request, for the latest kMaxUploads uploads.
struct Upload
{
    QHash<QString, qsizetype> rows;
    qint64 used = 0;
};
constexpr qint64 kUploadIdleSeconds = 3600;
constexpr qsizetype kMaxUploads = 32;
constexpr qsizetype kMaxUploadIdLength = 100;

QMutex &uploadsMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QByteArray, Upload> &uploads()
{
    static QHash<QByteArray, Upload> kept;
    return kept;
}

QHash<QString, qsizetype> uploadRows(const QByteArray &upload, qint64 now)
{
    const QMutexLocker lock(&uploadsMutex());
    const auto found = uploads().constFind(upload);
    return found == uploads().constEnd() || now - found->used > kUploadIdleSeconds ? QHash<QString, qsizetype>()
                                                                                    : found->rows;
}

// Adds a request's rows to its upload; a key an earlier request carried keeps its row.
void addUploadRows(const QByteArray &upload, const QHash<QString, qsizetype> &rows, qint64 now)
{
    const QMutexLocker lock(&uploadsMutex());
    QHash<QByteArray, Upload> &kept = uploads();
    kept.removeIf([now](const QHash<QByteArray, Upload>::iterator it) { return now - it->used > kUploadIdleSeconds; });
    while (!kept.contains(upload) && kept.size() >= kMaxUploads) {
        auto oldest = kept.begin();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            if (it->used < oldest->used)
                oldest = it;
        }
        kept.erase(oldest);
    }
    Upload &entry = kept[upload];
    entry.used = now;
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        if (!entry.rows.contains(it.key()))
            entry.rows.insert(it.key(), it.value());
    }
}

const ImportKind &kindOf(const QString &path, const QString &provider)
{
    const ImportKind *kind = ImportKinds::instance().find(path, provider);
    if (kind)
        return *kind;
    if (provider.isEmpty())
        throw ApiError(400, u"The import of %1 needs a provider."_s.arg(path));
    throw ApiError(400, u"%1 imports take no provider \"%2\"."_s.arg(path, provider));
}

// A whole number of at most `digits` digits at text[at]; advances `at`.
std::optional<int> number(QStringView text, qsizetype &at, int minDigits, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (at < text.size() && digits < maxDigits && text[at].isDigit()) {
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
        ++digits;
    }
    if (digits < minDigits)
        return std::nullopt;
    return value;
}

bool skip(QStringView text, qsizetype &at, char16_t c)
{
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// A number of a file: "1,234.50", "$12.00", "(3.25)" for -3.25; empty: null.
// Appends text as a JSON string, escaped as QJsonDocument escapes it.
void appendJsonText(QByteArray &out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    const bool plain = std::none_of(utf8.cbegin(), utf8.cend(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
    });
    if (plain) {
        out += utf8;
        out += '"';
        return;
    }
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Appends a row's value as QJsonDocument writes it: null, true or false, a
// whole number as its digits, another number in its shortest form, or text.
void appendJsonValue(QByteArray &out, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        out += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double: {
        const QCborValue number = QCborValue::fromJsonValue(value);
        if (number.isInteger())
            out += QByteArray::number(number.toInteger());
        else if (std::isfinite(value.toDouble()))
            out += QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        else
            out += "null";
        break;
    }
    case QJsonValue::String:
        appendJsonText(out, value.toString());
        break;
    default:
        out += "null";
    }
}

std::optional<QJsonValue> numberValue(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return QJsonValue(QJsonValue::Null);
    bool negative = false;
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2);
    }
    text.remove(u'$');
    text.remove(u',');
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return QJsonValue(negative ? -value : value);
}

// A number format that shows a date or a time ("mm-dd-yy", "m/d/yyyy h:mm"): the
// quoted texts, escapes and [colour]/[locale] sections of the format are no part of it.
bool isDateFormat(const QString &format)
{
    QString plain;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'\\') {
            ++i;
        } else if (c == u'[') {
            ++bracket;
        } else if (c == u']') {
            bracket = std::max(0, bracket - 1);
        } else if (bracket == 0) {
            plain.append(c.toLower());
        }
    }
    return plain.contains(u'y') || plain.contains(u'd') || plain.contains(u"h:"_s) || plain.contains(u"hh"_s);
}

// Cells of a workbook that hold a date as Excel's day number, written as the
// date and time they stand for on the company's clock ("2026-01-31T14:05:00").
void writeDateCells(const XlsxReader &workbook, QList<QStringList> &records)
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    for (qsizetype r = 0; r < records.size(); ++r) {
        QStringList &record = records[r];
        for (qsizetype c = 0; c < record.size(); ++c) {
            if (record.at(c).isEmpty() || !(record.at(c).at(0).isDigit()))
                continue;
            QString reference;
            for (qsizetype n = c + 1; n > 0; n = (n - 1) / 26)
                reference.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
            const XlsxReader::Cell cell = workbook.cell(0, reference + QString::number(r + 1));
            if (cell.value.typeId() != QMetaType::Double || !isDateFormat(cell.numberFormat))
                continue;
            const double days = cell.value.toDouble();
            if (days < 1 || days > 2958465)
                continue;
            const QDateTime moment = epoch.addMSecs(qint64(std::llround(days * 86400.0)) * 1000);
            record[c] = moment.toString(u"yyyy-MM-dd'T'HH:mm:ss"_s);
        }
    }
}

// A cell of a true-or-false column: null when it is not one.
std::optional<bool> flagValue(const QString &text)
{
    static const QStringList yes{u"true"_s, u"yes"_s, u"y"_s, u"1"_s, u"x"_s, u"active"_s};
    static const QStringList no{QString(), u"false"_s, u"no"_s, u"n"_s, u"0"_s, u"inactive"_s};
    const QString folded = text.trimmed().toCaseFolded();
    if (yes.contains(folded))
        return true;
    if (no.contains(folded))
        return false;
    return std::nullopt;
}

// A date a workbook keeps as its serial day number (1 is 1900-01-01); empty otherwise.
QString serialDate(const QString &text)
{
    bool ok = false;
    const double serial = text.toDouble(&ok);
    if (!ok || serial < 1 || serial >= 2958466 || text.contains(u'-') || text.contains(u'/'))
        return {};
    return QDate(1899, 12, 30).addDays(qint64(serial)).toString(Qt::ISODate);
}

QJsonObject counters(qsizetype inserted, qsizetype updated, const QStringList &skipped, const QStringList &errors)
{
    return {{u"insertedCount"_s, qint64(inserted)},
            {u"updatedCount"_s, qint64(updated)},
            {u"skippedCount"_s, qint64(skipped.size())},
            {u"errorCount"_s, qint64(errors.size())},
            {u"skippedMessages"_s, QJsonArray::fromStringList(skipped)},
            {u"errorMessages"_s, QJsonArray::fromStringList(errors)}};
}

qint64 linkedId(const QJsonValue &value)
{
    return value.isString() ? value.toString().trimmed().toLongLong() : qint64(value.toDouble());
}

// A card or tag number as rows and records are matched by it.
QString cardKey(const QJsonValue &value)
{
    return (value.isDouble() ? QString::number(value.toDouble(), 'f', 0) : value.toString()).trimmed().toUpper();
}

// The company's cards (or tags) the rows name, by their numbers; an active one
// before one that is not, then the first made.
QHash<QString, QJsonObject> cardsNamed(const RecordStore &store, const RecordScope &scope, const ImportKind &kind,
                                       const QList<QJsonObject> &bodies)
{
    QHash<QString, QJsonObject> cards;
    const CollectionSchema *schema = store.catalogue().find(kind.assignmentCollection());
    const FieldSpec *field = schema ? schema->field(kind.assignmentField()) : nullptr;
    if (!field || !field->isStored())
        return cards;
    QVariantList numbers;
    for (const QJsonObject &body : bodies) {
        const QString number = cardKey(body.value(kind.assignmentKey()));
        if (!number.isEmpty() && !numbers.contains(number))
            numbers.append(number);
    }
    for (qsizetype from = 0; from < numbers.size(); from += 500) {
        const QVariantList part = numbers.mid(from, 500);
        RecordScope byNumber = scope;
        // The field name comes from the declarations, never from the request.
        byNumber.condition = {u"UPPER(TRIM(t.\"%1\")) IN (%2)"_s.arg(field->name, QStringList(part.size(), u"?"_s).join(u","_s)),
                              part};
        ListRequest request;
        request.skipCount = true;
        request.sort = {{u"id"_s, false}};
        for (const QJsonValue &item : store.list(*schema, byNumber, request, false).items) {
            const QJsonObject card = item.toObject();
            const QString number = cardKey(card.value(field->name));
            const auto known = cards.constFind(number);
            if (known == cards.constEnd() || (known->value(u"active"_s) == QJsonValue(false) && card.value(u"active"_s) != QJsonValue(false)))
                cards.insert(number, card);
        }
    }
    return cards;
}

// The driver of a truck on the company's day of `when`: the truck's driver, unless
// he was put on it after that day (then someone else drove it); 0 when unknown.
qint64 truckDriverOn(const RecordStore &store, const RecordScope &scope, qint64 truckId, const QJsonValue &when)
{
    const std::optional<QJsonObject> truck = store.read(*store.catalogue().find(u"trucks"_s), scope, truckId);
    if (!truck)
        return 0;
    const std::optional<QDate> assigned = StoredTime::parseDate(truck->value(u"assignedDate"_s).toString());
    const std::optional<QDateTime> at = StoredTime::parseDateTime(when.toString(), scope.zone);
    if (assigned && at && *assigned > at->toTimeZone(scope.zone).date())
        return 0;
    return linkedId(truck->value(u"driverId"_s));
}

// Books a new row to the driver and truck of the card it names (a card with only a
// truck: that truck's driver on the row's day; with only a driver: his truck). A row
// that names its own driver or truck keeps them. False when the row is left
// without a driver.
bool assignByCard(const RecordStore &store, const RecordScope &scope, const ImportKind &kind,
                  const QHash<QString, QJsonObject> &cards, QJsonObject &body)
{
    if (linkedId(body.value(u"driverId"_s)) > 0)
        return true;
    if (linkedId(body.value(u"truckId"_s)) > 0)
        return false;
    const auto card = cards.constFind(cardKey(body.value(kind.assignmentKey())));
    if (card == cards.constEnd())
        return false;
    qint64 driver = linkedId(card->value(u"driverId"_s));
    qint64 truck = linkedId(card->value(u"truckId"_s));
    if (driver <= 0 && truck > 0) {
        driver = truckDriverOn(store, scope, truck, body.value(u"transactionDate"_s));
    } else if (truck <= 0 && driver > 0) {
        if (const auto record = store.read(*store.catalogue().find(u"drivers"_s), scope, driver))
            truck = linkedId(record->value(u"truckId"_s));
    }
    if (driver > 0)
        body.insert(u"driverId"_s, driver);
    if (truck > 0)
        body.insert(u"truckId"_s, truck);
    return driver > 0;
}

// The company's active account of the request's provider that the rows came
// through, the first made; empty when there is none.
QJsonObject providerAccountOf(const RecordStore &store, const RecordScope &scope, const ImportKind &kind,
                              const QString &provider)
{
    const CollectionSchema *schema = store.catalogue().find(kind.accountCollection());
    if (!schema || provider.isEmpty())
        return {};
    RecordScope byProvider = scope;
    byProvider.condition = {u"t.\"provider\" = ? AND IFNULL(t.\"active\", 1) <> 0"_s, {provider}};
    ListRequest request;
    request.skipCount = true;
    request.sort = {{u"id"_s, false}};
    const QJsonArray items = store.list(*schema, byProvider, request, false).items;
    return items.isEmpty() ? QJsonObject() : items.first().toObject();
}

QString typeWords(FieldType type)
{
    switch (type) {
    case FieldType::DateTime:
    case FieldType::Date:
        return u"a date"_s;
    case FieldType::Real:
        return u"a number"_s;
    case FieldType::Integer:
        return u"a whole number"_s;
    case FieldType::Bool:
        return u"true or false"_s;
    default:
        return u"a text"_s;
    }
}

} // namespace

void ImportRoutes::clearUploads()
{
    const QMutexLocker lock(&uploadsMutex());
    uploads().clear();
}

void ImportRoutes::install(Router &router)
{
    ImportKinds::declareAll();
    // Literal paths: they win over the generic "<c>/bulk" of the collections.
    for (const QString &path : ImportKinds::instance().paths()) {
        router.post(path + u"/parse"_s, [path](RequestContext &ctx) { return parse(ctx, path); });
        router.get(path + u"/parse-template"_s, [path](RequestContext &ctx) { return parseTemplate(ctx, path); });
        router.post(path + u"/bulk"_s,
                    RecordAccess::idempotent([path](RequestContext &ctx) { return bulk(ctx, path); }));
    }
}

QString ImportRoutes::dateTimeText(QStringView text, const QTimeZone &zone, QDate today, bool past)
{
    text = text.trimmed();
    qsizetype at = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    // yyyy-MM-dd or M/d/yyyy
    const std::optional<int> first = number(text, at, 1, 4);
    if (!first)
        return {};
    if (skip(text, at, u'-')) {
        const auto m = number(text, at, 1, 2);
        if (!m || !skip(text, at, u'-'))
            return {};
        const auto d = number(text, at, 1, 2);
        if (!d)
            return {};
        year = *first;
        month = *m;
        day = *d;
    } else if (skip(text, at, u'/')) {
        const auto d = number(text, at, 1, 2);
        if (!d || !skip(text, at, u'/'))
            return {};
        const qsizetype yearStart = at;
        const auto y = number(text, at, 2, 4);
        if (!y)
            return {};
        month = *first;
        day = *d;
        year = *y;
        if (at - yearStart == 2) {
            if (!today.isValid())
                today = QDateTime::currentDateTimeUtc().toTimeZone(zone).date();
            year = today.year() / 100 * 100 + *y;
            if (year > today.year() + 20)
                year -= 100;
            else if (year <= today.year() - 80)
                year += 100;
            if (past && QDate(year, month, day).isValid() && QDate(year, month, day) > today)
                year -= 100;
        }
    } else {
        return {};
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    std::optional<int> offsetSeconds;
    if (at < text.size() && (text[at] == u'T' || text[at] == u' ')) {
        ++at;
        while (skip(text, at, u' ')) {}
        const auto h = number(text, at, 1, 2);
        if (!h || !skip(text, at, u':'))
            return {};
        const auto m = number(text, at, 2, 2);
        if (!m)
            return {};
        hour = *h;
        minute = *m;
        if (skip(text, at, u':')) {
            const auto s = number(text, at, 2, 2);
            if (!s)
                return {};
            second = *s;
            if (skip(text, at, u'.')) {
                const qsizetype start = at;
                const auto fraction = number(text, at, 1, 9);
                if (!fraction)
                    return {};
                millisecond = int(std::lround(*fraction / std::pow(10.0, double(at - start)) * 1000)) % 1000;
            }
        }
        while (skip(text, at, u' ')) {}
        const QStringView rest = text.mid(at);
        if (rest.compare(u"AM", Qt::CaseInsensitive) == 0 || rest.compare(u"PM", Qt::CaseInsensitive) == 0) {
            if (hour < 1 || hour > 12)
                return {};
            hour = hour % 12 + (rest.compare(u"PM", Qt::CaseInsensitive) == 0 ? 12 : 0);
            at = text.size();
        } else if (skip(text, at, u'Z')) {
            offsetSeconds = 0;
        } else if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
            const int sign = text[at] == u'-' ? -1 : 1;
            ++at;
            const auto oh = number(text, at, 2, 2);
            skip(text, at, u':');
            const auto om = number(text, at, 2, 2);
            if (!oh || !om)
                return {};
            offsetSeconds = sign * (*oh * 3600 + *om * 60);
        }
    }
    if (at != text.size())
        return {};
    const QTime time(hour, minute, second, millisecond);
    if (!time.isValid())
        return {};
    int offset = 0;
    if (offsetSeconds) {
        // Another zone's moment: on the company's clock.
        const QDateTime moment = QDateTime(date, time, QTimeZone(*offsetSeconds)).toTimeZone(zone);
        if (!moment.isValid())
            return {};
        return moment.toString(Qt::ISODate);
    }
    // The zone's offset changes at most once an hour: kept per hour of a date.
    thread_local QByteArray cachedZone;
    thread_local QHash<qint64, int> offsets;
    if (cachedZone != zone.id()) {
        cachedZone = zone.id();
        offsets.clear();
    }
    const qint64 hourKey = date.toJulianDay() * 24 + hour;
    const auto known = offsets.constFind(hourKey);
    if (known != offsets.constEnd()) {
        offset = known.value();
    } else {
        const QDateTime moment(date, time, zone);
        if (!moment.isValid())
            return {};
        offset = moment.offsetFromUtc();
        if (offsets.size() > 100000)
            offsets.clear();
        offsets.insert(hourKey, offset);
    }
    // yyyy-MM-ddTHH:mm:ss[.zzz]±hh:mm (Z for UTC), as QDateTime writes it.
    QString written(32, Qt::Uninitialized);
    QChar *out = written.data();
    const auto digits = [&out](int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = QChar(u'0' + value % 10);
            value /= 10;
        }
        out += width;
    };
    const auto put = [&out](char16_t c) { *out++ = QChar(c); };
    digits(year, 4);
    put(u'-');
    digits(month, 2);
    put(u'-');
    digits(day, 2);
    put(u'T');
    digits(hour, 2);
    put(u':');
    digits(minute, 2);
    put(u':');
    digits(second, 2);
    if (millisecond) {
        put(u'.');
        digits(millisecond, 3);
    }
    if (offset == 0) {
        put(u'Z');
    } else {
        put(offset < 0 ? u'-' : u'+');
        digits(std::abs(offset) / 3600, 2);
        put(u':');
        digits(std::abs(offset) % 3600 / 60, 2);
    }
    written.truncate(out - written.constData());
    return written;
}

QByteArray ImportRoutes::rowsJson(const ImportKind &kind, const QList<QStringList> &records, const QString &provider,
                                   const QTimeZone &zone, const QList<qsizetype> &fileRows, QDate today)
{
    if (records.isEmpty())
        throw ApiError(400, u"The file has no header row."_s);
    if (!today.isValid())
        today = QDateTime::currentDateTimeUtc().toTimeZone(zone).date();
    // The row of the file a record was read from, as a spreadsheet numbers it.
    const auto fileRow = [&fileRows](qsizetype r) { return r < fileRows.size() ? fileRows.at(r) : r + 1; };
    // Each column of the kind at its place in the file's header.
    QHash<QString, qsizetype> header;
    const QStringList &captions = records.first();
    for (qsizetype i = 0; i < captions.size(); ++i)
        header.insert(captions.at(i).trimmed().toCaseFolded(), i);
    const QList<ImportKind::Column> &columns = kind.columnList();
    QList<qsizetype> places;
    for (const ImportKind::Column &column : columns) {
        const qsizetype place = header.value(column.caption.toCaseFolded(), -1);
        if (place < 0 && !column.optional)
            throw ApiError(400, u"The file has no column \"%1\" (row %2)."_s.arg(column.caption).arg(fileRow(0)));
        places.append(place);
    }
    if (records.size() - 1 > kMaxRows)
        throw ApiError(413, u"The file has more than %1 rows."_s.arg(kMaxRows));

    // Every row has the same keys, written in the order a JSON object keeps
    // them: each key's text is made once, and each row only adds its values.
    struct Member
    {
        QString key;
        qsizetype column = -1; // -1: a value of its own, the same in every row; -2: the row's number
        QByteArray prefix;     // ,"key": or {"key":
        QByteArray fixed;      // that value as JSON text
    };
    QList<Member> members;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (places.at(c) >= 0)
            members.append({columns.at(c).key, c, {}, {}});
        else if (kind.hasEveryKey())
            members.append({columns.at(c).key, -1, {}, columns.at(c).type == FieldType::Bool ? "false" : "\"\""});
    }
    members.append({u"rowNumber"_s, -2, {}, {}});
    if (!kind.providerKeyName().isEmpty()) {
        QByteArray providerText;
        appendJsonText(providerText, provider);
        members.append({kind.providerKeyName(), -1, {}, providerText});
    }
    // A column named like the provider's key keeps its own value.
    std::stable_sort(members.begin(), members.end(), [](const Member &a, const Member &b) { return a.key < b.key; });
    members.erase(std::unique(members.begin(), members.end(), [](const Member &a, const Member &b) { return a.key == b.key; }),
                  members.end());
    for (qsizetype m = 0; m < members.size(); ++m) {
        Member &member = members[m];
        member.prefix = m == 0 ? "{" : ",";
        appendJsonText(member.prefix, member.key);
        member.prefix += ':';
    }

    QByteArray out;
    out.reserve(records.size() * 160);
    out += '[';
    bool first = true;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QStringList &record = records.at(r);
        const qsizetype rowStart = out.size();
        if (!first)
            out += ',';
        bool blank = true;
        for (const Member &member : std::as_const(members)) {
            out += member.prefix;
            if (member.column == -2) {
                out += QByteArray::number(fileRow(r));
                continue;
            }
            if (member.column < 0) {
                out += member.fixed;
                continue;
            }
            const ImportKind::Column &column = columns.at(member.column);
            const QString cell = record.value(places.at(member.column)).trimmed();
            blank = blank && cell.isEmpty();
            QJsonValue value;
            switch (column.type) {
            case FieldType::DateTime:
            case FieldType::Date:
                if (cell.isEmpty()) {
                    value = QJsonValue::Null;
                } else if (const QString day = serialDate(cell); column.type == FieldType::Date && !day.isEmpty()) {
                    value = day;
                } else {
                    const QString text = dateTimeText(cell, zone, today, kind.isPastDate(column.key));
                    if (text.isEmpty())
                        throw ApiError(400, u"Row %1, column \"%2\": \"%3\" is not a date."_s.arg(fileRow(r))
                                                .arg(column.caption, cell.left(40)));
                    value = column.type == FieldType::Date ? text.left(10) : text;
                }
                break;
            case FieldType::Real:
            case FieldType::Integer: {
                const std::optional<QJsonValue> parsed = numberValue(cell);
                if (!parsed)
                    throw ApiError(400, u"Row %1, column \"%2\": \"%3\" is not a number."_s.arg(fileRow(r))
                                            .arg(column.caption, cell.left(40)));
                value = *parsed;
                if (column.type == FieldType::Integer && value.isDouble()) {
                    const double whole = value.toDouble();
                    if (whole != std::trunc(whole) || std::abs(whole) > 9007199254740992.0)
                        throw ApiError(400, u"Row %1, column \"%2\": \"%3\" is not a whole number."_s.arg(fileRow(r))
                                                .arg(column.caption, cell.left(40)));
                    value = qint64(whole);
                }
                break;
            }
            case FieldType::Bool: {
                // An empty cell is no answer, or "no" where every row carries every key.
                const std::optional<bool> flag = flagValue(cell);
                if (!flag)
                    throw ApiError(400, u"Row %1, column \"%2\": \"%3\" is not yes or no."_s.arg(fileRow(r))
                                            .arg(column.caption, cell.left(40)));
                value = cell.isEmpty() && !kind.hasEveryKey() ? QJsonValue(QJsonValue::Null) : QJsonValue(*flag);
                break;
            }
            default:
                value = cell;
            }
            appendJsonValue(out, value);
        }
        out += '}';
        if (blank) {
            out.truncate(rowStart);
            continue;
        }
        first = false;
    }
    out += ']';
    return out;
}

bool ImportRoutes::isMultipart(const RequestContext &ctx)
{
    return ctx.request.header("Content-Type").trimmed().toLower().startsWith("multipart/form-data");
}

namespace {

// The active ELD account of the caller's company with the id; 404 for any other.
QJsonObject eldAccount(RequestContext &ctx, qint64 id)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema *accounts = store.catalogue().find(u"eld-providers"_s);
    if (!accounts || id <= 0)
        throw ApiError(404, u"There is no ELD account %1."_s.arg(id));
    ListRequest request;
    request.skipCount = true;
    request.search = uR"({"active":{"$eq":true}})"_s;
    RecordScope scope = RecordAccess::scope(ctx);
    // The id is bound, never written into the condition.
    scope.condition = {u"t.\"id\" = ?"_s, QVariantList{id}};
    const QJsonArray rows = store.list(*accounts, scope, request, false).items;
    if (rows.isEmpty())
        throw ApiError(404, u"There is no active ELD account %1."_s.arg(id));
    return rows.first().toObject();
}

// What an ELD account answers for its drivers or vehicles. The stand-in calls no
// provider: each account has a small roster of its own, made from its id.
QJsonArray eldRoster(const QString &path, const QJsonObject &account)
{
    const qint64 id = account.value(u"id"_s).toInteger();
    static const char *const firstNames[] = {"Maria", "james", "Lucas", "Anna"};
    static const char *const lastNames[] = {"Lopez", "o'neil", "Kowalski", "Berg"};
    static const char *const makes[] = {"Freightliner", "volvo", "Kenworth"};
    static const char *const models[] = {"Cascadia", "vnl 860", "T680"};
    QJsonArray rows;
    if (path == u"drivers"_s) {
        for (int i = 0; i < 4; ++i) {
            QJsonObject driver{{u"firstName"_s, QString::fromLatin1(firstNames[i])},
                               {u"lastName"_s, QString::fromLatin1(lastNames[i])},
                               {u"phoneNumber"_s, u"(201) 555-%1"_s.arg(100 + 10 * int(id % 50) + i, 4, 10, QLatin1Char('0'))},
                               {u"licenseNumber"_s, u"eld%1-d%2"_s.arg(id).arg(i + 1)},
                               {u"licenseState"_s, i % 2 ? u"nj"_s : u"TX"_s},
                               {u"email"_s, u"%1.%2@fleet.example"_s.arg(QString::fromLatin1(firstNames[i]).toLower()).arg(id)},
                               {u"active"_s, i != 3},
                               {u"eld"_s, QJsonObject{{u"eldId"_s, 1000 * id + i + 1}, {u"providerId"_s, id}}}};
            rows.append(driver);
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            QJsonObject truck{{u"make"_s, QString::fromLatin1(makes[i])},
                              {u"year"_s, 2019 + i},
                              {u"unitNumber"_s, u"eld%1-t%2"_s.arg(id).arg(i + 1)},
                              {u"model"_s, QString::fromLatin1(models[i])},
                              {u"tag"_s, u"pk%1%2"_s.arg(id).arg(i + 1)},
                              {u"state"_s, u"tx"_s},
                              {u"vinNumber"_s, u"1fuj%1%2"_s.arg(id, 6, 10, QLatin1Char('0')).arg(i + 1, 7, 10, QLatin1Char('0'))},
                              {u"active"_s, true},
                              {u"eld"_s, QJsonObject{{u"eldId"_s, u"veh-%1-%2"_s.arg(id).arg(i + 1)}, {u"providerId"_s, id}}}};
            if (i != 2)
                truck.insert(u"fuelType"_s, u"Diesel"_s);
            rows.append(truck);
        }
    }
    return rows;
}

} // namespace

Response ImportRoutes::parse(RequestContext &ctx, const QString &path)
{
    // The drivers or vehicles of an ELD account share the path with the workbooks.
    if (!isMultipart(ctx)) {
        const QList<const ImportKind *> kinds = ImportKinds::instance().ofPath(path);
        if (!kinds.isEmpty() && kinds.first()->readsEldAccounts()) {
            targetOf(ctx, *kinds.first());
            const QJsonValue providerId = ctx.jsonObject().value(u"providerId"_s);
            if (!providerId.isDouble() || providerId.toDouble() != std::floor(providerId.toDouble()))
                throw ApiError(400, u"\"providerId\" must be the id of an ELD account."_s);
            return Response::json(eldRoster(path, eldAccount(ctx, qint64(providerId.toDouble()))));
        }
    }
    const QList<MultipartPart> parts = ctx.multipartParts();
    const MultipartPart *file = nullptr;
    QString provider;
    for (const MultipartPart &part : parts) {
        if (part.name == "file" && !file)
            file = &part;
        else if (part.name == "provider")
            provider = QString::fromUtf8(part.data).trimmed();
    }
    const ImportKind &kind = kindOf(path, provider);
    targetOf(ctx, kind);
    if (!file)
        throw ApiError(400, u"The request has no part \"file\"."_s);
    if (kind.providerNames().size() > 0 && provider.isEmpty())
        throw ApiError(400, u"The import of %1 needs a provider."_s.arg(path));
    if (file->data.isEmpty())
        throw ApiError(400, u"The file is empty."_s);

    // The kind of file by its content; its name is never looked at. Each record
    // keeps the row of the file it stands in, for the messages of parse and bulk.
    QList<QStringList> records;
    QList<qsizetype> fileRows;
    if (file->data.startsWith("PK\x03\x04")) {
        if (!kind.takes(u"xlsx"_s))
            throw ApiError(400, u"This import takes %1 files."_s.arg(kind.fileKinds().join(u", "_s).toUpper()));
        const XlsxReader workbook(file->data);
        if (workbook.tooLarge())
            throw ApiError(413, u"The workbook unpacks to more than the size limit."_s);
        if (!workbook.isValid())
            throw ApiError(400, u"The file is not a readable workbook."_s);
        QList<QStringList> sheet = workbook.rows(0);
        writeDateCells(workbook, sheet);
        for (qsizetype r = 0; r < sheet.size(); ++r) {
            const QStringList &record = sheet.at(r);
            if (std::all_of(record.cbegin(), record.cend(), [](const QString &cell) { return cell.isEmpty(); }))
                continue;
            records.append(record);
            fileRows.append(r + 1);
        }
        if (records.size() - 1 > kMaxRows)
            throw ApiError(413, u"The file has more than %1 rows."_s.arg(kMaxRows));
    } else {
        if (!kind.takes(u"csv"_s))
            throw ApiError(400, u"This import takes %1 files."_s.arg(kind.fileKinds().join(u", "_s).toUpper()));
        QString error;
        // The header and at most kMaxRows rows.
        if (!CsvReader::parse(CsvReader::decode(file->data), &records, &error, kMaxRows + 1, &fileRows)) {
            if (records.size() > kMaxRows)
                throw ApiError(413, u"The file has more than %1 rows."_s.arg(kMaxRows));
            throw ApiError(400, error);
        }
    }
    const QTimeZone zone = RecordAccess::companyZone(ctx);
    const QDate today = ctx.server.clock.now().toTimeZone(zone).date();
    return Response::raw(rowsJson(kind, records, provider, zone, fileRows, today), "application/json; charset=utf-8");
}

Response ImportRoutes::bulk(RequestContext &ctx, const QString &path)
{
    const QString provider = ctx.request.query().queryItemValue(u"provider"_s, QUrl::FullyDecoded);
    const ImportKind &kind = kindOf(path, provider);
    const CollectionSchema &schema = targetOf(ctx, kind);
    if (kind.needsBulkProvider() && provider.isEmpty())
        throw ApiError(400, u"The import of %1 needs a provider."_s.arg(path));
    if (schema.isReadOnly())
        throw ApiError(405, u"The records of \"%1\" cannot be changed."_s.arg(schema.tableName()));
    const QJsonDocument document = QJsonDocument::fromJson(ctx.request.body);
    if (!document.isArray())
        throw ApiError(400, u"The request body must be a JSON array of records."_s);
    const QJsonArray items = document.array();
    RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    // The ELD account the rows were read from; only the caller's own active ones.
    QJsonObject account;
    if (kind.readsEldAccounts()) {
        const QString providerText = ctx.request.query().queryItemValue(u"providerId"_s, QUrl::FullyDecoded);
        if (!providerText.isEmpty()) {
            bool ok = false;
            const qint64 accountId = providerText.toLongLong(&ok);
            if (!ok)
                throw ApiError(400, u"\"providerId\" must be the id of an ELD account."_s);
            account = eldAccount(ctx, accountId);
        }
    }

    // The upload the request is a chunk of, the caller's own: its earlier chunks' rows.
    const QString uploadId = ctx.request.query().queryItemValue(u"uploadId"_s, QUrl::FullyDecoded).trimmed();
    if (uploadId.size() > kMaxUploadIdLength)
        throw ApiError(400, u"\"uploadId\" is longer than %1 characters."_s.arg(kMaxUploadIdLength));
    QByteArray upload;
    if (!uploadId.isEmpty()) {
        upload = QByteArray::number(ctx.session.userId) + '\n' + ctx.session.tenant.toUtf8() + '\n' + path.toUtf8()
                 + '\n' + provider.toUtf8() + '\n' + uploadId.toUtf8();
    }
    const qint64 now = ctx.server.clock.nowSeconds();

    // The whole request is checked before anything is written. A row without what
    // makes it a record is refused alone; a value that does not fit refuses the request.
    QStringList errors;
    bool refused = false;
    QList<QJsonObject> bodies;
    // The row of the file each body was read from, for its messages: the row's own
    // "rowNumber" when it carries one, else its place in the request.
    QList<qsizetype> rowNumbers;
    bodies.reserve(items.size());
    rowNumbers.reserve(items.size());
    // Key fields whose column a file must have: an empty cell there is no key.
    QSet<QString> requiredKeys;
    for (const QStringList &keys : kind.naturalKeys()) {
        for (const QString &key : keys) {
            if (const ImportKind::Column *column = kind.column(key); column && !column->optional)
                requiredKeys.insert(key);
        }
    }
    // Whether a record a row links to is one of the company's, each asked once.
    RecordScope company;
    company.tenant = scope.tenant;
    company.zone = scope.zone;
    company.now = scope.now;
    QHash<QString, bool> linkedRecords;
    auto linkedExists = [&](const QString &target, qint64 id) {
        const QString key = target + u'/' + QString::number(id);
        const auto known = linkedRecords.constFind(key);
        if (known != linkedRecords.constEnd())
            return known.value();
        const CollectionSchema *targetSchema = store.catalogue().find(target);
        const bool exists = targetSchema && store.read(*targetSchema, company, id, {u"id"_s}).has_value();
        linkedRecords.insert(key, exists);
        return exists;
    };
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i).isObject()) {
            errors.append(u"Row %1: not a record"_s.arg(i + 1));
            refused = true;
            continue;
        }
        // Under the fields' own names, before the server sets or drops what is its own.
        QJsonObject body = store.storedForm(schema, scope, items.at(i).toObject(), RecordStore::Values::AsSent);
        const QJsonValue rowNumber = body.take(u"rowNumber"_s);
        const double fileRow = rowNumber.toDouble(0);
        const qsizetype row = fileRow >= 1 && fileRow <= 1e9 && fileRow == std::trunc(fileRow) ? qsizetype(fileRow) : i + 1;
        body.remove(u"id"_s);
        if (!kind.providerKeyName().isEmpty() && !provider.isEmpty())
            body.insert(kind.providerKeyName(), provider);
        kind.fillListFields(body);
        // A row lacks a column its file must have, or a part of its natural key
        // (of every alternative; absent, null or an empty text), or a key its file
        // must fill: it is refused, never a record stored again and again.
        const auto lacks = [&body](const QString &key) {
            const QJsonValue value = body.value(key);
            return value.isUndefined() || value.isNull() || (value.isString() && value.toString().trimmed().isEmpty());
        };
        QStringList missing;
        for (const ImportKind::Column &column : kind.columnList()) {
            if (!column.optional && (!body.contains(column.key) || (requiredKeys.contains(column.key) && lacks(column.key))))
                missing.append(column.key);
        }
        const QList<QStringList> &naturalKeys = kind.naturalKeys();
        if (missing.isEmpty() && !naturalKeys.isEmpty()
            && std::all_of(naturalKeys.cbegin(), naturalKeys.cend(), [&lacks](const QStringList &keys) {
                   return std::any_of(keys.cbegin(), keys.cend(), lacks);
               })) {
            for (const QString &key : naturalKeys.first()) {
                if (lacks(key) && !missing.contains(key))
                    missing.append(key);
            }
        }
        if (!missing.isEmpty()) {
            // Named as the file names the column, as every message of a row.
            for (const QString &key : std::as_const(missing))
                errors.append(u"Row %1: %2 is missing"_s.arg(row).arg(kind.caption(key)));
            continue;
        }
        const qsizetype errorsBefore = errors.size();
        if (kind.readsEldAccounts()) {
            // "eld": {"eldId", "providerId"}: 0 and null mean no link; a link names
            // the account of the request, never one the row makes up.
            const QJsonObject eld = body.take(u"eld"_s).toObject();
            const QJsonValue eldId = eld.value(u"eldId"_s);
            const bool linked = !account.isEmpty() && !eldId.isNull() && !eldId.isUndefined()
                                && !(eldId.isDouble() && eldId.toDouble() == 0)
                                && !(eldId.isString() && (eldId.toString().trimmed().isEmpty() || eldId.toString() == u"0"_s));
            body.remove(u"eldId"_s);
            body.remove(u"eldProviderId"_s);
            if (linked) {
                body.insert(u"eldId"_s, eldId);
                body.insert(u"eldProviderId"_s, account.value(u"id"_s));
                body.insert(u"eldProviderName"_s, account.value(u"name"_s));
                body.insert(u"eldProviderType"_s, account.value(u"provider"_s));
            }
            // A guarded value without the right is an error of its row, unless it sets
            // nothing; an enumeration left empty is not written.
            for (auto it = body.begin(); it != body.end();) {
                const FieldSpec *field = schema.field(it.key());
                if (field && field->keyedWrites && it.value().isNull()) {
                    it = body.erase(it);
                } else if (!field || field->writeRight.isEmpty() || RightsGuard::holds(ctx.session, field->writeRight)) {
                    ++it;
                } else if (kind.isUnsetValue(field->name, it.value())) {
                    it = body.erase(it);
                } else {
                    errors.append(u"Row %1: changing \"%2\" needs the right %3"_s.arg(row).arg(kind.caption(field->name),
                                                                                          field->writeRight));
                    ++it;
                }
            }
        }
        // A link names a record of the company, or the row is refused alone.
        QStringList rowErrors;
        for (const QString &link : kind.linkKeys()) {
            const QJsonValue value = body.value(link);
            if (value.isUndefined())
                continue;
            const QString text = value.isDouble() ? QString::number(value.toDouble()) : value.toString().trimmed();
            if (text.isEmpty() || text == u"0"_s) {
                body.insert(link, QJsonValue::Null);
                continue;
            }
            const QString target = kind.linkTarget(link);
            if (target.isEmpty())
                continue;
            bool number = false;
            const qint64 id = text.toLongLong(&number);
            if (!number || id <= 0 || !linkedExists(target, id))
                rowErrors.append(u"Row %1: %2 %3 names no record"_s.arg(row).arg(kind.caption(link), text));
            else
                body.insert(link, id);
        }
        // A coded field given by its code or its name is stored as the code.
        for (auto it = body.begin(); it != body.end(); ++it) {
            if (!kind.hasNamedCodes(it.key()) || !it.value().isString())
                continue;
            const QString text = it.value().toString().trimmed();
            if (text.isEmpty())
                continue;
            if (const QString code = kind.codeOf(it.key(), text); !code.isEmpty())
                it.value() = code;
            else
                rowErrors.append(u"Row %1: %2 \"%3\" is not one of its choices"_s.arg(row).arg(kind.caption(it.key()), text));
        }
        if (!rowErrors.isEmpty()) {
            errors.append(rowErrors);
            continue;
        }
        // Coded values (a driver's pay method, fuel-card and toll deductions) come as
        // the text of their number: read as that number; an empty text writes nothing.
        for (auto it = body.begin(); it != body.end();) {
            const FieldSpec *field = schema.field(it.key());
            if (!field || !field->keyedWrites || !it.value().isString()) {
                ++it;
                continue;
            }
            const QString text = it.value().toString().trimmed();
            bool number = false;
            const qint64 code = text.toLongLong(&number);
            if (text.isEmpty()) {
                it = body.erase(it);
                continue;
            }
            if (number)
                it.value() = code;
            ++it;
        }
        for (auto it = body.constBegin(); it != body.constEnd(); ++it) {
            const FieldSpec *field = schema.field(it.key());
            const ImportKind::Column *column = kind.column(it.key());
            const FieldType type = field ? field->type : column ? column->type : FieldType::Json;
            if (type == FieldType::Json || type == FieldType::Text)
                continue;
            try {
                RecordCodec::toStored(it.key(), type, it.value(), scope.zone, scope.now);
            } catch (const ApiError &) {
                errors.append(u"Row %1: %2 is not %3"_s.arg(row).arg(kind.caption(it.key()), typeWords(type)));
            }
        }
        refused = refused || errors.size() > errorsBefore;
        kind.keepApart(body);
        bodies.append(body);
        rowNumbers.append(row);
    }
    if (refused)
        return Response::json(counters(0, 0, {}, errors));

    qsizetype inserted = 0;
    qsizetype updated = 0;
    QStringList skipped;
    const ChangeAuthor author = RecordAccess::author(ctx);
    // The fields of each alternative of the natural key; a key the collection does
    // not store is kept with the record's other keys and compared as written.
    struct Alternative
    {
        QList<const FieldSpec *> fields;
        QStringList extraKeys;
        QStringList captions;
    };
    QList<Alternative> alternatives;
    for (const QStringList &keys : kind.naturalKeys()) {
        Alternative alternative;
        for (const QString &key : keys) {
            alternative.captions.append(kind.caption(key));
            if (const FieldSpec *field = schema.field(key); field && field->isStored())
                alternative.fields.append(field);
            else
                alternative.extraKeys.append(key);
        }
        if (!alternative.fields.isEmpty())
            alternatives.append(alternative);
    }
    // A key's text as it is compared: without regard to case where the kind reads it so.
    auto folded = [&kind](const QJsonValue &value) {
        return kind.keyIgnoresCaseSet() && value.isString() ? QJsonValue(value.toString().trimmed().toCaseFolded()) : value;
    };
    // The stored value of a row's key by one alternative, as the store answers it;
    // empty when a part of the key is missing or an empty text: such a row matches
    // nothing by it (where a key has alternatives, it is left to the next one).
    auto keyOf = [&](const QJsonObject &record, bool stored, qsizetype alternative) -> QString {
        QStringList parts{QString::number(alternative)};
        for (const FieldSpec *field : alternatives.at(alternative).fields) {
            const QJsonValue value = stored ? record.value(field->name)
                                            : RecordCodec::toJson(field->type,
                                                                  RecordCodec::toStored(field->name, field->type,
                                                                                        record.value(field->name),
                                                                                        scope.zone, scope.now));
            if (value.isNull() || value.isUndefined() || (value.isString() && value.toString().trimmed().isEmpty()))
                return {};
            parts.append(QString::fromUtf8(QJsonDocument(QJsonArray{folded(value)}).toJson(QJsonDocument::Compact)));
        }
        for (const QString &key : alternatives.at(alternative).extraKeys) {
            const QJsonValue value = record.value(key);
            if (value.isNull() || value.isUndefined() || (value.isString() && value.toString().trimmed().isEmpty()))
                return {};
            parts.append(QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)));
        }
        return parts.join(QLatin1Char('|'));
    };
    // The stored rows by every alternative they fill.
    QHash<QString, QJsonObject> stored;
    auto remember = [&](const QJsonObject &record) {
        for (qsizetype a = 0; a < alternatives.size(); ++a) {
            const QString key = keyOf(record, true, a);
            if (!key.isEmpty())
                stored.insert(key, record);
        }
    };
    // A request's row is found by the first alternative it fills.
    auto find = [&](const QJsonObject &body) {
        for (qsizetype a = 0; a < alternatives.size(); ++a) {
            const QString key = keyOf(body, false, a);
            if (!key.isEmpty())
                return stored.constFind(key);
        }
        return stored.constEnd();
    };
    // The upload's and the request's earlier rows by every alternative they fill,
    // with their row: a later row with the same key is not merged into the first one.
    // A row is the same as an earlier one by the first alternative it fills, as the
    // look-up of its stored record goes (two carriers of one name with their own MC
    // numbers are two carriers).
    const QHash<QString, qsizetype> carried = upload.isEmpty() ? QHash<QString, qsizetype>() : uploadRows(upload, now);
    QHash<QString, qsizetype> earlier;
    auto sameAsEarlier = [&](const QJsonObject &body, qsizetype row) -> std::optional<QString> {
        for (qsizetype a = 0; a < alternatives.size(); ++a) {
            const QString key = keyOf(body, false, a);
            if (key.isEmpty())
                continue;
            const qsizetype first = carried.value(key, earlier.value(key, 0));
            if (first > 0)
                return u"Row %1: same %2 as row %3"_s.arg(row).arg(alternatives.at(a).captions.join(u", "_s)).arg(first);
            break;
        }
        for (qsizetype a = 0; a < alternatives.size(); ++a) {
            if (const QString key = keyOf(body, false, a); !key.isEmpty() && !earlier.contains(key))
                earlier.insert(key, row);
        }
        return std::nullopt;
    };
    const bool settled = SettledItems::takesFrom(schema.path());
    // New rows are booked by the company's cards they name, to the provider's account.
    RecordScope plain;
    plain.tenant = scope.tenant;
    plain.zone = scope.zone;
    plain.now = scope.now;
    const QHash<QString, QJsonObject> cards = kind.assignmentKey().isEmpty() ? QHash<QString, QJsonObject>()
                                                                             : cardsNamed(store, plain, kind, bodies);
    const QJsonObject providerAccount = kind.accountCollection().isEmpty() ? QJsonObject()
                                                                           : providerAccountOf(store, plain, kind, provider);
    qsizetype unassigned = 0;
    // All or nothing: one transaction for the request.
    store.transaction([&] {
        // The stored rows that share the first part of a key with the request, read at once.
        // Keys read regardless of case are compared here, among all the stored ones.
        if (kind.keyIgnoresCaseSet()) {
            ListRequest request;
            request.skipCount = true;
            for (const QJsonValue &item : store.list(schema, scope, request, false).items)
                remember(item.toObject());
        }
        for (const Alternative &alternative : std::as_const(alternatives)) {
            if (kind.keyIgnoresCaseSet())
                break;
            const FieldSpec *first = alternative.fields.first();
            QVariantList values;
            for (const QJsonObject &body : bodies) {
                const QVariant value = RecordCodec::toStored(first->name, first->type, body.value(first->name),
                                                             scope.zone, scope.now);
                if (value.isValid())
                    values.append(value);
            }
            for (qsizetype from = 0; from < values.size(); from += 500) {
                const QVariantList part = values.mid(from, 500);
                RecordScope byKey = scope;
                QStringList marks(part.size(), u"?"_s);
                // The field name comes from the declarations, never from the request.
                byKey.condition = {u"t.\"%1\" IN (%2)"_s.arg(first->name, marks.join(u","_s)), part};
                ListRequest request;
                request.skipCount = true;
                for (const QJsonValue &item : store.list(schema, byKey, request, false).items)
                    remember(item.toObject());
            }
        }
        for (qsizetype i = 0; i < bodies.size(); ++i) {
            const QJsonObject written = RecordAccess::writtenBody(ctx, schema, scope, bodies.at(i), true);
            RecordAccess::checkGuardedWrites(ctx, schema, written, nullptr);
            if (const std::optional<QString> same = sameAsEarlier(written, rowNumbers.at(i))) {
                skipped.append(*same);
                continue;
            }
            const auto found = find(written);
            if (found == stored.constEnd()) {
                QJsonObject made = written;
                if (!kind.assignmentKey().isEmpty() && !assignByCard(store, plain, kind, cards, made))
                    ++unassigned;
                if (!providerAccount.isEmpty() && linkedId(made.value(kind.accountIdField())) <= 0) {
                    made.insert(kind.accountIdField(), providerAccount.value(u"id"_s));
                    made.insert(kind.accountNameField(), providerAccount.value(u"name"_s));
                }
                QJsonObject record = store.create(schema, scope, made, author);
                // The provider's record of the row is the row itself, which keeps its keys.
                if (!kind.ownIdField().isEmpty())
                    record = store.update(schema, scope, record.value(u"id"_s).toInteger(),
                                          {{kind.ownIdField(), record.value(u"id"_s)}}, author);
                remember(record);
                ++inserted;
                continue;
            }
            const QJsonObject before = found.value();
            // A key read regardless of case keeps the stored spelling.
            QJsonObject body = written;
            if (kind.keyIgnoresCaseSet()) {
                for (const Alternative &alternative : std::as_const(alternatives)) {
                    for (const FieldSpec *field : alternative.fields) {
                        if (folded(body.value(field->name)) == folded(before.value(field->name)))
                            body.insert(field->name, before.value(field->name));
                    }
                }
            }
            // Lists may give an enumeration as its number: both sides are read as the key.
            auto asKey = [](const FieldSpec &field, const QJsonValue &value) {
                return field.keyedWrites && !value.isNull() && !value.isUndefined() ? RecordCodec::keyOf(field, value)
                                                                                    : value;
            };
            bool same = true;
            for (auto it = body.constBegin(); it != body.constEnd() && same; ++it) {
                const FieldSpec *field = schema.field(it.key());
                if (!field || !field->isStored())
                    same = before.value(it.key()) == it.value();
                else
                    // An enumeration written as its code is stored as its key.
                    same = RecordCodec::toJson(field->type,
                                               RecordCodec::toStored(it.key(), field->type, asKey(*field, it.value()),
                                                                     scope.zone, scope.now))
                           == asKey(*field, before.value(field->name));
            }
            if (same) {
                skipped.append(u"Row %1: already imported"_s.arg(rowNumbers.at(i)));
                continue;
            }
            // A transaction, toll or express code a settlement holds keeps what it was settled with.
            if (settled && !SettledItems::settledChanges(ctx, schema.path(), before, body).isEmpty()) {
                errors.append(u"Row %1: the %2 is settled by settlement %3"_s.arg(rowNumbers.at(i))
                                  .arg(SettledItems::itemName(schema.path()))
                                  .arg(SettledItems::holderOf(before)));
                continue;
            }
            remember(store.update(schema, scope, before.value(u"id"_s).toInteger(), body, author));
            ++updated;
        }
    });
    if (!upload.isEmpty())
        addUploadRows(upload, earlier, now);
    QJsonObject reply = counters(inserted, updated, skipped, errors);
    // How many new rows name no card (or tag) of the company that gives them a driver.
    if (!kind.assignmentKey().isEmpty())
        reply.insert(u"unassignedCount"_s, qint64(unassigned));
    return Response::json(reply);
}

Response ImportRoutes::parseTemplate(RequestContext &ctx, const QString &path)
{
    const QString provider = ctx.request.query().queryItemValue(u"provider"_s, QUrl::FullyDecoded);
    const QList<const ImportKind *> kinds = ImportKinds::instance().ofPath(path);
    const ImportKind &kind = provider.isEmpty() ? *kinds.first() : kindOf(path, provider);
    targetOf(ctx, kind);

    // libxlsxwriter writes files only.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw ApiError(500, u"Cannot write the template."_s);
    const QByteArray file = QFile::encodeName(folder.filePath(u"template.xlsx"_s));
    lxw_workbook_options options{};
    const QByteArray tmpdir = QFile::encodeName(folder.path());
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook)
        throw ApiError(500, u"Cannot write the template."_s);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    const QStringList captions = kind.captions();
    for (qsizetype c = 0; c < captions.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), captions.at(c).toUtf8().constData(), bold);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max<double>(12, captions.at(c).size() + 2),
                             nullptr);
    }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw ApiError(500, u"Cannot write the template."_s);
    QFile written(QFile::decodeName(file));
    if (!written.open(QIODevice::ReadOnly))
        throw ApiError(500, u"Cannot read the template."_s);
    Response response = Response::raw(written.readAll(),
                                      "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    response.setHeader("Content-Disposition", Response::contentDisposition(path + u" import template.xlsx"_s));
    return response;
}

} // namespace standin
