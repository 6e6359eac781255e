#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QString>

class CommentsListHttpModel;
class ComboBoxListModel;
class FilesListHttpModel;
class HttpResult;
class HttpTableListModel;
class MultiComboBoxModel;
class PhotosHttpModel;
class TableModel;

// An accident of the fleet: where and when, who and what was involved, towing,
// post-accident testing (PADA), injuries, damages and yes/no facts, the claims
// linked to it and its files, pictures and comments. Lives at "accidents/<id>".
class AccidentModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *statusModel READ statusModel CONSTANT)
    Q_PROPERTY(MultiComboBoxModel *injuryModel READ injuryModel CONSTANT)
    Q_PROPERTY(TableModel *claimsModel READ claimsModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *commentsModel READ commentsModel CONSTANT)
    Q_PROPERTY(TableModel *photosModel READ photosModel CONSTANT)
    Q_PROPERTY(QString caseNumber READ caseNumber WRITE setCaseNumber NOTIFY dataChanged)
    Q_PROPERTY(QString fileNumber READ fileNumber WRITE setFileNumber NOTIFY dataChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString locationDescription READ locationDescription WRITE setLocationDescription NOTIFY dataChanged)
    Q_PROPERTY(QString locationId READ locationId WRITE setLocationId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId NOTIFY dataChanged)
    Q_PROPERTY(QString claimantId READ claimantId WRITE setClaimantId NOTIFY dataChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY orderIdChanged)
    Q_PROPERTY(QString padaCompanyId READ padaCompanyId WRITE setPadaCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QString towingLocationId READ towingLocationId WRITE setTowingLocationId NOTIFY dataChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY dataChanged)
    Q_PROPERTY(QDateTime dateOfLost READ dateOfLost WRITE setDateOfLost NOTIFY dataChanged)
    Q_PROPERTY(QDateTime insuranceReportedDate READ insuranceReportedDate WRITE setInsuranceReportedDate NOTIFY dataChanged)
    Q_PROPERTY(Status status READ status WRITE setStatus NOTIFY dataChanged)
    Q_PROPERTY(double damagesCost READ damagesCost WRITE setDamagesCost NOTIFY dataChanged)
    Q_PROPERTY(bool towing READ towing WRITE setTowing NOTIFY towingChanged)
    Q_PROPERTY(bool loses READ loses WRITE setLoses NOTIFY dataChanged)
    Q_PROPERTY(bool cargoDamage READ cargoDamage WRITE setCargoDamage NOTIFY dataChanged)
    Q_PROPERTY(bool policeCalled READ policeCalled WRITE setPoliceCalled NOTIFY dataChanged)
    Q_PROPERTY(bool citation READ citation WRITE setCitation NOTIFY dataChanged)
    Q_PROPERTY(bool witnesses READ witnesses WRITE setWitnesses NOTIFY dataChanged)
    Q_PROPERTY(bool otherPassengers READ otherPassengers WRITE setOtherPassengers NOTIFY dataChanged)
    Q_PROPERTY(bool pada READ pada WRITE setPada NOTIFY padaChanged)
    Q_PROPERTY(bool injury READ injury WRITE setInjury NOTIFY injuryChanged)
    Q_PROPERTY(bool padaEnabled READ padaEnabled WRITE setPadaEnabled NOTIFY padaEnabledChanged)
    Q_PROPERTY(bool dotRecordable READ dotRecordable WRITE setDotRecordable NOTIFY dataChanged)

public:
    enum class Status {
        Open = 0,
        Pending = 1,
        Close = 2,
    };
    Q_ENUM(Status)

    // The injury kinds, the values of injuryModel's rows.
    enum Injury {
        HumanFatality = 0,
        BodilyInjury = 1,
        TowAwayAccident = 2,
    };

    explicit AccidentModel(QObject *parent = nullptr);

    // The shown text of a value; empty for a value outside the enumeration.
    static QString statusText(int value);

    QAbstractListModel *statusModel() const;
    MultiComboBoxModel *injuryModel() const { return m_injuryModel; }
    TableModel *claimsModel() const;
    TableModel *filesModel() const;
    TableModel *commentsModel() const;
    TableModel *photosModel() const;

    QString caseNumber() const { return m_caseNumber; }
    void setCaseNumber(const QString &value);
    QString fileNumber() const { return m_fileNumber; }
    void setFileNumber(const QString &value);
    QString description() const { return m_description; }
    void setDescription(const QString &value);
    QString locationDescription() const { return m_locationDescription; }
    void setLocationDescription(const QString &value);

    // Ids: "" and texts reading as 0 leave no record; dataChanged whenever the text differs.
    QString locationId() const { return m_locationId.text(); }
    void setLocationId(const QString &value);
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &value);
    QString trailerId() const { return m_trailerId.text(); }
    void setTrailerId(const QString &value);
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &value);
    QString claimantId() const { return m_claimantId.text(); }
    void setClaimantId(const QString &value);
    QString orderId() const { return m_orderId.text(); }
    // Notifies with orderIdChanged instead.
    void setOrderId(const QString &value);
    QString padaCompanyId() const { return m_padaCompanyId.text(); }
    void setPadaCompanyId(const QString &value);
    QString towingLocationId() const { return m_towingLocationId.text(); }
    void setTowingLocationId(const QString &value);
    QString companyId() const { return m_companyId.text(); }
    void setCompanyId(const QString &value);

    QDateTime dateOfLost() const { return m_dateOfLost; }
    void setDateOfLost(const QDateTime &value);
    QDateTime insuranceReportedDate() const { return m_insuranceReportedDate; }
    void setInsuranceReportedDate(const QDateTime &value);
    Status status() const { return m_status; }
    void setStatus(Status value);
    double damagesCost() const { return m_damagesCost; }
    void setDamagesCost(double value);

    bool towing() const { return m_towing; }
    // false also empties the towing location.
    void setTowing(bool value);
    bool loses() const { return m_loses; }
    void setLoses(bool value);
    bool cargoDamage() const { return m_cargoDamage; }
    void setCargoDamage(bool value);
    bool policeCalled() const { return m_policeCalled; }
    void setPoliceCalled(bool value);
    bool citation() const { return m_citation; }
    void setCitation(bool value);
    bool witnesses() const { return m_witnesses; }
    void setWitnesses(bool value);
    bool otherPassengers() const { return m_otherPassengers; }
    void setOtherPassengers(bool value);
    bool pada() const { return m_pada; }
    // false also empties the PADA facility.
    void setPada(bool value);
    bool injury() const { return m_injury; }
    // false also unchecks every injury kind.
    void setInjury(bool value);
    bool padaEnabled() const { return m_padaEnabled; }
    void setPadaEnabled(bool value);
    bool dotRecordable() const { return m_dotRecordable; }
    void setDotRecordable(bool value);

    // Links or unlinks a claim; nothing is sent unless both this accident's id and
    // the claim's id can name a record. Success reloads the claims list, failure
    // goes to error().
    Q_INVOKABLE void addClaim(const QString &id);
    Q_INVOKABLE void deleteClaim(const QString &id);
    // The chosen order's driver, truck, trailer and invoicing company fill those
    // still empty; nothing without an order or with all four set.
    Q_INVOKABLE void setOrderInfo(const QString &driverId, const QString &truckId, const QString &trailerId,
                                  const QString &invoicingCompanyId);

    // The save body.
    QVariantMap body() const;

signals:
    void padaChanged();
    void padaEnabledChanged();
    void orderIdChanged();
    void injuryChanged();
    void towingChanged();

protected:
    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;
    void setupFields() override;
    void loadCounters() override;

private:
    void setFlagWithPlace(bool &flag, bool value, DB::ForeignKey &place, void (AccidentModel::*changed)());
    void readRecord();
    void changeClaimLink(bool link, const QString &claimId);
    void applyPadaRule();

    ComboBoxListModel *m_statusModel = nullptr;
    MultiComboBoxModel *m_injuryModel = nullptr;
    HttpTableListModel *m_claimsModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    CommentsListHttpModel *m_commentsModel = nullptr;
    PhotosHttpModel *m_photosModel = nullptr;

    QString m_caseNumber;
    QString m_fileNumber;
    QString m_description;
    QString m_locationDescription;
    DB::ForeignKey m_locationId;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_claimantId;
    DB::ForeignKey m_orderId;
    DB::ForeignKey m_padaCompanyId;
    DB::ForeignKey m_towingLocationId;
    DB::ForeignKey m_companyId;
    QDateTime m_dateOfLost;
    QDateTime m_insuranceReportedDate;
    Status m_status = Status::Open;
    double m_damagesCost = 0;
    bool m_towing = false;
    bool m_loses = false;
    bool m_cargoDamage = false;
    bool m_policeCalled = false;
    bool m_citation = false;
    bool m_witnesses = false;
    bool m_otherPassengers = false;
    bool m_pada = false;
    bool m_injury = false;
    bool m_padaEnabled = true;
    bool m_dotRecordable = false;
};
