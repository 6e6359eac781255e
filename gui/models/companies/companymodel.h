#pragma once

#include "core/settings/configurationmanager.h"
#include "gui/models/vendors/businesseditmodel.h"
#include "gui/models/vendors/vendormodel.h"

#include <QAbstractListModel>
#include <QProperty>
#include <QString>
#include <QVariantMap>

class ComboBoxListModel;
class DocumentsListModel;

// The editor of one invoicing company: one of the tenant's own companies that
// invoice orders and pay settlements, with its registration numbers, the bank data
// of NACHA files, its business type, its documents by document type and its files.
// The main company (the company setting "CompanyID") cannot be switched off.
class CompanyModel : public BusinessEditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *businessTypeModel READ businessTypeModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *documentsModel READ documentsModel CONSTANT)
    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY dataChanged)
    Q_PROPERTY(QString usdotPin READ usdotPin WRITE setUsdotPin NOTIFY dataChanged)
    Q_PROPERTY(QString macropointCarrierId READ macropointCarrierId WRITE setMacropointCarrierId NOTIFY dataChanged)
    Q_PROPERTY(VendorModel::BusinessType businessType READ businessType WRITE setBusinessType NOTIFY businessTypeChanged)
    Q_PROPERTY(bool macropointCarrierIdVisible READ macropointCarrierIdVisible NOTIFY macropointCarrierIdVisibleChanged
                   BINDABLE bindableMacropointCarrierIdVisible)

public:
    explicit CompanyModel(QObject *parent = nullptr);

    QAbstractListModel *businessTypeModel() const;
    QAbstractListModel *documentsModel() const;
    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString &value);
    QString usdotPin() const { return m_usdotPin; }
    void setUsdotPin(const QString &value);
    QString macropointCarrierId() const { return m_macropointCarrierId; }
    void setMacropointCarrierId(const QString &value);
    VendorModel::BusinessType businessType() const { return m_businessType; }
    void setBusinessType(VendorModel::BusinessType type);
    bool macropointCarrierIdVisible() const { return m_macropointCarrierIdVisible.value(); }
    QBindable<bool> bindableMacropointCarrierIdVisible() { return &m_macropointCarrierIdVisible; }

public slots:
    void validate() override;

signals:
    void businessTypeChanged();
    void macropointCarrierIdVisibleChanged();

protected slots:
    void updateChildModels() override;

protected:
    void readRecord() override;
    void readKinds() override;
    QVariantMap body() const override;

private:
    void onConfigChanged(ConfigurationManager::ConfigurationName name, const QVariant &value, uint companyId);

    ComboBoxListModel *m_businessTypeModel = nullptr;
    DocumentsListModel *m_documentsModel = nullptr;
    QString m_companyName;
    QString m_usdotPin;
    QString m_macropointCarrierId;
    VendorModel::BusinessType m_businessType = VendorModel::None;
    Q_OBJECT_BINDABLE_PROPERTY(CompanyModel, bool, m_macropointCarrierIdVisible,
                               &CompanyModel::macropointCarrierIdVisibleChanged)
};
