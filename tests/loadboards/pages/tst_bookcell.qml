import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import "qrc:/qml/components/table/delegates" as Delegates

// The action cell of a load-board result by booking status, rights and whether the
// action column takes clicks: texts, busy indicator, enabled buttons and the signal
// a click gives.
Item {
    id: root

    width: 400
    height: 100

    Component {
        id: cellComponent

        Delegates.BookCellDelegate {
            width: 180
            height: 40
            color: "#ffffff"
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "BookCellDelegate"
        when: windowShown

        readonly property var both: [251, 30]

        function cleanup() {
            TestRights.set(4, [])
        }

        function test_status_data() {
            return [
                {tag: "None", status: BookStatus.None, text: "Book", busy: false, view: true, book: false, click: ""},
                {tag: "Bookable", status: BookStatus.Bookable, text: "Book", busy: false, view: true, book: true,
                 click: "book"},
                {tag: "Booked", status: BookStatus.Booked, text: "Booked", busy: false, view: true, book: false, click: ""},
                {tag: "InProgress", status: BookStatus.InProgress, text: "Booking", busy: true, view: false, book: false,
                 click: ""},
                {tag: "Failed", status: BookStatus.Failed, text: "Book", busy: false, view: true, book: true, click: "book"},
                {tag: "ValidationFailed", status: BookStatus.ValidationFailed, text: "Book", busy: false, view: true,
                 book: false, click: ""},
                {tag: "Cancelable", status: BookStatus.Cancelable, text: "Cancel", busy: true, view: true, book: true,
                 click: "cancel"},
                {tag: "Cancelled", status: BookStatus.Cancelled, text: "Book", busy: false, view: true, book: false,
                 click: ""},
                // While a booking runs the cells are disabled; only Cancel still answers.
                {tag: "Bookable, cells disabled", status: BookStatus.Bookable, disabled: true, text: "Book", busy: false,
                 view: false, book: false, click: ""},
                {tag: "Cancelable, cells disabled", status: BookStatus.Cancelable, disabled: true, text: "Cancel",
                 busy: true, view: false, book: true, click: "cancel"},
                // Both rights are needed in every state, Cancel included.
                {tag: "Bookable without adding orders", status: BookStatus.Bookable, rights: [251], text: "Book",
                 busy: false, view: true, book: false, click: ""},
                {tag: "Cancelable without booking", status: BookStatus.Cancelable, rights: [30], text: "Cancel",
                 busy: true, view: true, book: false, click: ""},
            ]
        }

        function test_status(data) {
            TestRights.set(1, data.rights || both)
            const cell = createTemporaryObject(cellComponent, root, {displayValue: data.status,
                                                                      delegateEnabled: !data.disabled})
            verify(cell)
            const book = findChild(cell, "bookButton")
            const view = findChild(cell, "viewButton")
            compare(book.text, data.text)
            compare(book.enabled, data.book)
            compare(view.enabled, data.view)
            compare(findChild(cell, "bookBusy").visible, data.busy)

            const booked = signalSpy.createObject(cell, {target: cell, signalName: "book"})
            const cancelled = signalSpy.createObject(cell, {target: cell, signalName: "cancel"})
            const viewed = signalSpy.createObject(cell, {target: cell, signalName: "view"})
            mouseClick(book)
            compare(booked.count, data.click === "book" ? 1 : 0)
            compare(cancelled.count, data.click === "cancel" ? 1 : 0)
            mouseClick(view)
            compare(viewed.count, data.view ? 1 : 0)
            if (data.tag === "Cancelable") {
                PageScreenshot.waitForRendering(cell)
                PageScreenshot.save(cell, "book-cell-cancelable")
            }
        }
    }
}
