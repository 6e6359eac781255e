#pragma once

#include "core/db/foreignkey.h"
#include "gui/models/edit/editmodel.h"
#include "gui/models/shop/orderpartlines.h"
#include "gui/models/shop/transitionorderpartline.h"

#include <QDateTime>
#include <QList>

#include <functional>

class HttpResult;
class TableModel;

// The editor of one transition order of the shop: parts moved on a date from one
// warehouse (the source) to another. The stock of both is the server's business:
// a serial-numbered piece is asked for in the source first. A new order keeps its
// lines here and sends them with its first save; a stored one sends every line
// change at once and reads its lines back, and keeps its source warehouse.
class TransitionOrderModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(TableModel *partsModel READ partsModel CONSTANT)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dataChanged)
    Q_PROPERTY(QString warehouseFromId READ warehouseFromId WRITE setWarehouseFromId NOTIFY dataChanged)
    Q_PROPERTY(QString warehouseToId READ warehouseToId WRITE setWarehouseToId NOTIFY dataChanged)

public:
    explicit TransitionOrderModel(QObject *parent = nullptr);

    TableModel *partsModel() const { return m_partsModel; }

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &value) { assignField(m_date, value); }
    QString warehouseFromId() const { return m_warehouseFromId.text(); }
    // Only while the order is new; drops the lines, which came from the source left.
    void setWarehouseFromId(const QString &value);
    QString warehouseToId() const { return m_warehouseToId.text(); }
    void setWarehouseToId(const QString &value) { assignIdField(m_warehouseToId, value); }

    const QList<TransitionOrderPartLine> &partLines() const { return m_lines.lines; }

    Q_INVOKABLE double partQuantity(int row) const;
    Q_INVOKABLE void setPartQuantity(int row, double value);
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

protected slots:
    void loadNew() override;
    void loadExisting() override;
    void saveItem() override;

private:
    void readRecord();
    void processSave(const HttpResult &result);
    // Rebuilds the table of a new order's lines, or reloads a stored order's.
    void refreshParts();
    void rebuildParts();

    TableModel *m_partsModel = nullptr;
    OrderPartLines<TransitionOrderPartLine> m_lines;
    QDateTime m_date;
    DB::ForeignKey m_warehouseFromId;
    DB::ForeignKey m_warehouseToId;
};
