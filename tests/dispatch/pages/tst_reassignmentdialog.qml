import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/trucks" as Trucks

// The truck reassignment dialog over a test model: every toggle reaches setChecked
// with its group and box, a refilled model shows its new groups, many groups stay
// within the dialog's height and Escape rejects.
Item {
    id: root

    width: 900
    height: 800

    ListModel {
        id: groups

        property var calls: []

        function setChecked(group, index, checked) {
            calls = calls.concat([[group, index, checked]])
            get(group).checkmarks.setProperty(index, "checked", checked)
        }
        function fill(count) {
            clear()
            for (let i = 0; i < count; ++i) {
                append({"title": "Truck 10" + i + " has other assets",
                        "description": "Driver Ann Lee and trailer TR-" + i + " are on truck 20" + i
                                       + ". Tick what moves to the new truck with it.",
                        "checkmarks": [{"title": "Driver Ann Lee", "checked": true},
                                       {"title": "Trailer TR-" + i, "checked": true},
                                       {"title": "Fuel card 4411-" + i, "checked": true}]})
            }
        }
    }

    Trucks.ReassignmentDialog {
        id: dialog

        model: groups
    }

    SignalSpy {
        id: rejected

        target: dialog
        signalName: "rejected"
    }

    TestCase {
        name: "ReassignmentDialog"
        when: windowShown

        function init() {
            groups.calls = []
            rejected.clear()
        }

        function test_togglesReachTheModel() {
            groups.fill(2)
            dialog.open()
            tryCompare(dialog, "opened", true, 5000)
            PageScreenshot.waitForRendering(dialog.contentItem)
            compare(dialog.width, 620)
            const box = findChild(dialog.contentItem, "reassignmentCheck1_2")
            verify(box)
            mouseClick(box)
            compare(groups.calls, [[1, 2, false]])
            verify(!findChild(dialog.contentItem, "reassignmentCheck1_2").checked)
            mouseClick(findChild(dialog.contentItem, "reassignmentCheck0_0"))
            compare(groups.calls, [[1, 2, false], [0, 0, false]])
            PageScreenshot.save(root, "reassignment-dialog")
            dialog.close()
        }

        function test_refilledAndTall() {
            groups.fill(1)
            dialog.open()
            tryCompare(dialog, "opened", true, 5000)
            verify(!findChild(dialog.contentItem, "reassignmentGroup1"))
            groups.fill(20)
            tryVerify(function() { return findChild(dialog.contentItem, "reassignmentGroup19") !== null }, 5000)
            PageScreenshot.waitForRendering(dialog.contentItem)
            compare(dialog.height, 550)
            PageScreenshot.save(root, "reassignment-dialog-twenty")
            dialog.close()
        }

        function test_escapeRejects() {
            groups.fill(1)
            dialog.open()
            tryCompare(dialog, "opened", true, 5000)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false, 5000)
            compare(rejected.count, 1)
        }
    }
}
