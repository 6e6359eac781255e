import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Tables

// One roadside inspection: the report, court, driver and equipment on the General
// tab, the carrier's verification and DataQ review on the Verification tab; the
// violations found, comments, files and linked tickets on tabs of their own, once
// the inspection exists.
EditPage {
    id: root

    analyticsName: "Inspection"

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            text: qsTr("Verification")
            iconName: "tab_verification"
            forceSendAnalitycs: true
        }
        TabPanelElement {
            text: qsTr("Violations")
            iconName: "tab_violations"
            enabled: d.exists
            counter: d.exists ? root.editModel.violationsModel.totalCount : 0
            onClicked: d.show(violationsLoader)
        }
        TabPanelElement {
            text: qsTr("Comments")
            iconName: "tab_comments"
            enabled: d.exists
            counter: d.exists ? root.editModel.commentsModel.totalCount : 0
            onClicked: d.show(commentsLoader)
        }
        TabPanelElement {
            text: qsTr("Files")
            iconName: "tab_files"
            enabled: d.exists
            counter: d.exists ? root.editModel.filesModel.totalCount : 0
            onClicked: d.show(filesLoader)
        }
        TabPanelElement {
            text: qsTr("Tickets")
            iconName: "ticket"
            enabled: d.exists
            counter: d.exists ? root.editModel.ticketsModel.totalCount : 0
            onClicked: d.show(ticketsLoader)
        }
    }

    QtObject {
        id: d

        readonly property bool exists: root.editModel.itemId !== ""

        // Creates the tab's table on its first click and reloads it on every click.
        function show(loader) {
            loader.active = true
            if (loader.item)
                loader.item.table.load()
        }
        function selected(id) {
            return id !== undefined && id !== null && id !== ""
        }
        // Opens the violation editor on a new violation (0) or a stored one.
        function editViolation(id) {
            violationPopup.open()
            violationEditor.setSource("qrc:/qml/EditViewPage.qml", {"name": "inspections_violations",
                                                                     "closeOnSave": true})
            const page = violationEditor.item
            if (!page || !page.editModel)
                return
            page.editModel.inspectionId = root.editModel.itemId
            page.load(String(id))
        }
        function openTicket(id) {
            if (!selected(id))
                return
            const window = WindowFactory.editViewWindow("tickets", String(id), root)
            if (!window)
                return
            window.page.saved.connect(root.editModel.ticketsModel.select)
            WindowFactory.showWindow(window)
        }
    }

    StackLayout {
        anchors.fill: parent
        anchors.rightMargin: 3
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        ColumnLayout {
            objectName: "generalTab"
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.preferredWidth: 330
                    spacing: 10

                    RowLayout {
                        spacing: 10

                        C.Label {
                            text: qsTr("ID")
                        }
                        C.TextField {
                            objectName: "itemId"
                            Layout.fillWidth: true
                            isReadOnly: true
                            readOnly: true
                            text: root.editModel.itemId
                        }
                    }

                    Controls.GroupBox {
                        Layout.fillWidth: true
                        title: qsTr("General")

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 3

                            C.Label {
                                text: qsTr("Report #*")
                                toolTipText: qsTr("Report number provided by the Inspector")
                            }
                            C.TextField {
                                objectName: "reportNumber"
                                Layout.fillWidth: true
                                mandatory: true
                                maximumLength: 50
                                bindingTarget: root.editModel
                                bindingProperty: "reportNumber"
                            }

                            C.Label {
                                text: qsTr("Inspection Date*")
                            }
                            C.DateField {
                                objectName: "date"
                                Layout.fillWidth: true
                                mandatory: true
                                type: Validators.DateTimeValidator.Date
                                bindingTarget: root.editModel
                                bindingProperty: "date"
                            }

                            C.Label {
                                text: qsTr("Inspection State*")
                            }
                            C.TextField {
                                objectName: "state"
                                Layout.fillWidth: true
                                mandatory: true
                                maximumLength: 2
                                noUpper: false
                                validator: RegularExpressionValidator {
                                    regularExpression: /[A-Z]{2}/i
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "state"
                            }

                            C.Label {
                                text: qsTr("Inspection Level*")
                                toolTipText: qsTr("Inspection Level provided by the Inspector")
                            }
                            C.ComboBox {
                                objectName: "level"
                                Layout.fillWidth: true
                                mandatory: true
                                model: root.editModel.inspectionLevelsModel
                                textRole: "text"
                                valueRole: "value"
                                bindingTarget: root.editModel
                                bindingProperty: "level"
                            }

                            C.Label {
                                text: qsTr("Status")
                            }
                            C.ComboBox {
                                objectName: "status"
                                Layout.fillWidth: true
                                model: root.editModel.statusModel
                                textRole: "text"
                                valueRole: "value"
                                bindingTarget: root.editModel
                                bindingProperty: "status"
                            }
                        }
                    }

                    Controls.GroupBox {
                        Layout.fillWidth: true
                        title: qsTr("Court")

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 3

                            C.Label {
                                text: qsTr("Court Date")
                            }
                            C.DateField {
                                objectName: "courtDate"
                                Layout.fillWidth: true
                                type: Validators.DateTimeValidator.Date
                                bindingTarget: root.editModel
                                bindingProperty: "courtDate"
                            }

                            C.Label {
                                text: qsTr("Defender")
                            }
                            C.SearchTextField {
                                objectName: "defender"
                                Layout.fillWidth: true
                                table: "vendors"
                                field: "name"
                                bindingTarget: root.editModel
                                bindingProperty: "defenderId"
                            }

                            C.Label {
                                text: qsTr("Court Results")
                            }
                            C.ComboBox {
                                objectName: "courtResult"
                                Layout.fillWidth: true
                                model: root.editModel.courtResultsModel
                                textRole: "text"
                                valueRole: "value"
                                bindingTarget: root.editModel
                                bindingProperty: "courtResult"
                            }

                            C.Label {
                                text: qsTr("Amount")
                            }
                            C.MoneyField {
                                objectName: "amount"
                                Layout.fillWidth: true
                                type: Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amount"
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.preferredWidth: 330
                    spacing: 10

                    RowLayout {
                        spacing: 10

                        C.CheckBox {
                            objectName: "courtMember"
                            Layout.preferredHeight: 30
                            text: qsTr("Court Member")
                            bindingTarget: root.editModel
                            bindingProperty: "courtMember"
                        }
                        C.CheckBox {
                            objectName: "deductible"
                            Layout.preferredHeight: 30
                            text: qsTr("Deductible")
                            bindingTarget: root.editModel
                            bindingProperty: "deductible"
                        }
                    }

                    Controls.GroupBox {
                        Layout.fillWidth: true
                        title: qsTr("Driver & Equipment")

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 3

                            C.Label {
                                text: qsTr("Company")
                            }
                            C.SearchTextField {
                                objectName: "company"
                                Layout.fillWidth: true
                                table: "companies"
                                field: "name"
                                bindingTarget: root.editModel
                                bindingProperty: "companyId"
                            }

                            C.Label {
                                text: qsTr("Driver")
                            }
                            C.SearchTextField {
                                objectName: "driver"
                                Layout.fillWidth: true
                                table: "drivers"
                                field: "driverFullName"
                                bindingTarget: root.editModel
                                bindingProperty: "driverId"
                            }

                            C.Label {
                                text: qsTr("Truck")
                            }
                            C.SearchTextField {
                                objectName: "truck"
                                Layout.fillWidth: true
                                table: "trucks"
                                field: "unitNumber"
                                bindingTarget: root.editModel
                                bindingProperty: "truckId"
                            }

                            C.Label {
                                text: qsTr("Trailer")
                            }
                            C.SearchTextField {
                                objectName: "trailer"
                                Layout.fillWidth: true
                                table: "trailers"
                                field: "unitNumber"
                                bindingTarget: root.editModel
                                bindingProperty: "trailerId"
                            }
                        }
                    }
                }
            }

            Item {
                Layout.fillHeight: true
            }
        }

        GridLayout {
            objectName: "verificationTab"
            columns: 2
            columnSpacing: 10
            rowSpacing: 3

            C.Label {
                text: qsTr("Source")
            }
            C.ComboBox {
                objectName: "source"
                Layout.fillWidth: true
                model: root.editModel.sourceModel
                textRole: "text"
                valueRole: "value"
                bindingTarget: root.editModel
                bindingProperty: "source"
            }

            C.Label {
                text: qsTr("Data Q Status")
                toolTipText: qsTr("Inspection Status issued in Data Q database")
            }
            C.ComboBox {
                objectName: "dataQStatus"
                Layout.fillWidth: true
                model: root.editModel.dataQStatusModel
                textRole: "text"
                valueRole: "value"
                bindingTarget: root.editModel
                bindingProperty: "dataQStatus"
            }

            C.Label {
                text: qsTr("Date Posted")
                toolTipText: qsTr("Date when Inspection was created by the Inspector")
            }
            C.DateField {
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.Date
                bindingTarget: root.editModel
                bindingProperty: "datePosted"
            }

            C.Label {
                text: qsTr("Date Received")
                toolTipText: qsTr("Date when Inspection was received by the Carrier")
            }
            C.DateField {
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.Date
                bindingTarget: root.editModel
                bindingProperty: "dateReceived"
            }

            C.Label {
                text: qsTr("Received By")
            }
            C.SearchTextField {
                objectName: "receivedBy"
                Layout.fillWidth: true
                table: "users"
                field: "name"
                filterModel: TableFilterModel {
                    TableFilterColumn {
                        name: "systemUser"
                        operation: "="
                        condition: "AND"
                        value: true
                    }
                }
                bindingTarget: root.editModel
                bindingProperty: "receivedBy"
            }

            C.Label {
                text: qsTr("Date Verified")
                toolTipText: qsTr("Date when Inspection was verified with FMCSA")
            }
            C.DateField {
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.Date
                bindingTarget: root.editModel
                bindingProperty: "dateVerified"
            }

            C.Label {
                text: qsTr("Verified By")
            }
            C.SearchTextField {
                objectName: "verifiedBy"
                Layout.fillWidth: true
                table: "users"
                field: "name"
                filterModel: TableFilterModel {
                    TableFilterColumn {
                        name: "systemUser"
                        operation: "="
                        condition: "AND"
                        value: true
                    }
                }
                bindingTarget: root.editModel
                bindingProperty: "verifiedBy"
            }

            C.Label {
                text: qsTr("Date Submitted to Data Q")
                toolTipText: qsTr("Date when Inspection was submitted to the Data Q database")
            }
            C.DateField {
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.Date
                bindingTarget: root.editModel
                bindingProperty: "dateSubmittedToDataQ"
            }

            C.Label {
                text: qsTr("Data Q Review Date")
            }
            C.DateField {
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.Date
                bindingTarget: root.editModel
                bindingProperty: "dataQReviewDate"
            }

            C.Label {
                text: qsTr("Reply Due Date")
                toolTipText: qsTr("The date by which the company must respond to FMCSA")
            }
            C.DateField {
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.Date
                bindingTarget: root.editModel
                bindingProperty: "replyDueDate"
            }

            C.Label {
                text: qsTr("Accident")
            }
            C.SearchTextField {
                objectName: "accident"
                Layout.fillWidth: true
                table: "accidents"
                field: "caseNumber"
                bindingTarget: root.editModel
                bindingProperty: "accidentId"
            }

            Item {
                Layout.columnSpan: 2
                Layout.fillHeight: true
            }
        }

        Loader {
            id: violationsLoader

            active: false
            sourceComponent: ColumnLayout {
                readonly property alias table: violationsTable

                spacing: 5

                RowLayout {
                    spacing: 5

                    C.Button {
                        objectName: "addViolation"
                        text: qsTr("Add")
                        icon.name: "add"
                        enabled: !root.readOnly
                        onClicked: d.editViolation(0)
                    }
                    C.Button {
                        objectName: "editViolation"
                        text: root.readOnly ? qsTr("View") : qsTr("Edit")
                        icon.name: root.readOnly ? "view" : "edit"
                        rights: Rights.InspectionsView
                        enabled: d.selected(violationsTable.selectedId)
                        onClicked: d.editViolation(violationsTable.selectedId)
                    }
                    C.Button {
                        objectName: "deleteViolation"
                        text: qsTr("Delete")
                        icon.name: "delete"
                        enabled: !root.readOnly && d.selected(violationsTable.selectedId)
                        onClicked: {
                            deleteViolationDialog.itemId = String(violationsTable.selectedId)
                            deleteViolationDialog.open()
                        }
                    }
                }

                Tables.TableViewControl {
                    id: violationsTable

                    objectName: "violationsTable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: root.editModel.violationsModel
                    pagerEnabled: true
                    onRowDoubleClicked: function(itemId) { d.editViolation(itemId) }
                }
            }
        }

        Loader {
            id: commentsLoader

            active: false
            sourceComponent: Tables.CommentsTableView {
                tableModel: root.editModel.commentsModel
                rights: Rights.InspectionsView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }

        Loader {
            id: filesLoader

            active: false
            sourceComponent: Tables.FilesTableView {
                tableModel: root.editModel.filesModel
                rights: Rights.InspectionsView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }

        Loader {
            id: ticketsLoader

            active: false
            sourceComponent: ColumnLayout {
                readonly property alias table: ticketsTable

                spacing: 5

                RowLayout {
                    spacing: 5

                    C.Button {
                        objectName: "addTicket"
                        text: qsTr("Add")
                        icon.name: "add"
                        enabled: !root.readOnly
                        onClicked: ticketPicker.open()
                    }
                    C.Button {
                        objectName: "editTicket"
                        text: Rights.hasRight(Rights.TicketsEdit) ? qsTr("Edit") : qsTr("View")
                        icon.name: Rights.hasRight(Rights.TicketsEdit) ? "edit" : "view"
                        rights: Rights.InspectionsView
                        enabled: d.selected(ticketsTable.selectedId)
                        onClicked: d.openTicket(ticketsTable.selectedId)
                    }
                    C.Button {
                        objectName: "removeTicket"
                        text: qsTr("Remove")
                        icon.name: "delete"
                        enabled: !root.readOnly && d.selected(ticketsTable.selectedId)
                        onClicked: {
                            removeTicketDialog.itemId = String(ticketsTable.selectedId)
                            removeTicketDialog.open()
                        }
                    }
                }

                Tables.TableViewControl {
                    id: ticketsTable

                    objectName: "ticketsTable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: root.editModel.ticketsModel
                    pagerEnabled: true
                    onRowDoubleClicked: function(itemId) { d.openTicket(itemId) }
                }
            }
        }
    }

    C.Popup {
        id: violationPopup

        objectName: "violationPopup"
        parent: Controls.Overlay.overlay
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        modal: true
        focus: true
        width: 460
        height: 340
        // The style's own paddings would push the editor out of the popup.
        leftPadding: 0
        rightPadding: 0
        topPadding: 0
        bottomPadding: 0
        onClosed: violationEditor.source = ""

        contentItem: Loader {
            id: violationEditor

            objectName: "violationEditor"

            onLoaded: {
                item.width = Qt.binding(function() { return violationPopup.width })
                item.height = Qt.binding(function() { return violationPopup.height })
            }
        }

        Connections {
            target: violationEditor.item
            ignoreUnknownSignals: true

            function onClose() {
                violationPopup.close()
            }
            function onSaved() {
                root.editModel.violationsModel.select()
            }
        }
    }

    Dialogs.TableDialog {
        id: ticketPicker

        objectName: "ticketPicker"
        table: "tickets"
        field: "id"
        onIdAccepted: function(id) { root.editModel.addTicket(id) }
    }

    Dialogs.DeleteDialog {
        id: deleteViolationDialog

        objectName: "deleteViolationDialog"
        onAccepted: root.editModel.deleteViolation(itemId)
    }

    Dialogs.DeleteDialog {
        id: removeTicketDialog

        objectName: "removeTicketDialog"
        sendUpdateAnalyticsAction: true
        onAccepted: root.editModel.deleteTicket(itemId)
    }
}
