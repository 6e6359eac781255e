import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/table" as Tables

// One stock order of the shop: parts bought from a vendor into a warehouse, the
// vendor's invoice number and, for those who approve work orders, the prices and
// the total; the documents on a tab of their own.
EditPage {
    id: root

    analyticsName: "Stock Order"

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
                columns: 4
                columnSpacing: 10
                rowSpacing: 3

                C.Label {
                    text: qsTr("ID")
                }
                C.TextField {
                    objectName: "itemId"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    isReadOnly: true
                    readOnly: true
                    text: root.editModel.itemId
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
                    text: qsTr("Vendor*")
                }
                C.SearchTextField {
                    objectName: "vendor"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    mandatory: true
                    table: "vendors"
                    field: "name"
                    bindingTarget: root.editModel
                    bindingProperty: "vendorId"
                }
                C.Label {
                    text: qsTr("Invoice Number*")
                }
                C.TextField {
                    objectName: "invoiceNumber"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    mandatory: true
                    maximumLength: 50
                    bindingTarget: root.editModel
                    bindingProperty: "invoiceNumber"
                }

                C.Label {
                    text: qsTr("Warehouse*")
                }
                C.SearchTextField {
                    id: warehouse

                    objectName: "warehouse"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    mandatory: true
                    readOnly: !root.editModel.isNew
                    isReadOnly: !root.editModel.isNew
                    table: "warehouses"
                    field: "name"
                    // Administrators buy into any warehouse with an assignee, others into their own.
                    filterModel: TableFilterModel {
                        objectName: "warehouseFilter"

                        TableFilterColumn {
                            name: "userId"
                            condition: "AND"
                            operation: Rights.userType === User.Administrator ? ">" : "="
                            value: Rights.userType === User.Administrator ? "0" : String(Rights.userId)
                        }
                    }
                    bindingTarget: root.editModel
                    bindingProperty: "warehouseId"
                }
                C.Label {
                    objectName: "totalLabel"
                    visible: root.editModel.showPrices
                    text: qsTr("Total")
                }
                C.MoneyField {
                    objectName: "total"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 110
                    visible: root.editModel.showPrices
                    readOnly: true
                    isReadOnly: true
                    money: root.editModel.total
                }
                Item {
                    visible: !root.editModel.showPrices
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                }
            }

            PartLinesEditor {
                objectName: "partLines"
                Layout.fillWidth: true
                Layout.fillHeight: true
                editModel: root.editModel
                readOnly: root.readOnly
                warehouseId: root.editModel.warehouseId
                parentAnalyticName: root.analyticsName + "/" + root.tabAnalyticsName
                onPartNotFound: function(kind, text) {
                    root.editModel.error(qsTr("Part with %1 %2 does not exist!").arg(kind).arg(text), 1)
                }
            }
        }

        Loader {
            id: filesLoader

            objectName: "filesLoader"
            active: false
            sourceComponent: Tables.FilesTableView {
                tableModel: root.editModel.filesModel
                cameraButtonVisible: true
                rights: Rights.StockOrderView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }
    }
}
