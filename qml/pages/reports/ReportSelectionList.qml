import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The items a report runs over, as the controller keeps them: the add button
// with its menu (the page's entries), the look-up dialog of the single-item
// entry, the caption, "Clear selection" and the list with a delete per row.
ColumnLayout {
    id: root

    required property QtObject controller
    // The page the look-up dialog belongs to.
    required property Item page
    property alias caption: caption.text
    // The add menu's entries.
    property alias entries: addMenu.contentData
    property alias dialogTitle: tableDialog.title
    property alias dialogTable: tableDialog.table
    property alias dialogField: tableDialog.field
    property alias dialogExtraFields: tableDialog.extraFields
    property alias dialogFilterModel: tableDialog.filterModel
    // Items of the header between the caption and the clear button (the caption hides when empty).
    property alias headerContent: headerContent.data
    property bool dialogUseCache: true
    // A clicked row becomes the current row.
    property bool clickSelects: false
    // The current row is drawn highlighted.
    property bool highlightCurrent: false
    readonly property alias list: list

    // A record chosen in the look-up dialog; fieldValue(name) reads its extra fields.
    signal picked(string id, string text, var fieldValue)

    function openDialog() {
        tableDialog.open()
    }

    Layout.fillWidth: true
    Layout.fillHeight: true
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 10
        Layout.bottomMargin: 5

        C.Button {
            id: addButton

            objectName: "addButton"
            highlighted: true
            icon.name: "add"
            onClicked: addMenu.popup(addButton, 0, addButton.height)
        }

        Controls.Menu {
            id: addMenu

            objectName: "addMenu"
        }

        Dialogs.TableDialog {
            id: tableDialog

            objectName: "selectionDialog"
            parent: root.page
            Component.onCompleted: helper.useCache = Qt.binding(function() { return root.dialogUseCache })
            onIdAccepted: function(id, text) {
                root.picked(id, text, function(name) {
                    const value = tableDialog.helper.fieldValue(name)
                    return value === undefined || value === null ? "" : String(value)
                })
            }
        }

        C.Label {
            id: caption

            Layout.fillWidth: true
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            font.bold: true
            color: "#0D98DA"
        }

        RowLayout {
            id: headerContent

            Layout.fillWidth: true
            visible: children.length > 0
        }

        C.Button {
            objectName: "clearSelection"
            highlighted: true
            icon.name: "clear"
            toolTipText: qsTr("Clear selection")
            onClicked: root.controller.clearEverything()
        }
    }

    Controls.ScrollView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff

        ListView {
            id: list

            objectName: "selectionList"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.controller

            delegate: C.ListMenuItemDelegate {
                width: ListView.view.width
                text: model.text
                deleteFeature: true
                backgroundColor: "#374486"
                highlighted: root.highlightCurrent && ListView.isCurrentItem
                onDeleteClicked: root.controller.remove(index)
                onClicked: {
                    // The arrow keys move the current row from here on.
                    list.forceActiveFocus()
                    if (root.clickSelects)
                        list.currentIndex = index
                }
            }

            Connections {
                target: root.controller

                function onRowsInserted(parent, first, last) {
                    list.currentIndex = last
                }
            }
        }
    }
}
