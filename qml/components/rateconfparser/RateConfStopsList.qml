import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// The stops of a parsed rate confirmation, one editable box per stop; the user
// corrects them, adds and removes intermediate stops and drags them into order.
ListView {
    id: root

    // The host confirms and calls the model's removeStop.
    signal removeStop(var index)
    // The box of a stop just added, for the host to scroll to.
    signal addedStop(var newItem)

    function stopTitle(type) {
        switch (type) {
        case OrderStop.OrderPickup: return qsTr("Shipper*")
        case OrderStop.Pickup: return qsTr("Pickup")
        case OrderStop.OrderDelivery: return qsTr("Consignee*")
        case OrderStop.Delivery: return qsTr("Delivery")
        default: return qsTr("Stop")
        }
    }

    spacing: 10
    clip: true

    delegate: C.DraggableItem {
        id: stopItem

        required property int index
        required property var model
        readonly property bool orderEnd: model.type === OrderStop.OrderPickup || model.type === OrderStop.OrderDelivery

        objectName: "stop_" + index
        width: root.width
        draggedItemParent: root

        onMoveItemRequested: (from, to) => {
            const contentY = root.contentY
            root.model.move(from, to, 1)
            root.contentY = contentY
        }

        Controls.GroupBox {
            width: root.width

            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right

                RowLayout {
                    Layout.fillWidth: true

                    Image {
                        id: handle

                        objectName: "dragHandle"
                        Layout.leftMargin: 10
                        Layout.preferredWidth: 16
                        Layout.preferredHeight: 16
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/images/drawer.png"
                        opacity: 0.8

                        // A stop moves only by its handle.
                        Component.onCompleted: {
                            stopItem.dragArea.parent = handle
                            stopItem.dragArea.anchors.fill = handle
                            stopItem.dragArea.cursorShape = Qt.OpenHandCursor
                        }

                        Connections {
                            target: stopItem.dragArea

                            function onPressed() { stopItem.dragArea.cursorShape = Qt.ClosedHandCursor }
                            function onReleased() { stopItem.dragArea.cursorShape = Qt.OpenHandCursor }
                            function onExited() { stopItem.dragArea.cursorShape = Qt.OpenHandCursor }
                        }
                    }
                    C.Label {
                        objectName: "stopTitle"
                        Layout.fillWidth: true
                        Layout.leftMargin: 10
                        elide: Text.ElideRight
                        text: root.stopTitle(stopItem.model.type)
                    }
                    C.Button {
                        objectName: "addStopButton"
                        Layout.bottomMargin: 5
                        text: qsTr("Add stop")
                        icon.name: "add"
                        highlighted: true
                        flat: true
                        onClicked: {
                            const position = stopItem.index + 1
                            root.model.addStop(position)
                            // The list lays its changes out once a frame; until then the
                            // box at that place would still be the one pushed down.
                            root.forceLayout()
                            const added = root.itemAtIndex(position)
                            if (added)
                                root.addedStop(added)
                        }
                    }
                    C.Button {
                        objectName: "removeStopButton"
                        Layout.bottomMargin: 5
                        visible: !stopItem.orderEnd
                        icon.name: "delete"
                        icon.color: "red"
                        highlighted: true
                        flat: true
                        onClicked: root.removeStop(stopItem.index)
                    }
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 10

                    C.Label {
                        visible: !stopItem.orderEnd
                        text: qsTr("Type*")
                    }
                    C.ComboBox {
                        objectName: "typeCombo"
                        Layout.fillWidth: true
                        visible: !stopItem.orderEnd
                        mandatory: true
                        model: root.model.typesModel
                        textRole: "text"
                        valueRole: "value"
                        // The choices are there only once the box is complete.
                        Component.onCompleted: currentIndex = Qt.binding(() => indexOfValue(stopItem.model.type))
                        onActivated: {
                            if (!stopItem.orderEnd && currentValue !== stopItem.model.type)
                                stopItem.model.type = currentValue
                        }
                    }

                    C.Label { text: qsTr("Name*") }
                    C.TextField {
                        objectName: "nameField"
                        Layout.fillWidth: true
                        mandatory: true
                        maximumLength: 100
                        noUpper: true
                        trim: true
                        text: stopItem.model.name
                        onTextEdited: stopItem.model.name = text.trim()
                    }

                    C.Label { text: qsTr("Address*") }
                    C.TextField {
                        objectName: "addressField"
                        Layout.fillWidth: true
                        mandatory: true
                        maximumLength: 100
                        noUpper: true
                        trim: true
                        text: stopItem.model.address
                        onTextEdited: stopItem.model.address = text.trim()
                    }

                    C.Label { text: qsTr("City* / State*") }
                    RowLayout {
                        Layout.fillWidth: true

                        C.TextField {
                            objectName: "cityField"
                            Layout.fillWidth: true
                            mandatory: true
                            maximumLength: 50
                            noUpper: true
                            trim: true
                            text: stopItem.model.city
                            onTextEdited: stopItem.model.city = text.trim()
                        }
                        C.TextField {
                            objectName: "stateField"
                            Layout.preferredWidth: 50
                            mandatory: true
                            noUpper: false
                            validator: RegularExpressionValidator {
                                regularExpression: /[A-Za-z]{2}/
                            }
                            text: stopItem.model.state
                            onTextEdited: {
                                const upper = text.toUpperCase()
                                if (upper !== text)
                                    text = upper
                                stopItem.model.state = upper
                            }
                        }
                    }

                    C.Label { text: qsTr("Zip") }
                    C.ZipTextField {
                        id: zipField

                        objectName: "zipField"
                        Layout.fillWidth: true
                        text: stopItem.model.zip
                        onEditingFinished: stopItem.model.zip = text
                        onValuesChanged: {
                            stopItem.model.zip = zipField.text
                            stopItem.model.city = zipField.city
                            stopItem.model.state = zipField.state
                            stopItem.model.country = zipField.country
                        }
                    }

                    C.Label { text: qsTr("Country*") }
                    C.CountryTextField {
                        objectName: "countryField"
                        Layout.fillWidth: true
                        mandatory: true
                        maximumLength: 100
                        text: stopItem.model.country
                        onTextEdited: stopItem.model.country = text
                    }

                    C.Label { text: qsTr("From") }
                    C.DateField {
                        objectName: "dateFromField"
                        Layout.fillWidth: true
                        type: Validators.DateTimeValidator.DateTime
                        autoFillYear: true
                        date: stopItem.model.dateFrom
                        onAccepted: stopItem.model.dateFrom = date
                    }

                    C.Label { text: qsTr("To") }
                    C.DateField {
                        objectName: "dateToField"
                        Layout.fillWidth: true
                        type: Validators.DateTimeValidator.DateTime
                        autoFillYear: true
                        date: stopItem.model.dateTo
                        onAccepted: stopItem.model.dateTo = date
                    }

                    C.Label { text: qsTr("Phone") }
                    C.PhoneNumberField {
                        objectName: "phoneField"
                        Layout.fillWidth: true
                        extentionEnabled: true
                        text: stopItem.model.phone
                        onTextEdited: stopItem.model.phone = text
                    }
                }
            }
        }
    }
}
