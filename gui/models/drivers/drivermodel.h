/*
 * Exposes a driver record to the pages as Qt properties and carries it through loading, editing
 * and saving. The load, reset and save steps are overrides of EditModel's virtual slots. A page
 * edits through the setters, and saveBody turns the result into what a save sends. Many properties
 * share one notify signal, so a single emit refreshes a whole group of bindings. Before a save
 * goes out the model may put questions to the page through signals, and the page answers through
 * the invokable methods. List and table models are handed out as constant pointers whose contents
 * change while the objects stay the same.
 */
#pragma once

#include "core/highlights/highlightdatefielditem.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/pickers/gendercomboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/pickers/searchmulticomboboxmodel.h"
#include "gui/models/pickers/taxformcomboboxlistmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// These types appear below only as pointers or references, so their headers are left out. The
// price is that code needing the full type, such as converting one of these pointers to a base
// class pointer, has to live in the source file.
class ComboBoxListModel;
class CommentsAllertPopupHelper;
class DocumentsListModel;
class DriverCommentsListModel;
class DriverGroupsLoader;
class DriverSettlementsListModel;
class EldLogModel;
class FilesListHttpModel;
class HttpRequest;
// Used only as a const reference in takeSave, so the declaration is enough here.
class HttpResult;
class HttpTableListModel;
class TableFilterModel;

// The editor of one driver record: profile, licence, pay, deductions, owner and
// pay-to data as properties; the choice lists of the page; five dates tinted by
// the company's highlight rules; the sub-record tables of the page's tabs, bound
// to the driver whenever its id changes; and the hours-of-service state of the
// driver's truck. Plain values store and notify only when they change; the
// setters of mainGroup, payToOwner, the deductions, lastDrugTestDate and
// driverPhoto carry their own rules.
class DriverModel : public EditModel
{
    Q_OBJECT
    // Pages name each value with its enumeration (Order.Status.TONU): several
    // enumerations share value names.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY dataChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY dataChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY dataChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY dataChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY dataChanged)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY dataChanged)
    Q_PROPERTY(QString zip READ zip WRITE setZip NOTIFY zipChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY dataChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY dataChanged)
    Q_PROPERTY(QString ssn READ ssn WRITE setSsn NOTIFY dataChanged)
    Q_PROPERTY(QDate birthDate READ birthDate WRITE setBirthDate NOTIFY dataChanged)
    Q_PROPERTY(GenderComboBoxListModel::Gender gender READ gender WRITE setGender NOTIFY dataChanged)
    Q_PROPERTY(QString emergencyContact READ emergencyContact WRITE setEmergencyContact NOTIFY dataChanged)
    Q_PROPERTY(QString emergencyPhone READ emergencyPhone WRITE setEmergencyPhone NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QByteArray driverPhoto READ driverPhoto WRITE setDriverPhoto NOTIFY driverPhotoChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY driverPhotoChanged)
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(QDate hireDate READ hireDate WRITE setHireDate NOTIFY dataChanged)
    Q_PROPERTY(QDate terminationDate READ terminationDate WRITE setTerminationDate NOTIFY dataChanged)
    Q_PROPERTY(bool eligibleForRehire READ eligibleForRehire WRITE setEligibleForRehire NOTIFY dataChanged)
    Q_PROPERTY(QDate preemploymentVerificationDate READ preemploymentVerificationDate WRITE
                   setPreemploymentVerificationDate NOTIFY dataChanged)
    Q_PROPERTY(QDate lastDrugTestDate READ lastDrugTestDate WRITE setLastDrugTestDate NOTIFY lastDrugTestDateChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString dispatcherId READ dispatcherId WRITE setDispatcherId NOTIFY dataChanged)
    Q_PROPERTY(QString coordinator READ coordinator WRITE setCoordinator NOTIFY dataChanged)
    Q_PROPERTY(QString truck READ truck WRITE setTruck NOTIFY dataChanged)
    Q_PROPERTY(QString trailer READ trailer WRITE setTrailer NOTIFY dataChanged)
    Q_PROPERTY(bool truckIsConnected READ truckIsConnected NOTIFY dataChanged)
    Q_PROPERTY(QString mainGroup READ mainGroup WRITE setMainGroup NOTIFY mainGroupChanged)
    Q_PROPERTY(bool isSettlementGroupPresented READ isSettlementGroupPresented NOTIFY fieldsModelChanged)
    Q_PROPERTY(QString licenseNumber READ licenseNumber WRITE setLicenseNumber NOTIFY dataChanged)
    Q_PROPERTY(QString licenseState READ licenseState WRITE setLicenseState NOTIFY dataChanged)
    Q_PROPERTY(QDate firstCdlIssuanceDate READ firstCdlIssuanceDate WRITE setFirstCdlIssuanceDate NOTIFY dataChanged)
    Q_PROPERTY(HighlightDateFieldItem *licenseExpDate READ licenseExpDate CONSTANT)
    Q_PROPERTY(HighlightDateFieldItem *medicalCardExpDate READ medicalCardExpDate CONSTANT)
    Q_PROPERTY(HighlightDateFieldItem *reviewDate READ reviewDate CONSTANT)
    Q_PROPERTY(HighlightDateFieldItem *lastCQDate READ lastCQDate CONSTANT)
    Q_PROPERTY(HighlightDateFieldItem *lastMvrDate READ lastMvrDate CONSTANT)
    Q_PROPERTY(bool licenseExpDateReadOnly READ licenseExpDateReadOnly WRITE setLicenseExpDateReadOnly NOTIFY
                   existsDocumntsChanged)
    Q_PROPERTY(bool medicalCardExpDateReadOnly READ medicalCardExpDateReadOnly WRITE setMedicalCardExpDateReadOnly
                   NOTIFY existsDocumntsChanged)
    Q_PROPERTY(bool lastCQDateReadOnly READ lastCQDateReadOnly WRITE setLastCQDateReadOnly NOTIFY existsDocumntsChanged)
    Q_PROPERTY(bool lastMVRDateReadOnly READ lastMVRDateReadOnly WRITE setLastMVRDateReadOnly NOTIFY existsDocumntsChanged)
    Q_PROPERTY(bool lastDrugTestDateReadOnly READ lastDrugTestDateReadOnly WRITE setLastDrugTestDateReadOnly NOTIFY
                   existsDocumntsChanged)
    Q_PROPERTY(PayMethod payMethod READ payMethod WRITE setPayMethod NOTIFY dataChanged)
    Q_PROPERTY(double payValue READ payValue WRITE setPayValue NOTIFY dataChanged)
    Q_PROPERTY(double payValue2 READ payValue2 WRITE setPayValue2 NOTIFY dataChanged)
    Q_PROPERTY(double percent READ percent WRITE setPercent NOTIFY dataChanged)
    Q_PROPERTY(uint guaranteedMiles READ guaranteedMiles WRITE setGuaranteedMiles NOTIFY dataChanged)
    Q_PROPERTY(double stopFeeRate READ stopFeeRate WRITE setStopFeeRate NOTIFY dataChanged)
    Q_PROPERTY(TaxFormComboBoxListModel::TaxForm taxForm READ taxForm WRITE setTaxForm NOTIFY dataChanged)
    Q_PROPERTY(QString payToDriver READ payToDriver WRITE setPayToDriver NOTIFY dataChanged)
    Q_PROPERTY(bool freezePayable READ freezePayable WRITE setFreezePayable NOTIFY dataChanged)
    Q_PROPERTY(bool sendTargetCost READ sendTargetCost WRITE setSendTargetCost NOTIFY dataChanged)
    Q_PROPERTY(bool showSettlementsInApp READ showSettlementsInApp WRITE setShowSettlementsInApp NOTIFY dataChanged)
    Q_PROPERTY(bool advance READ advance WRITE setAdvance NOTIFY dataChanged)
    Q_PROPERTY(Deduct deductFuelCards READ deductFuelCards WRITE setDeductFuelCards NOTIFY deductValuesChanged)
    Q_PROPERTY(Deduct deductTolls READ deductTolls WRITE setDeductTolls NOTIFY deductValuesChanged)
    Q_PROPERTY(FuelDiscountTypes fuelDiscountType READ fuelDiscountType WRITE setFuelDiscountType NOTIFY dataChanged)
    Q_PROPERTY(double fuelDiscountPercent READ fuelDiscountPercent WRITE setFuelDiscountPercent NOTIFY dataChanged)
    Q_PROPERTY(double fuelDiscountValue READ fuelDiscountValue WRITE setFuelDiscountValue NOTIFY dataChanged)
    Q_PROPERTY(QString totalEscrow READ totalEscrow WRITE setTotalEscrow NOTIFY totalChargesChanged)
    Q_PROPERTY(QString totalAdvance READ totalAdvance WRITE setTotalAdvance NOTIFY totalChargesChanged)
    Q_PROPERTY(QString payToOwner READ payToOwner WRITE setPayToOwner NOTIFY payToOwnerChanged)
    Q_PROPERTY(double payToOwnerValue READ payToOwnerValue WRITE setPayToOwnerValue NOTIFY dataChanged)
    Q_PROPERTY(bool payToOwnerEnabled READ payToOwnerEnabled WRITE setPayToOwnerEnabled NOTIFY payToOwnerChanged)
    Q_PROPERTY(bool waitForFile READ waitForFile WRITE setWaitForFile NOTIFY waitForFileChanged)
    Q_PROPERTY(QAbstractListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *genderModel READ genderModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *payMethodModel READ payMethodModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *mainGroupModel READ mainGroupModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *deductFuelCardModel READ deductFuelCardModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *deductTollModel READ deductTollModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *taxFormModel READ taxFormModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *fuelDiscountTypesModel READ fuelDiscountTypesModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *documentsModel READ documentsModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *cdlClassificationModel READ cdlClassificationModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *licenseTypeModel READ licenseTypeModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *licenseRestrictionsModel READ licenseRestrictionsModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *groupModel READ groupModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *stopFeeTypeModel READ stopFeeTypeModel CONSTANT)
    Q_PROPERTY(SearchMultiComboBoxModel *fuelCardsModel READ fuelCardsModel CONSTANT)
    Q_PROPERTY(SearchMultiComboBoxModel *transpondersModel READ transpondersModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *commentsModel READ commentsModel CONSTANT)
    Q_PROPERTY(TableModel *ptoModel READ ptoModel CONSTANT)
    Q_PROPERTY(TableModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(TableModel *deductionsModel READ deductionsModel CONSTANT)
    Q_PROPERTY(TableModel *expressCodesModel READ expressCodesModel CONSTANT)
    Q_PROPERTY(TableModel *fuelCardTransactionsModel READ fuelCardTransactionsModel CONSTANT)
    Q_PROPERTY(TableModel *tollsModel READ tollsModel CONSTANT)
    Q_PROPERTY(TableModel *settlementsModel READ settlementsModel CONSTANT)
    Q_PROPERTY(TableModel *ticketsModel READ ticketsModel CONSTANT)
    Q_PROPERTY(TableModel *claimsModel READ claimsModel CONSTANT)
    Q_PROPERTY(TableModel *accidentsModel READ accidentsModel CONSTANT)
    Q_PROPERTY(TableModel *inspectionsModel READ inspectionsModel CONSTANT)
    Q_PROPERTY(TableModel *inventoryModel READ inventoryModel CONSTANT)
    Q_PROPERTY(QObject *eldLogModel READ eldLogModel CONSTANT)

public:
    // The numbers are written out, so inserting an entry does not shift the others. payMethodName
    // takes the same number as a plain int: 5 stands for MovementFlat. A new method also needs its
    // text there and an entry in payMethodModel.
    enum class PayMethod {
        None = 0,
        Miles = 1,
        Percent = 2,
        FlatSalary = 3,
        LoadedMiles = 4,
        MovementFlat = 5,
        GuaranteedMiles = 6,
    };
    // Makes the names known to the meta-object system, which the property of this type relies on.
    // With unscoped registration turned off a page has to write DriverModel.PayMethod.None; a bare
    // None would be ambiguous, since each of the four enumerations here has one and they do not
    // all share the same number.
    Q_ENUM(PayMethod)

    enum class Type {
        // None is a real value with a text of its own: driverTypeText gives a single space for 0
        // but an empty string for a number such as 9, so a test for an empty text does not catch
        // None.
        None = 0,
        Company = 1,
        Owner = 2,
        Lease = 3,
    };
    Q_ENUM(Type)

    enum class Deduct {
        None = 0,
        Driver = 1,
        // Offered only while there is a pay-to owner. With the owner id "15" fillDeductModels
        // lists the values 0, 1 and 2; with "0", or a text that is no integer, it lists 0 and 1,
        // and a deduction standing at Owner becomes Driver.
        Owner = 2,
    };
    Q_ENUM(Deduct)

    enum class FuelDiscountTypes {
        // The state before a choice is made, and the initial value of m_fuelDiscountType.
        Empty = 0,
        // None is 1 here, while it is 0 in the other enumerations of this class. Casting 0 to this
        // type therefore gives Empty, and a test for "no discount" written as a comparison with 0
        // misses None.
        None = 1,
        TransactionAmount = 2,
        FuelProviderDiscount = 3,
        PerGallon = 4,
    };
    Q_ENUM(FuelDiscountTypes)

    explicit DriverModel(QObject *parent = nullptr);
    ~DriverModel() override;

    // Texts of the enumerations and licence codes; empty for a value or code
    // without one. A code is one character, compared upper-cased.
    static QString payMethodName(int payMethod);
    // Takes the plain number, so a value read from a row can be passed without a cast; 1 asks for
    // the text of None and 4 for that of PerGallon.
    static QString fuelDiscountTypeText(int type);
    // Works on one code at a time, so a field holding several codes has to be split by the caller.
    // Because of the upper-casing, "h" and "H" give the same result.
    static QString endorsementText(const QString &code);
    static QString restrictionText(const QString &code);

    // The plain getters only return the stored member and start no loading, so before a record has
    // arrived they give the initial or cleared values. Strings, dates and byte arrays come back by
    // value; Qt shares string and array data until one side writes, which keeps the copies cheap.
    QString firstName() const { return m_firstName; }
    QString lastName() const { return m_lastName; }
    QString address() const { return m_address; }
    QString city() const { return m_city; }
    QString state() const { return m_state; }
    QString country() const { return m_country; }
    QString zip() const { return m_zip; }
    QString phone() const { return m_phone; }
    QString email() const { return m_email; }
    QString ssn() const { return m_ssn; }
    QDate birthDate() const { return m_birthDate; }
    GenderComboBoxListModel::Gender gender() const { return m_gender; }
    QString emergencyContact() const { return m_emergencyContact; }
    QString emergencyPhone() const { return m_emergencyPhone; }
    QString comments() const { return m_comments; }
    QByteArray driverPhoto() const { return m_driverPhoto; }
    // Derived from the photo bytes instead of being stored, so the two cannot disagree. It shares
    // driverPhotoChanged with driverPhoto: setting an empty array makes it false and tells the
    // page in the same emit.
    bool hasPhoto() const { return !m_driverPhoto.isEmpty(); }
    Type type() const { return m_type; }
    bool active() const { return m_active; }
    QDate hireDate() const { return m_hireDate; }
    QDate terminationDate() const { return m_terminationDate; }
    bool eligibleForRehire() const { return m_eligibleForRehire; }
    QDate preemploymentVerificationDate() const { return m_preemploymentVerificationDate; }
    QDate lastDrugTestDate() const { return m_lastDrugTestDate; }
    QString companyId() const { return m_companyId; }
    QString dispatcherId() const { return m_dispatcherId; }
    QString coordinator() const { return m_coordinator; }
    QString truck() const { return m_truck; }
    QString trailer() const { return m_trailer; }
    // Has no setter, so a page can only read it. Its notify signal is dataChanged; code inside the
    // class that changes the member has to see that this signal is emitted, or bindings keep the
    // old value.
    bool truckIsConnected() const { return m_truckIsConnected; }
    QString mainGroup() const { return m_mainGroup; }
    // Notified by fieldsModelChanged, which is inherited and not declared here. The answer is
    // therefore tied to the set of fields, and bindings do not follow an ordinary dataChanged.
    bool isSettlementGroupPresented() const;
    QString licenseNumber() const { return m_licenseNumber; }
    QString licenseState() const { return m_licenseState; }
    QDate firstCdlIssuanceDate() const { return m_firstCdlIssuanceDate; }
    // Returns the address of a member, so the pointer lives exactly as long as this model and must
    // not be deleted by the receiver. The property is constant: it reports no change when the date
    // inside changes, so the item has to announce that itself. These five getters are not const
    // because they give write access to the member.
    HighlightDateFieldItem *licenseExpDate() { return &m_licenseExpDate; }
    HighlightDateFieldItem *medicalCardExpDate() { return &m_medicalCardExpDate; }
    HighlightDateFieldItem *reviewDate() { return &m_reviewDate; }
    HighlightDateFieldItem *lastCQDate() { return &m_lastCQDate; }
    HighlightDateFieldItem *lastMvrDate() { return &m_lastMvrDate; }
    // Of the five highlighted dates, reviewDate has no read-only flag, while the plain
    // lastDrugTestDate has one. The five flags share existsDocumntsChanged, so changing one makes
    // the page read all of them again.
    bool licenseExpDateReadOnly() const { return m_licenseExpDateReadOnly; }
    bool medicalCardExpDateReadOnly() const { return m_medicalCardExpDateReadOnly; }
    bool lastCQDateReadOnly() const { return m_lastCQDateReadOnly; }
    bool lastMVRDateReadOnly() const { return m_lastMVRDateReadOnly; }
    bool lastDrugTestDateReadOnly() const { return m_lastDrugTestDateReadOnly; }
    PayMethod payMethod() const { return m_payMethod; }
    double payValue() const { return m_payValue; }
    double payValue2() const { return m_payValue2; }
    double percent() const { return m_percent; }
    // Unsigned, so a negative number of miles cannot be represented; a caller computing a
    // difference has to check the sign before passing it in.
    uint guaranteedMiles() const { return m_guaranteedMiles; }
    double stopFeeRate() const { return m_stopFeeRate; }
    TaxFormComboBoxListModel::TaxForm taxForm() const { return m_taxForm; }
    QString payToDriver() const { return m_payToDriver; }
    bool freezePayable() const { return m_freezePayable; }
    bool sendTargetCost() const { return m_sendTargetCost; }
    bool showSettlementsInApp() const { return m_showSettlementsInApp; }
    bool advance() const { return m_advance; }
    Deduct deductFuelCards() const { return m_deductFuelCards; }
    Deduct deductTolls() const { return m_deductTolls; }
    FuelDiscountTypes fuelDiscountType() const { return m_fuelDiscountType; }
    double fuelDiscountPercent() const { return m_fuelDiscountPercent; }
    double fuelDiscountValue() const { return m_fuelDiscountValue; }
    // The totals are texts, not numbers, so code that wants to calculate with them must convert
    // first and decide what an empty text means.
    QString totalEscrow() const { return m_totalEscrow; }
    QString totalAdvance() const { return m_totalAdvance; }
    QString payToOwner() const { return m_payToOwner; }
    double payToOwnerValue() const { return m_payToOwnerValue; }
    bool payToOwnerEnabled() const { return m_payToOwnerEnabled; }
    bool waitForFile() const { return m_waitForFile; }

    // These getters convert a concrete model to its base class, which needs the full type, so they
    // are defined in the source file. Being constant properties, they are not read again by
    // bindings: a list is updated by changing its contents, and replacing the object would leave
    // the page on the old one.
    QAbstractListModel *typeModel() const;
    QAbstractListModel *genderModel() const;
    QAbstractListModel *payMethodModel() const;
    QAbstractListModel *mainGroupModel() const;
    QAbstractListModel *deductFuelCardModel() const;
    QAbstractListModel *deductTollModel() const;
    QAbstractListModel *taxFormModel() const;
    QAbstractListModel *fuelDiscountTypesModel() const;
    QAbstractListModel *documentsModel() const;
    // Can be inline because the header of the returned type is included and no conversion takes
    // place. The pointer is writable although the getter is const, so a page can check entries
    // directly in the model without passing through a setter of this class.
    MultiComboBoxModel *cdlClassificationModel() const { return m_cdlClassificationModel; }
    MultiComboBoxModel *licenseTypeModel() const { return m_licenseTypeModel; }
    MultiComboBoxModel *licenseRestrictionsModel() const { return m_licenseRestrictionsModel; }
    MultiComboBoxModel *groupModel() const { return m_groupModel; }
    MultiComboBoxModel *stopFeeTypeModel() const { return m_stopFeeTypeModel; }
    SearchMultiComboBoxModel *fuelCardsModel() const { return m_fuelCardsModel; }
    SearchMultiComboBoxModel *transpondersModel() const { return m_transpondersModel; }
    // The tables are handed out as TableModel whatever their concrete class, so pages can treat
    // the tabs alike. Functions of a special table class are reachable only inside this model
    // through its own members.
    TableModel *filesModel() const;
    TableModel *commentsModel() const;
    TableModel *ptoModel() const;
    TableModel *chargesModel() const;
    TableModel *deductionsModel() const;
    TableModel *expressCodesModel() const;
    TableModel *fuelCardTransactionsModel() const;
    TableModel *tollsModel() const;
    TableModel *settlementsModel() const;
    TableModel *ticketsModel() const;
    TableModel *claimsModel() const;
    TableModel *accidentsModel() const;
    TableModel *inspectionsModel() const;
    TableModel *inventoryModel() const;
    // Returned as a bare QObject, so this header needs nothing of the type. A page still reaches
    // its properties and invokable methods by name through the meta-object.
    QObject *eldLogModel() const;

    // Each setter is the write side of the property of the same name. Most are tied to
    // dataChanged, so one emit makes bindings on many unrelated fields evaluate again; a handler
    // of that signal cannot tell which field was edited and should stay cheap.
    void setFirstName(const QString &value);
    void setLastName(const QString &value);
    void setAddress(const QString &value);
    void setCity(const QString &value);
    void setState(const QString &value);
    void setCountry(const QString &value);
    // Tied to zipChanged and not to dataChanged, so a page can react to the zip code alone without
    // being woken by edits of the other address fields.
    void setZip(const QString &value);
    void setPhone(const QString &value);
    void setEmail(const QString &value);
    void setSsn(const QString &value);
    void setBirthDate(const QDate &value);
    void setGender(GenderComboBoxListModel::Gender value);
    void setEmergencyContact(const QString &value);
    void setEmergencyPhone(const QString &value);
    void setComments(const QString &value);
    // Stores and notifies when the bytes differ; nothing is uploaded.
    void setDriverPhoto(const QByteArray &value);
    void setType(Type value);
    void setActive(bool value);
    void setHireDate(const QDate &value);
    void setTerminationDate(const QDate &value);
    void setEligibleForRehire(bool value);
    void setPreemploymentVerificationDate(const QDate &value);
    // The one date with a change signal of its own. A page showing it must listen to
    // lastDrugTestDateChanged, since dataChanged is not its notify signal.
    void setLastDrugTestDate(const QDate &value);
    void setCompanyId(const QString &value);
    void setDispatcherId(const QString &value);
    void setCoordinator(const QString &value);
    void setTruck(const QString &value);
    void setTrailer(const QString &value);
    // A record id: "0" and the empty text are the empty id.
    void setMainGroup(const QString &value);
    void setLicenseNumber(const QString &value);
    void setLicenseState(const QString &value);
    void setFirstCdlIssuanceDate(const QDate &value);
    void setLicenseExpDateReadOnly(bool value);
    void setMedicalCardExpDateReadOnly(bool value);
    void setLastCQDateReadOnly(bool value);
    void setLastMVRDateReadOnly(bool value);
    void setLastDrugTestDateReadOnly(bool value);
    void setPayMethod(PayMethod value);
    // The amounts and percentages store 0 for a value that is not a finite number
    // (an emptied field).
    void setPayValue(double value);
    void setPayValue2(double value);
    void setPercent(double value);
    // A whole unsigned number, so the rule about values that are not finite does not arise here.
    // An emptied field has to be turned into a number before the call.
    void setGuaranteedMiles(uint value);
    void setStopFeeRate(double value);
    void setTaxForm(TaxFormComboBoxListModel::TaxForm value);
    void setPayToDriver(const QString &value);
    void setFreezePayable(bool value);
    void setSendTargetCost(bool value);
    void setShowSettlementsInApp(bool value);
    void setAdvance(bool value);
    // Always stored and announced, also an equal value.
    void setDeductFuelCards(Deduct value);
    // An equal value being announced matters after a list has been rebuilt: the stored deduction
    // may be the same while the list behind it is new, and bindings still need a reason to look up
    // their entry again.
    void setDeductTolls(Deduct value);
    void setFuelDiscountType(FuelDiscountTypes value);
    void setFuelDiscountPercent(double value);
    void setFuelDiscountValue(double value);
    void setTotalEscrow(const QString &value);
    void setTotalAdvance(const QString &value);
    // A record id; a change rebuilds the deduction lists for the new owner.
    void setPayToOwner(const QString &value);
    // Tied to dataChanged, unlike payToOwner and payToOwnerEnabled, which share payToOwnerChanged.
    // Changing the amount alone therefore does not signal a change of owner.
    void setPayToOwnerValue(double value);
    void setPayToOwnerEnabled(bool value);
    void setWaitForFile(bool value);

    // Rebuilds both deduction lists: "Non-deductible" and "Driver", and "Owner"
    // while payToOwnerId reads as a non-zero integer; without an owner a deduction
    // of Owner falls back to Driver. Announces each deduction.
    Q_INVOKABLE void fillDeductModels(const QString &payToOwnerId);

    // Fills groupModel once (see DriverGroupsLoader), then runs `then`; a failed
    // fetch sets the error text and emits error() first.
    void loadGroups(const std::function<void()> &then);

    // 0: the next save starts with the escrow check; 1: it sends the record.
    int saveStage() const { return m_saveStage; }
    // The body a save sends, as the user's rights allow it.
    QVariantMap saveBody() const;

    // The save's questions: the coordinator of the driver's truck, then the active
    // recurring charges of an inactive driver, then the escrow of a terminated one.
    Q_INVOKABLE void validateActiveRecurringCharges();
    // One of the calls a page can make in answer to handleActiveRecurringCharges; that signal
    // carries no data, so the listener acts on the driver loaded at that moment.
    Q_INVOKABLE void deactivateRecurringCharges();
    Q_INVOKABLE void saveModel();
    Q_INVOKABLE void rejectSaving();
    // Rebuilds mainGroupModel from the checked groups and keeps mainGroup among them.
    Q_INVOKABLE void fillMainGroups();
    // Zeroes the pay values the pay method does not use (the percentage, the rate,
    // the empty-mile rate, the guaranteed miles); a method payMethodModel does not
    // offer zeroes nothing. The page calls it on each change of the method.
    Q_INVOKABLE void clearUnusedPayValues();

    // Records linked to the driver and the driver's own sub-records; a successful
    // reply reloads the table, an error is reported. Ids that cannot name a record
    // in a path send nothing.
    Q_INVOKABLE void addTicket(const QString &id);
    // Goes through the same kind of path as its add counterpart; act chooses POST for linking and
    // DELETE for removing. For driver 7 and record 12 the path has the form drivers/7/segment/12.
    // With an id that subPath rejects the path is empty and act returns without a request, so the
    // table stays as it was.
    Q_INVOKABLE void deleteTicket(const QString &id);
    Q_INVOKABLE void addClaim(const QString &id);
    Q_INVOKABLE void deleteClaim(const QString &id);
    Q_INVOKABLE void addAccident(const QString &id);
    Q_INVOKABLE void deleteAccident(const QString &id);
    Q_INVOKABLE void addInspection(const QString &id);
    Q_INVOKABLE void deleteInspection(const QString &id);
    Q_INVOKABLE void addToll(const QString &id);
    Q_INVOKABLE void deleteToll(const QString &id);
    Q_INVOKABLE void addFuelCardTransactions(const QString &id);
    Q_INVOKABLE void deleteFuelCardTransactions(const QString &id);
    // From here on the sub-records have a delete call but no add call in this class, unlike the
    // linked records above, which come in pairs.
    Q_INVOKABLE void deleteExpressCodes(const QString &id);
    Q_INVOKABLE void deletePto(const QString &id);
    Q_INVOKABLE void deleteCharge(const QString &id);
    Q_INVOKABLE void deleteDeduction(const QString &id);
    Q_INVOKABLE void deleteInventory(const QString &id);
    // Asks the server for the recurring charges due today; one request at a time.
    Q_INVOKABLE void createRecurringCharges();

    Q_INVOKABLE void viewSettlement(const QString &id, const QString &fileName);
    Q_INVOKABLE void downloadSettlement(const QString &id, const QString &fileName);
    // Assembles the settlement's e-mail: message, recipient (the driver, or the
    // vendor when vendorId is not 0) and the settlement document as attachment.
    Q_INVOKABLE void sendSettlement(const QString &id, uint vendorId);
    Q_INVOKABLE void deleteSettlement(const QString &id);
    // Separate from sendSettlement, which only assembles the message. Assembling a mail must not
    // count as sending it, so this is a call of its own with the settlement id.
    Q_INVOKABLE void updateEmailSentDate(const QString &settlementId);

    // Uploads a 200-pixel PNG thumbnail of the picture as the driver's photo.
    Q_INVOKABLE void addPhoto(const QString &fileName);
    Q_INVOKABLE void removePhoto();
    // A new filter (the caller owns it): the orders this driver drives or co-drives.
    Q_INVOKABLE TableFilterModel *ordersFilterModel() const;

public slots:
    // Public, while the overrides below are protected, so outside code can start a check but
    // cannot trigger a load or a save step out of turn.
    void validate() override;

protected slots:
    // This and the following slots are called through EditModel's virtual functions, which decide
    // the order. The same model can serve one driver after another, so a value left out of the
    // reset would show up in the next record.
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void afterLoad() override;
    void saveItem() override;
    void loadCounters() override;
    // The tables are separate models with their own data, so a new driver id does not reach them
    // by itself. Without this step a tab would go on showing the rows of the previous driver.
    void updateChildModels() override;
    void setupFields() override;
    void setupTabs() override;

signals:
    // The signals named as NOTIFY in the property list must match it exactly, or moc rejects the
    // class. Handlers in the pages depend on the same spelling, so a rename has to cover the
    // declaration, the properties and the handlers together.
    void mainGroupChanged();
    // Shared by both deductions, so an emit for one makes bindings read the other again as well.
    void deductValuesChanged();
    void payToOwnerChanged();
    void totalChargesChanged();
    void driverPhotoChanged();
    void lastDrugTestDateChanged();
    // Starts the question about recurring charges that are still active. The model shows no dialog
    // itself; saving goes on or stops depending on which invokable method the listener calls next.
    void handleActiveRecurringCharges();
    void notifyTruckCoordinatorUpdate();
    // This and the next two signals carry the parts of the settlement mail: attachment, recipient
    // and message. They arrive as separate emits and none declared here marks the mail as
    // complete, so a receiver must accept each part on its own.
    void addUrl(QString name, QString url, uint size);
    void addContact(QString email, QString name);
    void addEmailMessage(QString message);
    void zipChanged();
    void commentAlert(QString message);
    void existsDocumntsChanged();
    // Carries the name and the escrow as texts, so the dialog can show them as they come and needs
    // no second look at the model while it is open.
    void openTerminationConfDialog(QString driverName, QString escrow);
    void waitForFileChanged();

private:
    void fillFixedLists();
    void installColumns();
    void readRecord();
    void readDocumentDates();
    // Runs at save stage 0, ahead of sendRecord, because the escrow question has to be answered
    // before the record leaves. Calling sendRecord directly would skip that question.
    void checkEscrow();
    void sendRecord();
    void takeSave(const HttpResult &result);
    void requestChargeTotals();
    // POST (link) or DELETE path; success reselects table (and runs then), an
    // error is reported. An empty path sends nothing.
    void act(bool link, const QString &path, TableModel *table, const std::function<void()> &then = {},
             bool queued = false);
    // "drivers/<id>/<segment>/<id2>"; empty when either id cannot name a record.
    QString subPath(const QString &segment, const QString &id) const;

    // The models are plain pointers that start as null and delete nothing by themselves, so a new
    // one needs a QObject parent or a delete in the destructor. It must also exist before the page
    // first reads its constant property, or the binding keeps null.
    ComboBoxListModel *m_typeModel = nullptr;
    GenderComboBoxListModel *m_genderModel = nullptr;
    ComboBoxListModel *m_payMethodModel = nullptr;
    ComboBoxListModel *m_mainGroupModel = nullptr;
    ComboBoxListModel *m_deductFuelCardModel = nullptr;
    ComboBoxListModel *m_deductTollModel = nullptr;
    TaxFormComboBoxListModel *m_taxFormModel = nullptr;
    ComboBoxListModel *m_fuelDiscountTypesModel = nullptr;
    MultiComboBoxModel *m_stopFeeTypeModel = nullptr;
    MultiComboBoxModel *m_groupModel = nullptr;
    MultiComboBoxModel *m_cdlClassificationModel = nullptr;
    MultiComboBoxModel *m_licenseTypeModel = nullptr;
    MultiComboBoxModel *m_licenseRestrictionsModel = nullptr;
    SearchMultiComboBoxModel *m_fuelCardsModel = nullptr;
    SearchMultiComboBoxModel *m_transpondersModel = nullptr;
    // Kept under its concrete class so that this model can use what the class adds, while the
    // getter shows it as a TableModel.
    DriverCommentsListModel *m_commentsModel = nullptr;
    DriverSettlementsListModel *m_settlementsModel = nullptr;
    HttpTableListModel *m_chargesModel = nullptr;
    HttpTableListModel *m_deductionsModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    HttpTableListModel *m_ptoModel = nullptr;
    HttpTableListModel *m_expressCodesModel = nullptr;
    HttpTableListModel *m_fuelCardTransactionsModel = nullptr;
    HttpTableListModel *m_tollsModel = nullptr;
    HttpTableListModel *m_claimsModel = nullptr;
    HttpTableListModel *m_accidentsModel = nullptr;
    HttpTableListModel *m_inspectionsModel = nullptr;
    HttpTableListModel *m_inventoryModel = nullptr;
    HttpTableListModel *m_ticketsModel = nullptr;
    EldLogModel *m_eldLogModel = nullptr;
    DocumentsListModel *m_documentsModel = nullptr;
    CommentsAllertPopupHelper *m_commentsHelper = nullptr;
    // Belongs to createRecurringCharges and its rule of one request at a time: a second click
    // while the first is pending must not create the charges twice.
    HttpRequest *m_createChargesRequest = nullptr;
    DriverGroupsLoader *m_groupsLoader = nullptr;

    // The record's plain values. A new one usually needs a property, a getter and a setter, and
    // also a place in the reset, the reading and the save body; forgetting the last means the page
    // shows an edit that is not sent.
    QString m_firstName;
    QString m_lastName;
    QString m_address;
    QString m_city;
    QString m_state;
    QString m_country;
    QString m_zip;
    QString m_phone;
    QString m_email;
    QString m_ssn;
    // A default QDate is null and invalid, which serves as "not entered" for the dates here. Code
    // that compares or formats a date has to test isValid first, because a null date yields an
    // empty text.
    QDate m_birthDate;
    // Starts at Male and not at an empty choice, so a fresh model already reports a gender before
    // anybody has picked one.
    GenderComboBoxListModel::Gender m_gender = GenderComboBoxListModel::Male;
    QString m_emergencyContact;
    QString m_emergencyPhone;
    QString m_comments;
    QByteArray m_driverPhoto;
    Type m_type = Type::None;
    // Starts as true, so a driver counts as active until a record or the user says otherwise. The
    // check for active recurring charges concerns inactive drivers, so it does not arise with this
    // default.
    bool m_active = true;
    QDate m_hireDate;
    QDate m_terminationDate;
    bool m_eligibleForRehire = true;
    QDate m_preemploymentVerificationDate;
    QDate m_lastDrugTestDate;
    QString m_companyId;
    QString m_dispatcherId;
    QString m_coordinator;
    QString m_truck;
    QString m_trailer;
    bool m_truckIsConnected = false;
    // Holds a record id as text, with one form for "no group". As "0" and the empty text mean the
    // same, setting "0" while no group is chosen is no change of group; comparing a raw server
    // value with this member needs the same folding first.
    QString m_mainGroup;
    QString m_licenseNumber;
    QString m_licenseState;
    QDate m_firstCdlIssuanceDate;
    // The five items are members by value, not pointers. They are built and destroyed with the
    // model, which is what keeps the addresses given out by the getters valid and makes null
    // checks on them unnecessary.
    HighlightDateFieldItem m_licenseExpDate;
    HighlightDateFieldItem m_medicalCardExpDate;
    HighlightDateFieldItem m_reviewDate;
    HighlightDateFieldItem m_lastCQDate;
    HighlightDateFieldItem m_lastMvrDate;
    bool m_licenseExpDateReadOnly = false;
    bool m_medicalCardExpDateReadOnly = false;
    bool m_lastCQDateReadOnly = false;
    bool m_lastMVRDateReadOnly = false;
    bool m_lastDrugTestDateReadOnly = false;
    PayMethod m_payMethod = PayMethod::None;
    // Which of the following four numbers count depends on m_payMethod. A value typed for one
    // method would otherwise survive a switch to another, so the page calls clearUnusedPayValues
    // after changing the method; the setter's name alone does not promise that clearing.
    double m_payValue = 0.0;
    double m_payValue2 = 0.0;
    double m_percent = 0.0;
    uint m_guaranteedMiles = 0;
    double m_stopFeeRate = 0.0;
    TaxFormComboBoxListModel::TaxForm m_taxForm = TaxFormComboBoxListModel::None;
    QString m_payToDriver;
    // This and the next three flags start as true, unlike most switches in the class, so a model
    // that has read no record reports them as on.
    bool m_freezePayable = true;
    bool m_sendTargetCost = true;
    bool m_showSettlementsInApp = true;
    bool m_advance = true;
    Deduct m_deductFuelCards = Deduct::None;
    Deduct m_deductTolls = Deduct::None;
    FuelDiscountTypes m_fuelDiscountType = FuelDiscountTypes::Empty;
    double m_fuelDiscountPercent = 0.0;
    double m_fuelDiscountValue = 0.0;
    QString m_totalEscrow;
    QString m_totalAdvance;
    // A record id as text that also decides whether Owner may be chosen for the two deductions.
    // Writing the member directly instead of using setPayToOwner would leave the deduction lists
    // built for the previous owner.
    QString m_payToOwner;
    double m_payToOwnerValue = 0.0;
    bool m_payToOwnerEnabled = false;
    bool m_waitForFile = false;
    // Remembers across calls how far a save has come, since the answer to a question arrives later
    // as a separate call. It has to return to 0 for the next save, or that save would send the
    // record without the escrow check.
    int m_saveStage = 0;
    // Kept apart from m_dispatcherId, which the page can change at any moment through its setter;
    // the two may differ while an edit is open.
    QString m_savedDispatcherId;
    bool m_mainGroupLeftEmpty = false;
};

// The text of a DriverModel::Type value (" " for None); empty outside the enumeration.
QString driverTypeText(int type);
// Whether a record row names a pay-to owner, so that owner charges apply: its own
// "payToOwnerId" or its driver's, or the server's "hasOwner" for the record or its driver.
bool driverHasOwner(const QVariantMap &row);
