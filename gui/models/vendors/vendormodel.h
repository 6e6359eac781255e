#pragma once

#include "gui/models/vendors/businesseditmodel.h"

#include <QAbstractListModel>
#include <QString>
#include <QVariantMap>

class ComboBoxListModel;

// The editor of one vendor: a business or person paid as a contractor (one of the
// tenant's drivers, a staff member or neither) with its address, registration
// numbers, tax id, 1099 flag, the bank data of NACHA payment files and its files.
class VendorModel : public BusinessEditModel
{
    Q_OBJECT
    Q_PROPERTY(QString vendorName READ vendorName WRITE setVendorName NOTIFY dataChanged)
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(BusinessType businessType READ businessType WRITE setBusinessType NOTIFY businessTypeChanged)
    Q_PROPERTY(bool f1099 READ f1099 WRITE setF1099 NOTIFY dataChanged)
    Q_PROPERTY(QAbstractListModel *typeModel READ typeModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *businessTypeModel READ businessTypeModel CONSTANT)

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
    Type type() const { return m_type; }
    void setType(Type type);
    BusinessType businessType() const { return m_businessType; }
    void setBusinessType(BusinessType type);
    bool f1099() const { return m_f1099; }
    void setF1099(bool f1099);
    QAbstractListModel *typeModel() const;
    QAbstractListModel *businessTypeModel() const;

    // " ", "Driver", "Staff"; empty for any other value.
    static QString vendorTypeText(int value);
    // The shown text of a business type: the enumerator's name, with blanks where
    // it joins words; empty for a value without a name.
    static QString businessTypeText(int value);
    static QString businessTypeName(int value) { return businessTypeText(value); }
    // The value of the enumerator named exactly `key`; -1 for any other text.
    static int typeFromKey(const QString &key);
    static int businessTypeFromKey(const QString &key);

signals:
    void typeChanged();
    void businessTypeChanged();

protected:
    void readRecord() override;
    void readKinds() override;
    QVariantMap body() const override;

private:
    QString m_vendorName;
    Type m_type = NA;
    BusinessType m_businessType = None;
    bool m_f1099 = false;
    ComboBoxListModel *m_typeModel = nullptr;
    ComboBoxListModel *m_businessTypeModel = nullptr;
};
