import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/orders" as Orders

// The dialogs that work out an amount from other figures: distance times rate,
// miles times a rate per mile plus a fixed charge, a percent, a flat-salary
// paycheck and a percent of a driver's gross pay.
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

    Component {
        id: percentDialog

        Dialogs.PercentDialog {}
    }

    Component {
        id: flatSalaryDialog

        Dialogs.FlatSalaryDialog {}
    }

    Component {
        id: grossPayChargeDialog

        Dialogs.GrossPayChargeDialog {}
    }

    SignalSpy {
        id: resultSpy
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

        function openDialog(component, properties, signalName) {
            const dialog = createTemporaryObject(component, root, properties)
            resultSpy.target = dialog
            resultSpy.signalName = signalName
            resultSpy.clear()
            dialog.open()
            tryVerify(function() { return dialog.opened })
            return dialog
        }

        // Opened at 0 the percent reads "0.00" and OK hands on 0; an empty field
        // offers Cancel alone; a 101st percent and a third decimal cannot be typed.
        function test_percent_data() {
            return [
                { tag: "zero as preset", keys: null, ok: true, emitted: [0] },
                { tag: "typed", keys: "12.5", ok: true, emitted: [12.5] },
                { tag: "empty", keys: "", ok: false, emitted: [] },
                { tag: "above 100", keys: "101", ok: true, shown: "10", emitted: [10] },
                { tag: "third decimal", keys: "1.234", ok: true, shown: "1.23", emitted: [1.23] },
            ]
        }

        function test_percent(data) {
            const dialog = openDialog(percentDialog, { "percent": 0 }, "percentAccepted")
            const field = findChild(dialog.contentItem, "dialogPercentField")
            compare(field.text, "0.00")
            if (data.keys !== null)
                typeInto(field, data.keys)
            if (data.shown !== undefined)
                compare(field.text, data.shown)
            compare(dialog.standardButton(Controls.Dialog.Ok) !== null, data.ok)
            if (data.ok)
                dialog.accept()
            else
                dialog.reject()
            tryCompare(dialog, "visible", false)
            compare(resultSpy.count, data.emitted.length)
            if (data.emitted.length)
                compare(resultSpy.signalArguments[0][0], data.emitted[0])
        }

        // The paycheck follows units and rate and is handed on as shown, in cents.
        function test_flatSalary_data() {
            return [
                { tag: "preset", units: 2.5, rate: 100, typeUnits: null, shown: "$250.00", emitted: [250, 100, 2.5] },
                { tag: "typed units", units: 1, rate: 333.33, typeUnits: "0.5", shown: "$166.67",
                  emitted: [166.67, 333.33, 0.5] },
                { tag: "negative rate", units: 2, rate: -10.5, typeUnits: null, shown: "$-21.00", emitted: [-21, -10.5, 2] },
            ]
        }

        function test_flatSalary(data) {
            const dialog = openDialog(flatSalaryDialog, { "units": data.units, "rate": data.rate }, "moneyAccepted")
            const units = findChild(dialog.contentItem, "flatSalaryUnitsField")
            const paycheck = findChild(dialog.contentItem, "flatSalaryPaycheckField")
            if (data.typeUnits !== null) {
                typeInto(units, data.typeUnits)
                units.focus = false
            }
            compare(paycheck.text, data.shown)
            verify(paycheck.isReadOnly)
            verify(dialog.standardButton(Controls.Dialog.Ok) !== null)
            PageScreenshot.waitForRendering(dialog.contentItem)
            dialog.accept()
            tryCompare(dialog, "visible", false)
            compare(resultSpy.count, 1)
            for (let i = 0; i < 3; ++i)
                fuzzyCompare(resultSpy.signalArguments[0][i], data.emitted[i], 1e-9)
        }

        function test_grossPayCharge() {
            const dialog = openDialog(grossPayChargeDialog, { "totalGross": 1000 }, "accepted")
            compare(dialog.width, 400)
            compare(dialog.height, 250)
            const percent = findChild(dialog.contentItem, "grossPayPercentField")
            const distribute = findChild(dialog.contentItem, "grossPayDistributeField")
            compare(findChild(dialog.contentItem, "grossPayTotalField").text, "$1,000.00")
            verify(percent.activeFocus)
            compare(distribute.text, "$")

            // Enter with no percent keeps the dialog open.
            keyClick(Qt.Key_Return)
            verify(dialog.visible)
            compare(resultSpy.count, 0)

            typeInto(percent, "12.5")
            percent.focus = false
            compare(dialog.distribute, 125)
            compare(distribute.text, "$125.00")
            verify(dialog.standardButton(Controls.Dialog.Ok) !== null)
            PageScreenshot.waitForRendering(dialog.contentItem)
            verify(PageScreenshot.save(dialog.contentItem, "gross-pay-charge-dialog") !== "")
            percent.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(resultSpy.count, 1)

            // Reopening starts again from an empty percent and the bare "$".
            dialog.open()
            tryVerify(function() { return dialog.opened })
            compare(dialog.distribute, 0)
            compare(percent.text, "")
            compare(distribute.text, "$")
            verify(!distribute.showsRequired)
        }

        // Distribute is the amount shown: a fraction of a cent rounds half away from zero.
        function test_grossPayChargeCents_data() {
            return [
                { tag: "half a cent up", total: 0.5, percent: "1", distribute: 0.01 },
                { tag: "below half a cent", total: 333.33, percent: "33.33", distribute: 111.1 },
            ]
        }

        function test_grossPayChargeCents(data) {
            const dialog = openDialog(grossPayChargeDialog, { "totalGross": data.total }, "accepted")
            const percent = findChild(dialog.contentItem, "grossPayPercentField")
            typeInto(percent, data.percent)
            percent.focus = false
            compare(dialog.distribute, data.distribute)
        }
    }
}
