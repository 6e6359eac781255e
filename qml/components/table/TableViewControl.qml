import QtQuick
import QtQuick.Controls as Controls
import "../../helpers" as Helpers

// The table of a list page: rows of the table model with their selection; a
// double-click reports the row's id.
Item {
    id: root

    property QtObject model: null
    readonly property string selectedId: model && selection.currentRow >= 0 ? model.rowId(selection.currentRow) : ""
    readonly property int currentRow: selection.currentRow
    property bool exportEnabled: true
    property string exportFileName
    property bool columnsEnabled: false
    property bool pagerEnabled: false
    property bool writeAnalytics: true
    property string searchName
    property string initialSearchName
    property string searchText
    property var searchDialog: null
    property Item pager: null
    property bool showColumnLines: true
    property int rowsHeight: 30
    property Item columnsParent: null

    signal rowDoubleClicked(string itemId)
    signal cellDoubleClicked(int row, int column)
    signal enterPressed()
    signal error(string errorString)

    // Selects the model now, or as soon as one is set.
    function load() {
        d.loadRequested = true
        if (model)
            model.select()
    }

    onModelChanged: {
        selection.reset()
        if (model && d.loadRequested)
            model.select()
    }

    Helpers.SelectionHelper {
        id: selection
    }

    QtObject {
        id: d

        property bool loadRequested: false
    }

    Connections {
        target: root.model
        ignoreUnknownSignals: true

        function onError(errString) {
            root.error(errString)
        }
        function onModelReset() {
            selection.reset()
        }
    }

    TableView {
        id: view

        objectName: "contentTable"
        anchors.fill: parent
        clip: true
        model: root.model
        boundsBehavior: Flickable.StopAtBounds
        columnWidthProvider: function(column) { return 150 }

        Controls.ScrollBar.vertical: Controls.ScrollBar {}

        delegate: Rectangle {
            required property int row
            required property int column
            required property var displayValue

            implicitHeight: root.rowsHeight
            color: selection.currentRow === row ? "#0D98DA" : row % 2 ? "#F5F5F5" : "white"
            border.color: root.showColumnLines ? "lightgrey" : "transparent"

            Text {
                anchors.fill: parent
                anchors.leftMargin: 5
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: parent.displayValue === undefined || parent.displayValue === null ? "" : parent.displayValue
            }

            MouseArea {
                anchors.fill: parent
                onClicked: selection.select(parent.row, Qt.NoModifier)
                onDoubleClicked: {
                    selection.select(parent.row, Qt.NoModifier)
                    root.cellDoubleClicked(parent.row, parent.column)
                    root.rowDoubleClicked(root.selectedId)
                }
            }
        }
    }
}
