import QtQuick
import QtTest
import tms.enums 1.0
import tms.models 1.0
import tms.test 1.0
import tms.test.invoicing 1.0
import tms.utils 1.0

// The Invoicing page over the stand-in with its own list model and controller: the
// company list first, buttons by status and rights, the search panel's filter
// parts, counts and total, the status dialogs and their results, submissions with
// their progress texts, the TAFS and Saint John roads, closing while work runs,
// the double-click map and the scheduled-jobs button.
Item {
    id: root

    width: 1100
    height: 700

    property Component pageComponent: Qt.createComponent("qrc:/qml/pages/planning/OrderAccountingPage.qml")
    property Component signalSpy: SignalSpy {}

    // Stands for the window factory: records the editors asked for.
    QtObject {
        id: factory

        property var calls: []

        function openEditView(name, id) {
            calls = calls.concat([name + " " + id])
        }
    }

    TestCase {
        id: testCase

        name: "OrderAccountingPage"
        when: windowShown

        property int serial: 0
        property var companies: ({})

        function initTestCase() {
            verify(pageComponent.status === Component.Ready, pageComponent.errorString())
            verify(PageStandIn.ready)
            // The status cases invoice orders without files: no document is required of them here.
            compare(PageStandIn.send("POST", "preferences/bulk",
                                     [{ "key": { "name": "OrderBolPodRequired", "companyId": 0 }, "value": "0" }]), 200)
            PageStandIn.applyLoginConfig()
            const list = PageStandIn.record("companies/list?fields=id&sort=id||ASC&limit=2").items
            companies = { "tafs": String(list[0].id), "saintJohn": String(list[1].id) }
        }

        function init() {
            TestRights.set(4, [])
            PageStandIn.clearScripts()
            factory.calls = []
            // Pages keep these between runs; each test starts from both off.
            Config.setValue(Config.AccountingHideSubmitted, false, 0, true)
            Config.setValue(Config.AccountingHideHold, false, 0, true)
        }

        // A company of its own with one order per entry (fields as stored).
        function fixture(orders) {
            const company = PageStandIn.create("companies", { "name": "Invoicing Page " + (++serial) })
            verify(company > 0)
            // "billed": an accessorial charge billed to the customer, added while the
            // order is Delivered, the order invoiced after as a user would.
            const ids = orders.map(function(fields) {
                const order = Object.assign({ "invoicingCompanyId": company, "status": "Invoiced" }, fields)
                const billed = order.billed || 0
                const status = order.status
                delete order.billed
                if (billed !== 0)
                    order.status = "Delivered"
                const id = PageStandIn.create("orders", order)
                verify(id > 0)
                if (billed !== 0) {
                    compare(PageStandIn.send("POST", "orders/" + id + "/charges", { "type": "Other", "rate": billed }), 200)
                    if (status === "Invoiced")
                        compare(PageStandIn.send("POST", "orders/" + id + "/invoice", { "date": "2026-11-01" }), 200)
                }
                return String(id)
            })
            return { "company": String(company), "orders": ids }
        }

        function customer(fields) {
            const id = PageStandIn.create("customers", Object.assign({ "name": "Customer " + (++serial) }, fields))
            verify(id > 0)
            return id
        }

        function openPage(properties) {
            const page = createTemporaryObject(pageComponent, root,
                                               Object.assign({ "windowFactory": factory, "width": root.width, "height": root.height },
                                                             properties || {}))
            verify(page !== null)
            tryVerify(function() { return page.searchPanel.companiesLoaded }, 5000)
            return page
        }

        // Shows the company's orders in the chosen status and waits until its rows
        // (count of them, at least one) are in.
        function show(page, company, statusIndex, count) {
            const box = findChild(page, "companySearch")
            const index = page.searchPanel.companyModel.indexOfValue(String(company))
            verify(index >= 0)
            if (statusIndex !== undefined)
                findChild(page, "statusSearch").currentIndex = statusIndex
            if (box.currentIndex === index)
                page.applyFilters()
            else
                box.currentIndex = index
            const model = page.tableModel
            tryVerify(function() {
                if (model.rowCount() === 0 || (count !== undefined && model.rowCount() !== count))
                    return false
                for (let row = 0; row < model.rowCount(); ++row) {
                    if (model.companyId(row) !== String(company))
                        return false
                }
                return true
            }, 10000, "the rows of company " + company)
        }

        function rowOf(page, id) {
            for (let row = 0; row < page.tableModel.rowCount(); ++row) {
                if (page.tableModel.rowId(row) === String(id))
                    return row
            }
            return -1
        }

        function checkOnly(page, ids) {
            page.tableModel.uncheckAll()
            for (const id of ids)
                page.tableModel.setChecked(rowOf(page, id), true)
        }

        function click(page, name) {
            const item = findChild(page, name)
            verify(item !== null, name)
            verify(item.visible && item.enabled, name + " is not clickable")
            // A button of a dialog that has just opened takes clicks once it is drawn.
            // The message strip over the top row goes on a click, as a user clears it.
            const strip = findChild(page, "notifier")
            if (strip.visible && item.mapToItem(strip, 0, 0).y < strip.height) {
                mouseClick(strip)
                tryCompare(strip, "visible", false)
            }
            PageScreenshot.waitForRendering(item)
            mouseClick(item)
        }

        // The list waits for the company list: nothing is asked before it arrives, and
        // its first company is chosen then.
        function test_companyListFirst() {
            PageStandIn.script("GET", "companies/invoicing-list", [{ "pass": true, "delayMs": 800 }])
            const before = PageStandIn.requests("orders-accounting/list")
            const page = createTemporaryObject(pageComponent, root, { "windowFactory": factory })
            compare(page.searchPanel.filter, "")
            compare(page.searchPanel.companiesLoaded, false)
            tryVerify(function() { return page.searchPanel.companiesLoaded }, 5000)
            const first = page.searchPanel.companyModel.data(page.searchPanel.companyModel.index(0, 0), ComboBoxListModel.ValueRole)
            compare(findChild(page, "companySearch").currentIndex, 0)
            compare(page.controller.companyId, Number(first))
            // One list request, made once the companies were known.
            tryVerify(function() { return PageStandIn.requests("orders-accounting/list") === before + 1 })
            tryVerify(function() { return page.tableModel.rowCount() > 0 })
            compare(PageStandIn.requests("orders-accounting/list"), before + 1)
            verify(page.tableModel.filter.indexOf('"invoicingCompanyId":{"$eq":"' + first + '"}') >= 0)
            verify(page.tableModel.filter.indexOf('"status":{"$eq":"4"}') >= 0)
        }

        // A company list that is no list: no company, and still a whole filter.
        function test_companyListNotAList() {
            PageStandIn.script("GET", "companies/invoicing-list", [{ "body": { "items": "none" } }])
            const before = PageStandIn.requests("orders-accounting/list")
            const page = openPage()
            // The one object read as a row names no company.
            verify(page.searchPanel.companyModel.rowCount() <= 1)
            compare(page.controller.companyId, 0)
            verify(HttpFilterFormatter.isValidJSONString(page.searchPanel.filter), page.searchPanel.filter)
            verify(page.searchPanel.filter.indexOf('{"status":{"$eq":"4"}}') >= 0)
            verify(page.searchPanel.filter.indexOf("invoicingCompanyId") < 0)
            tryVerify(function() { return PageStandIn.requests("orders-accounting/list") === before + 1 })
        }

        function test_buttons_data() {
            return [
                { tag: "delivered", status: 0, rights: null, rollBack: false, invoice: true, complete: false },
                { tag: "invoiced", status: 1, rights: null, rollBack: true, invoice: false, complete: true },
                { tag: "completed", status: 2, rights: null, rollBack: true, invoice: false, complete: false },
                { tag: "TONU", status: 3, rights: null, rollBack: false, invoice: true, complete: false },
                { tag: "delivered without the right to invoice", status: 0, rights: [56, 35], rollBack: false, invoice: false, complete: false },
                { tag: "invoiced without the right to complete", status: 1, rights: [56, 34], rollBack: true, invoice: false, complete: false },
            ]
        }

        function test_buttons(data) {
            if (data.rights)
                TestRights.set(1, data.rights)
            const page = openPage()
            findChild(page, "statusSearch").currentIndex = data.status
            compare(findChild(page, "rollBackButton").visible, data.rollBack)
            compare(findChild(page, "invoiceButton").visible, data.invoice)
            compare(findChild(page, "completeButton").visible, data.complete)
        }

        function test_buttonTexts() {
            const page = openPage()
            compare(page.title, "Invoicing")
            compare(page.analyticsName, "Invoicing")
            compare([page.minimumWidth, page.minimumHeight, page.preferredWidth, page.preferredHeight], [700, 700, 1100, 700])
            compare(findChild(page, "rollBackButton").toolTipText, "Roll the Order(s) back to the previous status")
            compare(findChild(page, "invoiceButton").toolTipText,
                    "Move the Order(s) to the invoiced status and generate Invoice file if Invoice # field is filled out")
            compare(findChild(page, "completeButton").toolTipText, "Move the Order(s) to the Completed status after payment is recorded")
            compare(findChild(page, "exportButton").toolTipText, "Download Checked Files")
            compare(findChild(page, "leftColumn").width, 270)
            compare(String(findChild(page, "leftColumn").color), "#374486")
            compare(page.table.rowsHeight, 50)
            compare(page.table.customFilterLogMessage, "We couldn't find any result for the query")
            compare(page.table.exportFileName, "Invoicing " + Qt.formatDate(new Date(), "yyyy-MM-dd"))
            compare(findChild(page, "totalAmount").text, "$0.00")
        }

        // Each control's part of the panel's filter, which the list then carries.
        function test_filters_data() {
            const now = new Date(Date.UTC(2026, 11, 19, 15, 30))
            return [
                { tag: "status", set: function(page) { findChild(page, "statusSearch").currentIndex = 2 },
                  part: '{"status":{"$eq":"5"}}' },
                { tag: "billing type", set: function(page) { findChild(page, "billingTypeSearch").currentIndex = 2 },
                  part: '{"billingType":{"$eq":"2"}}' },
                { tag: "blank billing type", set: function(page) { findChild(page, "billingTypeSearch").currentIndex = 0 },
                  absent: '"billingType"' },
                { tag: "coordinator", set: function(page, ids) { findChild(page, "coordinatorSearch").helper.itemId = ids.user },
                  part: '{"planningUserId":{"$eq":"%user"}}' },
                { tag: "customer", set: function(page, ids) { findChild(page, "customerSearch").helper.itemId = ids.customer },
                  part: '{"billCustomerId":{"$eq":"%customer"}}' },
                { tag: "delivery from", set: function(page) { findChild(page, "deliveryFromSearch").date = new Date(2026, 10, 1) },
                  part: '{"realDeliveryDateFrom":{"$gteD":"2026-11-01"}}' },
                { tag: "delivery to", set: function(page) { findChild(page, "deliveryToSearch").date = new Date(2026, 10, 30) },
                  part: '{"realDeliveryDateFrom":{"$lteD":"2026-11-30"}}' },
                { tag: "invoice numbers", set: function(page) { numbers(page, " A-1 , O'Neil,,B''2 ") },
                  part: '{"qBInvoiceRefNumber":{"$in":["\'A-1\',\'O\'\'Neil\',\'B\'\'\'\'2\'"]}}' },
                { tag: "invoice numbers of commas and blanks", set: function(page) { numbers(page, ",,, '  ,") },
                  part: '{"qBInvoiceRefNumber":{"$in":["\'\'\'\'"]}}' },
                { tag: "no invoice numbers", set: function(page) { numbers(page, " , , ") }, absent: "qBInvoiceRefNumber" },
                { tag: "invoice age 0-30", now: now, set: function(page) { findChild(page, "invoiceAgeSearch").currentIndex = 1 },
                  part: '{"$and":[{"emailSentDate":{"$gte":"2026-11-19T00:00:00.000Z"}},{"emailSentDate":{"$lte":"2026-12-19T23:59:59.999Z"}}]}' },
                { tag: "invoice age 61-90", now: now, set: function(page) { findChild(page, "invoiceAgeSearch").currentIndex = 3 },
                  part: '{"$and":[{"emailSentDate":{"$gte":"2026-09-20T00:00:00.000Z"}},{"emailSentDate":{"$lte":"2026-10-19T23:59:59.999Z"}}]}' },
                { tag: "invoice age 90+", now: now, set: function(page) { findChild(page, "invoiceAgeSearch").currentIndex = 4 },
                  part: '{"emailSentDate":{"$lte":"2026-09-19T23:59:59.999Z"}}' },
                { tag: "hide submitted", set: function(page) { findChild(page, "hideSubmitted").checked = true },
                  part: '{"emailSentDate":{"$isnull":true}}' },
                { tag: "show hold", set: function(page) { findChild(page, "hideHold").checked = false }, absent: '"hold"' },
                { tag: "hide hold", set: function(page) { findChild(page, "hideHold").checked = true }, part: '{"hold":{"$ne":true}}' },
                { tag: "show scheduled", set: function(page) { findChild(page, "hideScheduled").checked = false }, absent: "scheduledJobID" },
            ]
        }

        function numbers(page, text) {
            const field = findChild(page, "invoiceNumberSearch")
            field.text = text
            field.editingFinished()
        }

        function test_filters(data) {
            const users = PageStandIn.record("users/list?fields=id&sort=id||ASC&limit=1&search="
                                             + encodeURIComponent('{"type":{"$eq":"1"}}')).items
            const ids = { "user": String(users[0].id), "customer": String(customer({})) }
            const part = data.part ? data.part.replace("%user", ids.user).replace("%customer", ids.customer) : ""
            const page = openPage()
            if (data.now)
                page.searchPanel.now = function() { return data.now }
            // The defaults: status Invoiced, scheduled orders hidden.
            verify(page.searchPanel.filter.indexOf('{"status":{"$eq":"4"}}') >= 0)
            verify(page.searchPanel.filter.indexOf('{"scheduledJobID":{"$isnull":true}}') >= 0)
            data.set(page, ids)
            tryVerify(function() {
                const filter = page.searchPanel.filter
                return part !== "" ? filter.indexOf(part) >= 0 : filter.indexOf(data.absent) < 0
            }, 3000, page.searchPanel.filter)
            compare(page.table.fixedFilter, page.searchPanel.filter)
            verify(page.tableModel.filter.indexOf(page.searchPanel.filter) >= 0)
        }

        // A name typed into a look-up filters nothing until one of its suggestions is chosen.
        function test_typedNameFiltersNothing_data() {
            return [
                { tag: "coordinator", search: "coordinatorSearch", text: "Bl", name: '"planningUserId"' },
                { tag: "customer", search: "customerSearch", text: "Ac", name: '"billCustomerId"' },
            ]
        }

        function test_typedNameFiltersNothing(data) {
            const page = openPage()
            const before = page.searchPanel.filter
            const search = findChild(page, data.search)
            const box = findChild(search, "searchText")
            box.forceActiveFocus()
            for (const key of data.text)
                keyClick(key)
            compare(box.text, data.text)
            compare(search.filter, "")
            compare(page.searchPanel.filter, before)
            compare(page.tableModel.filter.indexOf(data.name), -1)
        }

        // The count and total of the checked orders, the selections by billing type
        // and what Submit and its tool tip make of them.
        function test_countsAndTotal() {
            const made = fixture([
                { "billingType": "Factoring", "rate": 100, "billed": 20.5 },
                { "billingType": "Direct", "rate": 200, "emailSentDate": "2026-11-02T10:00:00.000Z" },
                { "billingType": "None", "rate": 50 },
            ])
            const page = openPage()
            show(page, made.company)
            compare(page.tableModel.rowCount(), 3)
            compare(page.submitCount, 2)
            compare(findChild(page, "ordersCount").text, "2")
            compare(findChild(page, "totalAmount").text, "$170.50")
            compare(page.controller.factoringOrders, [made.orders[0]])
            compare(page.controller.directOrders, [])
            // A company without a factoring provider takes direct orders only.
            tryCompare(page.controller, "factoringProviderType", 0)
            const submit = findChild(page, "submitButton")
            compare(submit.enabled, false)
            compare(submit.toolTipText, "Files cannot be processed. Check the Accounting preferences")
            page.tableModel.setChecked(rowOf(page, made.orders[1]), true)
            compare(page.submitCount, 3)
            compare(findChild(page, "totalAmount").text, "$370.50")
            compare(page.controller.directOrders, [made.orders[1]])
            compare(submit.enabled, true)
            // Only the order without a billing type: counted, yet nothing to submit.
            checkOnly(page, [made.orders[2]])
            compare(page.submitCount, 1)
            compare(submit.enabled, false)
            verify(findChild(page, "exportButton").enabled)
            page.startProcessing("")
            compare(page.processing, false)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "invoicing-page")
        }

        function test_statusChanges_data() {
            return [
                { tag: "complete", status: 1, stored: "Invoiced", button: "completeButton", dialog: "completeDialog",
                  ok: "completeOk", title: "Moving to Completed...", after: "Completed" },
                { tag: "roll back to delivered", status: 1, stored: "Invoiced", button: "rollBackButton", dialog: "rollBackDialog",
                  ok: "rollBackYes", title: "Rolling back...", after: "Delivered",
                  dialogTitle: "Do you want to roll back all checked Orders to Delivered status?" },
                { tag: "roll back to invoiced", status: 2, stored: "Completed", button: "rollBackButton", dialog: "rollBackDialog",
                  ok: "rollBackYes", title: "Rolling back...", after: "Invoiced",
                  dialogTitle: "Do you want to roll back all checked Orders to Invoiced status?" },
                { tag: "invoice on today", status: 0, stored: "Delivered", button: "invoiceButton", dialog: "invoiceDialog",
                  ok: "invoiceOk", title: "Moving to Invoiced...", after: "Invoiced", byDelivery: false },
                { tag: "invoice on the delivery day", status: 3, stored: "TONU", button: "invoiceButton", dialog: "invoiceDialog",
                  ok: "invoiceOk", title: "Moving to Invoiced...", after: "Invoiced", byDelivery: true },
            ]
        }

        // Each action's dialog, the status progress titled for it, the new status and a reload.
        function test_statusChanges(data) {
            const made = fixture([{ "status": data.stored, "realConsigneeDateFrom": "2026-11-20T15:30:00.000Z" }])
            Config.setValue(Config.InvoiceUseDeviveryDate, data.byDelivery ? "1" : "0", Number(made.company), true)
            // The job moves slowly enough to watch its progress dialog.
            PageStandIn.script("POST", "orders/*", [{ "pass": true, "delayMs": 300 }])
            const page = openPage()
            show(page, made.company, data.status)
            compare(page.submitCount, 1)
            click(page, data.button)
            const dialog = findChild(page, data.dialog)
            tryVerify(function() { return dialog.opened })
            if (data.dialogTitle)
                compare(dialog.title, data.dialogTitle)
            if (data.dialog === "invoiceDialog") {
                const box = findChild(page, "deliveryDateAsInvoiceDate")
                compare(box.checked, data.byDelivery)
                compare(findChild(page, "invoiceDate").enabled, !data.byDelivery)
                if (!data.byDelivery)
                    compare(Qt.formatDate(dialog.date, "yyyy-MM-dd"), Qt.formatDate(DateHelper.currentServerDate(), "yyyy-MM-dd"))
            }
            const loaded = createTemporaryObject(signalSpy, testCase, { "target": page.tableModel, "signalName": "rowsLoaded" })
            click(page, data.ok)
            const progress = findChild(page, "statusProgress")
            verify(page.processing)
            tryVerify(function() { return progress.opened })
            compare(progress.title, data.title)
            tryVerify(function() { return !page.processing }, 10000)
            tryVerify(function() { return !progress.visible })
            loaded.wait(5000)
            compare(PageStandIn.record("orders/" + made.orders[0]).status, data.after)
            if (data.dialog === "invoiceDialog") {
                const body = PageStandIn.lastBody("orders/invoice", "POST")
                compare(body.deliveryDateAsInvoiceDate === true, data.byDelivery)
                compare(body.date === undefined, data.byDelivery)
            }
        }

        // Refused orders come back as the lines of "Finished with errors"; a failed
        // call is a notifier message, and the progress closes.
        function test_statusResults() {
            const made = fixture([{}, {}])
            const page = openPage()
            show(page, made.company)
            PageStandIn.answer("POST", "orders/complete",
                               { "errorList": ["Order " + made.orders[0] + " is locked.", "Order " + made.orders[1] + " is locked."] })
            click(page, "completeButton")
            click(page, "completeOk")
            const result = findChild(page, "resultDialog")
            tryVerify(function() { return result.opened }, 10000)
            compare(result.title, "Finished with errors")
            compare(result.detailedText, "Order " + made.orders[0] + " is locked.\nOrder " + made.orders[1] + " is locked.")
            compare(page.processing, false)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "invoicing-status-errors")
            result.close()

            PageStandIn.script("POST", "orders/complete", [{ "status": 403, "body": { "message": "You may not complete orders." } }])
            click(page, "completeButton")
            click(page, "completeOk")
            tryCompare(page.notifier, "text", "You may not complete orders.", 5000)
            tryVerify(function() { return !findChild(page, "statusProgress").visible && !page.processing })
        }

        function test_invoiceDialogInput() {
            const made = fixture([{ "status": "Delivered" }])
            Config.setValue(Config.InvoiceUseDeviveryDate, "0", Number(made.company), true)
            const page = openPage()
            show(page, made.company, 0)
            click(page, "invoiceButton")
            const dialog = findChild(page, "invoiceDialog")
            tryVerify(function() { return dialog.opened })
            const field = findChild(page, "invoiceDate")
            field.date = new Date(NaN)
            compare(findChild(page, "invoiceOk").visible, false)
            findChild(page, "deliveryDateAsInvoiceDate").checked = true
            compare(findChild(page, "invoiceOk").visible, true)
            compare(field.enabled, false)
            findChild(page, "invoiceCancel").clicked()
            tryVerify(function() { return !dialog.visible })
            compare(page.processing, false)
        }

        // A direct submission: the progress dialog with its percentage texts, then "Finished".
        function test_submission() {
            const payer = customer({ "billingEmail": "ap@direct.example" })
            const made = fixture([{ "billingType": "Direct", "billCustomerId": payer, "invoiceNumber": "D-1" }])
            // The invoice file the submission sends.
            compare(PageStandIn.send("POST", "orders/" + made.orders[0] + "/invoice-generate", {}), 200)
            const page = openPage()
            show(page, made.company)
            const progress = findChild(page, "submissionProgress")
            const texts = []
            const keep = function() { if (progress.messageText !== "") texts.push(progress.messageText) }
            progress.messageTextChanged.connect(keep)
            click(page, "submitButton")
            verify(page.processing)
            tryVerify(function() { return progress.opened })
            compare(progress.title, "Processing orders")
            const result = findChild(page, "resultDialog")
            tryVerify(function() { return result.opened }, 10000)
            progress.messageTextChanged.disconnect(keep)
            compare(result.title, "Finished")
            compare(result.detailedText, "All files have been processed successfully")
            verify(texts.indexOf("100 out of 100 %") >= 0, JSON.stringify(texts))
            verify(!progress.visible)
            compare(progress.messageText, "")
            compare(page.processing, false)
        }

        // A submission that ends with errors reports them, also when it ended with
        // success: a custom moment that has passed.
        function test_submissionErrors() {
            const made = fixture([{ "billingType": "Direct", "billCustomerId": customer({ "billingEmail": "ap@late.example" }) }])
            const page = openPage()
            show(page, made.company)
            const schedule = page.controller.scheduledSendModel
            schedule.sendTime = ScheduleSendModel.Custom
            schedule.sendCustomDate = new Date(DateHelper.currentServerDateTime().getTime() - 3600 * 1000)
            const posts = PageStandIn.requests("orders-accounting/factoring", "POST")
            click(page, "submitButton")
            const result = findChild(page, "resultDialog")
            tryVerify(function() { return result.opened }, 10000)
            compare(result.title, "Finished with errors")
            compare(result.detailedText, "Invoice send date must be in the future")
            compare(PageStandIn.requests("orders-accounting/factoring", "POST"), posts)
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, "invoicing-finished-with-errors")
            schedule.sendTime = ScheduleSendModel.Immediately
        }

        // A scheduled submission: the success sentence names the moment.
        function test_scheduledSubmission() {
            const made = fixture([{ "billingType": "Direct", "billCustomerId": customer({ "billingEmail": "ap@later.example" }) }])
            const page = openPage()
            show(page, made.company)
            const box = findChild(page, "sendTimeBox")
            box.currentIndex = 1
            compare(page.controller.scheduledSendModel.sendTime, ScheduleSendModel.Tomorrow)
            click(page, "submitButton")
            const result = findChild(page, "resultDialog")
            tryVerify(function() { return result.opened }, 10000)
            compare(result.title, "Finished")
            verify(result.detailedText.indexOf("All files have been scheduled to be sent at ") === 0, result.detailedText)
            const body = PageStandIn.lastBody("orders-accounting/factoring", "POST")
            verify(body.scheduledDate !== undefined)
            page.controller.scheduledSendModel.sendTime = ScheduleSendModel.Immediately
        }

        // Downloading: the progress counts orders, the folder gets one file per order.
        function test_download() {
            const made = fixture([{ "billingType": "Direct" }, { "billingType": "Factoring" }])
            const page = openPage()
            show(page, made.company)
            const folder = InvoicingPageFixture.newFolder("download")
            const progress = findChild(page, "submissionProgress")
            const texts = []
            const keep = function() { if (progress.messageText !== "") texts.push(progress.messageText) }
            progress.messageTextChanged.connect(keep)
            page.startProcessing(folder)
            const result = findChild(page, "resultDialog")
            tryVerify(function() { return result.opened }, 10000)
            progress.messageTextChanged.disconnect(keep)
            compare(result.title, "Finished")
            verify(texts.indexOf("2 orders out of 2 were processed") >= 0, JSON.stringify(texts))
            compare(InvoicingPageFixture.fileNames(folder), [])   // orders without documents leave no file
        }

        // TAFS finds no debtor: the dialog lets the user submit with the default
        // debtor; Skip submits nothing and counts the order skipped.
        function test_tafsDebtor_data() {
            return [
                { tag: "submit as default debtor", check: true, button: "Submit as Default Debtor", title: "Finished",
                  details: "All files have been processed successfully" },
                { tag: "skip", check: false, button: "Skip", title: "Finished", details: "\n1 order has been skipped" },
            ]
        }

        function test_tafsDebtor(data) {
            const unknown = customer({ "billingEmail": "ap@unknown.example" })
            const id = PageStandIn.create("orders", { "invoicingCompanyId": Number(companies.tafs), "status": "Invoiced",
                                                      "billingType": "Factoring", "billCustomerId": unknown, "invoiceNumber": "T-1" })
            verify(id > 0)
            compare(PageStandIn.send("POST", "orders/" + id + "/invoice-generate", {}), 200)
            const page = openPage()
            findChild(page, "hideHold").checked = false
            show(page, companies.tafs)
            tryCompare(page.controller, "factoringProviderType", 10)
            checkOnly(page, [id])
            compare(page.controller.factoringOrders, [String(id)])
            click(page, "submitButton")
            const dialog = findChild(page, "debtorDialog")
            tryVerify(function() { return dialog.opened }, 10000)
            compare(dialog.title, "Process suspended")
            compare([dialog.width, dialog.height], [365, 450])
            const suspend = findChild(dialog.contentItem, "suspendButton")
            compare(suspend.text, "Skip")
            let box = null
            tryVerify(function() { box = findChild(dialog.contentItem, "debtorOrder"); return box !== null })
            compare(box.text, String(id))
            PageScreenshot.waitForRendering(box)
            if (data.check) {
                mouseClick(box)
                tryCompare(suspend, "text", "Submit as Default Debtor")
            }
            PageScreenshot.waitForRendering(page)
            if (data.check)
                PageScreenshot.save(page, "invoicing-tafs-dialog")
            compare(suspend.text, data.button)
            mouseClick(suspend)
            const result = findChild(page, "resultDialog")
            tryVerify(function() { return result.opened }, 10000)
            compare(result.title, data.title)
            compare(result.detailedText, data.details)
            if (data.check)
                compare(PageStandIn.lastBody("orders-accounting/factoring", "POST").useDefaultDebtor, true)
        }

        // Saint John: the payment parameters first, then the submission carries them.
        function test_saintJohn() {
            const id = PageStandIn.create("orders", { "invoicingCompanyId": Number(companies.saintJohn), "status": "Invoiced",
                                                      "billingType": "Factoring", "invoiceNumber": "SJ-1" })
            verify(id > 0)
            const page = openPage()
            findChild(page, "hideHold").checked = false
            show(page, companies.saintJohn)
            tryCompare(page.controller, "factoringProviderType", 12)
            checkOnly(page, [id])
            click(page, "submitButton")
            const popup = findChild(page, "paymentPopup")
            tryVerify(function() { return popup.opened })
            compare([popup.width, popup.height], [400, 220])
            const editor = findChild(page, "parametersEditor")
            tryVerify(function() { return editor.editModel !== null && !editor.editModel.loading })
            const today = DateHelper.currentServerDate()
            editor.editModel.paymentDate = new Date(today.getFullYear(), today.getMonth(), today.getDate() + 1)
            PageScreenshot.waitForRendering(editor)
            PageScreenshot.save(page, "invoicing-saint-john-parameters")
            const ok = findChild(editor, "okButton")
            mouseClick(ok)
            const result = findChild(page, "resultDialog")
            tryVerify(function() { return result.opened }, 10000)
            const body = PageStandIn.lastBody("orders-accounting/factoring", "POST")
            compare(body.paymentType, "ACH")
            compare(body.deliveryType, "Cash on Delivery")
            verify(body.paymentDate !== undefined)
            compare(body.orderIds, [String(id)])
        }

        // Closing: refused while work runs; a status change is cancelled and the page
        // closes at once; a submission is cancelled and the page closes when it ends.
        function test_closing_data() {
            return [
                { tag: "idle", work: "", accept: true },
                { tag: "status change", work: "status", accept: true },
                { tag: "submission", work: "submission", accept: true },
                { tag: "declined", work: "submission", accept: false },
            ]
        }

        function test_closing(data) {
            const made = fixture([{ "billingType": "Direct", "billCustomerId": customer({ "billingEmail": "ap@close.example" }) }])
            const page = openPage()
            show(page, made.company)
            const closed = createTemporaryObject(signalSpy, testCase, { "target": page, "signalName": "forceClose" })
            const slow = [{ "job": { "queue": "slow", "progress": [10, 20, 30, 40], "stepMs": 1000 }, "body": { "errorList": [] } }]
            if (data.work === "status") {
                PageStandIn.script("POST", "orders/complete", slow)
                click(page, "completeButton")
                click(page, "completeOk")
            } else if (data.work === "submission") {
                PageStandIn.script("POST", "orders-accounting/factoring", slow)
                click(page, "submitButton")
            }
            // The work has begun once the page says so (the dialog hands it on after its close).
            if (data.work !== "")
                tryVerify(function() { return page.processing }, 5000)
            const request = { "accepted": true }
            page.closing(request)
            compare(request.accepted, data.work === "")
            if (data.work === "")
                return
            const dialog = findChild(page, "closeDialog")
            tryVerify(function() { return dialog.opened })
            compare(dialog.title, "Terminating Process")
            if (!data.accept) {
                click(page, "closeCancel")
                tryVerify(function() { return !dialog.visible })
                compare(closed.count, 0)
                verify(page.processing)
                page.controller.cancel()
                tryVerify(function() { return !page.processing }, 10000)
                return
            }
            click(page, "closeOk")
            if (data.work === "status") {
                // At once, while the cancelled change still ends on its own.
                compare(closed.count, 1)
            } else {
                tryCompare(closed, "count", 1, 10000)
                compare(page.controller.canceling, false)
            }
            tryVerify(function() { return !page.processing }, 10000)
        }

        function test_doubleClicks_data() {
            return [
                { tag: "driver", column: 5, opens: "drivers 1" },
                { tag: "co-driver", column: 6, opens: "drivers 2" },
                { tag: "carrier", column: 7, opens: "carriers 3" },
                { tag: "bill to", column: 9, opens: "customers %customer" },
                { tag: "customer", column: 10, opens: "customers %customer" },
                { tag: "MC number", column: 20, opens: "customers %customer" },
                { tag: "customer comments", column: 37, opens: "customers %customer" },
                { tag: "vendor", column: 11, opens: "companies %company" },
                { tag: "load number", column: 8, opens: "orders %order" },
                { tag: "no co-driver", column: 6, second: true, opens: "" },
                { tag: "no carrier", column: 7, second: true, opens: "" },
            ]
        }

        // Columns open the record they show; ids that are empty or "0" open nothing.
        function test_doubleClicks(data) {
            const payer = customer({})
            const made = fixture([{ "driverId": 1, "coDriverId": 2, "carrierId": 3, "billCustomerId": payer },
                                  { "driverId": 1, "coDriverId": 0 }])
            const page = openPage()
            show(page, made.company)
            const model = page.tableModel
            const columns = model.columns()
            const index = columns.indexById(data.column)
            columns.setData(columns.index(index, 0), false, ColumnsModel.HiddenRole)
            // The rows of the new layout: the extras sit behind the shown columns.
            page.applyFilters()
            tryVerify(function() { return rowOf(page, made.orders[0]) >= 0 && model.companyId(rowOf(page, made.orders[0])) === made.company })
            let visual = -1
            const active = model.activeColumns()
            for (let i = 0; i < active.rowCount(); ++i) {
                if (active.data(active.index(i, 0), ColumnsModel.IdRole) === data.column)
                    visual = i
            }
            verify(visual >= 0)
            page.table.cellDoubleClicked(rowOf(page, made.orders[data.second ? 1 : 0]), visual)
            const expected = data.opens.replace("%customer", payer).replace("%company", made.company).replace("%order", made.orders[0])
            compare(factory.calls, expected === "" ? [] : [expected])
        }

        // The "Scheduled" button stands after the shown status buttons from the
        // opening on, none of them covered, and keeps its place through a status change.
        function test_scheduledPlace_data() {
            return [
                { tag: "as opened", status: -1 },
                { tag: "delivered", status: 0 },
                { tag: "invoiced", status: 1 },
            ]
        }

        function test_scheduledPlace(data) {
            // In its own window, as the main page opens it.
            WindowFactory.mainWindow = root
            const window = WindowFactory.createWindow("planning/OrderAccountingPage")
            verify(window !== null)
            WindowFactory.showWindow(window)
            tryCompare(window, "visible", true)
            const page = window.page
            tryVerify(function() { return page.searchPanel.companiesLoaded }, 5000)
            tryVerify(function() { return findChild(page, "scheduledItem") !== null })
            if (data.status >= 0)
                findChild(page, "statusSearch").currentIndex = data.status
            const item = findChild(page, "scheduledItem")
            waitForRendering(page)
            const rect = function(control) {
                const at = control.mapToItem(null, 0, 0)
                return { "x": at.x, "y": at.y, "right": at.x + control.width, "text": control.objectName }
            }
            const scheduled = rect(item)
            verify(item.visible && item.width > 0)
            let shown = 0
            for (const name of ["rollBackButton", "invoiceButton", "completeButton"]) {
                const button = findChild(page, name)
                if (!button.visible)
                    continue
                ++shown
                const place = rect(button)
                verify(place.right <= scheduled.x, name + " ends at " + place.right + ", Scheduled starts at " + scheduled.x)
                compare(place.y, scheduled.y)
            }
            verify(shown > 0)
            PageScreenshot.save(page, "invoicing-top-row-" + data.tag.replace(/ /g, "-"))
            // The next row opens a window of its own.
            WindowFactory.windowsList = WindowFactory.windowsList.filter(function(open) { return open !== window })
            window.destroy()
        }

        // The "Scheduled" button of invoicing submissions comes a turn after the page.
        function test_scheduledItem() {
            const page = createTemporaryObject(pageComponent, root, { "windowFactory": factory })
            compare(findChild(page, "scheduledItem"), null)
            tryVerify(function() { return findChild(page, "scheduledItem") !== null })
            const item = findChild(page, "scheduledItem")
            compare(item.type, ScheduledJobManager.Invoicing)
            compare(item.action, ScheduledJobManager.InvoicingFactoring)
            compare(item.windowFactory, factory)
            // At the right end of the top row, beside the status buttons, from the
            // frame after it joins the row.
            tryVerify(function() { return item.visible && item.x > findChild(page, "completeButton").x })
            compare(ScheduledJobManager.Invoicing, 2)
            compare(ScheduledJobManager.InvoicingFactoring, 4)
        }
    }
}
