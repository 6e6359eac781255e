import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import "../../components" as C

// One EDI partnership: a customer reached through one of the company's active
// EDI providers, its id at the provider and how often tenders are looked for.
EditPage {
    id: root

    analyticsName: qsTr("EDI Partnership")
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: 380
        columns: 2
        columnSpacing: 10

        C.Label {
            text: qsTr("Provider *")
        }
        C.SearchTextField {
            objectName: "provider"
            Layout.fillWidth: true
            mandatory: true
            table: "edi_providers"
            field: "Name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "active"
                    operation: "="
                    value: true
                }
            }
            bindingTarget: root.editModel
            bindingProperty: "providerId"
        }

        C.Label {
            text: qsTr("Customer *")
        }
        C.SearchTextField {
            objectName: "customer"
            Layout.fillWidth: true
            mandatory: true
            table: "customers"
            field: "Name"
            bindingTarget: root.editModel
            bindingProperty: "customerId"
        }

        C.Label {
            text: qsTr("Partnership ID *")
        }
        C.TextField {
            objectName: "partnershipId"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 25
            noUpper: true
            noSpace: true
            bindingTarget: root.editModel
            bindingProperty: "partnershipId"
        }

        C.Label {
            text: qsTr("Update Interval")
        }
        C.ComboBox {
            objectName: "updateInterval"
            Layout.fillWidth: true
            model: root.editModel ? root.editModel.updateIntervalModel : null
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "updateInterval"
        }
    }
}
