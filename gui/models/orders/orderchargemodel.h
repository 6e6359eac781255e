#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"

#include <QString>

class ComboBoxListModel;

// The editor of one accessorial charge of an order, at "orders/<orderId>/charges[/<id>]":
// a rate times a quantity, billed to the customer or not, and optionally passed on
// to the order's driver and co-driver as earnings or a deduction. The order page
// writes orderId and orderStatus before each load.
class OrderChargeModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY dataChanged)
    Q_PROPERTY(double targetCost READ targetCost WRITE setTargetCost NOTIFY dataChanged)
    Q_PROPERTY(double totalMiles READ totalMiles WRITE setTotalMiles NOTIFY dataChanged)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY dataChanged)
    Q_PROPERTY(QString driverChargeAccountId READ driverChargeAccountId WRITE setDriverChargeAccountId
                   NOTIFY dataChanged)
    Q_PROPERTY(QString coDriverChargeAccountId READ coDriverChargeAccountId WRITE setCoDriverChargeAccountId
                   NOTIFY dataChanged)
    Q_PROPERTY(QString driverChargeInvoicingCompanyId READ driverChargeInvoicingCompanyId
                   WRITE setDriverChargeInvoicingCompanyId NOTIFY driverChargeInvoicingCompanyIdChanged)
    Q_PROPERTY(QString driverChargesCodeId READ driverChargesCodeId WRITE setDriverChargesCodeId
                   NOTIFY driverChargesCodeIdChanged)
    Q_PROPERTY(QString coDriverChargeInvoicingCompanyId READ coDriverChargeInvoicingCompanyId
                   WRITE setCoDriverChargeInvoicingCompanyId NOTIFY coDriverChargeInvoicingCompanyIdChanged)
    Q_PROPERTY(QString coDriverChargesCodeId READ coDriverChargesCodeId WRITE setCoDriverChargesCodeId
                   NOTIFY coDriverChargesCodeIdChanged)
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY dataChanged)
    Q_PROPERTY(uint quantity READ quantity WRITE setQuantity NOTIFY dataChanged)
    Q_PROPERTY(uint orderStatus READ orderStatus WRITE setOrderStatus NOTIFY dataChanged)
    Q_PROPERTY(bool customerCharge READ customerCharge WRITE setCustomerCharge NOTIFY dataChanged)
    Q_PROPERTY(double driverChargeAmount READ driverChargeAmount WRITE setDriverChargeAmount NOTIFY dataChanged)
    Q_PROPERTY(double coDriverChargeAmount READ coDriverChargeAmount WRITE setCoDriverChargeAmount NOTIFY dataChanged)
    Q_PROPERTY(bool driverDeductionSelected READ driverDeductionSelected WRITE setDriverDeductionSelected
                   NOTIFY dataChanged)
    Q_PROPERTY(bool coDriverDeductionSelected READ coDriverDeductionSelected WRITE setCoDriverDeductionSelected
                   NOTIFY dataChanged)
    Q_PROPERTY(bool hasDriver READ hasDriver WRITE setHasDriver NOTIFY dataChanged)
    Q_PROPERTY(bool hasCoDriver READ hasCoDriver WRITE setHasCoDriver NOTIFY dataChanged)
    Q_PROPERTY(ComboBoxListModel *typesModel READ typesModel CONSTANT)

public:
    enum Type {
        Other = 0,
        Detention = 1,
        Lumper = 2,
        ReDelivery = 3,
        TONU = 4,
        AdditionalStops = 5,
        AdvanceNotice = 6,
        AfterHoursDelivery = 7,
        BlindShipment = 8,
        Reconsignment = 9,
        DriverLoadUnload = 10,
        FuelSurcharge = 11,
        Layover = 12,
        Liftgate = 13,
        PalletJack = 14,
        Tarps = 15,
        Hazmat = 16,
        LimitedAccess = 17,
        BOLCorrection = 18,
        ReclassReweigh = 19,
        Tolls = 20,
        SortSegregate = 21,
        OversizeOverweight = 22,
        Overlength = 23,
        SpecialEquipment = 24,
        Storage = 25,
        InsideDelivery = 26,
        Residential = 27,
        MetroPickupDelivery = 28,
        DiversionMiles = 29,
        Deadhead = 30,
    };
    Q_ENUM(Type)

    explicit OrderChargeModel(QObject *parent = nullptr);

    // The shown text of a type; empty outside 0 to 30.
    static QString typeName(int type);

    QString description() const { return m_description; }
    void setDescription(const QString &value);
    double rate() const { return m_rate; }
    void setRate(double value);
    double targetCost() const { return m_targetCost; }
    void setTargetCost(double value);
    double totalMiles() const { return m_totalMiles; }
    void setTotalMiles(double value);
    QString orderId() const { return m_orderId.text(); }
    void setOrderId(const QString &value);
    QString driverChargeAccountId() const { return m_driverChargeAccountId.text(); }
    void setDriverChargeAccountId(const QString &value);
    QString coDriverChargeAccountId() const { return m_coDriverChargeAccountId.text(); }
    void setCoDriverChargeAccountId(const QString &value);
    QString driverChargeInvoicingCompanyId() const { return m_driverChargeInvoicingCompanyId.text(); }
    void setDriverChargeInvoicingCompanyId(const QString &value);
    QString driverChargesCodeId() const { return m_driverChargesCodeId.text(); }
    void setDriverChargesCodeId(const QString &value);
    QString coDriverChargeInvoicingCompanyId() const { return m_coDriverChargeInvoicingCompanyId.text(); }
    void setCoDriverChargeInvoicingCompanyId(const QString &value);
    QString coDriverChargesCodeId() const { return m_coDriverChargesCodeId.text(); }
    void setCoDriverChargesCodeId(const QString &value);
    Type type() const { return m_type; }
    void setType(Type value);
    uint quantity() const { return m_quantity; }
    void setQuantity(uint value);
    uint orderStatus() const { return m_orderStatus; }
    void setOrderStatus(uint value);
    bool customerCharge() const { return m_customerCharge; }
    void setCustomerCharge(bool value);
    double driverChargeAmount() const { return m_driverChargeAmount; }
    void setDriverChargeAmount(double value);
    double coDriverChargeAmount() const { return m_coDriverChargeAmount; }
    void setCoDriverChargeAmount(double value);
    bool driverDeductionSelected() const { return m_driverDeductionSelected; }
    void setDriverDeductionSelected(bool value);
    bool coDriverDeductionSelected() const { return m_coDriverDeductionSelected; }
    void setCoDriverDeductionSelected(bool value);
    bool hasDriver() const { return m_hasDriver; }
    void setHasDriver(bool value);
    bool hasCoDriver() const { return m_hasCoDriver; }
    void setHasCoDriver(bool value);
    ComboBoxListModel *typesModel() const { return m_typesModel; }

    // The save body of the record as it stands.
    QVariantMap body() const;

signals:
    void driverChargeInvoicingCompanyIdChanged();
    void driverChargesCodeIdChanged();
    void coDriverChargeInvoicingCompanyIdChanged();
    void coDriverChargesCodeIdChanged();

protected:
    void clearData() override;
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    // "orders/<orderId>/charges" (and "/<id>" when given); empty with the error
    // text set when an id cannot go into a path.
    QString chargesPath(const QString &id = QString());
    void readExisting();

    ComboBoxListModel *m_typesModel = nullptr;
    QString m_description;
    double m_rate = 0;
    double m_targetCost = 0;
    double m_totalMiles = 0;
    DB::ForeignKey m_orderId;
    DB::ForeignKey m_driverChargeAccountId;
    DB::ForeignKey m_coDriverChargeAccountId;
    DB::ForeignKey m_driverChargeInvoicingCompanyId;
    DB::ForeignKey m_driverChargesCodeId;
    DB::ForeignKey m_coDriverChargeInvoicingCompanyId;
    DB::ForeignKey m_coDriverChargesCodeId;
    Type m_type = Other;
    uint m_quantity = 1;
    uint m_orderStatus = 0;
    bool m_customerCharge = true;
    double m_driverChargeAmount = 0;
    double m_coDriverChargeAmount = 0;
    bool m_driverDeductionSelected = false;
    bool m_coDriverDeductionSelected = false;
    bool m_hasDriver = false;
    bool m_hasCoDriver = false;
};
