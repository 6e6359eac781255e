import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/orders" as Orders

// The dialogs that work out a charge's amount from a rate: distance times rate,
// and miles times a rate per mile plus a fixed charge.
Item {
    id: root

    width: 600
    height: 400

    Component {
        id: distanceRateDialog

        Dialogs.DistanceRateDialog {}
    }

    Component {
        id: milesChargeDialog

        Orders.MilesChargeDialog {}
    }

    SignalSpy {
        id: moneySpy

        signalName: "money"
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    TestCase {
        name: "AmountDialogs"
        when: windowShown

        // As a user clicks into a field and types over what it shows.
        function typeInto(field, keys) {
            mouseClick(field)
            field.selectAll()
            if (keys === "")
                keyClick(Qt.Key_Delete)
            for (const key of keys)
                keyClick(key)
        }

        function openDistanceRate() {
            const dialog = createTemporaryObject(distanceRateDialog, root)
            moneySpy.target = dialog
            moneySpy.clear()
            dialog.open()
            tryVerify(function() { return dialog.opened })
            return dialog
        }

        function openMilesCharge(miles) {
            const dialog = createTemporaryObject(milesChargeDialog, root, { "totalDistance": miles })
            acceptedSpy.target = dialog
            acceptedSpy.clear()
            dialog.open()
            tryVerify(function() { return dialog.opened })
            PageScreenshot.waitForRendering(dialog.contentItem)
            return dialog
        }

        function test_distanceRate_data() {
            return [
                { tag: "product", rate: "2.5", distance: "100", enterIn: "rate", emitted: [250] },
                { tag: "unrounded", rate: "1.23", distance: "10.125", enterIn: "distance", emitted: [12.45375] },
                { tag: "no distance", rate: "3", distance: "", enterIn: "rate", emitted: [] },
                { tag: "zero distance", rate: "3", distance: "0", enterIn: "distance", emitted: [] },
            ]
        }

        function test_distanceRate(data) {
            const dialog = openDistanceRate()
            const rate = findChild(dialog.contentItem, "dialogRateField")
            const distance = findChild(dialog.contentItem, "dialogDistanceField")
            typeInto(distance, data.distance)
            typeInto(rate, data.rate)
            verify(dialog.standardButton(Controls.Dialog.Ok) !== null)
            if (data.enterIn === "distance")
                distance.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(moneySpy.count, data.emitted.length)
            for (let i = 0; i < data.emitted.length; ++i)
                fuzzyCompare(moneySpy.signalArguments[i][0], data.emitted[i], 1e-9)
        }

        // Without a rate above 0 there is no OK, and Enter in either field keeps the dialog open.
        function test_distanceRateNeedsRate_data() {
            return [
                { tag: "empty", rate: "" },
                { tag: "zero", rate: "0" },
            ]
        }

        function test_distanceRateNeedsRate(data) {
            const dialog = openDistanceRate()
            const rate = findChild(dialog.contentItem, "dialogRateField")
            const distance = findChild(dialog.contentItem, "dialogDistanceField")
            typeInto(distance, "50")
            typeInto(rate, data.rate)
            compare(dialog.standardButton(Controls.Dialog.Ok), null)
            keyClick(Qt.Key_Return)
            distance.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(dialog.visible)
            compare(moneySpy.count, 0)
        }

        function test_milesCharge() {
            const dialog = openMilesCharge(1234.567)
            const fixed = findChild(dialog.contentItem, "milesFixedField")
            const rate = findChild(dialog.contentItem, "milesRateField")
            const distribute = findChild(dialog.contentItem, "milesDistributeField")
            compare(findChild(dialog.contentItem, "milesTotalField").text, "1,234.567")
            verify(rate.activeFocus)

            // A fixed charge alone leaves the amount at 0, without OK.
            typeInto(fixed, "100")
            fixed.focus = false
            compare(dialog.distribute, 0)
            compare(dialog.standardButton(Controls.Dialog.Ok), null)

            typeInto(rate, "0.50")
            rate.focus = false
            fuzzyCompare(dialog.distribute, 717.2835, 1e-9)
            compare(distribute.text, "$717.28")
            verify(dialog.standardButton(Controls.Dialog.Ok) !== null)
            PageScreenshot.waitForRendering(dialog.contentItem)
            verify(PageScreenshot.save(dialog.contentItem, "miles-charge-dialog") !== "")

            // A changed fixed charge follows once a rate is there.
            typeInto(fixed, "50")
            fixed.focus = false
            fuzzyCompare(dialog.distribute, 667.2835, 1e-9)

            rate.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(acceptedSpy.count, 1)

            // Reopening starts from zeros and no red frames.
            dialog.open()
            tryVerify(function() { return dialog.opened })
            compare(dialog.distribute, 0)
            compare(fixed.money, 0)
            compare(rate.text, "$")
            compare(distribute.text, "$")
            verify(!rate.showsRequired)
            verify(!distribute.showsRequired)
        }

        // Enter with a rate that yields nothing above 0 keeps the dialog open.
        function test_milesChargeEnterWithoutAmount_data() {
            return [
                { tag: "no miles", miles: 0, rate: "0.50" },
                { tag: "zero rate", miles: 100, rate: "0" },
            ]
        }

        function test_milesChargeEnterWithoutAmount(data) {
            const dialog = openMilesCharge(data.miles)
            const rate = findChild(dialog.contentItem, "milesRateField")
            typeInto(rate, data.rate)
            keyClick(Qt.Key_Return)
            verify(dialog.visible)
            compare(acceptedSpy.count, 0)
            compare(dialog.distribute, 0)
        }
    }
}
