/*
 * Keeps the editable state of one truck and ties it to the page through properties: the page reads
 * fields and tables here and writes fields back through the setters. The editor base drives
 * loading and saving through the overridden slots, and replies of the service come back through
 * the private take methods. A save can pause between its steps for the user: a signal puts the
 * question and an invokable method brings the answer back. Record ids are held as keys but cross
 * the property border as text. Fuel cards, transponders and groups live in models of their own,
 * not in plain fields.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "core/highlights/highlightdatefielditem.h"
#include "gui/models/edit/editmodel.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <functional>
#include <initializer_list>

// Pointers and references are all this header needs of these classes, so a declaration is enough.
// A source file that calls into one of the models has to include that model's header itself.
class ComboBoxListModel;
class CommentsAllertPopupHelper;
class FilesListHttpModel;
class HttpTableListModel;
class TableFilterModel;
class TableModel;
class TruckCommentsListModel;
class HttpRequest;
class HttpResult;
class MultiComboBoxModel;
class ReassignmentModel;
class SearchMultiComboBoxModel;

// The display text of a fuel type code ("e85" gives "E-85"); empty for any other
// text, also for a code in another letter case.
QString fuelTypeText(const QString &code);
// 1 "Available", 2 "In Progress", anything else empty.
QString truckStatusText(int status);

// The editor of one truck: its unit data, its driver, co-driver, trailer and
// coordinator, fuel cards, transponders, groups with a main group, the three
// highlighted due dates and the DAT posting. Saving runs three steps: the
// coordinator check (validate), the reassignment check the service answers
// (validateReassignments) and the save itself; the page answers the signals
// between them with its dialogs.
class TruckModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(SearchMultiComboBoxModel *fuelCardsModel READ fuelCardsModel CONSTANT)
    Q_PROPERTY(SearchMultiComboBoxModel *transpondersModel READ transpondersModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *groupModel READ groupModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *mainGroupModel READ mainGroupModel CONSTANT)
    Q_PROPERTY(QString make READ make WRITE setMake NOTIFY dataChanged)
    Q_PROPERTY(QString model READ model WRITE setModel NOTIFY dataChanged)
    Q_PROPERTY(QString vin READ vin WRITE setVin NOTIFY dataChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY dataChanged)
    Q_PROPERTY(QString plate READ plate WRITE setPlate NOTIFY dataChanged)
    Q_PROPERTY(QString year READ year WRITE setYear NOTIFY dataChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QString fuelType READ fuelType WRITE setFuelType NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY driverIdChanged)
    Q_PROPERTY(QString coDriverId READ coDriverId WRITE setCoDriverId NOTIFY coDriverIdChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString dispatcherId READ dispatcherId WRITE setDispatcherId NOTIFY dispatcherIdChanged)
    Q_PROPERTY(QString locationId READ locationId WRITE setLocationId NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString customerId READ customerId WRITE setCustomerId NOTIFY dataChanged)
    Q_PROPERTY(QString ownerId READ ownerId WRITE setOwnerId NOTIFY dataChanged)
    Q_PROPERTY(QString lessorId READ lessorId WRITE setLessorId NOTIFY dataChanged)
    Q_PROPERTY(QString lesseeId READ lesseeId WRITE setLesseeId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerInProgressOrderId READ trailerInProgressOrderId WRITE setTrailerInProgressOrderId NOTIFY dataChanged)
    Q_PROPERTY(QString loadBoardDatProviderId READ loadBoardDatProviderId WRITE setLoadBoardDatProviderId NOTIFY dataChanged)
    Q_PROPERTY(QString postingIdDAT READ postingIdDAT WRITE setPostingIdDAT NOTIFY postingIdDATChanged)
    Q_PROPERTY(QString mainGroup READ mainGroup WRITE setMainGroup NOTIFY mainGroupChanged)
    Q_PROPERTY(QDateTime locationDate READ locationDate WRITE setLocationDate NOTIFY dataChanged)
    Q_PROPERTY(QDate assignedDate READ assignedDate WRITE setAssignedDate NOTIFY dataChanged)
    Q_PROPERTY(QDate liabilityOnDate READ liabilityOnDate WRITE setLiabilityOnDate NOTIFY dataChanged)
    Q_PROPERTY(QDate purchaseDate READ purchaseDate WRITE setPurchaseDate NOTIFY dataChanged)
    Q_PROPERTY(double mpg READ mpg WRITE setMpg NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool trailerEnabled READ trailerEnabled WRITE setTrailerEnabled NOTIFY dataChanged)
    Q_PROPERTY(ReassignmentModel *reassignmentModel READ reassignmentModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *fuelTypes READ fuelTypes CONSTANT)
    Q_PROPERTY(HighlightDateFieldItem *expirationDate READ expirationDate CONSTANT)
    Q_PROPERTY(HighlightDateFieldItem *liabilityOffDate READ liabilityOffDate CONSTANT)
    Q_PROPERTY(HighlightDateFieldItem *tax2290DueDate READ tax2290DueDate CONSTANT)
    Q_PROPERTY(TableModel *inspectionModel READ inspectionModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *commentsModel READ commentsModel CONSTANT)
    Q_PROPERTY(TableModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(TableModel *recurringChargesModel READ recurringChargesModel CONSTANT)
    Q_PROPERTY(HttpTableListModel *fuelCardTransactionsModel READ fuelCardTransactionsModel CONSTANT)
    Q_PROPERTY(HttpTableListModel *odometersTableModel READ odometersTableModel CONSTANT)
    Q_PROPERTY(HttpTableListModel *maintenancesTableModel READ maintenancesTableModel CONSTANT)
    Q_PROPERTY(HttpTableListModel *tollsTableModel READ tollsTableModel CONSTANT)
    Q_PROPERTY(TableModel *ticketsTableModel READ ticketsTableModel CONSTANT)
    Q_PROPERTY(HttpTableListModel *claimsTableModel READ claimsTableModel CONSTANT)
    Q_PROPERTY(HttpTableListModel *accidentsTableModel READ accidentsTableModel CONSTANT)
    Q_PROPERTY(TableModel *vehicleInspectionModel READ vehicleInspectionModel CONSTANT)
    Q_PROPERTY(TableModel *inventoryModel READ inventoryModel CONSTANT)

public:
    using Items = QList<QPair<QString, QString>>;

    explicit TruckModel(QObject *parent = nullptr);
    ~TruckModel() override;

    // One (name, id text) pair per element: the "cardNumber", or the "rfid" when the
    // number is empty, and the "id" in decimal.
    static Items parseFuelCards(const QJsonArray &cards);
    // One ("transponderNumber", id text) pair per element.
    static Items parseTransponders(const QJsonArray &transponders);

    // Callers use the returned models but do not delete them. The matching properties are
    // CONSTANT, so the page may read a pointer once and would miss a later replacement.
    SearchMultiComboBoxModel *fuelCardsModel() const { return m_fuelCardsModel; }
    SearchMultiComboBoxModel *transpondersModel() const { return m_transpondersModel; }
    MultiComboBoxModel *groupModel() const { return m_groupModel; }
    // Has its body in the source file because turning a ComboBoxListModel pointer into its list
    // model base needs the complete class, which is only declared here. fuelTypes() returns the
    // declared type itself and can stay inline.
    QAbstractListModel *mainGroupModel() const;
    ReassignmentModel *reassignmentModel() const { return m_reassignmentModel; }
    ComboBoxListModel *fuelTypes() const { return m_fuelTypes; }
    // Gives the address of a member, so the pointer is valid only as long as this truck model
    // lives. CONSTANT on the property speaks of the item, not of the date inside it.
    HighlightDateFieldItem *expirationDate() { return &m_expirationDate; }
    HighlightDateFieldItem *liabilityOffDate() { return &m_liabilityOffDate; }
    HighlightDateFieldItem *tax2290DueDate() { return &m_tax2290DueDate; }
    // The table getters without a body return the TableModel base, and that conversion needs the
    // full class of the stored pointer. The getters that return HttpTableListModel convert nothing
    // and are written inline.
    TableModel *inspectionModel() const;
    TableModel *filesModel() const;
    TableModel *commentsModel() const;
    TableModel *chargesModel() const;
    TableModel *recurringChargesModel() const;
    HttpTableListModel *fuelCardTransactionsModel() const { return m_fuelCardTransactionsModel; }
    HttpTableListModel *odometersTableModel() const { return m_odometersTableModel; }
    HttpTableListModel *maintenancesTableModel() const { return m_maintenancesTableModel; }
    HttpTableListModel *tollsTableModel() const { return m_tollsTableModel; }
    TableModel *ticketsTableModel() const;
    HttpTableListModel *claimsTableModel() const { return m_claimsTableModel; }
    HttpTableListModel *accidentsTableModel() const { return m_accidentsTableModel; }
    TableModel *vehicleInspectionModel() const;
    TableModel *inventoryModel() const;

    QString make() const { return m_make; }
    // The plain text fields share dataChanged(), so one changed field makes the page read again
    // whatever is bound to that signal. A setter has to store its value before it emits, or the
    // page reads the old one.
    void setMake(const QString &value);
    QString model() const { return m_model; }
    void setModel(const QString &value);
    QString vin() const { return m_vin; }
    void setVin(const QString &value);
    QString state() const { return m_state; }
    void setState(const QString &value);
    QString plate() const { return m_plate; }
    void setPlate(const QString &value);
    // The year is a text like the plate and the unit number, so a truck without a year shows an
    // empty field and not 0.
    QString year() const { return m_year; }
    void setYear(const QString &value);
    QString unit() const { return m_unit; }
    void setUnit(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);
    QString fuelType() const { return m_fuelType; }
    void setFuelType(const QString &value);

    // No driver reads as an empty text and not as "0", because the key stores an id of 0 as none.
    // The same holds for the other getters that call text().
    QString driverId() const { return m_driverId.text(); }
    // A new driver asks the service for the driver's coordinator.
    void setDriverId(const QString &id);
    QString coDriverId() const { return m_coDriverId.text(); }
    void setCoDriverId(const QString &id);
    QString trailerId() const { return m_trailerId.text(); }
    void setTrailerId(const QString &id);
    QString dispatcherId() const { return m_dispatcherId.text(); }
    void setDispatcherId(const QString &id);
    QString locationId() const { return m_locationId.text(); }
    void setLocationId(const QString &id);
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &id);
    QString customerId() const { return m_customerId.text(); }
    void setCustomerId(const QString &id);
    QString ownerId() const { return m_ownerId.text(); }
    void setOwnerId(const QString &id);
    QString lessorId() const { return m_lessorId.text(); }
    void setLessorId(const QString &id);
    QString lesseeId() const { return m_lesseeId.text(); }
    void setLesseeId(const QString &id);
    QString trailerInProgressOrderId() const { return m_trailerInProgressOrderId.text(); }
    void setTrailerInProgressOrderId(const QString &id);
    QString loadBoardDatProviderId() const { return m_loadBoardDatProviderId.text(); }
    void setLoadBoardDatProviderId(const QString &id);
    // A plain text and not a key like the ids around it: it is handed out exactly as stored, and
    // it need not be a number.
    QString postingIdDAT() const { return m_postingIdDAT; }
    void setPostingIdDAT(const QString &id);
    QString mainGroup() const { return m_mainGroup.text(); }
    void setMainGroup(const QString &id);

    // Carries a time of day, which the QDate fields after it do not.
    QDateTime locationDate() const { return m_locationDate; }
    void setLocationDate(const QDateTime &value);
    QDate assignedDate() const { return m_assignedDate; }
    void setAssignedDate(const QDate &value);
    QDate liabilityOnDate() const { return m_liabilityOnDate; }
    void setLiabilityOnDate(const QDate &value);
    QDate purchaseDate() const { return m_purchaseDate; }
    void setPurchaseDate(const QDate &value);
    double mpg() const { return m_mpg; }
    void setMpg(double value);
    bool active() const { return m_active; }
    void setActive(bool value);
    bool trailerEnabled() const { return m_trailerEnabled; }
    void setTrailerEnabled(bool value);

    // Rebuilds the main group choices from the checked groups and keeps or picks the main group.
    Q_INVOKABLE void fillMainGroups();
    // The user accepted that the truck's coordinator follows the driver's.
    Q_INVOKABLE void driverWithDispatcherConnected(uint driverId, uint driverDispatcherId, bool updateCodriver);
    // Asks the service what a new driver, co-driver or trailer implies; ends in
    // validated(bool) or reassignmentRequired().
    Q_INVOKABLE void validateReassignments();
    // This and rejectReassignments() are the page's two answers to reassignmentRequired(). Neither
    // takes an argument, because what is being decided is held by this model and not by the page.
    Q_INVOKABLE void applyReassignments();
    Q_INVOKABLE void rejectReassignments();

    // Attach a record of another kind to the truck, or detach it; delete the truck's
    // own records. Ids that cannot name a record send nothing; a success reloads the
    // lists that show the record, a failure goes to error().
    Q_INVOKABLE void addAccident(const QString &accidentId);
    // Accidents, claims, fuel card transactions, tickets and tolls have both an add and a delete
    // method, since they are records of another kind that the truck is merely linked to. Their
    // delete methods detach them.
    Q_INVOKABLE void addClaim(const QString &claimId);
    Q_INVOKABLE void addFuelCardTransaction(const QString &fuelCardTransactionId);
    Q_INVOKABLE void addTicket(const QString &ticketId);
    Q_INVOKABLE void addToll(const QString &tollId);
    Q_INVOKABLE void deleteAccident(const QString &accidentId);
    // Has no add counterpart here: a charge belongs to the truck, as do its inspections,
    // inventory, odometer readings and recurring charges, so the record itself is deleted.
    Q_INVOKABLE void deleteCharge(const QString &id);
    Q_INVOKABLE void deleteClaim(const QString &claimId);
    Q_INVOKABLE void deleteFuelCardTransaction(const QString &fuelCardTransactionId);
    Q_INVOKABLE void deleteInspection(const QString &id);
    Q_INVOKABLE void deleteInventory(const QString &id);
    Q_INVOKABLE void deleteMaintenance(const QString &maintenanceId);
    Q_INVOKABLE void deleteOdometer(const QString &id);
    Q_INVOKABLE void deleteRecurringCharge(const QString &id);
    Q_INVOKABLE void deleteTicket(const QString &ticketId);
    Q_INVOKABLE void deleteToll(const QString &tollId);
    Q_INVOKABLE void deleteVehicleInspection(const QString &id);
    // Asks the service for the charges that are due; one request at a time, failures silent.
    Q_INVOKABLE void createRecurringCharges();
    // Takes a table row, while viewInspection() and downloadInspection() take a record id. Ask for
    // the name right when it is needed, since a row number kept across a reload may point at
    // another inspection.
    Q_INVOKABLE QString inspectionFileName(int row) const;
    Q_INVOKABLE void viewInspection(const QString &id, const QString &fileName);
    // fileName is the local path the user chose.
    Q_INVOKABLE void downloadInspection(const QString &id, const QString &fileName);
    // The truck's orders: a new filter the caller (the orders table) takes over.
    Q_INVOKABLE TableFilterModel *ordersFilterModel() const;

signals:
    // The driver, co-driver, coordinator, DAT posting and main group each have their own signal,
    // so a handler can react to that one value. Code that changes one of them must emit its
    // signal: dataChanged() alone does not refresh a binding to it.
    void driverIdChanged();
    void coDriverIdChanged();
    void dispatcherIdChanged();
    void postingIdDATChanged();
    // Comes in place of validated(bool), so the page has to show the proposed changes and answer
    // before the save can go on.
    void reassignmentRequired();
    void commentAlert(QString message);
    // The page answers an acceptance with driverWithDispatcherConnected(), handing back driverId,
    // driverDispatcherId and updateCodriver as they came, so it has to keep them while its dialog
    // is open. The two texts name the driver's and the truck's coordinator for the question.
    void connectingDriverWithDispatcher(uint driverId, uint driverDispatcherId, QString driverDispatcher,
                                        QString truckDispatcher, uint prevDriverId, bool updateCodriver);
    void notifyDriverCoordinatorUpdate();
    void mainGroupChanged();

public slots:
    // Public, unlike the other overridden slots, because a save is started here from outside the
    // class.
    void validate() override;

protected slots:
    // An editor can open one record after another, so a field added to this class needs its reset
    // here. Otherwise a value of the last truck could show up in the next one.
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    // Runs as the last of the three steps, when the coordinator and reassignment questions are
    // already settled. Calling it directly would skip both.
    void saveItem() override;
    void setupFields() override;
    void setupTabs() override;
    void updateChildModels() override;
    void loadCounters() override;

private:
    void installTables();
    // DELETE "trucks/<id>/<segment>/<record>", then reloads `tables` in order.
    void deleteOwned(const char *segment, const QString &id, std::initializer_list<TableModel *> tables);
    // The common route for linked records: true for attach adds the link, false removes it. The
    // table is the list showing the record, which is out of date after a success until it is
    // loaded again.
    void link(bool attach, const char *segment, const QString &id, HttpTableListModel *table);

    // Runs `next` once the truck groups are known (asked once per model while that succeeds).
    void withTruckGroups(const std::function<void()> &next);
    // Takes the reply withTruckGroups() waits for. A failed reply must not count as known groups,
    // so that a later call asks again.
    void takeGroups(const HttpResult &result);
    void readRecord();
    void setUpNewTruck();
    void takeSave(const HttpResult &result);
    // Turns the answer to the request of validateReassignments() into one of its two endings,
    // depending on whether something is left for the user to decide.
    void takeReassignmentInfo(const HttpResult &result);
    // The answer arrives later, when the page may already hold another driver. The two ids and the
    // flag are therefore passed on to takeCoordinator() with the reply, so that it knows which
    // change was asked about.
    void lookUpCoordinator(const QString &driverId, const QString &previousId, bool updateCodriver);
    void takeCoordinator(const HttpResult &result, const QString &driverId, const QString &previousId,
                         bool updateCodriver);
    void stampAssignedDate();
    void clearReassignmentState();
    // Being const, it only reads the fields, so anything that adjusts a field for the save has to
    // happen before this is called.
    QVariantMap saveBody() const;

    // These pointers start as null and have to be set before the page binds to the model, because
    // the CONSTANT properties announce no later change.
    SearchMultiComboBoxModel *m_fuelCardsModel = nullptr;
    SearchMultiComboBoxModel *m_transpondersModel = nullptr;
    ReassignmentModel *m_reassignmentModel = nullptr;
    MultiComboBoxModel *m_groupModel = nullptr;
    ComboBoxListModel *m_mainGroupModel = nullptr;
    ComboBoxListModel *m_fuelTypes = nullptr;
    CommentsAllertPopupHelper *m_alertHelper = nullptr;
    HttpRequest *m_groupsRequest = nullptr;
    // Kept as a member so that createRecurringCharges() can tell that a request is still running
    // and sends no second one.
    HttpRequest *m_recurringChargesRequest = nullptr;
    HttpTableListModel *m_inspectionModel = nullptr;
    HttpTableListModel *m_ticketsTableModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    TruckCommentsListModel *m_commentsModel = nullptr;
    HttpTableListModel *m_fuelCardTransactionsModel = nullptr;
    HttpTableListModel *m_odometersTableModel = nullptr;
    HttpTableListModel *m_maintenancesTableModel = nullptr;
    HttpTableListModel *m_tollsTableModel = nullptr;
    HttpTableListModel *m_claimsTableModel = nullptr;
    HttpTableListModel *m_accidentsTableModel = nullptr;
    HttpTableListModel *m_vehicleInspectionModel = nullptr;
    HttpTableListModel *m_inventoryModel = nullptr;
    HttpTableListModel *m_chargesModel = nullptr;
    HttpTableListModel *m_recurringChargesModel = nullptr;
    // Held by value, so the three date items are created and destroyed with the truck model. This
    // needs the complete class, which is why its header is included above and not just declared.
    HighlightDateFieldItem m_expirationDate;
    HighlightDateFieldItem m_liabilityOffDate;
    HighlightDateFieldItem m_tax2290DueDate;

    QString m_make;
    QString m_model;
    QString m_vin;
    QString m_state;
    QString m_plate;
    QString m_year;
    QString m_unit;
    QString m_comments;
    // The default is a code in lower case, the form fuelTypeText() expects: it matches the letter
    // case exactly, so "Diesel" would have no display text.
    QString m_fuelType = QStringLiteral("diesel");
    // As keys, ids compare in one stored form: an empty text and "0" both mean none and are equal.
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_coDriverId;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_dispatcherId;
    DB::ForeignKey m_locationId;
    DB::ForeignKey m_companyId;
    DB::ForeignKey m_customerId;
    DB::ForeignKey m_ownerId;
    DB::ForeignKey m_lessorId;
    DB::ForeignKey m_lesseeId;
    DB::ForeignKey m_trailerInProgressOrderId;
    DB::ForeignKey m_loadBoardDatProviderId;
    QString m_postingIdDAT;
    // Meant to be one of the groups checked in m_groupModel. After the checked groups change,
    // fillMainGroups() has to run to bring the choices and this id back in step.
    DB::ForeignKey m_mainGroup;
    QDateTime m_locationDate;
    // A default QDate is null and stands for no date.
    QDate m_assignedDate;
    QDate m_liabilityOnDate;
    QDate m_purchaseDate;
    // Until a load or setter changes them, a fresh model describes an active truck with 5.5 mpg
    // and the trailer enabled.
    double m_mpg = 5.5;
    bool m_active = true;
    bool m_trailerEnabled = true;

    // The driver's coordinator is kept apart from m_dispatcherId, the truck's own, because the two
    // can differ; connectingDriverWithDispatcher() puts that difference to the user.
    DB::ForeignKey m_driverDispatcherId;
    // The saved ids stand beside the edited ones so that a new choice can be told from an
    // unchanged one: with 12 saved and 15 chosen the driver is new, with 12 in both there is no
    // new driver to ask about.
    DB::ForeignKey m_savedDriverId;
    DB::ForeignKey m_savedCoDriverId;
    DB::ForeignKey m_savedTrailerId;
    bool m_recordReady = false;
    // One flag per kind allows fuel cards to be reassigned without the transponders, and the other
    // way round.
    bool m_reassignFuelCards = false;
    bool m_reassignTransponders = false;
    bool m_keepMainGroupEmpty = false;
    // Pairs in the order parseFuelCards() gives, the name first and the id text second: card
    // number "7001" with id 15 is kept as ("7001", "15").
    Items m_previousFuelCards;
    Items m_previousTransponders;
    QVariantList m_reassignmentTypes;
};
