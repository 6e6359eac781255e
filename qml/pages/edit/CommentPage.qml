import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// One comment of a record: the pop-up alert flag, score and action date where the
// record's kind has them, and the required comment text.
EditPage {
    id: root

    implicitWidth: grid.implicitWidth + 20
    implicitHeight: grid.implicitHeight + 20

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
        columns: 2
        columnSpacing: 10
        rowSpacing: 10

        C.CheckBox {
            objectName: "popupAlert"
            Layout.columnSpan: 2
            Layout.preferredHeight: 30
            visible: root.editModel.popupAlertVisible
            text: qsTr("Pop-up alert")
            bindingTarget: root.editModel
            bindingProperty: "popupAlert"
        }

        C.Label {
            visible: root.editModel.scoreVisible
            text: qsTr("Score")
        }
        C.ComboBox {
            objectName: "score"
            Layout.fillWidth: true
            visible: root.editModel.scoreVisible
            model: root.editModel.scoresModel
            bindingTarget: root.editModel
            bindingProperty: "score"
        }

        C.Label {
            visible: root.editModel.actionDateVisible
            text: qsTr("Action Date")
        }
        C.DateField {
            objectName: "actionDate"
            Layout.fillWidth: true
            visible: root.editModel.actionDateVisible
            type: Validators.DateTimeValidator.Date
            bindingTarget: root.editModel
            bindingProperty: "actionDate"
        }

        C.Label {
            Layout.alignment: Qt.AlignTop
            text: qsTr("Comment*")
        }
        C.TextArea {
            objectName: "comment"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 100
            mandatory: true
            maximumLength: 1000
            bindingTarget: root.editModel
            bindingProperty: "comment"
        }
    }
}
