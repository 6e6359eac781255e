/*
 * Gives a form one object to bind to while a truck inspection is edited, with the inspected values
 * kept in two blocks of the same struct, m_own and m_linked. A write enters through a setter,
 * which hands the addressed member to a shared assign helper, and the form hears of it by signal,
 * dataChanged for the bulk of the properties. Type, driver, truck and the link have signals of
 * their own. The link id comes with the record, so the own block has to be read before the linked
 * one, and the child tables come last because they need the ids of both inspections. Saving takes
 * the own block through body(), while photos, photo comments and the signature are sent apart from
 * it by their own calls.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <array>

// Forward declarations are enough here because these classes appear only as pointers. The price is
// that nothing inline in this header may call into them or convert them to a base class, which
// decides which of the model getters below can have a body here.
class ComboBoxListModel;
class FilesListHttpModel;
class MultiComboBoxModel;
class TableModel;
class VehicleInspectionPhotosModel;

// A driver vehicle inspection report: a truck inspected when it is issued to a
// driver (Outbound) or when the driver returns it (Inbound). An Inbound inspection
// links to the Outbound one of the same hand-over and then carries, read-only,
// that inspection's values as a second half: every inspected value exists under
// its plain name (the record's own, edited and saved) and under the same name
// followed by "2" (the linked Outbound inspection's, never saved). The photos and
// files of both inspections are offered as four child tables. Lives at
// "vehicle-inspections/<id>"; enumerations travel as their key names.
class VehicleInspectionModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *keysModel READ keysModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *fuelGaugeModel READ fuelGaugeModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *defGaugeModel READ defGaugeModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *stickersModel READ stickersModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *stickersModel2 READ stickersModel2 CONSTANT)
    Q_PROPERTY(TableModel *filesOutboundModel READ filesOutboundModel CONSTANT)
    Q_PROPERTY(TableModel *filesInboundModel READ filesInboundModel CONSTANT)
    Q_PROPERTY(TableModel *photosOutboundModel READ photosOutboundModel CONSTANT)
    Q_PROPERTY(TableModel *photosInboundModel READ photosInboundModel CONSTANT)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY dataChanged)
    Q_PROPERTY(QString userId2 READ userId2 WRITE setUserId2 NOTIFY dataChanged)
    Q_PROPERTY(QString outboundInspectionId READ outboundInspectionId WRITE setOutboundInspectionId
                   NOTIFY outboundInspectionIdChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY driverChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY truckChanged)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(QDateTime date2 READ date2 WRITE setDate2 NOTIFY dataChanged)
    Q_PROPERTY(int miles READ miles WRITE setMiles NOTIFY dataChanged)
    Q_PROPERTY(int miles2 READ miles2 WRITE setMiles2 NOTIFY dataChanged)
    Q_PROPERTY(int nextOilChange READ nextOilChange WRITE setNextOilChange NOTIFY dataChanged)
    Q_PROPERTY(int nextOilChange2 READ nextOilChange2 WRITE setNextOilChange2 NOTIFY dataChanged)
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(uint key READ key WRITE setKey NOTIFY dataChanged)
    Q_PROPERTY(uint key2 READ key2 WRITE setKey2 NOTIFY dataChanged)
    Q_PROPERTY(Gauge fuelGauge READ fuelGauge WRITE setFuelGauge NOTIFY dataChanged)
    Q_PROPERTY(Gauge fuelGauge2 READ fuelGauge2 WRITE setFuelGauge2 NOTIFY dataChanged)
    Q_PROPERTY(Gauge defGauge READ defGauge WRITE setDefGauge NOTIFY dataChanged)
    Q_PROPERTY(Gauge defGauge2 READ defGauge2 WRITE setDefGauge2 NOTIFY dataChanged)
    Q_PROPERTY(QString driverEmail READ driverEmail NOTIFY driverInfoChanged)
    Q_PROPERTY(QString driverName READ driverName NOTIFY driverInfoChanged)
    Q_PROPERTY(QString inboundId READ inboundId NOTIFY dataChanged)
    // The check items with their comments, own half then linked half.
    Q_PROPERTY(bool oilLevel READ oilLevel WRITE setOilLevel NOTIFY dataChanged)
    Q_PROPERTY(QString oilLevelComment READ oilLevelComment WRITE setOilLevelComment NOTIFY dataChanged)
    Q_PROPERTY(bool oilLevel2 READ oilLevel2 WRITE setOilLevel2 NOTIFY dataChanged)
    Q_PROPERTY(QString oilLevelComment2 READ oilLevelComment2 WRITE setOilLevelComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool powerSteeringFluid READ powerSteeringFluid WRITE setPowerSteeringFluid NOTIFY dataChanged)
    Q_PROPERTY(QString powerSteeringFluidComment READ powerSteeringFluidComment WRITE setPowerSteeringFluidComment NOTIFY dataChanged)
    Q_PROPERTY(bool powerSteeringFluid2 READ powerSteeringFluid2 WRITE setPowerSteeringFluid2 NOTIFY dataChanged)
    Q_PROPERTY(QString powerSteeringFluidComment2 READ powerSteeringFluidComment2 WRITE setPowerSteeringFluidComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool waterCoolantLevel READ waterCoolantLevel WRITE setWaterCoolantLevel NOTIFY dataChanged)
    Q_PROPERTY(QString waterCoolantLevelComment READ waterCoolantLevelComment WRITE setWaterCoolantLevelComment NOTIFY dataChanged)
    Q_PROPERTY(bool waterCoolantLevel2 READ waterCoolantLevel2 WRITE setWaterCoolantLevel2 NOTIFY dataChanged)
    Q_PROPERTY(QString waterCoolantLevelComment2 READ waterCoolantLevelComment2 WRITE setWaterCoolantLevelComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool coolant READ coolant WRITE setCoolant NOTIFY dataChanged)
    Q_PROPERTY(QString coolantComment READ coolantComment WRITE setCoolantComment NOTIFY dataChanged)
    Q_PROPERTY(bool coolant2 READ coolant2 WRITE setCoolant2 NOTIFY dataChanged)
    Q_PROPERTY(QString coolantComment2 READ coolantComment2 WRITE setCoolantComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool headlamps READ headlamps WRITE setHeadlamps NOTIFY dataChanged)
    Q_PROPERTY(QString headlampsComment READ headlampsComment WRITE setHeadlampsComment NOTIFY dataChanged)
    Q_PROPERTY(bool headlamps2 READ headlamps2 WRITE setHeadlamps2 NOTIFY dataChanged)
    Q_PROPERTY(QString headlampsComment2 READ headlampsComment2 WRITE setHeadlampsComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool turnSignals READ turnSignals WRITE setTurnSignals NOTIFY dataChanged)
    Q_PROPERTY(QString turnSignalsComment READ turnSignalsComment WRITE setTurnSignalsComment NOTIFY dataChanged)
    Q_PROPERTY(bool turnSignals2 READ turnSignals2 WRITE setTurnSignals2 NOTIFY dataChanged)
    Q_PROPERTY(QString turnSignalsComment2 READ turnSignalsComment2 WRITE setTurnSignalsComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool clearanceLights READ clearanceLights WRITE setClearanceLights NOTIFY dataChanged)
    Q_PROPERTY(QString clearanceLightsComment READ clearanceLightsComment WRITE setClearanceLightsComment NOTIFY dataChanged)
    Q_PROPERTY(bool clearanceLights2 READ clearanceLights2 WRITE setClearanceLights2 NOTIFY dataChanged)
    Q_PROPERTY(QString clearanceLightsComment2 READ clearanceLightsComment2 WRITE setClearanceLightsComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool brakeLights READ brakeLights WRITE setBrakeLights NOTIFY dataChanged)
    Q_PROPERTY(QString brakeLightsComment READ brakeLightsComment WRITE setBrakeLightsComment NOTIFY dataChanged)
    Q_PROPERTY(bool brakeLights2 READ brakeLights2 WRITE setBrakeLights2 NOTIFY dataChanged)
    Q_PROPERTY(QString brakeLightsComment2 READ brakeLightsComment2 WRITE setBrakeLightsComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool backupLights READ backupLights WRITE setBackupLights NOTIFY dataChanged)
    Q_PROPERTY(QString backupLightsComment READ backupLightsComment WRITE setBackupLightsComment NOTIFY dataChanged)
    Q_PROPERTY(bool backupLights2 READ backupLights2 WRITE setBackupLights2 NOTIFY dataChanged)
    Q_PROPERTY(QString backupLightsComment2 READ backupLightsComment2 WRITE setBackupLightsComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool glassMirror READ glassMirror WRITE setGlassMirror NOTIFY dataChanged)
    Q_PROPERTY(QString glassMirrorComment READ glassMirrorComment WRITE setGlassMirrorComment NOTIFY dataChanged)
    Q_PROPERTY(bool glassMirror2 READ glassMirror2 WRITE setGlassMirror2 NOTIFY dataChanged)
    Q_PROPERTY(QString glassMirrorComment2 READ glassMirrorComment2 WRITE setGlassMirrorComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool beltsHoses READ beltsHoses WRITE setBeltsHoses NOTIFY dataChanged)
    Q_PROPERTY(QString beltsHosesComment READ beltsHosesComment WRITE setBeltsHosesComment NOTIFY dataChanged)
    Q_PROPERTY(bool beltsHoses2 READ beltsHoses2 WRITE setBeltsHoses2 NOTIFY dataChanged)
    Q_PROPERTY(QString beltsHosesComment2 READ beltsHosesComment2 WRITE setBeltsHosesComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool dashCam READ dashCam WRITE setDashCam NOTIFY dataChanged)
    Q_PROPERTY(QString dashCamComment READ dashCamComment WRITE setDashCamComment NOTIFY dataChanged)
    Q_PROPERTY(bool dashCam2 READ dashCam2 WRITE setDashCam2 NOTIFY dataChanged)
    Q_PROPERTY(QString dashCamComment2 READ dashCamComment2 WRITE setDashCamComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool mattresses READ mattresses WRITE setMattresses NOTIFY dataChanged)
    Q_PROPERTY(QString mattressesComment READ mattressesComment WRITE setMattressesComment NOTIFY dataChanged)
    Q_PROPERTY(bool mattresses2 READ mattresses2 WRITE setMattresses2 NOTIFY dataChanged)
    Q_PROPERTY(QString mattressesComment2 READ mattressesComment2 WRITE setMattressesComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool transponder READ transponder WRITE setTransponder NOTIFY dataChanged)
    Q_PROPERTY(QString transponderComment READ transponderComment WRITE setTransponderComment NOTIFY dataChanged)
    Q_PROPERTY(bool transponder2 READ transponder2 WRITE setTransponder2 NOTIFY dataChanged)
    Q_PROPERTY(QString transponderComment2 READ transponderComment2 WRITE setTransponderComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool defroster READ defroster WRITE setDefroster NOTIFY dataChanged)
    Q_PROPERTY(QString defrosterComment READ defrosterComment WRITE setDefrosterComment NOTIFY dataChanged)
    Q_PROPERTY(bool defroster2 READ defroster2 WRITE setDefroster2 NOTIFY dataChanged)
    Q_PROPERTY(QString defrosterComment2 READ defrosterComment2 WRITE setDefrosterComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool wipers READ wipers WRITE setWipers NOTIFY dataChanged)
    Q_PROPERTY(QString wipersComment READ wipersComment WRITE setWipersComment NOTIFY dataChanged)
    Q_PROPERTY(bool wipers2 READ wipers2 WRITE setWipers2 NOTIFY dataChanged)
    Q_PROPERTY(QString wipersComment2 READ wipersComment2 WRITE setWipersComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool fireExtinguisher READ fireExtinguisher WRITE setFireExtinguisher NOTIFY dataChanged)
    Q_PROPERTY(QString fireExtinguisherComment READ fireExtinguisherComment WRITE setFireExtinguisherComment NOTIFY dataChanged)
    Q_PROPERTY(bool fireExtinguisher2 READ fireExtinguisher2 WRITE setFireExtinguisher2 NOTIFY dataChanged)
    Q_PROPERTY(QString fireExtinguisherComment2 READ fireExtinguisherComment2 WRITE setFireExtinguisherComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool emergencyReflectors READ emergencyReflectors WRITE setEmergencyReflectors NOTIFY dataChanged)
    Q_PROPERTY(QString emergencyReflectorsComment READ emergencyReflectorsComment WRITE setEmergencyReflectorsComment NOTIFY dataChanged)
    Q_PROPERTY(bool emergencyReflectors2 READ emergencyReflectors2 WRITE setEmergencyReflectors2 NOTIFY dataChanged)
    Q_PROPERTY(QString emergencyReflectorsComment2 READ emergencyReflectorsComment2 WRITE setEmergencyReflectorsComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool towingHooks READ towingHooks WRITE setTowingHooks NOTIFY dataChanged)
    Q_PROPERTY(QString towingHooksComment READ towingHooksComment WRITE setTowingHooksComment NOTIFY dataChanged)
    Q_PROPERTY(bool towingHooks2 READ towingHooks2 WRITE setTowingHooks2 NOTIFY dataChanged)
    Q_PROPERTY(QString towingHooksComment2 READ towingHooksComment2 WRITE setTowingHooksComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool gauges READ gauges WRITE setGauges NOTIFY dataChanged)
    Q_PROPERTY(QString gaugesComment READ gaugesComment WRITE setGaugesComment NOTIFY dataChanged)
    Q_PROPERTY(bool gauges2 READ gauges2 WRITE setGauges2 NOTIFY dataChanged)
    Q_PROPERTY(QString gaugesComment2 READ gaugesComment2 WRITE setGaugesComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool seatbelts READ seatbelts WRITE setSeatbelts NOTIFY dataChanged)
    Q_PROPERTY(QString seatbeltsComment READ seatbeltsComment WRITE setSeatbeltsComment NOTIFY dataChanged)
    Q_PROPERTY(bool seatbelts2 READ seatbelts2 WRITE setSeatbelts2 NOTIFY dataChanged)
    Q_PROPERTY(QString seatbeltsComment2 READ seatbeltsComment2 WRITE setSeatbeltsComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool radio READ radio WRITE setRadio NOTIFY dataChanged)
    Q_PROPERTY(QString radioComment READ radioComment WRITE setRadioComment NOTIFY dataChanged)
    Q_PROPERTY(bool radio2 READ radio2 WRITE setRadio2 NOTIFY dataChanged)
    Q_PROPERTY(QString radioComment2 READ radioComment2 WRITE setRadioComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool registrationInsurance READ registrationInsurance WRITE setRegistrationInsurance NOTIFY dataChanged)
    Q_PROPERTY(QString registrationInsuranceComment READ registrationInsuranceComment WRITE setRegistrationInsuranceComment NOTIFY dataChanged)
    Q_PROPERTY(bool registrationInsurance2 READ registrationInsurance2 WRITE setRegistrationInsurance2 NOTIFY dataChanged)
    Q_PROPERTY(QString registrationInsuranceComment2 READ registrationInsuranceComment2 WRITE setRegistrationInsuranceComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool hornCityAir READ hornCityAir WRITE setHornCityAir NOTIFY dataChanged)
    Q_PROPERTY(QString hornCityAirComment READ hornCityAirComment WRITE setHornCityAirComment NOTIFY dataChanged)
    Q_PROPERTY(bool hornCityAir2 READ hornCityAir2 WRITE setHornCityAir2 NOTIFY dataChanged)
    Q_PROPERTY(QString hornCityAirComment2 READ hornCityAirComment2 WRITE setHornCityAirComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool cleanInterior READ cleanInterior WRITE setCleanInterior NOTIFY dataChanged)
    Q_PROPERTY(QString cleanInteriorComment READ cleanInteriorComment WRITE setCleanInteriorComment NOTIFY dataChanged)
    Q_PROPERTY(bool cleanInterior2 READ cleanInterior2 WRITE setCleanInterior2 NOTIFY dataChanged)
    Q_PROPERTY(QString cleanInteriorComment2 READ cleanInteriorComment2 WRITE setCleanInteriorComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool chains READ chains WRITE setChains NOTIFY dataChanged)
    Q_PROPERTY(QString chainsComment READ chainsComment WRITE setChainsComment NOTIFY dataChanged)
    Q_PROPERTY(bool chains2 READ chains2 WRITE setChains2 NOTIFY dataChanged)
    Q_PROPERTY(QString chainsComment2 READ chainsComment2 WRITE setChainsComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool straps READ straps WRITE setStraps NOTIFY dataChanged)
    Q_PROPERTY(QString strapsComment READ strapsComment WRITE setStrapsComment NOTIFY dataChanged)
    Q_PROPERTY(bool straps2 READ straps2 WRITE setStraps2 NOTIFY dataChanged)
    Q_PROPERTY(QString strapsComment2 READ strapsComment2 WRITE setStrapsComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool extraCoolant READ extraCoolant WRITE setExtraCoolant NOTIFY dataChanged)
    Q_PROPERTY(QString extraCoolantComment READ extraCoolantComment WRITE setExtraCoolantComment NOTIFY dataChanged)
    Q_PROPERTY(bool extraCoolant2 READ extraCoolant2 WRITE setExtraCoolant2 NOTIFY dataChanged)
    Q_PROPERTY(QString extraCoolantComment2 READ extraCoolantComment2 WRITE setExtraCoolantComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool extraOil READ extraOil WRITE setExtraOil NOTIFY dataChanged)
    Q_PROPERTY(QString extraOilComment READ extraOilComment WRITE setExtraOilComment NOTIFY dataChanged)
    Q_PROPERTY(bool extraOil2 READ extraOil2 WRITE setExtraOil2 NOTIFY dataChanged)
    Q_PROPERTY(QString extraOilComment2 READ extraOilComment2 WRITE setExtraOilComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool powerInverter READ powerInverter WRITE setPowerInverter NOTIFY dataChanged)
    Q_PROPERTY(QString powerInverterComment READ powerInverterComment WRITE setPowerInverterComment NOTIFY dataChanged)
    Q_PROPERTY(bool powerInverter2 READ powerInverter2 WRITE setPowerInverter2 NOTIFY dataChanged)
    Q_PROPERTY(QString powerInverterComment2 READ powerInverterComment2 WRITE setPowerInverterComment2 NOTIFY dataChanged)
    Q_PROPERTY(bool tires READ tires WRITE setTires NOTIFY dataChanged)
    Q_PROPERTY(QString tiresComment READ tiresComment WRITE setTiresComment NOTIFY dataChanged)
    Q_PROPERTY(bool tires2 READ tires2 WRITE setTires2 NOTIFY dataChanged)
    Q_PROPERTY(QString tiresComment2 READ tiresComment2 WRITE setTiresComment2 NOTIFY dataChanged)

public:
    // The direction of the hand-over, which also names the child tables: outbound and inbound
    // tables follow this enumeration and not the own or linked half. An Inbound record therefore
    // has its own photos in the inbound table and those of its linked inspection in the outbound
    // one.
    enum class Type {
        // No direction chosen yet, the value a new model starts with. ownPhotos() gives null for
        // it, so code that works on the record's photo table has to test the pointer first.
        None = 0,
        // The first half of a hand-over. Such a record can be the target of another record's
        // outboundInspectionId.
        Outbound = 1,
        // The second half of a hand-over, the kind that fills the properties ending in "2" from
        // the inspection it links to.
        Inbound = 2,
    };
    // Q_ENUM makes the key names readable at run time, and those names are what travels to and
    // from the server. Renaming an enumerator therefore changes the data format, although the code
    // would still compile; the same holds for the other two enumerations.
    Q_ENUM(Type)

    enum class Gauge {
        // Zero means that no reading was given. It is shown as a single blank, so it must not be
        // taken for an empty tank: the scale has no value for that, and its lowest real reading is
        // one eighth.
        None = 0,
        // From here on the number is the count of eighths, so the value n stands for n/8. Quarter
        // is 2 because 2/8 is a quarter, and ThreeQuarters is 6 because 6/8 is three quarters.
        // Keep the values consecutive, since gaugeText() is defined on the plain numbers 0 to 8.
        OneEighth = 1,
        Quarter = 2,
        ThreeEighths = 3,
        Half = 4,
        FiveEighths = 5,
        ThreeQuarters = 6,
        SevenEighths = 7,
        // Eight eighths, the top of the scale. It is shown as a word and not as "8/8", and the
        // next number, 9, already gives an empty text.
        Full = 8,
    };
    // Key names and shown texts are two different vocabularies for a gauge. The key name "Half" is
    // understood by gaugeFromText(), whereas a shown text such as "1/8" is not a key name and
    // gives -1.
    Q_ENUM(Gauge)

    // The inspection stickers on the truck; there is no sticker 2.
    enum class StickerType {
        // Zero is a real sticker here, unlike in Type and Gauge where it means None. A test for
        // "not zero" would lose this one, and a failed lookup has to be told by some value other
        // than 0.
        AI = 0,
        ELD = 1,
        // The numbering jumps from 1 to 3, so these values cannot serve as row numbers: in a list
        // of the four stickers in this order, HUT stands in row 2 but has the value 3. Loops from
        // 0 to the last value would also meet the number 2, which has no key name.
        HUT = 3,
        IFTA = 4,
    };
    Q_ENUM(StickerType)

    static constexpr int kItemCount = 31;
    // The JSON keys (and property names) of the check items, in page order; each
    // comment's key is the item's followed by "Comment".
    static const std::array<const char *, kItemCount> kItems;

    // The usual QObject parent rule applies: with a parent the model is deleted along with it,
    // without one the creator has to delete it. The explicit keyword keeps a plain QObject pointer
    // from turning into an inspection model by an implicit conversion.
    explicit VehicleInspectionModel(QObject *parent = nullptr);
    ~VehicleInspectionModel() override;

    // The shown text of a value; empty for a value outside the enumeration.
    static QString typeText(int value);
    // " ", "1/8" ... "7/8", "Full" for 0 to 8; empty for any other value.
    static QString gaugeText(int value);
    // The value of a key name of Gauge ("Half" gives 4); -1 for anything else.
    static int gaugeFromText(const QString &text);

    // Exposed as a CONSTANT property, so a binding may read the pointer once and is never told of
    // a new one. The list can change its contents, but the object behind it has to stay the same
    // for the life of this model. The body cannot stand here, because turning ComboBoxListModel
    // into QAbstractListModel needs the full class.
    QAbstractListModel *typeModel() const;
    QAbstractListModel *keysModel() const;
    // The fuel and DEF lists are two separate objects, although both fields hold the same Gauge
    // type. A change to the entries of one does not show up in the other.
    QAbstractListModel *fuelGaugeModel() const;
    QAbstractListModel *defGaugeModel() const;
    // The chosen stickers live in this list model and in no field of Half. Copying or resetting a
    // Half therefore leaves them untouched, and readHalf(), which receives just a row and a Half,
    // cannot fill them: whoever reads a record has to set the stickers as a separate step. Member
    // and return type are the same class, which is why this getter can be inline.
    MultiComboBoxModel *stickersModel() const { return m_stickersModel; }
    // The stickers of the linked inspection. As they are not part of m_linked, clearing the link
    // takes two steps, one for the half and one for this list, or the stickers of the former
    // inspection would stay on show.
    MultiComboBoxModel *stickersModel2() const { return m_stickersModel2; }
    // The four tables are handed out as their common base TableModel, while the class itself keeps
    // the concrete types for its own calls. Being CONSTANT, they are bound to another inspection
    // in place and are not replaced by new objects when the record or the link changes.
    TableModel *filesOutboundModel() const;
    TableModel *filesInboundModel() const;
    // The split is by direction. For an Inbound record 12 that links to Outbound record 7, this
    // table shows the photos of 7 and photosInboundModel() those of 12.
    TableModel *photosOutboundModel() const;
    TableModel *photosInboundModel() const;

    // Ids: "" and texts reading as 0 leave no record.
    QString userId() const { return m_own.userId.text(); }
    // Ids go through assignIdField and not assignField because the property is text and the member
    // a DB::ForeignKey, so the value has to be converted first. An id that arrives as "0" ends up
    // as unset, just like an empty text.
    void setUserId(const QString &value) { assignIdField(m_own.userId, value); }
    QString userId2() const { return m_linked.userId.text(); }
    // Writes to the "2" properties use the same helpers and the same signal as own ones, so the
    // form shows them at once. They stay local: body() leaves this half out, and the next read of
    // a linked inspection fills the half again.
    void setUserId2(const QString &value) { assignIdField(m_linked.userId, value); }
    QString outboundInspectionId() const { return m_outboundInspectionId.text(); }
    // Links the Outbound inspection: a valid id loads it (its truck, driver and
    // values), an empty one clears truck, driver and the linked half. Every
    // write, an unchanged one too, binds the child tables anew.
    void setOutboundInspectionId(const QString &value);
    // Unset gives an empty text. That emptiness is what updateDriverId() depends on: it fills the
    // driver only while there is none, so a driver already chosen is not overwritten by picking a
    // truck.
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &value);
    // Truck and driver are held once, outside the two halves, because both inspections of a
    // hand-over share them. That is why there is no truckId2, and why linking or unlinking an
    // Outbound inspection also changes this value.
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &value);
    // A default-built Half holds a null QDateTime, so date() is invalid until a load or a write
    // has set it. Test isValid() before formatting or comparing.
    QDateTime date() const { return m_own.date; }
    void setDate(const QDateTime &value) { assignField(m_own.date, value); }
    // Invalid while no Outbound inspection is linked, which is the easiest sign in the linked half
    // that there is nothing to show: the numbers and checks merely read as 0 and false, which
    // could also be real values.
    QDateTime date2() const { return m_linked.date; }
    void setDate2(const QDateTime &value) { assignField(m_linked.date, value); }
    // A plain int without a separate "not entered" state: a new record and one with a true reading
    // of 0 look alike here. Any rule that asks for a reading has to treat 0 as missing on its own
    // account.
    int miles() const { return m_own.miles; }
    void setMiles(int value) { assignField(m_own.miles, value); }
    int miles2() const { return m_linked.miles; }
    void setMiles2(int value) { assignField(m_linked.miles, value); }
    // Held as a number like miles and not as a QDateTime, with 0 as its starting value and the
    // same lack of an "unset" mark.
    int nextOilChange() const { return m_own.nextOilChange; }
    void setNextOilChange(int value) { assignField(m_own.nextOilChange, value); }
    int nextOilChange2() const { return m_linked.nextOilChange; }
    void setNextOilChange2(int value) { assignField(m_linked.nextOilChange, value); }
    // Change the type before setting the link and not after it. Writing Inbound and then outbound
    // id 7 leaves the record linked to 7; in the opposite order the change of type takes the link
    // away again.
    Type type() const { return m_type; }
    // A change of type unlinks the Outbound inspection.
    void setType(Type value);
    // Unsigned and 0 at the start. Negative marks such as -1 for "none" cannot be used here,
    // because they would turn into a very large number.
    uint key() const { return m_own.key; }
    void setKey(uint value) { assignField(m_own.key, value); }
    uint key2() const { return m_linked.key; }
    void setKey2(uint value) { assignField(m_linked.key, value); }
    // Starts as Gauge::None. The property has the enum type itself, so QML compares it with the
    // enumerators, while gaugeText() takes an int so that it can also answer for a number outside
    // the range.
    Gauge fuelGauge() const { return m_own.fuelGauge; }
    void setFuelGauge(Gauge value) { assignField(m_own.fuelGauge, value); }
    Gauge fuelGauge2() const { return m_linked.fuelGauge; }
    void setFuelGauge2(Gauge value) { assignField(m_linked.fuelGauge, value); }
    // Independent of the fuel reading, though both use the same eighths: a write here leaves
    // fuelGauge as it was, and each has its own field in Half.
    Gauge defGauge() const { return m_own.defGauge; }
    void setDefGauge(Gauge value) { assignField(m_own.defGauge, value); }
    Gauge defGauge2() const { return m_linked.defGauge; }
    void setDefGauge2(Gauge value) { assignField(m_linked.defGauge, value); }
    // Has no setter as a property, because e-mail and name belong together: updateDriverInfo()
    // takes both at once and emits one signal for the pair, so a page does not see a new address
    // beside an old name.
    QString driverEmail() const { return m_driverEmail; }
    QString driverName() const { return m_driverName; }
    // Read-only for the form, and announced by the general dataChanged. Code in this class that
    // changes m_inboundId has to emit that signal itself, or bindings keep the old id.
    QString inboundId() const { return m_inboundId; }

    // From here on every check item repeats one pattern of eight accessors around a single literal
    // index: getter and setter for the check and its comment, first on m_own and then on m_linked.
    // The index has to be the same in all eight. With 0 typed in seven places and 1 in the eighth,
    // the code would still compile, but one property would show or change the value of power
    // steering.
    bool oilLevel() const { return m_own.checks[0]; }
    void setOilLevel(bool value) { assignField(m_own.checks[0], value); }
    QString oilLevelComment() const { return m_own.comments[0]; }
    // Check and comment are stored independently. Clearing a check leaves its comment in place,
    // and a comment can be given for an item in either state, so neither setter has to be called
    // before the other.
    void setOilLevelComment(const QString &value) { assignField(m_own.comments[0], value); }
    bool oilLevel2() const { return m_linked.checks[0]; }
    void setOilLevel2(bool value) { assignField(m_linked.checks[0], value); }
    QString oilLevelComment2() const { return m_linked.comments[0]; }
    void setOilLevelComment2(const QString &value) { assignField(m_linked.comments[0], value); }
    bool powerSteeringFluid() const { return m_own.checks[1]; }
    void setPowerSteeringFluid(bool value) { assignField(m_own.checks[1], value); }
    QString powerSteeringFluidComment() const { return m_own.comments[1]; }
    void setPowerSteeringFluidComment(const QString &value) { assignField(m_own.comments[1], value); }
    bool powerSteeringFluid2() const { return m_linked.checks[1]; }
    void setPowerSteeringFluid2(bool value) { assignField(m_linked.checks[1], value); }
    QString powerSteeringFluidComment2() const { return m_linked.comments[1]; }
    void setPowerSteeringFluidComment2(const QString &value) { assignField(m_linked.comments[1], value); }
    // Item 2, not to be mixed up with coolant at 3 and extraCoolant at 27. The three are separate
    // checks with separate comments, and writing one leaves the others alone.
    bool waterCoolantLevel() const { return m_own.checks[2]; }
    void setWaterCoolantLevel(bool value) { assignField(m_own.checks[2], value); }
    QString waterCoolantLevelComment() const { return m_own.comments[2]; }
    void setWaterCoolantLevelComment(const QString &value) { assignField(m_own.comments[2], value); }
    bool waterCoolantLevel2() const { return m_linked.checks[2]; }
    void setWaterCoolantLevel2(bool value) { assignField(m_linked.checks[2], value); }
    QString waterCoolantLevelComment2() const { return m_linked.comments[2]; }
    void setWaterCoolantLevelComment2(const QString &value) { assignField(m_linked.comments[2], value); }
    bool coolant() const { return m_own.checks[3]; }
    void setCoolant(bool value) { assignField(m_own.checks[3], value); }
    QString coolantComment() const { return m_own.comments[3]; }
    void setCoolantComment(const QString &value) { assignField(m_own.comments[3], value); }
    bool coolant2() const { return m_linked.checks[3]; }
    void setCoolant2(bool value) { assignField(m_linked.checks[3], value); }
    QString coolantComment2() const { return m_linked.comments[3]; }
    void setCoolantComment2(const QString &value) { assignField(m_linked.comments[3], value); }
    // The lights take the consecutive indexes 4 to 8: headlamps, turn signals, clearance, brake
    // and backup lights. Moving one of them means changing its eight accessors and its place in
    // kItems together.
    bool headlamps() const { return m_own.checks[4]; }
    void setHeadlamps(bool value) { assignField(m_own.checks[4], value); }
    QString headlampsComment() const { return m_own.comments[4]; }
    void setHeadlampsComment(const QString &value) { assignField(m_own.comments[4], value); }
    bool headlamps2() const { return m_linked.checks[4]; }
    void setHeadlamps2(bool value) { assignField(m_linked.checks[4], value); }
    QString headlampsComment2() const { return m_linked.comments[4]; }
    void setHeadlampsComment2(const QString &value) { assignField(m_linked.comments[4], value); }
    bool turnSignals() const { return m_own.checks[5]; }
    void setTurnSignals(bool value) { assignField(m_own.checks[5], value); }
    QString turnSignalsComment() const { return m_own.comments[5]; }
    void setTurnSignalsComment(const QString &value) { assignField(m_own.comments[5], value); }
    bool turnSignals2() const { return m_linked.checks[5]; }
    void setTurnSignals2(bool value) { assignField(m_linked.checks[5], value); }
    QString turnSignalsComment2() const { return m_linked.comments[5]; }
    void setTurnSignalsComment2(const QString &value) { assignField(m_linked.comments[5], value); }
    bool clearanceLights() const { return m_own.checks[6]; }
    void setClearanceLights(bool value) { assignField(m_own.checks[6], value); }
    QString clearanceLightsComment() const { return m_own.comments[6]; }
    void setClearanceLightsComment(const QString &value) { assignField(m_own.comments[6], value); }
    bool clearanceLights2() const { return m_linked.checks[6]; }
    void setClearanceLights2(bool value) { assignField(m_linked.checks[6], value); }
    QString clearanceLightsComment2() const { return m_linked.comments[6]; }
    void setClearanceLightsComment2(const QString &value) { assignField(m_linked.comments[6], value); }
    bool brakeLights() const { return m_own.checks[7]; }
    void setBrakeLights(bool value) { assignField(m_own.checks[7], value); }
    QString brakeLightsComment() const { return m_own.comments[7]; }
    void setBrakeLightsComment(const QString &value) { assignField(m_own.comments[7], value); }
    bool brakeLights2() const { return m_linked.checks[7]; }
    void setBrakeLights2(bool value) { assignField(m_linked.checks[7], value); }
    QString brakeLightsComment2() const { return m_linked.comments[7]; }
    void setBrakeLightsComment2(const QString &value) { assignField(m_linked.comments[7], value); }
    bool backupLights() const { return m_own.checks[8]; }
    void setBackupLights(bool value) { assignField(m_own.checks[8], value); }
    QString backupLightsComment() const { return m_own.comments[8]; }
    void setBackupLightsComment(const QString &value) { assignField(m_own.comments[8], value); }
    bool backupLights2() const { return m_linked.checks[8]; }
    void setBackupLights2(bool value) { assignField(m_linked.checks[8], value); }
    QString backupLightsComment2() const { return m_linked.comments[8]; }
    void setBackupLightsComment2(const QString &value) { assignField(m_linked.comments[8], value); }
    bool glassMirror() const { return m_own.checks[9]; }
    void setGlassMirror(bool value) { assignField(m_own.checks[9], value); }
    QString glassMirrorComment() const { return m_own.comments[9]; }
    void setGlassMirrorComment(const QString &value) { assignField(m_own.comments[9], value); }
    bool glassMirror2() const { return m_linked.checks[9]; }
    void setGlassMirror2(bool value) { assignField(m_linked.checks[9], value); }
    QString glassMirrorComment2() const { return m_linked.comments[9]; }
    void setGlassMirrorComment2(const QString &value) { assignField(m_linked.comments[9], value); }
    bool beltsHoses() const { return m_own.checks[10]; }
    void setBeltsHoses(bool value) { assignField(m_own.checks[10], value); }
    QString beltsHosesComment() const { return m_own.comments[10]; }
    void setBeltsHosesComment(const QString &value) { assignField(m_own.comments[10], value); }
    bool beltsHoses2() const { return m_linked.checks[10]; }
    void setBeltsHoses2(bool value) { assignField(m_linked.checks[10], value); }
    QString beltsHosesComment2() const { return m_linked.comments[10]; }
    void setBeltsHosesComment2(const QString &value) { assignField(m_linked.comments[10], value); }
    // Positions are spelled out as numbers and not looked up by name, so inserting a new item in
    // front of this one would shift dashCam from 11 to 12, and every later literal with it.
    // Appending at the end avoids that renumbering.
    bool dashCam() const { return m_own.checks[11]; }
    void setDashCam(bool value) { assignField(m_own.checks[11], value); }
    QString dashCamComment() const { return m_own.comments[11]; }
    void setDashCamComment(const QString &value) { assignField(m_own.comments[11], value); }
    bool dashCam2() const { return m_linked.checks[11]; }
    void setDashCam2(bool value) { assignField(m_linked.checks[11], value); }
    QString dashCamComment2() const { return m_linked.comments[11]; }
    void setDashCamComment2(const QString &value) { assignField(m_linked.comments[11], value); }
    bool mattresses() const { return m_own.checks[12]; }
    void setMattresses(bool value) { assignField(m_own.checks[12], value); }
    QString mattressesComment() const { return m_own.comments[12]; }
    void setMattressesComment(const QString &value) { assignField(m_own.comments[12], value); }
    bool mattresses2() const { return m_linked.checks[12]; }
    void setMattresses2(bool value) { assignField(m_linked.checks[12], value); }
    QString mattressesComment2() const { return m_linked.comments[12]; }
    void setMattressesComment2(const QString &value) { assignField(m_linked.comments[12], value); }
    bool transponder() const { return m_own.checks[13]; }
    void setTransponder(bool value) { assignField(m_own.checks[13], value); }
    QString transponderComment() const { return m_own.comments[13]; }
    void setTransponderComment(const QString &value) { assignField(m_own.comments[13], value); }
    bool transponder2() const { return m_linked.checks[13]; }
    void setTransponder2(bool value) { assignField(m_linked.checks[13], value); }
    QString transponderComment2() const { return m_linked.comments[13]; }
    void setTransponderComment2(const QString &value) { assignField(m_linked.comments[13], value); }
    bool defroster() const { return m_own.checks[14]; }
    void setDefroster(bool value) { assignField(m_own.checks[14], value); }
    QString defrosterComment() const { return m_own.comments[14]; }
    void setDefrosterComment(const QString &value) { assignField(m_own.comments[14], value); }
    bool defroster2() const { return m_linked.checks[14]; }
    void setDefroster2(bool value) { assignField(m_linked.checks[14], value); }
    QString defrosterComment2() const { return m_linked.comments[14]; }
    void setDefrosterComment2(const QString &value) { assignField(m_linked.comments[14], value); }
    bool wipers() const { return m_own.checks[15]; }
    void setWipers(bool value) { assignField(m_own.checks[15], value); }
    QString wipersComment() const { return m_own.comments[15]; }
    void setWipersComment(const QString &value) { assignField(m_own.comments[15], value); }
    bool wipers2() const { return m_linked.checks[15]; }
    void setWipers2(bool value) { assignField(m_linked.checks[15], value); }
    QString wipersComment2() const { return m_linked.comments[15]; }
    void setWipersComment2(const QString &value) { assignField(m_linked.comments[15], value); }
    bool fireExtinguisher() const { return m_own.checks[16]; }
    void setFireExtinguisher(bool value) { assignField(m_own.checks[16], value); }
    QString fireExtinguisherComment() const { return m_own.comments[16]; }
    void setFireExtinguisherComment(const QString &value) { assignField(m_own.comments[16], value); }
    bool fireExtinguisher2() const { return m_linked.checks[16]; }
    void setFireExtinguisher2(bool value) { assignField(m_linked.checks[16], value); }
    QString fireExtinguisherComment2() const { return m_linked.comments[16]; }
    void setFireExtinguisherComment2(const QString &value) { assignField(m_linked.comments[16], value); }
    bool emergencyReflectors() const { return m_own.checks[17]; }
    void setEmergencyReflectors(bool value) { assignField(m_own.checks[17], value); }
    QString emergencyReflectorsComment() const { return m_own.comments[17]; }
    void setEmergencyReflectorsComment(const QString &value) { assignField(m_own.comments[17], value); }
    bool emergencyReflectors2() const { return m_linked.checks[17]; }
    void setEmergencyReflectors2(bool value) { assignField(m_linked.checks[17], value); }
    QString emergencyReflectorsComment2() const { return m_linked.comments[17]; }
    void setEmergencyReflectorsComment2(const QString &value) { assignField(m_linked.comments[17], value); }
    bool towingHooks() const { return m_own.checks[18]; }
    void setTowingHooks(bool value) { assignField(m_own.checks[18], value); }
    QString towingHooksComment() const { return m_own.comments[18]; }
    void setTowingHooksComment(const QString &value) { assignField(m_own.comments[18], value); }
    bool towingHooks2() const { return m_linked.checks[18]; }
    void setTowingHooks2(bool value) { assignField(m_linked.checks[18], value); }
    QString towingHooksComment2() const { return m_linked.comments[18]; }
    void setTowingHooksComment2(const QString &value) { assignField(m_linked.comments[18], value); }
    // Despite the similar name this is a yes/no check with a comment and has nothing to do with
    // the Gauge enumeration. The readings in eighths are fuelGauge and defGauge, which are kept
    // outside the checks array.
    bool gauges() const { return m_own.checks[19]; }
    void setGauges(bool value) { assignField(m_own.checks[19], value); }
    QString gaugesComment() const { return m_own.comments[19]; }
    void setGaugesComment(const QString &value) { assignField(m_own.comments[19], value); }
    bool gauges2() const { return m_linked.checks[19]; }
    void setGauges2(bool value) { assignField(m_linked.checks[19], value); }
    QString gaugesComment2() const { return m_linked.comments[19]; }
    void setGaugesComment2(const QString &value) { assignField(m_linked.comments[19], value); }
    bool seatbelts() const { return m_own.checks[20]; }
    void setSeatbelts(bool value) { assignField(m_own.checks[20], value); }
    QString seatbeltsComment() const { return m_own.comments[20]; }
    void setSeatbeltsComment(const QString &value) { assignField(m_own.comments[20], value); }
    bool seatbelts2() const { return m_linked.checks[20]; }
    void setSeatbelts2(bool value) { assignField(m_linked.checks[20], value); }
    QString seatbeltsComment2() const { return m_linked.comments[20]; }
    void setSeatbeltsComment2(const QString &value) { assignField(m_linked.comments[20], value); }
    bool radio() const { return m_own.checks[21]; }
    void setRadio(bool value) { assignField(m_own.checks[21], value); }
    QString radioComment() const { return m_own.comments[21]; }
    void setRadioComment(const QString &value) { assignField(m_own.comments[21], value); }
    bool radio2() const { return m_linked.checks[21]; }
    void setRadio2(bool value) { assignField(m_linked.checks[21], value); }
    QString radioComment2() const { return m_linked.comments[21]; }
    void setRadioComment2(const QString &value) { assignField(m_linked.comments[21], value); }
    // One check covers registration and insurance together, so a single comment has to tell which
    // of the two it is about.
    bool registrationInsurance() const { return m_own.checks[22]; }
    void setRegistrationInsurance(bool value) { assignField(m_own.checks[22], value); }
    QString registrationInsuranceComment() const { return m_own.comments[22]; }
    void setRegistrationInsuranceComment(const QString &value) { assignField(m_own.comments[22], value); }
    bool registrationInsurance2() const { return m_linked.checks[22]; }
    void setRegistrationInsurance2(bool value) { assignField(m_linked.checks[22], value); }
    QString registrationInsuranceComment2() const { return m_linked.comments[22]; }
    void setRegistrationInsuranceComment2(const QString &value) { assignField(m_linked.comments[22], value); }
    bool hornCityAir() const { return m_own.checks[23]; }
    void setHornCityAir(bool value) { assignField(m_own.checks[23], value); }
    QString hornCityAirComment() const { return m_own.comments[23]; }
    void setHornCityAirComment(const QString &value) { assignField(m_own.comments[23], value); }
    bool hornCityAir2() const { return m_linked.checks[23]; }
    void setHornCityAir2(bool value) { assignField(m_linked.checks[23], value); }
    QString hornCityAirComment2() const { return m_linked.comments[23]; }
    void setHornCityAirComment2(const QString &value) { assignField(m_linked.comments[23], value); }
    bool cleanInterior() const { return m_own.checks[24]; }
    void setCleanInterior(bool value) { assignField(m_own.checks[24], value); }
    QString cleanInteriorComment() const { return m_own.comments[24]; }
    void setCleanInteriorComment(const QString &value) { assignField(m_own.comments[24], value); }
    bool cleanInterior2() const { return m_linked.checks[24]; }
    void setCleanInterior2(bool value) { assignField(m_linked.checks[24], value); }
    QString cleanInteriorComment2() const { return m_linked.comments[24]; }
    void setCleanInteriorComment2(const QString &value) { assignField(m_linked.comments[24], value); }
    bool chains() const { return m_own.checks[25]; }
    void setChains(bool value) { assignField(m_own.checks[25], value); }
    QString chainsComment() const { return m_own.comments[25]; }
    void setChainsComment(const QString &value) { assignField(m_own.comments[25], value); }
    bool chains2() const { return m_linked.checks[25]; }
    void setChains2(bool value) { assignField(m_linked.checks[25], value); }
    QString chainsComment2() const { return m_linked.comments[25]; }
    void setChainsComment2(const QString &value) { assignField(m_linked.comments[25], value); }
    bool straps() const { return m_own.checks[26]; }
    void setStraps(bool value) { assignField(m_own.checks[26], value); }
    QString strapsComment() const { return m_own.comments[26]; }
    void setStrapsComment(const QString &value) { assignField(m_own.comments[26], value); }
    bool straps2() const { return m_linked.checks[26]; }
    void setStraps2(bool value) { assignField(m_linked.checks[26], value); }
    QString strapsComment2() const { return m_linked.comments[26]; }
    void setStrapsComment2(const QString &value) { assignField(m_linked.comments[26], value); }
    bool extraCoolant() const { return m_own.checks[27]; }
    void setExtraCoolant(bool value) { assignField(m_own.checks[27], value); }
    QString extraCoolantComment() const { return m_own.comments[27]; }
    void setExtraCoolantComment(const QString &value) { assignField(m_own.comments[27], value); }
    bool extraCoolant2() const { return m_linked.checks[27]; }
    void setExtraCoolant2(bool value) { assignField(m_linked.checks[27], value); }
    QString extraCoolantComment2() const { return m_linked.comments[27]; }
    void setExtraCoolantComment2(const QString &value) { assignField(m_linked.comments[27], value); }
    // Index 28, separate from oilLevel at index 0.
    bool extraOil() const { return m_own.checks[28]; }
    void setExtraOil(bool value) { assignField(m_own.checks[28], value); }
    QString extraOilComment() const { return m_own.comments[28]; }
    void setExtraOilComment(const QString &value) { assignField(m_own.comments[28], value); }
    bool extraOil2() const { return m_linked.checks[28]; }
    void setExtraOil2(bool value) { assignField(m_linked.checks[28], value); }
    QString extraOilComment2() const { return m_linked.comments[28]; }
    void setExtraOilComment2(const QString &value) { assignField(m_linked.comments[28], value); }
    bool powerInverter() const { return m_own.checks[29]; }
    void setPowerInverter(bool value) { assignField(m_own.checks[29], value); }
    QString powerInverterComment() const { return m_own.comments[29]; }
    void setPowerInverterComment(const QString &value) { assignField(m_own.comments[29], value); }
    bool powerInverter2() const { return m_linked.checks[29]; }
    void setPowerInverter2(bool value) { assignField(m_linked.checks[29], value); }
    QString powerInverterComment2() const { return m_linked.comments[29]; }
    void setPowerInverterComment2(const QString &value) { assignField(m_linked.comments[29], value); }
    // The last item: index 30 is kItemCount - 1. For a further item, raise kItemCount to 32,
    // append its name to kItems and use index 31 in its accessors. Without the raise, checks[31]
    // would lie past the end of the array, and operator[] does not check that. With the raise but
    // no new name, the last entry of kItems would be a null pointer.
    bool tires() const { return m_own.checks[30]; }
    void setTires(bool value) { assignField(m_own.checks[30], value); }
    QString tiresComment() const { return m_own.comments[30]; }
    void setTiresComment(const QString &value) { assignField(m_own.comments[30], value); }
    bool tires2() const { return m_linked.checks[30]; }
    void setTires2(bool value) { assignField(m_linked.checks[30], value); }
    QString tiresComment2() const { return m_linked.comments[30]; }
    void setTiresComment2(const QString &value) { assignField(m_linked.comments[30], value); }

    // The chosen driver's e-mail and name, for the e-mail page; always notifies.
    Q_INVOKABLE void updateDriverInfo(const QString &email, const QString &driverFullName);
    // Fill the driver from a chosen truck, or the truck from a chosen driver, only
    // while that field is empty, the other one set and no inspection is linked.
    Q_INVOKABLE void updateDriverId(const QString &id);
    // The mirror image of updateDriverId(). Each call needs its own field empty and the other one
    // set, so the two cannot chase each other: once a chosen driver has filled the truck, the
    // driver field is set and updateDriverId() has nothing left to do. With a link in place
    // neither acts, since truck and driver then come from the Outbound inspection.
    Q_INVOKABLE void updateTruckId(const QString &id);

    // Uploads to the inspection's own photos, JPEG or PNG as told by the bytes; a
    // success reloads the photo table of the record's type.
    Q_INVOKABLE void addPhoto(const QString &fileName, const QByteArray &data);
    Q_INVOKABLE void addPhotos(const QList<QUrl> &urls);
    // A local path, used as it is.
    Q_INVOKABLE void addLocalPhoto(const QString &url);
    // Stores a photo's comment, then shows it in `row` of the own photo table.
    Q_INVOKABLE void editComment(int row, const QString &id, const QString &comment);
    // Sends the signature (the text of a PNG data URL, byte for byte) for the
    // server to file; a success reloads both file tables, the inbound one first.
    Q_INVOKABLE void signInspection(const QByteArray &signature);

    // The save body: the own half only.
    QVariantMap body() const;

signals:
    // Announces the driver's id. E-mail and name have the separate driverInfoChanged, because they
    // arrive through another call, and between the two signals a page may still hold the details
    // of the previous driver.
    void driverChanged();
    void driverInfoChanged();
    // Truck, driver, link and type stand apart from dataChanged, which serves well over a hundred
    // properties. A handler that has to react to a new truck should use this signal, as one on
    // dataChanged would also run for every ticked check.
    void truckChanged();
    void outboundInspectionIdChanged();
    // A change of type also drops the link, so a handler for this signal should not rely on an
    // outboundInspectionId it remembered earlier.
    void typeChanged();

protected:
    // The four overrides below are the steps of the load and save cycle that EditModel leaves to
    // its subclasses. They are protected because the base class is meant to run them in its own
    // order, not a page. For a new inspection there is no row to read, so this step cannot count
    // on an id, and ownPath() is empty.
    void loadNew() override;
    void loadExisting() override;
    // The place for work that needs the record's values, above all binding the child tables. If
    // the linked Outbound inspection is still being read at that moment, the binding has to wait,
    // which is what the two flags at the end of the class are for.
    void afterLoad() override;
    // Works from body(), so edits in the linked half do not reach the server. Photos and the
    // signature are not part of that body either; they have been sent by their own calls.
    void saveItem() override;

private:
    // One inspection's values.
    struct Half
    {
        // The person belongs to the half and not to the record, because the two inspections of one
        // hand-over can be made by different users. Driver and truck are the same for both and are
        // therefore kept outside this struct.
        DB::ForeignKey userId;
        QDateTime date;
        // The scalar members carry initializers so that a default-built Half is a complete blank.
        // Assigning Half{} is then enough to reset a side; a new scalar field without an
        // initializer would hold a random value in a new model.
        int miles = 0;
        int nextOilChange = 0;
        // The empty braces set all checks to false; without them the bools of a new Half would be
        // undefined. A std::array<bool> has real bool elements, so checks[i] can be passed to
        // assignField by reference, which the packed std::vector<bool> would not allow.
        std::array<bool, kItemCount> checks{};
        // Needs no braces, as each QString starts out empty by itself. Entry i belongs to
        // checks[i], so both arrays take their size from the same constant and have to be walked
        // with the same index.
        std::array<QString, kItemCount> comments;
        uint key = 0;
        Gauge fuelGauge = Gauge::None;
        Gauge defGauge = Gauge::None;
    };

    // Takes no row, unlike readLinkedInspection(), since it deals with the record this model
    // itself stands for. Link, driver, truck and type have to be taken over here as well, because
    // they lie outside Half and readHalf() cannot reach them.
    void readRecord();
    // Fills the linked half from an Outbound inspection's row; an empty row resets it.
    void readLinkedInspection(const QVariantMap &row);
    // Shared by both sides, so that an own value and its linked twin are read by the same rules.
    // Being static it has no model at hand: it can neither emit signals nor touch the sticker
    // lists, and both remain the job of the caller, who passes m_own or m_linked as the target.
    static void readHalf(const QVariantMap &row, Half &half);
    // Binds the four child tables to the inspections they show and asks their counters.
    void refreshChildTables();
    // The parameter named half is a Type, a direction, and not the struct Half. The id is passed
    // along because the inspection shown on one side need not be this record: with Inbound record
    // 12 linked to 7, the outbound side is asked with 7 and the inbound side with 12.
    void loadHalfCounters(Type half, const QString &id);
    // The photo table of the record's own type; null for None.
    VehicleInspectionPhotosModel *ownPhotos() const;
    // "vehicle-inspections/<id>/<segment>" for the record itself, empty while it has no id.
    QString ownPath(const QString &segment) const;
    // Takes the member by reference, so that one routine serves several id fields. The setters for
    // link, driver and truck have signals of their own to emit, and a bool result gives them
    // something to decide by, which the inline assignIdField() setters do not use.
    bool storeId(DB::ForeignKey &member, const QString &value);

    // These ten pointers start as null and stand behind CONSTANT properties. They have to be set
    // before a page reads them, because a binding that once got null is not told of a later
    // object.
    ComboBoxListModel *m_typeModel = nullptr;
    ComboBoxListModel *m_keysModel = nullptr;
    ComboBoxListModel *m_fuelGaugeModel = nullptr;
    ComboBoxListModel *m_defGaugeModel = nullptr;
    MultiComboBoxModel *m_stickersModel = nullptr;
    MultiComboBoxModel *m_stickersModel2 = nullptr;
    // Kept as the concrete class, since binding a table to an inspection goes beyond what the
    // TableModel handed to the pages is used for.
    FilesListHttpModel *m_filesOutboundModel = nullptr;
    FilesListHttpModel *m_filesInboundModel = nullptr;
    VehicleInspectionPhotosModel *m_photosOutboundModel = nullptr;
    VehicleInspectionPhotosModel *m_photosInboundModel = nullptr;

    // The editable side: the plain property names read and write this block, and body() is built
    // from its values.
    Half m_own;
    // The linked side, blank until an Outbound inspection has been read and blank again after an
    // empty row. As all accessors refer to the member directly, replacing the whole block is
    // enough to change every "2" property, provided dataChanged is emitted afterwards.
    Half m_linked;
    // Belongs to the record itself and not to the linked half. An unlink must clear this id as
    // well as m_linked, or the form would show empty values for an inspection that still counts as
    // linked, and updateDriverId() and updateTruckId() would stay blocked.
    DB::ForeignKey m_outboundInspectionId;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_truckId;
    // Decides which photo table ownPhotos() returns, so it has to be up to date before an upload
    // finishes and reloads that table.
    Type m_type = Type::None;
    // Set together with m_driverName by updateDriverInfo(). Neither is part of a Half, so reading
    // a linked inspection does not replace them through readHalf().
    QString m_driverEmail;
    QString m_driverName;
    QString m_inboundId;
    // The linked Outbound record is being read; a load's tables wait for it.
    bool m_linkPending = false;
    // Partner of m_linkPending: that flag says a read of the linked record is under way, this one
    // that the child tables still have to be bound when it ends. Binding them earlier would use
    // the linked side before its data is in. Both start as false, so a new model neither waits nor
    // owes a refresh.
    bool m_refreshWhenLinked = false;
};
