import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import ".."

// Chooses which columns of a table are shown and, where the table allows it, their
// order. Every change goes straight to the table's ColumnsModel, whose rules decide
// (a required column stays, so does the last shown one) and which saves the layout;
// there is no cancel.
Controls.Dialog {
    id: root

    // The table's ColumnsModel.
    property var model
    property bool dragEnabled: false

    readonly property bool reorderable: dragEnabled && searchField.text === ""

    parent: Controls.Overlay.overlay
    modal: true
    width: 500
    height: 400
    title: qsTr("Columns List")

    onOpened: {
        searchField.clear()
        searchField.forceActiveFocus()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        TextField {
            id: searchField

            objectName: "columnsSearchField"
            noUpper: true
            placeholderText: qsTr("Search...")
            Layout.fillWidth: true
            Layout.leftMargin: 5
            Layout.rightMargin: 5
        }

        Controls.ScrollView {
            clip: true
            Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: listView

                objectName: "columnsList"
                boundsBehavior: Flickable.StopAtBounds

                model: ColumnsFilterModel {
                    model: root.model ? root.model : null
                    searchText: searchField.text
                }

                delegate: DraggableItem {
                    id: row

                    objectName: "columnRow_" + index
                    draggedItemParent: listView

                    onMoveItemRequested: (from, to) => {
                        // With a search text the list's rows are not the model's.
                        if (!root.reorderable)
                            return
                        const contentY = listView.contentY
                        root.model.move(from, to, 1)
                        listView.contentY = contentY
                    }

                    Rectangle {
                        width: listView.width
                        height: columnCheckBox.implicitHeight * 2
                        color: "white"

                        // Rows move only while their order is the model's.
                        Binding {
                            target: row.dragArea
                            property: "enabled"
                            value: root.reorderable
                        }

                        Rectangle {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: 1
                            color: "#e6e9ed"
                        }

                        Image {
                            id: handle

                            objectName: "dragHandle"
                            source: "qrc:/images/drawer.png"
                            visible: root.reorderable
                            anchors.left: parent.left
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter

                            MouseArea {
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.OpenHandCursor
                                // The press goes on to the row's drag area underneath.
                                onPressed: mouse => {
                                    cursorShape = Qt.ClosedHandCursor
                                    mouse.accepted = false
                                }
                                onReleased: cursorShape = Qt.OpenHandCursor
                                onExited: cursorShape = Qt.OpenHandCursor
                            }
                        }

                        CheckBox {
                            id: columnCheckBox

                            objectName: "columnCheckBox"
                            text: model.title
                            checked: !model.hidden
                            enabled: !model.required && model.selectable
                            anchors.left: handle.visible ? handle.right : parent.left
                            anchors.leftMargin: handle.visible ? 5 : 10
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.bottom: parent.bottom
                            anchors.topMargin: 5
                            anchors.bottomMargin: 5

                            onToggled: {
                                model.hidden = !checked
                                // A refused change (the last shown column) shows the model's value again.
                                checked = Qt.binding(() => !model.hidden)
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 50

            Button {
                objectName: "defaultButton"
                text: qsTr("Default")
                onClicked: root.model.reset()
            }

            Button {
                objectName: "checkAllButton"
                text: qsTr("Check/Uncheck All")
                onClicked: root.model.checkAll()
            }

            Item {
                Layout.fillWidth: true
            }

            Button {
                objectName: "doneButton"
                text: qsTr("Done")
                onClicked: root.close()
            }
        }
    }
}
