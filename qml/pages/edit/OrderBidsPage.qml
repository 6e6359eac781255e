import QtQuick
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../components" as C

// A carrier's bid on an order: its price, the carrier and a comment.
EditPage {
    id: root

    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        // Narrower only in a host that has no room for it.
        width: Math.min(380, root.width)
        columns: 2
        columnSpacing: 10
        rowSpacing: 6

        C.Label {
            text: qsTr("Price*")
        }
        C.MoneyField {
            objectName: "price"
            Layout.fillWidth: true
            mandatory: true
            type: Validators.MoneyValidator.UnsignedPositive
            bindingTarget: root.editModel
            bindingProperty: "price"
        }

        C.Label {
            text: qsTr("Carrier*")
        }
        C.SearchTextField {
            objectName: "carrier"
            Layout.fillWidth: true
            mandatory: true
            table: "carriers"
            field: "name"
            bindingTarget: root.editModel
            bindingProperty: "carrierId"
        }

        C.Label {
            text: qsTr("Comments")
        }
        C.TextField {
            objectName: "comments"
            Layout.fillWidth: true
            maximumLength: 255
            bindingTarget: root.editModel
            bindingProperty: "comment"
        }
    }
}
