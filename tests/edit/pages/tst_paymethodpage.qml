import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0

// The driver pay method of a movement in its editor against the stand-in: the
// fields each method shows, the values a new method sends back to 0, what a save
// sends and what it refuses.
Item {
    id: root

    width: 600
    height: 400

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    TestCase {
        name: "PayMethodPage"
        when: windowShown

        // A movement of the demo's second order that a driver drives and no settlement holds.
        function drivenLeg() {
            for (const row of PageStandIn.record("orders/2/movements/list").items || []) {
                if (Number(row.driverId) > 0 && !(Number(row.settlementId) > 0))
                    return row
            }
            fail("no driven movement of order 2 free of settlements")
        }

        function openEditor() {
            verify(PageStandIn.ready)
            verify(frame.status === Component.Ready, frame.errorString())
            const leg = drivenLeg()
            const page = createTemporaryObject(frame, root, {name: "driver_pay_method", title: "Driver Pay Method",
                                                             width: 400, height: 200})
            verify(page !== null && page.item !== null)
            page.editModel.driverId = String(leg.driverId)
            page.editModel.orderId = "2"
            page.editModel.movementId = String(leg.id)
            page.load("")
            tryCompare(page.editModel, "loading", false)
            compare(page.editModel.errorText(), "")
            return page
        }

        function choose(page, row) {
            findChild(page.item, "payMethod").currentIndex = row
        }

        // As a user clicks into a field and types over what it shows.
        function typeInto(field, keys) {
            mouseClick(field)
            if (!field.activeFocus)
                field.forceActiveFocus()
            field.selectAll()
            for (const key of keys)
                keyClick(key)
            field.focus = false
        }

        // Rows of the list: " ", Total Miles, Loaded Miles, Percent, Flat Salary,
        // Movement Flat Rate, Guaranteed Miles. Values: percent, payValue, payValue2,
        // guaranteedMiles, each 1..4 before the switch.
        function test_methodClearsWhatItDoesNotUse_data() {
            return [
                {tag: "total miles", row: 1, label: "mile", values: [0, 2, 0, 0], shown: ["payValue"]},
                {tag: "loaded miles", row: 2, label: "loaded mile", values: [0, 2, 3, 0], shown: ["payValue", "payValue2"],
                 second: "empty mile"},
                {tag: "percent", row: 3, label: "percent", values: [1, 0, 0, 0], shown: ["percent"]},
                {tag: "flat salary", row: 4, label: "", values: [0, 2, 0, 0], shown: []},
                {tag: "movement flat rate", row: 5, label: "Movement Flat Rate", values: [0, 2, 0, 0], shown: ["payValue"]},
                {tag: "guaranteed miles", row: 6, label: "mile", values: [0, 2, 0, 4],
                 shown: ["payValue", "guaranteedMiles"], second: "guaranteed miles"},
                {tag: "blank", row: 0, label: "", values: [0, 0, 0, 0], shown: ["payValue"]},
            ]
        }

        function test_methodClearsWhatItDoesNotUse(data) {
            const page = openEditor()
            const model = page.editModel
            // From a method other than the one chosen, with every value set.
            choose(page, data.row === 1 ? 2 : 1)
            model.percent = 1
            model.payValue = 2
            model.payValue2 = 3
            model.guaranteedMiles = 4
            choose(page, data.row)
            compare(model.payMethod, [0, 1, 4, 2, 3, 5, 6][data.row])
            compare([model.percent, model.payValue, model.payValue2, model.guaranteedMiles], data.values)
            compare(findChild(page.item, "unitLabel").text, data.label)
            for (const name of ["percent", "payValue", "payValue2", "guaranteedMiles"])
                compare(findChild(page.item, name).visible, data.shown.indexOf(name) >= 0, name)
            const second = findChild(page.item, "secondPayLabel")
            compare(second.visible, data.second !== undefined)
            if (data.second !== undefined)
                compare(second.text, data.second)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "pay-method-" + data.tag.replace(/ /g, "-"))
        }

        function test_save_data() {
            return [
                {tag: "percent", row: 3, field: "percent", keys: "12.5", payMethod: Driver.PayMethod.Percent,
                 payValue: 12.5, payValue2: 0},
                {tag: "guaranteed miles", row: 6, field: "guaranteedMiles", keys: "1500",
                 payMethod: Driver.PayMethod.GuaranteedMiles, payValue: 0.55, payValue2: 1500},
            ]
        }

        function test_save(data) {
            const page = openEditor()
            const model = page.editModel
            choose(page, 1)
            model.payValue = 0.55
            choose(page, data.row)
            typeInto(findChild(page.item, data.field), data.keys)
            const path = "orders/2/movements/" + model.movementId + "/update-driver-pay-method"
            const posts = PageStandIn.requests(path, "POST")
            const savedSpy = signalSpy.createObject(root, {target: page, signalName: "saved"})
            mouseClick(findChild(page, "applyButton"))
            savedSpy.wait(5000)
            compare(PageStandIn.requests(path, "POST"), posts + 1)
            const body = PageStandIn.lastBody(path, "POST")
            compare(body.payMethod, data.payMethod)
            compare(body.payValue, data.payValue)
            compare(body.payValue2, data.payValue2)
        }

        // Nothing is sent without a method or with guaranteed miles past 99999.
        function test_refused_data() {
            return [
                {tag: "blank method", row: 0},
                {tag: "guaranteed miles over 99999", row: 6, keys: "100000"},
            ]
        }

        function test_refused(data) {
            const page = openEditor()
            const model = page.editModel
            choose(page, 1)
            model.payValue = 0.55
            choose(page, data.row)
            if (data.keys !== undefined) {
                const field = findChild(page.item, "guaranteedMiles")
                typeInto(field, data.keys)
                // The field never takes the sixth digit as a whole number of miles.
                verify(!(field.text === data.keys && field.acceptableInput))
                if (field.text !== data.keys)
                    return
            }
            const path = "orders/2/movements/" + model.movementId + "/update-driver-pay-method"
            const posts = PageStandIn.requests(path, "POST")
            mouseClick(findChild(page, "applyButton"))
            compare(findChild(page, "notifier").text, "Please fill all required fields correctly.")
            compare(PageStandIn.requests(path, "POST"), posts)
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
