import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import ".." as C
import "../rateconfparser" as R

// Before a booked load becomes an order: per stop, the saved locations that look
// like it, creating it as entered, or one chosen by hand; a DAT load also asks for
// its customer. Closed only by the page after Ok.
Controls.Dialog {
    id: root

    property var model
    property bool customerFieldVisible: false
    property int customerId: 0
    property string customerName

    x: parent ? parent.width - width : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: parent ? Math.max(parent.width / 2, 600) : 600
    height: parent ? parent.height : 600
    modal: true
    dim: true
    focus: true
    closePolicy: Controls.Popup.NoAutoClose
    padding: 10

    onCustomerNameChanged: {
        if (root.customerId === 0)
            customer.text = root.customerName
    }
    onCustomerIdChanged: {
        if (customer.itemId !== String(root.customerId))
            customer.itemId = root.customerId === 0 ? "" : String(root.customerId)
    }

    enter: Transition {
        NumberAnimation {
            property: "x"
            from: root.parent ? root.parent.width : 0
            to: root.parent ? root.parent.width - root.width : 0
            duration: 300
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        C.Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            font.bold: true
            font.pointSize: 14
            text: qsTr("Suggested Locations")
        }
        C.Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("We've found similar locations already created in your TMS.")
        }
        C.Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Please review the suggestions and choose which locations to use.")
        }

        R.RateConfSuggestLocationsList {
            objectName: "suggestionsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.model
        }

        RowLayout {
            Layout.fillWidth: true
            visible: root.customerFieldVisible
            spacing: 10

            C.Label {
                text: qsTr("Customer")
            }
            C.SearchTextField {
                id: customer

                objectName: "customerField"
                Layout.fillWidth: true
                mandatory: true
                table: "customers"
                field: "name"
                onItemIdChanged: {
                    const id = itemId === "" ? 0 : parseInt(itemId, 10)
                    if (!isNaN(id) && id !== root.customerId)
                        root.customerId = id
                }
            }
        }

        C.Label {
            Layout.preferredHeight: root.customerFieldVisible ? 30 : 0
        }

        RowLayout {
            Layout.fillWidth: true

            Item {
                Layout.fillWidth: true
            }
            C.Button {
                objectName: "okButton"
                Layout.preferredWidth: 200
                highlighted: true
                color: ButtonColors.Green
                text: qsTr("Ok")
                enabled: root.model ? root.model.locationsSelected : false
                onClicked: {
                    if (root.customerFieldVisible && root.customerId === 0) {
                        customer.highlightMandatory = true
                        notifier.showError(qsTr("Please fill all required fields correctly."))
                        return
                    }
                    root.accept()
                }
            }
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "suggestNotifier"
    }
}
