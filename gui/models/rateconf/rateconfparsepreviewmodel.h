/*
 * Holds the editable preview of one order, together with the state that lets saving stop and
 * continue across several user actions. QML binds to the properties: plain fields share
 * dataChanged, while rate, pay and file data have their own signals. Stops, location suggestions
 * and the customer live in child models that are exposed as constant pointers. The private methods
 * form the request chain, started by parseFromFile for reading and by saveItem for saving.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/orders/ordermodel.h"

#include <QAbstractListModel>
#include <QByteArray>

// Only pointers and references to these types appear here, so declaring them is enough and the
// includes stay in the source file.
class CommodityListModel;
class CustomerModel;
class EquipmentTypeListModel;
class HttpResult;
class RateConfParserStopsModel;
class SuggestLocationsModel;

// One uploaded rate confirmation turned into a new order: the server reads the
// file into a preview the user corrects; Save confirms the stops' locations,
// creates the order and attaches the file to it as its rate confirmation.
class RateConfParsePreviewModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel *commodityModel READ commodityModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *equipmentTypeModel READ equipmentTypeModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *stopsModel READ stopsModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *suggestLocationsModel READ suggestLocationsModel CONSTANT)
    Q_PROPERTY(EditModel *customerModel READ customerModel CONSTANT)
    Q_PROPERTY(QByteArray fileData READ fileData WRITE setFileData NOTIFY fileDataChanged)
    Q_PROPERTY(QString loadNumber READ loadNumber WRITE setLoadNumber NOTIFY dataChanged)
    Q_PROPERTY(QString pickupNumber READ pickupNumber WRITE setPickupNumber NOTIFY dataChanged)
    Q_PROPERTY(QString deliveryNumber READ deliveryNumber WRITE setDeliveryNumber NOTIFY dataChanged)
    Q_PROPERTY(QString commodity READ commodity WRITE setCommodity NOTIFY dataChanged)
    Q_PROPERTY(QString pieces READ pieces WRITE setPieces NOTIFY dataChanged)
    Q_PROPERTY(QString equipmentType READ equipmentType WRITE setEquipmentType NOTIFY dataChanged)
    Q_PROPERTY(QString temperatureMin READ temperatureMin WRITE setTemperatureMin NOTIFY dataChanged)
    Q_PROPERTY(QString temperatureMax READ temperatureMax WRITE setTemperatureMax NOTIFY dataChanged)
    Q_PROPERTY(QString invoicingCompanyId READ invoicingCompanyId WRITE setInvoicingCompanyId NOTIFY dataChanged)
    Q_PROPERTY(OrderModel::BillingMethod billingMethod READ billingMethod WRITE setBillingMethod NOTIFY dataChanged)
    Q_PROPERTY(OrderModel::BillingType billingType READ billingType WRITE setBillingType NOTIFY dataChanged)
    Q_PROPERTY(double rate READ rate WRITE setRate NOTIFY rateChanged)
    Q_PROPERTY(double grossPay READ grossPay WRITE setGrossPay NOTIFY grossPayChanged)
    Q_PROPERTY(double cargoValue READ cargoValue WRITE setCargoValue NOTIFY dataChanged)
    Q_PROPERTY(double loadedMiles READ loadedMiles WRITE setLoadedMiles NOTIFY dataChanged)
    Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY dataChanged)
    Q_PROPERTY(int pallets READ pallets WRITE setPallets NOTIFY dataChanged)

public:
    explicit RateConfParsePreviewModel(QObject *parent = nullptr);
    ~RateConfParsePreviewModel() override;

    // These return base-class pointers because QML needs nothing more. The pointers are set once
    // in the constructor, which is what CONSTANT promises.
    QAbstractListModel *commodityModel() const;
    QAbstractListModel *equipmentTypeModel() const;
    QAbstractListModel *stopsModel() const;
    QAbstractListModel *suggestLocationsModel() const;
    EditModel *customerModel() const;
    // Gives C++ callers the concrete types, with the operations that the base-class accessors
    // above do not offer.
    RateConfParserStopsModel *stops() const { return m_stops; }
    SuggestLocationsModel *suggestions() const { return m_suggestLocations; }

    QByteArray fileData() const { return m_fileData; }
    // Replaces only the bytes; the file name for the later upload is set by parseFromFile.
    void setFileData(const QByteArray &data);
    QString loadNumber() const { return m_loadNumber; }
    void setLoadNumber(const QString &value) { assignField(m_loadNumber, value); }
    QString pickupNumber() const { return m_pickupNumber; }
    void setPickupNumber(const QString &value) { assignField(m_pickupNumber, value); }
    QString deliveryNumber() const { return m_deliveryNumber; }
    void setDeliveryNumber(const QString &value) { assignField(m_deliveryNumber, value); }
    QString commodity() const { return m_commodity; }
    void setCommodity(const QString &value) { assignField(m_commodity, value); }
    QString pieces() const { return m_pieces; }
    void setPieces(const QString &value) { assignField(m_pieces, value); }
    QString equipmentType() const { return m_equipmentType; }
    void setEquipmentType(const QString &value) { assignField(m_equipmentType, value); }
    QString temperatureMin() const { return m_temperatureMin; }
    void setTemperatureMin(const QString &value) { assignField(m_temperatureMin, value); }
    QString temperatureMax() const { return m_temperatureMax; }
    void setTemperatureMax(const QString &value) { assignField(m_temperatureMax, value); }
    // The id is kept as a key but shown to QML as text, and the setter takes text as well.
    QString invoicingCompanyId() const { return m_invoicingCompanyId.text(); }
    void setInvoicingCompanyId(const QString &value) { assignIdField(m_invoicingCompanyId, value); }
    OrderModel::BillingMethod billingMethod() const { return m_billingMethod; }
    void setBillingMethod(OrderModel::BillingMethod value) { assignField(m_billingMethod, value); }
    OrderModel::BillingType billingType() const { return m_billingType; }
    void setBillingType(OrderModel::BillingType value) { assignField(m_billingType, value); }
    double rate() const { return m_rate; }
    // May also change the gross pay, in which case grossPayChanged is emitted before rateChanged.
    void setRate(double value);
    double grossPay() const { return m_grossPay; }
    // Ignores NaN and infinity, and leaves the rate untouched.
    void setGrossPay(double value);
    double cargoValue() const { return m_cargoValue; }
    void setCargoValue(double value) { assignField(m_cargoValue, value); }
    double loadedMiles() const { return m_loadedMiles; }
    void setLoadedMiles(double value) { assignField(m_loadedMiles, value); }
    int weight() const { return m_weight; }
    void setWeight(int value) { assignField(m_weight, value); }
    int pallets() const { return m_pallets; }
    void setPallets(int value) { assignField(m_pallets, value); }

    // Returns at once; the outcome arrives later as dataChanged and loaded, or as parseError.
    Q_INVOKABLE void parseFromFile(const QString &name, const QByteArray &data);
    // Runs by itself after parsing and can be called again from QML once the number has been
    // edited. An empty number sends no request.
    Q_INVOKABLE void checkLoadNumber();
    // The arguments are the integer values of OrderModel's enums and are converted without a range
    // check, so pass values of those enums or 0.
    Q_INVOKABLE void setBillingInfo(int billingType, int billingMethod);
    // Meant for leaving the location dialog without saving: it drops the suggestions and closes
    // the dialog.
    Q_INVOKABLE void back();

signals:
    void rateChanged();
    void grossPayChanged();
    void fileDataChanged();
    // Emitted when at least one stop has candidates and not every stop matched exactly; a
    // saved(false) follows it.
    void openSuggestLocationDialog();
    void closeSuggestLocationDialog();
    // Reading the file failed; the fields keep the values they had before.
    void parseError(QString errString);

public slots:
    // Answers through the validated signal; on failure the error text is set first.
    void validate() override;

protected slots:
    // Both are empty because the fields are filled from the parsed file, not from a stored record.
    void loadNew() override {}
    void loadExisting() override {}
    // One call does not always finish the job: it may stop at the location dialog and has to be
    // called again.
    void saveItem() override;
    bool isLoaded() const override;

private:
    void onParsed(const HttpResult &result);
    void applyParsed(const QVariantMap &row);
    // The first of the chained save requests; onLocationsMatched handles its reply and may lead
    // directly to createOrder.
    void matchLocations();
    void onLocationsMatched(const HttpResult &result);
    void createOrder();
    void uploadFile();

    // Children of this object, created in the constructor and never replaced.
    CommodityListModel *m_commodityModel;
    EquipmentTypeListModel *m_equipmentTypeModel;
    RateConfParserStopsModel *m_stops;
    SuggestLocationsModel *m_suggestLocations;
    CustomerModel *m_customerModel;

    // Kept after parsing until the upload, which may be repeated, so the user does not have to
    // pick the file again.
    QByteArray m_fileData;
    QString m_fileName;
    QString m_loadNumber;
    // Both number fields can hold several numbers joined with ", ", gathered from the stops and,
    // for pickups, from the order as well.
    QString m_pickupNumber;
    QString m_deliveryNumber;
    QString m_commodity;
    QString m_pieces;
    QString m_equipmentType;
    QString m_temperatureMin;
    QString m_temperatureMax;
    DB::ForeignKey m_invoicingCompanyId;
    // These defaults stand until setBillingInfo or the user changes them; parsing does not touch
    // them.
    OrderModel::BillingMethod m_billingMethod = OrderModel::BillingMethod::Collect;
    OrderModel::BillingType m_billingType = OrderModel::BillingType::Factoring;
    double m_rate = 0;
    // 0 doubles as "not set yet": only then does setRate fill it in.
    double m_grossPay = 0;
    double m_cargoValue = 0;
    double m_loadedMiles = 0;
    int m_weight = 0;
    int m_pallets = 0;
    // Next action of saveItem: 0 matches the stops, 1 takes over the chosen locations, 2 creates
    // the order. back() resets it to 0.
    int m_saveStep = 0;
    // The order exists but its rate confirmation has not reached it yet: the
    // next Save sends only the file again.
    bool m_uploadPending = false;
};
