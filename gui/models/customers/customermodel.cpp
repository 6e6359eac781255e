/*
 * Holds one customer for the edit page: it loads the record, mirrors the main address into the
 * billing fields, builds the save body and runs the look-ups that fill fields in. A load first
 * fetches the user and group pickers, then the record, because ticking the linked rows needs the
 * picker rows to exist. Setters write a member and emit a signal only on a real change; the
 * signals for the main address, contact data and billing flag lead to mirrorBilling. Code that
 * fills many members at once writes them directly and emits afterwards, so listeners see a
 * complete state. Replies arrive asynchronously with this object as context, so none is delivered
 * after its destruction.
 */
#include "gui/models/customers/customermodel.h"

#include "core/db/foreignkey.h"
#include "core/network/httprequest.h"
#include "core/rights/rightschecker.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/edit/childlists.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/customersuggestionlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/replyrows.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/tools/quickbooks/qbcustomersprocessor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QUrlQuery>

#include <cmath>

namespace {

using Column = SqlTableColumn;
// Plain integers for the column tables: 1 is Qt::AlignLeft and 132 is Qt::AlignCenter, that is 4
// (horizontal) plus 128 (vertical).
constexpr int kLeft = 1;
constexpr int kCentre = 132;

// Titles are only marked for translation here, since a static table is filled before a translator
// can be installed. The context "CustomerModel" must match the one the constructor passes to
// ColumnSpec::build.
const ColumnSpec kFileColumns[] = {
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "Date"), "date", 130, 9, kCentre, Column::DateTime},
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "Name"), "name", 250, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "Expiration"), "expiration", 110, 13, kCentre, Column::Date},
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "Comments"), "comments", 500, 9, kLeft, Column::None},
};

// The third entry of a row is the data key and is independent of the title: the "Notes" column
// shows the key "comments".
const ColumnSpec kContactColumns[] = {
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "ID"), "id", 50, 13, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "Name"), "name", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "Title"), "title", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "Phone"), "phone", 130, 9, kLeft, Column::PhoneNumber},
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "Fax"), "fax", 130, 9, kLeft, Column::PhoneNumber},
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "Email"), "email", 130, 9, kLeft, Column::None},
    {-1, QT_TRANSLATE_NOOP("CustomerModel", "Notes"), "comments", 500, 9, kLeft, Column::None},
};

// One entry of the page's field list, handed over unchanged by setupFields. Plain pointers are
// enough because the entries refer to string literals.
struct FieldSpec
{
    const char *id;
    // Untranslated source text; setupFields runs it through tr() when the list is built.
    const char *title;
    // Cast to EditFieldsModel::FieldFlags in setupFields, so the number has to stay in step with
    // that type.
    int flags;
};

// The order here is the order in which setupFields adds the fields.
const FieldSpec kFields[] = {
    {"CompanyName", QT_TRANSLATE_NOOP("CustomerModel", "Company Name"), 3},
    {"Address", QT_TRANSLATE_NOOP("CustomerModel", "Address"), 2},
    {"PhoneNumber", QT_TRANSLATE_NOOP("CustomerModel", "Phone Number"), 3},
    {"FaxNumber", QT_TRANSLATE_NOOP("CustomerModel", "Fax Number"), 3},
    {"McNumber", QT_TRANSLATE_NOOP("CustomerModel", "MC Number"), 3},
    {"DotNumber", QT_TRANSLATE_NOOP("CustomerModel", "DOT Number"), 3},
    {"SalesRep", QT_TRANSLATE_NOOP("CustomerModel", "Sales Rep"), 3},
    {"CustomerGroups", QT_TRANSLATE_NOOP("CustomerModel", "Customer Groups"), 3},
    {"BillingInformation", QT_TRANSLATE_NOOP("CustomerModel", "Billing Information"), 1},
    {"BillingMethod", QT_TRANSLATE_NOOP("CustomerModel", "Billing Method"), 3},
    {"BillingType", QT_TRANSLATE_NOOP("CustomerModel", "Billing Type"), 3},
    {"PaymentTerms", QT_TRANSLATE_NOOP("CustomerModel", "Payment Terms"), 3},
    {"Email", QT_TRANSLATE_NOOP("CustomerModel", "Email"), 3},
    {"CreditRating", QT_TRANSLATE_NOOP("CustomerModel", "Credit Rating"), 3},
    {"CreditLimit", QT_TRANSLATE_NOOP("CustomerModel", "Credit Limit"), 3},
    {"Balance", QT_TRANSLATE_NOOP("CustomerModel", "Balance"), 3},
    {"TotalBalance", QT_TRANSLATE_NOOP("CustomerModel", "Total Balance"), 3},
    {"Comments", QT_TRANSLATE_NOOP("CustomerModel", "Comments"), 3},
};

// The credit rating codes in the order the picker offers them.
const char *const kCreditRatings[] = {"A", "B", "C", "D", "N", "F", "I"};

// Stores a value and tells whether it differed, which lets the setters stay silent when a page
// writes back what it has just read. Without that, a two-way binding could keep triggering itself.
template<typename T>
bool assign(T &member, const T &value)
{
    // NaN compares unequal even to itself, so a plain comparison would report a change each time
    // NaN is set over NaN. The extra test treats two NaNs as the same value; 0 to NaN still counts
    // as a change.
    if constexpr (std::is_floating_point_v<T>) {
        if (member == value || (std::isnan(member) && std::isnan(value)))
            return false;
    } else if (member == value) {
        return false;
    }
    member = value;
    return true;
}

// The value of an enumeration's key text; -1 for a missing member or a text that is no key.
template<typename E>
E enumValue(const QVariant &key)
{
    // Both conditions must hold: the variant is a string and its text is a key. "Net30" gives
    // Net30 for PaymentTerms, while a number, a null or an unknown text ends as -1 instead of
    // passing for a real choice.
    bool ok = false;
    const int value = QMetaEnum::fromType<E>().keyToValue(key.toString().toLatin1().constData(), &ok);
    return static_cast<E>(ok && key.typeId() == QMetaType::QString ? value : -1);
}

// The counterpart of enumValue for the save body. A value without a key, such as the -1 of an
// unreadable reply, makes valueToKey return a null pointer, which fromLatin1 turns into a null
// string.
template<typename E>
QString enumKey(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

// Reads a reply member as text, with a missing key giving an empty string. Numbers are accepted so
// that 75001 and "75001" both fill a text field; a boolean reads empty like the other types not
// listed.
QString text(const QVariantMap &row, const char *key)
{
    const QVariant value = row.value(QLatin1String(key));
    // Only texts and numbers read as text: a list or an object sent in their place reads empty.
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return {};
    }
}

// Turns an unreadable number into 0. This keeps NaN out of the amounts and out of the casts to int
// in loadCounters, where converting NaN would be undefined.
double number(const QVariantMap &row, const QString &key)
{
    const double value = replyNumber(row, key);
    return std::isnan(value) ? 0 : value;
}

// The "id" of every object of the array `key` (anything else in its place gives none).
QVariantList linkedIds(const QVariantMap &row, const char *key)
{
    QVariantList ids;
    for (const QVariant &item : row.value(QLatin1String(key)).toList()) {
        // toMap() gives an empty map for an item that is no object, so its id is invalid and the
        // item is skipped. Ids are returned as text whether the reply sent them as numbers or
        // strings.
        const QVariant id = item.toMap().value(QStringLiteral("id"));
        if (id.isValid() && !id.isNull())
            ids.append(id.toString());
    }
    return ids;
}

} // namespace

CustomerModel::CustomerModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/CustomerPage.qml"), parent)
    , m_users{"customers/users", QT_TR_NOOP("Unable to load customer users.")}
    , m_groups{"customers/groups", QT_TR_NOOP("Unable to load customer groups.")}
{
    // The flags are read before the signal connection further down exists, so the model starts
    // with the current settings and hears only of later changes.
    const ConfigurationManager &config = ConfigurationManager::instance();
    m_fourkitesUpdatesVisible = config.getValue(ConfigurationManager::FourkitesEnabled).toBool();
    m_wexCapitalVisible = config.getValue(ConfigurationManager::WexEnabled).toBool();
    m_mcButtonVisible = config.getValue(ConfigurationManager::CustomerParseEnable).toBool();

    m_billingMethodModel = new ComboBoxListModel(this);
    m_billingTypeModel = new ComboBoxListModel(this);
    m_usersModel = new MultiComboBoxModel(this);
    m_groupsModel = new MultiComboBoxModel(this);
    m_creditRatingModel = new ComboBoxListModel(this);
    // The local pointers keep the concrete types, because the column set-up below needs them. The
    // members are cast back to the same types in updateChildModels, so a change of class here must
    // be made there too.
    auto *files = new FilesListHttpModel(QStringLiteral("customer_files"), this);
    auto *contacts = new HttpTableListModel(QStringLiteral("customer_contacts"), this);
    m_filesModel = files;
    m_contactsModel = contacts;
    m_paymentTermsModel = new ComboBoxListModel(this);
    m_nameSuggestionModel = new CustomerSuggestionListModel(this);
    m_legalNameSuggestionModel = new CustomerSuggestionListModel(this);
    // loadLists and takeList reach the picker only through the PickerList entry, so the model has
    // to be attached before the first load.
    m_users.model = m_usersModel;
    m_groups.model = m_groupsModel;

    // A picker row with an empty name is not added: the blank rows are one space.
    m_creditRatingModel->addItem(QStringLiteral(" "), QString());
    // The row shows the long text but carries the one-letter code, which is what m_creditRating
    // holds and the save body sends.
    for (const char *code : kCreditRatings)
        m_creditRatingModel->addItem(creditRatingText(QLatin1String(code)), QLatin1String(code));
    m_billingMethodModel->addItem(QStringLiteral(" "), 0);
    for (int method = 1; method <= 3; ++method)
        m_billingMethodModel->addItem(OrderModel::billingMethodName(method), method);
    // Billing types get no blank row, unlike the three other fixed pickers filled here.
    for (int type = 1; type <= 2; ++type)
        m_billingTypeModel->addItem(OrderModel::billingTypeName(type), type);
    m_paymentTermsModel->addItem(QStringLiteral(" "), 0);
    // Walks the enumeration by number, so the terms from Net15 to DueOnReceipt must stay
    // consecutive. A new term between them also needs a case in paymentTermsName, or its text
    // would be empty and its row left out.
    for (int terms = Net15; terms <= DueOnReceipt; ++terms)
        m_paymentTermsModel->addItem(paymentTermsName(PaymentTerms(terms)), terms);

    files->initColumns(ColumnSpec::build(kFileColumns, "CustomerModel"));
    contacts->setColumns(ColumnSpec::build(kContactColumns, "CustomerModel"), QStringLiteral("customer_contacts"), true);
    contacts->setDefaultSort(QStringLiteral("id"), Qt::DescendingOrder);
    contacts->setTableName(QStringLiteral("customer_contacts"));
    contacts->setLimitCount(25);
    setQbProcessor(new QBCustomersProcessor);

    // Switching separate billing off, or changing main address or contact data, re-copies the main
    // data. mirrorBilling itself checks the flag, so these connections can stay in place
    // permanently.
    connect(this, &CustomerModel::billingActiveChanged, this, &CustomerModel::mirrorBilling, Qt::UniqueConnection);
    connect(this, &CustomerModel::profileDataChanged, this, &CustomerModel::mirrorBilling, Qt::UniqueConnection);
    // A changed zip alone is mirrored too: otherwise a customer whose zip alone
    // changed would keep a stale billing zip.
    connect(this, &CustomerModel::zipChanged, this, &CustomerModel::mirrorBilling, Qt::UniqueConnection);
    // The lambda narrows the enumeration to the int that configChanged takes. With this object as
    // context the connection ends with the model, although the configuration instance lives on.
    connect(&ConfigurationManager::instance(), &ConfigurationManager::configChanged, this,
            [this](ConfigurationManager::ConfigurationName name, const QVariant &value) { configChanged(name, value); });
}

CustomerModel::~CustomerModel() = default;

// Maps a rating code to its display text; an unknown or empty code gives an empty string. The
// comparison is case-sensitive, so "a" finds nothing.
QString CustomerModel::creditRatingText(const QString &rating)
{
    // Runs parallel to kCreditRatings: position 4 is "N" in both. The loop is bounded by the code
    // list, so adding a code without a text at the same position would read past this array.
    static const char *const texts[] = {
        QT_TR_NOOP("A (Excelent)"),
        QT_TR_NOOP("B (Above Average)"),
        QT_TR_NOOP("C (Average)"),
        QT_TR_NOOP("D (Below Average)"),
        QT_TR_NOOP("N (No RTS Credit Established)"),
        QT_TR_NOOP("F (Poor)"),
        QT_TR_NOOP("I (Ineligible)"),
    };
    for (int i = 0; i < int(std::size(kCreditRatings)); ++i) {
        if (rating == QLatin1String(kCreditRatings[i]))
            return tr(texts[i]);
    }
    return {};
}

// The display text in the current language. It is not meant to be read back: paymentTermsKey knows
// the English wording only.
QString CustomerModel::paymentTermsName(PaymentTerms terms)
{
    switch (terms) {
    case Net15:
        return tr("Net 15");
    case Net30:
        return tr("Net 30");
    case Net60:
        return tr("Net 60");
    case DueOnReceipt:
        return tr("Due on Receipt");
    default:
        return {};
    }
}

CustomerModel::PaymentTerms CustomerModel::paymentTermsKey(const QString &text)
{
    // Case is ignored but spacing is not: "NET 30" gives Net30, while "Net30" or a text with a
    // trailing space falls through to None.
    const QString lower = text.toLower();
    if (lower == QLatin1String("net 15"))
        return Net15;
    if (lower == QLatin1String("net 30"))
        return Net30;
    if (lower == QLatin1String("net 60"))
        return Net60;
    if (lower == QLatin1String("due on receipt"))
        return DueOnReceipt;
    return None;
}

// Counts calendar days from the invoice date: the 10th with Net15 gives the 25th of that month. An
// invalid invoice date stays invalid.
QDate CustomerModel::dueDate(const QDate &invoiceDate, PaymentTerms terms)
{
    switch (terms) {
    case Net15:
        return invoiceDate.addDays(15);
    case Net30:
        return invoiceDate.addDays(30);
    case Net60:
        return invoiceDate.addDays(60);
    // DueOnReceipt and None land here and yield an invalid date, so a caller must test isValid()
    // before using the result.
    default:
        return {};
    }
}

TableModel *CustomerModel::filesModel() const
{
    return m_filesModel;
}

TableModel *CustomerModel::contactsModel() const
{
    return m_contactsModel;
}

// The limit is kept here for every user, but body() sends it only with the matching right.
void CustomerModel::setCreditLimit(double value)
{
    if (assign(m_creditLimit, value))
        emit dataChanged();
}

// Changes the value on the page only; neither balance is part of the save body.
void CustomerModel::setBalance(double value)
{
    if (assign(m_balance, value))
        emit dataChanged();
}

void CustomerModel::setTotalBalance(double value)
{
    if (assign(m_totalBalance, value))
        emit dataChanged();
}

// Accepted even while separate billing is off, but then the value lasts only until the next
// mirrorBilling replaces it with the main email. The same holds for the other billing contact and
// address setters.
void CustomerModel::setBillingEmail(const QString &value)
{
    if (assign(m_billingEmail, value))
        emit dataChanged();
}

void CustomerModel::setBillingPhoneNumber(const QString &value)
{
    if (assign(m_billingPhoneNumber, value))
        emit dataChanged();
}

void CustomerModel::setBillingFaxNumber(const QString &value)
{
    if (assign(m_billingFaxNumber, value))
        emit dataChanged();
}

void CustomerModel::setComments(const QString &value)
{
    if (assign(m_comments, value))
        emit dataChanged();
}

// Stores the number without looking it up; the look-up runs only when checkMcNumber is called.
void CustomerModel::setMcNumber(const QString &value)
{
    if (assign(m_mcNumber, value))
        emit dataChanged();
}

void CustomerModel::setDotNumber(const QString &value)
{
    if (assign(m_dotNumber, value))
        emit dataChanged();
}

// Emits profileDataChanged rather than dataChanged, because the email is one of the values
// mirrored into billing. A new mirrored field needs this signal, or billing would lag behind.
void CustomerModel::setEmail(const QString &value)
{
    if (assign(m_email, value))
        emit profileDataChanged();
}

void CustomerModel::setPhoneNumber(const QString &value)
{
    if (assign(m_phoneNumber, value))
        emit profileDataChanged();
}

void CustomerModel::setFaxNumber(const QString &value)
{
    if (assign(m_faxNumber, value))
        emit profileDataChanged();
}

// Leaves the company name alone; an empty one is filled from this name when the customer is saved.
void CustomerModel::setName(const QString &value)
{
    if (assign(m_name, value))
        emit dataChanged();
}

void CustomerModel::setCompanyName(const QString &value)
{
    if (assign(m_companyName, value))
        emit dataChanged();
}

void CustomerModel::setAddress(const QString &value)
{
    if (assign(m_address, value))
        emit profileDataChanged();
}

void CustomerModel::setCity(const QString &value)
{
    if (assign(m_city, value))
        emit profileDataChanged();
}

void CustomerModel::setState(const QString &value)
{
    if (assign(m_state, value))
        emit profileDataChanged();
}

void CustomerModel::setCountry(const QString &value)
{
    if (assign(m_country, value))
        emit profileDataChanged();
}

// The zip has its own signal, so listeners to profileDataChanged hear nothing of a change made
// here.
void CustomerModel::setZip(const QString &value)
{
    if (assign(m_zip, value))
        emit zipChanged();
}

void CustomerModel::setBillingAddress(const QString &value)
{
    if (assign(m_billingAddress, value))
        emit dataChanged();
}

void CustomerModel::setBillingCity(const QString &value)
{
    if (assign(m_billingCity, value))
        emit dataChanged();
}

void CustomerModel::setBillingState(const QString &value)
{
    if (assign(m_billingState, value))
        emit dataChanged();
}

void CustomerModel::setBillingCountry(const QString &value)
{
    if (assign(m_billingCountry, value))
        emit dataChanged();
}

// Announced by its own signal, so code that writes m_billingZip directly has to emit
// billingZipChanged besides dataChanged.
void CustomerModel::setBillingZip(const QString &value)
{
    if (assign(m_billingZip, value))
        emit billingZipChanged();
}

void CustomerModel::setCode(const QString &value)
{
    if (assign(m_code, value))
        emit dataChanged();
}

// Turning the flag off runs mirrorBilling through the signal and replaces separately entered
// billing data with the main data. Turning it on changes no billing field, so the mirrored values
// remain as a starting point.
void CustomerModel::setBillingActive(bool value)
{
    if (assign(m_billingActive, value))
        emit billingActiveChanged(m_billingActive);
}

void CustomerModel::setActive(bool value)
{
    if (assign(m_active, value))
        emit dataChanged();
}

void CustomerModel::setBlacklisted(bool value)
{
    if (assign(m_blacklisted, value))
        emit dataChanged();
}

void CustomerModel::setMailOnly(bool value)
{
    if (assign(m_mailOnly, value))
        emit dataChanged();
}

void CustomerModel::setFourkitesUpdates(bool value)
{
    if (assign(m_fourkitesUpdates, value))
        emit dataChanged();
}

void CustomerModel::setFourkitesUpdatesVisible(bool value)
{
    if (assign(m_fourkitesUpdatesVisible, value))
        emit fourkitesUpdatesVisibleChanged();
}

void CustomerModel::setWexCapitalVisible(bool value)
{
    if (assign(m_wexCapitalVisible, value))
        emit wexCapitalVisibleChanged();
}

// Set by checkMcNumber around its request, so that a page can show the look-up as running.
void CustomerModel::setIsMcChecking(bool value)
{
    if (assign(m_isMcChecking, value))
        emit isMcCheckingChanged(m_isMcChecking);
}

void CustomerModel::setWexCapitalRefNo(const QString &value)
{
    if (assign(m_wexCapitalRefNo, value))
        emit dataChanged();
}

void CustomerModel::setCreditRating(const QString &value)
{
    if (assign(m_creditRating, value))
        emit dataChanged();
}

void CustomerModel::setBillingMethod(OrderModel::BillingMethod value)
{
    if (assign(m_billingMethod, value))
        emit dataChanged();
}

void CustomerModel::setBillingType(OrderModel::BillingType value)
{
    if (assign(m_billingType, value))
        emit dataChanged();
}

void CustomerModel::setPaymentTerms(PaymentTerms value)
{
    if (assign(m_paymentTerms, value))
        emit dataChanged();
}

void CustomerModel::setCreditCheckDate(const QDate &value)
{
    if (assign(m_creditCheckDate, value))
        emit dataChanged();
}

// Makes the billing fields a copy of the main ones unless the customer has separate billing. With
// the flag off, a main city changed from "Austin" to "Dallas" also becomes the billing city; with
// it on, nothing happens.
void CustomerModel::mirrorBilling()
{
    if (m_billingActive)
        return;
    // The members are written directly so that listeners get two signals after the last copy, not
    // one per field with the address half replaced.
    m_billingAddress = m_address;
    m_billingCity = m_city;
    m_billingState = m_state;
    m_billingCountry = m_country;
    m_billingZip = m_zip;
    m_billingEmail = m_email;
    m_billingPhoneNumber = m_phoneNumber;
    m_billingFaxNumber = m_faxNumber;
    // Neither of these signals is connected to mirrorBilling in the constructor, so the copy does
    // not trigger itself again.
    emit billingZipChanged();
    emit dataChanged();
}

void CustomerModel::configChanged(int name, const QVariant &value)
{
    // Re-announced even when unchanged: pages bound to them read them again.
    if (name == ConfigurationManager::WexEnabled) {
        m_wexCapitalVisible = value.toBool();
        emit wexCapitalVisibleChanged();
    } else if (name == ConfigurationManager::FourkitesEnabled) {
        m_fourkitesUpdatesVisible = value.toBool();
        emit fourkitesUpdatesVisibleChanged();
    }
}

// For code that has replaced the whole main address and contact data at once. Each signal runs
// mirrorBilling, so the members must be complete before the call.
void CustomerModel::emitProfile()
{
    emit zipChanged();
    emit profileDataChanged();
}

// --- load ---

void CustomerModel::loadNew()
{
    loadLists(AfterLists::Loaded);
}

void CustomerModel::loadExisting()
{
    loadLists(AfterLists::RecordRequest);
}

void CustomerModel::loadLists(AfterLists after)
{
    // The countdown belongs to the newest load; an older one ends without a word.
    const quint64 serial = loadSerial();
    // Shared by overlapping loads and overwritten by the newest, which is also the only one that
    // listReady lets finish.
    m_afterLists = after;
    m_countdown = 2;
    // A list is in one of three states: no request yet, so it is fetched; request busy, so this
    // load waits for the same reply; request finished, so its rows are already in the picker.
    // Keeping the finished request is what prevents a second load from adding the rows again.
    for (PickerList *list : {&m_users, &m_groups}) {
        const auto counted = [this, serial] { listReady(serial); };
        if (!list->request) {
            auto *request = new HttpRequest(this);
            list->request = request;
            // Connected before the counting handler on purpose. Queued slots of one receiver run
            // in connection order, so the rows are in the picker before the countdown can start
            // the record request that ticks them.
            connect(request, &HttpRequest::finished, this,
                    [this, list](const HttpResult &result) { takeList(*list, result); }, Qt::QueuedConnection);
            // Single-shot, because the handler belongs to this load alone and carries its serial.
            connect(request, &HttpRequest::finished, this, counted,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
            request->get(QLatin1String(list->path));
        } else if (list->request->isBusy()) {
            // Example: a second load starts while both lists are under way. It sets the countdown
            // back to 2 and adds its own handlers; the first load's handlers then return on the
            // serial check and only the new ones count down to 0.
            connect(list->request.data(), &HttpRequest::finished, this, counted,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        } else {
            // Counts at once. If both lists are already there, the countdown goes from 2 to 0
            // inside this loop and the next step starts before loadLists returns.
            listReady(serial);
        }
    }
}

// Fills a picker from its reply. A failed list does not stop the load: the counting handler still
// runs, and the customer is read with that picker left empty.
void CustomerModel::takeList(PickerList &list, const HttpResult &result)
{
    if (!result.isSuccess()) {
        const QString text = result.errorOr(tr(list.message));
        setErrorText(text);
        emit error(text, TextNormal);
        // The next load asks again.
        if (list.request)
            list.request->deleteLater();
        list.request = nullptr;
        return;
    }
    for (const QVariantMap &row : replyRows(result)) {
        // The first empty row ends the list; rows after it are not looked at.
        if (row.isEmpty())
            break;
        list.model->addItem(text(row, "name"), row.value(QStringLiteral("id")), false);
    }
}

void CustomerModel::listReady(quint64 serial)
{
    // The order of the tests matters: a stale serial returns before the decrement, so an old reply
    // cannot use up a count of the newer load.
    if (serial != loadSerial() || --m_countdown != 0)
        return;
    if (m_afterLists == AfterLists::Loaded)
        emit loaded(false);
    else
        requestCustomer();
}

// Turns the item id into a piece of a request path. An empty result means that no record can be
// addressed, and the error text is already set by then. The action is a marked literal such as
// "read", translated here and put into the message.
QString CustomerModel::recordSegment(const char *action)
{
    const QString segment = DB::ForeignKey::pathSegment(itemId());
    if (segment.isEmpty())
        setErrorText(tr("The customer cannot be %1: its record id is not valid.").arg(tr(action)));
    return segment;
}

void CustomerModel::requestCustomer()
{
    QUrlQuery query;
    // fillRecord ticks groups and users from these two relations, so both have to be asked for
    // together with the record.
    HttpRequest::setRelations(query, QJsonObject{{QStringLiteral("customerGroups"), true}, {QStringLiteral("users"), true}}, true);
    query.addQueryItem(QStringLiteral("extraData"), QStringLiteral("true"));
    const QString segment = recordSegment(QT_TR_NOOP("read"));
    // With an unusable id the path is left empty, but the call is still made, so ending the load
    // stays with requestRecord.
    requestRecord({.path = segment.isEmpty() ? QString() : QStringLiteral("customers/") + segment,
                   .query = query,
                   .read = [this] { fillRecord(); },
                   .settled = [this](LoadOutcome outcome) {
                       // The QuickBooks operations are enabled only once a record was really
                       // found.
                       if (outcome == LoadOutcome::Found)
                           enableQbOperations(true);
                   }});
}

// Copies the loaded record into the members. The order matters because the signals in between run
// mirrorBilling: separate billing keeps the values from the reply, otherwise the main data wins in
// the end.
void CustomerModel::fillRecord()
{
    const QVariantMap &row = recordData;
    m_billingAddress = text(row, "billingAddress");
    m_billingCity = text(row, "billingCity");
    m_billingState = text(row, "billingState");
    m_billingCountry = text(row, "billingCountry");
    m_billingZip = text(row, "billingZip");
    m_code = text(row, "code");
    m_billingActive = row.value(QStringLiteral("billingActive")).toBool();
    emit billingZipChanged();
    // Emitted even if the flag is unchanged. With the flag off this mirrors the main members as
    // they were before this record; emitProfile below repeats the copy once the new ones are in.
    emit billingActiveChanged(m_billingActive);

    // The reply parser gives the "extraData" object's members as "extraData.<key>".
    const QVariantMap extra = row.value(QStringLiteral("extraData")).toMap();
    const auto extraNumber = [&](const QString &key) {
        // The nested object is tried first, then the flat form, for example "extraData.cBalance"
        // in the row itself. If neither holds a number the balance is 0.
        return extra.contains(key) ? number(extra, key) : number(row, QStringLiteral("extraData.") + key);
    };
    m_balance = extraNumber(QStringLiteral("cBalance"));
    m_totalBalance = extraNumber(QStringLiteral("totalBalance"));

    m_billingEmail = text(row, "billingEmail");
    m_billingPhoneNumber = text(row, "billingPhoneNumber");
    m_billingFaxNumber = text(row, "billingFaxNumber");
    m_comments = text(row, "comments");
    m_creditLimit = number(row, QStringLiteral("creditLimit"));
    m_mcNumber = text(row, "mcNumber");
    m_dotNumber = text(row, "dotNumber");
    m_email = text(row, "email");
    m_phoneNumber = text(row, "phoneNumber");
    m_faxNumber = text(row, "faxNumber");
    m_name = text(row, "name");
    m_companyName = text(row, "companyName");
    m_address = text(row, "address");
    m_city = text(row, "city");
    m_state = text(row, "state");
    m_country = text(row, "country");
    m_zip = text(row, "zip");
    // Has to follow the assignment of the last main field and of the billing contact fields. With
    // separate billing off, the mirror then overwrites the latter with the main email, phone and
    // fax.
    emitProfile();

    m_active = row.value(QStringLiteral("active")).toBool();
    m_blacklisted = row.value(QStringLiteral("blacklisted")).toBool();
    m_mailOnly = row.value(QStringLiteral("mailOnly")).toBool();
    m_fourkitesUpdates = row.value(QStringLiteral("fourkitesUpdates")).toBool();
    m_creditRating = text(row, "creditRating");
    m_wexCapitalRefNo = text(row, "wexCapitalRefNo");

    m_billingMethod = enumValue<OrderModel::BillingMethod>(row.value(QStringLiteral("billingMethod")));
    m_billingType = enumValue<OrderModel::BillingType>(row.value(QStringLiteral("billingType")));
    m_paymentTerms = enumValue<PaymentTerms>(row.value(QStringLiteral("paymentTerms")));
    // The whole text must match the pattern. An empty text or one with a time after the date gives
    // an invalid date, which body() sends as null.
    m_creditCheckDate = QDate::fromString(text(row, "creditCheckDate"), QStringLiteral("yyyy-MM-dd"));
    // The load step emits dataChanged next.

    if (m_groupsModel->rowCount() > 0)
        m_groupsModel->setCheckedValues(linkedIds(row, "customerGroups"));
    // Without rows there is nothing to tick, as after a failed list request.
    if (m_usersModel->rowCount() > 0)
        m_usersModel->setCheckedValues(linkedIds(row, "users"));
}

// --- save ---

QVariantMap CustomerModel::body() const
{
    // Applies to the five billing address parts one by one: an empty billing city with the main
    // city "Dallas" is sent as "Dallas", even if the billing street differs. Billing email, phone
    // and fax go out as they are, empty or not.
    const auto orMain = [](const QString &billing, const QString &main) { return billing.isEmpty() ? main : billing; };
    QVariantMap body{
        {QStringLiteral("active"), m_active},
        {QStringLiteral("mailOnly"), m_mailOnly},
        {QStringLiteral("fourkitesUpdates"), m_fourkitesUpdates},
        {QStringLiteral("billingActive"), m_billingActive},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("companyName"), m_companyName},
        {QStringLiteral("address"), m_address},
        {QStringLiteral("city"), m_city},
        {QStringLiteral("state"), m_state},
        {QStringLiteral("zip"), m_zip},
        {QStringLiteral("country"), m_country},
        {QStringLiteral("email"), m_email},
        {QStringLiteral("phoneNumber"), m_phoneNumber},
        {QStringLiteral("faxNumber"), m_faxNumber},
        {QStringLiteral("mcNumber"), m_mcNumber},
        {QStringLiteral("dotNumber"), m_dotNumber},
        {QStringLiteral("code"), m_code},
        {QStringLiteral("comments"), m_comments},
        {QStringLiteral("billingEmail"), m_billingEmail},
        {QStringLiteral("billingPhoneNumber"), m_billingPhoneNumber},
        {QStringLiteral("billingFaxNumber"), m_billingFaxNumber},
        {QStringLiteral("creditRating"), m_creditRating},
        {QStringLiteral("wexCapitalRefNo"), m_wexCapitalRefNo},
        {QStringLiteral("billingAddress"), orMain(m_billingAddress, m_address)},
        {QStringLiteral("billingCity"), orMain(m_billingCity, m_city)},
        {QStringLiteral("billingState"), orMain(m_billingState, m_state)},
        {QStringLiteral("billingZip"), orMain(m_billingZip, m_zip)},
        {QStringLiteral("billingCountry"), orMain(m_billingCountry, m_country)},
        {QStringLiteral("billingMethod"), enumKey(m_billingMethod)},
        {QStringLiteral("billingType"), enumKey(m_billingType)},
        {QStringLiteral("paymentTerms"), enumKey(m_paymentTerms)},
        {QStringLiteral("creditCheckDate"),
         m_creditCheckDate.isValid() ? QVariant(m_creditCheckDate.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant()},
        {QStringLiteral("customerGroups"), m_groupsModel->checkedValuesAsJson(QStringLiteral("id"))},
        {QStringLiteral("users"), m_usersModel->checkedValuesAsJson(QStringLiteral("id"))},
    };
    // Without the right the key is left out altogether, so the request carries no value for it,
    // not even the unchanged one.
    const RightsChecker &rights = RightsChecker::instance();
    if (rights.hasRight(RightsChecker::CustomerBlacklist))
        body.insert(QStringLiteral("blacklisted"), m_blacklisted);
    if (rights.hasRight(RightsChecker::CustomerEditCreditLimit))
        body.insert(QStringLiteral("creditLimit"), m_creditLimit);
    return body;
}

// Creates or updates the customer and reports the outcome through saved(). An id that cannot form
// a path ends in saved(false) before a request is made, with the error text set by recordSegment.
void CustomerModel::saveItem()
{
    // Done before body() is built, so the fallback is both sent and shown on the page.
    if (m_companyName.isEmpty()) {
        m_companyName = m_name;
        emit dataChanged();
    }
    // Taken once so that the path and the choice between post and put cannot disagree.
    const bool isNewRecord = isNew();
    QString path = QStringLiteral("customers");
    if (!isNewRecord) {
        const QString segment = recordSegment(QT_TR_NOOP("saved"));
        if (segment.isEmpty()) {
            emit saved(false);
            return;
        }
        path += QLatin1Char('/') + segment;
    }
    auto *request = new HttpRequest;
    // The request has no parent and no pointer to it is kept, so it has to delete itself when
    // done.
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // A created record takes its id from the first row of the reply. This comes before
        // saved(), so listeners to that signal already find the id in place.
        if (isNew())
            setItemId(result.firstRow().value(QStringLiteral("id")).toString());
        enableQbOperations(result.isSuccess());
        setErrorText(result.errorString());
        // Success needs both a successful result and an empty error string; a successful reply
        // that carries a message is reported as not saved, with that message as error text.
        emit saved(result.isSuccess() && result.errorString().isEmpty());
    }, Qt::QueuedConnection);
    if (isNewRecord)
        request->post(path, body(), 0);
    else
        request->put(path, body());
}

// --- look-ups ---

void CustomerModel::checkMcNumber()
{
    setIsMcChecking(true);
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        const QVariantMap row = result.firstRow();
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
        } else if (!row.isEmpty()) {
            m_creditRating = text(row, "creditRating");
            const auto fillEmpty = [&row](QString &member, const char *key) {
                if (member.isEmpty())
                    member = text(row, key);
            };
            fillEmpty(m_dotNumber, "dotNumber");
            fillEmpty(m_name, "name");
            // The reply's single "name" serves both fields, each tested on its own, so a company
            // name may be filled while the typed name stays.
            fillEmpty(m_companyName, "name");
            fillEmpty(m_address, "address");
            fillEmpty(m_city, "city");
            fillEmpty(m_state, "state");
            // The country comes with the zip, and only then.
            if (m_zip.isEmpty()) {
                m_zip = text(row, "zip");
                m_country = text(row, "country");
            }
            // One signal for each group of members written above; zipChanged and
            // profileDataChanged also carry the filled address over to billing while that is
            // mirrored.
            emit zipChanged();
            emit dataChanged();
            emit profileDataChanged();
        }
        // Reached in each branch, including the failure, so the checking state does not stay on.
        setIsMcChecking(false);
    }, Qt::QueuedConnection);
    request->post(QStringLiteral("customers/parse"), HttpParams{{QStringLiteral("mcNumber"), m_mcNumber}}, 0);
}

void CustomerModel::fillNameSuggestion(int index)
{
    takeSuggestion(m_nameSuggestionModel, index);
}

void CustomerModel::fillLegalNameSuggestion(int index)
{
    takeSuggestion(m_legalNameSuggestionModel, index);
}

// Replaces the main data with a chosen suggestion, overwriting typed values, unlike checkMcNumber.
// A row that is no result is ignored.
void CustomerModel::takeSuggestion(CustomerSuggestionListModel *model, int index)
{
    if (!model->isResultRow(index))
        return;
    const CustomerSuggestion found = model->resultAt(index);
    setLoading(true);
    m_name = found.name;
    m_companyName = found.name;
    m_address = found.address;
    m_city = found.city;
    m_state = found.state;
    m_zip = found.zip;
    m_country = found.country;
    m_dotNumber = found.dotNumber;
    // Cleared first so that the previous company's number cannot remain beside the new name, even
    // if the look-up below fails.
    m_mcNumber.clear();
    bool lookingUp = false;
    if (!found.mcNumber.isEmpty()) {
        m_mcNumber = found.mcNumber;
    } else if (!found.dotNumber.isEmpty()) {
        // A suggestion with a DOT number but no MC number needs a second request. Loading then
        // stays on until the reply; with neither number no request is made and loading ends at the
        // bottom of this method.
        lookingUp = true;
        auto *request = new HttpRequest;
        request->setAutoDelete(true);
        connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
            if (result.isSuccess()) {
                m_mcNumber = text(result.firstRow(), "mcNumber");
                emit dataChanged();
            } else {
                emit error(result.errorString(), TextNormal);
            }
            // The counterpart of the last step of the method for the look-up case, run on success
            // and failure alike, so that loading is ended once on either way.
            setLoading(false);
        }, Qt::QueuedConnection);
        request->post(QStringLiteral("customers/parse"), HttpParams{{QStringLiteral("dotNumber"), found.dotNumber}}, 0);
    }
    emitProfile();
    emit dataChanged();
    if (!lookingUp)
        setLoading(false);
}

// Copies the address of a stored location into the billing or the main fields. A failed request or
// an empty reply leaves the fields as they are.
void CustomerModel::fillLocationData(const QString &locationId, bool isBilling)
{
    const QStringList fields{QStringLiteral("address"), QStringLiteral("city"), QStringLiteral("state"),
                             QStringLiteral("zip"), QStringLiteral("country")};
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("fields"), fields.join(QLatin1Char(',')));
    query.addQueryItem(QStringLiteral("search"),
                       HttpFilterFormatter::instance().formatColumnFilter(QStringLiteral("id"), HttpFilterFormatter::Equal, locationId));
    query.addQueryItem(QStringLiteral("skipCount"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("showToolTipsAndColors"), QStringLiteral("false"));
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("page"), QStringLiteral("0"));
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    // The same list as in the query, so the fields asked for and the fields read from the result
    // cannot drift apart.
    request->setResultFields(fields);
    connect(request, &HttpRequest::finished, this, [this, isBilling](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        const QVariantMap row = result.firstRow();
        if (row.isEmpty())
            return;
        // The choice is captured at the time of the call. Billing values written here remain
        // separate only while the billing flag is on.
        if (isBilling) {
            m_billingAddress = text(row, "address");
            m_billingCity = text(row, "city");
            m_billingState = text(row, "state");
            m_billingZip = text(row, "zip");
            m_billingCountry = text(row, "country");
            emit dataChanged();
            emit billingZipChanged();
        } else {
            m_address = text(row, "address");
            m_city = text(row, "city");
            m_state = text(row, "state");
            m_zip = text(row, "zip");
            m_country = text(row, "country");
            // Sent after the five members are set, since these signals also mirror the new address
            // into billing when the flag is off.
            emit profileDataChanged();
            emit zipChanged();
        }
    });
    request->list(QStringLiteral("locations"), query);
}

// Deletes one contact of the current customer and reloads the contact table, but only after a
// successful reply. If either id cannot form a path segment, nothing is sent and no signal is
// emitted.
void CustomerModel::deleteContact(const QString &id)
{
    const QString customer = DB::ForeignKey::pathSegment(itemId());
    const QString contact = DB::ForeignKey::pathSegment(id);
    if (customer.isEmpty() || contact.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        m_contactsModel->select();
    }, Qt::QueuedConnection);
    // The two-argument arg() fills both places in one pass, so a percent sign with a digit inside
    // the customer segment is not taken for the second place.
    request->deleteResource(QStringLiteral("customers/%1/contacts/%2").arg(customer, contact));
}

// Makes a new filter on each call, with the item id of that moment. No pointer to it is kept here,
// so owning it falls to the receiver, and a later change of the id calls for a new filter.
TableFilterModel *CustomerModel::ordersFilterModel() const
{
    auto *filter = new TableFilterModel;
    filter->append(new TableFilterColumn(QStringLiteral("BillCustomerID"), itemId(), QStringLiteral("="),
                                         QStringLiteral("AND"), false));
    return filter;
}

// --- children ---

void CustomerModel::updateChildModels()
{
    // A record id that cannot name a record binds no path for the contacts.
    const ChildLists::List files[] = {{static_cast<FilesListHttpModel *>(m_filesModel)}};
    ChildLists::bind(QStringLiteral("customers"), itemId(), files, ChildLists::Unnamed::Keep);
    const ChildLists::List contacts[] = {{static_cast<HttpTableListModel *>(m_contactsModel), "contacts"}};
    ChildLists::bind(QStringLiteral("customers"), itemId(), contacts, ChildLists::Unnamed::Clear);
}

void CustomerModel::setupFields()
{
    for (const FieldSpec &field : kFields)
        fieldsModel()->addField(QLatin1String(field.id), tr(field.title), EditFieldsModel::FieldFlags(field.flags));
    // Emitted once after the last field, so listeners read a complete list.
    emit fieldsModelChanged();
}

// Fetches the number of files and contacts without loading the lists. An id that names no record
// is skipped, and a failed request is ignored silently, leaving the counts as they were.
void CustomerModel::loadCounters()
{
    const QString id = itemId();
    const QString segment = DB::ForeignKey::pathSegment(id);
    if (segment.isEmpty())
        return;
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this, id](const HttpResult &result) {
        // The id is captured at the request and compared again here: if the page has moved from
        // customer 7 to 8 meanwhile, the counts of 7 are dropped.
        if (!result.isSuccess() || id != itemId())
            return;
        const QVariantMap counts = result.firstRow();
        // A missing count reads as 0, and a fraction would be cut off by the cast.
        m_filesModel->setTotalCount(int(number(counts, QStringLiteral("files"))));
        m_contactsModel->setTotalCount(int(number(counts, QStringLiteral("contacts"))));
    }, Qt::QueuedConnection);
    request->get(QStringLiteral("customers/%1/counters").arg(segment));
}

#include "moc_customermodel.cpp"
