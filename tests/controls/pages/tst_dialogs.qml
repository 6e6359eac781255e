import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import QtTest
import tms.test 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs

// The generic dialogs: scrolling, the search dialog's reset and description,
// upload counting, the delete title and the export notice.
Item {
    id: root

    property string analyticsName: "Companies"
    property string tabAnalyticsName

    width: 800
    height: 600

    // A filter control as the search dialog sees it: it reports its clear() calls.
    component FakeControl: Item {
        property int cleared: 0
        property string text
        function clear() {
            ++cleared
            text = ""
        }
    }

    component FakeChoice: FakeControl {
        property int currentIndex: 0
        property string currentText
    }

    component FakeDate: FakeControl {
        property var date
    }

    component FakeMoney: FakeControl {
        property string prefix: "$"
        property real money: NaN
    }

    Dialogs.SearchDialog {
        id: search

        width: 300
        height: 200

        ColumnLayout {
            id: searchLayout

            Controls.Label { text: "Name" }
            FakeControl { id: name; text: "Acme & <Sons>" }
            Controls.Label { text: "Heading" }
            Controls.Label { text: "Status" }
            FakeChoice { id: status; currentIndex: 2; currentText: "Active" }
            Controls.Label { text: "Type" }
            FakeChoice { id: firstEntry; currentIndex: 0; currentText: " " }
            Controls.Label { text: "Date" }
            FakeDate { id: badDate; date: new Date(NaN); text: "" }
            Controls.Label { text: "Amount" }
            FakeMoney { id: money; text: "$" }
            Controls.Label { text: "Weight" }
            FakeControl { id: weight; property string prefix: "lb"; text: "lb 40" }
            Controls.Label { text: "Disabled" }
            FakeControl { id: disabledField; enabled: false; text: "keep" }
            Controls.Label { text: "Hidden" }
            Item {
                visible: false
                FakeControl { id: hiddenField; text: "keep" }
            }
            Item {
                FakeDate { id: goodDate; date: new Date(2024, 0, 5); text: "1/5/2024" }
            }
        }
    }

    Dialogs.ScrollableDialog {
        id: scrollable

        width: 300
        height: 200

        Column {
            Repeater {
                model: 30
                Controls.Label { text: "Line " + index }
            }
        }
    }

    Dialogs.ScrollableDialog {
        id: shortDialog

        width: 250
        height: 200

        Controls.Label { text: "One line" }
    }

    Dialogs.UploadFilesProgressDialog {
        id: upload
    }

    Item {
        id: tabPage

        property string analyticsName: "Driver"
        property string tabAnalyticsName: "Comments"

        Dialogs.DeleteDialog {
            id: tabDelete
        }
    }

    Dialogs.DeleteDialog {
        id: pageDelete
    }

    Dialogs.ExportedFileDialog {
        id: exported

        path: "/home/dispatch/Orders.xlsx"
    }

    Dialogs.MessageDialog {
        id: message

        title: "Finished with errors"
        detailedText: "a.pdf: Can not open file\nb.pdf: File size must be less than 25 Mb!"
    }

    Dialogs.ProgressDialog {
        id: progress

        title: "Processing..."
        messageText: "Exporting orders"
        to: 10
        value: 4
    }

    SignalSpy {
        id: finished

        target: upload
        signalName: "finish"
    }

    TestCase {
        name: "Dialogs"
        when: windowShown

        function test_scrollable() {
            compare(shortDialog.preferedWidth, 250)
            shortDialog.open()
            shortDialog.scrollToBottom()
            compare(shortDialog.contentItem.contentY, 0)
            shortDialog.close()
            scrollable.open()
            tryCompare(scrollable, "opened", true)
            scrollable.scrollToBottom()
            verify(scrollable.contentItem.contentY > 0)
            compare(scrollable.contentItem.contentY, scrollable.contentItem.contentHeight - scrollable.contentItem.height)
            scrollable.close()
        }

        // Reset is pressed in the open dialog: hidden controls are left alone.
        function test_searchReset() {
            search.open()
            tryCompare(search, "opened", true)
            search.filter = "{\"name\":1}"
            search.resetFilter(searchLayout)
            compare(search.filter, "")
            compare(name.cleared, 1)
            compare(status.cleared, 1)
            compare(firstEntry.cleared, 0)
            compare(badDate.cleared, 0)
            compare(goodDate.cleared, 1)
            compare(disabledField.cleared, 0)
            compare(hiddenField.cleared, 0)
            search.close()
            tryCompare(search, "visible", false)
        }

        function test_filterLog() {
            name.text = "Acme & <Sons>"
            status.currentText = "Active"
            status.currentIndex = 2
            money.text = "$"
            search.updateFilterLog(searchLayout)
            compare(search.filterLogText,
                    "<b>Name</b> = 'Acme &amp; &lt;Sons&gt;' And <b>Status</b> = 'Active' And <b>Disabled</b> = 'keep'")
            money.text = "$12.50"
            search.updateFilterLog(searchLayout)
            verify(search.filterLogText.indexOf(" And <b>Amount</b> = '$12.50' And ") > 0)
        }

        function test_uploadCount() {
            upload.to = 3
            upload.value = 0
            upload.errors = []
            finished.clear()
            upload.open()
            tryCompare(upload, "opened", true)
            verify(upload.messageText.indexOf("Uploading files 1 out of 3") >= 0)
            upload.value = 1
            verify(upload.messageText.indexOf("Uploading files 1 out of 3") >= 0)
            upload.errors = upload.errors.concat(["b.pdf: Can not open file"])
            upload.value = 2
            verify(upload.messageText.indexOf("Uploading files 2 out of 3") >= 0)
            compare(upload.visible, true)
            upload.value = 3
            compare(finished.count, 1)
            compare(finished.signalArguments[0][0], ["b.pdf: Can not open file"])
            compare(upload.errors, [])
            tryCompare(upload, "visible", false)
        }

        function test_uploadOfNothing() {
            upload.value = 0
            upload.to = 0
            finished.clear()
            upload.open()
            tryCompare(upload, "opened", true)
            verify(upload.messageText.indexOf("Uploading files 0 out of 0") >= 0)
            compare(finished.count, 0)
            upload.close()
        }

        function test_deleteTitle_data() {
            return [
                { tag: "item name", dialog: "page", name: "Load 77", remove: false, title: "Load 77" },
                { tag: "tab name in singular", dialog: "tab", name: "", remove: false, title: "Comment" },
                { tag: "page name in singular", dialog: "page", name: "", remove: true, title: "Company" },
            ]
        }

        function test_deleteTitle(data) {
            const dialog = data.dialog === "tab" ? tabDelete : pageDelete
            dialog.itemName = data.name
            dialog.sendUpdateAnalyticsAction = data.remove
            compare(dialog.itemTitle(dialog.page()), data.title)
            compare(dialog.title, data.remove ? "Do you want to remove the selected item(s)?"
                                              : "Do you want to delete the selected item(s)?")
        }

        SignalSpy {
            id: opened

            target: exported
            signalName: "openFile"
        }

        SignalSpy {
            id: folder

            target: exported
            signalName: "showFolder"
        }

        function test_exportedFile() {
            exported.open()
            tryCompare(exported, "opened", true)
            compare(findChild(exported.contentItem, "savedPath").text, "File saved to /home/dispatch/Orders.xlsx")
            PageScreenshot.save(exported.contentItem, "exported-file-dialog")
            mouseClick(findChild(exported.footer, "openFileButton"))
            mouseClick(findChild(exported.footer, "showFolderButton"))
            compare(opened.signalArguments[0][0], "/home/dispatch/Orders.xlsx")
            compare(folder.count, 1)
            compare(exported.visible, true)
            exported.close()
        }

        function test_screenshots_data() {
            return [
                { tag: "message-dialog", dialog: message },
                { tag: "progress-dialog", dialog: progress },
                { tag: "upload-dialog", dialog: upload },
                { tag: "delete-dialog", dialog: pageDelete },
                { tag: "search-dialog", dialog: search },
            ]
        }

        function test_screenshots(data) {
            if (data.dialog === upload) {
                upload.to = 3
                upload.value = 0
            }
            data.dialog.open()
            tryCompare(data.dialog, "opened", true)
            PageScreenshot.waitForRendering(data.dialog.contentItem)
            verify(PageScreenshot.save(data.dialog.contentItem, data.tag) !== "")
            data.dialog.close()
            tryCompare(data.dialog, "visible", false)
        }
    }
}
