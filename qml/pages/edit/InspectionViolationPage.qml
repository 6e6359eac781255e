import QtQuick
import QtQuick.Layouts
import tms.models 1.0
import "../../components" as C

// One violation found at a roadside inspection: the unit, the code picked from the
// violation list, what was discovered, the state citation and the flags.
EditPage {
    id: root

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    SuggestionsListFilterModel {
        id: codes

        model: root.editModel.violationModel
        searchText: code.text
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        columns: 2
        columnSpacing: 10
        rowSpacing: 3

        C.Label {
            text: qsTr("Unit*")
        }
        C.ComboBox {
            objectName: "unit"
            Layout.fillWidth: true
            model: root.editModel.unitsModel
            textRole: "text"
            valueRole: "value"
            bindingTarget: root.editModel
            bindingProperty: "unit"
        }

        C.Label {
            text: qsTr("Violation Code")
        }
        C.SuggestionEditField {
            id: code

            objectName: "violationCode"
            Layout.fillWidth: true
            model: codes
            expandEnabled: true
            bindingTarget: root.editModel
            bindingProperty: "violationCode"
        }

        C.Label {
            text: qsTr("Violation Category")
        }
        C.TextField {
            objectName: "violationCategory"
            Layout.fillWidth: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "violationCategory"
        }

        C.Label {
            text: qsTr("Violation Discovered*")
        }
        C.TextField {
            objectName: "violationDiscovered"
            Layout.fillWidth: true
            mandatory: true
            maximumLength: 255
            bindingTarget: root.editModel
            bindingProperty: "violationDiscovered"
        }

        C.Label {
            text: qsTr("State Citation Number")
        }
        C.TextField {
            objectName: "stateCitationNumber"
            Layout.fillWidth: true
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "stateCitationNumber"
        }

        C.Label {
            text: qsTr("State Citation Result")
        }
        C.TextField {
            objectName: "stateCitationResult"
            Layout.fillWidth: true
            maximumLength: 100
            bindingTarget: root.editModel
            bindingProperty: "stateCitationResult"
        }

        C.Label {
            text: qsTr("IEP")
        }
        C.TextField {
            objectName: "iep"
            Layout.fillWidth: true
            maximumLength: 50
            bindingTarget: root.editModel
            bindingProperty: "iep"
        }

        RowLayout {
            Layout.columnSpan: 2
            spacing: 10

            C.CheckBox {
                objectName: "oos"
                text: qsTr("OOS")
                bindingTarget: root.editModel
                bindingProperty: "oos"
            }
            C.CheckBox {
                objectName: "certify"
                text: qsTr("Certify")
                bindingTarget: root.editModel
                bindingProperty: "certify"
            }
            C.CheckBox {
                objectName: "postCrash"
                text: qsTr("Post Crash")
                bindingTarget: root.editModel
                bindingProperty: "postCrash"
            }
        }
    }
}
