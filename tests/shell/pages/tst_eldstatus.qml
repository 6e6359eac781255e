import QtQuick
import QtTest
import "qrc:/qml/components" as C

// The ELD status row: what shows for which log and width, and the provider's
// window it opens.
Item {
    id: root

    width: 1300
    height: 200

    QtObject {
        id: log

        property bool hasHOS: true
        property bool hasLocation: true
        property string breakTime: "0:30"
        property string driveTime: "8:15"
        property string shiftTime: "10:00"
        property string cycleTime: "52:00"
        property string status: "Driving"
        property string location: "Des Moines, IA"
        property string error: ""
        property string unitId: "T-104"
        property int asked: 0

        signal loginInfoReceived(string title, string host, string login, string password)

        function retrieveLoginInfo() { ++asked }
    }

    FakeWindowFactory { id: factory }

    Item {
        id: host

        width: 1200
        height: 50

        C.EldLogStatus {
            id: status

            anchors.fill: parent
            windowFactory: factory
        }
    }

    TestCase {
        name: "EldLogStatus"
        when: windowShown

        function init() {
            status.eldLog = log
            status.visibleLocation = false
            status.visibleButtonView = false
            log.hasHOS = true
            log.hasLocation = true
            log.error = ""
            log.unitId = "T-104"
            log.location = "Des Moines, IA"
            host.width = 1200
            factory.reset()
        }

        function shown(name) {
            return findChild(status, name).visible
        }

        function test_nothingWithoutLog() {
            status.eldLog = null
            for (const name of ["eldBreak", "eldStatus", "eldLocation", "eldLocationCaption", "eldError", "eldView"])
                verify(!shown(name), name)
        }

        function test_locationRules_data() {
            return [
                {tag: "no HOS, wide", hos: false, width: 1200, visibleLocation: false, location: "Des Moines, IA", shown: true},
                {tag: "exactly 950", hos: true, width: 950, visibleLocation: false, location: "Des Moines, IA", shown: false},
                {tag: "951", hos: true, width: 951, visibleLocation: false, location: "Des Moines, IA", shown: true},
                {tag: "narrow with own rule", hos: true, width: 600, visibleLocation: true, location: "x".repeat(60), shown: false},
                {tag: "own rule fits", hos: true, width: 600, visibleLocation: true, location: "Ames", shown: true},
            ]
        }

        function test_locationRules(data) {
            log.hasHOS = data.hos
            log.location = data.location
            status.visibleLocation = data.visibleLocation
            host.width = data.width
            compare(shown("eldBreak"), data.hos)
            compare(shown("eldLocation"), data.shown)
            compare(shown("eldLocationCaption"), data.shown)
        }

        function test_viewButton_data() {
            return [
                {tag: "wide", width: 1200, allowed: true, unit: "T-104", shown: true},
                {tag: "exactly 1000", width: 1000, allowed: true, unit: "T-104", shown: false},
                {tag: "no unit", width: 1200, allowed: true, unit: "", shown: false},
                {tag: "not allowed", width: 1200, allowed: false, unit: "T-104", shown: false},
            ]
        }

        function test_viewButton(data) {
            host.width = data.width
            log.unitId = data.unit
            status.visibleButtonView = data.allowed
            compare(shown("eldView"), data.shown)
        }

        function test_errorSign() {
            verify(!shown("eldError"))
            log.error = "Token expired"
            verify(shown("eldError"))
            compare(findChild(status, "eldErrorTip").text, "Token expired")
        }

        function test_opensProvider() {
            status.visibleButtonView = true
            mouseClick(findChild(status, "eldView"))
            compare(log.asked, 1)
            log.loginInfoReceived(" Samsara", "https://eld.example", "fleet", "secret")
            compare(factory.calls.length, 2)
            compare(JSON.parse(factory.calls[0].substring("createWindow RoviloPage ".length)),
                    {"title": "ELD Samsara", "login": "fleet", "password": "secret", "host": "https://eld.example", "unitId": "T-104"})
            compare(factory.calls[1], "showWindow RoviloPage")
            log.loginInfoReceived("Motive", "h", "l", "p")
            compare(factory.calls.length, 4)
            verify(factory.calls[2].indexOf("\"title\":\"ELDMotive\"") > 0)
        }
    }
}
