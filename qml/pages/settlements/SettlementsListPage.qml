import QtQuick
import QtQuick.Window
import tms.utils 1.0
import "qrc:/qml" as Shell
import "qrc:/qml/components" as C

// The settlements history list, with the "Scheduled" button of the settlement
// sending jobs in its top row while showScheduledJobs is set.
Shell.TableViewPage {
    id: root

    property bool showScheduledJobs: true
    readonly property Item scheduledList: d.scheduledList

    // Placed once the page is complete, so it follows the row's own buttons.
    Component.onCompleted: Qt.callLater(d.placeScheduledList)

    QtObject {
        id: d

        property Item scheduledList: null

        // Shown from the frame after its insertion on: the page's nested row only
        // takes in a late child when that child's visibility changes after the
        // row has been laid out.
        property bool shown: false

        function placeScheduledList() {
            d.scheduledList = scheduledListComponent.createObject(root.topButtonsLayout)
            const window = root.Window.window
            if (window)
                window.frameSwapped.connect(d.showOnce)
            else
                d.shown = true
        }

        function showOnce() {
            root.Window.window.frameSwapped.disconnect(d.showOnce)
            d.shown = true
        }
    }

    Component {
        id: scheduledListComponent

        C.ScheduledShortListItem {
            objectName: "scheduledShortList"
            type: ScheduledJobManager.Settlements
            action: ScheduledJobManager.SettlementsSending
            visible: root.showScheduledJobs && d.shown
        }
    }
}
