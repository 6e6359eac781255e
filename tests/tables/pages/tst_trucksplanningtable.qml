import QtQuick
import QtTest
import tms.test 1.0
import "qrc:/qml/components/table" as T

// The trucks planning list in the table control over the stand-in: the week's day
// columns dated in their headers, the trucks' rows, no warnings.
Item {
    id: root

    width: 1280
    height: 600

    Component {
        id: controlComponent

        T.TableViewControl {
            width: root.width
            height: root.height
            pagerEnabled: true
        }
    }

    SignalSpy {
        id: finishedSpy

        signalName: "loadingFinished"
    }

    TestCase {
        name: "TrucksPlanningTable"
        when: windowShown

        function headerCell(control, column) {
            const children = control.headerTable.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].column === column && children[i].title !== undefined)
                    return children[i]
            }
            return null
        }

        function test_scheduleView() {
            failOnWarning(/.*/)
            const model = TableStandIn.table("trucks_planning")
            verify(model !== null)
            verify(!model.calendarEnabled)
            const control = createTemporaryObject(controlComponent, root, { "model": model })
            finishedSpy.target = control
            control.load()
            tryVerify(function() { return finishedSpy.count > 0 }, 10000)
            wait(0)
            verify(model.rowCount() > 0)
            const monday = control.columnIndex("monday")
            verify(monday >= 0)
            compare(control.columnIndex("nextMonday"), monday + 7)
            // "Monday", a line break and the date of this week's Monday.
            const title = model.headerData(monday, Qt.Horizontal)
            verify(/^Monday\n\d{1,2}\/\d{1,2}\/\d\d$/.test(title), title)
            verify(headerCell(control, monday) !== null)
            compare(model.daysModel.rowCount(), 8)
            verify(PageScreenshot.save(control, "trucks-planning-schedule") !== "")
        }
    }
}
