import QtQuick
import QtQuick.Layouts
import "../tooltip" as Tips

// One stop of a route list: a pin joined to the next row's by a line, the stop's
// name and address, the miles to the next stop, and optionally a delete button.
Item {
    id: root

    property string text
    property string extraText
    property string distanceText
    property bool lastItem: false
    property bool deleteFeature: false
    property string backgroundColor: "#374486"

    signal clicked()
    signal doubleClicked()
    signal deleteClicked()

    width: ListView.view ? ListView.view.width : (parent ? parent.width : implicitWidth)
    height: 100

    Rectangle {
        objectName: "delegateBackground"
        anchors.fill: parent
        color: rowArea.containsMouse ? "#47569F" : root.backgroundColor
    }

    MouseArea {
        id: rowArea

        anchors.fill: parent
        hoverEnabled: true
        propagateComposedEvents: true
        onClicked: function(mouse) {
            root.clicked()
            mouse.accepted = false
        }
        onDoubleClicked: root.doubleClicked()
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        anchors.leftMargin: 5
        anchors.rightMargin: 10
        spacing: 0

        ColumnLayout {
            spacing: 0
            Layout.preferredWidth: 40
            Layout.fillHeight: true

            Image {
                objectName: "pin"
                source: "qrc:/images/location.png"
                fillMode: Image.PreserveAspectFit
                Layout.maximumHeight: 20
                Layout.preferredHeight: 20
                Layout.alignment: Qt.AlignHCenter
            }
            Rectangle {
                objectName: "pathLine"
                visible: !root.lastItem
                color: "#0D98DA"
                Layout.preferredWidth: 3
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignHCenter
            }
            Item {
                visible: root.lastItem
                Layout.fillHeight: true
            }
        }

        ColumnLayout {
            spacing: 5
            Layout.fillWidth: true
            Layout.fillHeight: true

            RowText {
                objectName: "nameText"
                text: root.text
                font.bold: true
                font.pixelSize: 14
                minimumPixelSize: 13
                Layout.maximumHeight: 40
            }
            RowText {
                objectName: "addressText"
                text: root.extraText
                visible: text !== ""
                font.pixelSize: 12
                minimumPixelSize: 10
                maximumLineCount: 2
                Layout.maximumHeight: 32
            }
            Text {
                objectName: "distanceText"
                text: root.distanceText
                visible: text !== ""
                textFormat: Text.PlainText
                font.family: "Segoe UI"
                font.bold: true
                font.pixelSize: 12
                color: "#0D98DA"
                Layout.fillWidth: true
            }
            Item {
                Layout.fillHeight: true
            }
        }

        MouseArea {
            objectName: "deleteButton"
            visible: root.deleteFeature
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            Layout.alignment: Qt.AlignVCenter
            onClicked: root.deleteClicked()

            Image {
                anchors.fill: parent
                source: "qrc:/images/close_white.png"
                fillMode: Image.PreserveAspectFit
            }
        }
    }

    // A wrapping line, shrunk to fit and elided, with its full text as a (plain)
    // tool tip while it is cut and the pointer is over it.
    component RowText: Text {
        id: line

        textFormat: Text.PlainText
        font.family: "Segoe UI"
        color: "#FEFEFE"
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        fontSizeMode: Text.VerticalFit
        Layout.fillWidth: true

        HoverHandler {
            id: pointer
        }

        Tips.ToolTip {
            objectName: "rowTextTip"
            visible: line.truncated && pointer.hovered && line.text !== ""
            text: line.text
            delay: 500
        }
    }
}
