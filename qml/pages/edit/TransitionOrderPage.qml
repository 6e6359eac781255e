import QtQuick
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// One transition order of the shop: parts moved on a date from one warehouse to
// another. The parts offered are those the source holds; a stored order keeps both
// warehouses.
EditPage {
    id: root

    analyticsName: "Transition Order"
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    QtObject {
        id: d

        // The "id" condition that keeps the other picker's warehouse out.
        function otherThan(id) {
            return parseInt(id) > 0 ? "<>" : ">"
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.rightMargin: 3
        spacing: 10

        GridLayout {
            objectName: "grid"
            Layout.fillWidth: true
            columns: 4
            columnSpacing: 10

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
                text: qsTr("Warehouse From*")
            }
            C.SearchTextField {
                objectName: "warehouseFrom"
                Layout.fillWidth: true
                Layout.preferredWidth: 110
                mandatory: true
                readOnly: !root.editModel.isNew
                isReadOnly: !root.editModel.isNew
                table: "warehouses"
                field: "name"
                // Administrators move from any warehouse with an assignee, others from their own.
                filterModel: TableFilterModel {
                    objectName: "warehouseFromFilter"

                    TableFilterColumn {
                        name: "userId"
                        condition: "AND"
                        operation: Rights.userType === User.Administrator ? ">" : "="
                        value: Rights.userType === User.Administrator ? "0" : String(Rights.userId)
                    }
                    TableFilterColumn {
                        name: "id"
                        condition: "AND"
                        operation: d.otherThan(root.editModel.warehouseToId)
                        value: parseInt(root.editModel.warehouseToId) > 0 ? root.editModel.warehouseToId : "0"
                    }
                }
                bindingTarget: root.editModel
                bindingProperty: "warehouseFromId"
            }
            C.Label {
                text: qsTr("Warehouse To*")
            }
            C.SearchTextField {
                objectName: "warehouseTo"
                Layout.fillWidth: true
                Layout.preferredWidth: 110
                mandatory: true
                readOnly: !root.editModel.isNew
                isReadOnly: !root.editModel.isNew
                table: "warehouses"
                field: "name"
                filterModel: TableFilterModel {
                    objectName: "warehouseToFilter"

                    TableFilterColumn {
                        name: "id"
                        condition: "AND"
                        operation: d.otherThan(root.editModel.warehouseFromId)
                        value: parseInt(root.editModel.warehouseFromId) > 0 ? root.editModel.warehouseFromId : "0"
                    }
                }
                bindingTarget: root.editModel
                bindingProperty: "warehouseToId"
            }
        }

        PartLinesEditor {
            objectName: "partLines"
            Layout.fillWidth: true
            Layout.fillHeight: true
            editModel: root.editModel
            readOnly: root.readOnly
            warehouseId: root.editModel.warehouseFromId
            fromStock: true
            removeShownWithSelection: true
            parentAnalyticName: root.analyticsName
            onPartNotFound: function(kind, text, serialMode) {
                root.editModel.error(qsTr("Part with %1 %2%3 does not exist on the selected warehouse!")
                                     .arg(kind).arg(text).arg(serialMode ? qsTr(" and without Serial Number") : ""), 1)
            }
        }
    }
}
