import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/dispatch" as Dispatch

// The stop roll-back dialog against the stand-in: it opens only after a clean load,
// a failed load or roll-back goes to the editor, it is disabled while a roll-back
// runs, and the editor reloads after at least one stop went back.
Item {
    id: root

    width: 700
    height: 600

    QtObject {
        id: editor

        property int itemId: 0
        property var errors: []
        property int reloads: 0

        signal error(string errString)

        function updateAfterDispatch() { reloads += 1 }
        onError: function(errString) { errors = errors.concat([errString]) }
    }

    Dispatch.OrderRollBackDialog {
        id: dialog

        editModel: editor
    }

    TestCase {
        name: "RollBackDialog"
        when: windowShown

        function rows(order) {
            return [{"id": 11, "type": "Delivery", "status": "Dispatched",
                     "location": {"name": "Riverside Foods", "address": "5 Main St", "city": "Dallas", "state": "TX", "zip": "75201"},
                     "realDateFrom": "2027-03-05T08:00:00", "realDateTo": "2027-03-05T09:30:00"},
                    {"id": 12, "type": "LTLDelivery", "status": "CheckedIn", "ltlOrderId": 812,
                     "location": {"name": "Harbor Cold Storage with a rather long name that does not fit"}},
                    {"id": 13, "type": "Pickup", "status": "InProgress", "location": {"name": "Acme Mills"}}]
        }

        function open(order, answers) {
            editor.itemId = order
            editor.errors = []
            editor.reloads = 0
            PageStandIn.script("GET", "orders/" + order + "/stops/prepare-rollback", answers)
            dialog.loadModel()
        }

        function init() {
            dialog.close()
            tryCompare(dialog, "visible", false, 5000)
        }

        function test_failedLoadStaysClosed() {
            open(601, [{"status": 404, "body": {"error": {"message": "No such order"}}}])
            tryVerify(function() { return editor.errors.length === 1 }, 10000)
            verify(!dialog.opened)
            verify(!dialog.visible)
        }

        function test_rollBackTwo() {
            open(602, [{"status": 200, "body": rows()}])
            tryCompare(dialog, "opened", true, 10000)
            compare(editor.errors, [])
            const list = findChild(dialog.contentItem, "rollBackList")
            compare(list.count, 3)
            verify(findChild(dialog.contentItem, "rollBackCheck0").checked)
            verify(!findChild(dialog.contentItem, "rollBackCheck1").checked)
            verify(!findChild(dialog.contentItem, "rollBackCheck2").visible)
            verify(findChild(dialog.contentItem, "rollBackInfo0").visible)
            verify(!findChild(dialog.contentItem, "rollBackInfo2").visible)
            mouseClick(findChild(dialog.contentItem, "rollBackRow1"))
            verify(findChild(dialog.contentItem, "rollBackCheck1").checked)
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(root, "rollback-dialog")

            // The first roll-back is held: list and buttons wait for it.
            PageStandIn.script("POST", "orders/602/rollback", [{"status": 200, "body": {"id": 11}, "delayMs": 400},
                                                                 {"status": 200, "body": {"id": 12}}])
            const ok = findChild(dialog.footer, "rollBackOk")
            mouseClick(ok)
            tryCompare(dialog, "processing", true, 5000)
            verify(!ok.enabled)
            verify(!findChild(dialog.footer, "rollBackCancel").enabled)
            verify(!list.enabled)
            tryCompare(dialog, "visible", false, 10000)
            compare(PageStandIn.requests("orders/602/rollback", "POST"), 2)
            compare(PageStandIn.lastBody("orders/602/rollback", "POST"), {"stopId": 12})
            compare(editor.reloads, 1)
            compare(editor.errors, [])
        }

        function test_refusedRollBack() {
            open(603, [{"status": 200, "body": rows()}])
            tryCompare(dialog, "opened", true, 10000)
            tryVerify(() => findChild(dialog.contentItem, "rollBackCheck0") !== null
                      && findChild(dialog.contentItem, "rollBackCheck0").checked, 10000)
            // The dialog grows to its rows; Ok is pressed where it is drawn then.
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageStandIn.script("POST", "orders/603/rollback", [{"status": 403, "body": {"error": {"message": "No right"}}}])
            mouseClick(findChild(dialog.footer, "rollBackOk"))
            tryCompare(dialog, "visible", false, 10000)
            tryVerify(() => editor.errors.length === 1, 5000)
            compare(editor.reloads, 0)
        }
    }
}
