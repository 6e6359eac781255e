import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import "../" as Components

// The table control of the pages, in the least form the record tables and the
// check-items dialog use: the rows of a table model with a current row, check
// boxes for a checkable model, and the load and selection signals.
Item {
    id: control

    property QtObject model: null
    readonly property int count: model && model.count !== undefined ? model.count : 0
    property int rowsHeight: 30
    property int currentRow: -1
    property int currentColumn: -1
    readonly property string selectedId: model && currentRow >= 0 && currentRow < d.rowTotal
                                         ? String(model.rowId(currentRow)) : ""
    property bool columnsEnabled: true
    property bool pagerEnabled: false
    property bool exportEnabled: false
    property string exportFileName
    property bool isFilesTable: false
    property bool refreshEnabled: true

    signal loadingStarted()
    signal loadingFinished()
    signal rowDoubleClicked(string itemId)
    signal clicked(int row)
    signal pressed(int row)
    signal doubleClicked(int row)
    signal entered(int row)
    signal error(string errorString)
    signal headerFilterChanged()
    signal exportFiles(string directory)

    function load() {
        if (model)
            model.select()
        else
            d.pending = true
    }

    function returnFocus() {
        rows.forceActiveFocus()
    }

    onModelChanged: {
        d.refresh()
        if (model && d.pending) {
            d.pending = false
            model.select()
        }
    }

    QtObject {
        id: d

        property bool pending: false
        // Bumped whenever check marks may have changed.
        property int checkRevision: 0
        property int rowTotal: 0
        property int columnTotal: 0

        function refresh() {
            rowTotal = control.model ? control.model.rowCount() : 0
            columnTotal = control.model ? control.model.columnCount() : 0
            if (control.currentRow >= rowTotal)
                control.currentRow = -1
        }
    }

    Connections {
        target: control.model
        ignoreUnknownSignals: true

        function onStartLoading() {
            control.loadingStarted()
        }

        function onModelReset() {
            d.refresh()
            ++d.checkRevision
            control.loadingFinished()
        }

        function onCheckedChanged() {
            ++d.checkRevision
        }

        function onCheckedRangeChanged() {
            ++d.checkRevision
        }

        function onCheckedAllChanged() {
            ++d.checkRevision
        }

        function onRowsInserted() {
            d.refresh()
        }

        function onRowsRemoved() {
            d.refresh()
        }

        function onError(errorString) {
            control.error(errorString)
        }
    }

    ListView {
        id: rows

        objectName: "tableRows"
        anchors.fill: parent
        clip: true
        focus: true
        model: d.rowTotal
        currentIndex: control.currentRow
        boundsBehavior: Flickable.StopAtBounds
        Keys.onUpPressed: control.currentRow = Math.max(0, control.currentRow - 1)
        Keys.onDownPressed: control.currentRow = Math.min(d.rowTotal - 1, control.currentRow + 1)

        delegate: Rectangle {
            id: line

            required property int index

            width: ListView.view.width
            height: control.rowsHeight
            color: control.currentRow === index ? "#0D98DA" : index % 2 ? "#e7f5fb" : "#ffffff"

            RowLayout {
                anchors.fill: parent
                spacing: 0

                Components.CheckBox {
                    objectName: "rowCheck"
                    visible: control.model !== null && control.model.checkable
                    checked: d.checkRevision >= 0 && visible && control.model.isChecked(line.index)
                    onClicked: control.model.setChecked(line.index, checked)
                }

                Repeater {
                    model: d.columnTotal

                    Text {
                        required property int index

                        Layout.preferredWidth: 120
                        Layout.fillHeight: true
                        leftPadding: 5
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: {
                            const value = control.model ? control.model.data(control.model.index(line.index, index))
                                                        : undefined
                            return value === undefined || value === null ? "" : String(value)
                        }
                    }
                }

                Item {
                    Layout.fillWidth: true
                }
            }

            MouseArea {
                anchors.fill: parent
                anchors.leftMargin: control.model && control.model.checkable ? 40 : 0
                onPressed: {
                    control.currentRow = line.index
                    rows.forceActiveFocus()
                    control.pressed(line.index)
                }
                onClicked: control.clicked(line.index)
                onDoubleClicked: {
                    control.doubleClicked(line.index)
                    control.rowDoubleClicked(control.selectedId)
                }
            }
        }
    }
}
