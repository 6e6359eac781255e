#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QString>

class ComboBoxListModel;

// How the driver or co-driver of one movement of an order is paid for it. The
// settlement page writes driverId, orderId and movementId and calls load(); the
// record is never an existing one: loading reads the movement, saving posts the
// change to "orders/<orderId>/movements/<movementId>/update-driver-pay-method".
class DriverPayMethodModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(ComboBoxListModel *payMethodsModel READ payMethodsModel CONSTANT)
    Q_PROPERTY(QString driverId READ driverId WRITE setDriverId)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId)
    Q_PROPERTY(QString movementId READ movementId WRITE setMovementId)
    Q_PROPERTY(uint guaranteedMiles READ guaranteedMiles WRITE setGuaranteedMiles NOTIFY dataChanged)
    Q_PROPERTY(int payMethod READ payMethod WRITE setPayMethod NOTIFY dataChanged)
    Q_PROPERTY(double payValue READ payValue WRITE setPayValue NOTIFY dataChanged)
    Q_PROPERTY(double payValue2 READ payValue2 WRITE setPayValue2 NOTIFY dataChanged)
    Q_PROPERTY(double percent READ percent WRITE setPercent NOTIFY dataChanged)

public:
    explicit DriverPayMethodModel(QObject *parent = nullptr);

    ComboBoxListModel *payMethodsModel() const { return m_payMethodsModel; }
    QString driverId() const { return m_driverId.text(); }
    void setDriverId(const QString &value) { m_driverId = value; }
    QString orderId() const { return m_orderId.text(); }
    void setOrderId(const QString &value) { m_orderId = value; }
    QString movementId() const { return m_movementId.text(); }
    void setMovementId(const QString &value) { m_movementId = value; }
    uint guaranteedMiles() const { return m_guaranteedMiles; }
    void setGuaranteedMiles(uint value);
    int payMethod() const { return m_payMethod; }
    void setPayMethod(int value);
    double payValue() const { return m_payValue; }
    void setPayValue(double value);
    double payValue2() const { return m_payValue2; }
    void setPayValue2(double value);
    double percent() const { return m_percent; }
    void setPercent(double value);

    // The save body; takes percent and guaranteed miles into the pay values first.
    QVariantMap body();

protected:
    void loadNew() override;
    void saveItem() override;

private:
    // "orders/<orderId>/movements/<movementId>"; empty with the error text set
    // when an id cannot go into a path.
    QString movementPath();
    // Reads the driver's pay of the movement from recordData.
    void readPay();

    ComboBoxListModel *m_payMethodsModel = nullptr;
    DB::ForeignKey m_driverId;
    DB::ForeignKey m_orderId;
    DB::ForeignKey m_movementId;
    uint m_guaranteedMiles = 0;
    int m_payMethod = 0;
    double m_payValue = 0;
    double m_payValue2 = 0;
    double m_percent = 0;
    // The driver is the movement's co-driver: the pay keys carry a "2".
    bool m_coDriver = false;
};
