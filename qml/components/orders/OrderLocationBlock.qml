import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import tms.validators 1.0 as Validators
import ".." as C
import "../dialogs" as Dialogs

// The Shipper (pickup) or the Consignee (delivery) block of the order's General
// tab: the location, the switch of the Blind Shipments tab, the address with the
// location's comments, the scheduled and actual windows with the time zone, and
// the phone. The two blocks differ only in the order properties they edit.
GridLayout {
    id: root

    required property QtObject order
    // The order page: its status rules, field keys and location check.
    required property Item page
    property bool pickup: true

    // "pickup" or "delivery", and capitalised, as the order's property names spell them.
    readonly property string side: pickup ? "pickup" : "delivery"
    readonly property string sideName: pickup ? "Pickup" : "Delivery"
    readonly property string fieldKey: sideName + "FromTo"
    readonly property bool fromTender: order.tenderId !== ""
    readonly property bool locationEnabled: page.isStatusEditable && !page.isValidDate(order["real" + sideName + "From"])
    readonly property bool windowRequired: page.required(fieldKey)
    readonly property alias location: location
    readonly property alias lock: lock
    // The question before the place leaves the Blind Shipments tab, null until it is first asked.
    readonly property QtObject removalQuestion: removalPopup.popup

    // After a load the switch shows whether the Blind Shipments tab is in use.
    function showLock() {
        lock.checked = order[side + "BillingId"] !== ""
    }

    columns: 2
    columnSpacing: 10

    C.Label {
        text: root.pickup ? qsTr("Shipper*") : qsTr("Consignee*")
        toolTipText: root.pickup ? qsTr("Order's first pick up location") : qsTr("Order's final delivery location")
    }
    C.CompositeLocationSearchTextField {
        id: location

        objectName: root.pickup ? "ePickup" : "eDelivery"
        Layout.fillWidth: true
        table: "locations"
        field: "name"
        suggestionsFields: ["address", "zip", "city", "state", "country"]
        mandatory: true
        readOnly: root.fromTender
        enabled: root.locationEnabled
        bindingTarget: root.order
        bindingProperty: root.side + "Id"
        // Newest locations first.
        onTableModelChanged: {
            if (tableModel)
                setSort("ID", Qt.DescendingOrder)
        }
        onEditingFinished: {
            if (root.page.checkLocation(text))
                root.order["create" + root.sideName + "Location"](text)
        }
    }

    RowLayout {
        spacing: 0

        Item {
            Layout.fillWidth: true
        }
        Image {
            objectName: root.side + "LockImage"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            visible: lock.checked
            source: "qrc:/images/lock.png"
            sourceSize: Qt.size(40, 40)
        }
        C.CheckBox {
            id: lock

            objectName: root.pickup ? "cbLockPickup" : "cbLockDelivery"
            toolTipText: root.pickup ? qsTr("Activates the use of the Blind Shipments Tab")
                                     : qsTr("Activate the use of the Blind Shipments Tab")
            enabled: !root.order.isNew && root.order.itemId !== "" && root.order[root.side + "Id"] !== ""
                     && !root.fromTender
            onToggled: {
                const billing = root.side + "BillingId"
                const located = root.order[root.side + "Id"]
                if (checked) {
                    root.order[billing] = located
                } else if (root.order[billing] !== "" && located !== "" && root.order[billing] !== located) {
                    removalPopup.open()
                } else {
                    root.order[billing] = ""
                }
            }
        }
    }
    RowLayout {
        spacing: 5

        C.Label {
            objectName: root.side + "Address"
            Layout.fillWidth: true
            text: root.order[root.side + "Address"]
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 2
            toolTipText: truncated ? text : ""

            TapHandler {
                onDoubleTapped: {
                    const id = root.order[root.side + "Id"]
                    if (id !== "")
                        WindowFactory.openEditView("locations", id)
                }
            }
        }
        OrderInfoSign {
            objectName: root.side + "Comments"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            visible: text !== ""
            text: root.order[root.side + "Comments"]
        }
    }

    C.Label {
        text: root.windowRequired ? qsTr("From*") : qsTr("From")
    }
    RowLayout {
        spacing: 5

        C.DateField {
            objectName: root.side + "From"
            Layout.fillWidth: true
            Layout.minimumWidth: 160
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            readOnly: !location.enabled || root.fromTender
            mandatory: root.windowRequired
            toolTipText: root.pickup ? qsTr("Scheduled pickup date and time") : qsTr("Scheduled delivery date and time")
            bindingTarget: root.order
            bindingProperty: root.side + "From"
        }
        C.DateField {
            objectName: "real" + root.sideName + "From"
            Layout.fillWidth: true
            Layout.minimumWidth: 160
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            isReadOnly: true
            toolTipText: root.pickup ? qsTr("Actual pickup date and time") : qsTr("Actual delivery date and time")
            bindingTarget: root.order
            bindingProperty: "real" + root.sideName + "From"
        }
        C.Label {
            id: zoneLabel

            Layout.minimumWidth: 60
            text: qsTr("Time Zone")
        }
    }

    C.Label {
        text: root.windowRequired ? qsTr("To*") : qsTr("To")
    }
    RowLayout {
        spacing: 5

        C.DateField {
            objectName: root.side + "To"
            Layout.fillWidth: true
            Layout.minimumWidth: 160
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            // A day picked into the empty field ends the window with that day.
            defaultDate: new Date(2000, 0, 1, 23, 59)
            readOnly: !root.page.isStatusEditable || root.page.isValidDate(root.order["real" + root.sideName + "To"])
                      || root.fromTender
            mandatory: root.windowRequired
            bindingTarget: root.order
            bindingProperty: root.side + "To"
        }
        C.DateField {
            objectName: "real" + root.sideName + "To"
            Layout.fillWidth: true
            Layout.minimumWidth: 160
            type: Validators.DateTimeValidator.DateTime
            autoFillYear: true
            isReadOnly: true
            bindingTarget: root.order
            bindingProperty: "real" + root.sideName + "To"
        }
        C.TextField {
            objectName: root.side + "TimeZone"
            Layout.preferredWidth: zoneLabel.width
            Layout.maximumWidth: zoneLabel.width
            isReadOnly: true
            noUpper: true
            text: root.order[root.side + "TimeZone"]
        }
    }

    C.Label {
        text: qsTr("Phone")
    }
    C.PhoneNumberField {
        objectName: root.side + "Phone"
        Layout.fillWidth: true
        extentionEnabled: true
        enabled: root.order[root.side + "Address"] !== ""
        readOnly: root.fromTender
        bindingTarget: root.order
        bindingProperty: root.side + "Phone"
    }

    C.LazyPopup {
        id: removalPopup

        host: root

        Dialogs.QuestionDialog {
            objectName: root.side + "RemovalQuestion"
            width: root.pickup ? 505 : 510
            text: root.pickup ? qsTr("Do you really want to remove a pickup address from the Blind Shipments tab?")
                              : qsTr("Do you really want to remove a delivery address from the Blind Shipments tab?")
            onAccepted: root.order[root.side + "BillingId"] = ""
            // The tab stays in use.
            onRejected: lock.checked = true
        }
    }
}
