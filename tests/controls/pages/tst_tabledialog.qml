import QtQuick
import QtQuick.Controls
import QtTest
import tms.test 1.0
import "qrc:/qml/components/dialogs" as Dialogs

// The record picker: OK only once a chosen record's values have arrived, Enter
// with a record accepts at once, every opening starts from the default id, and
// the field's errors reach the dialog's message strip.
Item {
    id: root

    property string analyticsName: "Trucks"

    width: 800
    height: 600

    Dialogs.TableDialog {
        id: dialog

        table: "trucks"
        field: "unitNumber"
        defaultItemId: "0"
        message: "Choose the truck to add"
    }

    SignalSpy {
        id: accepted

        target: dialog
        signalName: "idAccepted"
    }

    SignalSpy {
        id: values

        target: dialog
        signalName: "fieldValuesChanged"
    }

    TestCase {
        name: "TableDialog"
        when: windowShown

        function field() {
            return findChild(dialog, "tableDialogField")
        }

        function openDialog() {
            dialog.open()
            tryCompare(dialog, "opened", true)
        }

        function initTestCase() {
            verify(TestStandIn.ready)
        }

        function init() {
            accepted.clear()
            values.clear()
        }

        function cleanup() {
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        function test_gating() {
            openDialog()
            compare(findChild(dialog, "tableDialogMessage").text, "Choose the truck to add")
            compare(field().parentAnalyticName, "Trucks")
            // The default id "0" is no record.
            compare(dialog.itemId, "")
            compare(dialog.standardButtons, Dialog.Cancel)

            // A chosen truck: OK once its values have come from the stand-in.
            values.clear()
            dialog.itemId = "1"
            verify(dialog.dataRetrieving)
            compare(dialog.standardButtons, Dialog.Cancel)
            tryCompare(dialog, "dataRetrieving", false, 10000)
            compare(values.count, 1)
            compare(dialog.standardButtons, Dialog.Ok | Dialog.Cancel)
            verify(field().text !== "")

            // A cleared field offers Cancel alone.
            dialog.itemId = ""
            compare(dialog.standardButtons, Dialog.Cancel)

            dialog.itemId = "2"
            tryCompare(dialog, "dataRetrieving", false, 10000)
            const text = field().text
            dialog.accept()
            compare(accepted.count, 1)
            compare(accepted.signalArguments[0][0], "2")
            compare(accepted.signalArguments[0][1], text)
        }

        function test_enterAcceptsWhileValuesArrive() {
            openDialog()
            dialog.itemId = "3"
            verify(dialog.dataRetrieving)
            field().accepted()
            compare(accepted.count, 1)
            compare(accepted.signalArguments[0][0], "3")
            verify(!dialog.opened)
        }

        function test_enterWithoutRecordDoesNothing() {
            openDialog()
            field().accepted()
            compare(accepted.count, 0)
            verify(dialog.visible)
            dialog.accept()
            compare(accepted.count, 0)
        }

        function test_everyOpeningStartsFromTheDefault() {
            dialog.defaultItemId = "4"
            openDialog()
            compare(dialog.itemId, "4")
            dialog.itemId = "5"
            dialog.close()
            tryCompare(dialog, "visible", false)
            openDialog()
            compare(dialog.itemId, "4")
            dialog.defaultItemId = "0"
        }

        function test_fieldErrorInTheStrip() {
            openDialog()
            field().error("Truck not found")
            const strip = findChild(dialog, "tableDialogNotifier")
            verify(strip.visible)
            compare(strip.text, "Truck not found")
        }
    }
}
