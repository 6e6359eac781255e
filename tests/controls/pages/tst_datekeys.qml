import QtQuick
import QtTest
import tms.test 1.0
import tms.validators 1.0 as Validators
import "qrc:/qml/components" as C

// The date field's keystrokes with the company's clock fixed at 21:00 on
// 31 December 2024 in Chicago (03:00 UTC on 1 January 2025): today, the year
// filled in and the today shortcuts are the company's, whatever day the
// computer's own zone has reached (Tokyo is at noon on 1 January). The test
// program runs this document under TZ=America/Chicago and TZ=Asia/Tokyo too.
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
        name: "DateKeys"
        when: windowShown

        function initTestCase() {
            verify(TestClock.fix("2025-01-01T03:00:00Z", "America/Chicago"))
        }

        function cleanupTestCase() {
            TestClock.release()
        }

        function init() {
            record.day = undefined
            record.writes = 0
        }

        function typed(control, keys) {
            control.textField.forceActiveFocus()
            for (const key of keys)
                keyClick(key)
        }

        function field(data) {
            const properties = { "bindingTarget": record, "bindingProperty": "day", "autoFillYear": !!data.autoFill }
            if (data.dateTime)
                properties.type = Validators.DateTimeValidator.DateTime
            const control = createTemporaryObject(dateField, root, properties)
            if (data.maximum)
                control.maximumDate = data.maximum
            return control
        }

        function day(value) {
            return value instanceof Date && !isNaN(value.getTime()) ? Qt.formatDateTime(value, "yyyy-MM-dd hh:mm") : ""
        }

        // What the text shows while typing, and the date bound at that moment.
        function test_typing_data() {
            return [
                { tag: "month then slash", keys: "12", text: "12/", bound: "" },
                { tag: "month and day", keys: "1231", text: "12/31/", bound: "" },
                { tag: "the company's year filled in", keys: "1/5", autoFill: true, text: "1/5/2024",
                  bound: "2024-01-05 00:00" },
                { tag: "in the company's December, January is next year's", keys: "0105", autoFill: true,
                  text: "1/5/2025", bound: "2025-01-05 00:00" },
                { tag: "T and a blank: the company's today", keys: "T ", text: "12/31/2024", bound: "2024-12-31 00:00" },
                { tag: "a day after the company's today refused", keys: "1/1/2025", maximum: new Date(2024, 11, 31),
                  text: "1/1/202", bound: "" },
                { tag: "the company's today allowed", keys: "12/31/2024", maximum: new Date(2024, 11, 31),
                  text: "12/31/2024", bound: "2024-12-31 00:00" },
                { tag: "date and time: year and blank", keys: "1/5", autoFill: true, dateTime: true,
                  text: "1/5/2024 ", bound: "" },
                { tag: "date and time: hour and colon", keys: "1/59", autoFill: true, dateTime: true,
                  text: "1/5/2024 9:", bound: "" },
            ]
        }

        function test_typing(data) {
            const control = field(data)
            typed(control, data.keys)
            compare(control.text, data.text)
            compare(day(record.day), data.bound)
        }

        // What leaving the field makes of the typed text, and the date bound.
        function test_leaving_data() {
            return [
                { tag: "T is the company's today", keys: "T", text: "12/31/2024", bound: "2024-12-31 00:00" },
                { tag: "T-1", keys: "T-1", text: "12/30/2024", bound: "2024-12-30 00:00" },
                { tag: "t30 crosses into the company's next year", keys: "t30", text: "1/30/2025", bound: "2025-01-30 00:00" },
                { tag: "month and day get the company's year", keys: "3/7/", text: "3/7/2024", bound: "2024-03-07 00:00" },
                { tag: "two-digit year", keys: "1/5/24", text: "1/5/2024", bound: "2024-01-05 00:00" },
                { tag: "old two-digit year", keys: "1/5/55", text: "1/5/1955", bound: "1955-01-05 00:00" },
                { tag: "three-digit year emptied", keys: "1/5/202", text: "", bound: "" },
                { tag: "no such day emptied", keys: "2/30/2024", text: "", bound: "" },
                { tag: "date and time without a time", keys: "1/5/2024", dateTime: true, text: "1/5/2024 0:00",
                  bound: "2024-01-05 00:00" },
                { tag: "date and time with half an hour emptied", keys: "1/5/2024 9:", dateTime: true, text: "", bound: "" },
                { tag: "date and time T", keys: "T", dateTime: true, text: "12/31/2024 0:00", bound: "2024-12-31 00:00" },
            ]
        }

        function test_leaving(data) {
            const control = field(data)
            typed(control, data.keys)
            control.textField.focus = false
            compare(control.text, data.text)
            compare(day(record.day), data.bound)
            compare(day(control.date), data.bound)
        }

        // A stored day handed over as midnight UTC shows as its own calendar day in
        // every zone and is not written back.
        function test_storedDayInThisZone() {
            record.day = new Date(Date.UTC(2022, 4, 6))
            record.writes = 0
            const control = createTemporaryObject(dateField, root, { "bindingTarget": record, "bindingProperty": "day" })
            compare(control.text, "5/6/2022")
            compare(control.isoDateString, "2022-05-06")
            compare(record.writes, 0)
        }
    }
}
