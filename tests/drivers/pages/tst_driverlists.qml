import QtQuick
import QtQuick.Layouts
import QtTest
import tms.test 1.0
import tms.test.drivers 1.0
import tms.utils 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/table" as Table

// A driver editor made by the edit catalogue, bound to demo driver 1: its time off
// and tickets lists with their tab counters, and a demo truck's hours-of-service
// row through the ELD status row.
Item {
    id: root

    property QtObject driver: null

    width: 1200
    height: 700

    ColumnLayout {
        id: page

        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        C.EldLogStatus {
            id: status

            objectName: "eldStatus"
            Layout.fillWidth: true
            eldLog: root.driver ? root.driver.eldLogModel.eldLog : null
            visibleLocation: true
            visibleButtonView: true
        }
        C.Label {
            objectName: "ptoCaption"
            text: root.driver ? "PTO (" + root.driver.ptoModel.totalCount + ")" : ""
            font.bold: true
        }
        Table.TableViewControl {
            id: ptoTable

            Layout.fillWidth: true
            Layout.preferredHeight: 180
            model: root.driver ? root.driver.ptoModel : null
        }
        C.Label {
            objectName: "ticketsCaption"
            text: root.driver ? "Tickets (" + root.driver.ticketsModel.totalCount + ")" : ""
            font.bold: true
        }
        Table.TableViewControl {
            id: ticketsTable

            Layout.fillWidth: true
            Layout.preferredHeight: 220
            model: root.driver ? root.driver.ticketsModel : null
        }
    }

    SignalSpy {
        id: ptoLoaded

        signalName: "rowsLoaded"
    }
    SignalSpy {
        id: ticketsLoaded

        signalName: "rowsLoaded"
    }
    SignalSpy {
        id: logChanged

        signalName: "eldLogChanged"
    }

    TestCase {
        name: "DriverLists"
        when: windowShown

        function test_driverListsAndHosRow() {
            verify(PageStandIn.ready)
            root.driver = EditFactory.model("drivers", root)
            verify(root.driver !== null)
            verify(String(root.driver).startsWith("DriverModel"), String(root.driver))
            root.driver.itemId = "1"
            compare(root.driver.ptoModel.path, "drivers/1/pto")
            compare(root.driver.ticketsModel.path, "drivers/1/tickets")

            ptoLoaded.target = root.driver.ptoModel
            ticketsLoaded.target = root.driver.ticketsModel
            root.driver.ptoModel.select()
            root.driver.ticketsModel.select()
            ptoLoaded.wait(5000)
            ticketsLoaded.wait(5000)
            tryCompare(root.driver.ptoModel, "totalCount", 2, 5000)
            compare(root.driver.ptoModel.rowCount(), 2)
            tryVerify(() => PageStandIn.requests("drivers/1/counters", "GET") >= 2, 5000)

            // The first demo truck reports through the ELD provider.
            logChanged.target = root.driver.eldLogModel
            DriverPageFixture.loadHosStatus(root.driver.eldLogModel, 1)
            logChanged.wait(5000)
            verify(root.driver.eldLogModel.eldLog !== null)
            compare(root.driver.eldLogModel.eldLog.hasHOS, true)
            tryVerify(() => status.hosShown, 2000)
            verify(root.driver.eldLogModel.eldLog.driveTime !== "")
            wait(200)
            verify(PageScreenshot.save(page, "driver-lists-and-hos") !== "")
        }
    }
}
