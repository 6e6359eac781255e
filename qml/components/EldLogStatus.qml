import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import "tooltip" as Tips

// The hours-of-service row of a driver or truck as its ELD provider reports it:
// break, drive, shift and cycle times, duty status, optionally the location,
// an error sign, and "View", which opens the provider's web view for the unit.
// Reads any object with EldLog's properties and its loginInfoReceived signal.
// The row is never wider than its room: a location too long for it is cut short
// and shows whole in its tip.
Item {
    id: root

    property QtObject eldLog: null
    property bool visibleButtonView: false
    property bool visibleLocation: false
    // Where windows come from (the program's window factory).
    property var windowFactory: WindowFactory

    // The room the row lives in: its parent's width, unless the parent sizes itself
    // to its content (a row that wraps), whose own room is then given here.
    property real availableWidth: parent ? parent.width : 0
    readonly property bool hosShown: eldLog !== null && eldLog.hasHOS === true
    readonly property bool locationShown: {
        if (eldLog === null || eldLog.hasLocation !== true)
            return false
        return visibleLocation ? locationValue.implicitWidth + 350 < availableWidth : availableWidth > 950
    }
    readonly property bool errorShown: eldLog !== null && !!eldLog.error && eldLog.error !== ""
    readonly property bool viewShown: visibleButtonView && eldLog !== null && !!eldLog.unitId && eldLog.unitId !== ""
                                      && availableWidth > 1000

    function openProvider(title, host, login, password) {
        const window = windowFactory.createWindow("RoviloPage", {
            "title": "ELD" + title,
            "login": login,
            "password": password,
            "host": host,
            "unitId": root.eldLog ? root.eldLog.unitId : ""
        })
        if (window)
            windowFactory.showWindow(window)
    }

    implicitHeight: 40
    implicitWidth: availableWidth > 0 ? Math.min(row.implicitWidth, availableWidth) : row.implicitWidth

    Connections {
        target: root.eldLog
        ignoreUnknownSignals: true

        function onLoginInfoReceived(title, host, login, password) {
            root.openProvider(title, host, login, password)
        }
    }

    RowLayout {
        id: row

        anchors.fill: parent
        spacing: 5

        Repeater {
            model: [["B:", "breakTime", "eldBreak"], ["D:", "driveTime", "eldDrive"], ["S:", "shiftTime", "eldShift"],
                    ["C:", "cycleTime", "eldCycle"], ["St:", "status", "eldStatus"]]

            RowLayout {
                required property var modelData

                objectName: modelData[2]
                visible: root.hosShown
                spacing: 2
                Layout.minimumWidth: implicitWidth

                Label {
                    text: parent.modelData[0]
                    font.pixelSize: 12
                    font.bold: true
                }
                Label {
                    objectName: parent.modelData[2] + "Value"
                    textFormat: Text.PlainText
                    text: root.eldLog ? String(root.eldLog[parent.modelData[1]] ?? "") : ""
                    font.pixelSize: 12
                }
            }
        }

        Label {
            objectName: "eldLocationCaption"
            visible: locationValue.visible
            text: qsTr("Location:")
            font.pixelSize: 12
            font.bold: true
            Layout.minimumWidth: implicitWidth
        }
        // The one part that gives way when the row has less room than it would take.
        Label {
            id: locationValue

            objectName: "eldLocation"
            visible: root.locationShown
            textFormat: Text.PlainText
            text: root.eldLog ? String(root.eldLog.location ?? "") : ""
            font.pixelSize: 12
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth

            HoverHandler {
                id: locationPointer
            }

            Tips.ToolTip {
                objectName: "eldLocationTip"
                visible: locationValue.truncated && locationPointer.hovered
                text: locationValue.text
                delay: 500
            }
        }

        Image {
            objectName: "eldError"
            visible: root.errorShown
            source: "qrc:/images/info_hover.png"
            Layout.minimumWidth: 40
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: errorTip.open()
                onPressed: errorTip.open()
            }

            Controls.ToolTip {
                id: errorTip

                objectName: "eldErrorTip"
                text: root.eldLog ? String(root.eldLog.error ?? "") : ""
                timeout: 2000
                // The provider's own words, shown as they are.
                contentItem: Text {
                    text: errorTip.text
                    textFormat: Text.PlainText
                    font: errorTip.font
                    color: errorTip.palette.toolTipText
                    wrapMode: Text.Wrap
                }
            }
        }

        Item {
            Layout.fillWidth: true
        }

        Button {
            objectName: "eldView"
            visible: root.viewShown
            text: qsTr("View")
            Layout.minimumWidth: implicitWidth
            onClicked: root.eldLog.retrieveLoginInfo()
        }
    }
}
