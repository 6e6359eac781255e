import QtQuick

// The server's suggested requests as cards; a click on a card tells its text.
ListView {
    id: root

    signal promptClicked(string prompt)

    spacing: 5
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: Rectangle {
        id: card

        required property string modelData

        width: ListView.view.width
        height: label.implicitHeight + 20
        color: area.pressed ? "#e0e0e0" : "white"
        border.color: "lightblue"
        radius: 5

        Text {
            id: label

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: card.modelData
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.family: "Segoe UI"
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        MouseArea {
            id: area

            objectName: "suggestionArea"
            anchors.fill: parent
            onClicked: root.promptClicked(card.modelData)
        }
    }
}
