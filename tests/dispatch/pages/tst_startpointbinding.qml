import QtQuick
import QtTest
import tms.controllers 1.0
import tms.test 1.0

// The start point finder's busy flag as a page binds it: a bound busy flag holds
// look-ups off, and a write replaces the binding.
Item {
    id: root

    property bool pageBusy: false

    TruckStartPointFinder {
        id: finder

        processing: root.pageBusy
    }

    TestCase {
        name: "StartPointBinding"
        when: windowShown

        function test_boundProcessing() {
            const asked = PageStandIn.requests("trucks/1/start-point", "GET")
            root.pageBusy = true
            verify(finder.processing)
            finder.findTruckStartPoint("1", "0", new Date())
            wait(0)
            compare(PageStandIn.requests("trucks/1/start-point", "GET"), asked)
            // Written once, the flag no longer follows the page.
            finder.processing = false
            root.pageBusy = false
            root.pageBusy = true
            verify(!finder.processing)
        }
    }
}
