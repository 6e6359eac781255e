import QtQuick
import QtQuick.Controls
import QtTest
import tms.models 1.0
import tms.test 1.0

// The page-test program prepares the application as the client does, and its
// screenshot helper writes what the window shows.
Item {
    id: root

    width: 200
    height: 100

    ComboBoxListModel {
        id: choices
    }

    Button {
        id: button

        objectName: "button"
        text: "Save"
    }

    TestCase {
        name: "PageSetup"
        when: windowShown

        function test_application() {
            compare(Qt.application.name, "Velquor TMS")
            compare(Qt.locale().name, "en_US")
            compare(Qt.application.font.pixelSize, 11)
            choices.addItem("One", 1)
            compare(choices.rowCount(), 1)
        }

        function test_screenshot() {
            PageScreenshot.waitForRendering(button)
            verify(PageScreenshot.save(button, "page-setup").endsWith("/tst_pagesetup/page-setup.png"))
            compare(PageScreenshot.save(button, "../outside"), "")
        }
    }
}
