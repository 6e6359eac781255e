#pragma once

#include "core/settings/configurationmanager.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/models/vendors/vendormodel.h"

#include <QAbstractListModel>
#include <QProperty>
#include <QString>
#include <QVariantMap>

class HttpResult;
class ComboBoxListModel;
class DocumentsListModel;
class FilesListHttpModel;

// The editor of one invoicing company: one of the tenant's own companies that
// invoice orders and pay settlements, with its registration numbers, the bank data
// of NACHA files, its business type, its documents by document type and its files.
// The main company (the company setting "CompanyID") cannot be switched off.
class CompanyModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *businessTypeModel READ businessTypeModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *documentsModel READ documentsModel CONSTANT)
    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY dataChanged)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY dataChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY dataChanged)
    Q_PROPERTY(QString accountNumber READ accountNumber WRITE setAccountNumber NOTIFY dataChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY dataChanged)
    Q_PROPERTY(QString bankName READ bankName WRITE setBankName NOTIFY dataChanged)
    Q_PROPERTY(QString bankNumber READ bankNumber WRITE setBankNumber NOTIFY dataChanged)
    Q_PROPERTY(QString originatorIdentifier READ originatorIdentifier WRITE setOriginatorIdentifier NOTIFY dataChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY dataChanged)
    Q_PROPERTY(QString comments READ comments WRITE setComments NOTIFY dataChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY dataChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString phoneNumber READ phoneNumber WRITE setPhoneNumber NOTIFY dataChanged)
    Q_PROPERTY(QString routing READ routing WRITE setRouting NOTIFY dataChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY dataChanged)
    Q_PROPERTY(QString taxID READ taxID WRITE setTaxID NOTIFY dataChanged)
    Q_PROPERTY(QString zip READ zip WRITE setZip NOTIFY zipChanged)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY dataChanged)
    Q_PROPERTY(QString faxNumber READ faxNumber WRITE setFaxNumber NOTIFY dataChanged)
    Q_PROPERTY(QString mcNumber READ mcNumber WRITE setMcNumber NOTIFY dataChanged)
    Q_PROPERTY(QString usdot READ usdot WRITE setUsdot NOTIFY dataChanged)
    Q_PROPERTY(QString usdotPin READ usdotPin WRITE setUsdotPin NOTIFY dataChanged)
    Q_PROPERTY(QString macropointCarrierId READ macropointCarrierId WRITE setMacropointCarrierId NOTIFY dataChanged)
    Q_PROPERTY(VendorModel::BusinessType businessType READ businessType WRITE setBusinessType NOTIFY businessTypeChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool macropointCarrierIdVisible READ macropointCarrierIdVisible NOTIFY macropointCarrierIdVisibleChanged
                   BINDABLE bindableMacropointCarrierIdVisible)

public:
    explicit CompanyModel(QObject *parent = nullptr);

    TableModel *filesModel() const;
    QAbstractListModel *businessTypeModel() const;
    QAbstractListModel *documentsModel() const;
    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString &value);
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString &value);
    QString lastName() const { return m_lastName; }
    void setLastName(const QString &value);
    QString accountNumber() const { return m_accountNumber; }
    void setAccountNumber(const QString &value);
    QString address() const { return m_address; }
    void setAddress(const QString &value);
    QString bankName() const { return m_bankName; }
    void setBankName(const QString &value);
    QString bankNumber() const { return m_bankNumber; }
    void setBankNumber(const QString &value);
    QString originatorIdentifier() const { return m_originatorIdentifier; }
    void setOriginatorIdentifier(const QString &value);
    QString city() const { return m_city; }
    void setCity(const QString &value);
    QString comments() const { return m_comments; }
    void setComments(const QString &value);
    QString email() const { return m_email; }
    void setEmail(const QString &value);
    QString name() const { return m_name; }
    void setName(const QString &value);
    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString &value);
    QString routing() const { return m_routing; }
    void setRouting(const QString &value);
    QString state() const { return m_state; }
    void setState(const QString &value);
    QString taxID() const { return m_taxID; }
    void setTaxID(const QString &value);
    QString zip() const { return m_zip; }
    void setZip(const QString &value);
    QString country() const { return m_country; }
    void setCountry(const QString &value);
    QString faxNumber() const { return m_faxNumber; }
    void setFaxNumber(const QString &value);
    QString mcNumber() const { return m_mcNumber; }
    void setMcNumber(const QString &value);
    QString usdot() const { return m_usdot; }
    void setUsdot(const QString &value);
    QString usdotPin() const { return m_usdotPin; }
    void setUsdotPin(const QString &value);
    QString macropointCarrierId() const { return m_macropointCarrierId; }
    void setMacropointCarrierId(const QString &value);
    VendorModel::BusinessType businessType() const { return m_businessType; }
    void setBusinessType(VendorModel::BusinessType type);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool macropointCarrierIdVisible() const { return m_macropointCarrierIdVisible.value(); }
    QBindable<bool> bindableMacropointCarrierIdVisible() { return &m_macropointCarrierIdVisible; }

public slots:
    void validate() override;

signals:
    void zipChanged();
    void businessTypeChanged();
    void macropointCarrierIdVisibleChanged();

protected slots:
    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;
    void loadCounters() override;

private:
    void assign(QString &field, const QString &value);
    void onConfigChanged(ConfigurationManager::ConfigurationName name, const QVariant &value, uint companyId);
    void processLoad(quint64 serial, const HttpResult &result);
    QVariantMap body() const;

    FilesListHttpModel *m_filesModel = nullptr;
    ComboBoxListModel *m_businessTypeModel = nullptr;
    DocumentsListModel *m_documentsModel = nullptr;
    QString m_companyName;
    QString m_firstName;
    QString m_lastName;
    QString m_accountNumber;
    QString m_address;
    QString m_bankName;
    QString m_bankNumber;
    QString m_originatorIdentifier;
    QString m_city;
    QString m_comments;
    QString m_email;
    QString m_name;
    QString m_phoneNumber;
    QString m_routing;
    QString m_state;
    QString m_taxID;
    QString m_zip;
    QString m_country;
    QString m_faxNumber;
    QString m_mcNumber;
    QString m_usdot;
    QString m_usdotPin;
    QString m_macropointCarrierId;
    VendorModel::BusinessType m_businessType = VendorModel::None;
    bool m_active = true;
    Q_OBJECT_BINDABLE_PROPERTY(CompanyModel, bool, m_macropointCarrierIdVisible,
                               &CompanyModel::macropointCarrierIdVisibleChanged)
    quint64 m_loadSerial = 0;
};
