import QtQuick
import QtQuick.Layouts
import ".." as C
import "../tooltip" as Tips

// The weekly opening hours of a location: a strip of day buttons that open or
// close a day, and for each open day its opening and closing time, with "Copy to
// all" on the first open day. Everything shown comes from the hours model and
// every change goes to it; the card keeps no state of its own.
Rectangle {
    id: root

    required property var model
    property bool readOnly: false
    readonly property int contentMargins: 5
    readonly property int daysCount: 7
    readonly property int dayButtonsHeight: 45
    readonly property int headerHeight: 30
    readonly property int hoursRowHeight: 44

    // A time of day: an hour of one or two digits, ":" and two minute digits.
    function isTime(value) {
        if (value === undefined || value === null || String(value) === "")
            return false
        return /^([01]?[0-9]|2[0-3]):[0-5][0-9]$/.test(String(value).trim())
    }

    // Whether a time field of a day shows as valid: a valid or closed day, or one
    // without times, flags nothing; otherwise a field without a time is flagged,
    // and when both hold times (closing before opening) both are.
    function timeFieldValid(rowValid, selected, value, openTime, closeTime) {
        if (rowValid || !selected || (String(openTime) === "" && String(closeTime) === ""))
            return true
        if (!isTime(value))
            return false
        return !(isTime(openTime) && isTime(closeTime))
    }

    color: "white"
    implicitWidth: 400
    implicitHeight: 2 * contentMargins + headerHeight + dayButtonsHeight + daysCount * hoursRowHeight

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: root.contentMargins
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: root.headerHeight
            spacing: 8

            Image {
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                source: "qrc:/images/clock.png"
                sourceSize: Qt.size(16, 16)
                fillMode: Image.PreserveAspectFit
            }
            C.Label {
                Layout.fillWidth: true
                text: qsTr("Open hours")
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: root.dayButtonsHeight

            Row {
                y: 6
                spacing: 8

                Repeater {
                    model: root.model

                    Rectangle {
                        id: dayButton

                        required property int index
                        required property string name
                        required property string shortName
                        required property bool selected

                        objectName: "dayButton" + index
                        width: 36
                        height: 32
                        radius: 7
                        border.width: 1
                        border.color: "#8d99c8"
                        color: selected ? "#34459a" : "white"

                        Text {
                            anchors.centerIn: parent
                            text: dayButton.shortName
                            font.bold: true
                            color: dayButton.selected ? "white" : "#263a84"
                        }

                        MouseArea {
                            id: dayArea

                            objectName: "dayArea" + dayButton.index
                            anchors.fill: parent
                            enabled: !root.readOnly
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.model.toggleDay(dayButton.index)
                        }

                        Tips.ToolTip {
                            visible: dayArea.enabled && dayArea.containsMouse
                            text: dayButton.name
                        }
                    }
                }
            }
        }

        Column {
            objectName: "hoursArea"
            Layout.fillWidth: true
            Layout.preferredHeight: root.daysCount * root.hoursRowHeight

            Repeater {
                model: root.model

                RowLayout {
                    id: hoursRow

                    required property int index
                    required property string name
                    required property bool selected
                    required property string openTime
                    required property string closeTime
                    required property bool rowValid
                    readonly property bool first: index === root.model.firstSelectedRow

                    objectName: "hoursRow" + index
                    width: root.width - 2 * root.contentMargins
                    height: root.hoursRowHeight
                    visible: selected
                    spacing: 6

                    C.Label {
                        Layout.preferredWidth: 66
                        textFormat: Text.PlainText
                        text: hoursRow.name
                        elide: Text.ElideRight
                    }
                    C.TimeField {
                        objectName: "openTime" + hoursRow.index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        timeValue: hoursRow.openTime
                        readOnly: root.readOnly
                        modelValidationPassed: root.timeFieldValid(hoursRow.rowValid, hoursRow.selected,
                                                                   hoursRow.openTime, hoursRow.openTime,
                                                                   hoursRow.closeTime)
                        onTimeEdited: value => root.model.setOpenTime(hoursRow.index, value)
                    }
                    C.Label {
                        text: "-"
                    }
                    C.TimeField {
                        objectName: "closeTime" + hoursRow.index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100
                        timeValue: hoursRow.closeTime
                        readOnly: root.readOnly
                        modelValidationPassed: root.timeFieldValid(hoursRow.rowValid, hoursRow.selected,
                                                                   hoursRow.closeTime, hoursRow.openTime,
                                                                   hoursRow.closeTime)
                        onTimeEdited: value => root.model.setCloseTime(hoursRow.index, value)
                    }
                    Item {
                        objectName: "copyCell" + hoursRow.index
                        Layout.preferredWidth: 105
                        Layout.preferredHeight: 32

                        RowLayout {
                            objectName: "copyContent" + hoursRow.index
                            anchors.verticalCenter: parent.verticalCenter
                            visible: hoursRow.first
                            spacing: 7

                            Image {
                                Layout.preferredWidth: 16
                                Layout.preferredHeight: 16
                                source: "qrc:/images/copy.png"
                                sourceSize: Qt.size(16, 16)
                                fillMode: Image.PreserveAspectFit
                            }
                            C.Label {
                                text: qsTr("Copy to all")
                                font.bold: true
                                color: "#263a84"
                            }
                        }

                        MouseArea {
                            readonly property bool active: !root.readOnly && hoursRow.first

                            objectName: "copyArea" + hoursRow.index
                            anchors.fill: parent
                            cursorShape: active ? Qt.PointingHandCursor : Qt.ArrowCursor
                            onClicked: {
                                if (active)
                                    root.model.copyToAll(hoursRow.index)
                            }
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
