#include "core/highlights/highligtsmanager.h"

#include "core/network/httprequest.h"
#include "core/network/httpresult.h"

namespace {

constexpr char kWarnColor[] = "#eb5858";
constexpr char kEarlyWarnColor[] = "#ff9933";
constexpr char kFailColor[] = "#eb5858";

const QMap<int, QString> &kindNames()
{
    static const QMap<int, QString> names{
        {HighligtsManager::TrailerServiceDueYears, QStringLiteral("TrailerServiceDueYears")},
        {HighligtsManager::TrailerReeferUnitPMServiceHours, QStringLiteral("TrailerReeferUnitPMServiceHours")},
        {HighligtsManager::TrailerAiDays, QStringLiteral("TrailerAiDays")},
        {HighligtsManager::TrailerPmiDays, QStringLiteral("TrailerPmiDays")},
        {HighligtsManager::TrailerQiDays, QStringLiteral("TrailerQiDays")},
        {HighligtsManager::TrailerExpirationDays, QStringLiteral("TrailerExpirationDays")},
        {HighligtsManager::TrailerFileExpirationDays, QStringLiteral("TrailerFileExpirationDays")},
        {HighligtsManager::TruckAiDays, QStringLiteral("TruckAiDays")},
        {HighligtsManager::TruckAiOdometer, QStringLiteral("TruckAiOdometer")},
        {HighligtsManager::TruckPmiDays, QStringLiteral("TruckPmiDays")},
        {HighligtsManager::TruckPmiOdometer, QStringLiteral("TruckPmiOdometer")},
        {HighligtsManager::TruckQiDays, QStringLiteral("TruckQiDays")},
        {HighligtsManager::TruckTreadWearOdometer, QStringLiteral("TruckTreadWearOdometer")},
        {HighligtsManager::TruckTax2290Days, QStringLiteral("TruckTax2290Days")},
        {HighligtsManager::TruckExpirationDays, QStringLiteral("TruckExpirationDays")},
        {HighligtsManager::TruckLiabilityOffDateDays, QStringLiteral("TruckLiabilityOffDateDays")},
        {HighligtsManager::TruckFileExpirationDays, QStringLiteral("TruckFileExpirationDays")},
        {HighligtsManager::DriverLicenseExpirationDays, QStringLiteral("DriverLicenseExpirationDays")},
        {HighligtsManager::DriverMedicalCardExpirationDays, QStringLiteral("DriverMedicalCardExpirationDays")},
        {HighligtsManager::DriverDateReviewDays, QStringLiteral("DriverDateReviewDays")},
        {HighligtsManager::DriverDateMvrDays, QStringLiteral("DriverDateMvrDays")},
        {HighligtsManager::DriverDateCQDays, QStringLiteral("DriverDateCQDays")},
        {HighligtsManager::DriverFileExpirationDays, QStringLiteral("DriverFileExpirationDays")},
        {HighligtsManager::CustomerFileExpirationDays, QStringLiteral("CustomerFileExpirationDays")},
        {HighligtsManager::CustomerBalanceExpiration, QStringLiteral("CustomerBalanceExpiration")},
        {HighligtsManager::CarrierFileExpirationDays, QStringLiteral("CarrierFileExpirationDays")},
        {HighligtsManager::ShopPartsQuantity, QStringLiteral("ShopPartsQuantity")},
        {HighligtsManager::VendorFileExpirationDays, QStringLiteral("VendorFileExpirationDays")},
        {HighligtsManager::CompanyFileExpirationDays, QStringLiteral("CompanyFileExpirationDays")},
        {HighligtsManager::TicketCourtDays, QStringLiteral("TicketCourtDays")},
    };
    return names;
}

// Absent: no such key, or a null value.
bool isAbsent(const QVariantMap &map, const QString &key)
{
    const auto found = map.constFind(key);
    return found == map.constEnd() || found.value().isNull();
}

QString textOr(const QVariantMap &map, const QString &key, const char *fallback)
{
    return isAbsent(map, key) ? QString::fromLatin1(fallback) : map.value(key).toString();
}

bool flagOr(const QVariantMap &map, const QString &key, bool fallback)
{
    return isAbsent(map, key) ? fallback : map.value(key).toBool();
}

} // namespace

HighligtsManager::HighligtsManager()
    : m_kindNames(kindNames())
{
}

HighligtsManager::~HighligtsManager() = default;

HighligtsManager &HighligtsManager::instance()
{
    // Created on first use, never destroyed.
    static HighligtsManager *manager = new HighligtsManager;
    return *manager;
}

QString HighligtsManager::ruleName(int kind)
{
    return kindNames().value(kind);
}

HighlightRule HighligtsManager::highlight(int kind) const
{
    const auto name = m_kindNames.constFind(kind);
    if (name == m_kindNames.constEnd())
        return HighlightRule();
    return m_rules.value(name.value());
}

void HighligtsManager::setHighlight(HighlightKind kind, const HighlightRule &rule)
{
    m_rules.insert(ruleName(kind), rule);
}

void HighligtsManager::setHighlights(const QVariantList &rules)
{
    m_rules.clear();
    for (const QVariant &element : rules) {
        const QVariantMap map = element.toMap();
        m_rules.insert(map.value(QStringLiteral("name")).toString(), parseHighlight(map));
    }
    emit loaded();
}

HighlightRule HighligtsManager::parseHighlight(const QVariantMap &map)
{
    HighlightRule rule;
    rule.name = textOr(map, QStringLiteral("name"), "");
    rule.warnColor = textOr(map, QStringLiteral("warnColor"), kWarnColor);
    rule.earlyWarnColor = textOr(map, QStringLiteral("earlyWarnColor"), kEarlyWarnColor);
    rule.failColor = textOr(map, QStringLiteral("failColor"), kFailColor);
    rule.warnValue = textOr(map, QStringLiteral("warnValue"), "");
    rule.earlyWarnValue = textOr(map, QStringLiteral("earlyWarnValue"), "");
    rule.notifyUserTypes = textOr(map, QStringLiteral("notifyUserTypes"), "");
    rule.active = flagOr(map, QStringLiteral("active"), true);
    rule.notification = flagOr(map, QStringLiteral("notification"), false);
    return rule;
}

void HighligtsManager::load()
{
    auto *request = new HttpRequest;
    request->setAutoDelete(true);
    connect(request, &HttpRequest::finished, this, [this](const HttpResult &reply) {
        HttpResult result = reply;
        if (!result.isSuccess()) {
            emit error(tr("Could not load Highlights configuration!"));
            return;
        }
        QVariantList rules;
        if (result.parser) {
            for (QVariantMap row = result.parser->first(); !row.isEmpty(); row = result.parser->next())
                rules.append(row);
        }
        setHighlights(rules);
    });
    request->get(QStringLiteral("highlights"));
}

#include "moc_highligtsmanager.cpp"
