import QtQuick
import QtTest
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/components/locations" as Locations

// The open-hours card over a location's hours model: its fixed height, the rows
// and "Copy to all" following the open days, times typed and copied, a read-only
// card, and which time fields it flags.
Item {
    id: root

    width: 500
    height: 500

    Component {
        id: cardComponent

        Locations.OpenHoursCard {
            width: 420
        }
    }

    // Owns the location model each case makes.
    Component {
        id: holderComponent

        Item {}
    }

    TestCase {
        name: "OpenHoursCard"
        when: windowShown

        function makeCard(readOnly) {
            const holder = createTemporaryObject(holderComponent, root)
            const location = EditFactory.model("locations", holder)
            verify(location !== null)
            const card = createTemporaryObject(cardComponent, root, {model: location.openHoursModel,
                                                                   readOnly: readOnly === true})
            verify(card !== null)
            PageScreenshot.waitForRendering(card)
            return card
        }

        function child(card, name) {
            const found = findChild(card, name)
            verify(found !== null, name)
            return found
        }

        function shownRows(card) {
            const rows = []
            for (let row = 0; row < 7; ++row) {
                if (child(card, "hoursRow" + row).visible)
                    rows.push(row)
            }
            return rows
        }

        // Types into a time field as a user does; rows laid out afresh first.
        function typeTime(card, name, text) {
            PageScreenshot.waitForRendering(card)
            const field = child(card, name).textField
            mouseClick(field)
            tryVerify(function() { return field.activeFocus }, 5000, "focus in " + name)
            field.selectAll()
            for (const key of text)
                keyClick(key)
            keyClick(Qt.Key_Tab)
            return field
        }

        function test_heightStays_data() {
            return [{tag: "no open day", days: []}, {tag: "every day", days: [0, 1, 2, 3, 4, 5, 6]}]
        }

        function test_heightStays(data) {
            const card = makeCard()
            for (const day of data.days)
                mouseClick(child(card, "dayButton" + day))
            compare(card.model.selectedCount, data.days.length)
            compare(card.implicitHeight, 393)
            compare(card.height, 393)
            compare(shownRows(card), data.days)
            compare(child(card, "hoursArea").height, 7 * 44)
            for (let day = 0; day < 7; ++day) {
                const button = child(card, "dayButton" + day)
                compare([button.width, button.height, button.radius], [36, 32, 7])
                compare(String(button.color), data.days.indexOf(day) >= 0 ? "#34459a" : "#ffffff")
            }
            PageScreenshot.waitForRendering(card)
            PageScreenshot.save(card, "open-hours-" + data.days.length + "-days")
        }

        // Wednesday, then Monday: two rows, Monday above, and "Copy to all" moves to Monday.
        function test_copyFollowsFirstOpenDay() {
            const card = makeCard()
            mouseClick(child(card, "dayButton3"))
            compare(card.model.firstSelectedRow, 3)
            verify(child(card, "copyContent3").visible)
            mouseClick(child(card, "dayButton1"))
            compare(shownRows(card), [1, 3])
            PageScreenshot.waitForRendering(card)
            verify(child(card, "hoursRow1").y < child(card, "hoursRow3").y)
            compare(card.model.firstSelectedRow, 1)
            verify(child(card, "copyContent1").visible)
            verify(!child(card, "copyContent3").visible)
            // A click on Wednesday's empty cell copies nothing.
            typeTime(card, "openTime1", "9:30")
            mouseClick(child(card, "copyCell3"))
            compare(child(card, "openTime3").timeValue, "")
        }

        // Monday to Friday 08:00-17:00: typed on Monday and copied to the other days.
        function test_copyToAll() {
            const card = makeCard()
            for (let day = 1; day <= 5; ++day)
                mouseClick(child(card, "dayButton" + day))
            const open = typeTime(card, "openTime1", "8:00")
            compare(open.text, "08:00")
            typeTime(card, "closeTime1", "17:00")
            mouseClick(child(card, "copyCell1"))
            compare(card.model.valid, true)
            for (let day = 1; day <= 5; ++day) {
                compare(child(card, "openTime" + day).timeValue, "08:00")
                compare(child(card, "closeTime" + day).timeValue, "17:00")
            }
            compare(child(card, "openTime0").timeValue, "")
            // A day switched off keeps its times for when it opens again.
            mouseClick(child(card, "dayButton3"))
            compare(shownRows(card), [1, 2, 4, 5])
            mouseClick(child(card, "dayButton3"))
            compare(child(card, "closeTime3").timeValue, "17:00")
            // Clearing a field hands the empty text over.
            const cleared = child(card, "closeTime5").textField
            mouseClick(cleared)
            cleared.selectAll()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Tab)
            compare(child(card, "closeTime5").timeValue, "")
            compare(card.model.valid, false)
            PageScreenshot.waitForRendering(card)
            PageScreenshot.save(card, "open-hours-weekdays")
        }

        // Typed text that is no time never reaches the model: keys the field's rule
        // refuses do not appear, and an unfinished time stays in the field as not
        // acceptable (the editor refuses to save it).
        function test_badTimes_data() {
            return [
                {tag: "7:5", keys: "7:5", shown: "7:5", stored: "", acceptable: false},
                {tag: "24:00, the 4 refused", keys: "24:00", shown: "02:00", stored: "02:00", acceptable: true},
                {tag: "ab:cd, all refused", keys: "ab:cd", shown: "", stored: "", acceptable: true},
            ]
        }

        function test_badTimes(data) {
            const card = makeCard()
            mouseClick(child(card, "dayButton2"))
            const field = typeTime(card, "openTime2", data.keys)
            compare(field.text, data.shown)
            compare(child(card, "openTime2").timeValue, data.stored)
            compare(field.acceptableInput, data.acceptable)
            compare(card.model.valid, false)
        }

        function test_readOnly() {
            const card = makeCard(true)
            const monday = child(card, "dayButton1")
            mouseMove(monday, 10, 10)
            mouseClick(monday)
            compare(card.model.selectedCount, 0)
            // No clicks, hence no pointing hand and no day name tip.
            compare(child(card, "dayArea1").enabled, false)
            // Hours of a stored location show, and neither "Copy to all" nor the fields change them.
            card.model.toggleDay(1)
            card.model.toggleDay(2)
            card.model.setOpenTime(1, "08:00")
            card.model.setCloseTime(1, "17:00")
            verify(child(card, "copyContent1").visible)
            mouseClick(child(card, "copyCell1"))
            compare(child(card, "openTime2").timeValue, "")
            compare(child(card, "copyArea1").cursorShape, Qt.ArrowCursor)
            verify(child(card, "openTime1").textField.readOnly)
            PageScreenshot.waitForRendering(card)
            PageScreenshot.save(card, "open-hours-read-only")
        }

        function test_timeFieldValid_data() {
            return [
                {tag: "09:00 to nothing", open: "09:00", close: "", openFlagged: false, closeFlagged: true},
                {tag: "17:00 to 08:00", open: "17:00", close: "08:00", openFlagged: true, closeFlagged: true},
                {tag: "no times", open: "", close: "", openFlagged: false, closeFlagged: false},
                {tag: "a valid day", open: "08:00", close: "17:00", openFlagged: false, closeFlagged: false},
                {tag: "malformed opening", open: "8", close: "17:00", openFlagged: true, closeFlagged: false},
            ]
        }

        function test_timeFieldValid(data) {
            const card = makeCard()
            card.model.toggleDay(4)
            card.model.setOpenTime(4, data.open)
            card.model.setCloseTime(4, data.close)
            compare(child(card, "openTime4").modelValidationPassed, !data.openFlagged)
            compare(child(card, "closeTime4").modelValidationPassed, !data.closeFlagged)
            // A closed day flags nothing.
            card.model.toggleDay(4)
            compare(child(card, "openTime4").modelValidationPassed, true)
            compare(child(card, "closeTime4").modelValidationPassed, true)
        }

        function test_isTime_data() {
            return [
                {tag: "two-digit hour", value: "09:30", time: true},
                {tag: "one-digit hour", value: "9:30", time: true},
                {tag: "blanks around", value: " 23:59 ", time: true},
                {tag: "hour 24", value: "24:00", time: false},
                {tag: "one minute digit", value: "7:5", time: false},
                {tag: "letters", value: "ab:cd", time: false},
                {tag: "empty", value: "", time: false},
                {tag: "nothing", value: undefined, time: false},
            ]
        }

        function test_isTime(data) {
            const card = makeCard()
            compare(card.isTime(data.value), data.time)
        }
    }
}
