#pragma once

#include "gui/models/edit/editmodel.h"

#include <QDate>
#include <QString>

class ComboBoxListModel;

// The payment parameters of one factoring submission to Saint John Capital: how
// the money is paid, how it is delivered and on which date. Nothing is stored:
// the values travel in the submission (BillingProviderHelper::setParametersModel).
class SaintJohnParametersModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString paymentType READ paymentType WRITE setPaymentType NOTIFY dataChanged)
    Q_PROPERTY(QString deliveryType READ deliveryType WRITE setDeliveryType NOTIFY dataChanged)
    Q_PROPERTY(QDate paymentDate READ paymentDate WRITE setPaymentDate NOTIFY dataChanged)
    Q_PROPERTY(ComboBoxListModel *paymentTypeModel READ paymentTypeModel CONSTANT)
    Q_PROPERTY(ComboBoxListModel *deliveryTypeModel READ deliveryTypeModel CONSTANT)

public:
    explicit SaintJohnParametersModel(QObject *parent = nullptr);

    QString paymentType() const { return m_paymentType; }
    void setPaymentType(const QString &value);
    QString deliveryType() const { return m_deliveryType; }
    void setDeliveryType(const QString &value);
    QDate paymentDate() const { return m_paymentDate; }
    void setPaymentDate(const QDate &value);
    ComboBoxListModel *paymentTypeModel() const { return m_paymentTypeModel; }
    ComboBoxListModel *deliveryTypeModel() const { return m_deliveryTypeModel; }

protected slots:
    void clearData() override;

private:
    ComboBoxListModel *m_paymentTypeModel = nullptr;
    ComboBoxListModel *m_deliveryTypeModel = nullptr;
    QString m_paymentType = QStringLiteral("ACH");
    QString m_deliveryType = QStringLiteral("Cash on Delivery");
    QDate m_paymentDate;
};
