#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class HttpParams;
class HttpResult;

// The form with which an order is marked TONU (truck ordered, not used): what the
// customer is charged, what the driver and co-driver are paid and where the truck
// went instead. Ids are record-id texts ("0" stores the empty id).
class OrderTonuModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double customerRate READ customerRate WRITE setCustomerRate NOTIFY customerRateChanged)
    Q_PROPERTY(double driverRate READ driverRate WRITE setDriverRate NOTIFY driverRateChanged)
    Q_PROPERTY(double coDriverRate READ coDriverRate WRITE setCoDriverRate NOTIFY coDriverRateChanged)
    Q_PROPERTY(QString driverChargeInvoicingCompanyId READ driverChargeInvoicingCompanyId WRITE setDriverChargeInvoicingCompanyId NOTIFY driverChargeInvoicingCompanyIdChanged)
    Q_PROPERTY(QString driverChargeAccountId READ driverChargeAccountId WRITE setDriverChargeAccountId NOTIFY driverChargeAccountIdChanged)
    Q_PROPERTY(QString coDriverChargeInvoicingCompanyId READ coDriverChargeInvoicingCompanyId WRITE setCoDriverChargeInvoicingCompanyId NOTIFY coDriverChargeInvoicingCompanyIdChanged)
    Q_PROPERTY(QString coDriverChargeAccountId READ coDriverChargeAccountId WRITE setCoDriverChargeAccountId NOTIFY coDriverChargeAccountIdChanged)
    Q_PROPERTY(QString movementDestinationId READ movementDestinationId WRITE setMovementDestinationId NOTIFY movementDestinationIdChanged)
    Q_PROPERTY(QDate driverChargeDate READ driverChargeDate WRITE setDriverChargeDate NOTIFY driverChargeDateChanged)
    Q_PROPERTY(QDate coDriverChargeDate READ coDriverChargeDate WRITE setCoDriverChargeDate NOTIFY coDriverChargeDateChanged)
    Q_PROPERTY(QDateTime movementEndDate READ movementEndDate WRITE setMovementEndDate NOTIFY movementEndDateChanged)
    Q_PROPERTY(bool processing READ processing NOTIFY processingChanged)

public:
    explicit OrderTonuModel(QObject *parent = nullptr);

    double customerRate() const { return m_customerRate; }
    void setCustomerRate(double value);
    double driverRate() const { return m_driverRate; }
    void setDriverRate(double value);
    double coDriverRate() const { return m_coDriverRate; }
    void setCoDriverRate(double value);
    QString driverChargeInvoicingCompanyId() const { return m_driverChargeInvoicingCompanyId; }
    void setDriverChargeInvoicingCompanyId(const QString &value);
    QString driverChargeAccountId() const { return m_driverChargeAccountId; }
    void setDriverChargeAccountId(const QString &value);
    QString coDriverChargeInvoicingCompanyId() const { return m_coDriverChargeInvoicingCompanyId; }
    void setCoDriverChargeInvoicingCompanyId(const QString &value);
    QString coDriverChargeAccountId() const { return m_coDriverChargeAccountId; }
    void setCoDriverChargeAccountId(const QString &value);
    QString movementDestinationId() const { return m_movementDestinationId; }
    void setMovementDestinationId(const QString &value);
    QDate driverChargeDate() const { return m_driverChargeDate; }
    void setDriverChargeDate(const QDate &value);
    QDate coDriverChargeDate() const { return m_coDriverChargeDate; }
    void setCoDriverChargeDate(const QDate &value);
    QDateTime movementEndDate() const { return m_movementEndDate; }
    void setMovementEndDate(const QDateTime &value);
    // True while the mark-TONU request runs.
    bool processing() const { return m_processing; }

    // Empties every field of the form.
    Q_INVOKABLE void clear();
    // Posts the form to "orders/<orderId>/mark-tonu": the amounts above 0 with each
    // driver's account and date, the movement's end and destination when set. The
    // continuation receives the reply; an id that cannot name an order sends
    // nothing and hands it a failure.
    void markTonu(const QString &orderId, const std::function<void(const HttpResult &)> &continuation);
    // Posts the body; the reply reaches the continuation through the event loop, and
    // processing ends after the continuation has run.
    void postWithCallback(const QString &path, const HttpParams &body,
                          const std::function<void(const HttpResult &)> &continuation);

signals:
    void customerRateChanged();
    void driverRateChanged();
    void coDriverRateChanged();
    void driverChargeInvoicingCompanyIdChanged();
    void driverChargeAccountIdChanged();
    void coDriverChargeInvoicingCompanyIdChanged();
    void coDriverChargeAccountIdChanged();
    void movementDestinationIdChanged();
    void driverChargeDateChanged();
    void coDriverChargeDateChanged();
    void movementEndDateChanged();
    void processingChanged();

private:
    void setProcessing(bool value);
    // The body markTonu sends.
    QVariantMap requestBody() const;

    double m_customerRate = 0.0;
    double m_driverRate = 0.0;
    double m_coDriverRate = 0.0;
    QString m_driverChargeInvoicingCompanyId;
    QString m_driverChargeAccountId;
    QString m_coDriverChargeInvoicingCompanyId;
    QString m_coDriverChargeAccountId;
    QString m_movementDestinationId;
    QDate m_driverChargeDate;
    QDate m_coDriverChargeDate;
    QDateTime m_movementEndDate;
    bool m_processing = false;
};
