import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import ".." as C

// "Groups and Billing" of the order's General tab: who coordinates and entered the
// order, its groups, its general order, and whom it is billed to and how.
Controls.GroupBox {
    id: root

    required property QtObject order
    required property Item page

    readonly property bool billingRequired: order.status !== Order.Status.Quote
    readonly property bool billingEnabled: !order.readOnly && page.isStatusDatesEditable && page.billingInfoLoaded
    readonly property bool customerChosen: order.billToCustomerId !== ""
    readonly property bool ratingShown: customerChosen && order.customerRating !== ""
    readonly property bool commentsShown: customerChosen && order.customerComments !== ""

    // The value of an enumeration from what a record holds: its number, or its key name.
    function enumValue(values, value) {
        if (value === undefined || value === null || value === "")
            return 0
        const number = Number(value)
        if (!isNaN(number))
            return number
        const named = values[String(value)]
        return named === undefined ? 0 : named
    }

    title: qsTr("Groups and Billing")

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 10

        C.Label {
            visible: coordinator.visible
            text: coordinator.mandatory ? qsTr("Coordinator *") : qsTr("Coordinator")
            toolTipText: qsTr("Dispatcher assigned to the Order")
        }
        C.SearchTextField {
            id: coordinator

            objectName: "coordinator"
            Layout.fillWidth: true
            visible: root.page.shown("PlanningUser")
            mandatory: root.page.required("PlanningUser")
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
            bindingTarget: root.order
            bindingProperty: "dispatcher"
        }

        C.Label {
            visible: driverGroups.visible
            text: qsTr("Driver Group")
            toolTipText: qsTr("A Group assigned to the Driver")
        }
        C.MultiComboBox {
            id: driverGroups

            objectName: "driverGroups"
            Layout.fillWidth: true
            visible: root.order.driverId !== ""
            model: root.order.driverGroupsModel
        }

        C.Label {
            visible: groups.visible
            text: groups.mandatory ? qsTr("Order Groups*") : qsTr("Order Groups")
            toolTipText: qsTr("Assign the Order to an Order Group")
        }
        C.MultiComboBox {
            id: groups

            objectName: "orderGroups"
            Layout.fillWidth: true
            Layout.preferredWidth: 50
            visible: root.page.shown("Group")
            mandatory: root.page.required("Group") && count > 0
            model: root.order.groupModel
            onDisplayTextChanged: root.order.fillMainGroups()
        }

        C.Label {
            visible: mainGroup.visible
            text: groups.mandatory ? qsTr("Default Order Group*") : qsTr("Default Order Group")
            toolTipText: qsTr("Assign the Order to the Default Group for which color coding will be visible on lists")
        }
        C.ComboBox {
            id: mainGroup

            objectName: "mainGroup"
            Layout.fillWidth: true
            visible: root.page.shown("Group")
            mandatory: root.page.required("Group") && count > 0
            model: root.order.mainGroupModel
            bindingTarget: root.order
            bindingProperty: "mainGroup"
        }

        C.Label {
            visible: createdBy.visible
            text: createdBy.mandatory ? qsTr("Entered By *") : qsTr("Entered By")
            toolTipText: qsTr("User that created the Order")
        }
        C.SearchTextField {
            id: createdBy

            objectName: "createdBy"
            Layout.fillWidth: true
            visible: root.page.shown("CreatedBy")
            mandatory: root.page.required("CreatedBy")
            isReadOnly: true
            table: "users"
            field: "name"
            filterModel: TableFilterModel {
                TableFilterColumn {
                    name: "systemUser"
                    operation: "="
                    value: true
                }
            }
            bindingTarget: root.order
            bindingProperty: "createdBy"
        }

        C.Label {
            visible: generalOrder.visible
            text: qsTr("General Order")
        }
        C.TextField {
            id: generalOrder

            objectName: "generalOrder"
            Layout.fillWidth: true
            visible: root.order.generalOrderId !== ""
            isReadOnly: true
            text: root.order.generalOrderId

            TapHandler {
                onDoubleTapped: WindowFactory.openEditView("orders", root.order.generalOrderId)
            }
        }

        C.Label {
            text: root.billingRequired ? qsTr("Invoicing Company*") : qsTr("Invoicing Company")
            toolTipText: qsTr("QuickBooks Invoicing Company")
        }
        C.SearchTextField {
            objectName: "invoicingCompany"
            Layout.fillWidth: true
            Layout.preferredWidth: 265
            table: "companies"
            field: "name"
            mandatory: root.billingRequired
            enabled: root.page.isStatusDatesEditable
            readOnly: root.order.tenderId !== ""
            bindingTarget: root.order
            bindingProperty: "invoicingCompanyId"
        }

        C.Label {
            text: root.billingRequired ? qsTr("Bill-to Customer*") : qsTr("Bill-to Customer")
            toolTipText: qsTr("Customer, ie Broker")
        }
        RowLayout {
            spacing: root.ratingShown || root.commentsShown ? 5 : 0

            C.SearchTextField {
                id: customer

                objectName: "billToCustomer"
                Layout.fillWidth: true
                table: "customers"
                field: "name"
                extraFields: ["creditRating", "billingMethod", "billingType", "comments"]
                mandatory: root.billingRequired
                enabled: root.page.isStatusDatesEditable
                readOnly: root.order.tenderId !== ""
                bindingTarget: root.order
                bindingProperty: "billToCustomerId"
                // Newest customers first.
                onTableModelChanged: {
                    if (tableModel)
                        setSort("ID", Qt.DescendingOrder)
                }
                onFieldValuesChanged: {
                    const value = function(name) {
                        const v = helper.fieldValue(name)
                        return v === undefined || v === null ? "" : v
                    }
                    root.order.setBillingInfo(String(value("creditRating")), String(value("comments")),
                                              root.enumValue(Order.BillingType, value("billingType")),
                                              root.enumValue(Order.BillingMethod, value("billingMethod")))
                }
            }
            C.TextField {
                objectName: "customerRating"
                Layout.maximumWidth: 35
                visible: root.ratingShown
                isReadOnly: true
                toolTipText: qsTr("Credit Rating")
                text: root.order.customerRating
            }
            OrderInfoSign {
                objectName: "customerComments"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                visible: root.commentsShown
                text: root.order.customerComments
            }
        }

        C.Label {
            text: root.billingRequired ? qsTr("Billing Method*") : qsTr("Billing Method")
            toolTipText: qsTr("Default billing Method used by the Customer")
        }
        C.ComboBox {
            objectName: "billingMethod"
            Layout.fillWidth: true
            mandatory: root.billingRequired
            enabled: root.billingEnabled
            model: root.order.billingMethodModel
            bindingTarget: root.order
            bindingProperty: "billingMethod"
        }

        C.Label {
            text: root.billingRequired ? qsTr("Billing Type*") : qsTr("Billing Type")
            toolTipText: qsTr("Default billing type used by the Customer")
        }
        C.ComboBox {
            objectName: "billingType"
            Layout.fillWidth: true
            mandatory: root.billingRequired
            enabled: root.billingEnabled
            model: root.order.billingTypeModel
            bindingTarget: root.order
            bindingProperty: "billingType"
        }

        C.Label {
            visible: invoiceNumber.visible
            text: qsTr("Invoice #")
            toolTipText: qsTr("Order's Invoice number manually entered by user, automatically matched to Order ID, or pulled from Quickbooks Invoice # sequence")
        }
        C.TextField {
            id: invoiceNumber

            objectName: "invoiceNumber"
            Layout.fillWidth: true
            visible: root.page.shown("QBInvoiceRefNumber")
            maximumLength: 25
            readOnly: root.order.status === Order.Status.Completed
            validator: RegularExpressionValidator {
                regularExpression: /[0-9a-zA-Z\-#()\.&_\+$ —]+/i
            }
            bindingTarget: root.order
            bindingProperty: "invoiceNumber"
            onEditingFinished: root.order.checkInvoiceNumber()
        }

        C.Label {
            visible: sales.visible
            text: qsTr("Sales")
        }
        C.MultiComboBox {
            id: sales

            objectName: "sales"
            Layout.fillWidth: true
            visible: count > 0
            readOnly: true
            enabled: root.billingEnabled
            model: root.order.salesModel
        }
    }
}
