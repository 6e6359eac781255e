import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import "../../.." as C
import "../../../dialogs" as Dialogs
import ".." as Search
import "../../filterlog.js" as FilterLog

// The claims list's search: fifteen criteria on the list's columns. Closing the
// dialog in any way turns the criteria that are set into the list's filter;
// Reset clears them and the filter at once.
Dialogs.SearchDialog {
    id: root

    // The list's filter from the criteria that are set, in the order the server
    // expects them; the list reloads only when the text changes.
    function setFilter() {
        // A dialog closed while a text is being typed still searches for it.
        for (const text of [idSearch, fileNumber, description, caseNumber])
            text.refresh()
        const conditions = []
        const add = function(text) {
            if (text !== "")
                conditions.push(text)
        }
        if (idSearch.text !== "")
            add(idSearch.filter)
        add(status.filter)
        add(typeOfLoss.filter)
        add(preventable.filter)
        if (fileNumber.text !== "")
            add(fileNumber.filter)
        if (description.text !== "")
            add(description.filter)
        if (amount.money > 0)
            add(amount.filter)
        if (caseNumber.text !== "")
            add(caseNumber.filter)
        for (const lookup of [order, truck, trailer, driver, claimant, location, company])
            add(d.lookupFilter(lookup))

        updateFilterLog(grid)
        if (amount.money > 0 && amount.filter !== "")
            filterLogText = FilterLog.joined([filterLogText, FilterLog.entry(amountLabel.text, amount.filterLogText)])
        const next = HttpFilterFormatter.formatCondition(HttpFilterFormatter.And, conditions)
        if (next !== filter)
            filter = next
    }

    objectName: "claimsSearchDialog"
    title: qsTr("Search")
    modal: true
    implicitWidth: 600
    implicitHeight: 700
    width: 600
    height: 700
    preferedWidth: 600
    standardButtons: Controls.Dialog.Ok | Controls.Dialog.Reset

    onOpened: idSearch.forceActiveFocus()
    onClosed: setFilter()
    onReset: resetFilter(grid)

    QtObject {
        id: d

        function chosen(id) {
            return id !== undefined && id !== null && id !== "" && id !== "0"
        }
        // A look-up counts only while a record is chosen in it.
        function lookupFilter(field) {
            if (!chosen(field.itemId))
                return ""
            return HttpFilterFormatter.formatColumnFilter(field.searchName, HttpFilterFormatter.Equal,
                                                          String(field.itemId))
        }
    }

    GridLayout {
        id: grid

        width: root.availableWidth - 4
        columns: 4
        columnSpacing: 10
        rowSpacing: 6

        C.Label {
            text: qsTr("ID")
        }
        Search.TextFieldSearch {
            id: idSearch

            objectName: "idSearch"
            Layout.fillWidth: true
            searchName: "id"
            useJson: true
            showSelector: false
            defaultComboBoxValue: HttpFilterFormatter.Equal
            onAccepted: root.accept()
        }
        C.Label {
            text: qsTr("Order #")
        }
        C.SearchTextField {
            id: order

            objectName: "orderSearch"
            Layout.fillWidth: true
            table: "orders"
            field: "id"
            searchName: "orderId"
            searchById: true
            defaultFilter: HttpFilterFormatter.Equal
        }

        C.Label {
            text: qsTr("Status")
        }
        Search.ComboBoxSearch {
            id: status

            objectName: "statusSearch"
            Layout.fillWidth: true
            searchName: "status"
            useJson: true
            type: 13
        }
        C.Label {
            text: qsTr("Truck")
        }
        C.SearchTextField {
            id: truck

            objectName: "truckSearch"
            Layout.fillWidth: true
            table: "trucks"
            field: "unitNumber"
            searchName: "truckId"
            searchById: true
            defaultFilter: HttpFilterFormatter.Equal
        }

        C.Label {
            text: qsTr("Type of Loss")
        }
        Search.ComboBoxSearch {
            id: typeOfLoss

            objectName: "typeSearch"
            Layout.fillWidth: true
            searchName: "type"
            useJson: true
            type: 14
        }
        C.Label {
            text: qsTr("Trailer")
        }
        C.SearchTextField {
            id: trailer

            objectName: "trailerSearch"
            Layout.fillWidth: true
            table: "trailers"
            field: "unitNumber"
            searchName: "trailerId"
            searchById: true
            defaultFilter: HttpFilterFormatter.Equal
        }

        C.Label {
            text: qsTr("Preventable")
        }
        Search.ComboBoxSearch {
            id: preventable

            objectName: "preventableSearch"
            Layout.fillWidth: true
            searchName: "preventable"
            useJson: true
            type: 2
        }
        C.Label {
            text: qsTr("Driver")
        }
        C.SearchTextField {
            id: driver

            objectName: "driverSearch"
            Layout.fillWidth: true
            table: "drivers"
            field: "driverFullName"
            searchName: "driverId"
            searchById: true
            defaultFilter: HttpFilterFormatter.Equal
        }

        C.Label {
            text: qsTr("File #")
        }
        Search.TextFieldSearch {
            id: caseNumber

            objectName: "caseNumberSearch"
            Layout.fillWidth: true
            searchName: "caseNumber"
            useJson: true
            showSelector: false
            defaultComboBoxValue: HttpFilterFormatter.Contains
        }
        C.Label {
            text: qsTr("Claimant Name")
        }
        C.SearchTextField {
            id: claimant

            objectName: "claimantSearch"
            Layout.fillWidth: true
            table: "vendors"
            field: "name"
            searchName: "claimantId"
            searchById: true
            defaultFilter: HttpFilterFormatter.Equal
        }

        C.Label {
            text: qsTr("3rd Party Claim #")
        }
        Search.TextFieldSearch {
            id: fileNumber

            objectName: "fileNumberSearch"
            Layout.fillWidth: true
            searchName: "fileNumber"
            useJson: true
            showSelector: false
            defaultComboBoxValue: HttpFilterFormatter.Contains
        }
        C.Label {
            text: qsTr("Location of Loss")
        }
        C.SearchTextField {
            id: location

            objectName: "locationSearch"
            Layout.fillWidth: true
            table: "locations"
            field: "name"
            searchName: "locationId"
            searchById: true
            defaultFilter: HttpFilterFormatter.Equal
        }

        C.Label {
            text: qsTr("Description")
        }
        Search.TextFieldSearch {
            id: description

            objectName: "descriptionSearch"
            Layout.fillWidth: true
            searchName: "description"
            useJson: true
            showSelector: false
            defaultComboBoxValue: HttpFilterFormatter.Contains
        }
        C.Label {
            text: qsTr("Company")
        }
        C.SearchTextField {
            id: company

            objectName: "companySearch"
            Layout.fillWidth: true
            table: "companies"
            field: "name"
            searchName: "companyId"
            searchById: true
            defaultFilter: HttpFilterFormatter.Equal
        }

        C.Label {
            id: amountLabel

            text: qsTr("Amount Paid")
        }
        Search.MoneySearch {
            id: amount

            objectName: "amountSearch"
            Layout.fillWidth: true
            Layout.columnSpan: 3
            searchName: "amount"
            useJson: true
            defaultComboBoxValue: HttpFilterFormatter.Equal
        }
    }
}
