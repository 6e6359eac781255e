import QtQuick
import QtQuick.Controls as Controls
import tms.utils 1.0
import "../" as Components
import "../table" as Table

// Picks records of a catalogued list by ticking them and hands back their ids.
// The list is built on the first opening and kept; each later opening only
// unticks its rows, without loading them again. Ok is offered while rows are ticked and no page is loading.
Controls.Dialog {
    id: root

    property string tableName
    property QtObject filterModel: null
    readonly property int checkedCount: d.checkedCount
    readonly property QtObject tableModel: d.model

    signal idsAccepted(var ids)

    parent: Controls.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: 400
    height: 400
    title: qsTr("Select...")
    standardButtons: !d.loading && d.checkedCount !== 0 ? Controls.Dialog.Ok | Controls.Dialog.Cancel
                                                         : Controls.Dialog.Cancel

    onAboutToShow: {
        if (d.created) {
            d.uncheckRows()
            return
        }
        d.created = true
        d.model = TablesFactory.model(tableName, filterModel, "", root)
        if (!d.model)
            return
        d.model.setCheckable(true)
        table.active = true
    }
    onAccepted: {
        if (d.model && d.checkedCount > 0)
            idsAccepted(d.model.checkedIdList())
    }

    QtObject {
        id: d

        property bool created: false
        property QtObject model: null
        property bool loading: false
        property int checkedCount: 0

        // Unticks the listed rows without asking the server again (the model's
        // uncheckAll() and setCheckedRange() reload the page).
        function uncheckRows() {
            if (!model)
                return
            for (let row = 0; row < model.rowCount(); ++row) {
                if (model.isChecked(row))
                    model.setChecked(row, false)
            }
            recount()
        }

        function recount() {
            checkedCount = model ? model.checkedIdList().length : 0
        }
    }

    // The count is taken at the end of the turn: the buttons it shows or hides
    // resize the table, and a resize inside the model's signal would destroy
    // pooled cells that are still to receive that signal.
    Connections {
        target: d.model
        ignoreUnknownSignals: true

        function onCheckedChanged() {
            Qt.callLater(d.recount)
        }

        function onCheckedAllChanged() {
            Qt.callLater(d.recount)
        }

        // A Shift range is told only by this signal.
        function onCheckedRangeChanged() {
            Qt.callLater(d.recount)
        }
    }

    contentItem: Item {
        Loader {
            id: table

            objectName: "checkItemsTable"
            anchors.fill: parent
            active: false
            sourceComponent: Table.TableViewControl {
                model: d.model
                columnsEnabled: true
                pagerEnabled: true
                exportEnabled: false
                onLoadingStarted: d.loading = true
                onLoadingFinished: d.loading = false
                onError: function(errorString) {
                    d.loading = false
                    notifier.showError(errorString)
                }
            }
            onLoaded: item.load()
        }

        Components.MessageNotifier {
            id: notifier

            objectName: "checkItemsNotifier"
        }
    }
}
