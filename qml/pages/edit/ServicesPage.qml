import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// One service of the shop's catalogue of work: its name, its description and,
// for those who approve work orders, its price.
EditPage {
    id: root

    readonly property bool priceShown: Rights.hasRight(Rights.WorkOrderApprove)

    analyticsName: "Service"
    implicitWidth: 500
    implicitHeight: 230

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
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
            visible: root.priceShown
            text: qsTr("Price*")
        }
        C.MoneyField {
            objectName: "price"
            Layout.fillWidth: true
            visible: root.priceShown
            mandatory: root.priceShown
            type: root.priceShown ? Validators.MoneyValidator.UnsignedPositive : Validators.MoneyValidator.Unsigned
            bindingTarget: root.editModel
            bindingProperty: "price"
        }

        C.Label {
            Layout.alignment: Qt.AlignTop
            text: qsTr("Description")
        }
        C.TextArea {
            id: description

            // Cut once the load has settled and the field takes input again, so that
            // the cut text is written back as an edit.
            function cut() {
                if (enabled && text.length > maximumLength)
                    text = text.substring(0, maximumLength)
            }

            objectName: "description"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 70
            maximumLength: 1024
            bindingTarget: root.editModel
            bindingProperty: "description"
            // Loaded text is cut as well; the cut flows back into the record.
            onTextChanged: {
                if (text.length > maximumLength)
                    Qt.callLater(description.cut)
            }
            onEnabledChanged: description.cut()
        }
    }
}
