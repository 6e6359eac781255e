import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import tms.enums 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Tables

// One part of the shop's stock: its texts, barcode and category on the General
// tab; its stock per warehouse, pictures, notes, cross-referenced parts and usage
// log on tabs of their own, each table created when its tab is first opened.
EditPage {
    id: root

    analyticsName: "Part"
    implicitWidth: mainLayout.implicitWidth
    implicitHeight: mainLayout.implicitHeight

    tabPanelModel: TabPanelModel {
        showSaveDialog: root.editModel.isNew

        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            text: qsTr("Items")
            iconName: "parts"
            counter: root.editModel.itemsModel.totalCount
            onClicked: d.show(itemsLoader)
        }
        TabPanelElement {
            text: qsTr("Pictures")
            iconName: "tab_photos"
            forceSendAnalitycs: true
            counter: root.editModel.photosModel.totalCount
            onClicked: d.show(photosLoader)
        }
        TabPanelElement {
            text: qsTr("Notes")
            iconName: "tab_comments"
            counter: root.editModel.notesModel.totalCount
            onClicked: d.show(notesLoader)
        }
        TabPanelElement {
            text: qsTr("Cross Reference")
            iconName: "tab_cross_reference"
            counter: root.editModel.crossReferencePartModel.totalCount
            onClicked: d.show(crossReferenceLoader)
        }
        TabPanelElement {
            text: qsTr("Log")
            iconName: "tab_log"
            counter: root.editModel.logModel.totalCount
            onClicked: d.show(logLoader)
        }
    }

    QtObject {
        id: d

        // Creates the tab's table on its first click and reloads it on every click.
        function show(loader) {
            loader.active = true
            const view = loader.item
            if (!view)
                return
            if (typeof view.load === "function")
                view.load()
            else
                view.table.load()
        }
        // The stock order or work order of a log row, in its own editor window.
        function openOrder(row) {
            const log = root.editModel.logModel
            const type = log.orderType(row)
            const id = log.orderId(row)
            if (type === LogOrderType.None || id === undefined || id === null || id === "" || id === "0")
                return
            const table = type === LogOrderType.StockOrder ? "stock_orders" : "work_orders"
            const window = WindowFactory.editViewWindow(table, id, root)
            if (!window)
                return
            window.page.parentAnalyticName = root.analyticsName + "/" + root.tabAnalyticsName
            window.page.saved.connect(log.select)
            WindowFactory.showWindow(window)
        }
    }

    StackLayout {
        id: mainLayout

        anchors.fill: parent
        anchors.rightMargin: 3
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        GridLayout {
            objectName: "generalTab"
            columns: 4
            columnSpacing: 10

            C.Label {
                text: qsTr("ID")
            }
            C.TextField {
                objectName: "itemId"
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                text: root.editModel.itemId
                isReadOnly: true
            }
            Item {
                Layout.columnSpan: 2
            }

            C.Label {
                text: qsTr("Name*")
            }
            C.TextField {
                objectName: "name"
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                mandatory: true
                maximumLength: 50
                bindingTarget: root.editModel
                bindingProperty: "name"
                onTextChanged: root.editModel.enablePrint()
            }
            C.Label {
                text: qsTr("VIN")
            }
            C.TextField {
                objectName: "vin"
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                validator: RegularExpressionValidator {
                    regularExpression: /([a-zA-Z0-9]{17})?/
                }
                bindingTarget: root.editModel
                bindingProperty: "vin"
            }

            C.Label {
                text: qsTr("Make*")
            }
            C.TextField {
                objectName: "make"
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                mandatory: true
                maximumLength: 50
                bindingTarget: root.editModel
                bindingProperty: "make"
            }
            C.Label {
                text: qsTr("Warranty")
            }
            C.TextField {
                objectName: "warranty"
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                placeholderText: qsTr("Months")
                validator: IntValidator {
                    bottom: 0
                    top: 65535
                }
                bindingTarget: root.editModel
                bindingProperty: "warranty"
            }

            C.Label {
                text: qsTr("Part Number*")
            }
            C.TextField {
                objectName: "partNumber"
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                mandatory: true
                maximumLength: 50
                noUpper: true
                bindingTarget: root.editModel
                bindingProperty: "partNumber"
                onTextChanged: root.editModel.enablePrint()
            }
            C.Label {
                text: qsTr("Quantity")
            }
            C.TextField {
                objectName: "quantity"
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                isReadOnly: true
                text: root.editModel.quantity
            }

            C.Label {
                text: qsTr("Barcode*")
            }
            RowLayout {
                Layout.columnSpan: 3
                Layout.fillWidth: true
                spacing: 10

                C.TextField {
                    objectName: "barcode"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 100
                    mandatory: true
                    maximumLength: 50
                    bindingTarget: root.editModel
                    bindingProperty: "barcode"
                    onTextChanged: root.editModel.enablePrint()
                }
                C.Button {
                    objectName: "generateBarcode"
                    text: qsTr("Generate")
                    icon.name: "add"
                    enabled: !root.readOnly
                    onClicked: root.editModel.generateBarcode()
                }
                C.Button {
                    objectName: "printBarcode"
                    text: qsTr("Print")
                    icon.name: "print"
                    visible: root.editModel.printVisible
                    enabled: !root.readOnly && root.editModel.printBarcodeEnabled
                    onClicked: root.editModel.print()
                }
            }

            C.Label {
                text: qsTr("Category*")
            }
            C.CategoryTreeComboBox {
                objectName: "category"
                Layout.columnSpan: 3
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                mandatory: true
                treeModel: root.editModel.categoryModel
                popupHeight: root.height
                bindingTarget: root.editModel
                bindingProperty: "category"
            }

            C.Label {
                Layout.columnSpan: 4
                text: qsTr("Description")
            }
            C.TextArea {
                objectName: "description"
                Layout.columnSpan: 4
                Layout.fillWidth: true
                Layout.preferredWidth: 100
                Layout.fillHeight: true
                Layout.minimumHeight: 70
                maximumLength: 1024
                bindingTarget: root.editModel
                bindingProperty: "description"
            }
        }

        Loader {
            id: itemsLoader

            active: false
            sourceComponent: Tables.TableViewControl {
                objectName: "itemsTable"
                model: root.editModel.itemsModel
                pagerEnabled: true
            }
        }

        Loader {
            id: photosLoader

            active: false
            sourceComponent: Tables.PhotosTableView {
                tableModel: root.editModel.photosModel
                rights: Rights.PartView
                readOnly: root.readOnly
                buttonCaptureVisible: true
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }

        Loader {
            id: notesLoader

            active: false
            sourceComponent: Tables.CommentsTableView {
                tableModel: root.editModel.notesModel
                rights: Rights.PartView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }

        Loader {
            id: crossReferenceLoader

            active: false
            sourceComponent: ColumnLayout {
                function load() {
                    crossReferenceTable.load()
                }

                spacing: 5

                RowLayout {
                    spacing: 5

                    C.Button {
                        objectName: "addCrossReference"
                        text: qsTr("Add")
                        icon.name: "add"
                        enabled: !root.readOnly
                        onClicked: partPicker.open()
                    }
                    C.Button {
                        objectName: "removeCrossReference"
                        text: qsTr("Remove")
                        icon.name: "delete"
                        enabled: !root.readOnly && crossReferenceTable.selectedId !== undefined
                                 && crossReferenceTable.selectedId !== ""
                        onClicked: {
                            removeDialog.itemId = crossReferenceTable.selectedId === undefined
                                    ? "" : String(crossReferenceTable.selectedId)
                            removeDialog.open()
                        }
                    }
                }

                Tables.TableViewControl {
                    id: crossReferenceTable

                    objectName: "crossReferenceTable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: root.editModel.crossReferencePartModel
                    pagerEnabled: true
                }
            }
        }

        Loader {
            id: logLoader

            active: false
            sourceComponent: Tables.TableViewControl {
                objectName: "logTable"
                model: root.editModel.logModel
                pagerEnabled: true
                onCellDoubleClicked: function(row, column) { d.openOrder(row) }
            }
        }
    }

    Dialogs.TableDialog {
        id: partPicker

        objectName: "partPicker"
        anchors.centerIn: parent
        table: "parts"
        field: "partNumber"
        filterModel: TableFilterModel {
            TableFilterColumn {
                name: "id"
                operation: "NOT IN"
                value: root.editModel.crossRefParts
            }
        }
        onIdAccepted: function(id) { root.editModel.addCrossReferencePart(id) }
    }

    Dialogs.DeleteDialog {
        id: removeDialog

        objectName: "removeCrossReferenceDialog"
        anchors.centerIn: parent
        sendUpdateAnalyticsAction: true
        onAccepted: root.editModel.deleteCrossReferencePart(itemId)
    }
}
