import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "qrc:/qml" as Shell
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/rateconfparser" as RateConf
import ".." as Pages

// What the server read out of a rate confirmation, beside the document itself: the
// user corrects the load, its stops, the bill-to customer and the money, and saves a
// real order. While the stops' locations are confirmed, the suggestions take the
// form's place and the document moves to the other side.
EditPage {
    id: root

    readonly property QtObject customer: editModel.customerModel
    readonly property bool suggestionsShown: stack.currentIndex === 1

    analyticsName: "Rate Confirmation Parser"
    processing: customer.saving

    QtObject {
        id: d

        readonly property bool busy: root.editModel.loading || root.editModel.saving
        readonly property int halfWidth: Math.round(root.width / 2)

        // The window this page sits in (the editor window), found by what it offers.
        function window() {
            let item = root.parent
            while (item && item.highlightMandatoryFields === undefined)
                item = item.parent
            return item
        }
        function highlight(item) {
            const window = d.window()
            if (window)
                window.highlightMandatoryFields(item)
        }
        function setBackButton(visible) {
            const window = d.window()
            if (window)
                window.backButtonVisible = visible
        }
        function showError(text) {
            const window = d.window()
            if (window)
                window.notifier.showError(text)
        }
        function fieldText(name) {
            const value = legalName.helper.fieldValue(name)
            return value === undefined || value === null ? "" : String(value)
        }
        // A picked customer's record fills the fields it shows; what it lacks is emptied.
        function fillFromCustomer() {
            if (root.customer.isNew)
                return
            root.editModel.setBillingInfo(Number(fieldText("billingType")), Number(fieldText("billingMethod")))
            mcNumber.text = fieldText("mcNumber")
            dotNumber.text = fieldText("dotNumber")
            email.text = fieldText("email")
            phoneNumber.text = fieldText("phoneNumber")
            address.text = fieldText("address")
            city.text = fieldText("city")
            state.text = fieldText("state")
            country.text = fieldText("country")
            zip.text = fieldText("zip")
        }
        function addCustomer() {
            if (mcNumber.mandatory && (mcNumber.text.replace(/\s/g, "") === "" || !mcNumber.acceptableInput)) {
                mcNumber.highlightMandatory = true
                showError(qsTr("Please fill all required fields correctly."))
                return
            }
            root.customer.save()
        }
        // The new stop's box in the middle of the page (where the form's bounds allow).
        function scrollToStop(item) {
            const position = item.mapToItem(formColumn, 0, 0).y - root.height / 2 + item.height / 2
            form.contentY = Math.round(Math.max(0, Math.min(position, form.contentHeight - form.height)))
            highlight(stopsGroup)
        }
    }

    Connections {
        target: root.editModel

        function onFileDataChanged() {
            pdfView.loadData(root.editModel.fileData)
        }
        function onLoaded() {
            highlightRestartTimer.restart()
        }
        function onParseError(errString) {
            errorsDialog.detailedText = errString
            errorsDialog.open()
        }
        function onOpenSuggestLocationDialog() {
            d.setBackButton(true)
            stack.currentIndex = 1
        }
        function onCloseSuggestLocationDialog() {
            d.setBackButton(false)
            stack.currentIndex = 0
        }
        function onValidated(valid) {
            legalName.highlightMandatory = !valid
            legalName.modelValidationPassed = valid
        }
    }

    // The window clears a new record's highlights on load; these come after it.
    Timer {
        id: highlightRestartTimer

        objectName: "highlightRestartTimer"
        interval: 100
        onTriggered: d.highlight(formColumn)
    }

    StackLayout {
        id: stack

        objectName: "previewStack"
        x: root.suggestionsShown ? pdfView.width + 5 : 0
        width: d.halfWidth - 5
        height: root.height
        currentIndex: 0

        Behavior on x {
            NumberAnimation { duration: 200 }
        }

        Flickable {
            id: form

            objectName: "previewForm"
            enabled: !d.busy
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: formColumn.implicitHeight
            onMovementStarted: forceActiveFocus()

            Controls.ScrollIndicator.vertical: Controls.ScrollIndicator {}

            ColumnLayout {
                id: formColumn

                width: form.width
                spacing: 10

                Controls.GroupBox {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 500
                    title: qsTr("Load and Equipment")

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10

                        C.Label { text: qsTr("Load Number*") }
                        C.TextField {
                            objectName: "loadNumber"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 200
                            mandatory: true
                            maximumLength: 100
                            noUpper: true
                            trim: true
                            bindingTarget: root.editModel
                            bindingProperty: "loadNumber"
                            onEditingFinished: root.editModel.checkLoadNumber()
                        }

                        C.Label { text: qsTr("Pickup Number") }
                        C.TextField {
                            objectName: "pickupNumber"
                            Layout.fillWidth: true
                            maximumLength: 100
                            noUpper: true
                            bindingTarget: root.editModel
                            bindingProperty: "pickupNumber"
                        }

                        C.Label { text: qsTr("Delivery Number") }
                        C.TextField {
                            objectName: "deliveryNumber"
                            Layout.fillWidth: true
                            maximumLength: 100
                            noUpper: true
                            bindingTarget: root.editModel
                            bindingProperty: "deliveryNumber"
                        }

                        C.Label { text: qsTr("Commodity") }
                        C.ComboBox {
                            objectName: "commodity"
                            Layout.fillWidth: true
                            editable: true
                            selectTextByMouse: true
                            currentIndex: -1
                            maximumLength: 100
                            model: root.editModel.commodityModel
                            bindingTarget: root.editModel
                            bindingProperty: "commodity"
                        }

                        C.Label { text: qsTr("Weight") }
                        C.TextField {
                            objectName: "weight"
                            Layout.fillWidth: true
                            validator: Validators.IntValidator {
                                bottom: 0
                                top: 2147483647
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "weight"
                        }

                        C.Label { text: qsTr("Pieces") }
                        C.TextField {
                            objectName: "pieces"
                            Layout.fillWidth: true
                            maximumLength: 255
                            noUpper: true
                            bindingTarget: root.editModel
                            bindingProperty: "pieces"
                        }

                        C.Label { text: qsTr("Pallets") }
                        C.TextField {
                            objectName: "pallets"
                            Layout.fillWidth: true
                            validator: Validators.IntValidator {
                                bottom: 0
                                top: 2147483647
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "pallets"
                        }

                        C.Label { text: qsTr("Equipment Type") }
                        C.SuggestionEditField {
                            id: equipmentType

                            objectName: "equipmentType"
                            Layout.fillWidth: true
                            expandEnabled: true
                            model: SuggestionsListFilterModel {
                                model: root.editModel.equipmentTypeModel
                                searchText: equipmentType.text
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "equipmentType"
                        }

                        C.Label { text: qsTr("Temperature Range") }
                        RowLayout {
                            spacing: 1

                            C.TextField {
                                objectName: "temperatureMin"
                                Layout.preferredWidth: 80
                                validator: RegularExpressionValidator {
                                    regularExpression: /-[0-9]{1,3}|[0-9]{0,3}/
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "temperatureMin"
                            }
                            C.TextField {
                                objectName: "temperatureMax"
                                Layout.preferredWidth: 80
                                validator: RegularExpressionValidator {
                                    regularExpression: /-[0-9]{1,3}|[0-9]{0,3}/
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "temperatureMax"
                            }
                        }
                    }
                }

                Controls.GroupBox {
                    id: stopsGroup

                    objectName: "stopsGroup"
                    Layout.fillWidth: true
                    Layout.preferredHeight: stopsList.contentHeight + 55
                    title: qsTr("Stops")

                    RateConf.RateConfStopsList {
                        id: stopsList

                        anchors.fill: parent
                        interactive: false
                        clip: true
                        model: root.editModel.stopsModel
                        onRemoveStop: function(index) {
                            removeStopDialog.stopIndex = index
                            removeStopDialog.open()
                        }
                        onAddedStop: function(newItem) { d.scrollToStop(newItem) }
                    }
                }

                Controls.GroupBox {
                    objectName: "customerGroup"
                    Layout.fillWidth: true
                    enabled: !root.customer.saving
                    title: qsTr("Bill-to Customer*")

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10

                        C.Label { text: qsTr("Legal Name*") }
                        RowLayout {
                            C.SearchTextField {
                                id: legalName

                                objectName: "legalName"
                                Layout.fillWidth: true
                                mandatory: true
                                table: "customers"
                                field: "name"
                                extraFields: ["billingMethod", "billingType", "mcNumber", "dotNumber", "email",
                                              "phoneNumber", "address", "city", "state", "country", "zip"]
                                bindingTarget: root.customer
                                bindingProperty: "itemId"
                                onEditingFinished: {
                                    if (root.customer.isNew)
                                        root.customer.name = text
                                }
                                onItemIdChanged: {
                                    if (itemId !== "" && itemId !== "0") {
                                        highlightMandatory = false
                                        modelValidationPassed = true
                                    }
                                }
                                onFieldValuesChanged: d.fillFromCustomer()

                                // A customer still to be made shows the parsed bill-to name.
                                Binding on text {
                                    when: root.customer.isNew
                                    value: root.customer.name
                                }
                            }
                            C.Button {
                                objectName: "addCustomer"
                                Layout.maximumWidth: 40
                                enabled: root.customer.isNew
                                highlighted: true
                                icon.name: "add"
                                onClicked: d.addCustomer()
                            }
                        }

                        C.Label {
                            text: mcNumber.mandatory ? qsTr("MC Number*") : qsTr("MC Number")
                        }
                        RowLayout {
                            enabled: root.customer.isNew

                            C.TextField {
                                id: mcNumber

                                objectName: "mcNumber"
                                Layout.fillWidth: true
                                mandatory: root.customer.fieldsModel.isRequired("McNumber")
                                validator: RegularExpressionValidator {
                                    regularExpression: /[0-9]{3,8}/
                                }
                                bindingTarget: root.customer
                                bindingProperty: "mcNumber"
                            }
                            C.Button {
                                objectName: "mcSearch"
                                Layout.maximumWidth: 40
                                visible: root.customer.mcButtonVisible && !root.customer.isMcChecking
                                enabled: mcNumber.acceptableInput
                                icon.name: "search"
                                toolTipText: qsTr("Update Customer's information by the MC number")
                                onClicked: root.customer.checkMcNumber()
                            }
                            Controls.BusyIndicator {
                                Layout.maximumWidth: 40
                                Layout.maximumHeight: 30
                                visible: root.customer.isMcChecking
                                running: visible
                            }
                        }

                        C.Label { text: qsTr("DOT Number") }
                        C.TextField {
                            id: dotNumber

                            objectName: "dotNumber"
                            Layout.fillWidth: true
                            enabled: root.customer.isNew
                            validator: RegularExpressionValidator {
                                regularExpression: /[0-9]{3,9}/
                            }
                            bindingTarget: root.customer
                            bindingProperty: "dotNumber"
                        }

                        C.Label { text: qsTr("Address") }
                        RowLayout {
                            enabled: root.customer.isNew

                            C.TextField {
                                id: address

                                objectName: "address"
                                Layout.fillWidth: true
                                maximumLength: 100
                                bindingTarget: root.customer
                                bindingProperty: "address"
                            }
                            C.Button {
                                objectName: "addressSearch"
                                Layout.maximumWidth: 40
                                icon.name: "search"
                                onClicked: locationsPopup.open()
                            }
                        }

                        C.Label { text: qsTr("City / State") }
                        RowLayout {
                            enabled: root.customer.isNew

                            C.TextField {
                                id: city

                                objectName: "city"
                                Layout.fillWidth: true
                                maximumLength: 50
                                bindingTarget: root.customer
                                bindingProperty: "city"
                            }
                            C.TextField {
                                id: state

                                objectName: "state"
                                Layout.maximumWidth: 40
                                maximumLength: 2
                                noUpper: false
                                validator: RegularExpressionValidator {
                                    regularExpression: /[A-Za-z]{2}/
                                }
                                bindingTarget: root.customer
                                bindingProperty: "state"
                            }
                        }

                        C.Label { text: qsTr("Zip / Country") }
                        RowLayout {
                            enabled: root.customer.isNew

                            C.ZipTextField {
                                id: zip

                                property bool zipChangedOnce: false

                                objectName: "zip"
                                Layout.fillWidth: true
                                loaded: zipChangedOnce ? loaded : root.customer.isNew
                                bindingTarget: root.customer
                                bindingProperty: "zip"
                                onZipChanged: {
                                    zipChangedOnce = true
                                    loaded = root.customer.loading
                                }
                                onValuesChanged: {
                                    if (loaded)
                                        return
                                    city.text = zip.city
                                    state.text = zip.state
                                    country.text = zip.country
                                }
                            }
                            C.CountryTextField {
                                id: country

                                objectName: "country"
                                Layout.maximumWidth: 100
                                bindingTarget: root.customer
                                bindingProperty: "country"
                            }
                        }

                        C.Label { text: qsTr("Email") }
                        C.TextField {
                            id: email

                            objectName: "email"
                            Layout.fillWidth: true
                            enabled: root.customer.isNew
                            noUpper: true
                            validator: Validators.EmailValidator {
                                count: 5
                            }
                            bindingTarget: root.customer
                            bindingProperty: "email"
                        }

                        C.Label { text: qsTr("Phone Number") }
                        C.PhoneNumberField {
                            id: phoneNumber

                            objectName: "phoneNumber"
                            Layout.fillWidth: true
                            enabled: root.customer.isNew
                            bindingTarget: root.customer
                            bindingProperty: "phoneNumber"
                        }
                    }
                }

                Controls.GroupBox {
                    Layout.fillWidth: true
                    title: qsTr("Financials and Billing")

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10

                        C.Label { text: qsTr("Invoicing Company*") }
                        C.SearchTextField {
                            objectName: "invoicingCompany"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 265
                            mandatory: true
                            table: "companies"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "invoicingCompanyId"
                        }

                        C.Label { text: qsTr("Rate*") }
                        C.MoneyField {
                            objectName: "rate"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 200
                            mandatory: true
                            type: Validators.MoneyValidator.Unsigned
                            toolTipText: qsTr("Orders Rate value")
                            bindingTarget: root.editModel
                            bindingProperty: "rate"
                        }

                        C.Label { text: qsTr("Gross Pay") }
                        C.MoneyField {
                            objectName: "grossPay"
                            Layout.fillWidth: true
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "grossPay"
                        }

                        C.Label {
                            text: qsTr("Cargo Value")
                            toolTipText: qsTr("Total Cargo Value of the Load")
                        }
                        C.MoneyField {
                            objectName: "cargoValue"
                            Layout.fillWidth: true
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "cargoValue"
                        }

                        C.Label { text: qsTr("Loaded Miles") }
                        C.TextField {
                            objectName: "loadedMiles"
                            Layout.fillWidth: true
                            isReadOnly: true
                            text: root.editModel.loadedMiles < 0 ? ""
                                                                 : Number(root.editModel.loadedMiles).toLocaleString(Qt.locale(), "f", 3)
                        }

                        C.Label {
                            text: qsTr("RpM")
                            toolTipText: qsTr("Rate per Mile/Rate per Loaded mile")
                        }
                        C.MoneyField {
                            objectName: "rpm"
                            Layout.fillWidth: true
                            isReadOnly: true
                            money: root.editModel.loadedMiles > 0 ? root.editModel.rate / root.editModel.loadedMiles : 0
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "suggestionsView"
            enabled: !d.busy
            spacing: 6

            C.Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Suggested Locations")
                font.bold: true
                font.pointSize: 14
            }
            C.Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("We've found similar locations already created in your TMS.")
            }
            C.Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Please review the suggestions and choose which locations to use.")
            }
            RateConf.RateConfSuggestLocationsList {
                objectName: "suggestionsList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: root.editModel.suggestLocationsModel
            }
        }
    }

    Pages.PdfViewPage {
        id: pdfView

        objectName: "pdfView"
        x: root.suggestionsShown ? 0 : stack.width + 5
        width: d.halfWidth
        height: root.height

        Behavior on x {
            NumberAnimation { duration: 200 }
        }
    }

    Dialogs.QuestionDialog {
        id: removeStopDialog

        property int stopIndex: -1

        objectName: "removeStopDialog"
        width: 300
        height: 100
        title: qsTr("Do you want to remove stop?")
        onAccepted: {
            if (stopIndex >= 0)
                root.editModel.stopsModel.removeStop(stopIndex)
            stopIndex = -1
        }
    }

    // A failed parse can make no order: the window goes with the dialog, however closed.
    Dialogs.MessageDialog {
        id: errorsDialog

        objectName: "errorsDialog"
        title: qsTr("Finished with errors")
        onAboutToHide: root.editModel.forceClose()
    }

    C.Popup {
        id: locationsPopup

        objectName: "locationsPopup"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        width: 700
        height: 400
        modal: true
        onOpened: locationsPage.tableModel.select()
        onAboutToShow: root.reportPopup(true, 700, 400)
        onAboutToHide: root.reportPopup(false, 0, 0)

        Shell.TableViewPage {
            id: locationsPage

            objectName: "locationsPage"
            anchors.fill: parent
            tableModel: TablesFactory.model("locations", locationsPage)
            exportEnabled: false
            columnsEnabled: false
            importButtonVisible: false
            margins: 0
            addButtonVisible: false
            editButtonVisible: false
            deleteButtonVisible: false
            onRowDoubleClicked: function(itemId) {
                root.customer.fillLocationData(itemId, false)
                locationsPopup.close()
            }
        }
    }
}
