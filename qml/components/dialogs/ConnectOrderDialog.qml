import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.controllers 1.0
import tms.validators 1.0 as Validators
import ".." as C

// Picks the truck or carrier an order is connected to, with what the connection
// needs: whether the order goes to the driver app, the truck's start point (looked
// up when a truck is picked for a saved order) and an optional Macropoint tracking
// order. OK only reports the choice; the caller connects, and the dialog closes
// once the Macropoint form reports that the connection went through.
TableDialog {
    id: root

    required property QtObject macropointModel
    property int orderId: 0
    // The day for which the truck's start point is looked up.
    property date date
    property bool displayCarrierFields: false
    readonly property bool dispatched: dispatchedBox.checked
    readonly property alias finder: finder

    readonly property bool macropointAvailable: macropointModel.macropointAvailable
    readonly property bool startPointShown: table === "trucks" && orderId !== 0
    readonly property bool startPointEntered: startPoint.helper.isValidItemId && isValidDate(startPointDate.date)
    readonly property bool trackingAcceptable: startTracking.text !== "" && startTracking.acceptableInput
                                               && duration.acceptableInput && interval.acceptableInput
    readonly property bool saveAllowed: (!startPointShown || startPointEntered)
                                        && (!macropointAvailable || !macropointModel.createOrder || trackingAcceptable)
    readonly property bool busy: finder.processing || macropointModel.processing

    signal orderConnected(string id, string startPointId, date startPointDate)

    function isValidDate(value) {
        return value instanceof Date && !isNaN(value.getTime())
    }

    function clearStartPoint() {
        startPointError.visible = false
        startPoint.clear()
        startPointDate.date = new Date(NaN)
    }

    // The whole number a text holds; 0 for none.
    function wholeOf(text) {
        const number = parseInt(text, 10)
        return isNaN(number) ? 0 : number
    }

    width: !macropointAvailable ? 350 : displayCarrierFields ? 550 : 450
    // At least the size of its use, taller when its rows need it: the tracking rows
    // under a start point do not fit 400 and ran over the buttons.
    height: Math.max((!macropointAvailable ? 170 : displayCarrierFields ? 450 : 300) + (startPointShown ? 100 : 0),
                     neededHeight)
    enabled: !busy
    standardButtons: Controls.Dialog.NoButton

    onOpened: {
        macropointModel.resetModel()
        dispatchedBox.checked = true
        macropointModel.createOrder = true
        startTracking.highlightMandatory = false
        duration.highlightMandatory = false
        interval.highlightMandatory = false
        clearStartPoint()
    }
    onItemIdChanged: {
        clearStartPoint()
        if (helper.isValidItemId && startPointShown)
            finder.findTruckStartPoint(itemId, String(orderId), date)
    }

    TruckStartPointFinder {
        id: finder

        onStartPointFound: function(locationId, pointDate) {
            startPoint.itemId = locationId
            startPointDate.date = pointDate
        }
        onError: startPointError.visible = true
    }

    Connections {
        target: root.macropointModel

        function onMacropointOrderCreationFinished(isSuccessful) {
            if (isSuccessful)
                root.close()
        }
    }

    extraContent: [
        C.CheckBox {
            id: dispatchedBox

            objectName: "connectDispatched"
            visible: !root.displayCarrierFields
            checked: true
            text: qsTr("Dispatched")
            toolTipText: qsTr("Dispatched orders are sent to driver app")
        },
        GridLayout {
            objectName: "startPointGrid"
            Layout.fillWidth: true
            visible: root.startPointShown
            columns: 2
            columnSpacing: 10

            C.Label {
                id: startPointError

                objectName: "startPointError"
                Layout.columnSpan: 2
                Layout.fillWidth: true
                Layout.bottomMargin: 10
                visible: false
                font.pixelSize: 14
                color: "#EB5858"
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("The starting point could not be found. Please enter it manually")
            }
            C.Label {
                text: qsTr("Start Point*")
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: finder.processing ? 5 : 0

                C.SearchTextField {
                    id: startPoint

                    objectName: "startPoint"
                    Layout.fillWidth: true
                    enabled: !finder.processing
                    mandatory: true
                    table: "locations"
                    field: "name"
                }
                Controls.BusyIndicator {
                    objectName: "startPointBusy"
                    Layout.maximumWidth: 22
                    Layout.maximumHeight: 22
                    visible: finder.processing
                    running: visible
                }
            }
            C.Label {
                text: qsTr("Start Point Date*")
            }
            C.DateField {
                id: startPointDate

                objectName: "startPointDate"
                Layout.fillWidth: true
                enabled: !finder.processing
                mandatory: true
                type: Validators.DateTimeValidator.DateTime
                autoFillYear: true
            }
        },
        GridLayout {
            objectName: "macropointGrid"
            Layout.fillWidth: true
            visible: root.macropointAvailable
            columns: 2
            columnSpacing: 10

            C.CheckBox {
                objectName: "createMacropointOrder"
                Layout.columnSpan: 2
                text: qsTr("Create Macropoint order")
                bindingTarget: root.macropointModel
                bindingProperty: "createOrder"
            }
            C.Label {
                text: qsTr("Tracking Start Datetime*")
            }
            C.DateField {
                id: startTracking

                objectName: "connectStartTracking"
                Layout.fillWidth: true
                enabled: root.macropointModel.createOrder && root.macropointModel.startTrackingEnabled
                mandatory: true
                type: Validators.DateTimeValidator.DateTime
                autoFillYear: true
                bindingTarget: root.macropointModel
                bindingProperty: "startTracking"
            }
            C.Label {
                text: qsTr("Tracking Duration (h)*")
            }
            C.TextField {
                id: duration

                objectName: "connectTrackingDuration"
                Layout.fillWidth: true
                enabled: root.macropointModel.createOrder
                mandatory: true
                validator: Validators.IntValidator {
                    bottom: root.macropointModel.minTrackingDuration
                    top: 999
                }
                bindsText: false
                text: root.macropointModel.trackingDuration === 0 ? "" : String(root.macropointModel.trackingDuration)
                onTextEdited: root.macropointModel.trackingDuration = root.wholeOf(text)
            }
            C.Label {
                text: qsTr("Tracking Interval (min)*")
            }
            C.TextField {
                id: interval

                objectName: "connectTrackingInterval"
                Layout.fillWidth: true
                enabled: root.macropointModel.createOrder
                mandatory: true
                placeholderText: qsTr("Min 15")
                validator: Validators.IntValidator {
                    bottom: 15
                    top: 999
                }
                bindsText: false
                text: root.macropointModel.trackingInterval === 0 ? "" : String(root.macropointModel.trackingInterval)
                onTextEdited: {
                    if (text === "0")
                        text = ""
                    root.macropointModel.trackingInterval = root.wholeOf(text)
                }
            }
            C.Label {
                text: qsTr("Email To")
            }
            C.SearchMultiComboBox {
                objectName: "connectEmailTo"
                Layout.fillWidth: true
                enabled: root.macropointModel.createOrder
                model: root.macropointModel.customersModel
            }
            C.Label {
                visible: root.displayCarrierFields
                text: qsTr("Driver")
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.displayCarrierFields
                enabled: root.macropointModel.createOrder
                spacing: 5

                C.TextField {
                    objectName: "connectDriverName"
                    Layout.fillWidth: true
                    maximumLength: 100
                    bindingTarget: root.macropointModel
                    bindingProperty: "driverName"
                }
                C.TextField {
                    objectName: "connectCoDriverName"
                    Layout.fillWidth: true
                    maximumLength: 100
                    bindingTarget: root.macropointModel
                    bindingProperty: "coDriverName"
                }
            }
            C.Label {
                visible: root.displayCarrierFields
                text: qsTr("Driver Phone")
            }
            RowLayout {
                Layout.fillWidth: true
                visible: root.displayCarrierFields
                enabled: root.macropointModel.createOrder
                spacing: 5

                C.PhoneNumberField {
                    objectName: "connectDriverPhone"
                    Layout.fillWidth: true
                    bindingTarget: root.macropointModel
                    bindingProperty: "driverPhoneNumber"
                }
                C.PhoneNumberField {
                    objectName: "connectCoDriverPhone"
                    Layout.fillWidth: true
                    bindingTarget: root.macropointModel
                    bindingProperty: "coDriverPhoneNumber"
                }
            }
            C.Label {
                visible: root.displayCarrierFields
                text: qsTr("Truck")
            }
            C.SearchTextField {
                id: truckField

                objectName: "connectTruck"
                Layout.fillWidth: true
                visible: root.displayCarrierFields
                enabled: root.macropointModel.createOrder
                table: "trucks"
                field: "unitNumber"
                extraFields: ["unitNumber"]
                onFieldValuesChanged: root.macropointModel.truckUnitNumber = String(helper.fieldValue("unitNumber") || "")
            }
            C.Label {
                visible: root.displayCarrierFields
                text: qsTr("Trailer")
            }
            C.SearchTextField {
                id: trailerField

                objectName: "connectTrailer"
                Layout.fillWidth: true
                visible: root.displayCarrierFields
                enabled: root.macropointModel.createOrder
                table: "trailers"
                field: "unitNumber"
                extraFields: ["unitNumber"]
                onFieldValuesChanged: root.macropointModel.trailerUnitNumber = String(helper.fieldValue("unitNumber") || "")
            }
        }
    ]

    footer: Controls.DialogButtonBox {
        Controls.Button {
            objectName: "connectOkButton"
            flat: true
            text: qsTr("OK")
            enabled: root.saveAllowed && !root.busy
                     && (!root.textFieldVisible || (root.helper.isValidItemId && !root.dataRetrieving))
            onClicked: root.orderConnected(root.itemId, startPoint.itemId, startPointDate.date)
        }
        Controls.Button {
            objectName: "connectCancelButton"
            flat: true
            text: qsTr("Cancel")
            enabled: !root.busy
            onClicked: root.reject()
        }
    }
}
