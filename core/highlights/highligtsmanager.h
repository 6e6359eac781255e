#pragma once

#include "core/highlights/highlightrule.h"

#include <QMap>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

// The process-wide holder of the company's highlight rules, keyed by rule name.
// Rules arrive with the login reply and from the server; editors ask it for the rule
// of a kind. Not visible to pages.
class HighligtsManager : public QObject
{
    Q_OBJECT
public:
    // Each kind bears its server rule name.
    enum HighlightKind {
        TrailerServiceDueYears = 1,
        TrailerReeferUnitPMServiceHours = 2,
        TrailerAiDays = 3,
        TrailerPmiDays = 4,
        TrailerQiDays = 5,
        TrailerExpirationDays = 6,
        TrailerFileExpirationDays = 7,
        TruckAiDays = 8,
        TruckAiOdometer = 9,
        TruckPmiDays = 10,
        TruckPmiOdometer = 11,
        TruckQiDays = 12,
        TruckTreadWearOdometer = 13,
        TruckTax2290Days = 14,
        TruckExpirationDays = 15,
        TruckLiabilityOffDateDays = 16,
        TruckFileExpirationDays = 17,
        DriverLicenseExpirationDays = 18,
        DriverMedicalCardExpirationDays = 19,
        DriverDateReviewDays = 20,
        DriverDateMvrDays = 21,
        DriverDateCQDays = 22,
        DriverFileExpirationDays = 23,
        CustomerFileExpirationDays = 24,
        CustomerBalanceExpiration = 25,
        CarrierFileExpirationDays = 26,
        ShopPartsQuantity = 27,
        VendorFileExpirationDays = 28,
        CompanyFileExpirationDays = 29,
        TicketCourtDays = 30,
    };

    ~HighligtsManager() override;

    static HighligtsManager &instance();

    // The rule stored under the kind's name; a default rule (no thresholds, active)
    // when the kind has no name or no such rule has arrived.
    HighlightRule highlight(int kind) const;
    // Stores the rule under the kind's name as given; the other rules stay.
    void setHighlight(HighlightKind kind, const HighlightRule &rule);
    // Takes the company's whole rule set (the sign-in reply, a reload), each rule
    // under its "name": a rule the list lacks no longer colours anything.
    void setHighlights(const QVariantList &rules);
    // Reloads the rules from the server ("highlights"); answers with loaded() or error().
    void load();

    static HighlightRule parseHighlight(const QVariantMap &map);
    static QString ruleName(int kind);

signals:
    void error(const QString &error);
    void loaded();

private:
    HighligtsManager();

    QMap<int, QString> m_kindNames;
    QMap<QString, HighlightRule> m_rules;
};
