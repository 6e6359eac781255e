import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".." as C

// TAFS found no debtor for some orders: the user checks those to submit with the
// default debtor (or none, to skip them) and goes on with suspendPressed.
Controls.Dialog {
    id: root

    // The orders to decide on (an OrdersToSuspendModel).
    property var listModel: null

    signal suspendPressed()

    title: qsTr("Process suspended")
    modal: true
    // Only its buttons end it: the run waits for the decision.
    closePolicy: Controls.Popup.NoAutoClose
    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    width: 365
    height: 450

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        C.Label {
            objectName: "debtorMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("No Debtors match given Debtor name and(or) MC number.\nPlease check bill-to customer MC number and (or) legal name.\nSelect order(s) you want to submit as Default Debtor")
        }

        ListView {
            id: orders

            objectName: "debtorOrders"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.listModel
            boundsBehavior: Flickable.StopAtBounds
            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            delegate: Rectangle {
                id: row

                required property string text
                required property string itemId
                required property bool checked

                width: ListView.view.width
                height: box.implicitHeight * 2
                color: "white"

                C.CheckBox {
                    id: box

                    objectName: "debtorOrder"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 5
                    text: row.text
                    checked: row.checked
                    onToggled: {
                        if (checked)
                            root.listModel.check(row.itemId)
                        else
                            root.listModel.uncheck(row.itemId)
                    }
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: "#d3d3d3"
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true

            C.Button {
                objectName: "checkAllButton"
                text: qsTr("Check/Uncheck All")
                onClicked: root.listModel.checkAll()
            }
            Item {
                Layout.fillWidth: true
            }
            C.Button {
                objectName: "suspendButton"
                highlighted: true
                text: root.listModel && root.listModel.isItemsChecked ? qsTr("Submit as Default Debtor") : qsTr("Skip")
                onClicked: {
                    root.suspendPressed()
                    root.close()
                }
            }
        }
    }
}
