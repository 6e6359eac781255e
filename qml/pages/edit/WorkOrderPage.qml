import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Tables
import "../../components/tooltip" as Tips

// One work order of the shop: the vehicle, customer and warehouse, the parts taken
// from that warehouse (picked by barcode, name, part number or serial number), the
// services with their technicians and, for those who approve, prices and totals;
// the documents on a tab of their own.
EditPage {
    id: root

    analyticsName: "Work Order"

    tabPanelModel: TabPanelModel {
        showSaveDialog: root.editModel.isNew

        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            text: qsTr("Documents")
            iconName: "tab_files"
            counter: root.editModel.filesModel.totalCount
            onClicked: {
                filesLoader.active = true
                if (filesLoader.item)
                    filesLoader.item.table.load()
            }
        }
    }

    QtObject {
        id: d

        readonly property QtObject model: root.editModel
        readonly property bool approves: Rights.hasRight(Rights.WorkOrderApprove)
        readonly property bool maintenanceAllowed: Rights.hasRight(Rights.MaintenanceAdd)
        readonly property bool hasTruck: selected(model.truckId)
        readonly property bool hasTrailer: selected(model.trailerId)
        readonly property bool hasWarehouse: parseInt(model.warehouseId) > 0
        // 0 barcode, 1 name, 2 part number, 3 serial number.
        readonly property int partMode: addType.currentIndex
        readonly property var partFields: ["barcode", "name", "partNumber", "partNumber"]
        // The service row whose technicians the dialog shows.
        property int mechanicsRow: -1

        function selected(id) {
            return id !== undefined && id !== null && id !== "" && String(id) !== "0"
        }
        function fieldValue(field, name) {
            const value = field.helper.fieldValue(name)
            return value === undefined || value === null ? "" : String(value)
        }
        function addChosenPart(serialNumber) {
            const id = partSearch.itemId
            if (!selected(id))
                return
            model.addPart(String(id), serialNumber, fieldValue(partSearch, "name"), fieldValue(partSearch, "make"),
                          fieldValue(partSearch, "partNumber"))
        }
        // A part chosen in the look-up: added at once, or after its serial number.
        function partChosen() {
            if (!selected(partSearch.itemId))
                return
            if (partMode === 3) {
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
        function partNotFound() {
            const kinds = [qsTr("Barcode"), qsTr("Name"), qsTr("Part Number"), qsTr("Part Number")]
            model.error(qsTr("Part with %1 %2%3 does not exist on the selected warehouse!")
                        .arg(kinds[partMode]).arg(partSearch.text)
                        .arg(partMode === 3 ? qsTr(" and without Serial Number") : ""), 1)
        }
        function openEditor(name, id, done) {
            const window = WindowFactory.editViewWindow(name, String(id), root)
            if (!window)
                return
            window.page.parentAnalyticName = root.analyticsName + "/" + root.tabAnalyticsName
            window.page.saved.connect(function() { done(window.page.editModel) })
            WindowFactory.showWindow(window)
        }
        function partDoubleClicked(row, column) {
            const name = partsTable.columnName(column)
            if (name === "Quantity") {
                const serialColumn = partsTable.columnIndex("SerialNumber")
                if (serialColumn < 0)
                    return
                const serial = partsTable.model.data(partsTable.model.index(row, serialColumn))
                if (serial !== undefined && serial !== null && String(serial) !== "")
                    return
                partQuantityDialog.row = row
                partQuantityDialog.open()
                partQuantityDialog.text = String(model.partQuantity(row))
            } else if (name === "Price") {
                partPriceDialog.row = row
                partPriceDialog.money = model.partPrice(row)
                partPriceDialog.open()
            } else {
                const id = model.partId(row)
                if (id !== 0)
                    openEditor("parts", id, function(part) {
                        model.updateParts(row, part.name, part.make, part.partNumber)
                    })
            }
        }
        function serviceDoubleClicked(row, column) {
            const name = servicesTable.columnName(column)
            if (name === "Quantity") {
                serviceQuantityDialog.row = row
                serviceQuantityDialog.open()
                serviceQuantityDialog.text = String(model.serviceQuantity(row))
            } else if (name === "Description") {
                descriptionDialog.row = row
                descriptionDialog.text = model.serviceDescription(row)
                descriptionDialog.open()
            } else if (name === "Technician") {
                mechanicsRow = row
                model.serviceMechanicsModel.workOrderServiceId = model.getWorkOrderServiceId(row)
                mechanicsDialog.open()
            } else if (name === "Price") {
                servicePriceDialog.row = row
                servicePriceDialog.money = model.servicePrice(row)
                servicePriceDialog.open()
            } else {
                const id = model.serviceId(row)
                if (id !== 0)
                    openEditor("services", id, function(service) { model.updateServices(row, service.name) })
            }
        }
    }

    Connections {
        target: root.editModel.serviceMechanicsModel

        function onLoadingFinished() {
            if (root.editModel.isNew && d.mechanicsRow >= 0)
                root.editModel.setCheckedMechanicsModel(d.mechanicsRow)
        }
    }

    StackLayout {
        anchors.fill: parent
        anchors.rightMargin: 3
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        ColumnLayout {
            objectName: "generalTab"
            spacing: 5

            GridLayout {
                objectName: "grid"
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.preferredWidth: 110
                columns: 4
                columnSpacing: 10
                rowSpacing: 3

                C.Label {
                    text: qsTr("ID")
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    spacing: 10

                    C.TextField {
                        objectName: "itemId"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 110
                        isReadOnly: true
                        readOnly: true
                        text: root.editModel.itemId
                    }
                    C.CheckBox {
                        objectName: "approved"
                        visible: d.approves
                        text: qsTr("Approved")
                        bindingTarget: root.editModel
                        bindingProperty: "approved"
                    }
                }
                Item {
                    Layout.preferredWidth: 1
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    spacing: 10

                    Item {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 110
                    }
                    Item {
                        implicitWidth: createMaintenance.implicitWidth
                        implicitHeight: createMaintenance.implicitHeight

                        C.CheckBox {
                            id: createMaintenance

                            objectName: "createMaintenance"
                            enabled: !d.selected(root.editModel.maintenanceId) && d.maintenanceAllowed
                                     && (d.hasTruck !== d.hasTrailer)
                            text: qsTr("Create Maintenance")
                            bindingTarget: root.editModel
                            bindingProperty: "createMaintenance"
                        }
                        MouseArea {
                            id: maintenanceHover

                            anchors.fill: parent
                            enabled: !d.maintenanceAllowed
                            hoverEnabled: true
                            acceptedButtons: Qt.NoButton
                        }
                        Tips.ToolTip {
                            objectName: "createMaintenanceToolTip"
                            visible: !d.maintenanceAllowed && maintenanceHover.containsMouse
                            text: qsTr("User hasn't permission to create Maintenance.")
                        }
                    }
                    C.CheckBox {
                        objectName: "taxable"
                        visible: d.approves
                        text: qsTr("Taxable")
                        bindingTarget: root.editModel
                        bindingProperty: "taxable"
                    }
                }

                C.Label {
                    text: qsTr("Date*")
                }
                C.DateField {
                    objectName: "date"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    mandatory: true
                    type: Validators.DateTimeValidator.DateTime
                    bindingTarget: root.editModel
                    bindingProperty: "date"
                }
                C.Label {
                    text: qsTr("Truck")
                }
                C.ExtraDataSearchTextField {
                    id: truck

                    objectName: "truck"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    table: "trucks"
                    field: "unitNumber"
                    extraFields: ["customerId", "lastOdometer"]
                    useCache: false
                    bindingTarget: root.editModel
                    bindingProperty: "truckId"
                    onHandleRelatedFields: {
                        if (!root.editModel.loading && d.hasTruck)
                            root.editModel.updateTruckInfo(d.fieldValue(truck, "customerId"),
                                                           d.fieldValue(truck, "lastOdometer"))
                    }
                }

                C.Label {
                    text: root.editModel.multipointInspectionRequired ? qsTr("MPV Inspection*")
                                                                       : qsTr("MPV Inspection")
                    toolTipText: qsTr("Multi-Point Vehicle Inspection")
                }
                C.SearchTextField {
                    id: inspection

                    objectName: "inspection"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    mandatory: root.editModel.multipointInspectionRequired
                    table: "multipoint_inspections"
                    field: "id"
                    filterModel: TableFilterModel {
                        objectName: "inspectionFilter"

                        TableFilterColumn {
                            name: "id"
                            operation: "NOT INSQL"
                            condition: "AND"
                            value: "unassignedInspections"
                        }
                        TableFilterColumn {
                            name: "id"
                            operation: "="
                            condition: "OR"
                            value: d.selected(inspection.itemId) ? String(inspection.itemId) : ""
                        }
                        TableFilterColumn {
                            name: "id"
                            operation: "="
                            condition: "OR"
                            value: root.editModel.initialMultipointInspectionId
                        }
                    }
                    bindingTarget: root.editModel
                    bindingProperty: "multipointInspectionId"
                }
                C.Label {
                    text: qsTr("Trailer")
                }
                C.ExtraDataSearchTextField {
                    id: trailer

                    objectName: "trailer"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    table: "trailers"
                    field: "unitNumber"
                    extraFields: ["customerId"]
                    bindingTarget: root.editModel
                    bindingProperty: "trailerId"
                    onHandleRelatedFields: {
                        if (!root.editModel.loading && d.hasTrailer)
                            root.editModel.updateCustomerId(d.fieldValue(trailer, "customerId"))
                    }
                }

                C.Label {
                    text: qsTr("Warehouse")
                }
                Item {
                    id: warehouseHolder

                    Layout.fillWidth: true

                    Layout.preferredWidth: 110
                    implicitHeight: warehouse.implicitHeight

                    C.ExtraDataSearchTextField {
                        id: warehouse

                        objectName: "warehouse"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        readOnly: !root.editModel.isNew
                        isReadOnly: !root.editModel.isNew
                        table: "warehouses"
                        field: "name"
                        filterModel: WarehouseFilter {
                            objectName: "warehouseFilter"
                        }
                        bindingTarget: root.editModel
                        bindingProperty: "warehouseId"
                        onItemIdChanged: {
                            if (partSearch.tableModel && partSearch.tableModel.warehouseId !== undefined)
                                partSearch.tableModel.warehouseId = parseInt(itemId) > 0 ? parseInt(itemId) : 0
                            if (d.selected(itemId))
                                partSearch.helper.updateExtraQuery("warehouseId", String(itemId))
                        }
                    }
                    Controls.ToolButton {
                        objectName: "changeWarehouse"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: height
                        height: warehouse.height - 4
                        visible: !root.editModel.isNew && !root.readOnly && !root.editModel.exportedQb
                        icon.source: root.editModel.loading ? "" : "qrc:/images/edit.png"
                        Tips.ToolTip {
                            visible: parent.hovered
                            text: qsTr("Change Warehouse")
                        }
                        onClicked: warehouseDialog.open()
                    }
                    MouseArea {
                        id: exportedHover

                        anchors.fill: parent
                        enabled: root.editModel.exportedQb
                        visible: enabled
                        hoverEnabled: true
                        acceptedButtons: Qt.NoButton
                    }
                    Tips.ToolTip {
                        objectName: "exportedWarehouseToolTip"
                        visible: root.editModel.exportedQb && exportedHover.containsMouse
                        text: qsTr("Changing Warehouse is not allowed for the Work Order exported to QB")
                    }
                }
                C.Label {
                    visible: d.approves
                    text: qsTr("Subtotal")
                }
                C.MoneyField {
                    objectName: "subtotal"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    visible: d.approves
                    readOnly: true
                    isReadOnly: true
                    money: root.editModel.subtotal
                }

                C.Label {
                    text: qsTr("Customer")
                }
                C.SearchTextField {
                    objectName: "customer"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    table: "customers"
                    field: "name"
                    bindingTarget: root.editModel
                    bindingProperty: "customerId"
                }
                C.Label {
                    visible: d.approves
                    text: qsTr("Tax")
                }
                C.MoneyField {
                    objectName: "taxTotal"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    visible: d.approves
                    readOnly: true
                    isReadOnly: true
                    toolTipText: root.editModel.tax + "%"
                    money: root.editModel.taxTotal
                }

                C.Label {
                    text: qsTr("Invoice #")
                }
                C.TextField {
                    objectName: "invoiceNumber"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    maximumLength: 25
                    validator: RegularExpressionValidator {
                        regularExpression: /[^<>:;,?"*|\/\\]*/
                    }
                    bindingTarget: root.editModel
                    bindingProperty: "invoiceNumber"
                }
                C.Label {
                    visible: d.approves
                    text: qsTr("Total")
                }
                C.MoneyField {
                    objectName: "total"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    visible: d.approves
                    readOnly: true
                    isReadOnly: true
                    money: root.editModel.total
                }
                Item {
                    visible: !d.approves
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                }

                C.Label {
                    Layout.alignment: Qt.AlignTop
                    text: qsTr("Description")
                }
                Controls.ScrollView {
                    Layout.columnSpan: 3
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    Layout.preferredHeight: 140

                    C.TextArea {
                        objectName: "description"
                        maximumLength: 1000
                        bindingTarget: root.editModel
                        bindingProperty: "description"
                    }
                }

                C.Label {
                    text: qsTr("Add Part by")
                }
                RowLayout {
                    Layout.columnSpan: 3
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    spacing: 5

                    C.ComboBox {
                        id: addType

                        objectName: "addType"
                        Layout.minimumWidth: 130
                        model: [qsTr("Barcode"), qsTr("Name"), qsTr("Part Number"), qsTr("Serial Number")]
                        currentIndex: 0
                        enabled: !root.readOnly
                        onCurrentIndexChanged: serialNumber.text = ""
                    }
                    C.SearchTextField {
                        id: partSearch

                        objectName: "partSearch"
                        Layout.fillWidth: d.partMode !== 3
                        // The look-up's table is made when first shown: it lists the chosen warehouse's stock.
                        onTableModelChanged: {
                            if (tableModel && tableModel.warehouseId !== undefined)
                                tableModel.warehouseId = d.hasWarehouse ? parseInt(d.model.warehouseId) : 0
                        }
                        Layout.maximumWidth: d.partMode === 3 ? 180 : -1
                        Layout.preferredWidth: d.partMode === 3 ? 180 : -1
                        enabled: d.hasWarehouse
                        table: "parts"
                        field: d.partFields[d.partMode]
                        extraFields: ["name", "make", "partNumber"]
                        placeholderText: d.partMode === 3 ? qsTr("Part Number") : ""
                        filterModel: TableFilterModel {
                            objectName: "partFilter"

                            TableFilterColumn {
                                name: d.partMode === 3 ? "quantitySumBySerialNumber" : "quantitySum"
                                operation: "<>"
                                condition: "AND"
                                // Off while no warehouse is chosen.
                                value: d.hasWarehouse ? "0" : ""
                            }
                        }
                        onFieldValuesChanged: d.partChosen()
                        onNotFound: d.partNotFound()
                    }
                    C.TextField {
                        id: serialNumber

                        objectName: "serialNumber"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 110
                        visible: d.partMode === 3
                        enabled: d.selected(partSearch.itemId)
                        maximumLength: 100
                        noUpper: true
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
                        enabled: !root.readOnly && partsTable.currentRow >= 0
                        onClicked: removePartDialog.open()
                    }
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
                onCellDoubleClicked: function(row, column) { d.partDoubleClicked(row, column) }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 5

                C.Label {
                    text: qsTr("Add Service")
                }
                C.SearchTextField {
                    id: serviceSearch

                    objectName: "serviceSearch"
                    Layout.fillWidth: true
                    table: "services"
                    field: "name"
                    extraFields: ["name", "price", "description"]
                    onFieldValuesChanged: {
                        const id = serviceSearch.itemId
                        if (!d.selected(id))
                            return
                        const price = Number(serviceSearch.helper.fieldValue("price"))
                        root.editModel.addService(String(id), d.fieldValue(serviceSearch, "name"),
                                                  isNaN(price) ? 0 : price,
                                                  d.fieldValue(serviceSearch, "description"))
                        serviceSearch.itemId = ""
                    }
                }
                C.Button {
                    objectName: "removeService"
                    text: qsTr("Remove")
                    icon.name: "delete"
                    enabled: !root.readOnly && servicesTable.currentRow >= 0
                    onClicked: removeServiceDialog.open()
                }
            }

            Tables.TableViewControl {
                id: servicesTable

                objectName: "servicesTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 90
                writeAnalytics: false
                columnsFilterEnable: false
                model: root.editModel.servicesModel
                onCellDoubleClicked: function(row, column) { d.serviceDoubleClicked(row, column) }
            }
        }

        Loader {
            id: filesLoader

            objectName: "filesLoader"
            active: false
            sourceComponent: Tables.FilesTableView {
                tableModel: root.editModel.filesModel
                cameraButtonVisible: root.editModel.cameraFeature
                rights: Rights.WorkOrderView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }
    }

    // Administrators may take parts from any warehouse with an assignee, others from their own.
    component WarehouseFilter: TableFilterModel {
        TableFilterColumn {
            name: "userId"
            condition: "AND"
            operation: Rights.userType === User.Administrator ? ">" : "="
            value: Rights.userType === User.Administrator ? "0" : String(Rights.userId)
        }
    }

    component RemoveDialog: C.Popup {
        id: removeDialog

        signal yes()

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
                        removeDialog.yes()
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

    RemoveDialog {
        id: removePartDialog

        objectName: "removePartDialog"
        onYes: {
            if (partsTable.currentRow >= 0)
                root.editModel.deletePart(partsTable.currentRow)
        }
    }

    RemoveDialog {
        id: removeServiceDialog

        objectName: "removeServiceDialog"
        onYes: {
            if (servicesTable.currentRow >= 0)
                root.editModel.deleteService(servicesTable.currentRow)
        }
    }

    component QuantityDialog: Dialogs.TextDialog {
        property int row: -1

        title: qsTr("Quantity")
        noUpper: true
        readOnly: root.readOnly
        validator: Validators.DoubleValidator {
            bottom: 0.001
            top: 9999999.999
            decimals: 3
            notation: DoubleValidator.StandardNotation
        }
    }

    QuantityDialog {
        id: partQuantityDialog

        objectName: "partQuantityDialog"
        onTextAccepted: function(text) { root.editModel.setPartQuantity(row, Number(text)) }
    }

    QuantityDialog {
        id: serviceQuantityDialog

        objectName: "serviceQuantityDialog"
        onTextAccepted: function(text) { root.editModel.setServiceQuantity(row, Number(text)) }
    }

    Dialogs.MoneyDialog {
        id: partPriceDialog

        property int row: -1

        objectName: "partPriceDialog"
        title: qsTr("Price")
        type: Validators.MoneyValidator.Unsigned
        readOnly: root.readOnly
        onMoneyAccepted: function(money) { root.editModel.setPartPrice(row, money) }
    }

    Dialogs.MoneyDialog {
        id: servicePriceDialog

        property int row: -1

        objectName: "servicePriceDialog"
        title: qsTr("Price")
        type: Validators.MoneyValidator.UnsignedPositive
        readOnly: root.readOnly
        onMoneyAccepted: function(money) { root.editModel.setServicePrice(row, money) }
    }

    Dialogs.TextAreaDialog {
        id: descriptionDialog

        property int row: -1

        objectName: "descriptionDialog"
        title: qsTr("Description")
        maximumLength: 1024
        readOnly: root.readOnly
        width: Math.min(500, root.width)
        height: Math.min(300, root.height)
        closePolicy: Controls.Popup.CloseOnEscape
        onAccepted: root.editModel.setServiceDescription(row, text)
    }

    C.Popup {
        id: mechanicsDialog

        objectName: "mechanicsDialog"
        parent: Controls.Overlay.overlay
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        width: 250
        height: 100
        modal: true
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside

        ColumnLayout {
            anchors.fill: parent
            spacing: 3

            C.Label {
                font.pixelSize: 12
                text: qsTr("Technician:")
            }
            C.MultiComboBox {
                objectName: "mechanics"
                Layout.fillWidth: true
                Layout.minimumWidth: 220
                model: root.editModel.serviceMechanicsModel
                readOnly: root.readOnly
                dropUp: true
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight

                C.Button {
                    objectName: "mechanicsOk"
                    text: qsTr("OK")
                    enabled: !root.readOnly
                    onClicked: {
                        mechanicsDialog.close()
                        root.editModel.setServiceMechanics(d.mechanicsRow)
                    }
                }
                C.Button {
                    objectName: "mechanicsCancel"
                    text: qsTr("Cancel")
                    onClicked: mechanicsDialog.close()
                }
            }
        }
    }

    Dialogs.TableDialog {
        id: warehouseDialog

        objectName: "warehouseDialog"
        title: qsTr("Select Warehouse...")
        message: qsTr("After editing of current Warehouse all added parts will be removed")
        table: "warehouses"
        field: "name"
        // The same warehouses as the field offers.
        filterModel: WarehouseFilter {
            objectName: "warehouseDialogFilter"
        }
        onIdAccepted: function(id, text) { root.editModel.updateWarehouseId(id) }
    }
}
