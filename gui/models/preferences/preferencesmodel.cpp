/*
 * Holds the settings page's state: it copies values from the managers into member fields, lets
 * them be edited there and sends them back. loadNew() reads the company-wide values and requests
 * the active companies; the answer fills the per-company caches and starts loading rules and
 * widgets, and the load is reported when its three parts have closed. The members of a per-company
 * group belong to one shown company at a time, so they go back into its cache before another is
 * shown or a save compares. saveItem() opens four parts and reports once the last closes.
 */
#include "gui/models/preferences/preferencesmodel.h"

#include "core/dashboard/widgetsmanager.h"
#include "core/db/foreignkey.h"
#include "core/highlights/highligtsmanager.h"
#include "core/rights/rightschecker.h"
#include "core/network/httpparams.h"
#include "core/network/httprequest.h"
#include "core/network/httpresult.h"
#include "core/network/httpresultparser.h"
#include "core/session/httpfilterformatter.h"
#include "core/session/httplistrequest.h"
#include "gui/models/highlights/highlightsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/tables/columnspec.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/users/usermodel.h"
#include "gui/tools/documents/printengine.h"

#include "gui/tools/documents/pngdataurl.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QUrl>

#include <algorithm>

#include <span>

namespace {

using Column = SqlTableColumn;

constexpr int kLeft = Qt::AlignLeft;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int kShown = 9;
constexpr int kHidden = 1;

// QT_TRANSLATE_NOOP only marks a title for translation and leaves the plain literal in the array,
// so the tables can be constants. The context named here is the one createProviderTables() hands
// to ColumnSpec::build(), so the two must change together. The last argument is pasted after
// Column::, so rows write the bare enumerator.
#define PREFERENCE_COLUMN(title, name, width, flags, alignment, type) \
    {-1, QT_TRANSLATE_NOOP("PreferencesModel", title), name, width, flags, alignment, Column::type}

// These arrays stay at namespace scope because ProviderTable holds only a span of them: the
// columns are not copied, so an array has to live as long as the table that points to it.
const ColumnSpec kApiKeyColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Name", "name", 130, kShown, kLeft, None),
    PREFERENCE_COLUMN("Type", "type", 70, kShown, kLeft, ApiKeyType),
    PREFERENCE_COLUMN("Service", "service", 80, kShown, kLeft, ApiServiceType),
    PREFERENCE_COLUMN("Active", "active", 70, kShown, kCentre, YesNo),
    PREFERENCE_COLUMN("Last Used", "lastUsedDate", 90, kShown, kCentre, Date),
};

const ColumnSpec kEldProviderColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Name", "name", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Provider", "provider", 110, kShown, kLeft, EldProvider),
    PREFERENCE_COLUMN("Active", "active", 70, kShown, kCentre, YesNo),
    PREFERENCE_COLUMN("Company", "companyName", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Automatically import Trucks", "importTrucks", 220, kShown, kCentre, YesNo),
    PREFERENCE_COLUMN("Automatically import Drivers", "importDrivers", 220, kShown, kCentre, YesNo),
};

const ColumnSpec kQbProviderColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Company", "companyName", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Type", "type", 70, kShown, kLeft, QbType),
    PREFERENCE_COLUMN("Bank Account", "bankAccount", 150, kHidden, kLeft, None),
};

const ColumnSpec kTollProviderColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Name", "name", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Provider", "provider", 110, kShown, kLeft, TollProvider),
    PREFERENCE_COLUMN("Active", "active", 70, kShown, kCentre, YesNo),
    PREFERENCE_COLUMN("Start Date", "startDate", 110, kShown, kCentre, Date),
    PREFERENCE_COLUMN("Status", "status", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Last Connection Date", "lastConnectionDate", 160, kShown, kCentre, DateTime),
};

const ColumnSpec kFactoringProviderColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Invoicing Company", "invoicingCompany", 150, kShown, kLeft, None),
    PREFERENCE_COLUMN("Provider", "provider", 110, kShown, kLeft, FactoringProvider),
    PREFERENCE_COLUMN("Email", "email", 130, kHidden, kLeft, None),
    PREFERENCE_COLUMN("User", "user", 130, kHidden, kLeft, None),
};

const ColumnSpec kLoadBoardColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Name", "name", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Provider", "provider", 150, kShown, kCentre, LoadBoardProvider),
    PREFERENCE_COLUMN("Customer", "customerName", 200, 3, kLeft, None),
    PREFERENCE_COLUMN("Invoicing Company", "companyName", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Active", "active", 70, kShown, kCentre, YesNo),
};

const ColumnSpec kFuelCardProviderColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Name", "name", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Provider", "provider", 110, kShown, kLeft, FuelCardsProvider),
    PREFERENCE_COLUMN("Active", "active", 70, kShown, kCentre, YesNo),
    PREFERENCE_COLUMN("Status", "status", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Last Connection Date", "lastConnectionDate", 160, kShown, kCentre, DateTime),
};

const ColumnSpec kEmailColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Type", "type", 100, kShown, kLeft, SmtpType),
    PREFERENCE_COLUMN("User", "userName", 150, kShown, kLeft, None),
    PREFERENCE_COLUMN("Invoicing Company", "companyName", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Username", "emailSmtpUsername", 150, kShown, kLeft, None),
    PREFERENCE_COLUMN("Email From", "emailFrom", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Sender Display Name", "senderDisplayName", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Reply-To", "emailReplyTo", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Mail Server", "emailSmtpHost", 220, kHidden, kLeft, None),
    PREFERENCE_COLUMN("Port", "emailSmtpPort", 50, kHidden, kLeft, None),
    PREFERENCE_COLUMN("Encryption", "emailSmtpEncryption", 50, kHidden, kCentre, YesNo),
};

const ColumnSpec kEdiProviderColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Name", "name", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Active", "active", 70, kShown, kCentre, YesNo),
    PREFERENCE_COLUMN("Invoicing Company", "companyName", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Url", "url", 200, kShown, kLeft, None),
};

const ColumnSpec kExpressCodeProviderColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Name", "name", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Active", "active", 70, kShown, kCentre, YesNo),
    PREFERENCE_COLUMN("Invoicing Company", "companyName", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Type", "type", 130, kShown, kCentre, ExpressCodeType),
};

const ColumnSpec kEdiPartnershipColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Provider", "providerName", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Customer", "customerName", 200, kShown, kLeft, None),
    PREFERENCE_COLUMN("Partnership ID", "partnershipId", 100, kShown, kLeft, None),
    PREFERENCE_COLUMN("Update Interval", "updateInterval", 100, kHidden, kLeft, EdiUpdateInterval),
};

const ColumnSpec kServiceProviderColumns[] = {
    PREFERENCE_COLUMN("ID", "id", 50, kShown, kLeft, None),
    PREFERENCE_COLUMN("Active", "active", 70, kShown, kCentre, YesNo),
    PREFERENCE_COLUMN("Type", "type", 110, kShown, kLeft, ServiceType),
    PREFERENCE_COLUMN("Login", "login", 250, kShown, kLeft, None),
    PREFERENCE_COLUMN("Sandbox", "sandbox", 90, kShown, kCentre, YesNo),
};

#undef PREFERENCE_COLUMN

// One provider table: its key (table name and column-layout key), collection and
// whether "id" is its default sort column or only its sort.
struct ProviderTable
{
    // A pointer to a member rather than to a model: the table is shared by all instances, and
    // this->*model picks the field of the one at hand. The constructor uses it to create the
    // model, createProviderTables() to set it up.
    HttpTableListModel *PreferencesModel::*model;
    const char *key;
    const char *path;
    bool defaultSort;
    std::span<const ColumnSpec> columns;
};

// The widgets in the order they are filled and saved, with their flag and list.
struct WidgetSetting
{
    // Looked up in WidgetsManager when the page is filled and sent as the widget's name by
    // saveWidgets(), so it is a key shared with the server and not a text to translate or reword.
    const char *name;
    bool PreferencesModel::*active;
    MultiComboBoxModel *PreferencesModel::*types;
};

// One per-company value: its key and the member that shows it, as a text, a
// flag, an account id (0 held as "") or a flag with a bindable property.
struct CompanyValue
{
    // A row sets one kind of member beside its key. The readers test text, flag and account in
    // that order and take the bindable pair when those three are null, without testing it, so a
    // row with a key alone would call through a null pointer.
    ConfigurationManager::ConfigurationName key;
    QString PreferencesModel::*text = nullptr;
    bool PreferencesModel::*flag = nullptr;
    uint PreferencesModel::*account = nullptr;
    // Getter and setter have to be given together: shown() calls the first when values are kept or
    // saved, show() the second when a company is displayed.
    bool (PreferencesModel::*bindableFlag)() const = nullptr;
    void (PreferencesModel::*setBindableFlag)(bool) = nullptr;
};

QList<ConfigurationManager::ConfigurationName> keysOf(std::span<const CompanyValue> values)
{
    QList<ConfigurationManager::ConfigurationName> keys;
    keys.reserve(qsizetype(values.size()));
    for (const CompanyValue &value : values)
        keys.append(value.key);
    return keys;
}

// A flag reads as set only when its text is a non-zero integer ("true" reads false).
bool flagOf(const QString &text)
{
    // toInt() gives 0 for a text it cannot parse, so an empty text also reads as unset; "1" and
    // "-1" both read as set.
    return text.toInt() != 0;
}

// The user types a widget may be shown to, in the order the lists offer them.
constexpr int kWidgetUserTypes[] = {UserModel::Dispatcher, UserModel::Safety,  UserModel::Accounting,
                                    UserModel::Administrator, UserModel::ShopUser, UserModel::Trial,
                                    UserModel::Manager,   UserModel::DataEntry};

} // namespace

// The member tables are private: the tables of members are built inside the class.
struct PreferencesModelTables
{
    static std::span<const ProviderTable> providers()
    {
        // Static, because the span handed out points into this array and is used after the
        // function has returned. A new provider needs a member, a column array and a row here; the
        // constructor and createProviderTables() then take it up by themselves.
        static const ProviderTable tables[] = {
            {&PreferencesModel::m_apiKeysModel, "api_keys", "api-keys", true, kApiKeyColumns},
            {&PreferencesModel::m_eldProvidersModel, "eld_providers", "eld-providers", true, kEldProviderColumns},
            {&PreferencesModel::m_qbProvidersModel, "quickbooks_providers", "quickbooks-providers", true,
             kQbProviderColumns},
            {&PreferencesModel::m_tollProvidersModel, "toll_providers", "toll-providers", true, kTollProviderColumns},
            {&PreferencesModel::m_factoringProvidersModel, "factoring_providers", "factoring-providers", false,
             kFactoringProviderColumns},
            {&PreferencesModel::m_loadBoardProvidersModel, "load_boards", "load-board-providers", true,
             kLoadBoardColumns},
            {&PreferencesModel::m_fuelCardsProvidersModel, "fuel_card_providers", "fuel-card-providers", true,
             kFuelCardProviderColumns},
            {&PreferencesModel::m_emailServiceModel, "email_smtp_providers", "email-smtp-providers", true,
             kEmailColumns},
            {&PreferencesModel::m_ediProvidersModel, "edi_providers", "edi-providers", false, kEdiProviderColumns},
            {&PreferencesModel::m_expressCodeProvidersModel, "express_code_providers", "express-code-providers",
             false, kExpressCodeProviderColumns},
            {&PreferencesModel::m_ediPartnershipsModel, "edi_partnerships", "edi-partnerships", false,
             kEdiPartnershipColumns},
            {&PreferencesModel::m_serviceProvidersModel, "service_providers", "service-providers", true,
             kServiceProviderColumns},
        };
        return tables;
    }

    // The accounting values in their save order.
    static std::span<const CompanyValue> accounting()
    {
        using Config = ConfigurationManager;
        // The initialisers are positional, text, flag, account, getter, setter, and a nullptr
        // skips a kind that does not apply. A row here is enough for a value to be read, shown,
        // cached, compared and saved per company, since those steps all walk this table. loadNew()
        // has its own list of the flags it fills from the company-wide values.
        static const CompanyValue values[] = {
            {Config::InvoiceCompanyNotice, &PreferencesModel::m_invoiceNoticeForAssignment},
            {Config::InvoiceNoticeForFactoring, nullptr, nullptr, nullptr, &PreferencesModel::invoiceNoticeForFactoring, &PreferencesModel::setInvoiceNoticeForFactoring},
            {Config::SettlementsIncludeDelivered, nullptr, &PreferencesModel::m_settlementsIncludeDeliveredOrders},
            {Config::SettlementsIncludeHold, nullptr, &PreferencesModel::m_settlementsIncludeHoldOrders},
            {Config::SettlementsHideGrossPay, nullptr, &PreferencesModel::m_settlementsHideGrossPay},
            {Config::SettlementsHideGrossPayAll, nullptr, &PreferencesModel::m_settlementsHideGrossPayAll},
            {Config::SettlementsHighlightUnbilledOrders, nullptr, &PreferencesModel::m_settlementsHighlightUnbilledOrders},
            {Config::SettlementsCadvForDrivers, nullptr, &PreferencesModel::m_settlementsCadvForDrivers},
            {Config::SettlementsNotIncludeFuelFees, nullptr, &PreferencesModel::m_settlementsNotIncludeFuelFees},
            {Config::SettlementsFuelWithoutDiscount, nullptr, &PreferencesModel::m_settlementsFuelWithoutDiscount},
            {Config::SettlementsShowArpm, nullptr, &PreferencesModel::m_settlementsShowArpm},
            {Config::SettlementsShowLoadedTrailer, nullptr, &PreferencesModel::m_settlementsShowLoadedTrailer},
            {Config::SettlementsHideDistance, nullptr, &PreferencesModel::m_settlementsHideDistance},
            {Config::SettlementsHideLoadNumber, nullptr, &PreferencesModel::m_settlementsHideLoadNumber},
            {Config::SettlementsShowEmptyTrailer, nullptr, &PreferencesModel::m_settlementsShowEmptyTrailer},
            {Config::SettlementsShowOrderId, nullptr, &PreferencesModel::m_settlementsShowOrderId},
            {Config::SettlementsLocWithoutAddr, nullptr, &PreferencesModel::m_settlementsLocWithoutAddr},
            {Config::SettlementsHideEmptyMove, nullptr, &PreferencesModel::m_settlementsHideEmptyMove},
            {Config::SettlementsHideTractor, nullptr, &PreferencesModel::m_settlementsHideTractor},
            {Config::SettlementsHideRate, nullptr, &PreferencesModel::m_settlementsHideRate},
            {Config::SettlementsShowDriverName, nullptr, &PreferencesModel::m_settlementsShowDriverName},
            {Config::SettlementsShowFuelDiscount, nullptr, &PreferencesModel::m_settlementsShowFuelDiscount},
            {Config::DirectBillingProviderSubject, &PreferencesModel::m_directBillingProviderSubject},
            {Config::DirectSendOnlyApprovedOrdersFiles, nullptr, &PreferencesModel::m_directSendOnlyApprovedOrdersFiles},
            {Config::DirectMergeFiles, nullptr, &PreferencesModel::m_directMergeFiles},
            {Config::InvoiceUseDeviveryDate, nullptr, &PreferencesModel::m_invoiceUseDeviveryDate},
            {Config::InvoiceDirectNotice, &PreferencesModel::m_invoiceDirectNotice},
            {Config::InvoiceNoticeForDirect, nullptr, nullptr, nullptr, &PreferencesModel::invoiceNoticeForDirect, &PreferencesModel::setInvoiceNoticeForDirect},
        };
        return values;
    }

    static std::span<const CompanyValue> shopAccounts()
    {
        using Config = ConfigurationManager;
        static const CompanyValue values[] = {
            {Config::ShopTaxCode, &PreferencesModel::m_shopTaxCode},
            {Config::ShopPartsIncomeAccount, nullptr, nullptr, &PreferencesModel::m_shopPartsIncomeAccountId},
            {Config::ShopPartsExpenseAccount, nullptr, nullptr, &PreferencesModel::m_shopPartsExpenseAccountId},
            {Config::ShopPartsAssetAccount, nullptr, nullptr, &PreferencesModel::m_shopPartsAssetAccountId},
            {Config::ShopServicesIncomeAccount, nullptr, nullptr, &PreferencesModel::m_shopServicesIncomeAccountId},
        };
        return values;
    }

    static std::span<const CompanyValue> bol()
    {
        using Config = ConfigurationManager;
        static const CompanyValue values[] = {
            {Config::BolMailingAddress, &PreferencesModel::m_bolCompanyAddress},
            {Config::BolMailingCity, &PreferencesModel::m_bolCity},
            {Config::BolMailingState, &PreferencesModel::m_bolState},
            {Config::BolMailingZip, &PreferencesModel::m_bolZip},
            {Config::BolPhoneNumber, &PreferencesModel::m_bolPhoneNumber},
            {Config::BolFaxNumber, &PreferencesModel::m_bolFaxNumber},
            {Config::BolEmail, &PreferencesModel::m_bolEmail},
        };
        return values;
    }

    // The shown values of a group as the cache holds them.
    static PreferencesModel::CompanyValues shown(const PreferencesModel &model, std::span<const CompanyValue> values)
    {
        PreferencesModel::CompanyValues texts;
        for (const CompanyValue &value : values) {
            // These texts are later compared with getStringValue(), so their form matters: a flag
            // becomes "1" or "0", account 12 becomes "12" and account 0 becomes an empty text.
            // Written as "0", an account no one has chosen would differ from its unset key and be
            // sent as a change.
            QString text;
            if (value.text)
                text = model.*value.text;
            else if (value.flag)
                text = QString::number(int(model.*value.flag));
            else if (value.account)
                text = model.*value.account == 0 ? QString() : QString::number(model.*value.account);
            else
                text = QString::number(int((model.*value.bindableFlag)()));
            texts.insert(value.key, text);
        }
        return texts;
    }

    // Puts cached texts into a group's members; the bindable flags signal their own changes.
    static void show(PreferencesModel &model, std::span<const CompanyValue> values,
                     const PreferencesModel::CompanyValues &texts)
    {
        for (const CompanyValue &value : values) {
            // A key missing from the texts gives an empty string, which clears a text, unsets a
            // flag and turns an account into 0. The empty set that cached() returns for company 0
            // blanks a whole group in this way.
            const QString text = texts.value(value.key);
            if (value.text)
                model.*value.text = text;
            else if (value.flag)
                model.*value.flag = flagOf(text);
            else if (value.account)
                model.*value.account = text.toUInt();
            else
                (model.*value.setBindableFlag)(flagOf(text));
        }
    }

    // A company's values of a group as ConfigurationManager holds them (company 0's where it has none).
    static PreferencesModel::CompanyValues stored(std::span<const CompanyValue> values, uint companyId)
    {
        // Read through getStringValue(), the same call appendCompanyValueChanges() compares with,
        // so a text no one touched compares equal later, wherever the manager took it from.
        const ConfigurationManager &config = ConfigurationManager::instance();
        PreferencesModel::CompanyValues texts;
        for (const CompanyValue &value : values)
            texts.insert(value.key, config.getStringValue(value.key, companyId));
        return texts;
    }

    // Whether a per-company key is one of the check boxes.
    static bool isFlag(ConfigurationManager::ConfigurationName key)
    {
        // The caller knows the key alone, so the tables are searched for its row; a key found in
        // none counts as no flag and is compared by its text.
        for (const std::span<const CompanyValue> table : {accounting(), shopAccounts(), bol()}) {
            for (const CompanyValue &value : table) {
                if (value.key == key)
                    return value.flag || value.bindableFlag;
            }
        }
        return false;
    }

    // Keeps the shown values under the company shown so far, then marks the chosen one as shown.
    // A company's cached values; one the company list did not bring is read from
    // ConfigurationManager first, so that showing it never blanks what it holds.
    static const PreferencesModel::CompanyValues &cached(std::span<const CompanyValue> values,
                                                         PreferencesModel::CompanyValueCache &cache, uint companyId)
    {
        // Company 0 gets an empty set instead of a read, because the company-wide values are no
        // company's own; appendCompanyValueChanges() skips that entry, so the blanks are not sent.
        auto found = cache.find(companyId);
        if (found == cache.end())
            found = cache.insert(companyId, companyId == 0 ? PreferencesModel::CompanyValues() : stored(values, companyId));
        // A reference into the cache: it must be used before the cache changes again. The fill
        // methods keep to this by calling store(), which may insert, before they ask for it.
        return found.value();
    }

    // The members hold one company's values at a time, and shownCompany tells whose. With 5 shown
    // and 7 chosen, the members are kept under 5 and 7 is marked as shown, so the caller must fill
    // the members with 7's values right after; otherwise the next call would keep 5's values under
    // 7. With the same company chosen again, the call just copies the edits into that company's
    // entry, as a save needs.
    static void store(PreferencesModel &model, std::span<const CompanyValue> values,
                      PreferencesModel::CompanyValueCache &cache, uint chosen, uint &shownCompany)
    {
        if (chosen == 0)
            return;
        // Until a company has been shown, the members hold no company's values and must not enter
        // the cache.
        if (shownCompany != 0)
            cache.insert(shownCompany, shown(model, values));
        shownCompany = chosen;
    }

    static std::span<const WidgetSetting> widgets()
    {
        static const WidgetSetting widgets[] = {
            {"DriversAndEquipment", &PreferencesModel::m_driversEquipmentWidgetActive,
             &PreferencesModel::m_driversEquipmentWidgetModel},
            {"Dispatch", &PreferencesModel::m_dispatchWidgetActive, &PreferencesModel::m_dispatchWidgetModel},
            {"Orders", &PreferencesModel::m_ordersWidgetActive, &PreferencesModel::m_ordersWidgetModel},
            {"QuickAccess", &PreferencesModel::m_quickAccessWidgetActive, &PreferencesModel::m_quickAccessWidgetModel},
            {"DailyGross", &PreferencesModel::m_dailyGrossWidgetActive, &PreferencesModel::m_dailyGrossWidgetModel},
            {"TopTenRoutes", &PreferencesModel::m_topTenRoutesWidgetActive,
             &PreferencesModel::m_topTenRoutesWidgetModel},
            {"TopTenCustomers", &PreferencesModel::m_topTenCustomersWidgetActive,
             &PreferencesModel::m_topTenCustomersWidgetModel},
        };
        return widgets;
    }
};

PreferencesModel::PreferencesModel(QObject *parent)
    : EditModel(QStringLiteral("qrc:///qml/pages/edit/PreferencesPage.qml"), parent)
{
    // The models are created here and set up by createProviderTables() further down; the pointers
    // have to be filled before anything reaches a model through the table.
    for (const ProviderTable &table : PreferencesModelTables::providers())
        this->*table.model = new HttpTableListModel(QLatin1String(table.key), this);

    m_templateOrderGroupModel = new ComboBoxListModel(this);
    m_templateDriverGroupModel = new ComboBoxListModel(this);
    m_shopActivePrinterModel = new ComboBoxListModel(this);
    m_weekTypeModel = new ComboBoxListModel(this);
    m_mapsProviderModel = new ComboBoxListModel(this);
    m_smartRCProviderModel = new ComboBoxListModel(this);

    m_highlightsModel = new HighlightsModel(this);
    for (const WidgetSetting &widget : PreferencesModelTables::widgets())
        this->*widget.types = new MultiComboBoxModel(this);

    fillChoiceLists();
    loadGroupTemplates(m_templateOrderGroupModel, QStringLiteral("order-groups"));
    loadGroupTemplates(m_templateDriverGroupModel, QStringLiteral("driver-groups"));
    createProviderTables();
    connectManagers();

    // The image paths follow the accounting company.
    m_configImageEndpoints.setBinding([this] {
        // Reading value() inside the binding registers the company as a dependency, so the paths
        // are worked out again when it changes, with no call needed. Company 7 gives
        // companies/7/config-files/company-logo; with company 0, fillCurrentAccountingValues()
        // returns before it would request an image.
        const QString company = QString::number(m_accountingInvoicingCompany.value());
        return ConfigImageMap{
            {CompanyLogo, QStringLiteral("companies/%1/config-files/company-logo").arg(company)},
            {InvoiceFactoringImage, QStringLiteral("companies/%1/config-files/invoice-logo").arg(company)},
            {InvoiceDirectImage, QStringLiteral("companies/%1/config-files/direct-invoice-logo").arg(company)},
        };
    });
}

PreferencesModel::~PreferencesModel()
{
    // A save may still be waiting for the server's event, and the callback of that timer works on
    // this model. The id is 0 while no wait is running.
    if (m_configurationTimer)
        HttpScheduler::instance()->stop(m_configurationTimer);
}

QString PreferencesModel::defaultDirectBillingProviderSubject()
{
    return QStringLiteral("<InvDate>,<LoadNumber>,<Customer>,<InvCompany>,<InvNumber>,<InvAmount>");
}

void PreferencesModel::fillChoiceLists()
{
    m_weekTypeModel->addItem(tr("Sun-Sat"), QStringLiteral("sun-sat"));
    m_weekTypeModel->addItem(tr("Mon-Sun"), QStringLiteral("mon-sun"));
    m_mapsProviderModel->addItem(QStringLiteral("Google Maps"), QStringLiteral("google"));
    m_mapsProviderModel->addItem(QStringLiteral("Trimble Maps (PC*Miler)"), QStringLiteral("trimble"));
    m_smartRCProviderModel->addItem(QStringLiteral("V1"), QStringLiteral("v1"));
    m_smartRCProviderModel->addItem(QStringLiteral("V2 (Beta)"), QStringLiteral("v2"));

    // The first row stands for no printer.
    m_shopActivePrinterModel->addItem(QStringLiteral(" "), QString());
    const QStringList printers = PrintEngine::instance()->printerNames();
    for (const QString &printer : printers)
        m_shopActivePrinterModel->addItem(printer, printer);

    // Each widget has a list of its own with the same user types; fillWidgetSettings() later
    // checks the ones stored for the widget, so the rows have to be in place before the first
    // load.
    for (const WidgetSetting &widget : PreferencesModelTables::widgets()) {
        for (int type : kWidgetUserTypes)
            (this->*widget.types)->addItem(UserModel::typeName(type), type, false);
    }
}

void PreferencesModel::loadGroupTemplates(ComboBoxListModel *list, const QString &collection)
{
    // The default row, with value 0, is added before the request goes out, so it comes first and
    // stays the only choice when the request fails or brings nothing.
    list->addItem(tr("Default Template"), 0);
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    // With this as the receiver the connection ends with the model, which is also the parent of
    // the list, so a late answer cannot reach a deleted list.
    connect(request, &HttpRequest::finished, this, [list](const HttpResult &result) {
        if (!result.isSuccess() || !result.parser)
            return;
        const int count = int(result.items().size());
        for (int row = 0; row < count; ++row) {
            const QVariantMap values = result.parser->rowMap(row);
            list->addItem(values.value(QStringLiteral("name")).toString(), values.value(QStringLiteral("id")));
        }
    });
    request->list(collection, HttpListRequest::allRowsQuery({QStringLiteral("id"), QStringLiteral("name")}));
}

void PreferencesModel::createProviderTables()
{
    for (const ProviderTable &table : PreferencesModelTables::providers()) {
        HttpTableListModel *model = this->*table.model;
        model->setColumns(ColumnSpec::build(table.columns, "PreferencesModel"), QLatin1String(table.key), true);
        if (table.defaultSort)
            model->setDefaultSort(QStringLiteral("id"), Qt::AscendingOrder);
        else
            model->setSort(QStringLiteral("id"), Qt::AscendingOrder);
        model->setLimitCount(25);
        model->setPath(QLatin1String(table.path));
    }
}

void PreferencesModel::connectManagers()
{
    ConfigurationManager &config = ConfigurationManager::instance();
    connect(&config, &ConfigurationManager::serverConfigReloaded, this, &PreferencesModel::onServerConfigReloaded);

    HighligtsManager &highlights = HighligtsManager::instance();
    connect(&highlights, &HighligtsManager::loaded, this, &PreferencesModel::onHighlightsLoaded);
    connect(&highlights, &HighligtsManager::error, this, [this](const QString &text) {
        emit error(text, TextNormal);
        // A load ends also when the rules cannot be read.
        closeLoadPart();
    });

    WidgetsManager *widgets = WidgetsManager::instance();
    connect(widgets, &WidgetsManager::loaded, this, &PreferencesModel::fillWidgetSettings);
    connect(widgets, &WidgetsManager::error, this, [this](const QString &text) {
        emit error(text, TextNormal);
        closeLoadPart();
    });

    // Queued, so that an answer given from inside save() is handled after saveItem() has finished
    // its own steps. The signal's bool is ignored: the text of lastError() decides whether this
    // part failed, and an empty one counts as success.
    connect(m_highlightsModel, &HighlightsModel::saved, this, [this](bool) {
        finishSavePart(HighlightsPart, m_highlightsModel->lastError());
    }, Qt::QueuedConnection);
    connect(m_highlightsModel, &HighlightsModel::saveEnabled, this, &EditModel::saveEnabled);
    connect(m_highlightsModel, &HighlightsModel::error, this, [this](const QString &text) {
        emit error(text, TextNormal);
    });
}

QAbstractListModel *PreferencesModel::highlightsModel() const
{
    return m_highlightsModel;
}

void PreferencesModel::setCompanyName(const QString &name)
{
    if (m_companyName == name)
        return;
    m_companyName = name;
    emit companyNameChanged();
}

void PreferencesModel::setDefaultDirectBillingProviderSubject()
{
    setDirectBillingProviderSubject(defaultDirectBillingProviderSubject());
}

// Load

void PreferencesModel::loadNew()
{
    using Config = ConfigurationManager;
    const Config &config = Config::instance();
    const auto flag = [&config](Config::ConfigurationName name) { return config.getValue(name, 0).toBool(); };
    const auto number = [&config](Config::ConfigurationName name) { return config.getValue(name, 0).toDouble(); };
    const auto text = [&config](Config::ConfigurationName name) { return config.getStringValue(name, 0); };

    // The three parts are the company list, the highlight rules and the widgets. The count is set
    // before the request goes out, and the company answer starts the other two before it closes
    // its own part, so 0 is reached after all three have reported an end or an error.
    m_pendingLoadParts = 3;

    // The name is read whatever the id holds, so a save never blanks the stored name.
    const uint companyId = config.getValue(Config::CompanyID, 0).toUInt();
    if (companyId != 0)
        m_companyId = companyId;
    setCompanyName(text(Config::CompanyName));

    m_orderPlanningWeekType = text(Config::OrderPlanningWeekType);
    m_orderTagetPreset = number(Config::OrderTargetCostPercent);

    m_orderAutoPopulateInvoice = flag(Config::OrderAutoPopulateInvoice);
    m_timeLocationContinuity = flag(Config::OrderTimeLocationContinuity);
    m_orderRateConfirmationRequired = flag(Config::OrderRateConfirmationRequired);
    m_orderBolPodRequired = flag(Config::OrderBolPodRequired);
    m_orderSealNumberRequired = flag(Config::OrderSealNumberRequired);
    m_orderDispatchWithoutTrailer = flag(Config::TrailerNotRequired);
    m_orderDispatchWithoutDriver = flag(Config::DriverNotRequired);
    m_orderPlanningHideTruckLocateTable = flag(Config::OrderPlanningTruckLocateHide);
    m_trailerDropLimitation = flag(Config::TrailerDropLimitation);
    m_useWireCodes = flag(Config::UseWireCodes);
    m_useChargesCodes = flag(Config::UseChargesCodes);
    m_orderLocationAddressRequired = flag(Config::OrderLocationAddressRequired);

    // Position i stands for the enumerator RCCompanyName + i, so these pointers must follow the
    // enum's order: i = 3 fills m_rcState. preferenceChanges() lists the same ten members in the
    // same order; a field added or moved has to change in the enum, both arrays and both loops.
    QString *const rateConfirmation[] = {&m_rcCompanyName, &m_rcCompanyAddress, &m_rcCity,        &m_rcState,
                                         &m_rcZip,         &m_rcPhoneNumber,    &m_rcFaxNumber,   &m_rcEmail,
                                         &m_rcInstructions, &m_rcAgreement};
    for (int i = 0; i < 10; ++i)
        *rateConfirmation[i] = text(Config::ConfigurationName(Config::RCCompanyName + i));

    m_settlementsHideYearToDateGross = flag(Config::SettlementsHideYearToDateGross);
    m_settlementsHideYearToDateNet = flag(Config::SettlementsHideYearToDateNet);
    m_settlementsHideCutoffDate = flag(Config::SettlementsHideCutoffDate);
    m_settlementsShowExpressCodeComments = flag(Config::SettlementsExpressCodeComments);
    // The company-wide values of these per-company settlement flags, until the company list is in.
    const Config::ConfigurationName companySettlementFlags[] = {
        Config::SettlementsHideGrossPay,       Config::SettlementsHideGrossPayAll, Config::SettlementsHighlightUnbilledOrders,
        Config::SettlementsCadvForDrivers,     Config::SettlementsHideTractor,     Config::SettlementsHideRate,
        Config::SettlementsShowLoadedTrailer,  Config::SettlementsHideDistance,    Config::SettlementsHideLoadNumber,
        Config::SettlementsShowEmptyTrailer,   Config::SettlementsShowOrderId,     Config::SettlementsLocWithoutAddr,
        Config::SettlementsHideEmptyMove,      Config::SettlementsShowDriverName,  Config::SettlementsShowFuelDiscount};
    // value.flag is tested first because rows of the other kinds have no flag member to write. The
    // members overwritten here may still be marked as a company's from an earlier load, which is
    // why loadInvoicingCompanyValues() clears the shown companies before it fills anything:
    // without that, these company-wide values would be kept as that company's own.
    for (const CompanyValue &value : PreferencesModelTables::accounting()) {
        if (value.flag && std::find(std::begin(companySettlementFlags), std::end(companySettlementFlags), value.key)
                              != std::end(companySettlementFlags))
            this->*value.flag = flag(value.key);
    }

    showTemplateText(orderTemplate(), text(Config::TemplateOrderPickup));
    showTemplateText(driverTemplate(), text(Config::TemplateDriverSettlement));
    fillTemplateOrderGroup(0);
    fillTemplateDriverGroup(0);
    // Lets the accounting fill that follows the company answer report a page without changes;
    // later fills, made when another company is picked, do not touch the save state.
    m_accountingFillCleans = true;

    // The three barcode printer settings belong to this computer: they are absent from
    // preferenceChanges(), and saveItem() writes them back to ConfigurationManager itself.
    m_shopActivePrinter = text(Config::BarcodePrinter);
    m_shopPrinterPaperWidth = number(Config::BarcodePaperWidth);
    m_shopPrinterPaperHeight = number(Config::BarcodePaperHeight);
    m_shopMargin = number(Config::ShopMargin);
    m_shopTaxRate = number(Config::ShopTaxRate);
    m_shopMultipointInspectionRequired = flag(Config::ShopMultipointInspectionRequired);

    // Read for every user; only the operator's own account sends them.
    m_mapsProvider = text(Config::MapProvider);
    m_smartRCProvider = text(Config::SmartRCProvider);
    m_loginEnabled = flag(Config::LoginEnabled);
    m_hideShop = flag(Config::HideShop);
    m_uppercaseFields = flag(Config::UppercaseFields);
    m_ediTendersEnabled = flag(Config::EdiTendersEnabled);
    m_rateConfParserEnabled = flag(Config::RateConfParserEnabled);
    m_smartReportEnabled = flag(Config::SmartReportEnabled);

    requestInvoicingCompanies();
}

void PreferencesModel::requestInvoicingCompanies()
{
    QUrlQuery query;
    // Ids are enough: the companies' values themselves are read from ConfigurationManager, not
    // from this answer.
    HttpListRequest::setFields(query, {QStringLiteral("id")});
    // Inactive companies stay out of the list; if one is chosen all the same, cached() reads its
    // values when it is shown.
    HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
                                          QStringLiteral("active"), HttpFilterFormatter::Equal, 1)});
    HttpListRequest::setSkipCount(query, true);
    HttpListRequest::setShowToolTipsAndColors(query, false);
    HttpListRequest::setPage(query, 0, 0);
    auto *request = new HttpListRequest;
    request->setAutoDelete(true);
    // Whatever the reply: the rules and widgets load again and this part closes.
    connect(request, &HttpRequest::finished, this, &PreferencesModel::loadInvoicingCompanyValues,
            Qt::QueuedConnection);
    request->list(QStringLiteral("companies"), query);
}

void PreferencesModel::closeLoadPart()
{
    // A manager may signal when no load is running; such a signal must not count, nor announce a
    // load twice.
    if (m_pendingLoadParts <= 0)
        return;
    // dataChanged goes first so that readers have the new values when loaded tells them the load
    // is over. The plain fields were set by loadNew() without signals of their own.
    if (--m_pendingLoadParts == 0) {
        emit dataChanged();
        emit loaded(false);
    }
}

void PreferencesModel::onHighlightsLoaded()
{
    const bool refreshed = m_highlightsModel->reload();
    closeLoadPart();
    // Sent after closeLoadPart(), so that when this was the last part the page is marked as
    // unchanged after it has taken in the loaded values; when reload() returns false the save
    // state is left alone.
    if (refreshed)
        emit saveEnabled(false);
}

// Save

void PreferencesModel::appendPreferenceChange(QVariantList &changes, ConfigurationManager::ConfigurationName name,
                                              const QVariant &newValue, uint companyId)
{
    const QString key = ConfigurationManager::keyName(name);
    if (key.isEmpty())
        return;
    // Two steps: QVariant's own equality first, then a comparison in the type of the new value,
    // because the stored one may have another type. A stored text "12.50" differs from the number
    // 12.5 as a variant but is the same as a double, so nothing is sent. A text has no second
    // step: whatever is not equal counts as changed.
    const QVariant stored = ConfigurationManager::instance().getValue(name, companyId);
    if (stored == newValue)
        return;
    bool unchanged = false;
    switch (newValue.typeId()) {
    case QMetaType::Bool:
        unchanged = stored.toBool() == newValue.toBool();
        break;
    case QMetaType::Int:
        unchanged = stored.toInt() == newValue.toInt();
        break;
    case QMetaType::UInt:
        unchanged = stored.toUInt() == newValue.toUInt();
        break;
    case QMetaType::Double:
        unchanged = stored.toDouble() == newValue.toDouble();
        break;
    default:
        break;
    }
    if (unchanged)
        return;
    // appliedByConfiguration() takes these records apart by the same field names, so the shape may
    // not change here alone.
    changes.append(QVariantMap{{QStringLiteral("key"), QVariantMap{{QStringLiteral("name"), key},
                                                                   {QStringLiteral("companyId"), companyId}}},
                               {QStringLiteral("value"), newValue}});
}

QVariantList PreferencesModel::preferenceChanges() const
{
    using Config = ConfigurationManager;
    QVariantList changes;
    // The member's type goes along in the variant and picks the comparison in
    // appendPreferenceChange(): a bool is compared as a bool, a double as a double.
    const auto append = [&changes](Config::ConfigurationName name, const QVariant &value) {
        appendPreferenceChange(changes, name, value, 0);
    };
    append(Config::CompanyName, m_companyName);
    append(Config::CompanyID, m_companyId);
    append(Config::OrderAutoPopulateInvoice, m_orderAutoPopulateInvoice);
    append(Config::OrderTimeLocationContinuity, m_timeLocationContinuity);
    append(Config::TrailerNotRequired, m_orderDispatchWithoutTrailer);
    append(Config::DriverNotRequired, m_orderDispatchWithoutDriver);
    append(Config::OrderRateConfirmationRequired, m_orderRateConfirmationRequired);
    append(Config::OrderBolPodRequired, m_orderBolPodRequired);
    append(Config::OrderSealNumberRequired, m_orderSealNumberRequired);
    append(Config::OrderPlanningTruckLocateHide, m_orderPlanningHideTruckLocateTable);
    append(Config::OrderPlanningWeekType, m_orderPlanningWeekType);
    append(Config::OrderLocationAddressRequired, m_orderLocationAddressRequired);
    const QString rateConfirmation[] = {m_rcCompanyName, m_rcCompanyAddress, m_rcCity,        m_rcState,
                                        m_rcZip,         m_rcPhoneNumber,    m_rcFaxNumber,   m_rcEmail,
                                        m_rcInstructions, m_rcAgreement};
    for (int i = 0; i < 10; ++i)
        append(Config::ConfigurationName(Config::RCCompanyName + i), rateConfirmation[i]);
    append(Config::TrailerDropLimitation, m_trailerDropLimitation);
    append(Config::ShopMargin, m_shopMargin);
    append(Config::ShopTaxRate, m_shopTaxRate);
    append(Config::ShopMultipointInspectionRequired, m_shopMultipointInspectionRequired);
    append(Config::OrderTargetCostPercent, m_orderTagetPreset);
    append(Config::SettlementsHideYearToDateGross, m_settlementsHideYearToDateGross);
    append(Config::SettlementsHideYearToDateNet, m_settlementsHideYearToDateNet);
    append(Config::SettlementsHideCutoffDate, m_settlementsHideCutoffDate);
    append(Config::SettlementsExpressCodeComments, m_settlementsShowExpressCodeComments);
    append(Config::UseWireCodes, m_useWireCodes);
    append(Config::UseChargesCodes, m_useChargesCodes);
    // The operator's switches: the service operator's own account alone sends them.
    if (RightsChecker::instance().userId() == 0) {
        append(Config::MapProvider, m_mapsProvider);
        append(Config::SmartRCProvider, m_smartRCProvider);
        append(Config::LoginEnabled, m_loginEnabled);
        append(Config::UppercaseFields, m_uppercaseFields);
        append(Config::HideShop, m_hideShop);
        append(Config::EdiTendersEnabled, m_ediTendersEnabled);
        append(Config::RateConfParserEnabled, m_rateConfParserEnabled);
        append(Config::SmartReportEnabled, m_smartReportEnabled);
    }
    return changes;
}

void PreferencesModel::saveItem()
{
    // All four parts are opened before the first one starts, because savePreferences() closes two
    // of them at once when nothing has changed. Were they opened one by one, saved could be
    // emitted while the rules and widgets have not even been sent.
    m_openSaveParts = PreferencesPart | ConfigurationPart | WidgetsPart | HighlightsPart;
    // An event that arrives before the new request is answered must not close this save's
    // configuration part.
    m_awaitingConfiguration = false;
    // finishSavePart() appends to the error text, so the texts of an earlier save have to go
    // first.
    setErrorText(QString());

    savePreferences();
    saveWidgets();
    m_highlightsModel->save();

    // This computer's own settings are kept whatever the server answers.
    ConfigurationManager &config = ConfigurationManager::instance();
    config.setValue(ConfigurationManager::BarcodePrinter, m_shopActivePrinter, 0);
    config.setValue(ConfigurationManager::BarcodePaperWidth, m_shopPrinterPaperWidth, 0);
    config.setValue(ConfigurationManager::BarcodePaperHeight, m_shopPrinterPaperHeight, 0);
}

void PreferencesModel::savePreferences()
{
    QVariantList changes = preferenceChanges();
    // Then every company's own values: shop, bill of lading, accounting.
    QVariantList companyChanges;
    // The edits of the shown company are still in the members, while the comparison below reads
    // only the cache; each group is therefore stored before its changes are collected. Edits made
    // earlier for other companies are in the cache already.
    storeShopAccountsValues();
    appendCompanyValueChanges(companyChanges, m_shopAccountsValuesByCompany, shopAccountsKeys());
    storeBolValues();
    appendCompanyValueChanges(companyChanges, m_bolValuesByCompany, bolKeys());
    storeAccountingValues();
    appendCompanyValueChanges(companyChanges, m_accountingValuesByCompany, accountingKeys());
    changes.append(companyChanges);
    if (changes.isEmpty()) {
        // No request, so no configuration event will follow.
        finishSavePart(ConfigurationPart, QString());
        finishSavePart(PreferencesPart, QString());
        return;
    }
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // The changes are captured by value: the answer arrives after this method has returned, and
    // the list is needed again to see whether the configuration already holds it.
    connect(request, &HttpRequest::finished, this, [this, changes](const HttpResult &result) {
        if (!result.isSuccess()) {
            // A failed request leaves no event to wait for, so the configuration part closes
            // without a text and the error is shown once, with the preferences part.
            finishSavePart(ConfigurationPart, QString());
            finishSavePart(PreferencesPart, result.errorString());
            return;
        }
        ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyName, m_companyName, 0);
        // The server's event may be handled before this answer: then the configuration holds what was sent.
        if (appliedByConfiguration(changes)) {
            finishSavePart(ConfigurationPart, QString());
            finishSavePart(PreferencesPart, result.errorString());
            return;
        }
        // From now on the server's configuration event closes its part, or the wait ends.
        m_awaitingConfiguration = true;
        // The configuration part stays open after the answer, so saved waits for the server's
        // event; the timer bounds that wait and turns a missing event into an error text.
        m_configurationTimer = HttpScheduler::instance()->start(kConfigurationWaitMs, this, [this] {
            // The timer has fired, so its id is dropped before finishSavePart(), which would
            // otherwise stop it again.
            m_configurationTimer = 0;
            if (m_openSaveParts & ConfigurationPart)
                finishSavePart(ConfigurationPart,
                               tr("The server did not confirm the new settings in time. Reload the preferences to "
                                  "see what was saved."));
        });
        finishSavePart(PreferencesPart, result.errorString());
    }, Qt::QueuedConnection);
    request->postBulk(QStringLiteral("preferences"), changes);
}

bool PreferencesModel::appliedByConfiguration(const QVariantList &changes)
{
    // The records carry names, while the comparison needs enumerators, so each name is looked up
    // in the enum's meta data. A name that is not found there counts as not applied, and the save
    // then waits for the event.
    const QMetaEnum names = QMetaEnum::fromType<ConfigurationManager::ConfigurationName>();
    for (const QVariant &change : changes) {
        const QVariantMap record = change.toMap();
        const QVariantMap key = record.value(QStringLiteral("key")).toMap();
        const QByteArray name = key.value(QStringLiteral("name")).toString().toUtf8();
        bool known = false;
        const int number = names.keyToValue(name.constData(), &known);
        if (!known)
            return false;
        // The test is the one that built the list: if the change would still be appended, the
        // configuration does not hold it yet. One such change is enough for false; an empty list
        // would give true, but savePreferences() does not come here with one.
        QVariantList differing;
        appendPreferenceChange(differing, ConfigurationManager::ConfigurationName(number),
                               record.value(QStringLiteral("value")), key.value(QStringLiteral("companyId")).toUInt());
        if (!differing.isEmpty())
            return false;
    }
    return true;
}

void PreferencesModel::finishSavePart(SavePart part, const QString &errorText)
{
    // The answer, the server's event and the timer can each try to close a part; only the first
    // counts, and a late one cannot emit saved twice.
    if (!(m_openSaveParts & part))
        return;
    m_openSaveParts &= ~part;
    // Whichever way this part ends, the wait ends with it, so the timer cannot add its error to a
    // save that is already confirmed.
    if (part == ConfigurationPart) {
        m_awaitingConfiguration = false;
        if (m_configurationTimer) {
            HttpScheduler::instance()->stop(m_configurationTimer);
            m_configurationTimer = 0;
        }
    }
    if (!errorText.isEmpty()) {
        // Qualified, as the parameter of the same name hides the inherited function. Errors of
        // several parts are gathered, one to a line: "A" from the widgets and then "B" from the
        // rules give "A", a line break and "B".
        QString text = EditModel::errorText();
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        setErrorText(text + errorText);
    }
    // saved carries true only when no part has left a text. The flag goes up before the signal, so
    // that an accounting fill made by a listener already counts as the first after the save.
    if (m_openSaveParts == 0) {
        m_accountingFillCleans = true;
        emit saved(EditModel::errorText().isEmpty());
    }
}

void PreferencesModel::onServerConfigReloaded()
{
    // Counted even when no one waits: reloadConfig() compares the number to learn whether an event
    // overtook its answer.
    ++m_configurationEvents;
    // Before the answer to the save has come, the event does not close the part; savePreferences()
    // then checks the configuration itself.
    if (m_awaitingConfiguration)
        finishSavePart(ConfigurationPart, QString());
    // The fields are loaded again only on request. An event caused by another change leaves the
    // page alone, as loadNew() would overwrite edits in progress. The flag is dropped first, so
    // one request gives one load.
    if (m_reloadRequested) {
        m_reloadRequested = false;
        loadNew();
    }
}

void PreferencesModel::reloadConfig()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    // Taken before the request goes out. If it reads 4 and the event comes ahead of the answer,
    // the answer finds 5 and loads at once; if the answer still finds 4, it sets the flag and the
    // event does the loading.
    const quint64 eventsBefore = m_configurationEvents;
    connect(request, &HttpRequest::finished, this, [this, eventsBefore](const HttpResult &result) {
        // On failure the flag is not set, so a later event is not taken for the answer to this
        // request.
        if (!result.isSuccess()) {
            emit error(result.errorString(), TextNormal);
            return;
        }
        // The server's event may have been handled before this answer.
        if (m_configurationEvents != eventsBefore) {
            loadNew();
            return;
        }
        m_reloadRequested = true;
    });
    request->post(QStringLiteral("preferences/reload-config"), HttpParams());
}

void PreferencesModel::updateInitialOrderId(uint newId)
{
    // Sent at once and apart from saveItem(): it opens no save part, and only a failure is
    // reported, through error.
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        if (!result.isSuccess())
            emit error(result.errorString(), TextNormal);
    }, Qt::QueuedConnection);
    request->post(QStringLiteral("preferences/default-order-id"), HttpParams(QVariantMap{{QStringLiteral("orderId"), newId}}));
}

// Widgets

void PreferencesModel::fillWidgetSettings()
{
    const WidgetsManager *manager = WidgetsManager::instance();
    for (const WidgetSetting &widget : PreferencesModelTables::widgets())
        (this->*widget.types)->setCheckedValues(manager->widgetUserTypes(QLatin1String(widget.name)));
    // The flags change without dataChanged: the page reads them with the load's.
    for (const WidgetSetting &widget : PreferencesModelTables::widgets())
        this->*widget.active = manager->isWidgetActive(QLatin1String(widget.name));
    closeLoadPart();
}

void PreferencesModel::appendWidgetSetting(QVariantList &widgets, const QString &name, bool active,
                                           const QList<QVariant> &values) const
{
    widgets.append(QVariantMap{{QStringLiteral("name"), name},
                               {QStringLiteral("active"), active},
                               {QStringLiteral("userTypes"), WidgetsManager::userTypesToString(values)}});
}

void PreferencesModel::saveWidgets()
{
    // Unlike the preferences, the widgets are sent whole, changed or not, so this part makes a
    // request in each save.
    QVariantList widgets;
    for (const WidgetSetting &widget : PreferencesModelTables::widgets())
        appendWidgetSetting(widgets, QLatin1String(widget.name), this->*widget.active,
                            (this->*widget.types)->checkedValues());
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &result) {
        // An empty errorString() closes the part as a success, so the result is not tested
        // separately.
        finishSavePart(WidgetsPart, result.errorString());
    }, Qt::QueuedConnection);
    request->postBulk(QStringLiteral("widgets"), widgets);
}

// Per-company values

QList<ConfigurationManager::ConfigurationName> PreferencesModel::accountingKeys()
{
    return keysOf(PreferencesModelTables::accounting());
}

QList<ConfigurationManager::ConfigurationName> PreferencesModel::shopAccountsKeys()
{
    return keysOf(PreferencesModelTables::shopAccounts());
}

QList<ConfigurationManager::ConfigurationName> PreferencesModel::bolKeys()
{
    return keysOf(PreferencesModelTables::bol());
}

void PreferencesModel::loadInvoicingCompanyValues(const HttpResult &result)
{
    // A fresh list replaces what is shown: nothing shown so far is written back over it.
    m_shownAccountingCompany = 0;
    m_shownShopCompany = 0;
    m_shownBolCompany = 0;

    // If the list could not be read, the caches and the chosen companies stay as they were and the
    // rest of the load goes on.
    if (result.isSuccess() && result.parser) {
        const int count = int(result.items().size());
        for (int row = 0; row < count; ++row) {
            const uint id = result.parser->rowMap(row).value(QStringLiteral("id")).toUInt();
            // Company 0 holds the company-wide values: a row without a usable id is no company.
            if (id == 0)
                continue;
            // The configured company is preferred over the first row: with m_companyId 5 and rows
            // 3 and 5, row 3 already selects 5; with m_companyId 0 it selects 3. A choice made
            // earlier is kept, as only a selection of 0 is replaced.
            const uint preferred = m_companyId != 0 ? m_companyId : id;
            const CompanyValues accounting = PreferencesModelTables::stored(PreferencesModelTables::accounting(), id);
            if (m_accountingInvoicingCompany.value() == 0)
                m_accountingInvoicingCompany.setValue(preferred);
            // Replaces the entry of an earlier load, and with it edits that were cached but not
            // saved.
            m_accountingValuesByCompany.insert(id, accounting);
            const CompanyValues shop = PreferencesModelTables::stored(PreferencesModelTables::shopAccounts(), id);
            if (m_shopInvoicingCompany == 0)
                m_shopInvoicingCompany = preferred;
            m_shopAccountsValuesByCompany.insert(id, shop);
            const CompanyValues bol = PreferencesModelTables::stored(PreferencesModelTables::bol(), id);
            if (m_bolInvoicingCompany == 0)
                m_bolInvoicingCompany = preferred;
            m_bolValuesByCompany.insert(id, bol);
        }
    }

    // The fills wait until the whole list is in, because the preferred company may come in a later
    // row than the one that selected it.
    fillCurrentAccountingValues();
    fillCurrentShopAccountsValues();
    fillCurrentBolValues();
    // Both managers answer through loaded or error, each closing one part. They are started here
    // whatever the company request brought, since the load could not end without them.
    HighligtsManager::instance().load();
    WidgetsManager::instance()->load();
    closeLoadPart();
}

void PreferencesModel::storeAccountingValues()
{
    PreferencesModelTables::store(*this, PreferencesModelTables::accounting(), m_accountingValuesByCompany,
                                  m_accountingInvoicingCompany.value(), m_shownAccountingCompany);
}

void PreferencesModel::storeShopAccountsValues()
{
    PreferencesModelTables::store(*this, PreferencesModelTables::shopAccounts(), m_shopAccountsValuesByCompany,
                                  m_shopInvoicingCompany, m_shownShopCompany);
}

void PreferencesModel::storeBolValues()
{
    PreferencesModelTables::store(*this, PreferencesModelTables::bol(), m_bolValuesByCompany, m_bolInvoicingCompany,
                                  m_shownBolCompany);
}

void PreferencesModel::fillCurrentAccountingValues()
{
    const uint company = m_accountingInvoicingCompany.value();
    // Nothing chosen: the group keeps its values and sends no signal, unlike the other two fills,
    // which go on with company 0 and blank their members.
    if (company == 0)
        return;
    // The images are not part of the cached values. They are requested on each fill, from paths
    // that follow the chosen company, and are handed to their own callbacks.
    for (ConfigFile type : {CompanyLogo, InvoiceFactoringImage, InvoiceDirectImage})
        requestConfigImage(getConfigImageEndpoint(type), configImageCallback(type));
    // Must come before show(), which overwrites the members: the edits made for the company shown
    // so far would be lost.
    storeAccountingValues();
    PreferencesModelTables::show(*this, PreferencesModelTables::accounting(),
                                 PreferencesModelTables::cached(PreferencesModelTables::accounting(),
                                                                m_accountingValuesByCompany, company));
    emit accountingValuesChanged();
    // Edits made for other companies stay cached: only the first fill after a load or save starts clean.
    if (m_accountingFillCleans) {
        m_accountingFillCleans = false;
        emit saveEnabled(false);
    }
}

void PreferencesModel::fillCurrentShopAccountsValues()
{
    // Same order as for accounting: keep, then show. With company 0 nothing is kept, the set is
    // empty, and the tax code becomes "" and the four account ids 0.
    storeShopAccountsValues();
    PreferencesModelTables::show(*this, PreferencesModelTables::shopAccounts(),
                                 PreferencesModelTables::cached(PreferencesModelTables::shopAccounts(),
                                                                m_shopAccountsValuesByCompany, m_shopInvoicingCompany));
    emit shopAccountsValuesChanged();
}

void PreferencesModel::fillCurrentBolValues()
{
    storeBolValues();
    PreferencesModelTables::show(*this, PreferencesModelTables::bol(),
                                 PreferencesModelTables::cached(PreferencesModelTables::bol(), m_bolValuesByCompany,
                                                                m_bolInvoicingCompany));
    emit bolValuesChanged();
}

void PreferencesModel::appendCompanyValueChanges(QVariantList &changes, const CompanyValueCache &cache,
                                                 const QList<ConfigurationManager::ConfigurationName> &keys)
{
    const ConfigurationManager &config = ConfigurationManager::instance();
    // Every cached company is compared, not just the shown one, so edits made for several
    // companies go out in one save.
    for (auto company = cache.cbegin(); company != cache.cend(); ++company) {
        // The entry under 0 is the blank set from cached(); sent as changes it would wipe the
        // company-wide values.
        if (company.key() == 0)
            continue;
        for (ConfigurationManager::ConfigurationName key : keys) {
            const QString text = company.value().value(key);
            // Compared as text: a key no one has set reads as "" and stays unsent while it is empty.
            const QString stored = config.getStringValue(key, company.key());
            if (text == stored)
                continue;
            // A check box left as it was shown writes nothing, however the stored flag is spelt.
            if (PreferencesModelTables::isFlag(key) && flagOf(text) == flagOf(stored))
                continue;
            // The value goes out as text, a flag as "1" or "0". With "true" stored, which flagOf()
            // reads as unset, an untouched box holds "0" and was skipped above, while a ticked one
            // holds "1" and is sent.
            appendPreferenceChange(changes, key, text, company.key());
        }
    }
}

#include "moc_preferencesmodel.cpp"
