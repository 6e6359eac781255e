import QtQuick
import QtQuick.Layouts

// One row of the side lists and menus: a title and an optional second line,
// an icon or initials, a check box, a delete button or a counter badge, and a
// separator. Reports clicks as signals; the list sets checked and highlighted.
Item {
    id: root

    property string text
    property string extraText
    property var iconSource
    property color textColor: "#FEFEFE"
    property color iconColor: "white"
    property real radius: 0
    property int wordWrapText: extraText !== "" ? Text.NoWrap : Text.WordWrap
    property int wordWrapExtraText: Text.WordWrap
    property string backgroundColor: "#374486"
    property color highlightedColor: "#47569F"
    property color presedColor: "#0D98DA"
    property int counter: 0
    property bool highlighted: false
    property bool checked: false
    property bool checkable: false
    property bool deleteFeature: false
    property bool compactMode: false
    property bool iconVisible: false
    property bool hoverEnabled: true
    property int textSpacing: 5
    readonly property color currentColor: background.color

    signal clicked()
    signal doubleClicked()
    signal toggled()
    signal deleteClicked()

    width: parent ? parent.width : implicitWidth
    height: 40

    Rectangle {
        id: background

        objectName: "delegateBackground"
        anchors.fill: parent
        radius: root.radius
        color: rowArea.pressed || root.highlighted ? root.presedColor
             : rowArea.containsMouse && root.hoverEnabled ? root.highlightedColor
             : root.backgroundColor
    }

    MouseArea {
        id: rowArea

        objectName: "delegateRowArea"
        anchors.fill: parent
        hoverEnabled: root.hoverEnabled
        onClicked: root.clicked()
        onDoubleClicked: root.doubleClicked()
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        anchors.rightMargin: 10
        anchors.leftMargin: root.checkable ? 5 : 10
        spacing: 5

        CheckBox {
            objectName: "delegateCheckBox"
            visible: root.checkable
            checked: root.checked
            Layout.alignment: Qt.AlignVCenter

            // Takes the click: the box never flips itself, the list answers toggled.
            MouseArea {
                objectName: "delegateCheckArea"
                anchors.fill: parent
                onClicked: root.toggled()
            }
        }

        Icon {
            objectName: "delegateIcon"
            visible: root.iconVisible
            Layout.preferredWidth: root.iconVisible ? root.height - 10 : 0
            Layout.preferredHeight: root.iconVisible ? root.height - 10 : 0
            source: root.iconSource
            name: root.text
            color: root.iconColor
            bgColor: root.currentColor
        }

        ColumnLayout {
            objectName: "delegateTexts"
            visible: !root.compactMode
            spacing: root.textSpacing
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                id: title

                objectName: "delegateTitle"
                // Names and texts of the company's records and of other users: shown as they are.
                textFormat: Text.PlainText
                text: root.text
                color: root.textColor
                font.family: "Segoe UI"
                font.bold: true
                font.pixelSize: 14
                fontSizeMode: Text.VerticalFit
                verticalAlignment: contentHeight >= height ? Text.AlignTop : Text.AlignVCenter
                wrapMode: root.wordWrapText
                elide: Text.ElideRight
                clip: true
                Layout.fillWidth: true
                Layout.fillHeight: true
            }

            Label {
                objectName: "delegateExtraText"
                visible: root.extraText !== ""
                textFormat: Text.PlainText
                text: root.extraText
                color: "#FEFEFE"
                font.family: "Segoe UI"
                font.bold: true
                font.pixelSize: 10
                fontSizeMode: Text.VerticalFit
                verticalAlignment: contentHeight >= height ? Text.AlignTop : Text.AlignVCenter
                wrapMode: root.wordWrapExtraText
                elide: Text.ElideRight
                clip: true
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }

        Image {
            id: deleteButton

            readonly property bool onWhite: Qt.colorEqual(root.currentColor, "#ffffff")

            objectName: "delegateDelete"
            visible: root.deleteFeature && !root.compactMode
            source: onWhite ? "qrc:/images/close.png" : "qrc:/images/close_white.png"
            scale: onWhite ? 0.7 : 1
            fillMode: Image.PreserveAspectFit
            Layout.preferredWidth: Math.min(20, Math.max(0, title.height - 10))
            Layout.preferredHeight: Math.min(20, Math.max(0, title.height - 10))
            Layout.alignment: Qt.AlignVCenter

            MouseArea {
                objectName: "delegateDeleteArea"
                anchors.fill: parent
                preventStealing: true
                onClicked: root.deleteClicked()
            }
        }

        Rectangle {
            objectName: "delegateCounter"
            visible: root.counter !== 0 && !root.deleteFeature
            color: "#E7F5FB"
            radius: 15
            border.width: 0
            Layout.preferredWidth: Math.max(26, counterText.implicitWidth + 16)
            Layout.preferredHeight: Math.min(26, Math.max(0, title.height - 14))
            Layout.alignment: Qt.AlignVCenter

            Text {
                id: counterText

                anchors.centerIn: parent
                text: root.counter
                font.bold: true
                font.pixelSize: 12
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        height: 1
        color: "lightgrey"
    }
}
