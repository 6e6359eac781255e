/*
 * Declares an edit model for a shop inspection, giving QML a flag property and a comment property
 * for each of 22 check items. The item properties have no members of their own: their accessors
 * index two parallel arrays, and the same indexes select the JSON keys in kItems when the record
 * is read or written. Ids are kept as DB::ForeignKey and cross to QML as text. The writable
 * properties all notify through dataChanged, so one emission refreshes the whole page. The
 * overrides at the end cover clearing, loading, saving and the photo list with its counter.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <array>

// Only named here: converting the photo model to TableModel in photosModel() needs the full
// definition, so that getter is in the .cpp.
class PhotosHttpModel;
class TableModel;

// A multi-point vehicle inspection of the shop: user, date, the customer and
// units, mileage, the next PM, the steer tires' tread and 22 check items, each a
// flag with a short comment; photos attach to it. A work order may name the
// inspection: its id is shown, never written. Lives at "multipoint-inspections/<id>".
class MultipointVehicleInspectionModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *photosModel READ photosModel CONSTANT)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY dataChanged)
    Q_PROPERTY(QString customerId READ customerId WRITE setCustomerId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString workOrderId READ workOrderId WRITE setWorkOrderId NOTIFY dataChanged)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(int miles READ miles WRITE setMiles NOTIFY dataChanged)
    Q_PROPERTY(int nextPm READ nextPm WRITE setNextPm NOTIFY dataChanged)
    Q_PROPERTY(QString steerTiresThreadRh READ steerTiresThreadRh WRITE setSteerTiresThreadRh NOTIFY dataChanged)
    Q_PROPERTY(QString steerTiresThreadLh READ steerTiresThreadLh WRITE setSteerTiresThreadLh NOTIFY dataChanged)
    // The check items with their comments.
    Q_PROPERTY(bool oilLevel READ oilLevel WRITE setOilLevel NOTIFY dataChanged)
    Q_PROPERTY(QString oilLevelComment READ oilLevelComment WRITE setOilLevelComment NOTIFY dataChanged)
    Q_PROPERTY(bool powerSteeringFluid READ powerSteeringFluid WRITE setPowerSteeringFluid NOTIFY dataChanged)
    Q_PROPERTY(QString powerSteeringFluidComment READ powerSteeringFluidComment WRITE setPowerSteeringFluidComment NOTIFY dataChanged)
    Q_PROPERTY(bool coolantOilLeaks READ coolantOilLeaks WRITE setCoolantOilLeaks NOTIFY dataChanged)
    Q_PROPERTY(QString coolantOilLeaksComment READ coolantOilLeaksComment WRITE setCoolantOilLeaksComment NOTIFY dataChanged)
    Q_PROPERTY(bool beltsHoses READ beltsHoses WRITE setBeltsHoses NOTIFY dataChanged)
    Q_PROPERTY(QString beltsHosesComment READ beltsHosesComment WRITE setBeltsHosesComment NOTIFY dataChanged)
    Q_PROPERTY(bool headlamps READ headlamps WRITE setHeadlamps NOTIFY dataChanged)
    Q_PROPERTY(QString headlampsComment READ headlampsComment WRITE setHeadlampsComment NOTIFY dataChanged)
    Q_PROPERTY(bool turnSignals READ turnSignals WRITE setTurnSignals NOTIFY dataChanged)
    Q_PROPERTY(QString turnSignalsComment READ turnSignalsComment WRITE setTurnSignalsComment NOTIFY dataChanged)
    Q_PROPERTY(bool clearanceLight READ clearanceLight WRITE setClearanceLight NOTIFY dataChanged)
    Q_PROPERTY(QString clearanceLightComment READ clearanceLightComment WRITE setClearanceLightComment NOTIFY dataChanged)
    Q_PROPERTY(bool brakeLights READ brakeLights WRITE setBrakeLights NOTIFY dataChanged)
    Q_PROPERTY(QString brakeLightsComment READ brakeLightsComment WRITE setBrakeLightsComment NOTIFY dataChanged)
    Q_PROPERTY(bool backUpLights READ backUpLights WRITE setBackUpLights NOTIFY dataChanged)
    Q_PROPERTY(QString backUpLightsComment READ backUpLightsComment WRITE setBackUpLightsComment NOTIFY dataChanged)
    Q_PROPERTY(bool utilityLights READ utilityLights WRITE setUtilityLights NOTIFY dataChanged)
    Q_PROPERTY(QString utilityLightsComment READ utilityLightsComment WRITE setUtilityLightsComment NOTIFY dataChanged)
    Q_PROPERTY(bool apuUnit READ apuUnit WRITE setApuUnit NOTIFY dataChanged)
    Q_PROPERTY(QString apuUnitComment READ apuUnitComment WRITE setApuUnitComment NOTIFY dataChanged)
    Q_PROPERTY(bool glass READ glass WRITE setGlass NOTIFY dataChanged)
    Q_PROPERTY(QString glassComment READ glassComment WRITE setGlassComment NOTIFY dataChanged)
    Q_PROPERTY(bool washerWipes READ washerWipes WRITE setWasherWipes NOTIFY dataChanged)
    Q_PROPERTY(QString washerWipesComment READ washerWipesComment WRITE setWasherWipesComment NOTIFY dataChanged)
    Q_PROPERTY(bool acHeaterDefroster READ acHeaterDefroster WRITE setAcHeaterDefroster NOTIFY dataChanged)
    Q_PROPERTY(QString acHeaterDefrosterComment READ acHeaterDefrosterComment WRITE setAcHeaterDefrosterComment NOTIFY dataChanged)
    Q_PROPERTY(bool hornCityAir READ hornCityAir WRITE setHornCityAir NOTIFY dataChanged)
    Q_PROPERTY(QString hornCityAirComment READ hornCityAirComment WRITE setHornCityAirComment NOTIFY dataChanged)
    Q_PROPERTY(bool tireInflation READ tireInflation WRITE setTireInflation NOTIFY dataChanged)
    Q_PROPERTY(QString tireInflationComment READ tireInflationComment WRITE setTireInflationComment NOTIFY dataChanged)
    Q_PROPERTY(bool batteriesVisualInspection READ batteriesVisualInspection WRITE setBatteriesVisualInspection NOTIFY dataChanged)
    Q_PROPERTY(QString batteriesVisualInspectionComment READ batteriesVisualInspectionComment WRITE setBatteriesVisualInspectionComment NOTIFY dataChanged)
    Q_PROPERTY(bool pitmanArm READ pitmanArm WRITE setPitmanArm NOTIFY dataChanged)
    Q_PROPERTY(QString pitmanArmComment READ pitmanArmComment WRITE setPitmanArmComment NOTIFY dataChanged)
    Q_PROPERTY(bool transmissionOilHose READ transmissionOilHose WRITE setTransmissionOilHose NOTIFY dataChanged)
    Q_PROPERTY(QString transmissionOilHoseComment READ transmissionOilHoseComment WRITE setTransmissionOilHoseComment NOTIFY dataChanged)
    Q_PROPERTY(bool clutchAdjustmentsGreaseHose READ clutchAdjustmentsGreaseHose WRITE setClutchAdjustmentsGreaseHose NOTIFY dataChanged)
    Q_PROPERTY(QString clutchAdjustmentsGreaseHoseComment READ clutchAdjustmentsGreaseHoseComment WRITE setClutchAdjustmentsGreaseHoseComment NOTIFY dataChanged)
    Q_PROPERTY(bool reverseOilCoolant READ reverseOilCoolant WRITE setReverseOilCoolant NOTIFY dataChanged)
    Q_PROPERTY(QString reverseOilCoolantComment READ reverseOilCoolantComment WRITE setReverseOilCoolantComment NOTIFY dataChanged)
    Q_PROPERTY(bool annualInspection READ annualInspection WRITE setAnnualInspection NOTIFY dataChanged)
    Q_PROPERTY(QString annualInspectionComment READ annualInspectionComment WRITE setAnnualInspectionComment NOTIFY dataChanged)

public:
    // Sizes kItems, m_checks and m_comments alike and bounds both loops in the .cpp. Adding an
    // item means raising this, appending a key to kItems, and adding two properties whose
    // accessors use the new last index, 22 for a twenty-third item.
    static constexpr int kItemCount = 22;
    // The JSON keys (and property names) of the check items, in page order; each
    // comment's key is the item's followed by "Comment".
    static const std::array<const char *, kItemCount> kItems;

    explicit MultipointVehicleInspectionModel(QObject *parent = nullptr);

    // The same object is returned for the model's whole life, which is why the property can be
    // CONSTANT; its contents change through updateChildModels() and loadCounters().
    TableModel *photosModel() const;

    // Ids: "" and texts reading as 0 leave no record.
    QString userId() const { return m_userId.text(); }
    // The member is a DB::ForeignKey, so assignIdField() is given the raw text and the getter
    // turns the id back with text(). What is read back may differ from what was set: "0" comes
    // back as no record.
    void setUserId(const QString &value) { assignIdField(m_userId, value); }
    QString customerId() const { return m_customerId.text(); }
    // The customer, truck and trailer are independent here: setting one does not change the
    // others.
    void setCustomerId(const QString &value) { assignIdField(m_customerId, value); }
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &value) { assignIdField(m_truckId, value); }
    QString trailerId() const { return m_trailerId.text(); }
    void setTrailerId(const QString &value) { assignIdField(m_trailerId, value); }
    QString workOrderId() const { return m_workOrderId.text(); }
    // Sets the shown id only; body() has no key for it, so a save does not send the change.
    void setWorkOrderId(const QString &value) { assignIdField(m_workOrderId, value); }
    QDateTime date() const { return m_date; }
    // A new record starts with the server's current time from loadNew(); a cleared one holds an
    // invalid date.
    void setDate(const QDateTime &value) { assignField(m_date, value); }
    int miles() const { return m_miles; }
    void setMiles(int value) { assignField(m_miles, value); }
    int nextPm() const { return m_nextPm; }
    // Independent of miles: neither setter adjusts or checks the other.
    void setNextPm(int value) { assignField(m_nextPm, value); }
    QString steerTiresThreadRh() const { return m_steerTiresThreadRh; }
    // Kept as text, so a reading such as "8/32" can be stored unchanged; the same goes for the Lh
    // value.
    void setSteerTiresThreadRh(const QString &value) { assignField(m_steerTiresThreadRh, value); }
    QString steerTiresThreadLh() const { return m_steerTiresThreadLh; }
    void setSteerTiresThreadLh(const QString &value) { assignField(m_steerTiresThreadLh, value); }

    // Index 0 is "oilLevel" in kItems. From here on, each item has four accessors sharing one
    // index, and that number must equal the key's position in kItems: a wrong one compiles but
    // shows and saves another item's value.
    bool oilLevel() const { return m_checks[0]; }
    void setOilLevel(bool value) { assignField(m_checks[0], value); }
    // Saved as "oilLevelComment". It is independent of the flag, so unticking the item keeps its
    // comment.
    QString oilLevelComment() const { return m_comments[0]; }
    void setOilLevelComment(const QString &value) { assignField(m_comments[0], value); }
    bool powerSteeringFluid() const { return m_checks[1]; }
    void setPowerSteeringFluid(bool value) { assignField(m_checks[1], value); }
    QString powerSteeringFluidComment() const { return m_comments[1]; }
    void setPowerSteeringFluidComment(const QString &value) { assignField(m_comments[1], value); }
    bool coolantOilLeaks() const { return m_checks[2]; }
    void setCoolantOilLeaks(bool value) { assignField(m_checks[2], value); }
    QString coolantOilLeaksComment() const { return m_comments[2]; }
    void setCoolantOilLeaksComment(const QString &value) { assignField(m_comments[2], value); }
    bool beltsHoses() const { return m_checks[3]; }
    void setBeltsHoses(bool value) { assignField(m_checks[3], value); }
    QString beltsHosesComment() const { return m_comments[3]; }
    void setBeltsHosesComment(const QString &value) { assignField(m_comments[3], value); }
    // Index 4, the fifth key. With the flag set, body() carries true under "headlamps" and takes
    // "headlampsComment" from m_comments[4].
    bool headlamps() const { return m_checks[4]; }
    void setHeadlamps(bool value) { assignField(m_checks[4], value); }
    QString headlampsComment() const { return m_comments[4]; }
    void setHeadlampsComment(const QString &value) { assignField(m_comments[4], value); }
    bool turnSignals() const { return m_checks[5]; }
    void setTurnSignals(bool value) { assignField(m_checks[5], value); }
    QString turnSignalsComment() const { return m_comments[5]; }
    void setTurnSignalsComment(const QString &value) { assignField(m_comments[5], value); }
    // Index 6. Its neighbours 5, 7, 8 and 9 are also signals and lights, so a slip by one here
    // would still look plausible on the page.
    bool clearanceLight() const { return m_checks[6]; }
    void setClearanceLight(bool value) { assignField(m_checks[6], value); }
    QString clearanceLightComment() const { return m_comments[6]; }
    void setClearanceLightComment(const QString &value) { assignField(m_comments[6], value); }
    bool brakeLights() const { return m_checks[7]; }
    void setBrakeLights(bool value) { assignField(m_checks[7], value); }
    QString brakeLightsComment() const { return m_comments[7]; }
    void setBrakeLightsComment(const QString &value) { assignField(m_comments[7], value); }
    bool backUpLights() const { return m_checks[8]; }
    void setBackUpLights(bool value) { assignField(m_checks[8], value); }
    QString backUpLightsComment() const { return m_comments[8]; }
    void setBackUpLightsComment(const QString &value) { assignField(m_comments[8], value); }
    bool utilityLights() const { return m_checks[9]; }
    void setUtilityLights(bool value) { assignField(m_checks[9], value); }
    QString utilityLightsComment() const { return m_comments[9]; }
    void setUtilityLightsComment(const QString &value) { assignField(m_comments[9], value); }
    // Index 10: readRecord() fills it on the eleventh pass of its loop, from "apuUnit" and
    // "apuUnitComment".
    bool apuUnit() const { return m_checks[10]; }
    void setApuUnit(bool value) { assignField(m_checks[10], value); }
    QString apuUnitComment() const { return m_comments[10]; }
    void setApuUnitComment(const QString &value) { assignField(m_comments[10], value); }
    bool glass() const { return m_checks[11]; }
    void setGlass(bool value) { assignField(m_checks[11], value); }
    QString glassComment() const { return m_comments[11]; }
    void setGlassComment(const QString &value) { assignField(m_comments[11], value); }
    bool washerWipes() const { return m_checks[12]; }
    void setWasherWipes(bool value) { assignField(m_checks[12], value); }
    QString washerWipesComment() const { return m_comments[12]; }
    void setWasherWipesComment(const QString &value) { assignField(m_comments[12], value); }
    bool acHeaterDefroster() const { return m_checks[13]; }
    void setAcHeaterDefroster(bool value) { assignField(m_checks[13], value); }
    QString acHeaterDefrosterComment() const { return m_comments[13]; }
    void setAcHeaterDefrosterComment(const QString &value) { assignField(m_comments[13], value); }
    // Index 14, key "hornCityAir". The property name and the key string are spelt alike but not
    // tied together: renaming the property leaves the JSON as it is, and renaming the key alone
    // would lose the stored value on load.
    bool hornCityAir() const { return m_checks[14]; }
    void setHornCityAir(bool value) { assignField(m_checks[14], value); }
    QString hornCityAirComment() const { return m_comments[14]; }
    void setHornCityAirComment(const QString &value) { assignField(m_comments[14], value); }
    bool tireInflation() const { return m_checks[15]; }
    void setTireInflation(bool value) { assignField(m_checks[15], value); }
    QString tireInflationComment() const { return m_comments[15]; }
    void setTireInflationComment(const QString &value) { assignField(m_comments[15], value); }
    bool batteriesVisualInspection() const { return m_checks[16]; }
    void setBatteriesVisualInspection(bool value) { assignField(m_checks[16], value); }
    QString batteriesVisualInspectionComment() const { return m_comments[16]; }
    void setBatteriesVisualInspectionComment(const QString &value) { assignField(m_comments[16], value); }
    bool pitmanArm() const { return m_checks[17]; }
    void setPitmanArm(bool value) { assignField(m_checks[17], value); }
    QString pitmanArmComment() const { return m_comments[17]; }
    void setPitmanArmComment(const QString &value) { assignField(m_comments[17], value); }
    // Index 18. The getters return by value, so QML works on a copy and changes an item through
    // its setter.
    bool transmissionOilHose() const { return m_checks[18]; }
    void setTransmissionOilHose(bool value) { assignField(m_checks[18], value); }
    QString transmissionOilHoseComment() const { return m_comments[18]; }
    void setTransmissionOilHoseComment(const QString &value) { assignField(m_comments[18], value); }
    bool clutchAdjustmentsGreaseHose() const { return m_checks[19]; }
    void setClutchAdjustmentsGreaseHose(bool value) { assignField(m_checks[19], value); }
    QString clutchAdjustmentsGreaseHoseComment() const { return m_comments[19]; }
    void setClutchAdjustmentsGreaseHoseComment(const QString &value) { assignField(m_comments[19], value); }
    bool reverseOilCoolant() const { return m_checks[20]; }
    void setReverseOilCoolant(bool value) { assignField(m_checks[20], value); }
    QString reverseOilCoolantComment() const { return m_comments[20]; }
    void setReverseOilCoolantComment(const QString &value) { assignField(m_comments[20], value); }
    // The last item, index 21, which is kItemCount - 1. A further item goes after it; putting one
    // in between would shift the fixed indexes of those that follow.
    bool annualInspection() const { return m_checks[21]; }
    void setAnnualInspection(bool value) { assignField(m_checks[21], value); }
    QString annualInspectionComment() const { return m_comments[21]; }
    void setAnnualInspectionComment(const QString &value) { assignField(m_comments[21], value); }

    // The save body; never carries "workOrderId".
    QVariantMap body() const;

protected:
    // Resets the record's fields, user and work order included, straight in the members and
    // without a signal. The photo model is not touched.
    void clearData() override;
    // Sets just the user and date, so the other fields must already be cleared when it runs.
    void loadNew() override;
    // Asks for the record together with its work orders relation; the fields change when
    // readRecord() runs as the callback.
    void loadExisting() override;
    // Sends nothing if savePath() returns an empty path.
    void saveItem() override;
    // Binds the photo list to the item id current at the time of the call, so a new id needs a new
    // call.
    void updateChildModels() override;
    // Sets the photo total from a separate request, not from the loaded record.
    void loadCounters() override;

private:
    // Copies recordData into the fields, so it makes sense only once a reply is in; loadExisting()
    // passes it as the read step. It assigns the members directly, bypassing assignField(), and
    // emits nothing itself.
    void readRecord();

    // Owned through its QObject parent, this model, so no destructor is needed.
    PhotosHttpModel *m_photosModel = nullptr;
    DB::ForeignKey m_userId;
    DB::ForeignKey m_customerId;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_trailerId;
    // For display: read from the reply, cleared with the rest, absent from body().
    DB::ForeignKey m_workOrderId;
    // Invalid until loadNew(), a reply or the page sets it.
    QDateTime m_date;
    // 0 also stands for a value the reply did not have.
    int m_miles = 0;
    int m_nextPm = 0;
    QString m_steerTiresThreadRh;
    QString m_steerTiresThreadLh;
    // The braces matter: without them the flags would start indeterminate. std::array<bool> hands
    // out a plain bool&, so assignField() can take an element like an ordinary member;
    // std::vector<bool> would give a proxy.
    std::array<bool, kItemCount> m_checks{};
    // Needs no braces, as QString starts empty. Entry i belongs to m_checks[i] and is saved under
    // kItems[i] followed by "Comment".
    std::array<QString, kItemCount> m_comments;
};
