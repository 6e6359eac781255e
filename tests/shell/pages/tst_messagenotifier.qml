import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0
import "qrc:/qml/components" as C

// The message strip: colours and sizes by kind, the shared 8-second time, the
// click, its width for short, long and multi-line texts, and markup from a
// server shown as the text it is (no picture fetched).
Item {
    id: root

    width: 600
    height: 400

    Item {
        id: page

        y: 40
        width: 500
        height: 300

        C.MessageNotifier {
            id: strip
        }
    }

    // Fetched after a strip was shown: once its request arrived, the strip's would have too.
    Image {
        id: canary

        cache: false
    }

    SignalSpy {
        id: timerRuns

        target: strip.hideTimer
        signalName: "runningChanged"
    }

    TestCase {
        name: "MessageNotifier"
        when: windowShown

        function init() {
            strip.hideMessage()
            timerRuns.clear()
        }

        function background() {
            return findChild(strip, "messageBackground")
        }

        function test_kinds_data() {
            return [
                { tag: "error", show: "showError", text: "#fdfdfd", back: "#EB5858", size: undefined, pixels: 14 },
                { tag: "message", show: "showMessage", text: "#fdfdfd", back: "green", size: undefined, pixels: 14 },
                { tag: "warning", show: "showWarning", text: "black", back: "yellow", size: undefined, pixels: 14 },
                { tag: "large error", show: "showError", text: "#fdfdfd", back: "#EB5858",
                  size: QBEnabled.TextLarge, pixels: 30 },
                { tag: "normal warning", show: "showWarning", text: "black", back: "yellow",
                  size: QBEnabled.TextNormal, pixels: 14 }
            ]
        }

        function test_kinds(data) {
            strip[data.show]("Saved with a note", data.size)
            verify(strip.visible)
            verify(Qt.colorEqual(strip.color, data.text))
            verify(Qt.colorEqual(background().color, data.back))
            compare(strip.font.pixelSize, data.pixels)
            compare(strip.z, 100)
            compare(strip.opacity, 0.8)
            compare(strip.y, page.y + 5)
            compare(strip.x, (page.width - strip.width) / 2)
            verify(strip.hideTimer.running)
            compare(strip.hideTimer.interval, 8000)
        }

        function test_secondShowKeepsTheFirstTime() {
            strip.showError("Order not saved")
            compare(timerRuns.count, 1)
            strip.showWarning("Driver is off duty")
            // The timer was not restarted: no stop and start in between.
            compare(timerRuns.count, 1)
            compare(strip.text, "Driver is off duty")
            verify(Qt.colorEqual(background().color, "yellow"))
            verify(Qt.colorEqual(strip.color, "black"))
            strip.hideTimer.triggered()
            verify(!strip.visible)
        }

        function test_clickHides() {
            strip.showMessage("Saved")
            mouseClick(strip)
            verify(!strip.visible)
            // The timer keeps running and fires without effect.
            verify(strip.hideTimer.running)
            strip.hideTimer.triggered()
            verify(!strip.visible)
        }

        function test_hideMessageStopsTheTimer() {
            strip.showError("Failed")
            strip.hideMessage()
            verify(!strip.visible)
            verify(!strip.hideTimer.running)
        }

        function test_widths_data() {
            return [
                { tag: "one character", text: "!", square: true },
                { tag: "two characters", text: "OK", square: true },
                { tag: "three characters", text: "Yes", square: false },
                { tag: "one line", text: "Order 1001 was saved", square: false },
                { tag: "line break", text: "First line\nA much longer second line here", square: false }
            ]
        }

        function test_widths(data) {
            strip.showMessage(data.text)
            const lines = data.text.split("\n").length
            verify(strip.height >= 14 + lines * 14, "height " + strip.height)
            if (data.square) {
                compare(strip.width, strip.height)
                return
            }
            const widest = Math.max.apply(null, data.text.split("\n").map(function(line) {
                return measure(line)
            }))
            fuzzyCompare(strip.width, widest + strip.height / 2, 1)
            // One line of text per line of input: nothing wrapped.
            compare(Math.round((strip.height - 14) / lineHeight()), lines)
        }

        function test_longTextIsCappedAndWraps() {
            const text = new Array(60).join("Delivery appointment moved ")
            strip.showError(text)
            compare(strip.width, page.width - 20)
            verify(strip.height > 14 + 2 * lineHeight(), "wraps: " + strip.height)
            verify(strip.height <= 410)

            const endless = new Array(400).join("Delivery appointment moved ")
            strip.showError(endless)
            compare(strip.height, 410)
            compare(strip.width, page.width - 20)
        }

        function test_markupIsShownAsText_data() {
            return [
                { tag: "error", show: "showError" },
                { tag: "warning", show: "showWarning" },
                { tag: "message", show: "showMessage" }
            ]
        }

        function test_markupIsShownAsText(data) {
            verify(TestStandIn.ready)
            const picture = "strip-" + data.tag + ".png"
            const text = "<b>Board refused</b><img src=\"" + TestStandIn.host() + "/" + picture + "\">"
            strip[data.show](text)
            compare(strip.text, text)
            canary.source = TestStandIn.host() + "/canary-" + data.tag + ".png"
            tryVerify(function() { return TestStandIn.requests("canary-" + data.tag + ".png") > 0 }, 5000)
            compare(TestStandIn.requests(picture), 0)
            // Laid out as typed: as wide as the whole markup, up to the page's width.
            fuzzyCompare(strip.width, Math.min(measure(text) + strip.height / 2, page.width - 20), 1)
        }

        function measure(text) {
            metrics.text = text
            return metrics.advanceWidth
        }

        function lineHeight() {
            metrics.text = "Ag"
            return metrics.height
        }

        TextMetrics {
            id: metrics

            font: strip.font
        }
    }
}
