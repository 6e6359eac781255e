import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The date field: typing and completion from the company's date, what leaving
// the field does, the binding (nothing written back on load), the calendar.
Item {
    id: root

    width: 600
    height: 500

    QtObject {
        id: record

        property var day
        property int writes: 0
        onDayChanged: writes++
    }

    Component {
        id: dateField

        C.DateField {
            y: 300
            width: 200
        }
    }

    TestCase {
        name: "DateField"
        when: windowShown

        function init() {
            record.day = undefined
            record.writes = 0
        }

        function today() {
            return DateHelper.currentServerDate()
        }

        function shown(day) {
            return (day.getMonth() + 1) + "/" + day.getDate() + "/" + day.getFullYear()
        }

        function typed(control, keys) {
            control.textField.forceActiveFocus()
            for (const key of keys)
                keyClick(key)
        }

        function test_typing_data() {
            const year = today().getFullYear()
            return [
                { tag: "month then slash", keys: "2", text: "2/", autoFill: false },
                { tag: "two-digit month", keys: "12", text: "12/", autoFill: false },
                { tag: "waits for a day", keys: "123", text: "12/3", autoFill: false },
                { tag: "day complete", keys: "1231", text: "12/31/", autoFill: false },
                { tag: "one waits", keys: "1", text: "1", autoFill: false },
                { tag: "no slash after slash", keys: "2/", text: "2/", autoFill: false },
                { tag: "year filled", keys: "1/5", text: "1/5/" + year, autoFill: true },
                { tag: "leading zeros rewritten", keys: "03/05/2024", text: "3/5/2024", autoFill: false },
            ]
        }

        function test_typing(data) {
            const control = createTemporaryObject(dateField, root, { "autoFillYear": data.autoFill })
            typed(control, data.keys)
            compare(control.text, data.text)
        }

        function test_leaving_data() {
            const now = today()
            const yesterday = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 1)
            return [
                { tag: "two-digit year", keys: "1/5/24", text: "1/5/2024", date: new Date(2024, 0, 5) },
                { tag: "old two-digit year", keys: "1/5/55", text: "1/5/1955", date: new Date(1955, 0, 5) },
                { tag: "three-digit year", keys: "1/5/202", text: "", date: null },
                { tag: "no such day", keys: "2/30/2024", text: "", date: null },
                { tag: "today", keys: "T", text: shown(now), date: now },
                { tag: "yesterday", keys: "T-1", text: shown(yesterday), date: yesterday },
            ]
        }

        function test_leaving(data) {
            const control = createTemporaryObject(dateField, root, { "bindingTarget": record, "bindingProperty": "day" })
            typed(control, data.keys)
            control.textField.focus = false
            compare(control.text, data.text)
            if (data.date === null) {
                verify(!control.isValid(control.date))
                verify(!control.isValid(record.day))
            } else {
                compare(Qt.formatDate(control.date, "yyyy-MM-dd"), Qt.formatDate(data.date, "yyyy-MM-dd"))
                compare(Qt.formatDate(record.day, "yyyy-MM-dd"), Qt.formatDate(data.date, "yyyy-MM-dd"))
            }
        }

        // A date and time typed short (month/day and time) or whole reads as typed
        // in a date-time field, whether it fills in the year or not; New Year's Eve
        // evening in Chicago, already the first in UTC.
        function test_dateTimeTypedAsWritten_data() {
            return [
                { tag: "short, year typed", keys: "12/28 14:30", autoFill: false, text: "12/28/2026 14:30" },
                { tag: "short, year filled", keys: "12/28 14:30", autoFill: true, text: "12/28/2026 14:30" },
                { tag: "short 12/31, year typed", keys: "12/31 23:30", autoFill: false, text: "12/31/2026 23:30" },
                { tag: "short 01/01, year filled", keys: "01/01 0:10", autoFill: true, text: "1/1/2027 0:10" },
                { tag: "whole, year typed", keys: "12/24/2026 21:40", autoFill: false, text: "12/24/2026 21:40" },
                { tag: "whole, year filled", keys: "12/24/2026 21:40", autoFill: true, text: "12/24/2026 21:40" },
                { tag: "whole 1/1/2027, year filled", keys: "1/1/2027 0:10", autoFill: true, text: "1/1/2027 0:10" },
            ]
        }

        function test_dateTimeTypedAsWritten(data) {
            verify(TestClock.fix("2027-01-01T03:00:00Z", "America/Chicago"))
            try {
                const control = createTemporaryObject(dateField, root, {
                    "type": Validators.DateTimeValidator.DateTime, "autoFillYear": data.autoFill,
                    "bindingTarget": record, "bindingProperty": "day" })
                typed(control, data.keys)
                control.textField.focus = false
                compare(control.text, data.text)
                compare(Qt.formatDateTime(record.day, "M/d/yyyy h:mm"), data.text)
            } finally {
                TestClock.release()
            }
        }

        // A stored date is shown for its own calendar day and is never rewritten
        // by loading, nor by focusing and leaving the field, even out of range.
        function test_loadWritesNothingBack_data() {
            return [
                { tag: "midnight UTC", value: new Date(Date.UTC(2022, 4, 6)), text: "5/6/2022", outOfRange: false },
                { tag: "local midnight", value: new Date(2022, 4, 6), text: "5/6/2022", outOfRange: false },
                { tag: "out of range", value: new Date(2030, 0, 1), text: "1/1/2030", outOfRange: true },
            ]
        }

        function test_loadWritesNothingBack(data) {
            record.day = data.value
            record.writes = 0
            const control = createTemporaryObject(dateField, root, { "bindingTarget": record, "bindingProperty": "day",
                                                                     "mandatory": true })
            if (data.outOfRange)
                control.maximumDate = new Date(2025, 0, 1)
            compare(control.text, data.text)
            control.textField.forceActiveFocus()
            control.textField.focus = false
            tryCompare(control, "text", data.text)
            compare(record.writes, 0)
            compare(record.day.getTime(), data.value.getTime())
            compare(control.textField.showsRequired, data.outOfRange)
        }

        function test_clearButton() {
            record.day = new Date(2024, 2, 15)
            const control = createTemporaryObject(dateField, root, { "bindingTarget": record, "bindingProperty": "day" })
            const clear = findChild(control, "clearButton")
            verify(clear.visible)
            mouseClick(clear)
            compare(control.text, "")
            verify(!control.isValid(record.day))
            verify(!clear.visible)
            control.date = new Date(2024, 2, 15)
            control.isReadOnly = true
            verify(!clear.visible)
        }

        function test_pickedDayKeepsTime_data() {
            return [
                { tag: "holding 14:30", date: new Date(2020, 2, 15, 14, 30), defaultDate: null, hours: 14, minutes: 30 },
                { tag: "empty with default", date: null, defaultDate: new Date(2000, 0, 1, 23, 59), hours: 23, minutes: 59 },
                { tag: "empty", date: null, defaultDate: null, hours: 0, minutes: 0 },
            ]
        }

        function test_pickedDayKeepsTime(data) {
            const control = createTemporaryObject(dateField, root, { "type": Validators.DateTimeValidator.DateTime })
            if (data.date)
                control.date = data.date
            if (data.defaultDate)
                control.defaultDate = data.defaultDate
            const opened = openedSpy
            opened.clear()
            opened.target = control
            mouseClick(findChild(control, "calendarButton"))
            tryVerify(function() { return control.popup.opened })
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0], true)
            tryVerify(function() { return control.popup.contentItem.status === Loader.Ready })
            const selector = control.popup.contentItem.item
            selector.selectedDate = new Date(2020, 2, 10)
            selector.dateSelected()
            verify(!control.popup.opened)
            compare(control.date.getDate(), 10)
            compare(control.date.getHours(), data.hours)
            compare(control.date.getMinutes(), data.minutes)
        }

        function test_calendarShowsFieldMonth() {
            const control = createTemporaryObject(dateField, root)
            control.date = new Date(2020, 2, 15)
            mouseClick(findChild(control, "calendarButton"))
            tryVerify(function() { return control.popup.opened })
            const selector = control.popup.contentItem.item
            compare(selector.selectedDate.getTime(), new Date(2020, 2, 15).getTime())
            const calendar = findChild(selector, "calendar")
            compare(selector.getCurrentModelIndex(), calendar.model.indexOf(2020, 2))
            PageScreenshot.waitForRendering(control.popup.contentItem)
            verify(PageScreenshot.save(control.popup.contentItem, "date-calendar") !== "")
            keyClick(Qt.Key_Escape)
        }

        // A calendar opened before the field has built it still opens on the field's month.
        function test_calendarOpenedBeforeItIsBuilt() {
            const control = createTemporaryObject(dateField, root)
            control.date = new Date(2019, 10, 5)
            // Neither the popup nor its calendar is made before the first opening.
            compare(control.popup, null)
            mouseClick(findChild(control, "calendarButton"))
            tryVerify(function() { return control.popup.opened })
            tryVerify(function() { return control.popup.contentItem.status === Loader.Ready })
            const selector = control.popup.contentItem.item
            compare(selector.selectedDate.getTime(), new Date(2019, 10, 5).getTime())
            compare(selector.getCurrentModelIndex(), findChild(selector, "calendar").model.indexOf(2019, 10))
            keyClick(Qt.Key_Escape)
        }

        // A year whose shown month lies outside the range brings the month in.
        function test_yearMovesMonthIntoRange() {
            const control = createTemporaryObject(dateField, root)
            control.minimumDate = new Date(2020, 5, 1)
            control.maximumDate = new Date(2022, 2, 31)
            mouseClick(findChild(control, "calendarButton"))
            tryVerify(function() { return control.popup.opened })
            const selector = control.popup.contentItem.item
            selector.selectedDate = new Date(2021, 10, 1)
            selector.setYear(2022)
            compare(findChild(selector, "calendar").currentMonth, 2)
            selector.setYear(2020)
            compare(findChild(selector, "calendar").currentMonth, 5)
            keyClick(Qt.Key_Escape)
        }

        function test_dateDialog_data() {
            return [
                { tag: "complete date", keys: "3/5/2024", readOnly: false, emitted: 1, closed: true },
                { tag: "empty", keys: "", readOnly: false, emitted: 0, closed: false },
            ]
        }

        function test_dateDialog(data) {
            const dialog = createTemporaryObject(dateDialog, root)
            acceptedSpy.target = dialog
            acceptedSpy.clear()
            dialog.open()
            tryVerify(function() { return dialog.opened })
            const field = findChild(dialog.contentItem, "dialogDateField")
            field.textField.forceActiveFocus()
            for (const key of data.keys)
                keyClick(key)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", !data.closed)
            compare(acceptedSpy.count, data.emitted)
            if (data.emitted)
                compare(acceptedSpy.signalArguments[0][0].getTime(), new Date(2024, 2, 5).getTime())
            dialog.close()
        }

        function test_highlightTint_data() {
            return [
                { tag: "no colour", color: "", visible: false },
                { tag: "red", color: "Red", visible: true },
            ]
        }

        function test_highlightTint(data) {
            highlightModel.expiry.color = data.color
            highlightModel.expiry.date = new Date(2024, 0, 5)
            const field = createTemporaryObject(highlightField, root, { "model": highlightModel, "colorProperty": "expiry" })
            compare(field.text, "1/5/2024")
            const tint = findChild(field, "highlightTint")
            compare(tint.visible, data.visible)
            compare(tint.opacity, 0.4)
        }

        QtObject {
            id: highlightModel

            property QtObject expiry: QtObject {
                property date date
                property string color
                function setHighlightEnabled(enabled) {}
            }
        }

        Component {
            id: highlightField

            C.HighlightDateField { width: 200 }
        }

        Component {
            id: dateDialog

            Dialogs.DateDialog {}
        }

        SignalSpy {
            id: acceptedSpy

            signalName: "valueAccepted"
        }

        SignalSpy {
            id: openedSpy

            signalName: "popupOpened"
        }
    }
}
