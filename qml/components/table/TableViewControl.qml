import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import ".."

// The table view of list pages (least form: rows with check marks, selection,
// double click and Enter; the full view comes with the table views).
Item {
    id: root

    property var model: null
    property string selectedId
    property int currentRow: -1
    property bool pagerEnabled: false
    property bool showColumnLines: false
    property int rowsHeight: 30

    signal rowDoubleClicked(string itemId)
    signal enterPressed()
    signal error(string errorString)

    function load() {
        if (root.model)
            root.model.select()
    }

    function selectRow(row) {
        root.currentRow = row
        root.selectedId = row >= 0 && root.model ? root.model.rowId(row) : ""
    }

    focus: true
    Keys.onReturnPressed: root.enterPressed()
    Keys.onEnterPressed: root.enterPressed()

    Connections {
        target: root.model
        ignoreUnknownSignals: true

        function onModelReset() {
            root.selectRow(-1)
        }
        function onError(errString) {
            root.error(errString)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Controls.HorizontalHeaderView {
            syncView: table
            clip: true
            Layout.fillWidth: true
        }

        TableView {
            id: table

            objectName: "tableView"
            clip: true
            model: root.model
            columnWidthProvider: function() { return 120 }
            rowHeightProvider: function() { return root.rowsHeight }
            Layout.fillWidth: true
            Layout.fillHeight: true

            delegate: Rectangle {
                required property int row
                required property int column
                required property var displayValue

                implicitHeight: root.rowsHeight
                color: row === root.currentRow ? "#E7F5FB" : "white"
                border.width: root.showColumnLines ? 1 : 0
                border.color: "lightgrey"

                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 5
                    spacing: 5

                    CheckBox {
                        visible: parent.parent.column === 0 && !!root.model && root.model.checkable
                        checked: !!root.model && root.model.isChecked(parent.parent.row)
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: root.model.setChecked(parent.parent.row, checked)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.parent.displayValue === undefined || parent.parent.displayValue === null ? "" : String(parent.parent.displayValue)
                        elide: Text.ElideRight
                        font.pixelSize: 12
                    }
                }

                MouseArea {
                    anchors.fill: parent
                    z: -1
                    onClicked: root.selectRow(parent.row)
                    onDoubleClicked: {
                        root.selectRow(parent.row)
                        root.rowDoubleClicked(root.selectedId)
                    }
                }
            }
        }
    }
}
