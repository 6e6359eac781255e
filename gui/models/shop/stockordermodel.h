#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/shop/orderpartlines.h"
#include "gui/models/shop/stockorderpartline.h"

#include <QDateTime>
#include <QList>

#include <functional>

class FilesListHttpModel;
class HttpResult;
class TableModel;

// The editor of one stock order of the shop: parts bought from a vendor into one
// warehouse, each line with its quantity, unit price and, for a single piece, its
// serial number. A new order keeps its lines here and sends them with its first
// save; a stored one sends every line change at once and reads its lines back.
// The total is worked out here from the lines, also for who may not see prices.
class StockOrderModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *filesModel READ filesModel CONSTANT)
    Q_PROPERTY(TableModel *partsModel READ partsModel CONSTANT)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(QString invoiceNumber READ invoiceNumber WRITE setInvoiceNumber NOTIFY dataChanged)
    Q_PROPERTY(QString vendorId READ vendorId WRITE setVendorId NOTIFY dataChanged)
    Q_PROPERTY(QString warehouseId READ warehouseId WRITE setWarehouseId NOTIFY dataChanged)
    Q_PROPERTY(double total READ total WRITE setTotal NOTIFY totalChanged)
    Q_PROPERTY(bool showPrices READ showPrices CONSTANT)

public:
    explicit StockOrderModel(QObject *parent = nullptr);

    TableModel *filesModel() const;
    TableModel *partsModel() const { return m_partsModel; }

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &value) { assignField(m_date, value); }
    QString invoiceNumber() const { return m_invoiceNumber; }
    void setInvoiceNumber(const QString &value) { assignField(m_invoiceNumber, value); }
    QString vendorId() const { return m_vendorId.text(); }
    void setVendorId(const QString &value) { assignIdField(m_vendorId, value); }
    QString warehouseId() const { return m_warehouseId.text(); }
    // Another warehouse drops the lines: a new order's here, a stored one's on the server.
    void setWarehouseId(const QString &value);
    double total() const { return m_total; }
    void setTotal(double value);
    bool showPrices() const { return m_showPrices; }

    const QList<StockOrderPartLine> &partLines() const { return m_lines.lines; }

    Q_INVOKABLE double partQuantity(int row) const;
    Q_INVOKABLE void setPartQuantity(int row, double value);
    Q_INVOKABLE double partPrice(int row) const;
    Q_INVOKABLE void setPartPrice(int row, double value);
    Q_INVOKABLE uint partId(int row) const;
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
    Q_INVOKABLE void updateParts(int row, const QString &name, const QString &make, const QString &partNumber);

signals:
    void totalChanged();

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void afterLoad() override;
    void saveItem() override;
    void updateChildModels() override;
    void loadCounters() override;

private:
    void readRecord();
    void processSave(const HttpResult &result);
    // Rebuilds the table and total of a new order's lines, or reloads a stored order's.
    void refreshParts();
    void rebuildParts();

    FilesListHttpModel *m_filesModel = nullptr;
    TableModel *m_partsModel = nullptr;
    OrderPartLines<StockOrderPartLine> m_lines;
    QDateTime m_date;
    QString m_invoiceNumber;
    DB::ForeignKey m_vendorId;
    DB::ForeignKey m_warehouseId;
    double m_total = 0;
    bool m_showPrices = false;
};
