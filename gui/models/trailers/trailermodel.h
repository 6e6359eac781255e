/*
 * Declares the trailer editor that a QML page binds to, and the text helper for its type codes.
 * Plain properties share the dataChanged signal, whereas the year and its colour have signals of
 * their own, since one is computed from the other. The lists and the expiration date are exposed
 * as constant pointers: the objects stay the same and only their contents change. The protected
 * slots are the hooks the base editor drives for loading, saving and tab setup, and the invokable
 * methods act on rows of the lists.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "core/highlights/highlightdatefielditem.h"
#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <initializer_list>

// Forward declarations are enough for pointers, but not for converting one to its base class or
// for calling into it. Code that does so belongs in the source file, which also includes the moc
// output at its end, where these types are complete.
class ComboBoxListModel;
class CommentsAllertPopupHelper;
class FilesListHttpModel;
class HttpRequest;
class HttpResult;
class HttpTableListModel;
class TableFilterModel;
class TableModel;
class TrailerCommentsListModel;

// The display text of a trailer (equipment) type code: the code, blanks up to a
// fixed width (seven after one character, four after two, two otherwise) and the
// type's name; the code alone when the code has no name.
QString equipmentTypeText(const QString &code);

// The editor of one trailer: its profile, dimensions and equipment, the highlighted
// expiration date and the warning colour of its year, and the lists of the trailer's
// tabs with their actions. A failed load keeps the values the editor holds.
class TrailerModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(QString make READ make WRITE setMake NOTIFY dataChanged)
    Q_PROPERTY(QString ownerId READ ownerId WRITE setOwnerId NOTIFY dataChanged)
    Q_PROPERTY(QString lessorId READ lessorId WRITE setLessorId NOTIFY dataChanged)
    Q_PROPERTY(QString lesseeId READ lesseeId WRITE setLesseeId NOTIFY dataChanged)
    Q_PROPERTY(QString vin READ vin WRITE setVin NOTIFY dataChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY dataChanged)
    Q_PROPERTY(QString plate READ plate WRITE setPlate NOTIFY dataChanged)
    Q_PROPERTY(QString maxTemperature READ maxTemperature WRITE setMaxTemperature NOTIFY dataChanged)
    Q_PROPERTY(QString minTemperature READ minTemperature WRITE setMinTemperature NOTIFY dataChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY dataChanged)
    Q_PROPERTY(QString year READ year WRITE setYear NOTIFY yearChanged)
    Q_PROPERTY(QString unitNumber READ unitNumber WRITE setUnitNumber NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QString truck READ truck WRITE setTruck NOTIFY dataChanged)
    Q_PROPERTY(QString driver READ driver WRITE setDriver NOTIFY dataChanged)
    Q_PROPERTY(QString customerId READ customerId WRITE setCustomerId NOTIFY dataChanged)
    Q_PROPERTY(QString locationId READ locationId WRITE setLocationId NOTIFY dataChanged)
    Q_PROPERTY(QDateTime locationDate READ locationDate WRITE setLocationDate NOTIFY dataChanged)
    Q_PROPERTY(QDate purchaseDate READ purchaseDate WRITE setPurchaseDate NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(int cargoHeight READ cargoHeight WRITE setCargoHeight NOTIFY dataChanged)
    Q_PROPERTY(int cargoLength READ cargoLength WRITE setCargoLength NOTIFY dataChanged)
    Q_PROPERTY(int cargoWidth READ cargoWidth WRITE setCargoWidth NOTIFY dataChanged)
    Q_PROPERTY(int rearDoorHeight READ rearDoorHeight WRITE setRearDoorHeight NOTIFY dataChanged)
    Q_PROPERTY(int rearDoorWidth READ rearDoorWidth WRITE setRearDoorWidth NOTIFY dataChanged)
    Q_PROPERTY(int weightCapacity READ weightCapacity WRITE setWeightCapacity NOTIFY dataChanged)
    Q_PROPERTY(QString rearDoorType READ rearDoorType WRITE setRearDoorType NOTIFY dataChanged)
    Q_PROPERTY(bool platedTrailer READ platedTrailer WRITE setPlatedTrailer NOTIFY dataChanged)
    Q_PROPERTY(bool airRide READ airRide WRITE setAirRide NOTIFY dataChanged)
    Q_PROPERTY(bool dockHigh READ dockHigh WRITE setDockHigh NOTIFY dataChanged)
    Q_PROPERTY(bool liftGate READ liftGate WRITE setLiftGate NOTIFY dataChanged)
    Q_PROPERTY(bool loadBars READ loadBars WRITE setLoadBars NOTIFY dataChanged)
    Q_PROPERTY(bool palletJacks READ palletJacks WRITE setPalletJacks NOTIFY dataChanged)
    Q_PROPERTY(bool straps READ straps WRITE setStraps NOTIFY dataChanged)
    Q_PROPERTY(ComboBoxListModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *cargoTypesModel READ cargoTypesModel CONSTANT)
    Q_PROPERTY(TableModel *inspectionsModel READ inspectionsModel CONSTANT)
    Q_PROPERTY(TableModel *commentsModel READ commentsModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *chargesModel READ chargesModel CONSTANT)
    Q_PROPERTY(TableModel *recurringChargesModel READ recurringChargesModel CONSTANT)
    Q_PROPERTY(HttpTableListModel *maintenanceTableModel READ maintenanceTableModel CONSTANT)
    Q_PROPERTY(HttpTableListModel *engineHoursTableModel READ engineHoursTableModel CONSTANT)
    Q_PROPERTY(HttpTableListModel *claimsTableModel READ claimsTableModel CONSTANT)
    Q_PROPERTY(HttpTableListModel *accidentsTableModel READ accidentsTableModel CONSTANT)
    Q_PROPERTY(QString yearColor READ yearColor WRITE setYearColor NOTIFY yearColorChanged)
    Q_PROPERTY(HighlightDateFieldItem *expirationDate READ expirationDate CONSTANT)

public:
    // Fills both pick lists and sets up the tables, so the pointers returned below can be used as
    // soon as the object exists.
    explicit TrailerModel(QObject *parent = nullptr);
    ~TrailerModel() override;

    // The bare code, such as "R", and not the text shown in the list. It equals the value of a
    // typesModel row.
    QString type() const { return m_type; }
    void setType(const QString &value);
    QString make() const { return m_make; }
    void setMake(const QString &value);
    // The id properties cross to QML as text but are held as DB::ForeignKey, so the getter returns
    // the key's own text form, which need not be the exact text that was set.
    QString ownerId() const { return m_ownerId.text(); }
    void setOwnerId(const QString &id);
    QString lessorId() const { return m_lessorId.text(); }
    void setLessorId(const QString &id);
    QString lesseeId() const { return m_lesseeId.text(); }
    void setLesseeId(const QString &id);
    QString vin() const { return m_vin; }
    void setVin(const QString &value);
    QString state() const { return m_state; }
    void setState(const QString &value);
    QString plate() const { return m_plate; }
    void setPlate(const QString &value);
    // Both temperature limits stay text, so a limit that is not filled in remains different from 0
    // degrees.
    QString maxTemperature() const { return m_maxTemperature; }
    void setMaxTemperature(const QString &value);
    QString minTemperature() const { return m_minTemperature; }
    void setMinTemperature(const QString &value);
    // A weight that is missing or unreadable in the reply loads as 0, so 0 does not tell an
    // unknown weight from an entered one.
    int weight() const { return m_weight; }
    void setWeight(int value);
    // Text as typed or loaded. It need not be a number; text that is none simply gets no warning
    // colour.
    QString year() const { return m_year; }
    // Announced with yearChanged only, which recomputes yearColor.
    void setYear(const QString &value);
    QString unitNumber() const { return m_unitNumber; }
    void setUnitNumber(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);
    // Unit number of the truck, taken from the embedded truck record. It and the driver below can
    // be set, but are not part of what a save sends.
    QString truck() const { return m_truck; }
    void setTruck(const QString &value);
    QString driver() const { return m_driver; }
    void setDriver(const QString &value);
    QString customerId() const { return m_customerId.text(); }
    void setCustomerId(const QString &id);
    QString locationId() const { return m_locationId.text(); }
    void setLocationId(const QString &id);
    // Invalid when the loaded text was no ISO date and time, or when nothing has been set.
    QDateTime locationDate() const { return m_locationDate; }
    void setLocationDate(const QDateTime &value);
    QDate purchaseDate() const { return m_purchaseDate; }
    void setPurchaseDate(const QDate &value);
    // True for a new editor; after a load it holds what the reply says, with a missing value
    // counting as false.
    bool active() const { return m_active; }
    void setActive(bool value);
    int cargoHeight() const { return m_cargoHeight; }
    void setCargoHeight(int value);
    int cargoLength() const { return m_cargoLength; }
    void setCargoLength(int value);
    int cargoWidth() const { return m_cargoWidth; }
    void setCargoWidth(int value);
    int rearDoorHeight() const { return m_rearDoorHeight; }
    void setRearDoorHeight(int value);
    int rearDoorWidth() const { return m_rearDoorWidth; }
    void setRearDoorWidth(int value);
    int weightCapacity() const { return m_weightCapacity; }
    void setWeightCapacity(int value);
    QString rearDoorType() const { return m_rearDoorType; }
    void setRearDoorType(const QString &value);
    // This and the equipment flags after it belong to the trailer's dimension record and are
    // loaded and saved with the sizes above.
    bool platedTrailer() const { return m_platedTrailer; }
    void setPlatedTrailer(bool value);
    bool airRide() const { return m_airRide; }
    void setAirRide(bool value);
    bool dockHigh() const { return m_dockHigh; }
    void setDockHigh(bool value);
    bool liftGate() const { return m_liftGate; }
    void setLiftGate(bool value);
    bool loadBars() const { return m_loadBars; }
    void setLoadBars(bool value);
    bool palletJacks() const { return m_palletJacks; }
    void setPalletJacks(bool value);
    bool straps() const { return m_straps; }
    void setStraps(bool value);
    // "Red" when the trailer's age has reached the limit of the active highlight rule, otherwise
    // empty, unless setYearColor has put in something else.
    QString yearColor() const { return m_yearColor; }
    // Overrides the computed colour until the year changes or a record is loaded.
    void setYearColor(const QString &color);

    // The row values of both pick lists are what the matching text property stores; the row texts
    // are for display only.
    ComboBoxListModel *typesModel() const { return m_typesModel; }
    ComboBoxListModel *cargoTypesModel() const { return m_cargoTypesModel; }
    // Handed out as the base class, so these getters need the complete list types and are defined
    // in the source file. The four table getters further down return the exact type and can stay
    // inline.
    TableModel *inspectionsModel() const;
    TableModel *commentsModel() const;
    TableModel *filesModel() const;
    TableModel *chargesModel() const;
    TableModel *recurringChargesModel() const;
    HttpTableListModel *maintenanceTableModel() const { return m_maintenanceTableModel; }
    HttpTableListModel *engineHoursTableModel() const { return m_engineHoursTableModel; }
    HttpTableListModel *claimsTableModel() const { return m_claimsTableModel; }
    HttpTableListModel *accidentsTableModel() const { return m_accidentsTableModel; }
    // Points into this object, so the caller must not delete it or keep it longer than the editor.
    // A date set through it bypasses the setters here, and a save reads it back from the item.
    HighlightDateFieldItem *expirationDate() { return &m_expirationDate; }

    // Attach a claim or accident to the trailer, or detach it; delete the trailer's
    // own records. Ids that cannot name a record send nothing; a success reloads the
    // list that shows the record, a failure goes to error().
    Q_INVOKABLE void addAccident(const QString &accidentId);
    Q_INVOKABLE void addClaim(const QString &claimId);
    Q_INVOKABLE void deleteAccident(const QString &accidentId);
    // A charge belongs to this trailer, so there is no method to attach one. The same holds for
    // engine hours and inspections.
    Q_INVOKABLE void deleteCharge(const QString &id);
    Q_INVOKABLE void deleteClaim(const QString &claimId);
    Q_INVOKABLE void deleteEngineHours(const QString &id);
    Q_INVOKABLE void deleteInspection(const QString &id);
    // Takes the id of the maintenance record alone; the trailer's own id is not used.
    Q_INVOKABLE void deleteMaintenance(const QString &maintenanceId);
    // Concerns the recurring entry, but the charges list is handed to the action as well.
    Q_INVOKABLE void deleteRecurringCharge(const QString &id);
    // Asks the service for the charges that are due; one request at a time, failures silent.
    Q_INVOKABLE void createRecurringCharges();
    // The row counts in inspectionsModel as it stands at the time of the call. Take the name
    // before an action that reloads the list, since the row may hold another inspection
    // afterwards.
    Q_INVOKABLE QString inspectionFileName(int row) const;
    // The id names the inspection under the current trailer, so the editor must hold the trailer
    // the inspection belongs to.
    Q_INVOKABLE void viewInspection(const QString &id, const QString &fileName);
    // fileName is the local path the user chose.
    Q_INVOKABLE void downloadInspection(const QString &id, const QString &fileName);
    // The trailer's orders: a new filter the caller (the orders table) takes over.
    Q_INVOKABLE TableFilterModel *ordersFilterModel() const;

signals:
    // Sent by setYear and after each successful load. It also triggers the colour, so emit it only
    // once m_year holds the new text.
    void yearChanged(QString year);
    // May repeat the same colour, because each recalculation sends it.
    void yearColorChanged(QString color);
    // Passed on from the alert helper, which is asked to check after a successful load.
    void commentAlert(QString message);

protected slots:
    // The values arrive with the reply, after this has returned.
    void loadExisting() override;
    // Sends the same complete body for a new and for an existing trailer.
    void saveItem() override;
    // Binds the lists to the current itemId, so it has to run again whenever that id changes;
    // until then the lists would still refer to the earlier one.
    void updateChildModels() override;
    void setupFields() override;
    void setupTabs() override;
    // Fetches the numbers for the tabs with one request instead of loading each list.
    void loadCounters() override;

private:
    // Takes its input from m_year and the highlight rule, and changes nothing but m_yearColor.
    void applyYearColor();
    // Overwrites the members without emitting a signal. The caller has to announce the year
    // itself, as loadExisting does.
    void readRecord();
    // Reads members only, so the body reflects the editor at the moment of the call and later
    // edits do not enter a request already built.
    QVariantMap saveBody() const;
    // Common route of the actions that address trailers/<id>/<segment>/<id>. With attach false the
    // record is detached or deleted; table is the list to reload on success.
    void link(bool attach, const char *segment, const QString &id, HttpTableListModel *table);

    // Created in the constructor with this editor as parent and not replaced afterwards. The
    // CONSTANT properties rely on that: a new object put in later would go unnoticed by the page.
    ComboBoxListModel *m_typesModel = nullptr;
    ComboBoxListModel *m_cargoTypesModel = nullptr;
    HttpTableListModel *m_inspectionsModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    TrailerCommentsListModel *m_commentsModel = nullptr;
    HttpTableListModel *m_maintenanceTableModel = nullptr;
    HttpTableListModel *m_engineHoursTableModel = nullptr;
    HttpTableListModel *m_claimsTableModel = nullptr;
    HttpTableListModel *m_accidentsTableModel = nullptr;
    HttpTableListModel *m_chargesModel = nullptr;
    HttpTableListModel *m_recurringChargesModel = nullptr;
    // Kept as a member rather than made per call, so that repeated calls of createRecurringCharges
    // meet the same request.
    HttpRequest *m_recurringChargesRequest = nullptr;
    CommentsAllertPopupHelper *m_alertHelper = nullptr;
    // Held by value and destroyed with the editor, unlike the lists, which are children on the
    // heap.
    HighlightDateFieldItem m_expirationDate;

    // From here on come the values of the record. The initial values are those a new trailer
    // starts with.
    QString m_type;
    QString m_make;
    DB::ForeignKey m_ownerId;
    DB::ForeignKey m_lessorId;
    DB::ForeignKey m_lesseeId;
    QString m_vin;
    QString m_state;
    QString m_plate;
    QString m_maxTemperature;
    QString m_minTemperature;
    int m_weight = 0;
    // Text in both directions. Store it before emitting yearChanged, since the colour is computed
    // from this member and not from the signal's argument.
    QString m_year;
    QString m_unitNumber;
    QString m_comments;
    // Filled from the reply for display and absent from saveBody, like m_driver.
    QString m_truck;
    QString m_driver;
    DB::ForeignKey m_customerId;
    DB::ForeignKey m_locationId;
    QDateTime m_locationDate;
    QDate m_purchaseDate;
    // The one flag that starts as true, so a new trailer is active unless the user changes it.
    bool m_active = true;
    // The sizes, the door type and the flags down to m_straps form the "dimension" part of the
    // reply and of the saved body.
    int m_cargoHeight = 0;
    int m_cargoLength = 0;
    int m_cargoWidth = 0;
    int m_rearDoorHeight = 0;
    int m_rearDoorWidth = 0;
    int m_weightCapacity = 0;
    QString m_rearDoorType;
    bool m_platedTrailer = false;
    bool m_airRide = false;
    bool m_dockHigh = false;
    bool m_liftGate = false;
    bool m_loadBars = false;
    bool m_palletJacks = false;
    bool m_straps = false;
    // Derived and not part of the record: it is neither loaded nor saved.
    QString m_yearColor;
    // Has no property, since the page does not need it. readRecord sets it on each load, and a
    // save sends it only when valid, so the values go back under the id they were loaded with.
    DB::ForeignKey m_dimensionId;
};
