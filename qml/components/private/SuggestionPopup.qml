import QtQuick
import QtQuick.Controls as Controls
import ".." as Components

// The list under a suggestion field: as wide as the field, at most 250 high,
// the hovered or keyed row current; picking reports the row through `picked`.
Components.Popup {
    id: root

    property alias model: list.model
    property alias currentIndex: list.currentIndex
    readonly property alias list: list
    required property Item field
    // What a row shows; by default its text.
    property var rowLabel: function(row) { return row.rowText }

    // row: the picked row's delegate, with rowText and rowValid.
    signal picked(int index, var row)

    function pick(index) {
        if (index >= 0)
            picked(index, list.itemAtIndex(index))
    }

    y: field.height - 1
    width: field.width
    height: Math.min(250, list.contentHeight + 2)
    topPadding: 1
    bottomPadding: 1
    leftPadding: 0
    rightPadding: 0
    closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutsideParent

    onActiveFocusChanged: {
        if (!activeFocus && opened)
            field.forceActiveFocus()
    }
    // The scroll bar is made on the first opening: a record page holds many
    // suggestion fields and few of them ever show their list.
    onAboutToShow: {
        if (d.scrollBar === null)
            d.scrollBar = scrollBarComponent.createObject(list)
    }

    QtObject {
        id: d

        property Controls.ScrollBar scrollBar: null
    }

    Component {
        id: scrollBarComponent

        Controls.ScrollBar {
            objectName: "suggestionScrollBar"
        }
    }

    contentItem: ListView {
        id: list

        objectName: "suggestionList"
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: -1
        highlightMoveDuration: 0
        Controls.ScrollBar.vertical: d.scrollBar
        Keys.onReturnPressed: root.pick(currentIndex)
        Keys.onEnterPressed: root.pick(currentIndex)
        highlight: Rectangle { color: "#e6e9ed" }

        delegate: Item {
            required property int index
            required property var model
            readonly property string rowText: model.text !== undefined ? String(model.text) : ""
            // Message rows ("No matching results found.") cannot be chosen.
            readonly property bool rowValid: model.isValid !== false

            width: list.width
            height: 30

            Components.Label {
                anchors.fill: parent
                anchors.leftMargin: 6
                font.pixelSize: 12
                fontSizeMode: Text.VerticalFit
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                // Suggestions are server and outside text: plain, unless the model
                // marks up its own (escaped) rows.
                textFormat: root.model && root.model.styledText === true ? Text.StyledText : Text.PlainText
                text: root.rowLabel(parent)
            }

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: list.currentIndex = parent.index
                onClicked: root.pick(parent.index)
            }
        }
    }
}
