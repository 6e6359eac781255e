/*
 * Edits a carrier and serves the tables on its page: files, comments, contacts, insurance, charges
 * and settlements. The constructor sets up the tables, and updateChildModels() binds them to the
 * current carrier id. The record itself travels through readRecord() and body(), which must agree
 * on their keys. Deleting a sub-record or settlement sends a request and reloads the table
 * concerned when it succeeds. Settlements can also be shown, saved to disk or sent, where sending
 * runs a chain of requests that share one guard. Ids are turned into path segments first, and one
 * that yields no segment sends no request.
 */
#include "gui/models/carriers/carriermodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/comments/carriercommentslistmodel.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/settlements/carriersettlementslistmodel.h"
#include "gui/models/settlements/settlementdocument.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/quickbooks/qbcarriersprocessor.h"

#include <QMetaEnum>
#include <QPointer>
#include <QSaveFile>
#include <QSharedPointer>

#include <span>

namespace {

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignCenter;
using Column = SqlTableColumn;

// QT_TRANSLATE_NOOP only marks a title for translation. Its context must be the "CarrierModel"
// that the constructor hands to ColumnSpec::build(), or the translation would not be found.
const ColumnSpec kFileColumns[] = {
    {0, QT_TRANSLATE_NOOP("CarrierModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("CarrierModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {2, QT_TRANSLATE_NOOP("CarrierModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {3, QT_TRANSLATE_NOOP("CarrierModel", "Expiration"), "expiration", 110, 13, kCentre, Column::Date},
    {4, QT_TRANSLATE_NOOP("CarrierModel", "Comments"), "comments", 500, 9, kLeft, Column::None},
};

// The third entry of a row is the key in the reply. Those of the toll-free, after-hours and
// primary columns are the keys CarrierContactModel writes, so a renamed key has to change in both
// places.
const ColumnSpec kContactColumns[] = {
    {0, QT_TRANSLATE_NOOP("CarrierModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("CarrierModel", "Primary"), "isPrimary", 100, 9, kCentre, Column::YesNo},
    {2, QT_TRANSLATE_NOOP("CarrierModel", "Name"), "name", 130, 9, kLeft, Column::None},
    {3, QT_TRANSLATE_NOOP("CarrierModel", "Title"), "title", 130, 9, kLeft, Column::None},
    {4, QT_TRANSLATE_NOOP("CarrierModel", "Phone"), "phone", 150, 9, kLeft, Column::PhoneNumber},
    {5, QT_TRANSLATE_NOOP("CarrierModel", "Fax"), "fax", 130, 9, kLeft, Column::PhoneNumber},
    {6, QT_TRANSLATE_NOOP("CarrierModel", "Email"), "email", 130, 9, kLeft, Column::None},
    {7, QT_TRANSLATE_NOOP("CarrierModel", "Toll-Free Number"), "tollFreeNumber", 150, 9, kLeft, Column::PhoneNumber},
    {8, QT_TRANSLATE_NOOP("CarrierModel", "After Hours Number"), "afterHoursNumber", 150, 9, kLeft,
     Column::PhoneNumber},
    {9, QT_TRANSLATE_NOOP("CarrierModel", "Notes"), "comments", 500, 9, kLeft, Column::None},
};

// Apart from the id, the keys are those CarrierInsuranceModel::body() sends; the type arrives as
// an enumerator's name and has a column kind of its own.
const ColumnSpec kInsuranceColumns[] = {
    {0, QT_TRANSLATE_NOOP("CarrierModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("CarrierModel", "Type"), "type", 170, 9, kCentre, Column::CarrierInsuranceType},
    {2, QT_TRANSLATE_NOOP("CarrierModel", "Date"), "date", 100, 9, kCentre, Column::Date},
    {3, QT_TRANSLATE_NOOP("CarrierModel", "Company"), "company", 160, 9, kLeft, Column::None},
    {4, QT_TRANSLATE_NOOP("CarrierModel", "Policy"), "policy", 130, 9, kLeft, Column::None},
    {5, QT_TRANSLATE_NOOP("CarrierModel", "Amount"), "amount", 110, 9, kCentre, Column::Money},
    {6, QT_TRANSLATE_NOOP("CarrierModel", "Agent Name"), "agentName", 130, 9, kLeft, Column::None},
    {7, QT_TRANSLATE_NOOP("CarrierModel", "Agent Phone"), "agentPhone", 130, 9, kLeft, Column::PhoneNumber},
    {8, QT_TRANSLATE_NOOP("CarrierModel", "Agent Email"), "agentEmail", 130, 9, kLeft, Column::None},
};

// The company and account columns use other keys than CarrierChargeModel::body(), which sends the
// ids "companyId" and "accountId".
const ColumnSpec kChargeColumns[] = {
    {0, QT_TRANSLATE_NOOP("CarrierModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {1, QT_TRANSLATE_NOOP("CarrierModel", "Date"), "date", 100, 9, kCentre, Column::Date},
    {2, QT_TRANSLATE_NOOP("CarrierModel", "Type"), "type", 110, 9, kLeft, Column::DriverRecurringChargeType},
    {3, QT_TRANSLATE_NOOP("CarrierModel", "Invoicing Company"), "invoicingCompany", 150, 9, kLeft, Column::None},
    {4, QT_TRANSLATE_NOOP("CarrierModel", "Expense Account"), "expenseAccount", 150, 9, kLeft, Column::None},
    {5, QT_TRANSLATE_NOOP("CarrierModel", "Rate"), "rate", 110, 9, kLeft, Column::Money},
    {6, QT_TRANSLATE_NOOP("CarrierModel", "Description"), "description", 500, 9, kLeft, Column::None},
};

// One sub-record table of the carrier: its key (table name and column-options
// key), the path segment under "carriers/<id>/" (also its counter tab), its
// default sort (newest first) and its columns.
struct ChildTable
{
    const char *key;
    const char *segment;
    const char *sort;
    // A span owns nothing. It points at the constant arrays above, which live as long as the
    // program.
    std::span<const ColumnSpec> columns;
};

// For carrier 17 this table is at "carriers/17/contacts". Contacts and insurance sort by id,
// charges by their date.
const ChildTable kContacts{"carrier_contacts", "contacts", "id", kContactColumns};
const ChildTable kInsurance{"carrier_insurance", "insurance", "id", kInsuranceColumns};
const ChildTable kCharges{"carrier_charges", "charges", "date", kChargeColumns};

const QString kCarriers = QStringLiteral("carriers");

// A key the row does not have gives an empty text, as does a null value.
QString text(const QVariantMap &row, const char *key)
{
    return row.value(QLatin1String(key)).toString();
}

// For the fields that share dataChanged(). The zip code, the file wait and the Macropoint
// visibility have signals of their own and do not go through here.
template<typename T>
void store(CarrierModel *model, T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    emit model->dataChanged();
}

// Holds the send of one settlement's attachments open: every request of the send
// keeps a reference in its handler, and the last one released ends the wait.
class SendGuard
{
public:
    explicit SendGuard(CarrierModel *model)
        : m_model(model)
    {
    }
    // Runs when the last shared reference is dropped, on success and failure alike, so no handler
    // has to clear the wait itself.
    ~SendGuard()
    {
        if (m_model)
            m_model->setWaitForFile(false);
    }

private:
    // Reads null once the model is destroyed, so a guard that outlives it does nothing.
    QPointer<CarrierModel> m_model;
};

} // namespace

// A value without an enumerator, such as the -1 readRecord() stores for an unknown rating, gives
// an empty text. None gives a single space.
QString safetyRatingText(int rating)
{
    switch (rating) {
    case CarrierModel::None:
        return QStringLiteral(" ");
    case CarrierModel::Satisfactory:
        return QStringLiteral("Satisfactory");
    case CarrierModel::Conditional:
        return QStringLiteral("Conditional");
    case CarrierModel::Unsatisfactory:
        return QStringLiteral("Unsatisfactory");
    default:
        return {};
    }
}

CarrierModel::CarrierModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/CarrierPage.qml"), parent)
    , m_safetyRatingModel(new ComboBoxListModel(this))
    , m_filesModel(new FilesListHttpModel(QStringLiteral("carrier_files"), this))
    , m_commentsModel(new CarrierCommentsListModel(this))
    , m_contactsModel(new HttpTableListModel(QLatin1String(kContacts.key), this))
    , m_insuranceModel(new HttpTableListModel(QLatin1String(kInsurance.key), this))
    , m_chargesModel(new HttpTableListModel(QLatin1String(kCharges.key), this))
    , m_settlementsModel(new CarrierSettlementsListModel(this))
{
    // Steps through the ratings by value, so the enumerators from None to Unsatisfactory must stay
    // consecutive.
    for (int rating = None; rating <= Unsatisfactory; ++rating)
        m_safetyRatingModel->addItem(safetyRatingText(rating), rating);

    m_filesModel->initColumns(ColumnSpec::build(kFileColumns, "CarrierModel"));
    // These three differ only in their ChildTable and share the setup below; the files table has
    // its own class and gets its columns separately.
    const std::pair<HttpTableListModel *, const ChildTable *> tables[] = {
        {m_contactsModel, &kContacts},
        {m_insuranceModel, &kInsurance},
        {m_chargesModel, &kCharges},
    };
    for (const auto &[table, spec] : tables) {
        // The same key names the table and its column options, so changing it would detach the
        // table from options stored under the old one.
        table->setColumns(ColumnSpec::build(spec->columns, "CarrierModel"), QLatin1String(spec->key), true);
        table->setDefaultSort(QLatin1String(spec->sort), Qt::DescendingOrder);
        table->setTableName(QLatin1String(spec->key));
        table->setLimitCount(25);
    }

    setQbProcessor(new QBCarriersProcessor);
    ConfigurationManager &config = ConfigurationManager::instance();
    // Takes the present setting directly, as nothing can be connected to this object's signals
    // yet; the connection below follows later changes.
    m_macropointCarrierIdVisible = config.getValue(ConfigurationManager::MacropointEnabled).toBool();
    // With this model as the context object, the connection ends when the model is destroyed.
    connect(&config, &ConfigurationManager::configChanged, this,
            [this](ConfigurationManager::ConfigurationName name, const QVariant &value, uint) {
                // The signal reports changes of other settings too, so the name has to be checked
                // before the value is used.
                if (name == ConfigurationManager::MacropointEnabled)
                    setMacropointCarrierIdVisible(value.toBool());
            });
}

// Nothing to delete by hand: the picker and the tables were created with this object as their
// QObject parent.
CarrierModel::~CarrierModel() = default;

// These getters convert to the base class TableModel, which needs the complete table classes
// included here.
TableModel *CarrierModel::filesModel() const { return m_filesModel; }
TableModel *CarrierModel::commentsModel() const { return m_commentsModel; }
TableModel *CarrierModel::contactsModel() const { return m_contactsModel; }
TableModel *CarrierModel::insuranceModel() const { return m_insuranceModel; }
TableModel *CarrierModel::chargesModel() const { return m_chargesModel; }
TableModel *CarrierModel::settlementsModel() const { return m_settlementsModel; }

void CarrierModel::setName(const QString &value) { store(this, m_name, value); }
void CarrierModel::setScac(const QString &value) { store(this, m_scac, value); }
void CarrierModel::setAddress(const QString &value) { store(this, m_address, value); }
void CarrierModel::setCity(const QString &value) { store(this, m_city, value); }
void CarrierModel::setState(const QString &value) { store(this, m_state, value); }
void CarrierModel::setCountry(const QString &value) { store(this, m_country, value); }
void CarrierModel::setUsdot(const QString &value) { store(this, m_usdot, value); }
void CarrierModel::setMcNumber(const QString &value) { store(this, m_mcNumber, value); }
void CarrierModel::setLegalName(const QString &value) { store(this, m_legalName, value); }
void CarrierModel::setPhoneNumber(const QString &value) { store(this, m_phoneNumber, value); }
void CarrierModel::setFaxNumber(const QString &value) { store(this, m_faxNumber, value); }
void CarrierModel::setEmail(const QString &value) { store(this, m_email, value); }
void CarrierModel::setTaxId(const QString &value) { store(this, m_taxId, value); }
void CarrierModel::setWebsite(const QString &value) { store(this, m_website, value); }
void CarrierModel::setEldProvider(const QString &value) { store(this, m_eldProvider, value); }
void CarrierModel::setTmsProvider(const QString &value) { store(this, m_tmsProvider, value); }
void CarrierModel::setFactoringCompany(const QString &value) { store(this, m_factoringCompany, value); }
void CarrierModel::setMacropointCarrierId(const QString &value) { store(this, m_macropointCarrierId, value); }
void CarrierModel::setContractDate(const QDate &value) { store(this, m_contractDate, value); }
void CarrierModel::setCreditCheckDate(const QDate &value) { store(this, m_creditCheckDate, value); }
void CarrierModel::setSafetyRatingDate(const QDate &value) { store(this, m_safetyRatingDate, value); }
void CarrierModel::setDaysToPay(uint value) { store(this, m_daysToPay, value); }
void CarrierModel::setSafetyRating(SafetyRating value) { store(this, m_safetyRating, value); }
void CarrierModel::setActive(bool value) { store(this, m_active, value); }
void CarrierModel::setMonitor(bool value) { store(this, m_monitor, value); }
void CarrierModel::setCertInsOnFile(bool value) { store(this, m_certInsOnFile, value); }
void CarrierModel::setF1099(bool value) { store(this, m_f1099, value); }
void CarrierModel::setCreditApproved(bool value) { store(this, m_creditApproved, value); }

// Announced apart from dataChanged(), so code that writes m_zip directly must emit zipChanged()
// itself, as readRecord() does.
void CarrierModel::setZip(const QString &value)
{
    if (m_zip == value)
        return;
    m_zip = value;
    emit zipChanged();
}

// sendSettlement() switches this on and the last SendGuard switches it off. A repeated value emits
// nothing.
void CarrierModel::setWaitForFile(bool value)
{
    if (m_waitForFile == value)
        return;
    m_waitForFile = value;
    emit waitForFileChanged();
}

void CarrierModel::setMacropointCarrierIdVisible(bool visible)
{
    if (m_macropointCarrierIdVisible == visible)
        return;
    m_macropointCarrierIdVisible = visible;
    emit macropointCarrierIdVisibleChanged();
}

// --- load and save ---

void CarrierModel::loadExisting()
{
    requestRecord({.path = recordPath(kCarriers),
                   .invalidText = tr("The carrier cannot be read: its record id is not valid."),
                   .read = [this] { readRecord(); }});
}

void CarrierModel::readRecord()
{
    // The members are written without their setters; otherwise each changed field would emit
    // dataChanged() while the rest still held old values.
    const QVariantMap &row = recordData;
    m_name = text(row, "name");
    m_scac = text(row, "scac");
    m_address = text(row, "address");
    m_city = text(row, "city");
    m_state = text(row, "state");
    m_zip = text(row, "zip");
    m_country = text(row, "country");
    m_usdot = text(row, "usdot");
    m_mcNumber = text(row, "mcNumber");
    m_legalName = text(row, "legalName");
    m_phoneNumber = text(row, "phoneNumber");
    m_faxNumber = text(row, "faxNumber");
    m_email = text(row, "email");
    m_taxId = text(row, "taxId");
    m_website = text(row, "website");
    m_eldProvider = text(row, "eldProvider");
    m_tmsProvider = text(row, "tmsProvider");
    m_factoringCompany = text(row, "factoringCompany");
    // The key differs from the member's name here, as "monitorIns" does further down; body() uses
    // the same two keys.
    m_macropointCarrierId = text(row, "macropointId");
    // An absent or unreadable date becomes an invalid QDate, and an unreadable number of days
    // becomes 0.
    m_contractDate = row.value(QStringLiteral("contractDate")).toDate();
    m_creditCheckDate = row.value(QStringLiteral("creditCheckDate")).toDate();
    m_safetyRatingDate = row.value(QStringLiteral("safetyRatingDate")).toDate();
    m_daysToPay = row.value(QStringLiteral("daysToPay")).toUInt();
    // The text is kept next to the enum value because body() needs it when the enum has no such
    // name.
    m_loadedSafetyRating = text(row, "safetyRating");
    bool known = false;
    const int rating =
        QMetaEnum::fromType<SafetyRating>().keyToValue(m_loadedSafetyRating.toLatin1().constData(), &known);
    // Suppose the server sends "Pending" and the enum has no such name: the value becomes -1,
    // valueToKey() finds nothing for it in body(), and "Pending" is sent back. Once the user picks
    // a listed rating, its name is sent instead.
    m_safetyRating = SafetyRating(known && !m_loadedSafetyRating.isEmpty() ? rating : -1);
    m_active = row.value(QStringLiteral("active")).toBool();
    m_monitor = row.value(QStringLiteral("monitorIns")).toBool();
    m_certInsOnFile = row.value(QStringLiteral("certInsOnFile")).toBool();
    m_f1099 = row.value(QStringLiteral("f1099")).toBool();
    m_creditApproved = row.value(QStringLiteral("creditApproved")).toBool();
    // A record that has been read is open to the QuickBooks operations; after a save, the outcome
    // decides again.
    enableQbOperations(true);
    emit zipChanged();
    // The load step emits dataChanged() next.
}

QVariantMap CarrierModel::body() const
{
    QString rating = QString::fromLatin1(QMetaEnum::fromType<SafetyRating>().valueToKey(m_safetyRating));
    // A rating this client cannot name goes back as the server wrote it.
    if (rating.isEmpty())
        rating = m_loadedSafetyRating;
    // Each key here is also read in readRecord(). A field added to one side alone would be lost on
    // saving or come back empty on loading.
    return {
        {QStringLiteral("name"), m_name},
        {QStringLiteral("scac"), m_scac},
        {QStringLiteral("address"), m_address},
        {QStringLiteral("city"), m_city},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("zip"), m_zip},
        {QStringLiteral("country"), m_country},
        {QStringLiteral("usdot"), m_usdot},
        {QStringLiteral("mcNumber"), m_mcNumber},
        {QStringLiteral("legalName"), m_legalName},
        {QStringLiteral("phoneNumber"), m_phoneNumber},
        {QStringLiteral("faxNumber"), m_faxNumber},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("taxId"), m_taxId},
        {QStringLiteral("website"), m_website},
        {QStringLiteral("eldProvider"), m_eldProvider},
        {QStringLiteral("tmsProvider"), m_tmsProvider},
        {QStringLiteral("factoringCompany"), m_factoringCompany},
        {QStringLiteral("macropointId"), m_macropointCarrierId},
        {QStringLiteral("contractDate"), m_contractDate},
        {QStringLiteral("creditCheckDate"), m_creditCheckDate},
        {QStringLiteral("safetyRatingDate"), m_safetyRatingDate},
        {QStringLiteral("daysToPay"), m_daysToPay},
        {QStringLiteral("safetyRating"), rating},
        {QStringLiteral("active"), m_active},
        {QStringLiteral("monitorIns"), m_monitor},
        {QStringLiteral("certInsOnFile"), m_certInsOnFile},
        {QStringLiteral("f1099"), m_f1099},
        {QStringLiteral("creditApproved"), m_creditApproved},
    };
}

void CarrierModel::saveItem()
{
    // A new carrier is posted to "carriers"; an existing one, say 17, is put to "carriers/17".
    QString path = kCarriers;
    if (!isNew()) {
        const QString segment = DB::ForeignKey::pathSegment(itemId());
        // Without this stop, an existing record with an unusable id would be sent to "carriers/",
        // which names no record.
        if (segment.isEmpty()) {
            setErrorText(tr("The carrier cannot be saved: its record id is not valid."));
            emit saved(false);
            return;
        }
        path += QLatin1Char('/') + segment;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The queued connection runs the handler from the event loop with its own copy of the result,
    // after the request has finished emitting. It does not run if the model is gone by then.
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // The id of a created carrier comes from the first row of the reply. It is taken over
        // before saved() is emitted, so a listener can already use itemId().
        if (result.isSuccess() && isNew()) {
            const QString id = result.firstRow().value(QStringLiteral("id")).toString();
            if (!id.isEmpty())
                setItemId(id);
        }
        enableQbOperations(result.isSuccess());
        setErrorText(result.errorString());
        // A reply that succeeds but carries an error text is reported as not saved, with that text
        // set just before.
        emit saved(result.isSuccess() && result.errorString().isEmpty());
    }, Qt::QueuedConnection);
    if (isNew())
        request->post(path, body());
    else
        request->put(path, body());
}

void CarrierModel::loadCounters()
{
    requestCounters(kCarriers, [this](const QVariantMap &counts) {
        // Pairs each table with its counter's key in the reply. For the three generic tables the
        // key equals the segment in their ChildTable.
        const std::pair<TableModel *, const char *> tabs[] = {
            {m_filesModel, "files"},       {m_contactsModel, "contacts"}, {m_insuranceModel, "insurance"},
            {m_chargesModel, "charges"},   {m_settlementsModel, "settlements"}, {m_commentsModel, "comments"},
        };
        // A counter the reply does not have reads as 0, which also replaces a total left by
        // another carrier.
        for (const auto &[table, tab] : tabs)
            table->setTotalCount(counts.value(QLatin1String(tab)).toInt());
    });
}

// --- child tables ---

void CarrierModel::updateChildModels()
{
    // An id that cannot name a carrier leaves the tables as they were: never "carriers//contacts".
    const ChildLists::List lists[] = {
        {m_filesModel},
        {m_commentsModel},
        {m_contactsModel, kContacts.segment},
        {m_insuranceModel, kInsurance.segment},
        {m_chargesModel, kCharges.segment},
        {m_settlementsModel},
    };
    // For id 17 the contacts, insurance and charges tables get their segment under "carriers/17/";
    // the other three are passed without one.
    ChildLists::bind(kCarriers, itemId(), lists, ChildLists::Unnamed::Keep);
}

TableFilterModel *CarrierModel::ordersFilterModel() const
{
    // Created anew on each call, without a parent and without being kept here, so its lifetime is
    // up to the caller.
    auto *filter = new TableFilterModel;
    // For carrier 17 the condition is CarrierID = 17, joined to others with AND.
    filter->append(new TableFilterColumn(QStringLiteral("CarrierID"), itemId(), QStringLiteral("="),
                                         QStringLiteral("AND"), false));
    return filter;
}

void CarrierModel::deleteChild(const QString &segment, const QString &id, TableModel *table)
{
    const QString carrier = DB::ForeignKey::pathSegment(itemId());
    const QString child = DB::ForeignKey::pathSegment(id);
    // Both ids must name a record. With an empty child id the path would end in "contacts/" and no
    // longer point at one contact.
    if (carrier.isEmpty() || child.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Capturing the table's plain pointer works because the table is a child of this model, and
    // the handler does not run once the model is destroyed.
    connect(request, &HttpRequest::finished, this, [this, table](const HttpResult &result) {
        if (!result.isSuccess()) {
            // After a failed delete the table is not reloaded, so the row stays visible.
            emit error(result.errorString(), TextNormal);
            return;
        }
        table->select();
    }, Qt::QueuedConnection);
    // Given all three values at once, arg() fills the places in one pass, so a percent sign inside
    // one value is not taken for a placeholder: "carriers/17/contacts/5".
    request->deleteResource(QStringLiteral("carriers/%1/%2/%3").arg(carrier, segment, child));
}

void CarrierModel::deleteContact(const QString &id)
{
    deleteChild(QStringLiteral("contacts"), id, m_contactsModel);
}

void CarrierModel::deleteInsurance(const QString &id)
{
    deleteChild(QStringLiteral("insurance"), id, m_insuranceModel);
}

void CarrierModel::deleteCharge(const QString &chargeId)
{
    // An empty id would name the whole collection: it is refused like the others.
    deleteChild(QStringLiteral("charges"), chargeId, m_chargesModel);
}

// --- settlements ---

void CarrierModel::deleteSettlement(const QString &settlementId)
{
    // A settlement is addressed as "settlements/<id>" and not below the carrier, which is why
    // deleteChild() is not used.
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        m_settlementsModel->select();
    });
    request->deleteResource(QStringLiteral("settlements/%1").arg(segment));
}

void CarrierModel::viewSettlement(const QString &settlementId, const QString &fileName)
{
    // The view is disabled and the start announced before the id is checked, so the refusal below
    // has to enable the view again.
    setViewEnabled(false);
    emit fileLoadingStarted(fileName);
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (segment.isEmpty()) {
        emit error(tr("The settlement cannot be shown: its record id is not valid."), TextNormal);
        setViewEnabled(true);
        return;
    }
    // From here the view stays disabled as far as this method goes; the model is passed along with
    // the request.
    SettlementDocument::show(this, segment, fileName);
}

void CarrierModel::downloadSettlement(const QString &settlementId, const QString &fileName)
{
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (segment.isEmpty()) {
        emit error(tr("The settlement cannot be saved: its record id is not valid."), TextNormal);
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, fileName](const HttpResult &result) {
        // The error text decides, so an error reply's content does not end up in the chosen file.
        if (!result.errorString().isEmpty()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // Written beside the target and renamed over it once complete: a failed
        // write leaves a file already there as it was.
        QSaveFile file(fileName);
        // The order matters: commit() is reached only when every byte was accepted. If 600 of 1000
        // bytes are written, the sizes differ, commit() is skipped and QSaveFile discards its
        // temporary file.
        const bool written = file.open(QIODevice::WriteOnly) && file.write(result.data) == result.data.size()
                             && file.commit();
        if (!written)
            emit error(QStringLiteral("Could not write the file to selected directory!"), TextNormal);
    });
    request->getMedia(QStringLiteral("settlements/%1/file").arg(segment), false);
}

void CarrierModel::sendSettlement(const QString &settlementId)
{
    // The recipient is offered before the id is checked, so the address appears even when the
    // settlement is then refused.
    emit addContact(m_email, m_name);
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (segment.isEmpty()) {
        emit error(tr("The settlement cannot be sent: its record id is not valid."), TextNormal);
        return;
    }
    // Set after the id check, because from here on the guard is what clears it; an earlier return
    // would leave the wait on.
    setWaitForFile(true);
    // This local reference goes when the method returns; the copies in the handlers keep the guard
    // alive. With two extra files it passes from the head request to the list request and then to
    // both file requests, and the wait ends when the last of these handlers is destroyed.
    const auto guard = QSharedPointer<SendGuard>::create(this);
    const QString document = QStringLiteral("settlements/%1/file").arg(segment);

    auto *head = new HttpRequest;
    head->setAutoDelete(true);
    connect(head, &HttpRequest::finished, this, [this, guard, segment, settlementId, document](const HttpResult &result) {
        // Without the document nothing else is attached: the list is not requested, and the guard
        // goes with this handler.
        if (!result.errorString().isEmpty()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // The attachment is announced by path and size, not by content. The shown name uses the id
        // as given, the path its checked segment.
        emit addUrl(QStringLiteral("Settlement_%1.pdf").arg(settlementId), document, result.contentLength);

        auto *list = new HttpRequest;
        list->setAutoDelete(true);
        // Copies the guard before the outer handler is released, so the wait does not drop out
        // between the two requests.
        connect(list, &HttpRequest::finished, this, [this, guard, segment](const HttpResult &files) {
            // A list that cannot be read leaves the document as the only attachment.
            if (!files.isSuccess())
                return;
            // A result without a parser counts as an empty list.
            const int count = files.parser ? int(files.parser->rows().size()) : 0;
            for (int i = 0; i < count; ++i) {
                const QVariantMap row = files.parser->rowMap(i);
                const QString fileId = DB::ForeignKey::pathSegment(row.value(QStringLiteral("id")).toString());
                // A row without a usable id is skipped and the remaining files are still
                // requested.
                if (fileId.isEmpty())
                    continue;
                const QString path = QStringLiteral("settlements/%1/files/%2/file").arg(segment, fileId);
                auto *file = new HttpRequest;
                file->setAutoDelete(true);
                // Each file request holds its own reference to the guard, so the files may finish
                // in any order. One that fails is left out without an error.
                connect(file, &HttpRequest::finished, this, [this, guard, path](const HttpResult &reply) {
                    if (reply.isSuccess())
                        emit addUrl(reply.fileName, path, reply.contentLength);
                });
                file->getMedia(path, true);
            }
        });
        list->get(QStringLiteral("settlements/%1/files").arg(segment));
    });
    // A HEAD request brings the headers without the body, which is enough for the size passed to
    // addUrl(). It is started after its handler is connected.
    head->head(document);
}

void CarrierModel::updateEmailSentDate(const QString &settlementId)
{
    // An id that gives no segment ends the call without an error message, unlike in
    // sendSettlement().
    const QString segment = DB::ForeignKey::pathSegment(settlementId);
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // The new date is not written into the table here; the reload fetches it.
        m_settlementsModel->select();
    });
    // The body is empty, as the path alone tells the server which settlement is meant and what to
    // do.
    request->post(QStringLiteral("settlements/%1/update-email-sent-date").arg(segment), QVariantMap());
}

#include "moc_carriermodel.cpp"
