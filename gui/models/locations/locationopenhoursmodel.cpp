/*
 * Keeps the weekly opening hours as a list of seven fixed rows, Sunday to Saturday, each with a
 * selected flag and two "HH:mm" texts. Edits go through toggleDay(), setTime() and copyToAll(),
 * which signal the row, recompute the overall validity and then emit changed. clear() and
 * loadFromJson() replace the whole content in a model reset and do not emit changed, so an owner
 * can tell a load from an edit. updateValidity() has to follow every change of the days, since the
 * stored validity and message are not computed on reading.
 */
#include "gui/models/locations/locationopenhoursmodel.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace {

// The weekDay text is both the source of the translated name and the key in the stored records, so
// it must stay as the server writes it. The short names are not unique ("S" and "T" occur twice)
// and cannot identify a day.
struct DayNames
{
    const char *weekDay;
    const char *shortName;
};

// The order fixes the row numbers: row 0 is Sunday and row 6 is Saturday.
const DayNames kDays[] = {
    {QT_TRANSLATE_NOOP("LocationOpenHoursModel", "Sunday"), "S"},
    {QT_TRANSLATE_NOOP("LocationOpenHoursModel", "Monday"), "M"},
    {QT_TRANSLATE_NOOP("LocationOpenHoursModel", "Tuesday"), "T"},
    {QT_TRANSLATE_NOOP("LocationOpenHoursModel", "Wednesday"), "W"},
    {QT_TRANSLATE_NOOP("LocationOpenHoursModel", "Thursday"), "T"},
    {QT_TRANSLATE_NOOP("LocationOpenHoursModel", "Friday"), "F"},
    {QT_TRANSLATE_NOOP("LocationOpenHoursModel", "Saturday"), "S"},
};

const QString kTimeFormat = QStringLiteral("HH:mm");

} // namespace

LocationOpenHoursModel::LocationOpenHoursModel(QObject *parent)
    : QAbstractListModel(parent)
{
    for (const DayNames &names : kDays) {
        Day day;
        // The untranslated name is kept beside the translated one because loading and saving match
        // on it in any language.
        day.weekDay = QString::fromLatin1(names.weekDay);
        day.name = tr(names.weekDay);
        day.shortName = QString::fromLatin1(names.shortName);
        m_days.append(day);
    }
}

int LocationOpenHoursModel::selectedCount() const
{
    return int(std::count_if(m_days.cbegin(), m_days.cend(), [](const Day &day) { return day.selected; }));
}

int LocationOpenHoursModel::firstSelectedRow() const
{
    for (int row = 0; row < m_days.size(); ++row) {
        if (m_days.at(row).selected)
            return row;
    }
    return -1;
}

int LocationOpenHoursModel::rowCount(const QModelIndex &) const
{
    return int(m_days.size());
}

QVariant LocationOpenHoursModel::data(const QModelIndex &index, int role) const
{
    // The row is checked here because at() must not be called outside the list.
    if (!index.isValid() || !inRange(index.row()))
        return {};
    const Day &day = m_days.at(index.row());
    switch (role) {
    case WeekDayRole:
        return day.weekDay;
    case NameRole:
        return day.name;
    case ShortNameRole:
        return day.shortName;
    case SelectedRole:
        return day.selected;
    case OpenTimeRole:
        return day.openTime;
    case CloseTimeRole:
        return day.closeTime;
    case RowValidRole:
        return isRowValid(day);
    default:
        return {};
    }
}

QHash<int, QByteArray> LocationOpenHoursModel::roleNames() const
{
    return {{WeekDayRole, "weekDay"},     {NameRole, "name"},           {ShortNameRole, "shortName"},
            {SelectedRole, "selected"},   {OpenTimeRole, "openTime"},   {CloseTimeRole, "closeTime"},
            {RowValidRole, "rowValid"}};
}

bool LocationOpenHoursModel::isRowValid(const Day &day)
{
    // A day not selected is valid whatever its times hold, since it is not saved.
    if (!day.selected)
        return true;
    // Both digits of the hour are required: "08:00" and "23:59" match, while "8:00", "24:00" and
    // an empty text do not. Compiled once and shared by all calls.
    static const QRegularExpression clock(QStringLiteral("^(?:[01]\\d|2[0-3]):[0-5]\\d$"));
    if (!clock.match(day.openTime).hasMatch() || !clock.match(day.closeTime).hasMatch())
        return false;
    // No hours across midnight; opening and closing at once is allowed.
    return QTime::fromString(day.openTime, kTimeFormat) <= QTime::fromString(day.closeTime, kTimeFormat);
}

void LocationOpenHoursModel::toggleDay(int row)
{
    if (!inRange(row))
        return;
    // The times stay when a day is switched off and are there again when it is switched back on. A
    // day selected for the first time has empty times and is therefore invalid until both are
    // filled in.
    m_days[row].selected = !m_days.at(row).selected;
    const QModelIndex changedIndex = index(row);
    emit dataChanged(changedIndex, changedIndex, {SelectedRole, RowValidRole});
    updateValidity();
    emit selectedCountChanged();
    emit changed();
}

// The common part of both time setters: the member pointer picks the text to write, and role has
// to be the one that shows it. The text is stored unchecked, so a half-typed time is kept and only
// makes the row invalid.
void LocationOpenHoursModel::setTime(int row, const QString &value, QString Day::*time, int role)
{
    // The range check has to stand first, as it guards the access behind it.
    if (!inRange(row) || m_days.at(row).*time == value)
        return;
    m_days[row].*time = value;
    const QModelIndex changedIndex = index(row);
    emit dataChanged(changedIndex, changedIndex, {role, RowValidRole});
    updateValidity();
    emit changed();
}

void LocationOpenHoursModel::setOpenTime(int row, const QString &value)
{
    setTime(row, value, &Day::openTime, OpenTimeRole);
}

void LocationOpenHoursModel::setCloseTime(int row, const QString &value)
{
    setTime(row, value, &Day::closeTime, CloseTimeRole);
}

void LocationOpenHoursModel::copyToAll(int sourceRow)
{
    if (!inRange(sourceRow) || !m_days.at(sourceRow).selected)
        return;
    const QString openTime = m_days.at(sourceRow).openTime;
    const QString closeTime = m_days.at(sourceRow).closeTime;
    // Stays false if no other selected day differs from the source; then nothing is signalled and
    // the record is not marked as edited.
    bool any = false;
    for (int row = 0; row < m_days.size(); ++row) {
        Day &day = m_days[row];
        if (row == sourceRow || !day.selected || (day.openTime == openTime && day.closeTime == closeTime))
            continue;
        day.openTime = openTime;
        day.closeTime = closeTime;
        const QModelIndex changedIndex = index(row);
        emit dataChanged(changedIndex, changedIndex, {OpenTimeRole, CloseTimeRole, RowValidRole});
        any = true;
    }
    if (!any)
        return;
    updateValidity();
    emit changed();
}

// Sends no signals itself; callers have to wrap it in beginResetModel() and endResetModel().
void LocationOpenHoursModel::resetDays()
{
    for (Day &day : m_days) {
        day.selected = false;
        day.openTime.clear();
        day.closeTime.clear();
    }
}

void LocationOpenHoursModel::clear()
{
    beginResetModel();
    resetDays();
    endResetModel();
    updateValidity();
    emit selectedCountChanged();
}

void LocationOpenHoursModel::loadFromJson(const QJsonArray &days)
{
    beginResetModel();
    resetDays();
    // Days missing from the array stay unselected, and entries with an unknown name are skipped.
    // If a day occurs twice, the later entry wins.
    for (const QJsonValue &item : days) {
        const QJsonObject object = item.toObject();
        const QString weekDay = object.value(QStringLiteral("weekDay")).toString();
        for (Day &day : m_days) {
            if (day.weekDay != weekDay)
                continue;
            day.selected = true;
            // Cuts off seconds, "08:00:00" becoming "08:00", because isRowValid() accepts hours
            // and minutes only.
            day.openTime = object.value(QStringLiteral("openTime")).toString().left(5);
            day.closeTime = object.value(QStringLiteral("closeTime")).toString().left(5);
            break;
        }
    }
    endResetModel();
    updateValidity();
    emit selectedCountChanged();
}

QVariantList LocationOpenHoursModel::toVariantList() const
{
    QVariantList list;
    for (const Day &day : m_days) {
        // A day off is stored by leaving it out, which loadFromJson() reads back as unselected.
        if (!day.selected)
            continue;
        list.append(QVariantMap{{QStringLiteral("weekDay"), day.weekDay},
                                {QStringLiteral("openTime"), day.openTime},
                                {QStringLiteral("closeTime"), day.closeTime}});
    }
    return list;
}

// The first invalid day from Sunday on supplies the message, and later ones show up once it is
// corrected. Monday from 17:00 to 08:00 gives "Monday: Open Time cannot be later than Close Time."
void LocationOpenHoursModel::updateValidity()
{
    const bool oldValid = m_valid;
    const QString oldMessage = m_validationMessage;
    m_valid = true;
    m_validationMessage.clear();
    for (const Day &day : std::as_const(m_days)) {
        if (isRowValid(day))
            continue;
        m_valid = false;
        m_validationMessage = day.openTime.isEmpty() || day.closeTime.isEmpty()
            ? tr("%1: both Open Time and Close Time must be specified.").arg(day.name)
            : tr("%1: Open Time cannot be later than Close Time.").arg(day.name);
        break;
    }
    // The message is compared too: when one invalid day is corrected and another remains, validity
    // stays false but the text has to change.
    if (m_valid != oldValid || m_validationMessage != oldMessage)
        emit validChanged();
}

#include "moc_locationopenhoursmodel.cpp"
