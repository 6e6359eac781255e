/*
 * Exposes one part to QML as editable properties, read-only child tables and a few invokable
 * actions. The text fields, the category and the quantity share the dataChanged signal, while the
 * print flag and the linked ids have signals of their own, as they change independently of the
 * form. The overridden slots plug loading, saving, counters and child lists into EditModel, which
 * holds the record id and the received data.
 */
#pragma once

#include "gui/models/edit/editmodel.h"
#include "gui/models/shop/partlabelprinter.h"

#include <QStringList>

// Forward declarations are enough for types used through pointers and references. The label
// printer is a member by value, so its header has to be included.
class CategoriesTreeModel;
class CommentsListHttpModel;
class HttpResult;
class HttpTableListModel;
class LogTableModel;
class PhotosHttpModel;
class QAbstractItemModel;
class TableModel;

// The editor of one part of the shop's stock: its texts, category and warranty,
// the stock the server counts for it, its pictures, notes, cross-referenced parts,
// stock per warehouse and usage log, a generated barcode and its printed label.
class PartModel : public EditModel
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY dataChanged)
    Q_PROPERTY(QString vin READ vin WRITE setVin NOTIFY dataChanged)
    Q_PROPERTY(QString make READ make WRITE setMake NOTIFY dataChanged)
    Q_PROPERTY(QString partNumber READ partNumber WRITE setPartNumber NOTIFY dataChanged)
    Q_PROPERTY(QString barcode READ barcode WRITE setBarcode NOTIFY dataChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY dataChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY dataChanged)
    Q_PROPERTY(QString warranty READ warranty WRITE setWarranty NOTIFY dataChanged)
    Q_PROPERTY(double quantity READ quantity WRITE setQuantity NOTIFY dataChanged)
    Q_PROPERTY(bool printVisible READ printVisible CONSTANT)
    Q_PROPERTY(bool printBarcodeEnabled READ printBarcodeEnabled WRITE setPrintBarcodeEnabled NOTIFY
                   printBarcodeEnabledChanged)
    Q_PROPERTY(QStringList crossRefParts READ crossRefParts NOTIFY crossRefPartsChanged)
    Q_PROPERTY(TableModel *photosModel READ photosModel CONSTANT)
    Q_PROPERTY(TableModel *notesModel READ notesModel CONSTANT)
    Q_PROPERTY(TableModel *crossReferencePartModel READ crossReferencePartModel CONSTANT)
    Q_PROPERTY(TableModel *logModel READ logModel CONSTANT)
    Q_PROPERTY(TableModel *itemsModel READ itemsModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *categoryModel READ categoryModel CONSTANT)

public:
    explicit PartModel(QObject *parent = nullptr);
    ~PartModel() override;

    QString name() const { return m_name; }
    void setName(const QString &value) { assignField(m_name, value); }
    QString vin() const { return m_vin; }
    void setVin(const QString &value) { assignField(m_vin, value); }
    QString make() const { return m_make; }
    void setMake(const QString &value) { assignField(m_make, value); }
    QString partNumber() const { return m_partNumber; }
    void setPartNumber(const QString &value) { assignField(m_partNumber, value); }
    QString barcode() const { return m_barcode; }
    void setBarcode(const QString &value) { assignField(m_barcode, value); }
    QString description() const { return m_description; }
    void setDescription(const QString &value) { assignField(m_description, value); }
    QString category() const { return m_category; }
    void setCategory(const QString &value) { assignField(m_category, value); }
    QString warranty() const { return m_warranty; }
    // Takes free text; saving turns it into a whole number, 0 when it is not one.
    void setWarranty(const QString &value) { assignField(m_warranty, value); }
    double quantity() const { return m_quantity; }
    void setQuantity(double value);
    bool printVisible() const { return m_printVisible; }
    bool printBarcodeEnabled() const { return m_printBarcodeEnabled; }
    // Ordinarily set by enablePrint(); a value written from QML holds until the next call of that
    // method.
    void setPrintBarcodeEnabled(bool enabled);
    // The part's own id followed by the linked ones; empty until the cross-reference table has
    // been reset for the first time.
    QStringList crossRefParts() const { return m_crossRefParts; }

    TableModel *photosModel() const;
    TableModel *notesModel() const;
    TableModel *crossReferencePartModel() const;
    TableModel *logModel() const;
    TableModel *itemsModel() const;
    QAbstractItemModel *categoryModel() const;
    // The reference is valid only as long as this model lives.
    const PartLabelPrinter &labelPrinter() const { return m_labelPrinter; }

    // Needs a part that is already stored, since the link is written on the server at once and
    // does not wait for saveItem().
    Q_INVOKABLE void addCrossReferencePart(const QString &id);
    // Takes the linked part's id, which is the row id of the cross-reference table, not a row
    // number.
    Q_INVOKABLE void deleteCrossReferencePart(const QString &id);
    // The barcode "U-" and the server's date and time to the second.
    Q_INVOKABLE void generateBarcode();
    // Printing needs a name, a part number and a barcode.
    Q_INVOKABLE void enablePrint();
    // Prints the label from the current fields; a failure arrives through error().
    Q_INVOKABLE void print();

signals:
    void crossRefPartsChanged();
    void printBarcodeEnabledChanged();

protected slots:
    void loadExisting() override;
    void saveItem() override;
    void updateChildModels() override;
    void loadCounters() override;

private slots:
    // Runs when the cross-reference table is reset, whatever caused the reset, so the ids also
    // follow a plain reload.
    void updateCrossRefParts();

private:
    // Expects recordData to be filled; it is passed to requestRecord as the step that reads a
    // received record.
    void readRecord();
    void processSave(const HttpResult &result);
    // Shared by the add and delete requests, which need the same reload afterwards.
    void crossReferenceChanged(const HttpResult &result);

    QString m_name;
    QString m_vin;
    QString m_make;
    QString m_partNumber;
    QString m_barcode;
    QString m_description;
    QString m_category;
    QString m_warranty;
    // The stock as the server counts it; shown, never sent back.
    double m_quantity = 0;
    // Fixed in the constructor and without a change signal, so it must not be altered later.
    bool m_printVisible = false;
    bool m_printBarcodeEnabled = false;
    // Derived from the rows of m_crossReferenceModel and rebuilt as a whole, never edited entry by
    // entry.
    QStringList m_crossRefParts;

    // The child models are created in the constructor with this object as parent and are not
    // replaced afterwards, which the CONSTANT model properties rely on.
    PhotosHttpModel *m_photosModel = nullptr;
    CommentsListHttpModel *m_notesModel = nullptr;
    HttpTableListModel *m_crossReferenceModel = nullptr;
    LogTableModel *m_logModel = nullptr;
    HttpTableListModel *m_itemsModel = nullptr;
    CategoriesTreeModel *m_categoryModel = nullptr;
    // Built from the configuration with the model, so a changed printer or paper size shows in
    // models created later.
    PartLabelPrinter m_labelPrinter;
};
