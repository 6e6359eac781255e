import QtQuick
import QtTest
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C

// The send-time control over its model: the send switch or the label (its name and ":"), the
// moment each choice stands for, and the custom moment preset 20 minutes ahead of
// the server's now, which refuses earlier moments.
Item {
    id: root

    width: 400
    height: 200

    Component {
        id: itemComponent

        C.ScheduleSendItem {
            width: 380
            model: ScheduleSendModel {}
        }
    }

    TestCase {
        name: "ScheduleSendItem"
        when: windowShown

        function make(properties) {
            const item = createTemporaryObject(itemComponent, root, properties || {})
            verify(item !== null)
            return item
        }

        function minutesFromNow(date) {
            return (date.getTime() - DateHelper.currentServerDateTime().getTime()) / 60000
        }

        function test_sendSwitch_data() {
            return [
                { tag: "check box", showSendCheckBox: true, send: false, enabled: false },
                { tag: "check box on", showSendCheckBox: true, send: true, enabled: true },
                { tag: "label", showSendCheckBox: false, send: false, enabled: true },
            ]
        }

        function test_sendSwitch(data) {
            const item = make({ "showSendCheckBox": data.showSendCheckBox, "sendName": "Send settlement" })
            item.model.send = data.send
            const box = findChild(item, "sendCheckBox")
            const label = findChild(item, "sendLabel")
            compare(box.visible, data.showSendCheckBox)
            compare(label.visible, !data.showSendCheckBox)
            compare(label.text, "Send settlement:")
            compare(box.text, "Send settlement")
            compare(box.checked, data.send)
            compare(item.sendTimeBox.enabled, data.enabled)
            if (data.showSendCheckBox) {
                box.checked = !data.send
                compare(item.model.send, !data.send)
            }
        }

        // Each choice becomes the model's send time, and the field shows its moment.
        function test_choices_data() {
            return [
                { tag: "immediately", index: 0, custom: false },
                { tag: "tomorrow", index: 1, custom: false },
                { tag: "day after tomorrow", index: 2, custom: false },
                { tag: "next day", index: 3, custom: false },
                { tag: "custom", index: 4, custom: true },
            ]
        }

        function test_choices(data) {
            const item = make({ "showSendCheckBox": false })
            item.sendTimeBox.currentIndex = data.index
            compare(item.model.sendTime, data.index)
            const field = item.dateField
            compare(field.enabled, data.custom)
            compare(field.mandatory, data.custom)
            const expected = item.model.getSendDate(data.index)
            if (data.index === 0) {
                compare(field.text, "")
            } else if (data.custom) {
                const minutes = minutesFromNow(field.date)
                verify(minutes > 19 && minutes <= 20.1, minutes)
                compare(field.date.getTime(), item.model.sendCustomDate.getTime())
            } else {
                compare(field.date.getTime(), expected.getTime())
                compare(field.date.getHours(), 8)
            }
        }

        // A custom moment before the server's now is refused, a later one kept; a
        // stored moment that has passed is preset afresh.
        function test_customMoment() {
            const item = make({ "showSendCheckBox": false })
            item.model.sendCustomDate = new Date(DateHelper.currentServerDateTime().getTime() - 3600 * 1000)
            item.sendTimeBox.currentIndex = 4
            const preset = item.model.sendCustomDate
            verify(minutesFromNow(preset) > 19, minutesFromNow(preset))
            const field = item.dateField
            field.date = new Date(DateHelper.currentServerDateTime().getTime() - 10 * 60 * 1000)
            compare(item.model.sendCustomDate.getTime(), preset.getTime())
            compare(field.date.getTime(), preset.getTime())
            const later = new Date(DateHelper.currentServerDateTime().getTime() + 2 * 3600 * 1000)
            field.date = later
            compare(item.model.sendCustomDate.getTime(), later.getTime())
            compare(item.model.getSendDate(4).getMinutes(), later.getMinutes())
            // Back to a named choice and to Custom again: the kept moment stays.
            item.sendTimeBox.currentIndex = 1
            item.sendTimeBox.currentIndex = 4
            compare(field.date.getTime(), later.getTime())
        }
    }
}
