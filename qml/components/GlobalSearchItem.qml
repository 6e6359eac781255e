import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Controls.impl as ControlsImpl
import tms.models 1.0
import tms.utils 1.0

// The menu bar's search box: 500 ms after the last accepted edit the text goes
// to the server's search, and the matches drop down under the menu bar; a
// match opens its record's editor.
Item {
    id: root

    // Where windows come from (the program's window factory).
    property var windowFactory: WindowFactory
    readonly property alias model: searchModel
    readonly property alias field: searchField
    readonly property alias timer: searchTimer
    readonly property alias popup: popup

    // An optional "+" or "-", digits, and not the value 0: 1, 12, -5 and 3x pass.
    function startsWithNonZeroNumber(text) {
        const match = /^[+-]?([0-9]+)/.exec(text)
        return match !== null && parseInt(match[1], 10) !== 0
    }

    function edited() {
        const text = searchField.text
        if (text.length < searchModel.minSearchTextLength && !startsWithNonZeroNumber(text)) {
            searchTimer.stop()
            if (searchModel.rowCount() > 0)
                searchModel.clear()
            else if (popup.opened)
                popup.close()
            return
        }
        searchTimer.restart()
    }

    function choose(index) {
        const item = searchModel.index(index, 0)
        const id = searchModel.data(item, 259)
        const table = searchModel.data(item, 258)
        if (id && id !== "0" && table && root.windowFactory.canView(table))
            root.windowFactory.openEditView(table, id)
    }

    implicitHeight: 30

    GlobalSearchModel {
        id: searchModel

        onModelReset: {
            if (searchModel.rowCount() === 0 || searchField.text === "")
                popup.close()
            else if (!popup.opened)
                popup.open()
        }
    }

    Timer {
        id: searchTimer

        objectName: "searchTimer"
        interval: 500
        repeat: false
        onTriggered: {
            if (searchModel.processing)
                searchTimer.start()
            else
                searchModel.search(searchField.text)
        }
    }

    TextField {
        id: searchField

        objectName: "searchField"
        anchors.fill: parent
        placeholderText: qsTr("Search")
        placeholderTextColor: "#7982ae"
        color: "white"
        leftPadding: 12
        rightPadding: 12
        validator: RegularExpressionValidator {
            regularExpression: /^\S+(?: \S+)*$/
        }
        background: Rectangle {
            implicitWidth: root.width - 10
            color: "#556098"
        }

        onTextEdited: root.edited()
        Keys.onDownPressed: {
            if (popup.opened)
                list.forceActiveFocus()
        }
        onActiveFocusChanged: {
            if (!activeFocus && !list.activeFocus)
                Tracker.customScreenTriggered(root, qsTr("Dashboard"), "search")
        }
    }

    // The magnifier in the placeholder's colour.
    ControlsImpl.IconImage {
        objectName: "searchIcon"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: searchField.height
        width: height
        source: "qrc:/images/search.png"
        color: "#7982ae"
        fillMode: Image.Pad
    }

    Popup {
        id: popup

        objectName: "searchPopup"
        parent: root.parent
        topPadding: 1
        bottomPadding: 1
        leftPadding: 0
        rightPadding: 0
        width: (parent ? parent.width / 2 : 0) - topPadding - bottomPadding
        x: width
        y: parent ? parent.height : 0
        height: Math.min(400, list.contentHeight + topPadding + bottomPadding)
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside

        contentItem: ListView {
            id: list

            objectName: "searchList"
            clip: true
            focus: true
            boundsBehavior: Flickable.StopAtBounds
            model: searchModel
            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            onActiveFocusChanged: {
                if (activeFocus)
                    currentIndex = 0
                else if (!searchField.activeFocus)
                    searchField.forceActiveFocus()
            }
            Keys.onReturnPressed: root.choose(currentIndex)
            Keys.onEnterPressed: root.choose(currentIndex)

            delegate: Controls.ItemDelegate {
                required property int index
                required property var model

                objectName: "searchRow" + index
                text: model.text
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                hoverEnabled: true
                contentItem: Text {
                    text: parent.text
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    wrapMode: Text.WordWrap
                }
                onHoveredChanged: {
                    if (hovered && !searchModel.processing && index >= 0)
                        ListView.view.currentIndex = index
                }
                onClicked: root.choose(index)
            }
        }
    }
}
