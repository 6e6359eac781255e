/*
 * Holds the state of one recurring charge between the server record and a QML form. Getters return
 * the members directly, while the setters other than setDriversSelection pair with a notify
 * signal, either the shared dataChanged or one of their own. The base editor drives loading and
 * saving through the overridden slots, and readRecord is the step that takes a record's row. The
 * subtype choices depend on the type, the drivers selection and the drivers, so fillSubtype has to
 * run again after one of these changes.
 */
#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/chargestypecomboboxlistmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/recurringcomboboxlistmodel.h"
#include "gui/models/pickers/weekdaycomboboxlistmodel.h"

#include <QDate>
#include <QString>
#include <QStringList>

class HttpResult;

// The editor of one recurring charge of drivers: a deduction, reimbursement or
// earning the server turns into driver charges on a schedule, for one driver or
// created at once for a whole class of drivers. Special subtypes charge by
// order miles, by a truck's odometer or by a reefer trailer's engine hours.
// Records carry the enumerations as member names; saves send their numbers.
class DriverRecurringChargeModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(WeekDayComboBoxListModel *deductionDayModel READ deductionDayModel CONSTANT)
    Q_PROPERTY(RecurringComboBoxListModel *recurringModel READ recurringModel CONSTANT)
    Q_PROPERTY(ChargesTypeComboBoxListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *subtypeModel READ subtypeModel CONSTANT)
    Q_PROPERTY(QStringList driverIdList READ driverIdList NOTIFY loaded)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompany READ invoicingCompany WRITE setInvoicingCompany NOTIFY invoicingCompanyChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY dataChanged)
    Q_PROPERTY(QString chargesCodeId READ chargesCodeId WRITE setChargesCodeId NOTIFY chargesCodeIdChanged)
    Q_PROPERTY(QDate startDate READ startDate WRITE setStartDate NOTIFY dataChanged)
    Q_PROPERTY(QDate collectDataFrom READ collectDataFrom WRITE setCollectDataFrom NOTIFY collectDataFromChanged)
    Q_PROPERTY(QDate endDate READ endDate WRITE setEndDate NOTIFY dataChanged)
    Q_PROPERTY(qlonglong countLimit READ countLimit WRITE setCountLimit NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY dataChanged)
    Q_PROPERTY(double rateLimit READ rateLimit WRITE setRateLimit NOTIFY dataChanged)
    Q_PROPERTY(double fixedCharge READ fixedCharge WRITE setFixedCharge NOTIFY dataChanged)
    Q_PROPERTY(double ratePerMile READ ratePerMile WRITE setRatePerMile NOTIFY dataChanged)
    Q_PROPERTY(uint chargeDay READ chargeDay WRITE setChargeDay NOTIFY dataChanged)
    Q_PROPERTY(uint recurring READ recurring WRITE setRecurring NOTIFY recurringChanged)
    Q_PROPERTY(uint type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(uint subtype READ subtype WRITE setSubtype NOTIFY subtypeChanged)
    Q_PROPERTY(uint driversSelection READ driversSelection WRITE setDriversSelection)
    Q_PROPERTY(bool ownerCharge READ ownerCharge WRITE setOwnerCharge NOTIFY dataChanged)
    Q_PROPERTY(bool ownerChargeEnabled READ ownerChargeEnabled WRITE setOwnerChargeEnabled NOTIFY ownerChargeEnabledChanged)
    Q_PROPERTY(bool showBalanceInSettlement READ showBalanceInSettlement WRITE setShowBalanceInSettlement
                   NOTIFY showBalanceInSettlementChanged)
    Q_PROPERTY(bool driverVisible READ driverVisible WRITE setDriverVisible NOTIFY driverVisibleChanged)
    Q_PROPERTY(bool pauseDuringPto READ pauseDuringPto WRITE setPauseDuringPto NOTIFY dataChanged)

public:
    // Names and numbers both belong to the exchange with the server, so neither can change on this
    // side alone: a record says EquipmentLeasingOdometer, a save sends 3. A new member needs an
    // unused number, not a shift of the ones after it.
    enum Subtype {
        None = 0,
        EquipmentLeasingMiles = 1,
        Escrow = 2,
        EquipmentLeasingOdometer = 3,
        Reefer = 4,
        Advance = 5,
        PercentGrossPay = 6,
    };
    // Puts the member names into the meta-object, where QMetaEnum can turn a name into its number
    // and back.
    Q_ENUM(Subtype)

    enum DriversSelection {
        // Counting starts at 1, so 0 names no selection; m_driversSelection therefore needs
        // SingleDriver as its explicit initial value.
        SingleDriver = 1,
        AllDrivers = 2,
        CompanyDrivers = 3,
        OwnerOperators = 4,
        LeasePurchase = 5,
    };
    Q_ENUM(DriversSelection)

    explicit DriverRecurringChargeModel(QObject *parent = nullptr);

    // The shown text of a subtype: a single blank for None; empty for a value
    // outside the enumeration.
    static QString subtypeName(int subtype);

    // The four list models are CONSTANT properties: a binding reads the pointer once and gets no
    // signal for it. They must stay the same objects for the editor's whole life, and new choices
    // go into the existing model instead of a new one.
    WeekDayComboBoxListModel *deductionDayModel() const { return m_deductionDayModel; }
    RecurringComboBoxListModel *recurringModel() const { return m_recurringModel; }
    ChargesTypeComboBoxListModel *typeModel() const { return m_typeModel; }
    ComboBoxListModel *subtypeModel() const { return m_subtypeModel; }
    // The property names loaded as its signal, so a binding reads the list again after a load and
    // not on dataChanged.
    QStringList driverIdList() const { return m_driverIdList; }

    // Many properties share dataChanged, so one emission makes the bindings of all of them read
    // their getters again. That is why these getters stay cheap and free of side effects.
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    // Record ids: a text reading as 0 is stored as the empty text.
    QString driverId() const { return m_driverId; }
    // Also keeps driverIdList: the previous driver leaves it, a valid new one joins.
    void setDriverId(const QString &id);
    QString truckId() const { return m_truckId; }
    void setTruckId(const QString &id);
    QString trailerId() const { return m_trailerId; }
    void setTrailerId(const QString &id);
    QString invoicingCompany() const { return m_invoicingCompany; }
    void setInvoicingCompany(const QString &id);
    QString accountId() const { return m_accountId; }
    void setAccountId(const QString &id);
    QString chargesCodeId() const { return m_chargesCodeId; }
    void setChargesCodeId(const QString &id);
    // A default-constructed QDate is null, so until a date is set the three date getters return
    // one whose isValid() is false. Check that before computing with it or showing it.
    QDate startDate() const { return m_startDate; }
    void setStartDate(const QDate &date);
    QDate collectDataFrom() const { return m_collectDataFrom; }
    void setCollectDataFrom(const QDate &date);
    QDate endDate() const { return m_endDate; }
    void setEndDate(const QDate &date);
    qlonglong countLimit() const { return m_countLimit; }
    void setCountLimit(qlonglong limit);
    double rate() const { return m_rate; }
    void setRate(double rate);
    double rateLimit() const { return m_rateLimit; }
    void setRateLimit(double limit);
    double fixedCharge() const { return m_fixedCharge; }
    void setFixedCharge(double charge);
    double ratePerMile() const { return m_ratePerMile; }
    void setRatePerMile(double rate);
    uint chargeDay() const { return m_chargeDay; }
    void setChargeDay(uint day);
    uint recurring() const { return m_recurring; }
    void setRecurring(uint recurring);
    uint type() const { return m_type; }
    void setType(uint type);
    // Kept as a plain number, so the type does not guarantee a member of Subtype. A value outside
    // it is possible, and subtypeName has an answer for that case.
    uint subtype() const { return m_subtype; }
    void setSubtype(uint subtype);
    uint driversSelection() const { return m_driversSelection; }
    // Stores the number without a comparison, a range check or a signal, and the property has no
    // NOTIFY. Bindings do not follow a change, and the subtype choices stay those of the old
    // selection until fillSubtype is called.
    void setDriversSelection(uint selection) { m_driversSelection = selection; }
    bool ownerCharge() const { return m_ownerCharge; }
    void setOwnerCharge(bool ownerCharge);
    bool ownerChargeEnabled() const { return m_ownerChargeEnabled; }
    void setOwnerChargeEnabled(bool enabled);
    bool showBalanceInSettlement() const { return m_showBalanceInSettlement; }
    void setShowBalanceInSettlement(bool show);
    bool driverVisible() const { return m_driverVisible; }
    void setDriverVisible(bool visible);
    bool pauseDuringPto() const { return m_pauseDuringPto; }
    void setPauseDuringPto(bool pause);

    // Rebuilds the subtype choices for the type, the selection and the drivers;
    // the subtype stays when it is still offered, else becomes None.
    Q_INVOKABLE void fillSubtype();

signals:
    // These values have signals of their own, so a handler can react to one of them alone, for
    // instance to a new invoicing company, without running on every edit that emits dataChanged.
    void invoicingCompanyChanged();
    void chargesCodeIdChanged();
    void collectDataFromChanged();
    void recurringChanged();
    void subtypeChanged();
    void ownerChargeEnabledChanged();
    void showBalanceInSettlementChanged();
    void driverVisibleChanged();

protected slots:
    // The initial values given to the members below apply once, at construction. An editor that is
    // used again depends on clearData to get back to them, so a member added below has to be
    // considered there, in readRecord and in saveItem as well.
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord(const QVariantMap &row);

    // The four pointers have no initial value here, unlike the numbers and flags further down. The
    // constructor has to set each of them before a getter is called, or the getter returns an
    // indeterminate pointer.
    WeekDayComboBoxListModel *m_deductionDayModel;
    RecurringComboBoxListModel *m_recurringModel;
    ChargesTypeComboBoxListModel *m_typeModel;
    ComboBoxListModel *m_subtypeModel;
    QStringList m_driverIdList;
    QString m_description;
    QString m_driverId;
    QString m_truckId;
    QString m_trailerId;
    QString m_invoicingCompany;
    QString m_accountId;
    QString m_chargesCodeId;
    QDate m_startDate;
    QDate m_collectDataFrom;
    QDate m_endDate;
    qlonglong m_countLimit = 0;
    double m_rate = 0;
    double m_rateLimit = 0;
    double m_fixedCharge = 0;
    double m_ratePerMile = 0;
    uint m_chargeDay = 0;
    uint m_recurring = 0;
    // Together with None and SingleDriver below, this is the state of a freshly constructed
    // editor: type 1, subtype 0, selection 1 and an empty driver list.
    uint m_type = 1;
    uint m_subtype = None;
    uint m_driversSelection = SingleDriver;
    bool m_ownerCharge = false;
    bool m_ownerChargeEnabled = false;
    bool m_showBalanceInSettlement = false;
    // The one flag that starts as true; resetting all flags to false alike would change what a new
    // charge begins with.
    bool m_driverVisible = true;
    bool m_pauseDuringPto = false;
};
