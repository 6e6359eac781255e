import QtQuick
import QtQuick.Controls as Controls
import "qrc:/qml/components" as C

// The members of one group channel, each with a delete button.
C.Popup {
    id: root

    property var model: null

    signal deleteMember(var memberId, var userId)

    width: 350
    height: 500
    modal: true
    closeButtonVisible: true

    // Clicks stay in the pop-up.
    MouseArea {
        anchors.fill: parent
    }

    C.Label {
        id: caption

        height: 30
        font.bold: true
        font.pixelSize: 14
        verticalAlignment: Text.AlignVCenter
        text: qsTr("Members")
    }

    Controls.ScrollView {
        anchors.fill: parent
        anchors.topMargin: caption.height + 5
        clip: true
        Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff

        ListView {
            id: membersList

            objectName: "membersList"
            boundsBehavior: Flickable.StopAtBounds
            currentIndex: -1
            model: root.model

            MouseArea {
                anchors.fill: parent
                z: -1
            }

            delegate: C.ListMenuItemDelegate {
                required property int index
                required property var model

                width: membersList.width
                height: 50
                radius: 5
                text: model.name !== undefined && model.name !== null ? String(model.name) : ""
                textColor: "#505050"
                iconColor: "#0D98DA"
                iconVisible: true
                backgroundColor: "white"
                presedColor: "white"
                highlightedColor: "lightblue"
                deleteFeature: true
                onClicked: {
                    membersList.currentIndex = index
                    membersList.forceActiveFocus()
                }
                onDeleteClicked: root.deleteMember(model.memberId, model.userId)
            }
        }
    }
}
