import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0

// The dashboard tile of the company's shortcuts: a grid of icon buttons, each
// opening a page, a table or the editor of a new record. Loads once.
WidgetItem {
    id: root

    // Opens what an entry names; an entry of an unknown type opens nothing.
    function open(windowType, windowName) {
        switch (windowType) {
        case QuickAccessWidget.Page:
            WindowFactory.openPage(windowName)
            break
        case QuickAccessWidget.Table:
            WindowFactory.openTable(windowName)
            break
        case QuickAccessWidget.EditView: {
            const window = WindowFactory.editViewWindow(windowName)
            if (window)
                WindowFactory.showWindow(window)
            break
        }
        default:
            break
        }
    }

    objectName: "widgetQuickAccess"
    updateTimerEnabled: false

    label: Item {
        x: root.groupBox.leftPadding
        y: -20
        width: root.width - 15
        height: 0

        RowLayout {
            anchors.fill: parent
            spacing: 5

            Controls.Label {
                objectName: "widgetTitle"
                Layout.alignment: Qt.AlignLeft | Qt.AlignTop
                text: root.name
                textFormat: Text.PlainText
            }
        }
    }

    GridView {
        objectName: "quickAccessGrid"
        anchors.fill: parent
        clip: true
        interactive: false
        cellWidth: 100
        cellHeight: 100
        model: root.widgetModel

        delegate: Controls.ItemDelegate {
            id: cell

            required property string title
            required property string iconSource
            required property string windowName
            required property int windowType

            objectName: "quickAccessCell"
            width: 100
            height: 100
            text: title
            display: Controls.AbstractButton.TextUnderIcon
            icon.name: iconSource.indexOf(":") < 0 && iconSource.indexOf("/") < 0 ? iconSource : ""
            icon.source: icon.name === "" ? iconSource : ""
            icon.color: "grey"
            icon.width: 80
            icon.height: 80

            background: Rectangle {
                radius: 10
                color: cellArea.containsMouse ? "lightsteelblue" : "white"
            }

            MouseArea {
                id: cellArea

                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.open(cell.windowType, cell.windowName)
            }
        }
    }
}
