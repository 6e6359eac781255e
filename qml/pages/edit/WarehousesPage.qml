import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import "../../components" as C

// One warehouse of the shop: its name, the staff user who keeps it, the margin
// work orders add to its parts, and its location with the location's address.
EditPage {
    id: root

    analyticsName: "Warehouse"
    implicitWidth: 600
    implicitHeight: grid.implicitHeight + 20

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: 580
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.Label {
            text: qsTr("ID")
        }
        C.TextField {
            objectName: "itemId"
            Layout.fillWidth: true
            text: root.editModel.itemId
            isReadOnly: true
        }

        C.Label {
            text: qsTr("Name*")
        }
        C.TextField {
            objectName: "name"
            Layout.fillWidth: true
            mandatory: true
            bindingTarget: root.editModel
            bindingProperty: "name"
        }

        C.Label {
            text: qsTr("Assignee*")
        }
        C.SearchTextField {
            objectName: "assignee"
            Layout.fillWidth: true
            mandatory: true
            table: "users"
            field: "name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "systemUser"
                    operation: "="
                    condition: "AND"
                    value: true
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "user"
        }

        C.Label {
            text: qsTr("Margin (%)")
        }
        C.PercentField {
            objectName: "margin"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "margin"
        }

        C.Label {
            text: qsTr("Location*")
        }
        C.SearchTextField {
            id: location

            function takeAddress() {
                const address = helper.fieldValue("fullAddress")
                root.editModel.updateLocationAddress(itemId,
                                                     address === undefined || address === null ? "" : String(address))
            }

            objectName: "location"
            Layout.fillWidth: true
            mandatory: true
            table: "locations"
            field: "name"
            extraFields: ["fullAddress"]
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "warehouse"
                    operation: "="
                    condition: "AND"
                    value: 1
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "location"
            onFieldValuesChanged: takeAddress()
            onItemIdChanged: takeAddress()
        }

        Item {
            Layout.preferredWidth: 1
        }
        C.TextArea {
            objectName: "fullAddress"
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            isReadOnly: true
            text: root.editModel.fullAddress
        }
    }
}
