import QtQuick
import QtTest
import tms.enums 1.0
import tms.test 1.0

// The order page's Blind Shipments, Bids, Files and Pictures tabs over the demo orders
// against the stand-in: which controls are shown and usable in which state, what a
// download proposes and writes, what the e-mail page is given, how dropped files are
// uploaded and their failures reported, and the invoice-date question.
Item {
    id: root

    width: 1400
    height: 1000

    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    TestCase {
        name: "OrderPaperTabs"
        when: windowShown

        readonly property int orderView: 29
        readonly property int orderEdit: 31
        readonly property int orderSendEmail: 66
        readonly property int orderFileApprove: 120

        function initTestCase() {
            verify(PageStandIn.ready)
            PageStandIn.applyLoginConfig()
        }

        function init() {
            TestRights.set(4, [])
        }

        function cleanup() {
            TestRights.set(4, [])
        }

        function openOrder(id) {
            verify(frame.status === Component.Ready, frame.errorString())
            const window = createTemporaryObject(frame, root, {name: "orders", title: "Order", width: 1350, height: 980,
                                                                  preferredWidth: 1350, preferredHeight: 980})
            verify(window !== null && window.item !== null)
            window.load(String(id), false)
            tryCompare(window.editModel, "loading", false, 10000)
            compare(window.editModel.errorText(), "")
            return window
        }

        function clickTab(window, name) {
            const elements = window.item.tabPanelModel.data
            for (let i = 0; i < elements.length; ++i) {
                if (elements[i].objectName === name + "TabElement") {
                    window.item.tabPanelModel.click(i)
                    window.item.tabStack.currentIndex = i
                    return
                }
            }
            fail("no tab " + name)
        }

        // The tab's content once its table has loaded its rows.
        function openTab(window, name) {
            clickTab(window, name)
            const tab = window.item[name + "Tab"].table
            verify(tab !== null, name)
            tryVerify(function() { return tab.table.count > 0 }, 10000, name + " rows")
            return tab
        }

        function field(item, name) {
            const found = findChild(item, name)
            verify(found !== null, name)
            return found
        }

        function rowNamed(tab, name) {
            const table = tab.table
            const column = table.columnIndex("name")
            for (let row = 0; row < table.count; ++row) {
                table.currentRow = row
                if (String(table.columnText(column)) === name)
                    return row
            }
            fail("no file " + name)
        }

        function select(tab, row) {
            tab.table.selection.select(row, Qt.NoModifier)
            tab.table.currentRow = row
            compare(tab.table.currentRow, row)
            verify(tab.table.selectedId !== undefined)
        }

        function state(item, name) {
            const control = field(item, name)
            return (control.visible ? "shown" : "hidden") + (control.enabled ? "" : " disabled")
        }

        // The Blind Shipments fields wait for the General tab's lock and their own check box.
        function test_blindShipments_data() {
            return [
                {tag: "unlocked", lock: false, billing: false, box: "shown disabled", fields: false},
                {tag: "locked", lock: true, billing: false, box: "shown", fields: false},
                {tag: "locked and billing", lock: true, billing: true, box: "shown", fields: true},
            ]
        }

        function test_blindShipments(data) {
            const window = openOrder(2)
            const page = window.item
            const tab = page.blindShipmentsTab
            clickTab(window, "blindShipments")
            for (const side of ["pickup", "delivery"]) {
                const block = side === "pickup" ? page.generalTab.pickupBlock : page.generalTab.deliveryBlock
                block.lock.checked = data.lock
                const billing = field(tab, side + "BillingInformation")
                compare(state(tab, side + "BillingInformation"), data.box, side)
                billing.checked = data.billing
                compare(field(tab, side + "BillingFields").enabled, data.fields, side)
                compare(field(tab, side + "BillingAddress").readOnly, true)
            }
            if (data.fields) {
                // Demo order 2 prints other places on its invoice: their addresses fill the boxes.
                tryVerify(function() { return field(tab, "pickupBillingAddress").text !== "" }, 10000)
                verify(field(tab, "deliveryBillingCity").text !== "")
                verify(field(tab, "pickupBillingState").width <= 40)
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "order-blind-shipments")
            }
        }

        // A read-only page's Blind Shipments controls are read-only, also when the tab
        // is first shown after the page became read-only, and usable again after.
        function test_blindShipmentsReadOnly() {
            const window = openOrder(2)
            const page = window.item
            tryCompare(page.generalTab.pickupBlock.lock, "checked", true)
            page.readOnly = true
            clickTab(window, "blindShipments")
            const tab = page.blindShipmentsTab
            compare(field(tab, "pickupBillingInformation").enabled, false)
            compare(field(tab, "pickupBillingLocation").readOnly, true)
            page.readOnly = false
            compare(field(tab, "pickupBillingInformation").enabled, true)
            compare(field(tab, "pickupBillingLocation").readOnly, false)
        }

        // Unlocking a side that prints another place asks first: Yes empties the
        // printed place, No keeps it and the lock.
        function test_blindShipmentsRemoval_data() {
            return [
                {tag: "removed", side: "pickup", accept: true},
                {tag: "kept", side: "delivery", accept: false},
            ]
        }

        function test_blindShipmentsRemoval(data) {
            const window = openOrder(2)
            const order = window.editModel
            const general = window.item.generalTab
            const block = data.side === "pickup" ? general.pickupBlock : general.deliveryBlock
            tryCompare(block.lock, "checked", true)
            const printed = order[data.side + "BillingId"]
            verify(printed !== "" && printed !== order[data.side + "Id"], printed)
            mouseClick(block.lock)
            tryVerify(function() { return block.removalQuestion !== null && block.removalQuestion.opened })
            if (data.accept) {
                block.removalQuestion.accept()
                compare(order[data.side + "BillingId"], "")
                compare(block.lock.checked, false)
            } else {
                block.removalQuestion.reject()
                tryCompare(block.lock, "checked", true)
                compare(order[data.side + "BillingId"], printed)
            }
            tryVerify(function() { return !block.removalQuestion.visible })
        }

        // The bid buttons: hidden past Assigned, Approve and Reject by the selected bid's status.
        function test_bidButtons_data() {
            return [
                {tag: "unassigned", status: Order.Status.Unassigned, shown: true},
                {tag: "assigned", status: Order.Status.Assigned, shown: true},
                {tag: "in progress", status: Order.Status.InProgress, shown: false},
                {tag: "delivered", status: Order.Status.Delivered, shown: false},
            ]
        }

        function test_bidButtons(data) {
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "bids")
            order.status = data.status
            compare(field(tab, "bidsToolbar").visible, data.shown)
            if (!data.shown)
                return
            tab.table.currentRow = -1
            tab.updateBidsButtonsText()
            compare([field(tab, "bidsApprove").enabled, field(tab, "bidsReject").enabled], [false, false])
            // Demo order 2: one bid waiting, one rejected.
            const statuses = {}
            for (let row = 0; row < tab.table.count; ++row) {
                select(tab, row)
                const approvable = order.bidsModel.isApproveEnabled(row)
                const rejectable = order.bidsModel.isRejectEnabled(row)
                compare(field(tab, "bidsApprove").enabled, approvable, "row " + row)
                compare(field(tab, "bidsReject").enabled, rejectable, "row " + row)
                statuses[approvable + "/" + rejectable] = true
            }
            verify(statuses["true/true"], "a bid waiting for an answer")
            verify(statuses["true/false"], "a rejected bid")
            order.approveBidsEnabled = false
            compare(field(tab, "bidsApprove").enabled, false)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-bids")
        }

        // The Files tab's controls by rights, the order's state and the page's read-only state.
        function test_fileControls_data() {
            const all = [orderView, orderEdit, orderSendEmail, orderFileApprove]
            return [
                {tag: "administrator", type: 4, rights: [], status: Order.Status.Assigned, readOnly: false,
                    add: "shown", approve: "shown", edit: "shown", remove: "shown", view: "shown", download: "shown",
                    editText: "Edit"},
                {tag: "viewer", type: 0, rights: [orderView, orderEdit], status: Order.Status.Assigned, readOnly: false,
                    add: "shown", approve: "hidden", edit: "shown", remove: "shown", view: "shown", download: "shown",
                    editText: "Edit"},
                {tag: "void read-only", type: 0, rights: all, status: Order.Status.Void, readOnly: true,
                    add: "shown", approve: "shown", edit: "shown", remove: "shown", view: "shown", download: "shown",
                    editText: "View"},
                {tag: "completed read-only", type: 0, rights: all, status: Order.Status.Completed, readOnly: true,
                    add: "shown disabled", approve: "shown", edit: "shown", remove: "shown disabled", view: "shown",
                    download: "shown", editText: "View"},
            ]
        }

        function test_fileControls(data) {
            TestRights.set(data.type, data.rights)
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "files")
            order.status = data.status
            window.item.readOnly = data.readOnly
            select(tab, 0)
            compare(state(tab, "filesAdd"), data.add)
            compare(state(tab, "filesApprove"), data.approve)
            compare(state(tab, "filesEdit"), data.edit)
            compare(state(tab, "filesDelete"), data.remove)
            compare(state(tab, "filesView"), data.view)
            compare(state(tab, "filesDownload"), data.download)
            compare(field(tab, "filesEdit").text, data.editText)
            // A drop is taken exactly while Add may be used.
            compare(tab.dropArea.dragAccepted, data.add === "shown")
            window.item.readOnly = false
        }

        // Without a selected file only several checked files may be downloaded.
        function test_selectionRules() {
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "files")
            tab.table.currentRow = -1
            compare(field(tab, "filesDownload").enabled, false)
            compare(field(tab, "filesApprove").enabled, false)
            order.filesModel.setChecked(0, true)
            order.filesModel.setChecked(1, true)
            tryCompare(window.item.filesTab, "checkedCount", 2)
            compare(field(tab, "filesDownload").enabled, true)
            order.filesModel.viewEnabled = false
            compare(field(tab, "filesDownload").enabled, false)
            order.filesModel.viewEnabled = true
            order.filesModel.setChecked(0, false)
            order.filesModel.setChecked(1, false)
        }

        // The Approve text follows the selected file's approval, and Generate BOL waits for a save.
        function test_approveTextAndGenerateBOL() {
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "files")
            for (let row = 0; row < tab.table.count; ++row) {
                select(tab, row)
                compare(field(tab, "filesApprove").text, order.isFileApproved(row) ? "Unapprove" : "Approve")
            }
            const bol = field(tab, "filesGenerateBOL")
            compare(bol.visible, order.carrierId !== "" || order.truckId !== "")
            compare(field(bol, "innerButton").enabled, order.generateBOLEnabled)
            window.item.saved = false
            compare(field(bol, "innerButton").enabled, false)
            compare(bol.toolTipText, "Please, save your changes!")
            window.item.saved = true
            compare(bol.toolTipText, order.generateBOLEnabled ? "" : "Please, save your changes!")
            compare(field(tab, "filesGenerateRC").visible, order.carrierId !== "")
        }

        // "Update Document" only on an invoice file of a saved order that is not void; Yes asks for the update.
        function test_updateDocument_data() {
            return [
                {tag: "invoice", file: "Invoice", saved: true, status: Order.Status.Delivered, offered: true},
                {tag: "not an invoice", file: "RC", saved: true, status: Order.Status.Delivered, offered: false},
                {tag: "unsaved", file: "Invoice", saved: false, status: Order.Status.Delivered, offered: false},
                {tag: "void", file: "Invoice", saved: true, status: Order.Status.Void, offered: false},
            ]
        }

        function test_updateDocument(data) {
            // Demo order 3 has its invoice and rate confirmation among its files.
            const window = openOrder(3)
            const order = window.editModel
            const tab = openTab(window, "files")
            const table = tab.table
            const typeColumn = table.columnIndex("fileType")
            verify(typeColumn >= 0)
            let found = -1
            for (let row = 0; row < table.count && found < 0; ++row) {
                select(tab, row)
                if (String(table.columnText(typeColumn)) === data.file)
                    found = row
            }
            verify(found >= 0, "a file of type " + data.file)
            compare(order.updateFileEnabled, data.file === "Invoice")
            order.status = data.status
            window.item.saved = data.saved
            compare(tab.updateDocumentOffered, data.offered)
            if (!data.offered)
                return
            tab.updateDocumentItem.triggered()
            tryCompare(tab.updateDocumentQuestion, "opened", true)
            compare(tab.updateDocumentQuestion.text, "Do you want to update the Invoice Date?")
            compare(tab.updateDocumentQuestion.width, 300)
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-files-update-document")
            const generated = PageStandIn.requests("orders/3/invoice-generate", "POST")
            tab.updateDocumentQuestion.reject()
            tryCompare(tab.updateDocumentQuestion, "opened", false)
            compare(PageStandIn.requests("orders/3/invoice-generate", "POST"), generated)
            tab.updateDocumentItem.triggered()
            tryCompare(tab.updateDocumentQuestion, "opened", true)
            tab.updateDocumentQuestion.accept()
            tryVerify(function() { return PageStandIn.requests("orders/3/invoice-generate", "POST") === generated + 1 },
                      10000)
        }

        // The proposed name: "Order <id>.pdf" for several checked files (one merged document),
        // the one checked file's own name even while another row is selected.
        function test_downloadNames_data() {
            return [
                {tag: "selected file", checked: [], selected: "bill-of-lading.pdf", want: "bill-of-lading.pdf"},
                {tag: "one checked file", checked: ["rate-confirmation.pdf"], selected: "bill-of-lading.pdf",
                    want: "rate-confirmation.pdf"},
                {tag: "two checked files", checked: ["rate-confirmation.pdf", "bill-of-lading.pdf"],
                    selected: "bill-of-lading.pdf", want: "Order 2.pdf"},
            ]
        }

        function test_downloadNames(data) {
            const folder = PageStandIn.answerSaveDialogs()
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "files")
            for (const name of data.checked)
                order.filesModel.setChecked(rowNamed(tab, name), true)
            select(tab, rowNamed(tab, data.selected))
            compare(tab.proposedDownloadName(), data.want)
            const finished = createTemporaryObject(spyComponent, root, {target: order, signalName: "downloadFileFinished"})
            mouseClick(field(tab, "filesDownload"))
            tryCompare(tab.downloadProgress, "opened", true)
            compare(tab.downloadProgress.title, "Downloading files...")
            finished.wait(15000)
            tryCompare(tab.downloadProgress, "opened", false)
            compare(PageStandIn.filesIn(folder), [data.want])
            for (const name of data.checked)
                order.filesModel.setChecked(rowNamed(tab, name), false)
        }

        // View, a double click and Enter show the selected file in the page's viewer,
        // whose next and previous go through the tab's files.
        function test_viewFile_data() {
            return [
                {tag: "photo by View", file: "pod.jpg", how: "button"},
                {tag: "PDF by View", file: "bill-of-lading.pdf", how: "button"},
                {tag: "photo by double click", file: "pod.jpg", how: "double"},
                {tag: "PDF by Enter", file: "rate-confirmation.pdf", how: "enter"},
            ]
        }

        function test_viewFile(data) {
            failOnWarning(/OrderPage\.qml/)
            const window = openOrder(2)
            const tab = openTab(window, "files")
            const table = tab.table
            const column = table.columnIndex("name")
            const row = rowNamed(tab, data.file)
            select(tab, row)
            if (data.how === "button")
                mouseClick(field(tab, "filesView"))
            else if (data.how === "double")
                table.doubleClicked(row)
            else
                table.enterPressed()
            const viewer = window.item.fileViewer
            verify(viewer !== null)
            tryCompare(viewer, "opened", true)
            tryCompare(viewer.viewer, "fileName", data.file, 10000)
            const controller = viewer.viewerController
            compare(controller.currentIndex, row)
            compare(controller.idList.length, table.count)
            compare(controller.idList[row], String(table.selectedId))
            const step = row + 1 < table.count ? 1 : -1
            if (step > 0)
                controller.moveNext()
            else
                controller.movePrev()
            compare(controller.currentIndex, row + step)
            table.currentRow = row + step
            tryCompare(viewer.viewer, "fileName", String(table.columnText(column)), 10000)
            viewer.close()
        }

        // The e-mail page: cleared, subject "Order: <id>", and the selected file attached by the model.
        function test_sendByEmail() {
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "files")
            const send = field(tab, "filesSendEmail")
            compare(send.visible, order.emailFeature)
            select(tab, rowNamed(tab, "bill-of-lading.pdf"))
            compare(send.enabled, true)
            tab.sendByEmail()
            const popup = window.item.sendEmailPopup
            tryCompare(popup, "opened", true)
            const page = popup.page
            compare(page.subject, "Order: 2")
            tryVerify(function() { return page.urls.length + page.attachments.length > 0 }, 10000)
            const names = page.urls.map(function(file) { return file.name })
                    .concat(page.attachments.map(function(file) { return file.name }))
            verify(names.indexOf("bill-of-lading.pdf") >= 0, names.join(", "))
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-files-email")
            popup.close()
        }

        // One dropped file is uploaded approved and opens its editor; three are uploaded
        // unapproved and a failing one ends in "Finished with errors".
        function test_drops_data() {
            return [
                {tag: "one file", files: ["single drop.pdf"], failing: [], approved: true, editor: true},
                {tag: "three files, one unreadable", files: ["first drop.pdf", "second drop.pdf"],
                    failing: ["The file is above the size limit"], approved: false, editor: false},
            ]
        }

        function test_drops(data) {
            const window = openOrder(2)
            const order = window.editModel
            const tab = openTab(window, "files")
            const drop = tab.dropArea
            verify(drop.dragAccepted)
            const before = order.filesModel.totalCount
            drop.filesCount = data.files.length + data.failing.length
            drop.filesUploadStarted()
            compare(tab.uploadProgress.opened, true)
            for (const text of data.failing)
                drop.error(text)
            for (const name of data.files)
                drop.fileDropped(name, PageStandIn.bytes("%PDF-1.4 " + name))
            compare(window.item.filesTab.fileDropped, true)
            tryCompare(drop, "filesCount", 0, 15000)
            tryCompare(tab.uploadProgress, "opened", false)
            compare(tab.errorsDialog.opened, data.failing.length > 0)
            if (data.failing.length > 0) {
                compare(tab.errorsDialog.title, "Finished with errors")
                compare(tab.errorsDialog.detailedText, data.failing.join("\n"))
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "order-files-drop-errors")
                tab.errorsDialog.close()
            }
            const stored = PageStandIn.record("orders/2/files/list?limit=200").items
            for (const name of data.files) {
                const file = stored.find(function(row) { return row.name === name })
                verify(file !== undefined, name)
                compare(file.approved, data.approved, name)
            }
            const popup = window.item.filesPopup
            if (data.editor) {
                tryCompare(popup, "opened", true)
                tryCompare(popup.editor, "loading", false)
                compare(popup.page.editModel.fileName, data.files[0])
                PageScreenshot.waitForRendering(window)
                PageScreenshot.save(window, "order-files-drop-editor")
                popup.close()
            } else {
                compare(popup.opened, false)
            }
            verify(order.filesModel.totalCount >= before)
        }

        // The export progress: the running count, then "Canceling..." with Cancel disabled.
        function test_exportCancel() {
            const window = openOrder(2)
            const page = window.item
            const tab = openTab(window, "files")
            const dialog = tab.exportProgress
            dialog.open()
            compare(dialog.title, "Downloading...")
            compare(dialog.messageText, "Downloading " + page.editModel.filesModel.progressValue + " out of "
                    + page.editModel.filesModel.progressMaximum)
            const cancel = field(dialog.footer, "filesCancelExport")
            compare(cancel.enabled, true)
            mouseClick(cancel)
            compare(page.pageState.canceling, true)
            compare(dialog.title, "Canceling...")
            compare(cancel.enabled, false)
            page.editModel.filesModel.finished()
            compare(page.pageState.canceling, false)
            compare(dialog.opened, false)
        }

        // The photos grid of order 2 and the Files tab as the user sees them.
        function test_screens() {
            const window = openOrder(2)
            openTab(window, "files")
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-files")
            clickTab(window, "pictures")
            const pictures = window.item.picturesTab
            tryVerify(function() { return pictures.item !== null })
            const grid = pictures.item
            tryVerify(function() { return grid.count > 0 }, 10000, "photos of order 2")
            PageScreenshot.waitForRendering(window)
            PageScreenshot.save(window, "order-pictures")
            verify(grid.visible)
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
}
