import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/dialogs" as Dialogs

// The suggested-locations dialog of a booking on a small filled model: Ok waits
// for a choice per stop, the customer a DAT load needs, the name offered at every
// opening, its place at the right edge and that nothing but Ok closes it.
Item {
    id: root

    width: 1000
    height: 800

    Component {
        id: dialogComponent

        Dialogs.LoadBoardsSuggestedLocationsDialog {}
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "LoadBoardsSuggestedLocationsDialog"
        when: windowShown

        function openDialog(customer) {
            const dialog = createTemporaryObject(dialogComponent, root, {model: LoadBoardSuggestions.make()})
            verify(dialog)
            // As the page opens it: the customer row, empty values first, then the real ones.
            dialog.customerFieldVisible = customer !== undefined
            dialog.customerId = 0
            dialog.customerName = ""
            dialog.customerName = customer || ""
            dialog.open()
            tryCompare(dialog, "opened", true)
            tryCompare(dialog, "x", root.width - dialog.width)
            return dialog
        }

        function test_okWaitsForEveryStop() {
            const dialog = openDialog()
            compare(dialog.width, 600)
            compare(dialog.height, root.height)
            compare(findChild(dialog.contentItem, "customerField").visible, false)
            const ok = findChild(dialog.contentItem, "okButton")
            // The shipper takes its look-alike, the consignee is created as entered.
            verify(ok.enabled)
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(dialog.contentItem, "suggested-locations")

            // Chosen by hand but nothing picked yet: Ok waits.
            const consignee = findChild(dialog.contentItem, "suggestionRow_1")
            verify(consignee)
            mouseClick(findChild(consignee, "chooseManuallyRadio"))
            tryVerify(() => !ok.enabled)
            mouseClick(findChild(consignee, "createAsEnteredRadio"))
            verify(ok.enabled)
            const accepted = signalSpy.createObject(root, {target: dialog, signalName: "accepted"})
            mouseClick(ok)
            compare(accepted.count, 1)
            accepted.destroy()
        }

        function test_customerRequired() {
            const dialog = openDialog("")
            const consignee = findChild(dialog.contentItem, "suggestionRow_1")
            mouseClick(findChild(consignee, "createAsEnteredRadio"))
            const accepted = signalSpy.createObject(root, {target: dialog, signalName: "accepted"})
            mouseClick(findChild(dialog.contentItem, "okButton"))
            compare(accepted.count, 0)
            verify(dialog.opened)
            compare(findChild(dialog, "suggestNotifier").text, "Please fill all required fields correctly.")
            verify(findChild(dialog.contentItem, "customerField").highlightMandatory)
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(dialog.contentItem, "suggested-locations-customer")

            // A chosen customer lets it through.
            dialog.customerId = 4
            mouseClick(findChild(dialog.contentItem, "okButton"))
            compare(accepted.count, 1)
            accepted.destroy()
        }

        function test_nameOfferedAtEveryOpening() {
            const dialog = openDialog("Lone Star Brokerage")
            const field = findChild(dialog.contentItem, "customerField")
            compare(field.text, "Lone Star Brokerage")
            field.text = "typed over"
            dialog.close()
            // The same name again: the empty value first makes it count as new.
            dialog.customerId = 0
            dialog.customerName = ""
            dialog.customerName = "Lone Star Brokerage"
            dialog.open()
            compare(field.text, "Lone Star Brokerage")
        }

        function test_onlyOkCloses() {
            const dialog = openDialog()
            keyClick(Qt.Key_Escape)
            verify(dialog.opened)
            mouseClick(root, 10, 10)
            verify(dialog.opened)
        }

        function test_wideParent() {
            root.width = 1400
            const dialog = openDialog()
            compare(dialog.width, 700)
            compare(dialog.x, 700)
            root.width = 1000
        }
    }
}
