/*
 * Fills and serves the rows of the highlight rule editor, and moves their rules between the
 * server, the edit state and HighligtsManager. fillRows() builds the rows from a fixed table and
 * the manager's rules. loadHighlights() then asks for the company rules or a preset's rules, and
 * processLoad() puts the reply into the rows. Edits change a row's current rule, and comparing it
 * with the saved copy decides whether saving is enabled and whether the preset may be switched.
 * save() posts the list from changedRules(), and a successful reply makes the current state the
 * new baseline. Company rules are also written back to the manager, which supplies the values for
 * preset rows without an override.
 */
#include "gui/models/highlights/highlightsmodel.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "gui/models/highlights/highlightsetsmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/users/usermodel.h"

#include <algorithm>

namespace {

using Kind = HighligtsManager::HighlightKind;

// Holds untranslated text, because the table is static and built before a translator is known;
// fillRows() translates it for the rows.
struct RowDefinition
{
    // Once translated this is also the key of the group methods, so callers must pass the text
    // that GroupRole returns, not the English source.
    const char *group;
    const char *title;
    Kind kind;
    const char *pattern;
    // The bits add up: 15 (1+2+4+8) opens all four fields, 11 (1+2+8) leaves out the fail colour,
    // and 3 (1+2) leaves early and critical warning alone.
    int editableBits;
    int fieldType;
};

// The order here is the row order of the model. Rows of one group stand together (Trailer is rows
// 0 to 6, Truck 7 to 16), which keeps the range reported by setGroupOverride() within its group.
// QT_TRANSLATE_NOOP only marks the texts, so its context must stay the class name that tr() looks
// up.
const RowDefinition kRows[] = {
    {QT_TRANSLATE_NOOP("HighlightsModel", "Trailer"), QT_TRANSLATE_NOOP("HighlightsModel", "Annual Inspection (days past)"), HighligtsManager::TrailerAiDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Trailer"), QT_TRANSLATE_NOOP("HighlightsModel", "Quarterly Inspection (days past)"), HighligtsManager::TrailerQiDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Trailer"), QT_TRANSLATE_NOOP("HighlightsModel", "Planned Maintenance Inspection (days past)"), HighligtsManager::TrailerPmiDays, "\\d{0,5}", 11, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Trailer"), QT_TRANSLATE_NOOP("HighlightsModel", "Trailer Age (years)"), HighligtsManager::TrailerServiceDueYears, "\\d{0,3}", 3, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Trailer"), QT_TRANSLATE_NOOP("HighlightsModel", "Reefer Unit PM Service (hours)"), HighligtsManager::TrailerReeferUnitPMServiceHours, "\\d{0,5}", 3, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Trailer"), QT_TRANSLATE_NOOP("HighlightsModel", "Plate Expiration (days before)"), HighligtsManager::TrailerExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Trailer"), QT_TRANSLATE_NOOP("HighlightsModel", "File Expiration (days before)"), HighligtsManager::TrailerFileExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Truck"), QT_TRANSLATE_NOOP("HighlightsModel", "Annual Inspection (days past)"), HighligtsManager::TruckAiDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Truck"), QT_TRANSLATE_NOOP("HighlightsModel", "Annual Inspection (odometer miles past)"), HighligtsManager::TruckAiOdometer, "\\d{0,7}", 11, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Truck"), QT_TRANSLATE_NOOP("HighlightsModel", "Quarterly Inspection (days past)"), HighligtsManager::TruckQiDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Truck"), QT_TRANSLATE_NOOP("HighlightsModel", "Planned Maintenance Inspection (days past)"), HighligtsManager::TruckPmiDays, "\\d{0,5}", 11, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Truck"), QT_TRANSLATE_NOOP("HighlightsModel", "Planned Maintenance Inspection (odometer miles past)"), HighligtsManager::TruckPmiOdometer, "\\d{0,7}", 11, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Truck"), QT_TRANSLATE_NOOP("HighlightsModel", "Tread Wear Inspection (odometer miles past)"), HighligtsManager::TruckTreadWearOdometer, "\\d{0,7}", 11, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Truck"), QT_TRANSLATE_NOOP("HighlightsModel", "Plate Expiration (days before)"), HighligtsManager::TruckExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Truck"), QT_TRANSLATE_NOOP("HighlightsModel", "Liability Expiration (days before)"), HighligtsManager::TruckLiabilityOffDateDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Truck"), QT_TRANSLATE_NOOP("HighlightsModel", "Tax 2290 (days before)"), HighligtsManager::TruckTax2290Days, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Truck"), QT_TRANSLATE_NOOP("HighlightsModel", "File Expiration (days before)"), HighligtsManager::TruckFileExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Driver"), QT_TRANSLATE_NOOP("HighlightsModel", "License Expiration (days before)"), HighligtsManager::DriverLicenseExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Driver"), QT_TRANSLATE_NOOP("HighlightsModel", "Medical Card Expiration (days before)"), HighligtsManager::DriverMedicalCardExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Driver"), QT_TRANSLATE_NOOP("HighlightsModel", "Annual MVR (days past)"), HighligtsManager::DriverDateMvrDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Driver"), QT_TRANSLATE_NOOP("HighlightsModel", "Clearinghouse Query (days past)"), HighligtsManager::DriverDateCQDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Driver"), QT_TRANSLATE_NOOP("HighlightsModel", "File Expiration (days before)"), HighligtsManager::DriverFileExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Driver"), QT_TRANSLATE_NOOP("HighlightsModel", "Upcoming Review"), HighligtsManager::DriverDateReviewDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Customer"), QT_TRANSLATE_NOOP("HighlightsModel", "File Expiration (days before)"), HighligtsManager::CustomerFileExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Customer"), QT_TRANSLATE_NOOP("HighlightsModel", "Credit Limit"), HighligtsManager::CustomerBalanceExpiration, "\\d{0,5}", 3, SqlTableColumn::Money},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Carrier"), QT_TRANSLATE_NOOP("HighlightsModel", "File Expiration (days before)"), HighligtsManager::CarrierFileExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Shop"), QT_TRANSLATE_NOOP("HighlightsModel", "Parts End (quantity)"), HighligtsManager::ShopPartsQuantity, "\\d{0,5}", 3, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Invoicing Company"), QT_TRANSLATE_NOOP("HighlightsModel", "File Expiration (days before)"), HighligtsManager::CompanyFileExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Vendor"), QT_TRANSLATE_NOOP("HighlightsModel", "File Expiration (days before)"), HighligtsManager::VendorFileExpirationDays, "\\d{0,5}", 15, 0},
    {QT_TRANSLATE_NOOP("HighlightsModel", "Ticket"), QT_TRANSLATE_NOOP("HighlightsModel", "Court Date (days before)"), HighligtsManager::TicketCourtDays, "\\d{0,5}", 15, 0},
};

// The user types offered for notifications, in the order the editor lists them.
constexpr int kUserTypes[] = {UserModel::Dispatcher, UserModel::Safety,   UserModel::Accounting, UserModel::Administrator,
                              UserModel::ShopUser,   UserModel::Trial,    UserModel::Manager,    UserModel::DataEntry};

// A threshold as the server keeps it: null when not set; a money amount with its
// fraction; any other as an unsigned whole number. Unreadable text is 0.
QVariant thresholdValue(const QString &text, bool money)
{
    const QString trimmed = text.trimmed();
    // Empty and zero are different answers: clearing the field sends null, while typing 0 sends a
    // threshold of 0.
    if (trimmed.isEmpty())
        return QVariant::fromValue(nullptr);
    bool ok = false;
    if (money) {
        const double amount = trimmed.toDouble(&ok);
        // "12.5" gives 12.5, while "-5" parses but is negative and gives 0.
        return ok && amount >= 0 ? amount : 0.0;
    }
    // Here "12.5" and "-5" both fail to parse as unsigned, so both give 0; "30" gives 30.
    const uint number = trimmed.toUInt(&ok);
    return ok ? number : 0u;
}

} // namespace

// Leaves the rows empty; the first reload() fills them.
HighlightsModel::HighlightsModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_highlightSets(new HighlightSetsModel(this))
{
    // This fires on every refresh of the preset list, and applyPendingPreset() ignores it unless
    // createPreset() has left an id behind.
    connect(m_highlightSets, &HighlightSetsModel::loaded, this, &HighlightsModel::applyPendingPreset);
    connect(m_highlightSets, &HighlightSetsModel::error, this, &HighlightsModel::presetsFailed);
}

HighlightsModel::~HighlightsModel() = default;

// Defined here because the header only forward-declares HighlightSetsModel, and the conversion to
// the base pointer needs the full type.
QAbstractListModel *HighlightsModel::highlightSetsModel() const
{
    return m_highlightSets;
}

// Returns a copy with its name set from the kind. processLoad() matches server rules to rows by
// that name, so a row with another name would miss its rule.
HighlightRule HighlightsModel::companyRule(HighligtsManager::HighlightKind kind)
{
    HighlightRule rule = HighligtsManager::instance().highlight(kind);
    rule.name = HighligtsManager::ruleName(kind);
    return rule;
}

// Builds the rows from the manager's rules, so the editor has values to show before the server
// answers.
void HighlightsModel::fillRows()
{
    beginResetModel();
    // The combo models are children of this object and the rows hold plain pointers to them, so
    // clearing the list alone would leave the old ones alive until the model is destroyed.
    qDeleteAll(findChildren<MultiComboBoxModel *>(Qt::FindDirectChildrenOnly));
    m_rows.clear();
    for (const RowDefinition &definition : kRows) {
        HighlightRow row;
        row.userTypes = new MultiComboBoxModel(this);
        for (int type : kUserTypes)
            row.userTypes->addItem(UserModel::typeName(type), type, false);
        row.title = tr(definition.title);
        row.group = tr(definition.group);
        row.valuePattern = QRegularExpression(QString::fromLatin1(definition.pattern));
        row.kind = definition.kind;
        row.current = companyRule(definition.kind);
        row.editableBits = definition.editableBits;
        row.fieldType = definition.fieldType;
        // Must come before the copies below: it rewrites the user type text in the form
        // userTypesText() produces. Copied earlier, a mere difference in spelling or order would
        // count as an unsaved change.
        syncUserTypes(row);
        row.saved = row.current;
        row.overrideStash = row.current;
        m_rows.append(row);
    }
    endResetModel();
    updateSaveEnabled();
}

// Compares values instead of keeping a dirty flag, so changing a threshold from 30 to 31 and back
// to 30 leaves nothing to save.
bool HighlightsModel::hasChanges() const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const HighlightRow &row) { return row.hasChanges(); });
}

// Emits only when the state flips, so it can be called after every edit without repeating the
// signal.
void HighlightsModel::updateSaveEnabled()
{
    const bool changes = hasChanges();
    if (changes == m_saveEnabled)
        return;
    m_saveEnabled = changes;
    emit saveEnabled(changes);
}

void HighlightsModel::setHighlightSetId(const QString &id)
{
    switchPreset(DB::ForeignKey(id));
}

// Sets the new id at once and loads its rules afterwards; the old id travels with the request so
// that a failed load can go back to it.
void HighlightsModel::switchPreset(const DB::ForeignKey &id)
{
    if (id == m_highlightSetId)
        return;
    if (hasChanges()) {
        emit error(tr("Apply the current highlighting changes before switching presets."));
        // The id has not changed, but the signal makes a bound view read it again and drop the
        // choice that was refused.
        emit highlightSetIdChanged();
        return;
    }
    const DB::ForeignKey previous = m_highlightSetId;
    m_highlightSetId = id;
    emit highlightSetIdChanged();
    loadHighlights(previous);
}

QString HighlightsModel::presetPath() const
{
    return QStringLiteral("highlight-set-highlights/%1").arg(DB::ForeignKey::pathSegment(m_highlightSetId.text()));
}

// Starts an asynchronous load for the id already in m_highlightSetId. previousId is the id to
// restore on failure; a plain reload passes the current one.
void HighlightsModel::loadHighlights(const DB::ForeignKey &previousId)
{
    // Before the first reload() there are no rows to fill, so a preset switch just keeps the id
    // and that reload() fetches its rules.
    if (m_rows.isEmpty())
        return;
    // Copied because m_highlightSetId may change before the reply comes; processLoad() compares
    // the two to recognise an outdated reply.
    const DB::ForeignKey requested = m_highlightSetId;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    if (m_saveEnabled) {
        m_saveEnabled = false;
        emit saveEnabled(false);
    }
    // While this is set, edits made through setData() do not touch the save state; processLoad()
    // works it out once at the end.
    m_loadingHighlights = true;
    // Passing this as the context object drops the connection if the model is destroyed before the
    // reply arrives.
    connect(request, &HttpRequest::finished, this, [this, requested, previousId](const HttpResult &result) {
        processLoad(result, requested, previousId);
    });
    request->get(requested.isValid() ? presetPath() : QStringLiteral("highlights"));
}

// Replaces the rules of all rows with the reply, or restores the previous id if the request
// failed.
void HighlightsModel::processLoad(const HttpResult &result, const DB::ForeignKey &requestedId,
                                  const DB::ForeignKey &previousId)
{
    // A reply for a preset that is no longer the chosen one changes nothing.
    if (requestedId != m_highlightSetId)
        return;
    if (!result.isSuccess()) {
        m_lastError = result.errorString();
        emit error(m_lastError);
        // The rows have not been touched and still show the previous preset, so the id must return
        // to it. After a plain reload both ids are equal and no signal is needed.
        if (previousId != m_highlightSetId) {
            m_highlightSetId = previousId;
            emit highlightSetIdChanged();
        }
        m_loadingHighlights = false;
        updateSaveEnabled();
        return;
    }

    // Cleared first, because a rule missing from the reply means that its row has no override.
    for (HighlightRow &row : m_rows)
        row.overrideEnabled = false;
    QHash<QString, HighlightRule> loaded;
    if (result.parser) {
        // An empty map marks the end of the records. If a name occurs twice, the later record
        // replaces the earlier one.
        for (QVariantMap map = result.parser->first(); !map.isEmpty(); map = result.parser->next()) {
            const HighlightRule rule = HighligtsManager::parseHighlight(map);
            loaded.insert(rule.name, rule);
            const auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                          [&](const HighlightRow &r) { return r.current.name == rule.name; });
            if (row != m_rows.end())
                row->overrideEnabled = map.value(QStringLiteral("override")).toBool();
        }
    }

    const bool companyRules = !requestedId.isValid();
    beginResetModel();
    for (HighlightRow &row : m_rows) {
        const auto found = loaded.constFind(row.current.name);
        // A rule the reply lacks falls back to the company rule. If a preset returns 2 rules, the
        // other 28 rows show company values.
        row.current = found != loaded.constEnd() ? found.value() : companyRule(row.kind);
        row.current.name = HighligtsManager::ruleName(row.kind);
        // As in fillRows(), the text is brought into its final form before the saved copy is
        // taken.
        syncUserTypes(row);
        row.saved = row.current;
        row.overrideStash = row.current;
        row.savedOverride = row.overrideEnabled;
        // Preset rules must stay out of the manager: companyRule() reads from it, and rows without
        // an override would then show preset values as company values.
        if (companyRules)
            HighligtsManager::instance().setHighlight(row.kind, row.current);
    }
    endResetModel();
    m_loadingHighlights = false;
    updateSaveEnabled();
}

// Goes both ways: the rule's comma-separated text sets the checks, then the text is rebuilt from
// them. Later comparisons therefore see text made by the same function on both sides.
void HighlightsModel::syncUserTypes(HighlightRow &row)
{
    row.userTypes->setCheckedStringValues(row.current.notifyUserTypes.split(QLatin1Char(',')));
    row.current.notifyUserTypes = userTypesText(row);
}

// Reads the checks and not the rule, so it reflects what is ticked now, even before
// setNotificationUserTypes() has copied it into the rule.
QString HighlightsModel::userTypesText(const HighlightRow &row) const
{
    QStringList parts;
    for (const QVariant &value : row.userTypes->checkedValues())
        parts.append(value.toString());
    return parts.join(QLatin1Char(','));
}

// Filling comes before the check for changes; new rows equal their saved copy, so the first call
// always goes on to load.
bool HighlightsModel::reload()
{
    if (m_rows.isEmpty())
        fillRows();
    if (hasChanges())
        return false;
    loadHighlights(m_highlightSetId);
    return true;
}

// A flat list: any valid parent is a row, and rows have no children.
int HighlightsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Thresholds are returned as the text that was typed or loaded; they become numbers in
// changedRules().
QVariant HighlightsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !validRow(index.row()))
        return QVariant();
    const HighlightRow &row = m_rows.at(index.row());
    switch (role) {
    case NameRole:
        return row.title;
    case ActiveRole:
        return row.current.active;
    case NotificationEnabledRole:
        return row.current.notification;
    case ValueRole:
        return row.current.warnValue;
    case EarlyValueRole:
        return row.current.earlyWarnValue;
    case ColorRole:
        return row.current.warnColor;
    case EarlyColorRole:
        return row.current.earlyWarnColor;
    case FailColorRole:
        return row.current.failColor;
    case GroupRole:
        return row.group;
    case EarlyEditableRole:
        // With editableBits 11, this and the critical and notification roles give true, while the
        // fail role gives false because 11 & 4 is 0.
        return bool(row.editableBits & 1);
    case CriticalEditableRole:
        return bool(row.editableBits & 2);
    case FailEditableRole:
        return bool(row.editableBits & 4);
    case NotificationEditableRole:
        return bool(row.editableBits & 8);
    case RegExpRole:
        return row.valuePattern;
    case FieldTypeRole:
        return row.fieldType;
    case OverrideEnabledRole:
        return row.overrideEnabled;
    default:
        return QVariant();
    }
}

// Changes the row's current rule only; the server and the manager learn of it after save().
bool HighlightsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Refusing an equal value avoids a needless dataChanged, which could otherwise set off another
    // write from a view bound to the role.
    if (!index.isValid() || !validRow(index.row()) || data(index, role) == value)
        return false;
    {
        HighlightRule &rule = m_rows[index.row()].current;
        switch (role) {
        case ActiveRole:
            rule.active = value.toBool();
            break;
        case NotificationEnabledRole:
            rule.notification = value.toBool();
            break;
        case ValueRole:
            rule.warnValue = value.toString();
            break;
        case EarlyValueRole:
            rule.earlyWarnValue = value.toString();
            break;
        case ColorRole:
            rule.warnColor = value.toString();
            break;
        case EarlyColorRole:
            rule.earlyWarnColor = value.toString();
            break;
        case FailColorRole:
            rule.failColor = value.toString();
            break;
        default:
            break;
        }
    }
    emit dataChanged(index, index, {role});
    if (!m_loadingHighlights)
        updateSaveEnabled();
    return true;
}

QHash<int, QByteArray> HighlightsModel::roleNames() const
{
    return {
        {NameRole, "name"},
        {ActiveRole, "active"},
        {NotificationEnabledRole, "notificationEnabled"},
        {ValueRole, "value"},
        {EarlyValueRole, "earlyValue"},
        {ColorRole, "color"},
        {EarlyColorRole, "earlyColor"},
        {FailColorRole, "failColor"},
        {GroupRole, "group"},
        {EarlyEditableRole, "earlyEditable"},
        {CriticalEditableRole, "criticalEditable"},
        {FailEditableRole, "failEditable"},
        {NotificationEditableRole, "notificationEditable"},
        {RegExpRole, "regExp"},
        {FieldTypeRole, "fieldType"},
        {OverrideEnabledRole, "overrideEnabled"},
    };
}

// Like the setters below, relies on index() giving an invalid index for a row out of range, which
// setData() refuses.
void HighlightsModel::setActive(int idx, bool active)
{
    setData(index(idx, 0), active, ActiveRole);
}

void HighlightsModel::setNotificationEnabled(int idx, bool enabled)
{
    setData(index(idx, 0), enabled, NotificationEnabledRole);
}

void HighlightsModel::setColor(int idx, const QString &color)
{
    setData(index(idx, 0), color, ColorRole);
}

void HighlightsModel::setEarlyColor(int idx, const QString &color)
{
    setData(index(idx, 0), color, EarlyColorRole);
}

void HighlightsModel::setFailColor(int idx, const QString &color)
{
    setData(index(idx, 0), color, FailColorRole);
}

void HighlightsModel::setValue(int idx, const QString &value)
{
    setData(index(idx, 0), value, ValueRole);
}

void HighlightsModel::setEarlyValue(int idx, const QString &value)
{
    setData(index(idx, 0), value, EarlyValueRole);
}

// To be called after the checks in a row's combo model have changed: the view edits that model
// directly, so the rule does not learn of it by itself.
void HighlightsModel::setNotificationUserTypes(int idx)
{
    if (!validRow(idx))
        return;
    HighlightRow &row = m_rows[idx];
    const QString text = userTypesText(row);
    if (text == row.current.notifyUserTypes)
        return;
    row.current.notifyUserTypes = text;
    if (!m_loadingHighlights)
        updateSaveEnabled();
}

// Swaps the row between the preset's own values and the company rule. With a preset value of 30
// and a company value of 10, switching off shows 10 and keeps 30 in the stash; switching on again
// brings 30 back.
void HighlightsModel::changeOverride(HighlightRow &row, bool enabled)
{
    row.overrideEnabled = enabled;
    if (enabled) {
        row.current = row.overrideStash;
    } else {
        // Must precede the next line, which overwrites the preset's values.
        row.overrideStash = row.current;
        row.current = companyRule(row.kind);
    }
    // The combo model still holds the checks of the rule just replaced.
    syncUserTypes(row);
}

void HighlightsModel::setOverride(int idx, bool enabled)
{
    // The test for an equal state matters beyond speed: switching off twice would put the company
    // rule in the stash and lose the preset's values. The default preset is the company rules
    // themselves, so it has nothing to override.
    if (defaultPreset() || !validRow(idx) || m_rows.at(idx).overrideEnabled == enabled)
        return;
    changeOverride(m_rows[idx], enabled);
    emit dataChanged(index(idx, 0), index(idx, 0));
    updateSaveEnabled();
}

// Changes a whole group but reports it with one dataChanged and one update of the save state.
void HighlightsModel::setGroupOverride(const QString &group, bool enabled)
{
    if (defaultPreset())
        return;
    int first = -1;
    int last = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        HighlightRow &row = m_rows[i];
        // Rows already in the wanted state are skipped, which also keeps their stash intact.
        if (row.group != group || row.overrideEnabled == enabled)
            continue;
        changeOverride(row, enabled);
        if (first < 0)
            first = i;
        last = i;
    }
    if (first < 0)
        return;
    // The range runs from the first to the last changed row and may include unchanged ones. If
    // rows 1 and 5 of Trailer change, rows 1 to 5 are reported.
    emit dataChanged(index(first, 0), index(last, 0));
    updateSaveEnabled();
}

// With 3 of the 7 Trailer rows active the result is partially checked; with none active, or for an
// unknown group, it is unchecked.
Qt::CheckState HighlightsModel::groupCheckBoxState(const QString &group) const
{
    int active = 0;
    int inactive = 0;
    for (const HighlightRow &row : m_rows) {
        if (row.group != group)
            continue;
        (row.current.active ? active : inactive) += 1;
    }
    if (active == 0)
        return Qt::Unchecked;
    return inactive == 0 ? Qt::Checked : Qt::PartiallyChecked;
}

// Takes the state before the click: a checked group is switched off, while an unchecked or partly
// checked one is switched fully on.
void HighlightsModel::groupCheckBoxChecked(const QString &group, Qt::CheckState currentState)
{
    for (int i = 0; i < rowCount(); ++i) {
        if (m_rows.at(i).group == group)
            setActive(i, currentState != Qt::Checked);
    }
}

// The returned model stays owned by this object and is deleted when fillRows() rebuilds the rows.
QObject *HighlightsModel::getUserTypesModel(int index) const
{
    return validRow(index) ? m_rows.at(index).userTypes : nullptr;
}

QVariantList HighlightsModel::changedRules() const
{
    const bool preset = !defaultPreset();
    QVariantList rules;
    for (const HighlightRow &row : m_rows) {
        // With a preset the override decides, whether or not the row was edited; with the company
        // rules only edited rows go. A preset with 3 overrides and 1 edit sends 3 rules, while the
        // company rules with 1 edit send 1.
        if (preset ? !row.overrideEnabled : row.current == row.saved)
            continue;
        const bool money = row.fieldType == SqlTableColumn::Money;
        rules.append(QVariantMap{
            {QStringLiteral("name"), row.current.name},
            {QStringLiteral("active"), row.current.active},
            {QStringLiteral("notification"), row.current.notification},
            {QStringLiteral("notifyUserTypes"), userTypesText(row)},
            {QStringLiteral("warnValue"), thresholdValue(row.current.warnValue, money)},
            {QStringLiteral("earlyWarnValue"), thresholdValue(row.current.earlyWarnValue, money)},
            {QStringLiteral("warnColor"), row.current.warnColor},
            {QStringLiteral("earlyWarnColor"), row.current.earlyWarnColor},
            {QStringLiteral("failColor"), row.current.failColor},
        });
    }
    return rules;
}

// Answers through saved(), at once if there is nothing to send and otherwise when the reply comes.
void HighlightsModel::save()
{
    const QVariantList rules = changedRules();
    const bool preset = !defaultPreset();
    // An empty list is still sent for a preset, since that is how switching off its last override
    // reaches the server.
    if (rules.isEmpty() && !preset) {
        emit saved(true);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, &HighlightsModel::processSave);
    // With a preset every override goes with every save: the list is the preset's whole set.
    request->postBulk(preset ? presetPath() : QStringLiteral("highlights"), rules);
}

// The error text is stored before saved() is emitted, so a receiver can read lastError(). After a
// failure the rows keep their changes and can be saved again.
void HighlightsModel::processSave(const HttpResult &result)
{
    m_lastError = result.errorString();
    const bool success = result.isSuccess();
    if (success)
        commitSaved();
    emit saved(success);
}

// Makes the current state the baseline. The stash is replaced too, so an override saved as off
// starts from the company rule when it is switched on again.
void HighlightsModel::commitSaved()
{
    const bool companyRules = defaultPreset();
    for (HighlightRow &row : m_rows) {
        row.saved = row.current;
        row.overrideStash = row.current;
        row.savedOverride = row.overrideEnabled;
        // Keeps the manager in step with the server, so that preset rows shown later fall back to
        // the new company values.
        if (companyRules)
            HighligtsManager::instance().setHighlight(row.kind, row.current);
    }
    updateSaveEnabled();
}

// Does nothing for a blank name or while there are unsaved changes, as switchPreset() would then
// refuse to move to the new preset.
void HighlightsModel::createPreset(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || hasChanges())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        // Only remembered here: the preset list is fetched again first, so that it can contain the
        // new row by the time applyPendingPreset() selects it.
        m_pendingPresetId = DB::ForeignKey(result.firstRow().value(QStringLiteral("id")).toString());
        m_highlightSets->reload();
    });
    request->post(QStringLiteral("highlight-sets"), QVariantMap{{QStringLiteral("name"), trimmed}});
}

void HighlightsModel::applyPendingPreset()
{
    if (!m_pendingPresetId.isValid())
        return;
    const DB::ForeignKey pending = m_pendingPresetId;
    // Cleared before the switch so that a later refresh of the list does not select this preset
    // again.
    m_pendingPresetId = DB::ForeignKey();
    if (pending != m_highlightSetId)
        switchPreset(pending);
}

// Goes back to the company rules once the server has confirmed the deletion; on an error the
// preset stays selected.
void HighlightsModel::deletePreset()
{
    if (defaultPreset() || hasChanges())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString());
            return;
        }
        m_highlightSetId = DB::ForeignKey();
        emit highlightSetIdChanged();
        m_highlightSets->reload();
        // The empty previous id means that a failed load stays on the default and does not return
        // to the deleted preset.
        loadHighlights(DB::ForeignKey());
    });
    request->deleteResource(QStringLiteral("highlight-sets/%1").arg(DB::ForeignKey::pathSegment(m_highlightSetId.text())));
}

void HighlightsModel::presetsFailed(const QString &text)
{
    m_highlightSetId = DB::ForeignKey();
    // Gives the user a readable message even when the error arrives without text.
    m_lastError = text.isEmpty() ? tr("Could not load highlighting presets!") : text;
    emit error(m_lastError);
}

#include "moc_highlightsmodel.cpp"
