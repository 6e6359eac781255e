#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/tables/tablemodel.h"

#include <QAbstractListModel>
#include <QString>
#include <QVariantMap>

class HttpResult;
class ComboBoxListModel;
class FilesListHttpModel;

// The editor of one vendor: a business or person paid as a contractor (one of the
// tenant's drivers, a staff member or neither) with its address, registration
// numbers, tax id, 1099 flag, the bank data of NACHA payment files and its files.
class VendorModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString vendorName READ vendorName WRITE setVendorName NOTIFY dataChanged)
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
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(BusinessType businessType READ businessType WRITE setBusinessType NOTIFY businessTypeChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY dataChanged)
    Q_PROPERTY(bool f1099 READ f1099 WRITE setF1099 NOTIFY dataChanged)
    Q_PROPERTY(QAbstractListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *businessTypeModel READ businessTypeModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)

public:
    enum Type : qint32 {
        NA = 0,
        Driver = 1,
        Staff = 2,
    };
    Q_ENUM(Type)

    enum BusinessType : qint32 {
        None = 0,
        LLC = 1,
        CCorp = 2,
        SCorp = 3,
        SoleProprietorship = 4,
        Partnership = 5,
    };
    Q_ENUM(BusinessType)

    explicit VendorModel(QObject *parent = nullptr);

    QString vendorName() const { return m_vendorName; }
    void setVendorName(const QString &value);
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
    Type type() const { return m_type; }
    void setType(Type type);
    BusinessType businessType() const { return m_businessType; }
    void setBusinessType(BusinessType type);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool f1099() const { return m_f1099; }
    void setF1099(bool f1099);
    QAbstractListModel *typeModel() const;
    QAbstractListModel *businessTypeModel() const;
    TableModel *filesModel() const;

    // Whether the whole text is "XX-XXXXXXX" or "XXX-XX-XXXX" with ASCII digits.
    static bool isValidTaxId(const QString &taxId);
    // " ", "Driver", "Staff"; empty for any other value.
    static QString vendorTypeText(int value);
    // The shown text of a business type: the enumerator's name, with blanks where
    // it joins words; empty for a value without a name.
    static QString businessTypeText(int value);
    static QString businessTypeName(int value) { return businessTypeText(value); }
    // The value of the enumerator named exactly `key`; -1 for any other text.
    static int typeFromKey(const QString &key);
    static int businessTypeFromKey(const QString &key);
    // The refusal of a tax id outside the two forms.
    static QString taxIdFormatMessage();

signals:
    void typeChanged();
    void zipChanged();
    void businessTypeChanged();

protected slots:
    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;
    void loadCounters() override;

private:
    void assign(QString &field, const QString &value);
    void processLoad(quint64 serial, const HttpResult &result);
    QVariantMap body() const;

    QString m_vendorName;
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
    Type m_type = NA;
    BusinessType m_businessType = None;
    bool m_active = true;
    bool m_f1099 = false;
    ComboBoxListModel *m_typeModel = nullptr;
    ComboBoxListModel *m_businessTypeModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    quint64 m_loadSerial = 0;
};
