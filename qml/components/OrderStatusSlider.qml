import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0

// Chooses the order status an orders list shows: the six statuses from
// Unassigned to Completed on a slider, and the Void, Quote and Hold toggles
// beside it. It only holds the choice; the host reads `currentStatus` and
// `holdFilter` and queries its list itself.
Item {
    id: root

    property int currentStatus: Order.Status.Unassigned
    property bool holdFilter: false
    property bool showExtraStatuses: true

    // Chooses a status (any order status value). Values past Quote have no place
    // here: they clear the hold and leave the slider and toggles as they are.
    function setStatus(status) {
        holdToggle.checked = false
        if (currentStatus === status)
            return
        if (status >= Order.Status.Unassigned && status <= Order.Status.Completed) {
            voidToggle.checked = false
            quoteToggle.checked = false
            holdToggle.checked = false
            slider.value = status
        } else if (status === Order.Status.Void) {
            quoteToggle.checked = false
            if (!voidToggle.checked)
                voidToggle.checked = true
        } else if (status === Order.Status.Quote) {
            voidToggle.checked = false
            if (!quoteToggle.checked)
                quoteToggle.checked = true
        }
        currentStatus = status
    }

    // Switches the hold view's flag; the Hold toggle itself is left as it is.
    function setHoldFilter(active) {
        if (holdFilter === active)
            return
        voidToggle.checked = false
        quoteToggle.checked = false
        holdFilter = active
    }

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight

    component StatusLabel: Controls.Label {
        id: statusLabel

        property bool chosen: false
        signal clicked()

        color: "#0D98DA"
        font.pixelSize: 12
        font.bold: chosen
        horizontalAlignment: Text.AlignHCenter

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            cursorShape: Qt.PointingHandCursor
            onClicked: statusLabel.clicked()
        }
    }

    component Toggle: Controls.RadioButton {
        // Switched off only by the component itself, never by a click.
        autoExclusive: false
        checkable: !checked
        Layout.alignment: Qt.AlignHCenter
    }

    RowLayout {
        id: layout

        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "statusGroup"
            spacing: 0
            Layout.fillWidth: true

            RowLayout {
                spacing: 0
                Layout.fillWidth: true
                Layout.minimumWidth: 300

                Repeater {
                    model: [qsTr("Unassigned"), qsTr("Assigned"), qsTr("In Progress"), qsTr("Delivered"),
                        qsTr("Invoiced"), qsTr("Completed")]

                    StatusLabel {
                        required property int index
                        required property string modelData

                        objectName: "statusLabel_" + index
                        text: modelData
                        chosen: slider.enabled && slider.value === index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 50
                        onClicked: root.setStatus(index)
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 300
                Layout.leftMargin: 30
                Layout.rightMargin: 30
                Layout.preferredHeight: voidToggle.implicitHeight

                Controls.Slider {
                    id: slider

                    objectName: "statusSlider"
                    from: 0
                    to: 5
                    stepSize: 1
                    value: 0
                    // The value follows the handle only when it is let go.
                    live: false
                    snapMode: Controls.Slider.SnapOnRelease
                    enabled: !voidToggle.checked && !quoteToggle.checked && !holdToggle.checked
                    anchors.fill: parent

                    onValueChanged: root.currentStatus = value
                    onEnabledChanged: {
                        if (enabled)
                            root.setStatus(value)
                    }

                    handle: Rectangle {
                        objectName: "statusHandle"
                        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                        y: slider.topPadding + (slider.availableHeight - height) / 2
                        width: 22
                        height: 22
                        radius: 11
                        color: slider.pressed ? "#f0f0f0" : "#f6f6f6"
                        border.color: "#bdbebf"
                        visible: slider.enabled
                    }
                }

                // A disabled slider takes no clicks: this area, over its track while a
                // toggle is on, goes back to the status the slider shows.
                MouseArea {
                    objectName: "disabledTrackArea"
                    anchors.fill: parent
                    enabled: !slider.enabled
                    acceptedButtons: Qt.LeftButton
                    onClicked: root.setStatus(slider.value)
                }
            }
        }

        RowLayout {
            objectName: "extraStatuses"
            visible: root.showExtraStatuses
            spacing: 0

            ColumnLayout {
                spacing: 0
                Layout.minimumWidth: 40

                StatusLabel {
                    objectName: "voidLabel"
                    text: qsTr("Void")
                    chosen: voidToggle.checked
                    Layout.alignment: Qt.AlignHCenter
                    onClicked: root.setStatus(Order.Status.Void)
                }
                Toggle {
                    id: voidToggle

                    objectName: "voidToggle"
                    onCheckedChanged: {
                        if (checked)
                            root.setStatus(Order.Status.Void)
                    }
                }
            }

            ColumnLayout {
                spacing: 0
                Layout.minimumWidth: 40

                StatusLabel {
                    objectName: "quoteLabel"
                    text: qsTr("Quote")
                    chosen: quoteToggle.checked
                    Layout.alignment: Qt.AlignHCenter
                    onClicked: root.setStatus(Order.Status.Quote)
                }
                Toggle {
                    id: quoteToggle

                    objectName: "quoteToggle"
                    onCheckedChanged: {
                        if (checked)
                            root.setStatus(Order.Status.Quote)
                    }
                }
            }

            ColumnLayout {
                spacing: 0
                Layout.minimumWidth: 40

                StatusLabel {
                    objectName: "holdLabel"
                    text: qsTr("Hold")
                    chosen: holdToggle.checked
                    Layout.alignment: Qt.AlignHCenter
                    onClicked: holdToggle.checked = true
                }
                Toggle {
                    id: holdToggle

                    objectName: "holdToggle"
                    onCheckedChanged: root.setHoldFilter(checked)
                }
            }
        }
    }
}
