/*
 * Loads truck positions and offers them both as checkable list rows and as map markers announced
 * by signals. load sends the request, onLoaded drops outdated replies, and setReply takes either
 * trucks already parsed from the bytes or the JSON array; both ways meet in resetTrucks, which
 * adds a row and emits addTruck for each truck. Later changes of a check mark come back through
 * the model's own dataChanged and show or hide the marker by its unit text.
 */
#include "gui/models/maps/truckmaplistmodel.h"

#include "core/network/httpresult.h"
#include "gui/models/maps/truckmapreplyparser.h"
#include "gui/models/maps/truckmaprequest.h"
#include "gui/models/trailers/trailermodel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>

#include <limits>

namespace {

// Ids and unit numbers may arrive as numbers: 1042 becomes "1042". A missing value or one of
// another type gives an empty text.
QString textOf(const QJsonObject &truck, const char *key)
{
    const QJsonValue value = truck.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return {};
}

double coordinateOf(const QJsonObject &truck, const char *key)
{
    const QJsonValue value = truck.value(QLatin1String(key));
    // NaN makes the QGeoCoordinate invalid, whereas 0 would place a truck without a position at a
    // real point on the map.
    return value.isDouble() ? value.toDouble() : std::numeric_limits<double>::quiet_NaN();
}

// Gives -1 at the first character that is not an ASCII digit. The caller must keep the range
// inside the text. For "07" the value goes from 0 to 7.
int digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < u'0' || unit > u'9')
            return -1;
        value = value * 10 + (unit - u'0');
    }
    return value;
}

// "yyyy-MM-ddThh:mm:ss" with nothing or "Z" after it, the form the server
// writes, read without the general parser; anything else is left to it.
QDateTime plainIsoDate(const QString &text)
{
    // The length is tested first, because the fixed positions read below exist only in a text of
    // 19 or 20 characters.
    if (text.size() != 19 && !(text.size() == 20 && text.at(19) == u'Z'))
        return {};
    if (text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u'T' || text.at(13) != u':' || text.at(16) != u':')
        return {};
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return {};
    // The zone only labels the fields. infoText prints date() and time() as they are, so 08:30
    // with a "Z" is shown as 08:30.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second),
                     text.size() == 20 ? Qt::UTC : Qt::LocalTime);
}

void appendTwoDigits(QString &out, int value)
{
    // Writes the last two decimal digits of a value that is not negative: 7 gives 07.
    out.append(QLatin1Char(char('0' + value / 10 % 10)));
    out.append(QLatin1Char(char('0' + value % 10)));
}

// The reported time as the reply writes it: no conversion to the local zone.
QDateTime dateOf(const QString &text)
{
    if (text.isEmpty())
        return {};
    if (const QDateTime plain = plainIsoDate(text); plain.isValid())
        return plain;
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    return date;
}

TruckPosition truckOf(const QJsonObject &object)
{
    TruckPosition truck;
    truck.id = textOf(object, "truckId");
    truck.unit = textOf(object, "unitNumber");
    truck.address = textOf(object, "address");
    truck.driver = textOf(object, "driverName");
    truck.coDriver = textOf(object, "coDriverName");
    truck.trailer = textOf(object, "trailerUnitNumber");
    truck.trailerType = textOf(object, "trailerType");
    truck.provider = textOf(object, "provider");
    // Kept as text; infoText parses it when it writes the date line.
    truck.date = object.value(QLatin1String("lastDateUpdated")).toString();
    truck.latitude = coordinateOf(object, "latitude");
    truck.longitude = coordinateOf(object, "longitude");
    return truck;
}

} // namespace

TruckMapListModel::TruckMapListModel(QObject *parent)
    : ListMenuItemsModel(parent)
{
    // Listening to its own signal lets the model pass a changed check mark on to the map, whoever
    // changed it.
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &, const QList<int> &roles) {
                onDataChanged(topLeft, roles);
            });
    load();
}

void TruckMapListModel::refresh()
{
    clearEverything();
    load();
}

// One line's text around its value, split once from its translation ("Date: %1").
struct Label
{
    QString before;
    QString after;

    explicit Label(const QString &text)
    {
        // A translation may put the placeholder anywhere, so the text behind it is kept too.
        // Without a placeholder the value follows the whole text.
        const qsizetype at = text.indexOf(QLatin1String("%1"));
        before = at < 0 ? text : text.left(at);
        after = at < 0 ? QString() : text.mid(at + 2);
    }
};

// Made once per reset and shared by all its trucks, so translating and splitting the labels is not
// repeated for each one. The last equipment type is mutable because the labels are passed as
// const.
struct TruckMapListModel::InfoLabels
{
    Label date{tr("Date: %1")};
    Label driver{tr("Driver: %1")};
    Label coDriver{tr("Co-Driver: %1")};
    Label truck{tr("Truck: %1")};
    Label trailer{tr("Trailer: %1")};
    Label trailerType{tr("Trailer Type: %1")};
    Label location{tr("Location: %1")};
    Label provider{tr("Location provider: %1")};

    // A reply names few trailer types for thousands of trucks, mostly in runs.
    const QString &equipmentType(const QString &code) const
    {
        // A cache of one entry, in which a null text means not filled yet. That makes the first
        // call look up even an empty code, which equals the initial lastEquipmentCode. A null
        // result is stored as an empty text that is not null, so it counts as cached too. The
        // returned reference changes its content with the next different code.
        if (code != lastEquipmentCode || lastEquipmentText.isNull()) {
            lastEquipmentCode = code;
            lastEquipmentText = equipmentTypeText(code);
            if (lastEquipmentText.isNull())
                lastEquipmentText = QLatin1String("");
        }
        return lastEquipmentText;
    }
    mutable QString lastEquipmentCode;
    mutable QString lastEquipmentText;
};

QString TruckMapListModel::infoText(const QJsonObject &truck)
{
    return infoText(truckOf(truck), InfoLabels());
}

QString TruckMapListModel::infoText(const TruckPosition &truck, const InfoLabels &labels)
{
    QString info;
    info.reserve(320);
    const auto line = [&info](const Label &label, const QString &value) {
        // An empty value drops the whole line, label and line break included.
        if (value.isEmpty())
            return;
        info += label.before;
        info += value;
        info += label.after;
        info += QLatin1String("\r\n");
    };
    const QDateTime date = dateOf(truck.date);
    if (date.isValid()) {
        // MM/dd/yyyy hh:mm:ss, written directly: the format parser is slow for
        // thousands of trucks.
        const QDate day = date.date();
        const QTime time = date.time();
        info += labels.date.before;
        appendTwoDigits(info, day.month());
        info += QLatin1Char('/');
        appendTwoDigits(info, day.day());
        info += QLatin1Char('/');
        // The year is written as two pairs, 2024 as 20 and 24, which works for four digits at
        // most.
        if (day.year() >= 0 && day.year() <= 9999) {
            appendTwoDigits(info, day.year() / 100);
            appendTwoDigits(info, day.year() % 100);
        } else {
            info += QString::asprintf("%04d", day.year());
        }
        info += QLatin1Char(' ');
        appendTwoDigits(info, time.hour());
        info += QLatin1Char(':');
        appendTwoDigits(info, time.minute());
        info += QLatin1Char(':');
        appendTwoDigits(info, time.second());
        info += labels.date.after;
        info += QLatin1String("\r\n");
    }
    line(labels.driver, truck.driver);
    line(labels.coDriver, truck.coDriver);
    line(labels.truck, truck.unit);
    line(labels.trailer, truck.trailer);
    // The type would mean nothing without a trailer, so it is left out then.
    if (!truck.trailer.isEmpty())
        line(labels.trailerType, labels.equipmentType(truck.trailerType));
    line(labels.location, truck.address);
    line(labels.provider, truck.provider.isEmpty() ? QStringLiteral("TMS") : truck.provider);
    // Removes the CR LF after the last line. There is at least one line, since the provider falls
    // back to a fixed text.
    info.chop(2);
    return info;
}

QGeoCoordinate TruckMapListModel::position(const QJsonObject &truck)
{
    return QGeoCoordinate(coordinateOf(truck, "latitude"), coordinateOf(truck, "longitude"));
}

void TruckMapListModel::load()
{
    setProcessing(true);
    // Numbers the requests, so that a slow reply to an earlier load cannot replace a newer one.
    const quint64 serial = ++m_serial;
    auto *request = new TruckMapRequest;
    request->setAutoDelete(true);
    // Queued, so onLoaded runs from the event loop and not inside get. As the constructor already
    // loads, this gives its caller time to connect to the signals.
    connect(request, &HttpRequest::finished, this,
            [this, serial](const HttpResult &result) { onLoaded(result, serial); }, Qt::QueuedConnection);
    request->get(QStringLiteral("trucks-planning/truck-map"));
}

void TruckMapListModel::onLoaded(const HttpResult &result, quint64 serial)
{
    // With two loads under way m_serial is 2, and the reply to load 1 ends here. Processing stays
    // on, because the newer reply will end it.
    if (serial != m_serial)
        return;
    if (!result.isSuccess())
        emit error(result.errorString());
    else
        setReply(result);
    // Reached after an error too, so the busy state ends and the map is displayed in both cases.
    setProcessing(false);
    emit displayMap();
}

void TruckMapListModel::setTrucks(const QJsonArray &trucks)
{
    QList<TruckPosition> positions;
    positions.reserve(trucks.size());
    for (const QJsonValue &truck : trucks)
        positions.append(truckOf(truck.toObject()));
    resetTrucks(positions);
}

void TruckMapListModel::setReply(const HttpResult &result)
{
    const auto *reply = qobject_cast<const TruckMapReplyParser *>(result.parser);
    // The cast gives null for a missing parser or one of another type. Then, or when the parser
    // did not work from the bytes, the trucks are read from the JSON.
    if (!reply || !reply->fromBytes()) {
        setTrucks(result.json.array());
        return;
    }
    resetTrucks(reply->trucks());
}

void TruckMapListModel::resetTrucks(const QList<TruckPosition> &trucks)
{
    beginResetModel();
    m_items.clear();
    m_items.reserve(trucks.size());
    const InfoLabels labels;
    for (const TruckPosition &truck : trucks) {
        Item item;
        item.id = truck.id;
        item.text = truck.unit;
        item.extraText = truck.address;
        // Set before the item joins the list and without dataChanged, so no showTruck follows;
        // addTruck below already announces the marker.
        item.checked = true;
        m_items.append(item);
        // Emitted while the model is still resetting, so the arguments carry everything about the
        // truck and a slot need not read the rows. A missing position is passed on as an invalid
        // coordinate.
        emit addTruck(truck.unit, infoText(truck, labels), QGeoCoordinate(truck.latitude, truck.longitude));
    }
    endResetModel();
}

void TruckMapListModel::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit processingChanged();
}

void TruckMapListModel::onDataChanged(const QModelIndex &topLeft, const QList<int> &roles)
{
    if (!roles.contains(CheckedRole) || !topLeft.isValid() || topLeft.row() >= m_items.size())
        return;
    // The unit text identifies the marker; it is the same text that addTruck passed as its first
    // argument.
    const Item &item = m_items.at(topLeft.row());
    if (item.checked)
        emit showTruck(item.text);
    else
        emit hideTruck(item.text);
}

#include "moc_truckmaplistmodel.cpp"
