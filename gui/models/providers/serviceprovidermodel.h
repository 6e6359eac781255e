#pragma once

#include "gui/models/edit/editmodel.h"

#include <QString>

class ComboBoxListModel;
class HttpResult;

// The editor of one company account at an outside service the server uses on the
// company's behalf: the map and routing service, Twilio, FourKites, Driveroo,
// Macropoint (and, read and saved only, express codes, Carrier411, RTS Pro, Transflo).
// The secret ("password": map key, token, API key) is write-only: the field shows
// only what is typed, and a save sends it only when it was typed or blanked.
class ServiceProviderModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *typesModel READ typesModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *mapsProviderModel READ mapsProviderModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *mapsRoutingTypeModel READ mapsRoutingTypeModel CONSTANT)
    Q_PROPERTY(int type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool sandbox READ sandbox WRITE setSandbox NOTIFY dataChanged)
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY dataChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY dataChanged)
    Q_PROPERTY(bool passwordStored READ passwordStored NOTIFY dataChanged)
    Q_PROPERTY(QString accountSid READ accountSid WRITE setAccountSid NOTIFY dataChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY dataChanged)
    Q_PROPERTY(QString inspectionsFeedUuid READ inspectionsFeedUuid WRITE setInspectionsFeedUuid NOTIFY dataChanged)
    Q_PROPERTY(QString workOrderFeedUuid READ workOrderFeedUuid WRITE setWorkOrderFeedUuid NOTIFY dataChanged)
    Q_PROPERTY(QString partnerMacropointId READ partnerMacropointId WRITE setPartnerMacropointId NOTIFY dataChanged)
    Q_PROPERTY(QString mapsProvider READ mapsProvider WRITE setMapsProvider NOTIFY dataChanged)
    Q_PROPERTY(int mapsRoutingType READ mapsRoutingType WRITE setMapsRoutingType NOTIFY dataChanged)
    Q_PROPERTY(bool mapsHighwayOnly READ mapsHighwayOnly WRITE setMapsHighwayOnly NOTIFY dataChanged)
    Q_PROPERTY(bool mapsAvoidHighways READ mapsAvoidHighways WRITE setMapsAvoidHighways NOTIFY dataChanged)
    Q_PROPERTY(bool mapsAvoidTolls READ mapsAvoidTolls WRITE setMapsAvoidTolls NOTIFY dataChanged)
    Q_PROPERTY(bool mapsCloseBorders READ mapsCloseBorders WRITE setMapsCloseBorders NOTIFY dataChanged)
    Q_PROPERTY(QString loginDisplayName READ loginDisplayName NOTIFY dataChanged)
    Q_PROPERTY(QString passwordDisplayName READ passwordDisplayName NOTIFY dataChanged)

public:
    enum RoutingType {
        Practical = 0,
        Shortest = 1,
        Fastest = 2,
    };
    Q_ENUM(RoutingType)

    enum ServiceType {
        None = 0,
        MoneyCode = 1,
        Maps = 2,
        Twilio = 3,
        Carrier411 = 4,
        RtsPro = 5,
        Transflo = 6,
        Fourkites = 7,
        Driveroo = 8,
        Macropoint = 9,
    };
    Q_ENUM(ServiceType)

    explicit ServiceProviderModel(QObject *parent = nullptr);

    // The number of a routing type name ("Practical", "Shortest", "Fastest"), or -1.
    static int routingTypeFromName(const QString &name);

    ComboBoxListModel *typesModel() const { return m_typesModel; }
    ComboBoxListModel *mapsProviderModel() const { return m_mapsProviderModel; }
    ComboBoxListModel *mapsRoutingTypeModel() const { return m_mapsRoutingTypeModel; }

    int type() const { return m_type; }
    void setType(int value) { assignField(m_type, value); }
    bool active() const { return m_active; }
    void setActive(bool value) { assignField(m_active, value); }
    bool sandbox() const { return m_sandbox; }
    void setSandbox(bool value) { assignField(m_sandbox, value); }
    QString login() const { return m_login; }
    void setLogin(const QString &value) { assignField(m_login, value); }
    QString password() const { return m_password; }
    // Marks the secret as edited: the next save sends it, "" clearing the stored one.
    void setPassword(const QString &value);
    // The server keeps a secret for the account (its "hasPassword").
    bool passwordStored() const { return m_passwordStored; }
    QString accountSid() const { return m_accountSid; }
    void setAccountSid(const QString &value) { assignField(m_accountSid, value); }
    QString phone() const { return m_phone; }
    void setPhone(const QString &value) { assignField(m_phone, value); }
    QString inspectionsFeedUuid() const { return m_inspectionsFeedUuid; }
    void setInspectionsFeedUuid(const QString &value) { assignField(m_inspectionsFeedUuid, value); }
    QString workOrderFeedUuid() const { return m_workOrderFeedUuid; }
    void setWorkOrderFeedUuid(const QString &value) { assignField(m_workOrderFeedUuid, value); }
    QString partnerMacropointId() const { return m_partnerMacropointId; }
    void setPartnerMacropointId(const QString &value) { assignField(m_partnerMacropointId, value); }
    QString mapsProvider() const { return m_mapsProvider; }
    void setMapsProvider(const QString &value) { assignField(m_mapsProvider, value); }
    int mapsRoutingType() const { return m_mapsRoutingType; }
    void setMapsRoutingType(int value) { assignField(m_mapsRoutingType, value); }
    bool mapsHighwayOnly() const { return m_mapsHighwayOnly; }
    void setMapsHighwayOnly(bool value) { assignField(m_mapsHighwayOnly, value); }
    bool mapsAvoidHighways() const { return m_mapsAvoidHighways; }
    void setMapsAvoidHighways(bool value) { assignField(m_mapsAvoidHighways, value); }
    bool mapsAvoidTolls() const { return m_mapsAvoidTolls; }
    void setMapsAvoidTolls(bool value) { assignField(m_mapsAvoidTolls, value); }
    bool mapsCloseBorders() const { return m_mapsCloseBorders; }
    void setMapsCloseBorders(bool value) { assignField(m_mapsCloseBorders, value); }

    // The captions of the login and password fields for the current type.
    Q_INVOKABLE QString loginDisplayName() const;
    Q_INVOKABLE QString passwordDisplayName() const;

protected slots:
    void clearData() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord(const QVariantMap &row);
    void saveReply(const HttpResult &result, bool created);

    ComboBoxListModel *m_typesModel = nullptr;
    ComboBoxListModel *m_mapsProviderModel = nullptr;
    ComboBoxListModel *m_mapsRoutingTypeModel = nullptr;
    int m_type = None;
    bool m_active = true;
    bool m_sandbox = true;
    QString m_login;
    QString m_password;
    bool m_passwordEdited = false;
    bool m_passwordStored = false;
    QString m_accountSid;
    QString m_phone;
    QString m_inspectionsFeedUuid;
    QString m_workOrderFeedUuid;
    QString m_partnerMacropointId;
    QString m_mapsProvider = QStringLiteral("google");
    int m_mapsRoutingType = Practical;
    bool m_mapsHighwayOnly = false;
    bool m_mapsAvoidHighways = false;
    bool m_mapsAvoidTolls = false;
    bool m_mapsCloseBorders = false;
};

// The name users know a service type by ("Maps", "Twilio" ...); empty for None and
// for any value that names no type.
QString serviceProviderTypeText(int type);
