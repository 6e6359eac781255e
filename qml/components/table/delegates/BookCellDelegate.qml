import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.utils 1.0
import "../.." as C

// The action cell of a load-board result: view the load, book it, or cancel the
// booking that runs; the row's booking status decides the texts and what may be
// clicked. Booking needs both the booking and the order-adding rights.
Rectangle {
    id: root

    // The row's booking status, and whether the action column takes clicks now.
    property var displayValue: BookStatus.None
    property bool delegateEnabled: true

    signal view()
    signal book()
    signal cancel()

    QtObject {
        id: d

        readonly property int status: root.displayValue === undefined || root.displayValue === null
                                      ? BookStatus.None : Number(root.displayValue)
        readonly property bool mayBook: Rights.hasRight(Rights.LoadBoardsBook) && Rights.hasRight(Rights.OrderAdd)
        readonly property bool cancelable: status === BookStatus.Cancelable
        readonly property bool running: status === BookStatus.InProgress || cancelable
    }

    RowLayout {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        Controls.BusyIndicator {
            objectName: "bookBusy"
            scale: 0.7
            visible: d.running
            running: visible
        }
        C.Button {
            objectName: "viewButton"
            highlighted: true
            icon.name: "view"
            enabled: root.delegateEnabled && d.status !== BookStatus.InProgress
            onClicked: root.view()
        }
        C.Button {
            objectName: "bookButton"
            Layout.minimumWidth: 70
            highlighted: true
            text: d.status === BookStatus.Booked ? qsTr("Booked")
                : d.status === BookStatus.InProgress ? qsTr("Booking")
                : d.cancelable ? qsTr("Cancel") : qsTr("Book")
            enabled: d.mayBook && (d.cancelable || (root.delegateEnabled && (d.status === BookStatus.Bookable
                                                                             || d.status === BookStatus.Failed)))
            onClicked: {
                if (d.cancelable) {
                    root.cancel()
                    return
                }
                Tracker.customScreenTriggered("Load Boards", "Load Boards", "loadboards_book")
                root.book()
            }
        }
    }
}
