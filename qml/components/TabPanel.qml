import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "tooltip" as Tips

// The vertical tab strip of the record editor window: one row per element of the
// page's TabPanelModel. Wide (titles) when its parent has room, else narrow
// (icons) and widening over the content while hovered; compactMode pins it narrow.
Rectangle {
    id: root

    property var tabsModel
    readonly property int count: tabsModel ? list.count : 0
    property int currentIndex: 0
    property bool compactMode: false
    property int expandedWidth: 200
    readonly property int compactWidth: d.fullSize ? expandedWidth : 40

    color: "#374486"
    height: parent ? parent.height : 0
    z: 1
    clip: false

    onCompactModeChanged: d.resize(true)
    onExpandedWidthChanged: d.resize(false)
    Component.onCompleted: d.resize(false)

    Behavior on width {
        enabled: d.animate

        NumberAnimation {}
    }

    QtObject {
        id: d

        property bool hovered: false
        property int hoveredRow: -1
        property bool animate: false
        readonly property bool expanded: root.width >= root.expandedWidth
        readonly property bool fullSizeFits: root.parent !== null && root.parent.width > 700 + root.expandedWidth
        readonly property bool fullSize: fullSizeFits && !root.compactMode

        onHoveredChanged: resize(true)
        onFullSizeFitsChanged: resize(false)

        // Only hovering and compact mode animate; a resized window takes effect at once.
        // Computed from the inputs themselves: the bindings above may not have caught up yet.
        function resize(animated) {
            const fits = root.parent !== null && root.parent.width > 700 + root.expandedWidth
            const wide = (hovered && !root.compactMode) || (fits && !root.compactMode)
            animate = animated
            root.width = wide ? root.expandedWidth : 40
            animate = false
        }

        function activate(row) {
            const element = root.tabsModel ? root.tabsModel.data[row] : null
            if (!element || !element.enabled || !element.visible)
                return
            if (!root.tabsModel.showSaveDialog) {
                root.currentIndex = row
                hovered = false
                list.forceActiveFocus()
            }
            root.tabsModel.click(row)
        }
    }

    ListView {
        id: list

        objectName: "tabList"
        anchors.fill: parent
        model: root.tabsModel
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        // The rows show the current tab themselves: the list's own highlight would
        // only slide after its first row and keep the window drawing meanwhile.
        highlightFollowsCurrentItem: false
        focus: true

        Controls.ScrollBar.vertical: Controls.ScrollBar {
            policy: d.expanded ? Controls.ScrollBar.AsNeeded : Controls.ScrollBar.AlwaysOff
        }

        Keys.onUpPressed: {
            if (root.currentIndex > 0)
                d.activate(root.currentIndex - 1)
        }
        Keys.onDownPressed: {
            if (root.currentIndex < list.count - 1)
                d.activate(root.currentIndex + 1)
        }

        delegate: Item {
            id: row

            readonly property bool rowEnabled: model.enabled && root.enabled
            readonly property color background: (pointer.pressed || root.currentIndex === index) && model.enabled
                                                 ? "#0D98DA" : pointer.containsMouse ? "#47569F" : root.color

            objectName: "tabRow" + index
            width: list.width
            height: model.visible ? 40 : 0
            visible: model.visible

            Rectangle {
                anchors.fill: parent
                color: row.background
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 10

                Controls.Button {
                    objectName: "tabIcon"
                    Layout.preferredWidth: 20
                    padding: 0
                    icon.name: model.iconName !== "" ? model.iconName : "next"
                    icon.width: 20
                    icon.height: 20
                    icon.color: row.rowEnabled ? "#FEFEFE" : "grey"
                    display: Controls.AbstractButton.IconOnly
                    focusPolicy: Qt.NoFocus
                    background: Rectangle {
                        color: row.background
                    }
                }

                Text {
                    objectName: "tabTitle"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: d.hovered || d.expanded
                    text: model.text
                    color: "#FEFEFE"
                    opacity: row.rowEnabled ? 1.0 : 0.3
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.VerticalFit
                    wrapMode: d.expanded ? Text.WordWrap : Text.NoWrap
                    elide: Text.ElideRight
                }

                Rectangle {
                    objectName: "tabCounterPill"
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    visible: d.expanded && model.counter !== 0
                    implicitWidth: Math.max(26, pillText.implicitWidth + 16)
                    implicitHeight: Math.min(26, 40 - 14)
                    radius: 15
                    color: "#E7F5FB"

                    Text {
                        id: pillText

                        anchors.centerIn: parent
                        text: model.counter
                        font.pixelSize: 12
                        font.bold: true
                    }
                }
            }

            Rectangle {
                objectName: "tabCounterDot"
                x: 10 + 20 - 6
                y: 10 + 20 - 6
                z: 1
                width: 6
                height: 6
                radius: 3
                color: "lightgreen"
                visible: model.counter !== 0
            }

            // The tab's tip (plain text), made the first time it is to show.
            Loader {
                readonly property bool wanted: model.toolTipVisible

                active: false
                onWantedChanged: {
                    if (wanted)
                        active = true
                }
                sourceComponent: Tips.ToolTip {
                    objectName: "tabToolTip"
                    parent: row
                    text: model.toolTip
                    visible: model.toolTipVisible
                    delay: 2000
                }
            }

            MouseArea {
                id: pointer

                objectName: "tabPointer"
                anchors.fill: parent
                hoverEnabled: true
                enabled: model.visible
                onEntered: {
                    d.hoveredRow = index
                    d.hovered = true
                    root.tabsModel.hover(index, true)
                }
                onExited: {
                    // Moving straight onto another row may announce its entry first.
                    if (d.hoveredRow === index)
                        d.hovered = false
                    root.tabsModel.hover(index, false)
                }
                onClicked: d.activate(index)
            }
        }
    }

    Image {
        objectName: "widthToggle"
        x: root.width - 9
        y: 11
        z: 2
        width: 18
        height: 18
        visible: (d.hovered || toggleArea.containsMouse) && d.fullSizeFits
        source: "qrc:/images/" + (d.expanded ? "collapse" : "expand") + (toggleArea.containsMouse ? "_hover" : "") + ".png"

        MouseArea {
            id: toggleArea

            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.compactMode = !root.compactMode
        }
    }
}
