#include "server/seed/demoseed.h"

#include "server/app/servercontext.h"
#include "server/catalogue/demorecords.h"
#include "server/chat/chatroutes.h"
#include "server/texts/textmessageroutes.h"
#include "server/media/mediastore.h"
#include "server/security/protectedvaluecipher.h"
#include "server/security/securerandom.h"
#include "server/session/rightsmask.h"
#include "server/session/userstore.h"
#include "server/settings/companysettings.h"
#include "server/storage/database.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace standin {

const QString DemoSeed::kAdministratorEmail = QStringLiteral("admin@northwind.example");
const QString DemoSeed::kDispatcherEmail = QStringLiteral("dispatcher@northwind.example");
const QString DemoSeed::kStaffEmail = QStringLiteral("staff@velquor.example");
const QString DemoSeed::kVerifyEmail = QStringLiteral("verify@northwind.example");
const QString DemoSeed::kNewPasswordEmail = QStringLiteral("newpassword@northwind.example");
const QString DemoSeed::kConsentEmail = QStringLiteral("consent@northwind.example");
const QString DemoSeed::kFreightTenant = QStringLiteral("northwind-freight");
const QString DemoSeed::kLogisticsTenant = QStringLiteral("northwind-logistics");

namespace {

constexpr int kAdministrator = 4;
constexpr int kDispatcher = 1;

// What the demo dispatcher may do: orders (view, add, edit, connect, dispatch, send to their drivers by
// message and e-mail) and their planning board,
// view drivers, trucks, trailers and customers, keep locations, table totals,
// search, book and post on the load boards, and read and answer EDI tenders.
const QList<int> kDispatcherRights{1,  5,  9,  21, 25, 26, 27, 29, 30, 31, 36, 47, 52,  53,
                                   54, 55, 65, 66, 85, 86, 87, 180, 232, 233, 250, 251, 252};

QByteArray onePagePdf(const QByteArray &text)
{
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        {},
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    const QByteArray stream = "BT /F1 18 Tf 72 720 Td (" + text + ") Tj ET";
    objects[3] = "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage portrait()
{
    QImage image(240, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 + x / 3, 90 + y / 4, 160));
    }
    return image;
}

void seedTenant(ServerContext &server, const UserStore::Tenant &tenant, const QString &companyName)
{
    server.users->saveTenant(tenant);
    CompanySettings &settings = *server.settings;
    // Every company-wide value the preferences page writes starts known to the clients.
    QJsonArray preferences;
    const auto preference = [&preferences](const char *name, const char *value) {
        preferences.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                                       {QStringLiteral("companyId"), 0},
                                       {QStringLiteral("value"), QString::fromLatin1(value)}});
    };
    for (const char *flag : {"OrderAutoPopulateInvoice", "OrderTimeLocationContinuity", "TrailerNotRequired",
                             "DriverNotRequired", "OrderRateConfirmationRequired", "OrderSealNumberRequired",
                             "OrderPlanningTruckLocateHide", "OrderLocationAddressRequired", "TrailerDropLimitation",
                             "ShopMultipointInspectionRequired", "SettlementsHideYearToDateGross",
                             "SettlementsHideYearToDateNet", "SettlementsHideCutoffDate",
                             "SettlementsExpressCodeComments", "UseWireCodes", "UppercaseFields", "HideShop",
                             "EdiTendersEnabled", "RateConfParserEnabled", "SmartReportEnabled"})
        preference(flag, "0");
    for (const char *text : {"CompanyID", "OrderTargetCostPercent"})
        preference(text, "0");
    // The shop sells parts at this margin and tax rate.
    preference("ShopMargin", "25");
    preference("ShopTaxRate", "8.25");
    // What the rate confirmations print.
    preference("RCCompanyAddress", "1200 Harbor Drive");
    preference("RCCity", "CHICAGO");
    preference("RCState", "IL");
    preference("RCZip", "60607");
    preference("RCPhoneNumber", "+13125550140");
    // The factoring accounts' defaults: the e-mail subject, the providers' portal
    // hosts and the address Love's takes orders at.
    preference("BillingProviderFactoringSubject", "Invoices for factoring");
    preference("BillingProviderCompassDefaultHost", "sftp.compassfunding.example");
    preference("BillingProviderRTSDefaultHost", "sftp.rtsfinancial.example");
    preference("BillingProviderOTRDefaultHost", "sftp.otrcapital.example");
    preference("BillingProviderWinFactorDefaultHost", "sftp.winfactor.example");
    preference("BillingProviderTriumphDefaultHost", "sftp.triumph.example");
    preference("BillingProviderWexCapitalDefaultHost", "sftp.wexcapital.example");
    preference("BillingProviderLovesDefaultEmailTo", "factoring@loves.example");
    preference("RCFaxNumber", "+13125550141");
    preference("RCInstructions",
               "Call dispatch 30 minutes before arrival. Send the signed BOL within 24 hours of delivery.");
    preference("RCAgreement",
               "The carrier agrees to haul the load described above at the agreed rate and under the terms of "
               "the broker-carrier agreement on file.");
    // The invoicing companies' own values fall back to these.
    for (const char *flag : {"InvoiceNoticeForFactoring", "SettlementsIncludeDelivered", "SettlementsIncludeHold",
                             "SettlementsHideGrossPay", "SettlementsHideGrossPayAll",
                             "SettlementsHighlightUnbilledOrders", "SettlementsCadvForDrivers",
                             "SettlementsNotIncludeFuelFees", "SettlementsFuelWithoutDiscount", "SettlementsShowArpm",
                             "SettlementsShowLoadedTrailer", "SettlementsHideDistance", "SettlementsHideLoadNumber",
                             "SettlementsShowEmptyTrailer", "SettlementsShowOrderId", "SettlementsLocWithoutAddr",
                             "SettlementsHideEmptyMove", "SettlementsHideTractor", "SettlementsHideRate",
                             "SettlementsShowDriverName", "SettlementsShowFuelDiscount",
                             "DirectSendOnlyApprovedOrdersFiles", "DirectMergeFiles", "InvoiceUseDeviveryDate",
                             "InvoiceNoticeForDirect"})
        preference(flag, "0");
    for (const char *text : {"InvoiceCompanyNotice", "InvoiceDirectNotice", "ShopTaxCode", "ShopPartsIncomeAccount",
                             "ShopPartsExpenseAccount", "ShopPartsAssetAccount", "ShopServicesIncomeAccount",
                             "BolMailingAddress", "BolMailingCity", "BolMailingState", "BolMailingZip",
                             "BolPhoneNumber", "BolFaxNumber", "BolEmail"})
        preference(text, "");
    preference("DirectBillingProviderSubject", "<InvDate>,<LoadNumber>,<Customer>,<InvCompany>,<InvNumber>,<InvAmount>");
    // The messages of groups that keep no template of their own.
    preference("TemplateOrderPickup", "Load <LoadNumber>: pick up at <PickupName> on <PickupDate>.");
    preference("TemplateDriverSettlement", "<DriverName>, your settlement <SettlementNumber> is ready: <NetPay>.");
    preference("LoginEnabled", "1");
    preference("MapProvider", "google");
    preference("SmartRCProvider", "v1");
    settings.setConfigEntries(tenant.id, preferences);
    settings.setConfig(tenant.id, QStringLiteral("TimeZone"), 0, tenant.timezone);
    settings.setConfig(tenant.id, QStringLiteral("CompanyName"), 0, companyName);
    settings.setConfig(tenant.id, QStringLiteral("OrderBolPodRequired"), 0, QStringLiteral("1"));
    // Northwind Freight takes load tenders from its EDI partners.
    if (tenant.id == DemoSeed::kFreightTenant)
        settings.setConfig(tenant.id, QStringLiteral("EdiTendersEnabled"), 0, QStringLiteral("1"));
    settings.setConfig(tenant.id, QStringLiteral("UseChargesCodes"), 0, QStringLiteral("1"));
    settings.setConfig(tenant.id, QStringLiteral("OrderPlanningWeekType"), 0, QStringLiteral("mon-sun"));
    settings.setConfig(tenant.id, QStringLiteral("RCCompanyName"), 0, companyName);
    settings.setConfig(tenant.id, QStringLiteral("RCEmail"), 0, tenant.defaultEmailFrom);
    // A new order's gross pay is its rate less this share.
    settings.setConfig(tenant.id, QStringLiteral("OrderTargetCostPercent"), 0, QStringLiteral("15"));

    auto rule = [](const char *name, int warn, int early) {
        return QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                           {QStringLiteral("warnValue"), warn},
                           {QStringLiteral("earlyWarnValue"), early},
                           {QStringLiteral("notifyUserTypes"), QStringLiteral("1,4")},
                           {QStringLiteral("active"), true},
                           {QStringLiteral("notification"), false},
                           {QStringLiteral("warnColor"), QStringLiteral("#eb5858")},
                           {QStringLiteral("earlyWarnColor"), QStringLiteral("#f5a623")},
                           {QStringLiteral("failColor"), QStringLiteral("#b00020")}};
    };
    settings.setHighlight(tenant.id, rule("DriverLicenseExpirationDays", 30, 60));
    settings.setHighlight(tenant.id, rule("DriverMedicalCardExpirationDays", 30, 60));
    settings.setHighlight(tenant.id, rule("TruckExpirationDays", 30, 45));
    settings.setHighlight(tenant.id, rule("TrailerExpirationDays", 30, 45));
    // Trailers ten years old and more are flagged by their year.
    settings.setHighlight(tenant.id, rule("TrailerServiceDueYears", 10, 8));
    // A preset for the long-haul truck group: plates checked earlier.
    const qint64 longHaul = settings.createHighlightSet(tenant.id, QStringLiteral("Long Haul")).value(QStringLiteral("id")).toInteger();
    QJsonObject plates = rule("TruckExpirationDays", 45, 90);
    settings.replaceHighlightSetRules(tenant.id, longHaul, {plates});

    // Seven widgets for administrators, four of them for dispatchers too; every user
    // type has its shortcuts and the figures of its work.
    settings.setWidget(tenant.id, QStringLiteral("QuickAccess"), true, QStringLiteral("0,1,2,3,4,5,6,7,8"));
    settings.setWidget(tenant.id, QStringLiteral("Orders"), true, QStringLiteral("1,3,4,5,7,8"));
    settings.setWidget(tenant.id, QStringLiteral("Dispatch"), true, QStringLiteral("1,4,8"));
    settings.setWidget(tenant.id, QStringLiteral("DriversAndEquipment"), true, QStringLiteral("1,2,4,8"));
    settings.setWidget(tenant.id, QStringLiteral("DailyGross"), true, QStringLiteral("3,4,7"));
    settings.setWidget(tenant.id, QStringLiteral("TopTenRoutes"), true, QStringLiteral("4"));
    settings.setWidget(tenant.id, QStringLiteral("TopTenCustomers"), true, QStringLiteral("3,4"));

    // Google for the freight company, Trimble for the logistics company; each
    // with a key of its own that the stand-in's map services accept.
    const bool trimble = tenant.id == DemoSeed::kLogisticsTenant;
    settings.setMapSettings(tenant.id,
                            QJsonObject{{QStringLiteral("provider"), trimble ? QStringLiteral("trimble") : QStringLiteral("google")},
                                        {QStringLiteral("routingType"), QStringLiteral("Practical")},
                                        {QStringLiteral("password"), server.cipher->encryptToBase64(SecureRandom::token(16))}});
}

} // namespace

QByteArray DemoSeed::onePagePdf(const QByteArray &text)
{
    return ::standin::onePagePdf(text);
}

QByteArray DemoSeed::png(const QImage &image)
{
    return ::standin::png(image);
}

QByteArray DemoSeed::drawnOnce(const QString &key, const std::function<QByteArray()> &draw)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> drawn;
    {
        const QMutexLocker locker(&mutex);
        const auto found = drawn.constFind(key);
        if (found != drawn.cend())
            return *found;
    }
    const QByteArray bytes = draw();
    const QMutexLocker locker(&mutex);
    drawn.insert(key, bytes);
    return bytes;
}

bool DemoSeed::isEmpty(const ServerContext &server)
{
    return !server.database->scalar(QStringLiteral("SELECT 1 FROM users LIMIT 1")).isValid();
}

void DemoSeed::apply(ServerContext &server, const QString &passwordHash)
{
    // One transaction for the whole seed: a start that dies halfway leaves an
    // empty store, which the next start seeds again.
    server.database->transaction([&] {
        // Macropoint is on for the freight company only.
        const auto services = [](bool macropoint) {
            return QString::fromUtf8(
                QJsonDocument(QJsonObject{{QStringLiteral("fourkites"), false},
                                          {QStringLiteral("macropoint"), macropoint},
                                          {QStringLiteral("wexCapital"), false},
                                          {QStringLiteral("eld"), true}})
                    .toJson(QJsonDocument::Compact));
        };

        UserStore::Tenant freight;
        freight.id = kFreightTenant;
        freight.name = QStringLiteral("Northwind Freight");
        freight.mcNumber = QStringLiteral("784512");
        freight.dotNumber = QStringLiteral("2456781");
        freight.timezone = QStringLiteral("America/Chicago");
        freight.defaultEmailFrom = QStringLiteral("dispatch@northwind-freight.example");
        freight.smsEnabled = true;
        freight.emailEnabled = true;
        freight.customerParseEnable = true;
        freight.services = services(true);
        freight.analyticsMeasurementId = QStringLiteral("G-DEMO000001");
        freight.analyticsApiSecret = server.cipher->encryptToBase64(SecureRandom::token(16));
        seedTenant(server, freight, QStringLiteral("Northwind Freight LLC"));
        server.settings->setConfig(freight.id, QStringLiteral("SmartReportEnabled"), 0, QStringLiteral("1"));

        UserStore::Tenant logistics = freight;
        logistics.id = kLogisticsTenant;
        logistics.name = QStringLiteral("Northwind Logistics");
        logistics.services = services(false);
        logistics.mcNumber = QStringLiteral("784513");
        logistics.dotNumber = QStringLiteral("2456782");
        logistics.timezone = QStringLiteral("America/Denver");
        logistics.defaultEmailFrom = QStringLiteral("ops@northwind-logistics.example");
        logistics.customerParseEnable = false;
        logistics.analyticsMeasurementId = QStringLiteral("G-DEMO000002");
        logistics.analyticsApiSecret = server.cipher->encryptToBase64(SecureRandom::token(16));
        seedTenant(server, logistics, QStringLiteral("Northwind Logistics Inc."));

        UserStore &users = *server.users;
        UserStore::User admin;
        admin.email = kAdministratorEmail;
        admin.passwordHash = passwordHash;
        admin.firstName = QStringLiteral("Avery");
        admin.lastName = QStringLiteral("Admin");
        const qint64 adminId = users.saveUser(admin);
        users.setMembership(adminId, {kFreightTenant, kAdministrator, QString()});
        users.setMembership(adminId, {kLogisticsTenant, kAdministrator, QString()});

        UserStore::User operatorStaff;
        operatorStaff.email = kStaffEmail;
        operatorStaff.passwordHash = passwordHash;
        operatorStaff.firstName = QStringLiteral("Sam");
        operatorStaff.lastName = QStringLiteral("Support");
        operatorStaff.staff = true;
        const qint64 staffId = users.saveUser(operatorStaff);
        users.setMembership(staffId, {kFreightTenant, kAdministrator, QString()});

        UserStore::User dispatcher;
        dispatcher.email = kDispatcherEmail;
        dispatcher.passwordHash = passwordHash;
        dispatcher.firstName = QStringLiteral("Dana");
        dispatcher.lastName = QStringLiteral("Dispatch");
        const qint64 dispatcherId = users.saveUser(dispatcher);
        users.setMembership(dispatcherId, {kFreightTenant, kDispatcher, RightsMask::fromRights(kDispatcherRights)});

        // One account for each extra step of the sign-in.
        auto stepUser = [&](const QString &email, const QString &firstName, auto mark) {
            UserStore::User user;
            user.email = email;
            user.passwordHash = passwordHash;
            user.firstName = firstName;
            user.lastName = QStringLiteral("Dispatch");
            mark(user);
            const qint64 id = users.saveUser(user);
            users.setMembership(id, {kFreightTenant, kDispatcher, RightsMask::fromRights(kDispatcherRights)});
        };
        stepUser(kVerifyEmail, QStringLiteral("Vera"), [](UserStore::User &user) { user.twoFactor = true; });
        stepUser(kNewPasswordEmail, QStringLiteral("Noel"),
                 [](UserStore::User &user) { user.mustChangePassword = true; });
        stepUser(kConsentEmail, QStringLiteral("Connie"),
                 [](UserStore::User &user) { user.policiesAccepted = false; });

        const qint64 now = server.clock.nowSeconds();
        MediaStore &media = *server.media;
        media.put(kFreightTenant, QStringLiteral("drivers/1"), QStringLiteral("photo"),
                  {QStringLiteral("driver-1.png"), QStringLiteral("image/png"),
                   drawnOnce(QStringLiteral("portrait"), [] { return png(portrait()); }), now});
        media.put(kFreightTenant, QStringLiteral("drivers/1"), QStringLiteral("photoThumb"),
                  {QStringLiteral("driver-1-thumb.png"), QStringLiteral("image/png"),
                   drawnOnce(QStringLiteral("portrait thumbnail"), [] {
                       return png(portrait().scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
                   }),
                   now});
        media.put(kFreightTenant, QStringLiteral("documents/1"), QStringLiteral("file"),
                  {QStringLiteral("Rate confirmation 1001.pdf"), QStringLiteral("application/pdf"),
                   onePagePdf("Rate confirmation 1001 - Northwind Freight"), now});
        DemoRecords::seedDemo(server);
        ChatRoutes::seedDemo(server, kFreightTenant, {adminId, dispatcherId});
        TextMessageRoutes::seedDemo(server, kFreightTenant, dispatcherId);
    });
}

} // namespace standin
