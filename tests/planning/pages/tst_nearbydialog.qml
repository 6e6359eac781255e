import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/table/search/dialogs" as Dialogs

// The planning board's "Nearby" dialog over the stand-in's zip list: which values
// make a filter, Enter in each field, the radius rules and the clear button.
Item {
    id: root

    width: 800
    height: 600

    Component {
        id: dialogComponent

        Dialogs.SearchNearbyTruckDialog {
            x: 200
            y: 100
        }
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    TestCase {
        name: "SearchNearbyTruckDialog"
        when: windowShown

        function field(dialog, name) {
            return findChild(dialog.contentItem, name)
        }

        function openDialog(dialog) {
            dialog.open()
            tryCompare(dialog, "opened", true)
        }

        function showDialog() {
            tryVerify(function() { return PlanningStandIn.ready }, 20000)
            const dialog = createTemporaryObject(dialogComponent, root)
            acceptedSpy.target = dialog
            acceptedSpy.clear()
            openDialog(dialog)
            return dialog
        }

        function type(text) {
            for (const key of text)
                keyClick(key)
        }

        // Types a zip code in full: the field looks it up and takes it.
        function chooseZip(dialog, zip) {
            const zipField = field(dialog, "zipField")
            zipField.textField.forceActiveFocus()
            type(zip)
            tryCompare(dialog, "zip", zip, 10000)
        }

        function typeRadius(dialog, text) {
            const radius = field(dialog, "radiusField")
            radius.forceActiveFocus()
            radius.selectAll()
            keyClick(Qt.Key_Delete)
            type(text)
        }

        // filterActive after acceptance: a radius with a chosen zip, or a date.
        function test_filterActive_data() {
            return [
                { tag: "nothing", zip: "", radius: "", date: false, active: false },
                { tag: "zip and radius 0", zip: "75201", radius: "0", date: false, active: true },
                { tag: "zip and radius", zip: "75201", radius: "150", date: false, active: true },
                { tag: "date alone", zip: "", radius: "", date: true, active: true },
                { tag: "zip alone", zip: "75201", radius: "", date: false, active: false },
                { tag: "zip, radius left empty", zip: "75201", radius: "", leaveRadius: true, date: false,
                  active: true },
            ]
        }

        function test_filterActive(data) {
            failOnWarning(/.*/)
            const dialog = showDialog()
            compare(dialog.filterActive, false)
            if (data.zip !== "")
                chooseZip(dialog, data.zip)
            if (data.radius !== "")
                typeRadius(dialog, data.radius)
            if (data.leaveRadius) {
                // Editing that finishes on an empty radius leaves "0".
                field(dialog, "radiusField").forceActiveFocus()
                field(dialog, "zipField").textField.forceActiveFocus()
                compare(dialog.radius, "0")
            }
            if (data.date)
                dialog.date = new Date(2026, 11, 15)
            dialog.accept()
            compare(dialog.filterActive, data.active)
            compare(dialog.zip, data.zip)
        }

        // The filter follows acceptance only; a radius kept for a cleared zip no
        // longer counts, though the page still reads it.
        function test_filterActiveOnAcceptanceOnly() {
            failOnWarning(/.*/)
            const dialog = showDialog()
            chooseZip(dialog, "75201")
            typeRadius(dialog, "25")
            dialog.accept()
            compare(dialog.filterActive, true)
            openDialog(dialog)
            const zipField = field(dialog, "zipField")
            zipField.clear()
            compare(dialog.zip, "")
            compare(field(dialog, "radiusField").enabled, false)
            compare(dialog.radius, "25")
            compare(dialog.filterActive, true)
            dialog.reject()
            compare(dialog.filterActive, true)
            openDialog(dialog)
            dialog.accept()
            compare(dialog.filterActive, false)
        }

        // Enter: in the zip field it moves on to an empty radius, else accepts; in
        // the date field and in a valid radius it accepts.
        function test_enter_data() {
            return [
                { tag: "zip, empty radius", field: "zip", radius: "", accepted: 0, radiusFocus: true },
                { tag: "zip, radius set", field: "zip", radius: "30", accepted: 1, radiusFocus: false },
                { tag: "date", field: "date", radius: "", accepted: 1, radiusFocus: false },
                { tag: "radius", field: "radius", radius: "30", accepted: 1, radiusFocus: false },
                // Editing finishes first and makes the empty radius "0", a number.
                { tag: "empty radius", field: "radius", radius: "", accepted: 1, radiusFocus: false, after: "0" },
            ]
        }

        function test_enter(data) {
            failOnWarning(/.*/)
            const dialog = showDialog()
            chooseZip(dialog, "75201")
            if (data.radius !== "")
                typeRadius(dialog, data.radius)
            if (data.field === "zip")
                field(dialog, "zipField").textField.forceActiveFocus()
            else if (data.field === "date")
                field(dialog, "dateField").textField.forceActiveFocus()
            else
                field(dialog, "radiusField").forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(acceptedSpy.count, data.accepted)
            if (data.accepted === 0)
                compare(dialog.opened, true)
            compare(field(dialog, "radiusField").activeFocus, data.radiusFocus)
            if (data.after !== undefined)
                compare(dialog.radius, data.after)
        }

        // The radius takes whole numbers from 0 to 9999, only with a chosen zip;
        // a zip typed without a suggestion chosen is no zip.
        function test_radiusInput_data() {
            return [
                { tag: "a number", typed: "250", text: "250" },
                { tag: "letters", typed: "abc", text: "" },
                { tag: "past 9999", typed: "10000", text: "1000" },
                { tag: "the top", typed: "9999", text: "9999" },
                { tag: "a sign", typed: "-5", text: "5" },
            ]
        }

        function test_radiusInput(data) {
            failOnWarning(/.*/)
            const dialog = showDialog()
            const radius = field(dialog, "radiusField")
            compare(radius.enabled, false)
            const zipField = field(dialog, "zipField")
            const searches = PlanningStandIn.requests("zips/list/search")
            zipField.textField.forceActiveFocus()
            type("7520")
            tryVerify(function() { return PlanningStandIn.requests("zips/list/search") > searches }, 10000)
            compare(dialog.zip, "")
            compare(radius.enabled, false)
            zipField.clear()
            chooseZip(dialog, "75201")
            compare(radius.enabled, true)
            compare(field(dialog, "cityField").text, "DALLAS")
            compare(field(dialog, "stateField").text, "TX")
            typeRadius(dialog, data.typed)
            compare(dialog.radius, data.text)
        }

        // The clear button shows over a radius, empties it and keeps the focus there.
        function test_clearButton() {
            failOnWarning(/.*/)
            const dialog = showDialog()
            const clear = field(dialog, "radiusClearButton")
            compare(clear.visible, false)
            chooseZip(dialog, "75201")
            typeRadius(dialog, "120")
            compare(clear.visible, true)
            compare(clear.width, clear.height)
            compare(clear.height, field(dialog, "radiusField").height)
            verify(PageScreenshot.save(dialog.contentItem, "nearby-dialog") !== "")
            field(dialog, "zipField").textField.forceActiveFocus()
            mouseClick(clear)
            compare(dialog.radius, "")
            compare(clear.visible, false)
            verify(field(dialog, "radiusField").activeFocus)
        }

        // The dialog keeps its values between openings and puts the focus in the zip field.
        function test_valuesKept() {
            failOnWarning(/.*/)
            const dialog = showDialog()
            verify(field(dialog, "zipField").textActiveFocus)
            compare(dialog.width, 350 + dialog.leftPadding + dialog.rightPadding)
            chooseZip(dialog, "75201")
            typeRadius(dialog, "40")
            dialog.date = new Date(2026, 11, 15)
            dialog.accept()
            tryCompare(dialog, "visible", false)
            openDialog(dialog)
            verify(field(dialog, "zipField").textActiveFocus)
            compare(dialog.zip, "75201")
            compare(dialog.radius, "40")
            compare(dialog.date.getDate(), 15)
            compare(field(dialog, "cityField").text, "DALLAS")
        }
    }
}
