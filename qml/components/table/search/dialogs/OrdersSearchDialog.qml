import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import "../../.." as C
import "../../../dialogs" as Dialogs
import ".." as Search

// The orders search: the list's JSON filter from the criteria that are set, and the
// radius, location, zip and group values the orders list model sends beside it.
// Closing the dialog in any way rebuilds the filter; a radius or a group set makes
// the list reload even when the filter text stays the same.
Dialogs.SearchDialog {
    id: root

    // The status the Status picker is to show; set by a host.
    property int orderStatus: -1
    property bool orderStatusEnabled: true
    // Adds "hold" equal to 1 and leaves the status out while it is on.
    property bool holdFilter: false
    property QtObject groupsModel: OrderGroupsModel {}
    // The orders list model that receives the values travelling as query items.
    property QtObject ordersModel: null
    property bool customFilterChanged: false

    signal invalidateFilter()

    // The conditions of the criteria that are set, in the order the server expects them.
    function getFiltersList(statusInclude) {
        customFilterChanged = false
        for (const text of d.textFields())
            text.refresh()
        const conditions = []
        const add = function(text) {
            if (text !== "")
                conditions.push(text)
        }
        const equal = function(column, value) {
            add(HttpFilterFormatter.formatColumnFilter(column, HttpFilterFormatter.Equal, value))
        }
        const status = d.statusValue()
        if (status !== -1 && statusInclude && !holdFilter)
            equal("status", status)
        if (holdFilter)
            equal("hold", 1)
        for (const date of [shipperFrom, shipperTo, consigneeFrom, consigneeTo])
            add(date.filter)
        if (idSearch.text !== "")
            add(idSearch.filter)
        if (d.chosen(customer.itemId))
            equal("billCustomerId", String(customer.itemId))
        if (d.present(invoicingCompany.actualValue))
            equal("invoicingCompanyId", String(invoicingCompany.actualValue))
        if (d.checkedGroups().length > 0 || d.groupsChanged)
            customFilterChanged = true
        d.groupsChanged = false
        for (const lookup of [driver, truck, trailer, carrier]) {
            if (d.chosen(lookup.itemId)) {
                add(HttpFilterFormatter.formatColumnFilter(lookup.searchName, HttpFilterFormatter.SqlReplace,
                                                           [String(lookup.itemId)]))
            }
        }
        const ltlValue = d.listValue(ltl)
        if (ltlValue !== "" && Number(ltlValue) >= 0)
            equal("ltl", Number(ltlValue))
        const tarpValue = d.listValue(tarp)
        if (Number(tarpValue) > 0)
            equal("tarp", tarpValue)
        for (const lookup of [coordinator, enteredBy]) {
            if (d.chosen(lookup.itemId))
                equal(lookup.searchName, String(lookup.itemId))
        }
        for (const text of [loadNumber, invoiceNumber, dispatchNotes, externalNotes, pickupNumber,
                            deliveryNumber, weight, pallets, pieces, bol, seal, commodity]) {
            if (text.text !== "")
                add(text.filter)
        }
        d.addBlock(conditions, pickupRadius, [pickupLocation, pickupCity, pickupZip, pickupAddress, pickupState])
        d.addBlock(conditions, deliveryRadius,
                   [deliveryLocation, deliveryCity, deliveryZip, deliveryState, deliveryAddress])
        return conditions
    }

    function setFilter(statusInclude) {
        const next = HttpFilterFormatter.formatCondition(HttpFilterFormatter.And,
                                                         getFiltersList(statusInclude === undefined || statusInclude))
        if (next !== filter) {
            updateFilterLog(grid)
            filter = next
        } else if (customFilterChanged) {
            invalidateFilter()
        }
    }

    function setOrderStatus(status) {
        if (d.statusValue() === status)
            return
        for (let row = 0; row < statusSearch.count; ++row) {
            if (d.rowStatus(row) === status) {
                statusSearch.currentIndex = row
                break
            }
        }
        setFilter()
    }

    objectName: "ordersSearchDialog"
    title: qsTr("Search")
    modal: true
    implicitWidth: 900
    implicitHeight: 700
    width: 900
    height: 700
    preferedWidth: 900
    standardButtons: Controls.Dialog.Ok | Controls.Dialog.Reset

    onOpened: idSearch.forceActiveFocus()
    onClosed: setFilter()
    onReset: {
        const previous = filter
        if (ordersModel)
            ordersModel.clearFilters()
        resetFilter(grid)
        // A radius left in a field its location no longer enables goes too.
        pickupRadius.text = ""
        deliveryRadius.text = ""
        if (filter === previous && customFilterChanged)
            invalidateFilter()
        customFilterChanged = false
    }
    onOrderStatusChanged: {
        if (statusSearch.currentIndex >= 0)
            setOrderStatus(orderStatus)
    }
    onHoldFilterChanged: setFilter(!holdFilter)

    Component.onCompleted: setOrderStatus(orderStatus)

    QtObject {
        id: d

        // Set when the checked groups change, back to none too, until the next build.
        property bool groupsChanged: false

        function chosen(id) {
            return id !== undefined && id !== null && id !== "" && id !== "0" && id !== 0
        }
        function present(value) {
            return value !== undefined && value !== null && String(value) !== ""
        }
        function rowStatus(row) {
            const cost = statusSearch.model && row >= 0 ? statusSearch.model.get(row).cost : ""
            return cost === "" || cost === undefined ? -1 : Number(cost)
        }
        function statusValue() {
            return rowStatus(statusSearch.currentIndex)
        }
        function listValue(box) {
            return box.currentIndex < 0 ? "" : String(box.model.get(box.currentIndex).cost)
        }
        function checkedGroups() {
            return root.groupsModel ? root.groupsModel.checkedValues() : []
        }
        function textFields() {
            return [idSearch, loadNumber, invoiceNumber, dispatchNotes, externalNotes, pickupNumber, deliveryNumber,
                    weight, pallets, pieces, bol, seal, commodity, pickupCity, pickupAddress, deliveryCity,
                    deliveryAddress]
        }
        // "TX, OK ,,AR" is TX, OK and AR, each quoted for the server.
        function states(text) {
            return String(text).split(/\s*,\s*/).map(function(part) { return part.trim() })
                               .filter(function(part) { return part !== "" })
        }
        // A block's conditions, unless its radius search is in force; the radius text goes
        // after each build, which also sets the model's radius back to 0.
        function addBlock(conditions, radius, fields) {
            if (radius.enabled && radius.text !== "") {
                root.customFilterChanged = true
                return
            }
            for (const field of fields) {
                let condition = ""
                if (field.itemId !== undefined && field.zip === undefined) {
                    if (chosen(field.itemId))
                        condition = HttpFilterFormatter.formatColumnFilter(field.searchName,
                                                                           HttpFilterFormatter.Equal,
                                                                           String(field.itemId))
                } else if (field.zip !== undefined) {
                    if (field.text !== "")
                        condition = HttpFilterFormatter.formatColumnFilter(field.searchName,
                                                                           HttpFilterFormatter.Equal, field.text)
                } else if (field.statesList) {
                    const list = states(field.text)
                    if (list.length > 0)
                        condition = HttpFilterFormatter.formatColumnFilter(field.searchName,
                                                                           HttpFilterFormatter.In, list)
                } else if (field.text !== "") {
                    condition = field.filter
                }
                if (condition !== "")
                    conditions.push(condition)
            }
            radius.text = ""
        }
        function radiusValue(text) {
            return text === "" ? 0 : parseInt(text, 10)
        }
    }

    Connections {
        target: root.groupsModel
        ignoreUnknownSignals: true

        function onDisplayTextChanged() {
            d.groupsChanged = true
            if (root.ordersModel)
                root.ordersModel.setGroups(d.checkedGroups())
        }
    }

    component DigitsValidator: RegularExpressionValidator {
        regularExpression: /[0-9]*/
    }
    component RadiusField: C.TextField {
        Layout.fillWidth: true
        Layout.preferredWidth: 120
        Layout.minimumWidth: 60
        maximumLength: 4
        validator: RegularExpressionValidator {
            regularExpression: /[0-9]{0,4}/
        }
    }
    component TextSearch: Search.TextFieldSearch {
        Layout.fillWidth: true
        Layout.preferredWidth: 120
        Layout.minimumWidth: 60
        useJson: true
        showSelector: false
        defaultComboBoxValue: HttpFilterFormatter.Equal
        maximumLength: 255
    }
    component ContainsSearch: TextSearch {
        defaultComboBoxValue: HttpFilterFormatter.Contains
    }
    component StateSearch: TextSearch {
        readonly property bool statesList: true

        placeholderText: qsTr("Comma separated values")
    }
    component DateOnlySearch: Search.DateSearch {
        Layout.fillWidth: true
        Layout.preferredWidth: 120
        Layout.minimumWidth: 60
        useJson: true
        searchByDateOnly: true
        showSelector: false
    }
    component Lookup: C.SearchTextField {
        property string searchName

        Layout.fillWidth: true
        Layout.preferredWidth: 120
        Layout.minimumWidth: 60
    }
    component Header: C.Label {
        Layout.columnSpan: 2
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        font.bold: true
    }
    component Empty: Item {
        Layout.columnSpan: 2
        Layout.fillWidth: true
    }

    GridLayout {
        id: grid

        // Inside the pane's own margins, so that the right-hand fields stay in view.
        width: root.availableWidth - 28
        columns: 6
        columnSpacing: 10
        rowSpacing: 6

        // 1
        C.Label { text: qsTr("ID") }
        TextSearch {
            id: idSearch

            objectName: "idSearch"
            searchName: "id"
            maximumLength: 10
            validator: DigitsValidator {}
            onAccepted: root.accept()
        }
        Header { text: qsTr("Shipper") }
        C.Label { text: qsTr("BOL") }
        TextSearch {
            id: bol

            objectName: "bolSearch"
            searchName: "bol"
        }

        // 2
        C.Label { text: qsTr("Load Number") }
        TextSearch {
            id: loadNumber

            objectName: "loadNumberSearch"
            searchName: "loadNumber"
            maximumLength: 100
        }
        C.Label { text: qsTr("From") }
        DateOnlySearch {
            id: shipperFrom

            objectName: "shipperFromSearch"
            searchName: "shipperDateFrom"
            defaultComboBoxValue: HttpFilterFormatter.GreaterThanOrEqualDateOnly
        }
        C.Label { text: qsTr("Seal") }
        TextSearch {
            id: seal

            objectName: "sealSearch"
            searchName: "seal"
        }

        // 3
        C.Label { text: qsTr("Status") }
        Search.ComboBoxSearch {
            id: statusSearch

            objectName: "statusSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            enabled: root.orderStatusEnabled
            searchName: "status"
            useJson: true
            type: 10
        }
        C.Label { text: qsTr("To") }
        DateOnlySearch {
            id: shipperTo

            objectName: "shipperToSearch"
            searchName: "shipperDateTo"
            defaultComboBoxValue: HttpFilterFormatter.LowerThanOrEqualDateOnly
        }
        C.Label { text: qsTr("Entered By") }
        Lookup {
            id: enteredBy

            objectName: "enteredBySearch"
            searchName: "createdBy"
            table: "users"
            field: "name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "systemUser"
                    operation: "="
                    value: true
                }
            }
        }

        // 4
        C.Label { text: qsTr("LTL") }
        Search.ComboBoxSearch {
            id: ltl

            objectName: "ltlSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            model: ListModel {
                ListElement { text: " "; cost: "-1" }
                ListElement { text: qsTr("Yes"); cost: "1" }
                ListElement { text: qsTr("No"); cost: "0" }
            }
        }
        C.Label { text: qsTr("Location") }
        Lookup {
            id: pickupLocation

            objectName: "pickupLocationSearch"
            searchName: "pickupId"
            table: "locations"
            field: "name"
            onItemIdChanged: {
                if (root.ordersModel)
                    root.ordersModel.setPickupLocationId(d.chosen(itemId) ? String(itemId) : "")
            }
        }
        C.Label { text: qsTr("Tarp") }
        Search.ComboBoxSearch {
            id: tarp

            objectName: "tarpSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            model: ListModel {
                ListElement { text: " "; cost: "0" }
                ListElement { text: qsTr("No Tarp"); cost: "1" }
                ListElement { text: qsTr("4 ft Tarp"); cost: "4" }
                ListElement { text: qsTr("6 ft Tarp"); cost: "6" }
                ListElement { text: qsTr("8 ft Tarp"); cost: "8" }
            }
        }

        // 5
        C.Label { text: qsTr("Driver") }
        Lookup {
            id: driver

            objectName: "driverSearch"
            searchName: "driverSearchFilter"
            table: "drivers"
            field: "driverFullName"
        }
        C.Label { text: qsTr("Address") }
        ContainsSearch {
            id: pickupAddress

            objectName: "pickupAddressSearch"
            searchName: "pickupFullAddr"
        }
        C.Label { text: qsTr("Dispatch Notes") }
        ContainsSearch {
            id: dispatchNotes

            objectName: "dispatchNotesSearch"
            searchName: "comments"
            maximumLength: 3000
        }

        // 6
        C.Label { text: qsTr("Truck") }
        Lookup {
            id: truck

            objectName: "truckSearch"
            searchName: "truckSearchFilter"
            table: "trucks"
            field: "unitNumber"
        }
        C.Label { text: qsTr("City") }
        TextSearch {
            id: pickupCity

            objectName: "pickupCitySearch"
            searchName: "pickupCity"
        }
        C.Label { text: qsTr("External Notes") }
        ContainsSearch {
            id: externalNotes

            objectName: "externalNotesSearch"
            searchName: "externalComments"
            maximumLength: 3000
        }

        // 7
        C.Label { text: qsTr("Trailer") }
        Lookup {
            id: trailer

            objectName: "trailerSearch"
            searchName: "trailerSearchFilter"
            table: "trailers"
            field: "unitNumber"
        }
        C.Label { text: qsTr("State") }
        StateSearch {
            id: pickupState

            objectName: "pickupStateSearch"
            searchName: "pickupState"
        }
        C.Label { text: qsTr("Carrier") }
        Lookup {
            id: carrier

            objectName: "carrierSearch"
            searchName: "carrierSearchFilter"
            table: "carriers"
            field: "name"
        }

        // 8
        C.Label { text: qsTr("Coordinator") }
        Lookup {
            id: coordinator

            objectName: "coordinatorSearch"
            searchName: "planningUserId"
            table: "users"
            field: "name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "type"
                    operation: "="
                    value: User.Dispatcher
                }
                TableFilterColumn {
                    name: "systemUser"
                    operation: "="
                    value: true
                }
            }
        }
        C.Label { text: qsTr("Zip") }
        C.ZipTextField {
            id: pickupZip

            property string searchName: "pickupZip"

            objectName: "pickupZipSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            onZipChanged: {
                if (root.ordersModel)
                    root.ordersModel.setPickupZip(zip)
            }
        }
        C.Label { text: qsTr("Customer") }
        Lookup {
            id: customer

            objectName: "customerSearch"
            searchName: "billCustomerId"
            table: "customers"
            field: "name"
        }

        // 9
        C.Label { text: qsTr("Radius") }
        RadiusField {
            id: pickupRadius

            objectName: "pickupRadiusSearch"
            enabled: d.chosen(pickupLocation.itemId) || pickupZip.zip !== ""
            onTextChanged: {
                if (root.ordersModel)
                    root.ordersModel.setPickupRadius(d.radiusValue(text))
            }
        }
        Empty {}
        C.Label { text: qsTr("Pickup Number") }
        TextSearch {
            id: pickupNumber

            objectName: "pickupNumberSearch"
            searchName: "pickupNumber"
            maximumLength: 100
        }

        // 10
        Header { text: qsTr("Consignee") }
        Empty {}
        C.Label { text: qsTr("Delivery Number") }
        TextSearch {
            id: deliveryNumber

            objectName: "deliveryNumberSearch"
            searchName: "deliveryNumber"
            maximumLength: 100
        }

        // 11
        C.Label { text: qsTr("From") }
        DateOnlySearch {
            id: consigneeFrom

            objectName: "consigneeFromSearch"
            searchName: "consigneeDateFrom"
            defaultComboBoxValue: HttpFilterFormatter.GreaterThanOrEqualDateOnly
        }
        Empty {}
        C.Label { text: qsTr("Weight") }
        TextSearch {
            id: weight

            objectName: "weightSearch"
            searchName: "weight"
            maximumLength: 10
            validator: DigitsValidator {}
        }

        // 12
        C.Label { text: qsTr("To") }
        DateOnlySearch {
            id: consigneeTo

            objectName: "consigneeToSearch"
            searchName: "consigneeDateTo"
            defaultComboBoxValue: HttpFilterFormatter.LowerThanOrEqualDateOnly
        }
        Empty {}
        C.Label { text: qsTr("Pallets") }
        TextSearch {
            id: pallets

            objectName: "palletsSearch"
            searchName: "pallets"
            maximumLength: 10
            validator: DigitsValidator {}
        }

        // 13
        C.Label { text: qsTr("Location") }
        Lookup {
            id: deliveryLocation

            objectName: "deliveryLocationSearch"
            searchName: "deliveryId"
            table: "locations"
            field: "name"
            onItemIdChanged: {
                if (root.ordersModel)
                    root.ordersModel.setDeliveryLocationId(d.chosen(itemId) ? String(itemId) : "")
            }
        }
        Empty {}
        C.Label { text: qsTr("Pieces") }
        TextSearch {
            id: pieces

            objectName: "piecesSearch"
            searchName: "pieces"
        }

        // 14
        C.Label { text: qsTr("Address") }
        ContainsSearch {
            id: deliveryAddress

            objectName: "deliveryAddressSearch"
            searchName: "deliveryFullAddr"
        }
        Empty {}
        C.Label { text: qsTr("Commodity") }
        TextSearch {
            id: commodity

            objectName: "commoditySearch"
            searchName: "commodity"
            maximumLength: 100
        }

        // 15
        C.Label { text: qsTr("City") }
        TextSearch {
            id: deliveryCity

            objectName: "deliveryCitySearch"
            searchName: "deliveryCity"
        }
        Empty {}
        C.Label { text: qsTr("Group") }
        C.MultiComboBox {
            id: groups

            objectName: "groupSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            model: root.groupsModel
        }

        // 16
        C.Label { text: qsTr("State") }
        StateSearch {
            id: deliveryState

            objectName: "deliveryStateSearch"
            searchName: "deliveryState"
        }
        Empty {}
        C.Label { text: qsTr("Invoicing Company") }
        C.ComboBox {
            id: invoicingCompany

            objectName: "invoicingCompanySearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            textRole: "text"
            model: InvoicingCompanyListModel {
                emptyFirst: true
            }
        }

        // 17
        C.Label { text: qsTr("Zip") }
        C.ZipTextField {
            id: deliveryZip

            property string searchName: "deliveryZip"

            objectName: "deliveryZipSearch"
            Layout.fillWidth: true
            Layout.preferredWidth: 120
            Layout.minimumWidth: 60
            onZipChanged: {
                if (root.ordersModel)
                    root.ordersModel.setDeliveryZip(zip)
            }
        }
        Empty {}
        C.Label { text: qsTr("Invoice #") }
        TextSearch {
            id: invoiceNumber

            objectName: "invoiceNumberSearch"
            searchName: "invoiceNumber"
            maximumLength: 25
        }

        // 18
        C.Label { text: qsTr("Radius") }
        RadiusField {
            id: deliveryRadius

            objectName: "deliveryRadiusSearch"
            enabled: d.chosen(deliveryLocation.itemId) || deliveryZip.zip !== ""
            onTextChanged: {
                if (root.ordersModel)
                    root.ordersModel.setDeliveryRadius(d.radiusValue(text))
            }
        }
        Item {
            Layout.columnSpan: 4
            Layout.fillWidth: true
        }
    }
}
