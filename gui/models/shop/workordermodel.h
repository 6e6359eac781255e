/*
 * Gives QML an object whose properties it binds to and whose lines it edits by row number. Part
 * and service lines sit in two lists, each with a table model beside it, and the money shown
 * derives from stored sums, so a changed line has to reach its list, its table and the sums before
 * totalChanged is emitted. Looking up a picked part is split between methods that send a request
 * and methods that take its HttpResult. Loading and saving come in through the slots overridden
 * from EditModel.
 */
#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/shop/workorderpartline.h"
#include "gui/models/shop/workorderserviceline.h"

#include <QDateTime>
#include <QList>

class FilesListHttpModel;
class HttpResult;
class MultiComboBoxModel;
class ServiceMechanicsComboboxModel;
class TableModel;

// The editor of one work order of the shop: the vehicle, customer and warehouse,
// the part lines taken from that warehouse and the service lines with their
// technicians, tax, margin, approval, the maintenance record and multi-point
// inspection it links, and its QuickBooks state. A new order keeps its lines here
// and sends them with its first save; a stored one sends every line change at once
// and reads its lines back. Totals are always worked out here from the lines.
class WorkOrderModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(MultiComboBoxModel *serviceMechanicsModel READ serviceMechanicsModel CONSTANT)
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *partsModel READ partsModel CONSTANT)
    Q_PROPERTY(TableModel *servicesModel READ servicesModel CONSTANT)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(QString customerId READ customerId WRITE setCustomerId NOTIFY dataChanged)
    Q_PROPERTY(QString maintenanceId READ maintenanceId WRITE setMaintenanceId NOTIFY dataChanged)
    Q_PROPERTY(QString truckId READ truckId WRITE setTruckId NOTIFY dataChanged)
    Q_PROPERTY(QString trailerId READ trailerId WRITE setTrailerId NOTIFY dataChanged)
    Q_PROPERTY(QString warehouseId READ warehouseId WRITE setWarehouseId NOTIFY dataChanged)
    Q_PROPERTY(QString multipointInspectionId READ multipointInspectionId WRITE setMultipointInspectionId NOTIFY
                   dataChanged)
    Q_PROPERTY(QString initialMultipointInspectionId READ initialMultipointInspectionId WRITE
                   setInitialMultipointInspectionId NOTIFY dataChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString invoiceNumber READ invoiceNumber WRITE setInvoiceNumber NOTIFY invoiceNumberChanged)
    Q_PROPERTY(bool approved READ approved WRITE setApproved NOTIFY dataChanged)
    Q_PROPERTY(bool createMaintenance READ createMaintenance WRITE setCreateMaintenance NOTIFY dataChanged)
    Q_PROPERTY(bool taxable READ taxable WRITE setTaxable NOTIFY dataChanged)
    Q_PROPERTY(double tax READ tax NOTIFY dataChanged)
    Q_PROPERTY(double subtotal READ subtotal NOTIFY totalChanged)
    Q_PROPERTY(double taxTotal READ taxTotal NOTIFY totalChanged)
    Q_PROPERTY(double total READ total NOTIFY totalChanged)
    Q_PROPERTY(bool multipointInspectionRequired READ multipointInspectionRequired CONSTANT)
    Q_PROPERTY(bool exportedQb READ exportedQb NOTIFY exportedQbChanged)

public:
    explicit WorkOrderModel(QObject *parent = nullptr);

    MultiComboBoxModel *serviceMechanicsModel() const;
    TableModel *filesModel() const;
    TableModel *partsModel() const { return m_partsModel; }
    TableModel *servicesModel() const { return m_servicesModel; }

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &value) { assignField(m_date, value); }
    QString customerId() const { return m_customerId.text(); }
    void setCustomerId(const QString &value) { assignIdField(m_customerId, value); }
    QString maintenanceId() const { return m_maintenanceId.text(); }
    void setMaintenanceId(const QString &value) { assignIdField(m_maintenanceId, value); }
    QString truckId() const { return m_truckId.text(); }
    void setTruckId(const QString &value);
    QString trailerId() const { return m_trailerId.text(); }
    void setTrailerId(const QString &value);
    QString warehouseId() const { return m_warehouseId.text(); }
    // Only while the order is new; drops the part lines.
    void setWarehouseId(const QString &value);
    QString multipointInspectionId() const { return m_multipointInspectionId.text(); }
    void setMultipointInspectionId(const QString &value) { assignIdField(m_multipointInspectionId, value); }
    QString initialMultipointInspectionId() const { return m_initialMultipointInspectionId.text(); }
    void setInitialMultipointInspectionId(const QString &value) { assignIdField(m_initialMultipointInspectionId, value); }
    QString description() const { return m_description; }
    void setDescription(const QString &value) { assignField(m_description, value); }
    QString invoiceNumber() const { return m_invoiceNumber; }
    void setInvoiceNumber(const QString &value);
    bool approved() const { return m_approved; }
    void setApproved(bool value) { assignField(m_approved, value); }
    bool createMaintenance() const { return m_createMaintenance; }
    void setCreateMaintenance(bool value) { assignField(m_createMaintenance, value); }
    bool taxable() const { return m_taxable; }
    void setTaxable(bool value);
    // The tax property has no WRITE and margin is no property at all, so QML can read the first
    // and can't reach the second directly; updateMargin is the invokable that takes a warehouse's
    // margin.
    double tax() const { return m_tax; }
    double margin() const { return m_margin; }
    // Added up on each read, so it can't drift from the stored sums. With parts 200, services 100
    // and tax 15, the subtotal is 300 and the total 315. A QML binding re-reads them on
    // totalChanged, so that signal has to follow a change to one of the sums.
    double subtotal() const { return m_partsTotal + m_servicesTotal; }
    double taxTotal() const { return m_taxTotal; }
    double total() const { return m_partsTotal + m_servicesTotal + m_taxTotal; }
    double partsTotal() const { return m_partsTotal; }
    double servicesTotal() const { return m_servicesTotal; }
    bool multipointInspectionRequired() const { return m_multipointInspectionRequired; }
    bool exportedQb() const { return m_exportedQb; }
    bool showsPrices() const { return m_showPrices; }

    const QList<WorkOrderPartLine> &partLines() const { return m_partLines; }
    const QList<WorkOrderServiceLine> &serviceLines() const { return m_serviceLines; }

    // The save body of the record as it stands.
    QVariantMap body() const;

    // The line accessors take a row rather than an id, which also works for the lines of a new
    // order, whose ids are still empty. A row number is only good until lines are added, removed
    // or reloaded, so it shouldn't be held across such a change.
    Q_INVOKABLE double partQuantity(int row) const;
    Q_INVOKABLE void setPartQuantity(int row, double value);
    Q_INVOKABLE double partPrice(int row) const;
    Q_INVOKABLE void setPartPrice(int row, double value);
    Q_INVOKABLE double servicePrice(int row) const;
    Q_INVOKABLE void setServicePrice(int row, double value);
    Q_INVOKABLE double serviceQuantity(int row) const;
    Q_INVOKABLE void setServiceQuantity(int row, double value);
    Q_INVOKABLE QString serviceDescription(int row) const;
    Q_INVOKABLE void setServiceDescription(int row, const QString &value);
    Q_INVOKABLE void setServiceMechanics(int row);
    Q_INVOKABLE uint getWorkOrderServiceId(int row) const;
    Q_INVOKABLE uint serviceId(int row) const;
    Q_INVOKABLE uint partId(int row) const;
    Q_INVOKABLE void updateMargin(double warehouseMargin);
    Q_INVOKABLE void updateCustomerId(const QString &id);
    Q_INVOKABLE void updateTruckInfo(const QString &customerId, const QString &lastOdometer);
    // The shorter overloads end up here, so adding a part has one implementation to change. Texts
    // left out arrive as null strings, for which isEmpty() is true: given the id "7" and serial
    // number "A1" alone, this gets null strings for name, make and part number.
    Q_INVOKABLE void addPart(const QString &id, const QString &serialNumber, const QString &name, const QString &make,
                             const QString &partNumber);
    Q_INVOKABLE void addPart(const QString &id, const QString &serialNumber, const QString &name, const QString &make)
    {
        addPart(id, serialNumber, name, make, QString());
    }
    Q_INVOKABLE void addPart(const QString &id, const QString &serialNumber, const QString &name)
    {
        addPart(id, serialNumber, name, QString(), QString());
    }
    Q_INVOKABLE void addPart(const QString &id, const QString &serialNumber)
    {
        addPart(id, serialNumber, QString(), QString(), QString());
    }
    Q_INVOKABLE void addPart(const QString &id) { addPart(id, QString(), QString(), QString(), QString()); }
    Q_INVOKABLE void deletePart(int row);
    // The shorter forms forward here as well. A service added without a price arrives with 0,
    // which can't be told apart from a 0 passed on purpose: the id "12" alone becomes a null name,
    // price 0 and a null description.
    Q_INVOKABLE void addService(const QString &id, const QString &name, double price, const QString &description);
    Q_INVOKABLE void addService(const QString &id, const QString &name, double price)
    {
        addService(id, name, price, QString());
    }
    Q_INVOKABLE void addService(const QString &id, const QString &name) { addService(id, name, 0, QString()); }
    Q_INVOKABLE void addService(const QString &id) { addService(id, QString(), 0, QString()); }
    Q_INVOKABLE void deleteService(int row);
    Q_INVOKABLE void updateWarehouseId(const QString &warehouseId);
    Q_INVOKABLE void setCheckedMechanicsModel(int row);
    Q_INVOKABLE void updateServices(int row, const QString &name);
    Q_INVOKABLE void updateParts(int row, const QString &name, const QString &make, const QString &partNumber);

signals:
    // Shared by subtotal, taxTotal and total, so one emission makes QML re-read all three. The
    // dataChanged named by the date and id properties isn't declared here; it is inherited through
    // EditModel.
    void totalChanged();
    void exportedQbChanged();
    void invoiceNumberChanged();

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void afterLoad() override;
    void saveItem() override;
    void updateChildModels() override;
    void loadCounters() override;

private:
    // What was picked, passed to the request methods and again, next to the reply, to the take
    // methods. Each reply thus comes with its own part, and two parts picked in quick succession
    // don't overwrite each other, as they would if the pick were kept in a single member.
    struct PartRequest
    {
        QString id;
        QString serialNumber;
        QString name;
        QString make;
        QString partNumber;
    };

    void readRecord();
    void processSave(const HttpResult &result);
    void qbFinished(bool success, EditModel::QBEnabled operation);
    // Private, and the property has no WRITE, so QML can show the exported state but not change
    // it.
    void setExportedQb(bool value);

    // Rebuilds the table and total of a new order's list, or reloads a stored
    // order's list; pushTotal sends the totals after a successful reload.
    void refreshPartLines(bool pushTotal);
    void refreshServiceLines(bool pushTotal);
    void rebuildParts();
    void rebuildServices();
    void readPartLines(const HttpResult &result);
    void readServiceLines(const HttpResult &result);
    void recomputeTaxTotal();
    void pushTotals();

    // A part picked by name: the warehouse's unnumbered units when it holds some,
    // else the first of its serial numbers the order does not take yet.
    void requestStock(const PartRequest &part);
    void takeStock(const PartRequest &part, const HttpResult &result);
    void requestMaxPrice(const PartRequest &part);
    void takeMaxPrice(const PartRequest &part, const HttpResult &result);
    // Takes the serial number beside the part id because one catalogue part can be on the order as
    // several units with different serial numbers, which the id alone wouldn't tell apart.
    int matchingPartLine(const QString &id, const QString &serialNumber) const;
    QString linePath(const QString &segment, const DB::ForeignKey &line, const QString &field = {}) const;
    // PUT or POST of a line change of a stored order; done runs on success.
    void sendLineChange(const QByteArray &verb, const QString &path, const QVariantMap &body,
                        const std::function<void()> &done, const std::function<void()> &always = {});

    ServiceMechanicsComboboxModel *m_serviceMechanicsModel = nullptr;
    FilesListHttpModel *m_filesModel = nullptr;
    // The getters return these two pointers as they stand, and their properties are CONSTANT, with
    // no signal for a later change. Both therefore have to be set before QML first reads them and
    // must not be replaced afterwards.
    TableModel *m_partsModel = nullptr;
    TableModel *m_servicesModel = nullptr;
    QList<WorkOrderPartLine> m_partLines;
    QList<WorkOrderServiceLine> m_serviceLines;
    QDateTime m_date;
    DB::ForeignKey m_customerId;
    DB::ForeignKey m_truckId;
    DB::ForeignKey m_trailerId;
    DB::ForeignKey m_warehouseId;
    DB::ForeignKey m_maintenanceId;
    DB::ForeignKey m_multipointInspectionId;
    DB::ForeignKey m_initialMultipointInspectionId;
    QString m_description;
    QString m_invoiceNumber;
    double m_tax = 0;
    double m_margin = 0;
    // The stored sums that subtotal() and total() add up. The tax sum isn't worked out on read, so
    // after a change to the lines, m_tax or m_taxable it keeps its old value until it is computed
    // again.
    double m_partsTotal = 0;
    double m_taxTotal = 0;
    double m_servicesTotal = 0;
    bool m_approved = false;
    bool m_taxable = false;
    bool m_showPrices = false;
    bool m_createMaintenance = false;
    bool m_exportedQb = false;
    bool m_multipointInspectionRequired = false;
    // Line reloads are numbered; the reply of an older one than shown is dropped.
    quint64 m_partsSerial = 0;
    // Replies can arrive out of order. With reloads 4 and 5 both under way and 5 answered first, 5
    // becomes the number shown, and the late reply to 4 is older than that and must not replace
    // the newer lines.
    quint64 m_partsShown = 0;
    // Services are numbered apart from parts: with a shared counter, a newer parts reload would
    // make a services reply that is still wanted look outdated.
    quint64 m_servicesSerial = 0;
    quint64 m_servicesShown = 0;
};
