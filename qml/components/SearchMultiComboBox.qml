import QtQuick
import QtQuick.Controls as Controls
import tms.utils 1.0
import "tooltip" as Tips

// A multi-select over a server collection: a search field on top of the list,
// pages fetched as the list scrolls, a notice and an "Add New" link when nothing
// matches. New checks join the closed box's text when the list closes.
ComboBox {
    id: root

    property bool readOnly: false
    property bool dropUp: false
    property string foreignKeyNameField
    property alias text: searchField.text
    property int minPopupHeight: 280

    signal toggled()

    function clear() {
        if (model)
            model.clear()
    }

    // Opens the editor of a new record of the box's collection, pre-filled with the search text.
    function addNew() {
        const window = WindowFactory.editViewWindow(model.tableName, 0, root)
        if (!window)
            return
        const page = window.page
        page.saved.connect(function() { root.model.search(true) })
        if (page.editModel && foreignKeyNameField !== "" && model.searchText !== "") {
            page.editModel[foreignKeyNameField] = model.searchText
            page.editModel.saveEnabled(true)
        }
        WindowFactory.showWindow(window)
    }

    objectName: "SearchMultiComboBox"
    displayText: model && model.displayText !== undefined ? model.displayText : ""
    currentIndex: -1

    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onDisplayTextChanged() {
            root.toggled()
        }
    }

    popup: Popup {
        id: dropDown

        y: root.dropUp ? Math.round(root.y - height) : 0
        width: root.width
        // The style's popup sets each side itself: padding alone would not reach them.
        leftPadding: 1
        rightPadding: 1
        topPadding: 1
        bottomPadding: 1
        implicitHeight: searchField.implicitHeight + Math.min(root.minPopupHeight, d.tallestList) + 15

        onOpened: {
            searchField.forceActiveFocus()
            list.positionViewAtBeginning()
            if (root.model)
                root.model.ensureSearched()
        }
        onClosed: {
            searchDelay.stop()
            if (!root.model)
                return
            root.model.sortCheckedToTop()
            if (root.model.searchText !== "") {
                searchField.text = ""
                root.model.search()
            }
        }

        contentItem: Item {
            Controls.TextField {
                id: searchField

                objectName: "searchField"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 5
                placeholderText: qsTr("Search...")
                validator: RegularExpressionValidator { regularExpression: /[A-Za-z0-9]*/ }
                onTextEdited: {
                    if (!root.noUpper) {
                        const position = cursorPosition
                        text = text.toUpperCase()
                        cursorPosition = position
                    }
                    searchDelay.restart()
                }
                onEditingFinished: {
                    if (activeFocus) {
                        searchDelay.stop()
                        root.model.search()
                    }
                }
                onActiveFocusChanged: {
                    if (!activeFocus && !root.activeFocus && !list.activeFocus)
                        dropDown.close()
                }
            }

            Rectangle {
                id: line

                anchors.top: searchField.bottom
                anchors.topMargin: 5
                width: parent.width
                height: 1
                color: "#ddd"
            }

            ListView {
                id: list

                objectName: "resultList"
                anchors.top: line.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.popup.visible ? root.delegateModel : null
                onContentHeightChanged: d.tallestList = Math.max(d.tallestList, contentHeight)

                footer: Item {
                    width: list.width
                    height: notice.visible ? 55 : 25

                    Controls.Label {
                        id: notice

                        objectName: "noMatches"
                        x: 5
                        y: 5
                        width: root.width - 10
                        visible: root.model && !root.model.isFetching && list.count === 0
                        text: qsTr("No matches found")
                        color: searchField.placeholderTextColor
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        fontSizeMode: Text.HorizontalFit
                    }

                    Controls.Label {
                        objectName: "addNewLink"
                        anchors.top: notice.bottom
                        anchors.topMargin: 5
                        x: 5
                        width: root.width - 10
                        visible: notice.visible
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.RichText
                        text: "<a href=\"add\">" + qsTr("Add New") + "</a>"
                        onLinkActivated: root.addNew()
                    }

                    Controls.BusyIndicator {
                        objectName: "busy"
                        x: 9
                        width: 25
                        height: 25
                        running: root.model ? root.model.isFetching : false
                    }
                }
            }
        }
    }

    delegate: Item {
        id: row

        function toggle() {
            check.toggle()
        }

        width: ListView.view ? ListView.view.width : root.width
        height: check.implicitHeight

        Controls.CheckDelegate {
            id: check

            anchors.fill: parent
            highlighted: root.highlightedIndex === index
            checked: model.checked
            enabled: !root.readOnly
            onToggled: root.toggled()
            onCheckedChanged: {
                if (checked !== model.checked)
                    model.checked = checked
            }

            contentItem: Controls.Label {
                id: label

                leftPadding: 10
                rightPadding: 33
                text: model.name
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }

        MouseArea {
            id: hover

            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
        }

        Tips.ToolTip {
            text: model.name
            visible: hover.containsMouse && label.truncated
            delay: 1000
        }
    }

    Timer {
        id: searchDelay

        interval: 500
        onTriggered: root.model.search()
    }

    QtObject {
        id: d

        // The list's height only grows while the box lives.
        property real tallestList: 0
    }

    Binding {
        target: root.model
        property: "searchText"
        value: searchField.text
        when: root.model !== null && root.model !== undefined
        restoreMode: Binding.RestoreNone
    }
}
