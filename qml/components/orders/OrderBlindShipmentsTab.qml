import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".." as C

// The Blind Shipments tab of the order page: the shipper and consignee printed on
// the order's invoice instead of the real ones. A side is in use while the General
// tab's lock of that side is checked and its own "Billing Information" is ticked.
RowLayout {
    id: root

    required property QtObject order
    // The order page: its General tab's pickup and delivery locks.
    required property Item page

    readonly property alias shipperBox: shipperBox
    readonly property alias consigneeBox: consigneeBox

    spacing: 10

    // One side's billing location with the chosen place's address shown read-only.
    component BillingBox: Controls.GroupBox {
        id: box

        required property string side
        required property bool locked
        required property string boxTitle
        required property string boxToolTip
        readonly property alias billingInformation: billingInformation
        readonly property alias location: location
        readonly property bool fieldsEnabled: billingInformation.checked && box.locked

        // The chosen location's value of `name`, "" when it has none.
        function extra(name) {
            const value = location.helper.fieldValue(name)
            return value === undefined || value === null ? "" : String(value)
        }

        function fillAddress() {
            address.text = extra("address")
            city.text = extra("city")
            state.text = extra("state")
            zip.text = extra("zip")
            country.text = extra("country")
        }

        objectName: side + "BillingBox"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop

        label: C.Label {
            x: box.leftPadding
            text: box.boxTitle
            toolTipText: box.boxToolTip
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 5

            C.CheckBox {
                id: billingInformation

                objectName: box.side + "BillingInformation"
                text: qsTr("Billing Information")
                enabled: box.locked
            }
            GridLayout {
                objectName: box.side + "BillingFields"
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 10
                enabled: box.fieldsEnabled

                C.Label {
                    text: qsTr("Name")
                }
                C.SearchTextField {
                    id: location

                    objectName: box.side + "BillingLocation"
                    Layout.fillWidth: true
                    table: "locations"
                    field: "name"
                    extraFields: ["address", "city", "state", "zip", "country"]
                    bindingTarget: root.order
                    bindingProperty: box.side + "BillingId"
                    onFieldValuesChanged: box.fillAddress()
                }
                C.Label {
                    text: qsTr("Address")
                }
                C.TextField {
                    id: address

                    objectName: box.side + "BillingAddress"
                    Layout.fillWidth: true
                    readOnly: true
                }
                C.Label {
                    text: qsTr("City/State")
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 5

                    C.TextField {
                        id: city

                        objectName: box.side + "BillingCity"
                        Layout.fillWidth: true
                        readOnly: true
                    }
                    C.TextField {
                        id: state

                        objectName: box.side + "BillingState"
                        Layout.maximumWidth: 40
                        readOnly: true
                    }
                }
                C.Label {
                    text: qsTr("Zip")
                }
                C.TextField {
                    id: zip

                    objectName: box.side + "BillingZip"
                    Layout.fillWidth: true
                    readOnly: true
                }
                C.Label {
                    text: qsTr("Country")
                }
                C.TextField {
                    id: country

                    objectName: box.side + "BillingCountry"
                    Layout.fillWidth: true
                    readOnly: true
                }
            }
        }
    }

    BillingBox {
        id: shipperBox

        side: "pickup"
        locked: root.page.generalTab.pickupBlock.lock.checked
        boxTitle: qsTr("Shipper")
        boxToolTip: qsTr("Select to change Shipper on the Invoice")
    }
    BillingBox {
        id: consigneeBox

        side: "delivery"
        locked: root.page.generalTab.deliveryBlock.lock.checked
        boxTitle: qsTr("Consignee")
        boxToolTip: qsTr("Select to change Consignee on the Invoice")
    }
}
