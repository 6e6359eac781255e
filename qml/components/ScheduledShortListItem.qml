import QtQuick
import QtQuick.Window
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0

// The "Scheduled" button of a page's tool row: a popup with the latest jobs of
// one type and action, fetched anew on each opening, and "View all", which
// opens the scheduled jobs table filtered to that type and action.
Item {
    id: root

    property int type: ScheduledJobManager.None
    property int action: ScheduledJobManager.None
    // Where windows come from (the program's window factory).
    property var windowFactory: WindowFactory
    readonly property TableFilterModel scheduledFilters: TableFilterModel {
        TableFilterColumn {
            name: "type"
            operation: "="
            value: root.type
        }
        TableFilterColumn {
            name: "action"
            operation: "="
            value: root.action
        }
    }
    readonly property alias model: shortListModel
    readonly property alias popup: popup
    readonly property alias itemsTable: d.itemsTable
    readonly property alias listTitle: d.listTitle

    function viewAll() {
        const window = root.windowFactory.tableWindow("scheduled_jobs", root.scheduledFilters)
        if (!window)
            return
        window.page.showColumnLines = true
        window.page.rowsHeight = 50
        window.page.title = d.listTitle
        window.page.tableModel.itemsTable = d.itemsTable
        root.windowFactory.showWindow(window)
    }

    // "/settlements" opens that table; "/orders/15" the editor of order 15.
    function openLink(link) {
        const parts = String(link).split("/")
        // Lists and records open only for users who may see them.
        if (parts.length === 2) {
            if (root.windowFactory.canViewList(parts[1]))
                root.windowFactory.openTable(parts[1])
        } else if (parts.length >= 3) {
            const table = parts[1].replace("-", "_")
            const window = root.windowFactory.canView(table) ? root.windowFactory.editViewWindow(table, parts[2]) : null
            if (window)
                root.windowFactory.showWindow(window)
        }
    }

    // A tool row already laid out takes in a child made later (pages add this one a
    // turn after their own buttons) only when that child's visibility changes after
    // the row's next frame: the item shows from that frame on, in its place.
    readonly property bool joined: d.joined

    implicitWidth: 110
    implicitHeight: 30
    clip: true
    visible: joined

    Component.onCompleted: {
        const window = root.Window.window
        if (window)
            window.frameSwapped.connect(d.join)
        else
            d.joined = true
        if (root.type === ScheduledJobManager.Settlements) {
            d.itemsTable = "settlements"
            d.listTitle = qsTr("Scheduled Settlements List")
        } else if (root.type === ScheduledJobManager.Invoicing) {
            d.itemsTable = "orders"
            d.listTitle = qsTr("Scheduled Orders List")
        } else {
            d.listTitle = qsTr("Scheduled List")
        }
    }

    QtObject {
        id: d

        property string itemsTable
        property string listTitle
        property bool joined: false

        function join() {
            root.Window.window.frameSwapped.disconnect(d.join)
            d.joined = true
        }
    }

    ScheduledShortListModel {
        id: shortListModel

        type: root.type
        action: root.action
    }

    Button {
        objectName: "scheduledButton"
        anchors.fill: parent
        highlighted: true
        text: qsTr("Scheduled")
        icon.name: "available"
        onClicked: popup.open()
    }

    Popup {
        id: popup

        objectName: "scheduledPopup"
        parent: root.parent
        topPadding: 1
        bottomPadding: 1
        leftPadding: 0
        rightPadding: 0
        width: (parent ? parent.width / 2 : 0) - topPadding - bottomPadding
        x: width
        y: parent ? parent.height : 0
        height: Math.min(400, list.contentHeight + topPadding + bottomPadding + 50)
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside

        onAboutToShow: shortListModel.select()
        onOpened: list.positionViewAtBeginning()

        contentItem: ColumnLayout {
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                Layout.leftMargin: 20
                Layout.rightMargin: 20

                Label {
                    text: qsTr("Scheduled List")
                    font.pixelSize: 16
                    font.bold: true
                    Layout.fillWidth: true
                }

                Label {
                    objectName: "viewAllLabel"
                    text: list.count > 0 ? qsTr("View all") : qsTr("You don't have any scheduled jobs")
                    font.pixelSize: 14
                    font.underline: viewAllArea.containsMouse
                    color: viewAllArea.pressed ? Qt.darker("gray", 2) : "gray"

                    MouseArea {
                        id: viewAllArea

                        objectName: "viewAllArea"
                        anchors.fill: parent
                        enabled: list.count > 0
                        hoverEnabled: true
                        cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: root.viewAll()
                    }
                }
            }

            ListView {
                id: list

                objectName: "scheduledList"
                clip: true
                focus: true
                boundsBehavior: Flickable.StopAtBounds
                model: shortListModel
                Layout.fillWidth: true
                Layout.fillHeight: true

                delegate: Rectangle {
                    id: row

                    required property string message
                    required property var date
                    required property string status

                    width: ListView.view.width
                    height: Math.max(50, content.implicitHeight + 20)
                    color: "#e7f5fb"

                    RowLayout {
                        id: content

                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 10

                        Rectangle {
                            width: 10
                            height: 10
                            radius: 5
                            color: "#0D98DA"
                        }

                        ColumnLayout {
                            spacing: 2
                            Layout.fillWidth: true

                            HyperLabel {
                                richText: row.message
                                fontSizeMode: Text.FixedSize
                                Layout.fillWidth: true
                                Layout.preferredHeight: contentHeight
                                onLinkActivated: function(link) { root.openLink(link) }
                            }

                            RowLayout {
                                Layout.fillWidth: true

                                Label {
                                    text: row.date ? row.date.toLocaleString(Qt.locale(), "d MMM hh:mm") : ""
                                    font.pixelSize: 10
                                    color: "gray"
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    Layout.fillWidth: true
                                }

                                Label {
                                    textFormat: Text.PlainText
                                    text: row.status
                                    font.pixelSize: 10
                                    color: "gray"
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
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
            }
        }
    }
}
