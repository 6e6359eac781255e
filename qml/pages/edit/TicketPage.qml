import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/table" as Tables

// One traffic ticket: its numbers, state and status, the driver and equipment, the
// court and the fine on the General tab; its files and comments on tabs of their
// own, once the ticket exists.
EditPage {
    id: root

    analyticsName: "Ticket"

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            text: qsTr("Files")
            iconName: "tab_files"
            enabled: d.exists
            counter: d.exists ? root.editModel.filesModel.totalCount : 0
            onClicked: d.show(filesLoader)
        }
        TabPanelElement {
            text: qsTr("Comments")
            iconName: "tab_comments"
            enabled: d.exists
            counter: d.exists ? root.editModel.commentsModel.totalCount : 0
            onClicked: d.show(commentsLoader)
        }
    }

    QtObject {
        id: d

        readonly property bool exists: root.editModel.itemId !== ""
        readonly property QtObject fields: root.editModel.fieldsModel

        function shown(id) {
            return fields.isVisible(id)
        }
        function required(id) {
            return fields.isRequired(id)
        }
        function label(base, mandatory) {
            return mandatory ? base + "*" : base
        }
        // Creates the tab's table on its first click and reloads it on every click.
        function show(loader) {
            loader.active = true
            if (loader.item)
                loader.item.table.load()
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
                    Layout.preferredWidth: 340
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
                        objectName: "generalBox"
                        Layout.fillWidth: true
                        title: qsTr("General")
                        visible: d.shown("TicketNumber") || d.shown("IssuedDate") || d.shown("ViolationNumber")
                                 || d.shown("Status") || d.shown("State")
                        opacity: visible ? 1 : 0

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 3

                            C.Label {
                                visible: ticketNumber.visible
                                text: d.label(qsTr("Ticket #"), ticketNumber.mandatory)
                                toolTipText: qsTr("Add Ticket Number")
                            }
                            C.TextField {
                                id: ticketNumber

                                objectName: "ticketNumber"
                                Layout.fillWidth: true
                                visible: d.shown("TicketNumber")
                                mandatory: d.required("TicketNumber")
                                maximumLength: 50
                                bindingTarget: root.editModel
                                bindingProperty: "ticketNumber"
                            }

                            C.Label {
                                visible: issuedDate.visible
                                text: d.label(qsTr("Issued Date"), issuedDate.mandatory)
                            }
                            C.DateField {
                                id: issuedDate

                                objectName: "issuedDate"
                                Layout.fillWidth: true
                                visible: d.shown("IssuedDate")
                                mandatory: d.required("IssuedDate")
                                type: Validators.DateTimeValidator.Date
                                bindingTarget: root.editModel
                                bindingProperty: "issuedDate"
                            }

                            C.Label {
                                Layout.maximumWidth: 90
                                visible: violationNumber.visible
                                wrapMode: Text.WordWrap
                                text: d.label(qsTr("Violation #"), violationNumber.mandatory)
                                toolTipText: qsTr("Violation Number posted on the Ticket")
                            }
                            C.TextField {
                                id: violationNumber

                                objectName: "violationNumber"
                                Layout.fillWidth: true
                                visible: d.shown("ViolationNumber")
                                mandatory: d.required("ViolationNumber")
                                maximumLength: 20
                                bindingTarget: root.editModel
                                bindingProperty: "violationCode"
                            }

                            C.Label {
                                visible: status.visible
                                text: d.label(qsTr("Status"), status.mandatory)
                                toolTipText: qsTr("Select the status of the Ticket")
                            }
                            C.ComboBox {
                                id: status

                                objectName: "status"
                                Layout.fillWidth: true
                                visible: d.shown("Status")
                                mandatory: d.required("Status")
                                model: root.editModel.statusModel
                                textRole: "text"
                                valueRole: "value"
                                bindingTarget: root.editModel
                                bindingProperty: "status"
                            }

                            C.Label {
                                visible: stateField.visible
                                text: d.label(qsTr("State"), stateField.mandatory)
                                toolTipText: qsTr("State where the violation occurred")
                            }
                            C.TextField {
                                id: stateField

                                objectName: "state"
                                Layout.fillWidth: true
                                visible: d.shown("State")
                                mandatory: d.required("State")
                                maximumLength: 2
                                noUpper: false
                                validator: RegularExpressionValidator {
                                    regularExpression: /[A-Z]{2}/i
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "state"
                            }
                        }
                    }

                    Controls.GroupBox {
                        objectName: "equipmentBox"
                        Layout.fillWidth: true
                        title: qsTr("Driver & Equipment")
                        visible: d.shown("Order") || d.shown("Driver") || d.shown("Truck") || d.shown("Trailer")
                        opacity: visible ? 1 : 0

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 3

                            C.Label {
                                visible: order.visible
                                text: d.label(qsTr("Order"), order.mandatory)
                            }
                            C.SearchTextField {
                                id: order

                                objectName: "order"
                                Layout.fillWidth: true
                                visible: d.shown("Order")
                                mandatory: d.required("Order")
                                table: "orders"
                                field: "id"
                                bindingTarget: root.editModel
                                bindingProperty: "orderId"
                            }

                            C.Label {
                                visible: driver.visible
                                text: d.label(qsTr("Driver"), driver.mandatory)
                            }
                            C.SearchTextField {
                                id: driver

                                objectName: "driver"
                                Layout.fillWidth: true
                                visible: d.shown("Driver")
                                mandatory: d.required("Driver")
                                table: "drivers"
                                field: "driverFullName"
                                bindingTarget: root.editModel
                                bindingProperty: "driverId"
                            }

                            C.Label {
                                visible: truck.visible
                                text: d.label(qsTr("Truck"), truck.mandatory)
                            }
                            C.SearchTextField {
                                id: truck

                                objectName: "truck"
                                Layout.fillWidth: true
                                visible: d.shown("Truck")
                                mandatory: d.required("Truck")
                                table: "trucks"
                                field: "unitNumber"
                                bindingTarget: root.editModel
                                bindingProperty: "truckId"
                            }

                            C.Label {
                                visible: trailer.visible
                                text: d.label(qsTr("Trailer"), trailer.mandatory)
                            }
                            C.SearchTextField {
                                id: trailer

                                objectName: "trailer"
                                Layout.fillWidth: true
                                visible: d.shown("Trailer")
                                mandatory: d.required("Trailer")
                                table: "trailers"
                                field: "unitNumber"
                                bindingTarget: root.editModel
                                bindingProperty: "trailerId"
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.preferredWidth: 340
                    spacing: 10

                    RowLayout {
                        spacing: 10

                        C.CheckBox {
                            objectName: "dot"
                            Layout.preferredHeight: 30
                            text: qsTr("DOT Recordable")
                            toolTipText: qsTr("Select if the Ticket is DOT recordable")
                            bindingTarget: root.editModel
                            bindingProperty: "dot"
                        }
                        C.CheckBox {
                            objectName: "deductible"
                            Layout.preferredHeight: 30
                            text: qsTr("Deductible")
                            toolTipText: qsTr("Select if the Ticket is deductible from the Driver")
                            bindingTarget: root.editModel
                            bindingProperty: "deductible"
                        }
                    }

                    Controls.GroupBox {
                        objectName: "courtBox"
                        Layout.fillWidth: true
                        title: qsTr("Court")
                        visible: d.shown("CourtDate") || d.shown("Defender") || d.shown("Company") || d.shown("Member")
                                 || d.shown("CourtResults") || d.shown("Amount")
                        opacity: visible ? 1 : 0

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 3

                            C.Label {
                                visible: courtDate.visible
                                text: d.label(qsTr("Court Date"), courtDate.mandatory)
                                toolTipText: qsTr("Select the court date")
                            }
                            C.DateField {
                                id: courtDate

                                objectName: "courtDate"
                                Layout.fillWidth: true
                                visible: d.shown("CourtDate")
                                mandatory: d.required("CourtDate")
                                type: Validators.DateTimeValidator.Date
                                bindingTarget: root.editModel
                                bindingProperty: "courtDate"
                            }

                            C.Label {
                                visible: defender.visible
                                text: d.label(qsTr("Defender"), defender.mandatory)
                                toolTipText: qsTr("Select the court Defender")
                            }
                            C.SearchTextField {
                                id: defender

                                objectName: "defender"
                                Layout.fillWidth: true
                                visible: d.shown("Defender")
                                mandatory: d.required("Defender")
                                table: "vendors"
                                field: "name"
                                bindingTarget: root.editModel
                                bindingProperty: "defenderId"
                            }

                            C.Label {
                                visible: company.visible
                                text: d.label(qsTr("Company"), company.mandatory)
                                toolTipText: qsTr("Select the Carrier's Company")
                            }
                            C.SearchTextField {
                                id: company

                                objectName: "company"
                                Layout.fillWidth: true
                                visible: d.shown("Company")
                                mandatory: d.required("Company")
                                table: "companies"
                                field: "name"
                                bindingTarget: root.editModel
                                bindingProperty: "companyId"
                            }

                            C.CheckBox {
                                id: member

                                objectName: "member"
                                visible: d.shown("Member")
                                text: qsTr("Member")
                                bindingTarget: root.editModel
                                bindingProperty: "member"
                            }
                            C.TextField {
                                objectName: "memberComments"
                                Layout.fillWidth: true
                                visible: member.visible
                                mandatory: member.checked
                                maximumLength: 100
                                bindingTarget: root.editModel
                                bindingProperty: "memberComments"
                            }

                            C.Label {
                                visible: courtResult.visible
                                text: d.label(qsTr("Court Results"), courtResult.mandatory)
                            }
                            C.ComboBox {
                                id: courtResult

                                objectName: "courtResult"
                                Layout.fillWidth: true
                                visible: d.shown("CourtResults")
                                mandatory: d.required("CourtResults")
                                model: root.editModel.courtResultsModel
                                textRole: "text"
                                valueRole: "value"
                                bindingTarget: root.editModel
                                bindingProperty: "courtResult"
                            }

                            C.Label {
                                objectName: "paidLabel"
                                visible: amount.visible
                            }
                            C.CheckBox {
                                id: paid

                                objectName: "paid"
                                visible: amount.visible
                                text: qsTr("Paid")
                                bindingTarget: root.editModel
                                bindingProperty: "paid"
                            }

                            C.Label {
                                objectName: "amountLabel"
                                visible: amount.visible
                                text: d.label(qsTr("Amount"), amount.mandatory)
                                toolTipText: qsTr("Required if Ticket fine was paid")
                            }
                            C.MoneyField {
                                id: amount

                                objectName: "amount"
                                Layout.fillWidth: true
                                visible: d.shown("Amount")
                                mandatory: paid.checked
                                type: paid.checked ? Validators.MoneyValidator.UnsignedPositive
                                                   : Validators.MoneyValidator.Unsigned
                                bindingTarget: root.editModel
                                bindingProperty: "amount"
                            }
                        }
                    }
                }
            }

            C.Label {
                visible: description.visible
                text: d.label(qsTr("Description"), description.mandatory)
            }
            C.TextArea {
                id: description

                objectName: "description"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 70
                visible: d.shown("Description")
                mandatory: d.required("Description")
                maximumLength: 3000
                bindingTarget: root.editModel
                bindingProperty: "comments"
            }
        }

        Loader {
            id: filesLoader

            active: false
            sourceComponent: Tables.FilesTableView {
                tableModel: root.editModel.filesModel
                rights: Rights.TicketsView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }

        Loader {
            id: commentsLoader

            active: false
            sourceComponent: Tables.CommentsTableView {
                tableModel: root.editModel.commentsModel
                rights: Rights.TicketsView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }
    }
}
