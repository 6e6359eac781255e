import QtQuick
import QtTest
import tms.models 1.0
import tms.test 1.0
import "qrc:/qml/components/table/search" as Search

// The column search widgets: the JSON condition and the log of every operator of
// each widget kind, and the value lists of the list widgets.
Item {
    id: root

    width: 900
    height: 300

    Component {
        id: textSearch

        Search.TextFieldSearch {
            width: 600
            searchName: "name"
        }
    }

    Component {
        id: dateSearch

        Search.DateSearch {
            width: 700
            searchName: "created"
        }
    }

    Component {
        id: moneySearch

        Search.MoneySearch {
            width: 600
            searchName: "amount"
        }
    }

    Component {
        id: doubleSearch

        Search.DoubleSearch {
            width: 600
            searchName: "miles"
        }
    }

    Component {
        id: phoneSearch

        Search.PhoneNumberSearch {
            width: 300
            searchName: "phone"
        }
    }

    Component {
        id: comboSearch

        Search.ComboBoxSearch {
            width: 300
            searchName: "status"
        }
    }

    Component {
        id: multiSearch

        Search.MultiComboBoxSearch {
            width: 300
            searchName: "actionId"
        }
    }

    Component {
        id: changedSpy

        SignalSpy {
            signalName: "changed"
        }
    }

    TestCase {
        name: "SearchWidgets"
        when: windowShown

        function typeText(text) {
            for (const character of text)
                keyClick(character === "/" ? Qt.Key_Slash : character)
        }

        function spyOn(widget) {
            return createTemporaryObject(changedSpy, root, { target: widget })
        }

        function test_text_data() {
            return [
                { tag: "blank", operation: 0, filter: "", log: "  'O'Brien's'" },
                { tag: "No Data", operation: 17, filter: '{"$or":[{"name":{"$isnull":true}},{"name":{"$eq":""}}]}',
                  log: "No Data 'O'Brien's'" },
                { tag: "Not Empty", operation: 18, filter: '{"$and":[{"name":{"$notnull":true}},{"name":{"$ne":""}}]}',
                  log: "Not Empty 'O'Brien's'" },
                { tag: "Start with", operation: 7, filter: '{"name":{"$starts":"O\'\'Brien\'\'s"}}',
                  log: "Start with 'O'Brien's'" },
                { tag: "End with", operation: 8, filter: '{"name":{"$ends":"O\'\'Brien\'\'s"}}',
                  log: "End with 'O'Brien's'" },
                { tag: "Equals", operation: 1, filter: '{"name":{"$eq":"O\'\'Brien\'\'s"}}', log: "Equals 'O'Brien's'" },
                { tag: "Does not equal", operation: 2, filter: '{"name":{"$ne":"O\'\'Brien\'\'s"}}',
                  log: "Does not equal 'O'Brien's'" },
                { tag: "Contains", operation: 9, filter: '{"name":{"$cont":"O\'\'Brien\'\'s"}}',
                  log: "Contains 'O'Brien's'" },
                { tag: "default operator", operation: -1, filter: '{"name":{"$cont":"O\'\'Brien\'\'s"}}',
                  log: "Contains 'O'Brien's'" }
            ]
        }

        function test_text(data) {
            const widget = createTemporaryObject(textSearch, root, { defaultComboBoxValue: data.operation })
            const spy = spyOn(widget)
            widget.searchText = "O'Brien's"
            compare(widget.filter, data.filter)
            compare(widget.filterLogText, data.log)
            const field = findChild(widget, "searchText")
            const needsNoText = data.operation === 0 || data.operation === 17 || data.operation === 18
            // A condition without text stands from the start.
            compare(spy.count, data.filter === "" || needsNoText ? 0 : 1)
            compare(field.enabled, !needsNoText)
            // Clearing keeps the conditions that need no text.
            widget.clear()
            compare(widget.filter, needsNoText ? data.filter : "")
        }

        function test_textFixedOperator() {
            const widget = createTemporaryObject(textSearch, root, { defaultComboBoxValue: 17, showSelector: false,
                                                                     searchPrefix: "#" })
            verify(findChild(widget, "searchText").enabled)
            const equal = createTemporaryObject(textSearch, root, { defaultComboBoxValue: 1, searchPrefix: "#" })
            equal.searchText = "12"
            compare(equal.filter, '{"name":{"$eq":"#12"}}')
        }

        // Quotes, backslashes and control characters stay inside one JSON text.
        function test_textSpecialCharacters() {
            const widget = createTemporaryObject(textSearch, root)
            widget.searchText = "a\"b\\c\u0001d\te"
            verify(TableViews.isValidJson(widget.filter), widget.filter)
            compare(JSON.parse(widget.filter).name.$cont, "a\"b\\c\u0001d\te")
        }

        function test_textEnterAccepts() {
            const widget = createTemporaryObject(textSearch, root)
            const accepted = createTemporaryObject(changedSpy, root, { target: widget, signalName: "accepted" })
            widget.forceActiveFocus()
            verify(findChild(widget, "searchText").activeFocus)
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_Return)
            compare(accepted.count, 1)
            compare(widget.filter, '{"name":{"$cont":"1"}}')
        }

        function test_date_data() {
            const from = new Date(2024, 4, 1, 9, 5)
            const to = new Date(2024, 4, 3, 17, 30)
            return [
                { tag: "Equal", type: "date", operation: -1, from: from, to: null,
                  filter: '{"created":{"$eq":"2024-05-01"}}', log: "Equal '5/1/2024'" },
                { tag: "Equal, date-time", type: "datetime", operation: 1, from: from, to: null,
                  filter: '{"created":{"$eq":"2024-05-01 9:05"}}', log: "Equal '5/1/2024 9:05'" },
                { tag: "Does not equal", type: "date", operation: 2, from: from, to: null,
                  filter: '{"created":{"$ne":"2024-05-01"}}', log: "Does not equal '5/1/2024'" },
                { tag: "Is greater than", type: "date", operation: 3, from: from, to: null,
                  filter: '{"created":{"$gt":"2024-05-01"}}', log: "Is greater than '5/1/2024'" },
                { tag: "Is greater than or equal", type: "date", operation: 5, from: from, to: null,
                  filter: '{"created":{"$gte":"2024-05-01"}}', log: "Is greater than or equal '5/1/2024'" },
                { tag: "Is less than", type: "date", operation: 4, from: from, to: null,
                  filter: '{"created":{"$lt":"2024-05-01"}}', log: "Is less than '5/1/2024'" },
                { tag: "Is less than or equal", type: "datetime", operation: 6, from: from, to: null,
                  filter: '{"created":{"$lte":"2024-05-01 9:05"}}', log: "Is less than or equal '5/1/2024 9:05'" },
                { tag: "Is between, From only", type: "date", operation: 15, from: from, to: null,
                  filter: "", log: "Is between '5/1/2024' ''" },
                { tag: "Is between", type: "datetime", operation: 15, from: from, to: to,
                  filter: '{"$and":[{"created":{"$gte":"2024-05-01 9:05"}},{"created":{"$lte":"2024-05-03 17:30"}}]}',
                  log: "Is between '5/1/2024 9:05' '5/3/2024 17:30'" },
                { tag: "Is not between", type: "date", operation: 16, from: from, to: to,
                  filter: '{"$or":[{"created":{"$lt":"2024-05-01"}},{"created":{"$gt":"2024-05-03"}}]}',
                  log: "Is not between '5/1/2024' '5/3/2024'" },
                { tag: "No Data", type: "date", operation: 17, from: null, to: null,
                  filter: '{"$or":[{"created":{"$isnull":true}},{"created":{"$eq":""}}]}', log: "No Data ''" },
                { tag: "Equal (Date only)", type: "datetime", operation: 19, from: from, to: null,
                  filter: '{"created":{"$eqD":"2024-05-01 9:05"}}', log: "Equal (Date only) '5/1/2024 9:05'" },
                { tag: "Does not equal (date only)", type: "date", operation: 20, from: from, to: null,
                  filter: '{"created":{"$neD":"2024-05-01"}}', log: "Does not equal (date only) '5/1/2024'" },
                { tag: "Is greater than (Date only)", type: "date", operation: 21, from: from, to: null,
                  filter: '{"created":{"$gtD":"2024-05-01"}}', log: "Is greater than (Date only) '5/1/2024'" },
                { tag: "Is greater than or equal (Date only)", type: "date", operation: 23, from: from, to: null,
                  filter: '{"created":{"$gteD":"2024-05-01"}}',
                  log: "Is greater than or equal (Date only) '5/1/2024'" },
                { tag: "Is less than (Date only)", type: "date", operation: 22, from: from, to: null,
                  filter: '{"created":{"$ltD":"2024-05-01"}}', log: "Is less than (Date only) '5/1/2024'" },
                { tag: "Is less than or equal (Date only)", type: "date", operation: 24, from: from, to: null,
                  filter: '{"created":{"$lteD":"2024-05-01"}}', log: "Is less than or equal (Date only) '5/1/2024'" }
            ]
        }

        function test_date(data) {
            const widget = createTemporaryObject(dateSearch, root, { type: data.type, defaultComboBoxValue: data.operation,
                                                                     searchByDateOnly: data.operation >= 19 })
            if (data.from)
                widget.date = data.from
            if (data.to)
                findChild(widget, "toDate").date = data.to
            compare(widget.filter, data.filter)
            compare(widget.filterLogText, data.log)
            widget.clear()
            compare(widget.filter, data.operation === 17 ? data.filter : "")
        }

        // The date-only entries come after the plain list; the default is second from the end.
        function test_dateOperators() {
            const plain = createTemporaryObject(dateSearch, root)
            const selector = findChild(plain, "operatorSelector")
            compare(selector.count, 9)
            compare(selector.currentText, "Equal")
            const dateOnly = createTemporaryObject(dateSearch, root, { searchByDateOnly: true })
            compare(findChild(dateOnly, "operatorSelector").count, 15)
            // Preset text is a text widget's: a date widget has none.
            compare(plain.searchText, undefined)
        }

        function test_dateRangeEnter() {
            const widget = createTemporaryObject(dateSearch, root, { defaultComboBoxValue: 15 })
            const accepted = createTemporaryObject(changedSpy, root, { target: widget, signalName: "accepted" })
            const from = findChild(widget, "fromDate")
            const to = findChild(widget, "toDate")
            verify(to.visible)
            // Enter in an empty To field sends the focus back to the empty From field.
            to.textField.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryVerify(function() { return from.textField.activeFocus })
            widget.date = new Date(2024, 4, 1)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return to.textField.activeFocus })
            compare(accepted.count, 0)
            to.date = new Date(2024, 4, 3)
            keyClick(Qt.Key_Return)
            tryCompare(accepted, "count", 1)
            compare(widget.filter, '{"$and":[{"created":{"$gte":"2024-05-01"}},{"created":{"$lte":"2024-05-03"}}]}')
        }

        function test_money_data() {
            return [
                { tag: "Equal (default)", operation: -1, to: NaN, filter: '{"amount":{"$eq":12.5}}' },
                { tag: "Does not equal", operation: 2, to: NaN, filter: '{"amount":{"$ne":12.5}}' },
                { tag: "Is greater than", operation: 3, to: NaN, filter: '{"amount":{"$gt":12.5}}' },
                { tag: "Is greater than or equal", operation: 5, to: NaN, filter: '{"amount":{"$gte":12.5}}' },
                { tag: "Is less than", operation: 4, to: NaN, filter: '{"amount":{"$lt":12.5}}' },
                { tag: "Is less than or equal", operation: 6, to: NaN, filter: '{"amount":{"$lte":12.5}}' },
                { tag: "Is between, From only", operation: 15, to: NaN, filter: "" },
                { tag: "Is between", operation: 15, to: 100,
                  filter: '{"$and":[{"amount":{"$gte":12.5}},{"amount":{"$lte":100}}]}' },
                { tag: "Is not between", operation: 16, to: 100,
                  filter: '{"$or":[{"amount":{"$lt":12.5}},{"amount":{"$gt":100}}]}' }
            ]
        }

        function test_money(data) {
            const widget = createTemporaryObject(moneySearch, root, { defaultComboBoxValue: data.operation })
            compare(widget.filter, "")
            widget.money = 12.5
            const to = findChild(widget, "toMoney")
            if (!isNaN(data.to))
                to.money = data.to
            compare(widget.filter, data.filter)
            const selector = findChild(widget, "operatorSelector")
            compare(widget.filterLogText, selector.currentText + " '" + findChild(widget, "fromMoney").text + "'"
                    + (to.visible ? " '" + to.text + "'" : ""))
            verify(widget.filterLogText.indexOf("12.50") > 0, widget.filterLogText)
            widget.clear()
            compare(widget.filter, "")
        }

        function test_double_data() {
            return [
                { tag: "Equal (default)", operation: -1, to: "", filter: '{"miles":{"$eq":"12.5"}}', log: "Equal '12.5'" },
                { tag: "Does not equal", operation: 2, to: "", filter: '{"miles":{"$ne":"12.5"}}',
                  log: "Does not equal '12.5'" },
                { tag: "Is greater than", operation: 3, to: "", filter: '{"miles":{"$gt":"12.5"}}',
                  log: "Is greater than '12.5'" },
                { tag: "Is greater than or equal", operation: 5, to: "", filter: '{"miles":{"$gte":"12.5"}}',
                  log: "Is greater than or equal '12.5'" },
                { tag: "Is less than", operation: 4, to: "", filter: '{"miles":{"$lt":"12.5"}}',
                  log: "Is less than '12.5'" },
                { tag: "Is less than or equal", operation: 6, to: "", filter: '{"miles":{"$lte":"12.5"}}',
                  log: "Is less than or equal '12.5'" },
                { tag: "Is between, From only", operation: 15, to: "", filter: "", log: "Is between '12.5' ''" },
                { tag: "Is between", operation: 15, to: "40",
                  filter: '{"$and":[{"miles":{"$gte":"12.5"}},{"miles":{"$lte":"40"}}]}', log: "Is between '12.5' '40'" },
                { tag: "Is not between", operation: 16, to: "40",
                  filter: '{"$or":[{"miles":{"$lt":"12.5"}},{"miles":{"$gt":"40"}}]}', log: "Is not between '12.5' '40'" }
            ]
        }

        function test_double(data) {
            const widget = createTemporaryObject(doubleSearch, root, { defaultComboBoxValue: data.operation })
            const from = findChild(widget, "fromNumber")
            const to = findChild(widget, "toNumber")
            from.text = "12.5"
            to.text = data.to
            from.editingFinished()
            compare(widget.filter, data.filter)
            compare(widget.filterLogText, data.log)
        }

        // searchText presets the From number and picks "Equal".
        function test_doubleSearchText() {
            const widget = createTemporaryObject(doubleSearch, root, { defaultComboBoxValue: 3 })
            widget.searchText = "7"
            compare(widget.filter, '{"miles":{"$eq":"7"}}')
        }

        // A percent column in the bar: two integer digits and two decimals; no sign.
        function test_doubleDigits_data() {
            return [
                { tag: "12", text: "12", acceptable: true },
                { tag: "12.25", text: "12.25", acceptable: true },
                { tag: "123", text: "123", acceptable: false },
                { tag: "12.255", text: "12.255", acceptable: false },
                { tag: "-1", text: "-1", acceptable: false },
                { tag: "empty", text: "", acceptable: true }
            ]
        }

        function test_doubleDigits(data) {
            const widget = createTemporaryObject(doubleSearch, root, { precision: 2, scale: 2 })
            const from = findChild(widget, "fromNumber")
            from.forceActiveFocus()
            from.text = ""
            typeText(data.text)
            compare(from.text === data.text && from.acceptableInput, data.acceptable)
        }

        function test_phone_data() {
            return [
                { tag: "number", extension: false, text: "214-555-0100", filter: '{"phone":{"$eq":"+12145550100"}}' },
                { tag: "with extension", extension: true, text: "214-555-0100x22",
                  filter: '{"phone":{"$eq":"+12145550100x22"}}' }
            ]
        }

        function test_phone(data) {
            const widget = createTemporaryObject(phoneSearch, root, { extentionEnabled: data.extension })
            const spy = spyOn(widget)
            widget.searchText = data.text
            compare(widget.filter, data.filter)
            compare(spy.count, 1)
            verify(widget.filterLogText.startsWith("Equals '+1214"), widget.filterLogText)
            // The same text again is not evaluated again.
            widget.editingFinished()
            compare(spy.count, 1)
            widget.clear()
            compare(widget.filter, "")
            compare(spy.count, 2)
        }

        function test_combo() {
            const widget = createTemporaryObject(comboSearch, root, { type: SqlTableColumn.OrderStatus })
            const spy = spyOn(widget)
            compare(widget.currentText, " ")
            widget.currentIndex = 4
            compare(widget.currentText, "Delivered")
            compare(widget.filter, '{"status":{"$eq":"3"}}')
            compare(widget.filterLogText, "Equals 'Delivered'")
            compare(spy.count, 1)
            // Re-selecting the current entry tells nothing.
            widget.currentIndex = 4
            widget.activated(4)
            compare(spy.count, 1)
            widget.clear()
            compare(widget.filter, "")
            compare(spy.count, 2)
        }

        function test_comboMultiset() {
            const widget = createTemporaryObject(comboSearch, root, { type: SqlTableColumn.OrderFileType,
                                                                      multiset: true, searchName: "fileTypes" })
            widget.currentIndex = 2
            compare(widget.filter, '{"fileTypes":{"$cont":"POD"}}')
            compare(widget.filterLogText, "Equals 'POD'")
        }

        // A type without a list keeps the host's list.
        function test_comboHostList() {
            const hostList = Qt.createQmlObject('import QtQml.Models; ListModel { ListElement { text: " "; cost: "" } '
                                                + 'ListElement { text: "Mine"; cost: "m" } }', root)
            const widget = createTemporaryObject(comboSearch, root, { model: hostList, type: SqlTableColumn.DriverMvrType })
            compare(widget.count, 2)
            widget.currentIndex = 1
            compare(widget.filter, '{"status":{"$eq":"m"}}')
            hostList.destroy()
        }

        function test_multi() {
            const widget = createTemporaryObject(multiSearch, root, { type: SqlTableColumn.ChangeLogAction })
            const spy = spyOn(widget)
            const model = widget.model
            model.setData(model.index(1, 0), true, 258)
            model.setData(model.index(2, 0), true, 258)
            compare(widget.filter, '{"actionId":{"$in":["\'U\',\'D\'"]}}')
            compare(widget.filterLogText, "Equals 'UPDATE, DELETE'")
            model.uncheckAll()
            compare(widget.filter, "")
            verify(spy.count >= 3)
        }

        function test_multiContainsFrom() {
            const widget = createTemporaryObject(multiSearch, root, { type: SqlTableColumn.OrderFileType,
                                                                      filterFormatter: 34, searchName: "fileTypes" })
            widget.model.setData(widget.model.index(1, 0), true, 258)
            compare(widget.filter, '{"fileTypes":{"$containsfrom":["\'POD\'"]}}')
        }

        function test_comboLists_data() {
            return [
            { tag: "ClaimStatus", type: SqlTableColumn.ClaimStatus, count: 3, first: ["Open", "0"], last: ["Pending", "2"] },
            { tag: "ClaimType", type: SqlTableColumn.ClaimType, count: 5, first: ["None", "0"], last: ["Occupational", "4"] },
            { tag: "ClaimFileType", type: SqlTableColumn.ClaimFileType, count: 7, first: ["NONE", "0"], last: ["Other", "6"] },
            { tag: "VendorType", type: SqlTableColumn.VendorType, count: 2, first: ["Driver", "1"], last: ["Staff", "2"] },
            { tag: "DriverType", type: SqlTableColumn.DriverType, count: 3, first: ["Company Driver", "1"], last: ["Lease-Purchase", "3"] },
            { tag: "Gender", type: SqlTableColumn.Gender, count: 2, first: ["Male", "1"], last: ["Female", "2"] },
            { tag: "OrderBillingMethod", type: SqlTableColumn.OrderBillingMethod, count: 3, first: ["Prepaid", "1"], last: ["COD", "3"] },
            { tag: "OrderBillingType", type: SqlTableColumn.OrderBillingType, count: 2, first: ["Factoring", "1"], last: ["Direct", "2"] },
            { tag: "OrderStatus", type: SqlTableColumn.OrderStatus, count: 9, first: ["Unassigned", "0"], last: ["TONU", "8"] },
            { tag: "OrderHistoryAction", type: SqlTableColumn.OrderHistoryAction, count: 34, first: ["Preassign", "1"], last: ["Check-In/Check-Out", "34"] },
            { tag: "OrderTarp", type: SqlTableColumn.OrderTarp, count: 4, first: ["No Tarp", "1"], last: ["8 ft Tarp", "8"] },
            { tag: "UserType", type: SqlTableColumn.UserType, count: 9, first: ["Custom User", "0"], last: ["Data Entry", "8"] },
            { tag: "YesNo", type: SqlTableColumn.YesNo, count: 2, first: ["Yes", "1"], last: ["No", "0"] },
            { tag: "TruckFuelType", type: SqlTableColumn.TruckFuelType, count: 13, first: ["Diesel", "diesel"], last: ["Other", "other"] },
            { tag: "TruckInspectionType", type: SqlTableColumn.TruckInspectionType, count: 5, first: ["Annual Inspection", "1"], last: ["On the Road Inspection", "5"] },
            { tag: "TrailerInspectionType", type: SqlTableColumn.TrailerInspectionType, count: 5, first: ["Annual Inspection", "1"], last: ["On the Road Inspection", "5"] },
            { tag: "CustomerRating", type: SqlTableColumn.CustomerRating, count: 7, first: ["A (Excelent)", "A"], last: ["I (Ineligible)", "I"] },
            { tag: "CarrierSafetyRating", type: SqlTableColumn.CarrierSafetyRating, count: 3, first: ["Satisfactory", "1"], last: ["Unsatisfactory", "3"] },
            { tag: "AccidentStatus", type: SqlTableColumn.AccidentStatus, count: 3, first: ["Open", "0"], last: ["Close", "2"] },
            { tag: "TicketStatus", type: SqlTableColumn.TicketStatus, count: 3, first: ["Open", "0"], last: ["Close", "2"] },
            { tag: "TicketCourtResultType", type: SqlTableColumn.TicketCourtResultType, count: 3, first: ["Not Guilty / Dismissed", "1"], last: ["Convicted of a Original Charge", "3"] },
            { tag: "CarrierInsuranceType", type: SqlTableColumn.CarrierInsuranceType, count: 3, first: ["Cargo Insurance", "1"], last: ["Company Workers Insurance", "3"] },
            { tag: "TruckStatus", type: SqlTableColumn.TruckStatus, count: 2, first: ["Available", "1"], last: ["In Progress", "2"] },
            { tag: "TrailerType", type: SqlTableColumn.TrailerType, count: 73, first: ["Auto Carrier", "AC"], last: ["Van w/Team", "VM"] },
            { tag: "MaintenanceChargeType", type: SqlTableColumn.MaintenanceChargeType, count: 2, first: ["Deduction", "1"], last: ["Reimbursement", "2"] },
            { tag: "DriverRecurringChargeType", type: SqlTableColumn.DriverRecurringChargeType, count: 3, first: ["Deduction", "1"], last: ["Earnings", "3"] },
            { tag: "DriverRecurringChargeSubtype", type: SqlTableColumn.DriverRecurringChargeSubtype, count: 5, first: ["Equipment Leasing (per miles)", "1"], last: ["Advance", "5"] },
            { tag: "DriverRecurringChargeRecurring", type: SqlTableColumn.DriverRecurringChargeRecurring, count: 4, first: ["Weekly", "1"], last: ["One Time", "4"] },
            { tag: "DriverRecurringChargeDay", type: SqlTableColumn.DriverRecurringChargeDay, count: 8, first: ["None", "0"], last: ["Sunday", "7"] },
            { tag: "TaxForm", type: SqlTableColumn.TaxForm, count: 3, first: ["None", "0"], last: ["W2", "2"] },
            { tag: "PayMethod", type: SqlTableColumn.PayMethod, count: 5, first: ["Total Miles", "1"], last: ["Guaranteed Miles", "6"] },
            { tag: "OrderFileType", type: SqlTableColumn.OrderFileType, count: 8, first: ["NONE", "None"], last: ["LumperTicket", "LumperTicket"] },
            { tag: "VehicleInspectionType", type: SqlTableColumn.VehicleInspectionType, count: 2, first: ["Outbound", "1"], last: ["Inbound", "2"] },
            { tag: "InspectionStatus", type: SqlTableColumn.InspectionStatus, count: 3, first: ["Open", "0"], last: ["Close", "2"] },
            { tag: "InspectionLevel", type: SqlTableColumn.InspectionLevel, count: 6, first: ["Full", "1"], last: ["Enhanced Inspection", "6"] },
            { tag: "InspectionCourtResult", type: SqlTableColumn.InspectionCourtResult, count: 3, first: ["Not Guilty / Dismissed", "1"], last: ["Convicted of a Original Charge", "3"] },
            { tag: "InspectionViolationUnit", type: SqlTableColumn.InspectionViolationUnit, count: 3, first: ["Truck", "1"], last: ["Driver", "'D'"] },
            { tag: "CustomerPaymentTerms", type: SqlTableColumn.CustomerPaymentTerms, count: 3, first: ["Net 15", "1"], last: ["Net 60", "3"] },
            { tag: "FuelCardsProvider", type: SqlTableColumn.FuelCardsProvider, count: 11, first: ["Comdata", "1"], last: ["Relay", "11"] },
            { tag: "FuelCardsPageProvider", type: SqlTableColumn.FuelCardsPageProvider, count: 10, first: ["Comdata", "1"], last: ["Relay", "11"] },
            { tag: "OrderTemperatureRange", type: SqlTableColumn.OrderTemperatureRange, count: 2, first: ["Cycle T", "1"], last: ["Continuous T", "2"] },
            { tag: "EldProvider", type: SqlTableColumn.EldProvider, count: 6, first: ["ELD", "1"], last: ["Swift ELD", "6"] },
            { tag: "QbType", type: SqlTableColumn.QbType, count: 2, first: ["Desktop", "0"], last: ["Online", "1"] },
            { tag: "BusinessType", type: SqlTableColumn.BusinessType, count: 6, first: ["None", "0"], last: ["Partnership", "5"] },
            { tag: "FactoringProvider", type: SqlTableColumn.FactoringProvider, count: 15, first: ["Customer Email", "1"], last: ["Porter Freight Funding", "16"] },
            { tag: "TollProvider", type: SqlTableColumn.TollProvider, count: 6, first: ["E-ZPass", "1"], last: ["PrePass", "6"] },
            { tag: "ApiKeyType", type: SqlTableColumn.ApiKeyType, count: 2, first: ["Read", "1"], last: ["Write", "2"] },
            { tag: "ApiServiceType", type: SqlTableColumn.ApiServiceType, count: 2, first: ["ApiV1", "1"], last: ["IFTTT", "2"] },
            { tag: "SmtpType", type: SqlTableColumn.SmtpType, count: 4, first: ["General", "0"], last: ["Invoicing", "3"] },
            { tag: "FuelCardTransactionType", type: SqlTableColumn.FuelCardTransactionType, count: 4, first: ["Non Fuel", "0"], last: ["Cash Advance", "3"] },
            { tag: "EdiUpdateInterval", type: SqlTableColumn.EdiUpdateInterval, count: 8, first: ["None", "0"], last: ["24 hours", "1440"] },
            { tag: "OrderAccessorialType", type: SqlTableColumn.OrderAccessorialType, count: 31, first: ["Other", "0"], last: ["Deadhead", "30"] },
            { tag: "OrderBidStatus", type: SqlTableColumn.OrderBidStatus, count: 3, first: ["Unapproved", "0"], last: ["Rejected", "2"] },
            { tag: "OrderStopType", type: SqlTableColumn.OrderStopType, count: 10, first: ["Pickup", "0"], last: ["Empty Move", "10"] },
            { tag: "OrderStopStatus", type: SqlTableColumn.OrderStopStatus, count: 4, first: ["In Progress", "0"], last: ["Checked In", "3"] },
            { tag: "ServiceType", type: SqlTableColumn.ServiceType, count: 3, first: ["Maps", "2"], last: ["Fourkites", "7"] },
            { tag: "TimeZone", type: SqlTableColumn.TimeZone, count: 11, first: ["AT", "4"], last: ["PWT", "15"] },
            { tag: "TrailerDeductionType", type: SqlTableColumn.TrailerDeductionType, count: 3, first: ["Deduction", "1"], last: ["Earnings", "3"] },
            { tag: "TruckDeductionType", type: SqlTableColumn.TruckDeductionType, count: 3, first: ["Deduction", "1"], last: ["Earnings", "3"] },
            { tag: "LoadBoardProvider", type: SqlTableColumn.LoadBoardProvider, count: 4, first: ["Coyote", "1"], last: ["DAT", "4"] },
            { tag: "ScheduledJobStatus", type: SqlTableColumn.ScheduledJobStatus, count: 4, first: ["Scheduled", "1"], last: ["Canceled", "4"] },
            { tag: "ExpressCodeType", type: SqlTableColumn.ExpressCodeType, count: 2, first: ["EFS Express Codes", "1"], last: ["Relay Lumper Codes", "2"] },
            { tag: "SettlementsPayee", type: SqlTableColumn.SettlementsPayee, count: 4, first: ["Driver", "0"], last: ["Staff", "3"] },
            { tag: "AccountClass", type: SqlTableColumn.AccountClass, count: 5, first: ["Asset", "0"], last: ["Revenue", "4"] },
            ]
        }

        // Each list: the blank entry, then its entries in order, values as texts.
        function test_comboLists(data) {
            const widget = createTemporaryObject(comboSearch, root, { type: data.type })
            compare(widget.count, data.count + 1)
            const list = widget.model
            compare(list.get(0).text, " ")
            compare(list.get(0).cost, "")
            compare([list.get(1).text, list.get(1).cost], data.first)
            compare([list.get(data.count).text, list.get(data.count).cost], data.last)
            for (let i = 1; i <= data.count; ++i)
                compare(typeof list.get(i).cost, "string")
        }

        // Values the lists are easy to get wrong in.
        function test_comboListDetails() {
            const entries = function(type) {
                const widget = createTemporaryObject(comboSearch, root, { type: type })
                const list = []
                for (let i = 1; i < widget.count; ++i)
                    list.push(widget.model.get(i).text + "=" + widget.model.get(i).cost)
                return list
            }
            compare(entries(SqlTableColumn.InspectionViolationUnit), ["Truck=1", "Trailer=2", "Driver='D'"])
            compare(entries(SqlTableColumn.PayMethod), ["Total Miles=1", "Loaded Miles=4", "Percent=2",
                                                        "Flat Salary=3", "Guaranteed Miles=6"])
            compare(entries(SqlTableColumn.ClaimStatus), ["Open=0", "Close=1", "Pending=2"])
            verify(entries(SqlTableColumn.FuelCardsProvider).indexOf("EFS (IMAP)=4") >= 0)
            compare(entries(SqlTableColumn.FuelCardsPageProvider).filter(function(e) { return e.startsWith("EFS") }),
                    ["EFS=3"])
            // Types without a list offer nothing.
            compare(createTemporaryObject(comboSearch, root, { type: SqlTableColumn.DriverMvrType }).count, 0)
            compare(createTemporaryObject(comboSearch, root, { type: SqlTableColumn.FuelCardType }).count, 0)
        }

        function test_multiLists_data() {
            return [
            { tag: "ChangeLogAction", type: SqlTableColumn.ChangeLogAction, count: 3, first: ["INSERT", "I"], last: ["DELETE", "D"] },
            { tag: "OrderFileType", type: SqlTableColumn.OrderFileType, count: 8, first: ["NONE", "None"], last: ["LumperTicket", "LumperTicket"] },
            { tag: "OrderHistoryAction", type: SqlTableColumn.OrderHistoryAction, count: 2, first: ["Preassign", "1"], last: ["Check-In/Check-Out", "34"] },
            ]
        }

        // Checks one item alone and reads its name and value back.
        function test_multiLists(data) {
            const widget = createTemporaryObject(multiSearch, root, { type: data.type })
            const model = widget.model
            compare(model.rowCount(), data.count)
            const entry = function(row) {
                model.uncheckAll()
                model.setData(model.index(row, 0), true, 258)
                return [widget.displayText, String(model.checkedValues()[0])]
            }
            compare(entry(0), data.first)
            compare(entry(data.count - 1), data.last)
        }

        function test_screenshot() {
            const text = createTemporaryObject(textSearch, root, { y: 0 })
            text.searchText = "O'Brien"
            const date = createTemporaryObject(dateSearch, root, { y: 40, defaultComboBoxValue: 15 })
            date.date = new Date(2024, 4, 1)
            createTemporaryObject(moneySearch, root, { y: 80, defaultComboBoxValue: 15 }).money = 12.5
            createTemporaryObject(doubleSearch, root, { y: 120 }).searchText = "12.5"
            createTemporaryObject(phoneSearch, root, { y: 160 }).searchText = "214-555-0100"
            const combo = createTemporaryObject(comboSearch, root, { y: 200, type: SqlTableColumn.OrderStatus })
            combo.currentIndex = 4
            const multi = createTemporaryObject(multiSearch, root, { y: 240, type: SqlTableColumn.ChangeLogAction })
            multi.model.setData(multi.model.index(1, 0), true, 258)
            PageScreenshot.waitForRendering(root)
            verify(PageScreenshot.save(root, "search-widgets") !== "")
        }
    }
}
