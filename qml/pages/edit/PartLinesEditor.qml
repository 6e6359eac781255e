import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Tables

// The part lines of a stock or transition order: the row that adds a part by
// barcode, name, part number or serial number, the lines table, and the dialogs
// its double clicks open (quantity, price, the part's own editor). The model is
// the order's editor; everything the lines do goes through its invokables.
ColumnLayout {
    id: root

    required property QtObject editModel
    property bool readOnly: false
    // The warehouse of the order; the look-up is enabled once one is chosen.
    property string warehouseId: ""
    // The look-up offers only what the warehouse holds (parts taken from it).
    property bool fromStock: false
    // Remove shown only while a line is selected, instead of enabled only then.
    property bool removeShownWithSelection: false
    // What the part editor opened from a line names as its parent.
    property string parentAnalyticName

    readonly property alias table: partsTable
    readonly property int partMode: addType.currentIndex

    // The look-up found nothing for the typed text; kind is the mode's word.
    signal partNotFound(string kind, string text, bool serialMode)

    spacing: 5

    QtObject {
        id: d

        readonly property bool hasWarehouse: parseInt(root.warehouseId) > 0
        // 0 barcode, 1 name, 2 part number, 3 serial number.
        readonly property var partFields: ["barcode", "name", "partNumber", "partNumber"]

        // The look-up's table (made when first shown) lists the warehouse's stock.
        function pointTable() {
            if (root.fromStock && partSearch.tableModel && partSearch.tableModel.warehouseId !== undefined)
                partSearch.tableModel.warehouseId = hasWarehouse ? parseInt(root.warehouseId) : 0
        }

        function selected(id) {
            return id !== undefined && id !== null && id !== "" && String(id) !== "0"
        }
        function fieldValue(name) {
            const value = partSearch.helper.fieldValue(name)
            return value === undefined || value === null ? "" : String(value)
        }
        function addChosenPart(serialNumber) {
            if (!selected(partSearch.itemId))
                return
            root.editModel.addPart(String(partSearch.itemId), serialNumber, fieldValue("name"), fieldValue("make"),
                                   fieldValue("partNumber"))
        }
        // A part chosen in the look-up: added at once, or after its serial number.
        function partChosen() {
            if (!selected(partSearch.itemId))
                return
            if (root.partMode === 3) {
                if (serialNumber.text === "") {
                    serialNumber.forceActiveFocus()
                    return
                }
                const serial = serialNumber.text
                serialNumber.text = ""
                serialNumber.forceActiveFocus()
                addChosenPart(serial)
            } else {
                addChosenPart("")
            }
            partSearch.itemId = ""
        }
        function cellDoubleClicked(row, column) {
            const name = partsTable.columnName(column)
            const model = root.editModel
            if (name === "Quantity") {
                const serialColumn = partsTable.columnIndex("SerialNumber")
                if (serialColumn < 0)
                    return
                const serial = partsTable.model.data(partsTable.model.index(row, serialColumn))
                if (serial !== undefined && serial !== null && String(serial) !== "")
                    return
                quantityDialog.row = row
                quantityDialog.open()
                quantityDialog.text = String(model.partQuantity(row))
            } else if (name === "Price") {
                priceDialog.row = row
                priceDialog.money = model.partPrice(row)
                priceDialog.open()
            } else {
                const id = model.partId(row)
                if (id === 0)
                    return
                const window = WindowFactory.editViewWindow("parts", String(id), root)
                if (!window)
                    return
                window.page.parentAnalyticName = root.parentAnalyticName
                window.page.saved.connect(function() {
                    const part = window.page.editModel
                    model.updateParts(row, part.name, part.make, part.partNumber)
                })
                WindowFactory.showWindow(window)
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 5

        C.Label {
            text: qsTr("Add Part by")
        }
        C.ComboBox {
            id: addType

            objectName: "addType"
            Layout.minimumWidth: 130
            model: [qsTr("Barcode"), qsTr("Name"), qsTr("Part Number"), qsTr("Serial Number")]
            currentIndex: 0
            enabled: !root.readOnly
        }
        C.SearchTextField {
            id: partSearch

            objectName: "partSearch"
            Layout.fillWidth: root.partMode !== 3
            onTableModelChanged: d.pointTable()
            Layout.maximumWidth: root.partMode === 3 ? 180 : -1
            Layout.preferredWidth: root.partMode === 3 ? 180 : -1
            enabled: d.hasWarehouse
            table: "parts"
            field: d.partFields[root.partMode]
            extraFields: ["name", "make", "partNumber"]
            placeholderText: root.partMode === 3 ? qsTr("Part Number") : ""
            filterModel: TableFilterModel {
                objectName: "partFilter"

                TableFilterColumn {
                    name: root.partMode === 3 ? "quantitySumBySerialNumber" : "quantitySum"
                    // Off unless the parts come from the chosen warehouse's stock.
                    operation: root.fromStock && d.hasWarehouse ? "<>" : ""
                    condition: "AND"
                    value: root.fromStock && d.hasWarehouse ? "0" : ""
                }
            }
            onFieldValuesChanged: d.partChosen()
            onNotFound: {
                const kinds = [qsTr("Barcode"), qsTr("Name"), qsTr("Part Number"), qsTr("Part Number")]
                root.partNotFound(kinds[root.partMode], partSearch.text, root.partMode === 3)
            }
        }
        C.TextField {
            id: serialNumber

            objectName: "serialNumber"
            Layout.fillWidth: true
            Layout.preferredWidth: 110
            visible: root.partMode === 3
            enabled: d.selected(partSearch.itemId)
            maximumLength: 100
            onVisibleChanged: text = ""
            onAccepted: {
                if (text === "" || !d.selected(partSearch.itemId))
                    return
                const serial = text
                text = ""
                d.addChosenPart(serial)
            }
        }
        C.Button {
            objectName: "removePart"
            text: qsTr("Remove")
            icon.name: "delete"
            visible: !root.removeShownWithSelection || partsTable.currentRow >= 0
            enabled: !root.readOnly && partsTable.currentRow >= 0
            onClicked: removeDialog.open()
        }
    }

    Tables.TableViewControl {
        id: partsTable

        objectName: "partsTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 90
        writeAnalytics: false
        columnsFilterEnable: false
        model: root.editModel.partsModel
        onCellDoubleClicked: function(row, column) { d.cellDoubleClicked(row, column) }
    }

    // Points the look-up at the warehouse's stock (the stock part list and its search).
    onWarehouseIdChanged: {
        if (!root.fromStock)
            return
        d.pointTable()
        if (d.hasWarehouse)
            partSearch.helper.updateExtraQuery("warehouseId", root.warehouseId)
    }

    C.Popup {
        id: removeDialog

        objectName: "removePartDialog"
        parent: Controls.Overlay.overlay
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        width: 300
        height: 100
        modal: true

        ColumnLayout {
            anchors.fill: parent

            C.Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: qsTr("Do you want to remove the selected item(s)?")
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight

                C.Button {
                    objectName: "yesButton"
                    text: qsTr("Yes")
                    onClicked: {
                        removeDialog.close()
                        if (partsTable.currentRow >= 0)
                            root.editModel.deletePart(partsTable.currentRow)
                    }
                }
                C.Button {
                    objectName: "noButton"
                    text: qsTr("No")
                    onClicked: removeDialog.close()
                }
            }
        }
    }

    Dialogs.TextDialog {
        id: quantityDialog

        property int row: -1

        objectName: "partQuantityDialog"
        title: qsTr("Quantity")
        noUpper: true
        readOnly: root.readOnly
        validator: Validators.DoubleValidator {
            bottom: 0.001
            top: 9999999.999
            decimals: 3
            notation: DoubleValidator.StandardNotation
        }
        onTextAccepted: function(text) { root.editModel.setPartQuantity(row, Number(text)) }
    }

    Dialogs.MoneyDialog {
        id: priceDialog

        property int row: -1

        objectName: "partPriceDialog"
        title: qsTr("Price")
        type: Validators.MoneyValidator.Unsigned
        readOnly: root.readOnly
        onMoneyAccepted: function(money) { root.editModel.setPartPrice(row, money) }
    }
}
