import QtQuick
import QtQuick.Controls as Controls
import QtTest
import tms.test 1.0
import tms.controllers 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "qrc:/qml/components/tenders" as TenderDialogs

// The EDI Tenders window against the stand-in (buttons and tabs per tab and
// rights, the three roads into the reject dialog, a rejection batch with its
// progress dialog) and the reject and progress dialogs on their own.
Item {
    id: root

    width: 1200
    height: 800

    property Component tendersPage: Qt.createComponent("qrc:/qml/pages/tenders/TendersPage.qml")
    property Component frame: Qt.createComponent("qrc:/qml/EditViewPage.qml")

    Component {
        id: rejectDialogComponent

        TenderDialogs.RejectTenderDialog {
            parent: root
        }
    }

    Component {
        id: processingDialogComponent

        TenderDialogs.ProcessingTendersDialog {
            parent: root
        }
    }

    TestCase {
        name: "TenderPages"
        when: windowShown

        function cleanup() {
            TestRights.set(4, [])
            TestRights.setUserId(42)
            PageStandIn.signInAs("admin@northwind.example", 4, [])
        }

        function makeTender(loadNumber) {
            const id = PageStandIn.create("edi-tenders", {loadNumber: loadNumber, status: "Available", rate: 1500,
                                                          loadedMiles: 600, pickupId: 1, deliveryId: 2})
            verify(id > 0)
            return id
        }

        function openPage() {
            verify(PageStandIn.ready)
            verify(tendersPage.status === Component.Ready, tendersPage.errorString())
            const page = createTemporaryObject(tendersPage, root, {width: root.width, height: root.height})
            verify(page !== null)
            const table = findChild(page, "tenderTable")
            tryVerify(function() { return table.rowCount > 0 && !page.controller.processing }, 10000)
            return page
        }

        // The row of the tender in the shown page; -1 when it is not there.
        function rowOf(page, id) {
            const model = page.tenderModel
            for (let row = 0; row < model.rowCount(); ++row) {
                if (String(model.rowId(row)) === String(id))
                    return row
            }
            return -1
        }

        function test_buttonsPerTabAndRights_data() {
            return [
                {tag: "available, administrator", filter: TenderFilters.Available, rights: null, userId: 42,
                    answer: true, staff: false},
                {tag: "accepted, administrator", filter: TenderFilters.Accepted, rights: null, userId: 42,
                    answer: false, staff: false},
                {tag: "expired, service user", filter: TenderFilters.Expired, rights: null, userId: 0,
                    answer: false, staff: true},
                {tag: "available, without the answer right", filter: TenderFilters.Available, rights: [232],
                    userId: 42, answer: false, staff: false},
            ]
        }

        function test_buttonsPerTabAndRights(data) {
            if (data.rights !== null)
                TestRights.set(1, data.rights)
            TestRights.setUserId(data.userId)
            const page = openPage()
            compare(page.title, "EDI Tenders")
            compare(page.minimumWidth, 700)
            compare(page.minimumHeight, 600)
            const table = findChild(page, "tenderTable")
            table.currentRow = 0
            verify(page.hasSelection)
            const tab = findChild(page, "tab" + ["Available", "Canceled", "Accepted", "Rejected", "Updated",
                                                 "Expired"][data.filter])
            const listed = createTemporaryObject(signalSpy, root, {target: page.tenderModel, signalName: "rowsLoaded"})
            mouseClick(tab)
            compare(page.controller.filter, data.filter)
            if (data.filter !== TenderFilters.Available)
                listed.wait(10000)
            verify(tab.checked)
            compare(findChild(page, "tabUpdated"), null)
            compare(findChild(page, "acceptButton").enabled, data.answer)
            compare(findChild(page, "rejectButton").enabled, data.answer)
            compare(findChild(page, "deleteButton").visible, data.staff)
            compare(findChild(page, "resetButton").visible, data.staff)
            compare(findChild(page, "buttonsTable").enabled, data.rights === null)
            verify(findChild(page, "acceptButton").width <= 110)
            compare(findChild(page, "buttonsTable").width, 150)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tenders-" + data.tag.replace(/[ ,]+/g, "-"))
        }

        // The pager's refresh has the partners send new tenders before listing.
        function test_refreshRetrieves() {
            const page = openPage()
            const before = PageStandIn.requests("edi-tenders/retrieve", "POST")
            const table = findChild(page, "tenderTable")
            verify(table.pager.visible)
            const refresh = findChild(table, "refreshButton")
            verify(refresh !== null)
            verify(refresh.visible && refresh.enabled)
            refresh.clicked()

            tryVerify(function() { return PageStandIn.requests("edi-tenders/retrieve", "POST") === before + 1 }, 10000)
        }

        // The partnership dialog: made on the first "Reset", Ok only with a mark,
        // the same dialog with its marks on the next "Reset".
        function test_resetDialog() {
            TestRights.setUserId(0)
            const page = openPage()
            compare(page.partnershipDialog, null)
            mouseClick(findChild(page, "resetButton"))
            const dialog = page.partnershipDialog
            verify(dialog !== null)
            tryVerify(function() { return dialog.opened })
            compare(dialog.title, "Select partnerships to reset...")
            compare(dialog.standardButtons, Controls.Dialog.Cancel)
            tryVerify(function() { return dialog.model.rowCount() >= 2 }, 10000)
            dialog.model.setData(dialog.model.index(1, 0), true, Qt.UserRole + 2)
            tryCompare(dialog, "standardButtons", Controls.Dialog.Ok | Controls.Dialog.Cancel)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tenders-reset-dialog")
            const before = PageStandIn.requests("edi-tenders/reset", "POST")
            dialog.accept()
            tryVerify(function() { return PageStandIn.requests("edi-tenders/reset", "POST") === before + 1 }, 10000)
            compare(PageStandIn.lastBody("edi-tenders/reset", "POST").ids, dialog.model.checkedValues())
            // The administrator holds no staff claim: the refusal is shown.
            tryVerify(function() { return findChild(page, "pageNotifier").visible }, 10000)
            tryVerify(function() { return !page.controller.processing }, 10000)
            mouseClick(findChild(page, "resetButton"))
            compare(page.partnershipDialog, dialog)
            compare(dialog.model.checkedValues().length, 1)
        }

        // A row's own button, the checked rows in table order, or the current row.
        function test_rejectRoads_data() {
            return [{tag: "row button"}, {tag: "checked rows"}, {tag: "current row"}]
        }

        function test_rejectRoads(data) {
            const ids = [makeTender("RR-1"), makeTender("RR-2"), makeTender("RR-3")]
            const page = openPage()
            const model = page.tenderModel
            page.controller.filter = TenderFilters.Available
            model.select()
            tryVerify(function() { return rowOf(page, ids[2]) >= 0 }, 10000)
            const rows = ids.map(function(id) { return rowOf(page, id) })
            const dialog = findChild(page, "rejectTenderDialog")
            // Two rows checked whatever the road: only the checked road uses them.
            model.setChecked(rows[2], true)
            model.setChecked(rows[0], true)
            if (data.tag === "row button") {
                page.reject(rows[1])
                compare(dialog.tenderId, ids[1])
            } else if (data.tag === "checked rows") {
                page.reject()
                compare(dialog.tenderId, 0)
            } else {
                model.uncheckAll()
                findChild(page, "tenderTable").currentRow = rows[1]
                page.reject()
                compare(dialog.tenderId, ids[1])
            }
            tryVerify(function() { return dialog.opened })
            verify(dialog.applyFirstReasonToAll)
            const queue = page.controller.rejectTenderModel
            const queued = []
            for (let row = 0; row < queue.rowCount(); ++row)
                queued.push(queue.data(queue.index(row, 0), Qt.UserRole + 2))
            if (data.tag === "checked rows") {
                const expected = [[rows[0], "RR-1"], [rows[2], "RR-3"]].sort(function(a, b) { return a[0] - b[0] })
                compare(queued, expected.map(function(pair) { return pair[1] }))
            } else {
                compare(queued, ["RR-2"])
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tenders-reject-" + data.tag.replace(/ /g, "-"))
            dialog.reject()
            tryVerify(function() { return !dialog.visible })
            compare(queue.rowCount(), 0)
        }

        function test_rejectDialogRules() {
            const controller = createTemporaryObject(controllerComponent, root)
            const dialog = createTemporaryObject(rejectDialogComponent, root, {model: controller.rejectTenderModel})
            dialog.model.append(11, "L-11")
            dialog.model.append(12, "L-12")
            dialog.model.append(13, "L-13")
            dialog.open()
            tryVerify(function() { return dialog.opened })
            tryCompare(findChild(dialog.contentItem, "rejectHeader"), "text", "Please choose rejection reasons")
            compare(dialog.width, 500)
            const rows = findChild(dialog.contentItem, "reasonRows")
            tryCompare(rows, "count", 3)
            tryVerify(function() { return findChild(rows, "reason2") !== null })
            const first = findChild(rows, "reason0")
            const second = findChild(rows, "reason1")
            verify(first.enabled)
            verify(!second.enabled)
            verify(findChild(rows, "applyToAll").visible)

            // Ok with nothing chosen names every row, in order.
            findChild(dialog, "rejectOk").clicked()
            compare(findChild(dialog, "rejectNotifier").text,
                    "L-11: Please choose rejection reason\nL-12: Please choose rejection reason\n"
                    + "L-13: Please choose rejection reason")
            verify(dialog.visible)

            const accepted = createTemporaryObject(signalSpy, root, {target: dialog, signalName: "accepted"})
            first.itemId = "MPW"
            for (let row = 0; row < 3; ++row)
                compare(dialog.model.data(dialog.model.index(row, 0), Qt.UserRole + 3), "MPW")
            tryCompare(second, "text", "Middle Position Cannot Handle Unit Assigned because of Width")

            // Unchecked: the others become editable and keep what was copied.
            const apply = findChild(rows, "applyToAll")
            apply.checked = false
            apply.toggled()
            verify(!dialog.applyFirstReasonToAll)
            verify(second.enabled)
            second.itemId = "D02"
            compare(dialog.model.data(dialog.model.index(1, 0), Qt.UserRole + 3), "D02")
            // Typed over after its choice: that row counts as without a reason.
            findChild(rows, "reason2").textField.text = "MP"
            findChild(rows, "reason2").textField.textEdited()
            findChild(dialog, "rejectOk").clicked()
            compare(findChild(dialog, "rejectNotifier").text, "L-13: Please choose rejection reason")
            compare(accepted.count, 0)
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(dialog.contentItem, "reject-dialog-missing")

            // Checked again: the first reason goes over all the others.
            apply.checked = true
            apply.toggled()
            compare(dialog.model.data(dialog.model.index(1, 0), Qt.UserRole + 3), "MPW")
            findChild(dialog, "rejectOk").clicked()
            compare(accepted.count, 1)
        }

        function test_rejectDialogOneRow() {
            const controller = createTemporaryObject(controllerComponent, root)
            const dialog = createTemporaryObject(rejectDialogComponent, root, {model: controller.rejectTenderModel})
            dialog.model.append(11, "L-11")
            dialog.open()
            tryVerify(function() { return dialog.opened })
            compare(findChild(dialog.contentItem, "rejectHeader").text, "Please choose rejection reason")
            const rows = findChild(dialog.contentItem, "reasonRows")
            tryCompare(rows, "count", 1)
            tryVerify(function() { return findChild(rows, "applyToAll") !== null })
            verify(!findChild(rows, "applyToAll").visible)
            verify(dialog.height <= 400)
        }

        function test_processingDialog() {
            const controller = createTemporaryObject(controllerComponent, root)
            const model = controller.processingDialogModel
            const rowsOfBatch = [
                {id: 5, status: ProcessingTenderStatus.Finished, errors: [], warnings: []},
                {id: 6, status: ProcessingTenderStatus.FinishedWithErrors, errors: ["Partner down"], warnings: ["Late"]},
                {id: 7, status: ProcessingTenderStatus.FinishedWithWarnings, errors: [],
                    warnings: ["Late pickup", "No seal"]},
                {id: 8, status: ProcessingTenderStatus.Canceled, errors: [], warnings: []},
                {id: 9, status: ProcessingTenderStatus.Processing, errors: [], warnings: []},
            ]
            for (const entry of rowsOfBatch) {
                model.append(entry.id, "P-" + entry.id)
                const index = model.index(model.rowCount() - 1, 0)
                model.setData(index, entry.status, Qt.UserRole + 3)
                model.setData(index, entry.errors, Qt.UserRole + 4)
                model.setData(index, entry.warnings, Qt.UserRole + 5)
            }
            const dialog = createTemporaryObject(processingDialogComponent, root, {model: model, countFinished: 3})
            const cancels = createTemporaryObject(signalSpy, root, {target: dialog, signalName: "cancelProcessing"})
            dialog.open()
            tryVerify(function() { return dialog.opened })
            compare(dialog.width, 300)
            compare(findChild(dialog, "processingHeader").text, "Processing Tenders 3 out of 5")
            const rows = findChild(dialog.contentItem, "processingRows")
            tryCompare(rows, "count", 5)
            tryVerify(function() { return findChild(rows, "statusImage4") !== null })
            compare(String(findChild(rows, "statusImage0").source), "qrc:/images/verified.png")
            compare(String(findChild(rows, "statusImage1").source), "qrc:/images/unverified.png")
            verify(findChild(rows, "statusImage0").status === Image.Ready)
            verify(findChild(rows, "statusImage1").status === Image.Ready)
            verify(findChild(rows, "canceled3").visible)
            verify(!findChild(rows, "canceled0").visible)
            compare(dialog.statusToolTip(["Partner down"], ["Late"]), "Errors: \nPartner down\nWarnings: \nLate")
            compare(dialog.statusToolTip([], ["Late pickup", "No seal"]), "\nWarnings: \nLate pickup\nNo seal")
            const hover = findChild(rows, "statusHover2")
            hover.entered()
            compare(hover.toolTip.text, "\nWarnings: \nLate pickup\nNo seal")
            verify(hover.toolTip.visible)
            hover.exited()
            verify(!hover.toolTip.visible)
            verify(!findChild(rows, "statusHover0").enabled)
            PageScreenshot.waitForRendering(dialog.contentItem)
            PageScreenshot.save(dialog.contentItem, "processing-dialog")

            // Neither Escape nor a press outside closes it.
            keyClick(Qt.Key_Escape)
            mouseClick(root, 5, 5)
            verify(dialog.visible)
            const cancel = findChild(dialog, "processingCancel")
            cancel.clicked()
            verify(!cancel.enabled)
            compare(cancels.count, 1)
            dialog.cancelButtonVisible = false
            verify(findChild(dialog, "processingOk").visible)
            findChild(dialog, "processingOk").clicked()
            tryVerify(function() { return !dialog.visible })
            dialog.cancelButtonVisible = true
            dialog.open()
            tryVerify(function() { return dialog.opened })
            verify(cancel.enabled)
        }

        // A dispatcher rejects three ticked tenders for "MPW": three ticks, then
        // they are under Rejected; Delete and Reset are not offered.
        function test_rejectBatch() {
            const ids = [makeTender("RB-1"), makeTender("RB-2"), makeTender("RB-3")]
            verify(PageStandIn.signInAs("dispatcher@northwind.example", 1, [232, 233]))
            TestRights.setUserId(7)
            const page = openPage()
            verify(!findChild(page, "deleteButton").visible)
            verify(!findChild(page, "resetButton").visible)
            const model = page.tenderModel
            model.select()
            tryVerify(function() { return rowOf(page, ids[2]) >= 0 }, 10000)
            for (const id of ids)
                model.setChecked(rowOf(page, id), true)
            verify(page.tendersChecked)
            verify(findChild(page, "rejectButton").enabled)
            findChild(page, "rejectButton").clicked()
            const dialog = findChild(page, "rejectTenderDialog")
            tryVerify(function() { return dialog.opened })
            const rows = findChild(dialog.contentItem, "reasonRows")
            tryCompare(rows, "count", 3)
            tryVerify(function() { return findChild(rows, "reason0") !== null })
            findChild(rows, "reason0").itemId = "MPW"
            findChild(dialog, "rejectOk").clicked()

            const progress = findChild(page, "processingDialog")
            tryVerify(function() { return progress.opened }, 10000)
            tryVerify(function() { return !page.controller.processing }, 10000)
            compare(progress.countFinished, 3)
            compare(findChild(progress, "processingHeader").text, "Processing Tenders 3 out of 3")
            verify(findChild(progress, "processingOk").visible)
            const progressRows = findChild(progress.contentItem, "processingRows")
            tryVerify(function() { return findChild(progressRows, "statusImage2") !== null })
            for (let row = 0; row < 3; ++row)
                compare(String(findChild(progressRows, "statusImage" + row).source), "qrc:/images/verified.png")
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tenders-reject-batch")
            findChild(progress, "processingOk").clicked()
            for (const id of ids)
                compare(PageStandIn.record("edi-tenders/" + id).reason, "MPW")
            page.controller.filter = TenderFilters.Rejected
            tryVerify(function() { return rowOf(page, ids[0]) >= 0 }, 10000)
        }

        function openTender(id, width) {
            verify(frame.status === Component.Ready, frame.errorString())
            const page = createTemporaryObject(frame, root, {name: "tenders", title: "Tender", width: width, height: 700})
            verify(page !== null && page.item !== null)
            page.load(String(id))
            tryCompare(page.editModel, "loading", false, 10000)
            tryCompare(page.editModel, "loadNumber", "TP-1", 10000)
            return page
        }

        // The left area in one column up to 800 px, in two above, and back.
        function test_tenderPageColumns() {
            const id = makeTender("TP-1")
            const page = openTender(id, 1560)
            const left = findChild(page.item, "leftArea")
            const leftColumn = findChild(page.item, "leftColumn")
            const rightColumn = findChild(page.item, "rightColumn")
            const names = function(column) {
                const found = []
                for (let i = 0; i < column.children.length; ++i)
                    found.push(column.children[i].objectName)
                return found
            }
            tryVerify(function() { return left.width > 0 && left.width <= 800 })
            compare(names(leftColumn), ["offerSection", "statusSection", "shipperSection", "consigneeSection",
                                        "financialsSection", "loadSection", "billingSection", "notesSection"])
            verify(!rightColumn.visible)
            verify(!findChild(page.item, "orderIdBlank").visible)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tender-one-column")

            page.width = 1700
            tryVerify(function() { return left.width > 800 })
            tryCompare(rightColumn.children, "length", 4)
            compare(names(leftColumn), ["offerSection", "shipperSection", "financialsSection", "billingSection"])
            compare(names(rightColumn), ["statusSection", "consigneeSection", "loadSection", "notesSection"])
            verify(rightColumn.visible)
            // No order yet: a blank keeps the columns level.
            verify(findChild(page.item, "orderIdBlank").visible)
            verify(!findChild(page.item, "orderId").visible)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tender-two-columns")

            page.width = 1100
            tryVerify(function() { return left.width <= 800 })
            tryCompare(leftColumn.children, "length", 8)
            compare(names(leftColumn), ["offerSection", "statusSection", "shipperSection", "consigneeSection",
                                        "financialsSection", "loadSection", "billingSection", "notesSection"])
            verify(!rightColumn.visible)
            // Each section below the one before it, none on top of another.
            for (let i = 1; i < leftColumn.children.length; ++i) {
                const above = leftColumn.children[i - 1]
                verify(leftColumn.children[i].y >= above.y + above.height, leftColumn.children[i].objectName)
            }
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tender-one-column-again")
        }

        function test_tenderPowerOnly_data() {
            return [{tag: "power only", powerOnly: true}, {tag: "with trailer", powerOnly: false}]
        }

        function test_tenderPowerOnly(data) {
            const id = makeTender("TP-1")
            compare(PageStandIn.send("PUT", "edi-tenders/" + id, {powerOnly: data.powerOnly}), 200)
            const page = openTender(id, 1200)
            compare(page.editModel.powerOnly, data.powerOnly)
            for (const name of ["trailerNumber", "trailerLength", "trailerHeight", "trailerWidth"])
                compare(findChild(page.item, name).visible, data.powerOnly)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tender-" + data.tag.replace(/ /g, "-"))
        }

        // Accept makes the order; the answer buttons go, the order's id shows.
        function test_tenderAccept() {
            const id = makeTender("TP-1")
            const page = openTender(id, 1700)
            const accept = findChild(page, "acceptButton")
            verify(accept.visible)
            verify(findChild(page, "rejectButton").visible)
            verify(!findChild(page, "okButton").visible)
            accept.clicked()
            tryVerify(function() { return page.editModel.orderId !== "" }, 10000)
            tryVerify(function() { return !accept.visible }, 10000)
            verify(!findChild(page, "rejectButton").visible)
            verify(findChild(page.item, "orderId").visible)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "tender-accepted")
        }

        Component {
            id: controllerComponent

            Tenders {}
        }
        Component {
            id: signalSpy

            SignalSpy {}
        }
    }
}
