import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.enums 1.0
import tms.items 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// The truck page's General tab: the unit's profile, fuel cards and transponders,
// groups and shop customer on the left; its driver, trailer, location and
// coordinator, ownership and insurance on the right; the notes below. Fields the
// company may hide or require ask the model's field settings by their ids.
ColumnLayout {
    id: root

    required property QtObject truck
    property bool readOnly: false
    // Read once by the page: trailers are offered by the truck's place and time.
    property bool timeLocationContinuity: false
    property bool hideShop: false
    // The top row's Post to DAT button, given by the page.
    property Component postToDat: null

    spacing: 10

    QtObject {
        id: d

        readonly property QtObject fields: root.truck.fieldsModel
        readonly property bool editsLocation: Rights.hasRight(Rights.TruckEditLocation)
        readonly property bool locationDateSet: !isNaN(root.truck.locationDate)
        readonly property bool locationSet: root.truck.locationId !== ""
        // A truck that exists has a place; a new one once either half is given.
        readonly property bool locationMandatory: !root.truck.isNew || locationDateSet || locationSet
        // What the field settings show. The boxes follow these rules, never their
        // fields' visible, which reads false while a box is hidden.
        readonly property bool groupsShown: shown("Group")
        readonly property bool insuranceShown: shown("LiabilityEffDate") || shown("LiabilityExpDate")

        function shown(id) {
            return fields !== null && fields.isVisible(id)
        }
        function required(id) {
            return fields !== null && fields.isRequired(id)
        }
        function label(base, mandatory) {
            return mandatory ? base + "*" : base
        }
    }

    RowLayout {
        objectName: "topRow"
        Layout.fillWidth: true
        spacing: 10

        C.Label {
            visible: d.shown("Id")
            text: qsTr("ID")
        }
        C.TextField {
            id: idField

            objectName: "id"
            Layout.preferredWidth: 120
            visible: d.shown("Id")
            isReadOnly: true
            bindingTarget: root.truck
            bindingProperty: "itemId"
        }
        Loader {
            objectName: "postToDatHolder"
            sourceComponent: root.postToDat
        }
        Item {
            Layout.fillWidth: true
        }
        C.CheckBox {
            objectName: "active"
            visible: d.shown("Active")
            text: qsTr("Active")
            bindingTarget: root.truck
            bindingProperty: "active"
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        ColumnLayout {
            objectName: "leftColumn"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 10

            Controls.GroupBox {
                objectName: "profileGroup"
                Layout.fillWidth: true
                title: qsTr("Profile")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        text: qsTr("Unit Number*")
                        toolTipText: qsTr("A unit number, usually assigned by the truck's owner")
                    }
                    C.TextField {
                        objectName: "unit"
                        Layout.fillWidth: true
                        mandatory: true
                        noUpper: false
                        trim: true
                        maximumLength: 50
                        bindingTarget: root.truck
                        bindingProperty: "unit"
                    }

                    C.Label {
                        text: qsTr("Make*")
                        toolTipText: qsTr("Truck's manufacturer name")
                    }
                    C.TextField {
                        objectName: "make"
                        Layout.fillWidth: true
                        mandatory: true
                        maximumLength: 50
                        bindingTarget: root.truck
                        bindingProperty: "make"
                    }

                    C.Label {
                        visible: modelField.visible
                        text: d.label(qsTr("Model"), modelField.mandatory)
                        toolTipText: qsTr("Truck's model")
                    }
                    C.TextField {
                        id: modelField

                        objectName: "model"
                        Layout.fillWidth: true
                        visible: d.shown("Model")
                        mandatory: d.required("Model")
                        maximumLength: 50
                        bindingTarget: root.truck
                        bindingProperty: "model"
                    }

                    C.Label {
                        visible: year.visible
                        text: d.label(qsTr("Year"), year.mandatory)
                        toolTipText: qsTr("Truck's year of production")
                    }
                    C.TextField {
                        id: year

                        objectName: "year"
                        Layout.fillWidth: true
                        visible: d.shown("Year")
                        mandatory: d.required("Year")
                        maximumLength: 4
                        validator: RegularExpressionValidator {
                            regularExpression: /^[12][0-9]{3}$/
                        }
                        bindingTarget: root.truck
                        bindingProperty: "year"
                    }

                    C.Label {
                        text: qsTr("Plate* / State*")
                        toolTipText: qsTr("Truck's License plate number and state of registration")
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 5

                        C.TextField {
                            objectName: "plate"
                            Layout.fillWidth: true
                            mandatory: true
                            noUpper: false
                            maximumLength: 50
                            bindingTarget: root.truck
                            bindingProperty: "plate"
                        }
                        C.TextField {
                            objectName: "state"
                            Layout.preferredWidth: 50
                            Layout.maximumWidth: 50
                            mandatory: true
                            noUpper: false
                            maximumLength: 2
                            validator: RegularExpressionValidator {
                                regularExpression: /[A-Z]{2}/i
                            }
                            bindingTarget: root.truck
                            bindingProperty: "state"
                        }
                    }

                    C.Label {
                        text: qsTr("Plate Expiration*")
                        toolTipText: qsTr("Truck's Licence plate expiration date")
                    }
                    C.HighlightDateField {
                        objectName: "expirationDate"
                        Layout.fillWidth: true
                        mandatory: true
                        model: root.truck
                        colorProperty: "expirationDate"
                    }

                    C.Label {
                        visible: vin.visible
                        text: d.label(qsTr("VIN Number"), vin.mandatory)
                        toolTipText: qsTr("Truck's VIN number")
                    }
                    C.TextField {
                        id: vin

                        objectName: "vin"
                        Layout.fillWidth: true
                        visible: d.shown("VinNumber")
                        mandatory: d.required("VinNumber")
                        noUpper: false
                        maximumLength: 50
                        bindingTarget: root.truck
                        bindingProperty: "vin"
                    }
                }
            }

            Controls.GroupBox {
                objectName: "fuelGroup"
                Layout.fillWidth: true
                title: qsTr("Fuel & Tolls")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        visible: transponders.visible
                        text: d.label(qsTr("Transponder(s) #"), transponders.mandatory)
                        toolTipText: qsTr("Full Transponder number assigned to the Truck")
                    }
                    C.SearchMultiComboBox {
                        id: transponders

                        objectName: "transponders"
                        Layout.fillWidth: true
                        visible: d.shown("Transponders")
                        mandatory: d.required("Transponders")
                        model: root.truck.transpondersModel
                        foreignKeyNameField: "transponderNumber"
                    }

                    C.Label {
                        visible: fuelCards.visible
                        text: d.label(qsTr("Fuel Card(s) #"), fuelCards.mandatory)
                        toolTipText: qsTr("Enter full fuel card numbers assigned to this truck. If you have active integrations, TMS will automatically assign incoming transactions based on your input in this field.")
                                     + "\n" + qsTr("TMS will assign transactions from the driver currently assigned to the truck, if this field is left empty.")
                    }
                    C.SearchMultiComboBox {
                        id: fuelCards

                        objectName: "fuelCards"
                        Layout.fillWidth: true
                        visible: d.shown("FuelCards")
                        mandatory: d.required("FuelCards")
                        model: root.truck.fuelCardsModel
                        // A number of digits is a card's number; anything else its RFID tag.
                        foreignKeyNameField: /^[0-9]+$/.test(model ? model.searchText : "") ? "cardNumber" : "rfid"
                    }

                    C.Label {
                        text: qsTr("Fuel Type*")
                        toolTipText: qsTr("Fuel type of the Truck, used for IFTA Tax Report calculation")
                    }
                    C.ComboBox {
                        objectName: "fuelType"
                        Layout.fillWidth: true
                        mandatory: true
                        model: root.truck.fuelTypes
                        bindingTarget: root.truck
                        bindingProperty: "fuelType"
                    }

                    C.Label {
                        visible: mpg.visible
                        text: d.label(qsTr("MpG"), mpg.mandatory)
                        toolTipText: qsTr("Truck's average Miles per Gallon, based off movements miles and assigned fuel purchased")
                    }
                    C.DoubleField {
                        id: mpg

                        objectName: "mpg"
                        Layout.fillWidth: true
                        visible: d.shown("MpG")
                        mandatory: d.required("MpG")
                        min: 0
                        max: 99.99
                        decimals: 2
                        bindingTarget: root.truck
                        bindingProperty: "mpg"
                    }
                }
            }

            Controls.GroupBox {
                objectName: "groupsGroup"
                Layout.fillWidth: true
                visible: d.groupsShown
                title: qsTr("Groups")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        visible: mainGroup.visible
                        text: qsTr("Default Truck Group")
                        toolTipText: qsTr("If multiple Groups assigned to the Truck, the default group will be the one were the associated color is shown")
                    }
                    C.ComboBox {
                        id: mainGroup

                        objectName: "mainGroup"
                        Layout.fillWidth: true
                        visible: count > 1 && d.groupsShown
                        model: root.truck.mainGroupModel
                        bindingTarget: root.truck
                        bindingProperty: "mainGroup"
                    }

                    C.Label {
                        visible: truckGroups.visible
                        text: d.label(qsTr("Truck Group"), truckGroups.mandatory)
                        toolTipText: qsTr("A Group assigned to the Truck")
                    }
                    C.MultiComboBox {
                        id: truckGroups

                        objectName: "truckGroups"
                        Layout.fillWidth: true
                        visible: d.groupsShown
                        mandatory: d.required("Group")
                        model: root.truck.groupModel
                        toolTipText: qsTr("A Group assigned to the Truck")
                        onDisplayTextChanged: root.truck.fillMainGroups()
                    }
                }
            }

            Controls.GroupBox {
                objectName: "shopGroup"
                Layout.fillWidth: true
                visible: !root.hideShop && customer.shown
                title: qsTr("Shop")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        text: d.label(qsTr("Customer"), customer.mandatory)
                        toolTipText: qsTr("Customer name. Used for the Shop only")
                    }
                    C.SearchTextField {
                        id: customer

                        readonly property bool shown: d.shown("Customer")

                        objectName: "customer"
                        Layout.fillWidth: true
                        mandatory: shown && !root.hideShop && d.required("Customer")
                        table: "customers"
                        field: "name"
                        bindingTarget: root.truck
                        bindingProperty: "customerId"
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "rightColumn"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 10

            Controls.GroupBox {
                objectName: "driverGroup"
                Layout.fillWidth: true
                title: qsTr("Driver & Location")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        visible: driver.visible
                        text: d.label(qsTr("Driver"), driver.mandatory)
                        toolTipText: qsTr("The truck's current operator")
                    }
                    C.SearchTextField {
                        id: driver

                        objectName: "driver"
                        Layout.fillWidth: true
                        visible: d.shown("Driver")
                        mandatory: d.required("Driver")
                        table: "drivers"
                        field: "driverFullName"
                        bindingTarget: root.truck
                        bindingProperty: "driverId"
                    }

                    C.Label {
                        visible: assignedDate.visible
                        text: d.label(qsTr("Assigning Date"), assignedDate.mandatory)
                        toolTipText: qsTr("Date when the driver was assigned to the Truck")
                    }
                    C.DateField {
                        id: assignedDate

                        objectName: "assignedDate"
                        Layout.fillWidth: true
                        visible: d.shown("AssigningDate")
                        mandatory: d.required("AssigningDate")
                        bindingTarget: root.truck
                        bindingProperty: "assignedDate"
                    }

                    C.Label {
                        visible: coDriver.visible
                        text: d.label(qsTr("Co-driver"), coDriver.mandatory)
                        toolTipText: qsTr("The second driver assigned to the Truck")
                    }
                    C.SearchTextField {
                        id: coDriver

                        objectName: "coDriver"
                        Layout.fillWidth: true
                        visible: d.shown("CoDriver")
                        mandatory: d.required("CoDriver")
                        table: "drivers"
                        field: "driverFullName"
                        bindingTarget: root.truck
                        bindingProperty: "coDriverId"
                    }

                    C.Label {
                        visible: trailer.visible
                        text: d.label(qsTr("Trailer"), trailer.mandatory)
                        toolTipText: qsTr("The Trailer that is currently connected to the Truck")
                    }
                    C.SearchTextField {
                        id: trailer

                        objectName: "trailer"
                        Layout.fillWidth: true
                        visible: d.shown("Trailer")
                        mandatory: d.required("Trailer")
                        isReadOnly: !root.truck.trailerEnabled
                        toolTipText: root.truck.trailerEnabled ? ""
                                     : qsTr("Forbidden to change Trailer while current Order ")
                                       + root.truck.trailerInProgressOrderId + qsTr(" is In Progress")
                        table: "trailers"
                        field: "unitNumber"
                        filterModel: root.timeLocationContinuity ? trailerFilter : null
                        messageForEmptyResult: qsTr("No available trailers at the selected location ") + address.text
                        bindingTarget: root.truck
                        bindingProperty: "trailerId"

                        // Trailers standing where the truck stood, there by then.
                        TableFilterModel {
                            id: trailerFilter

                            TableFilterColumn {
                                name: "locationId"
                                operation: "="
                                value: root.truck.locationId
                            }
                            TableFilterColumn {
                                name: "locationDate"
                                operation: "<="
                                value: d.locationDateSet ? Qt.formatDateTime(root.truck.locationDate, "yyyy-MM-ddTHH:mm:ss") : ""
                            }
                        }
                    }

                    C.Label {
                        text: d.label(qsTr("Location"), location.mandatory)
                        toolTipText: qsTr("Latest Truck Location from Order movements")
                    }
                    C.SearchTextField {
                        id: location

                        objectName: "location"
                        Layout.fillWidth: true
                        mandatory: d.locationMandatory
                        isReadOnly: d.locationSet && !d.editsLocation
                        table: "locations"
                        field: "name"
                        bindingTarget: root.truck
                        bindingProperty: "locationId"
                    }

                    Item {
                        Layout.preferredWidth: 1
                    }
                    C.SearchTextField {
                        id: address

                        readonly property bool cut: contentWidth > width - leftPadding - 10

                        objectName: "fullAddress"
                        Layout.fillWidth: true
                        isReadOnly: true
                        table: "locations"
                        field: "fullAddress"
                        toolTipText: cut ? text : ""
                        bindingTarget: root.truck
                        bindingProperty: "locationId"

                        // Over the text, which would otherwise take the clicks for
                        // selecting; hover still reaches the field for its tool tip.
                        MouseArea {
                            objectName: "fullAddressClicks"
                            anchors.fill: parent
                            z: 1
                            onDoubleClicked: {
                                if (root.truck.locationId !== "")
                                    WindowFactory.openEditView("locations", root.truck.locationId)
                            }
                        }
                    }

                    C.Label {
                        text: d.label(qsTr("Location Date"), locationDate.mandatory)
                        toolTipText: qsTr("The date of the Truck's latest location")
                    }
                    C.DateField {
                        id: locationDate

                        objectName: "locationDate"
                        Layout.fillWidth: true
                        type: Validators.DateTimeValidator.DateTime
                        mandatory: d.locationMandatory
                        isReadOnly: d.locationDateSet && !d.editsLocation
                        bindingTarget: root.truck
                        bindingProperty: "locationDate"
                    }

                    C.Label {
                        visible: coordinator.visible
                        text: d.label(qsTr("Coordinator"), coordinator.mandatory)
                        toolTipText: qsTr("Coordinator assigned to the Truck")
                    }
                    C.SearchTextField {
                        id: coordinator

                        objectName: "coordinator"
                        Layout.fillWidth: true
                        visible: d.shown("Coordinator")
                        mandatory: d.required("Coordinator")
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
                        bindingTarget: root.truck
                        bindingProperty: "dispatcherId"
                    }
                }
            }

            Controls.GroupBox {
                objectName: "ownershipGroup"
                Layout.fillWidth: true
                title: qsTr("Ownership")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        text: qsTr("Company*")
                        toolTipText: qsTr("Company where the Truck is assigned to")
                    }
                    C.SearchTextField {
                        objectName: "company"
                        Layout.fillWidth: true
                        mandatory: true
                        table: "companies"
                        field: "name"
                        bindingTarget: root.truck
                        bindingProperty: "companyId"
                    }

                    C.Label {
                        text: d.label(qsTr("Owner"), owner.mandatory)
                        toolTipText: qsTr("Truck's Owner. Usually, the company the truck is leased from")
                    }
                    C.SearchTextField {
                        id: owner

                        objectName: "owner"
                        Layout.fillWidth: true
                        mandatory: d.required("Owner")
                        table: "vendors"
                        field: "name"
                        bindingTarget: root.truck
                        bindingProperty: "ownerId"
                    }

                    C.Label {
                        visible: lessor.visible
                        text: d.label(qsTr("Lessor"), lessor.mandatory)
                    }
                    C.SearchTextField {
                        id: lessor

                        objectName: "lessor"
                        Layout.fillWidth: true
                        visible: d.shown("LessorID")
                        mandatory: d.required("LessorID")
                        table: "vendors"
                        field: "name"
                        bindingTarget: root.truck
                        bindingProperty: "lessorId"
                    }

                    C.Label {
                        visible: lessee.visible
                        text: d.label(qsTr("Lessee"), lessee.mandatory)
                    }
                    C.SearchTextField {
                        id: lessee

                        objectName: "lessee"
                        Layout.fillWidth: true
                        visible: d.shown("LesseeID")
                        mandatory: d.required("LesseeID")
                        table: "vendors"
                        field: "name"
                        bindingTarget: root.truck
                        bindingProperty: "lesseeId"
                    }

                    C.Label {
                        visible: purchaseDate.visible
                        text: d.label(qsTr("Purchase Date"), purchaseDate.mandatory)
                        toolTipText: qsTr("Date when the Truck was purchased")
                    }
                    C.DateField {
                        id: purchaseDate

                        objectName: "purchaseDate"
                        Layout.fillWidth: true
                        visible: d.shown("PurchaseDate")
                        mandatory: d.required("PurchaseDate")
                        bindingTarget: root.truck
                        bindingProperty: "purchaseDate"
                    }

                    C.Label {
                        visible: tax2290.visible
                        text: d.label(qsTr("Tax 2290 Due Date"), tax2290.mandatory)
                    }
                    C.HighlightDateField {
                        id: tax2290

                        objectName: "tax2290DueDate"
                        Layout.fillWidth: true
                        visible: d.shown("Tax2290DueDate")
                        mandatory: d.required("Tax2290DueDate")
                        model: root.truck
                        colorProperty: "tax2290DueDate"
                    }
                }
            }

            Controls.GroupBox {
                objectName: "insuranceGroup"
                Layout.fillWidth: true
                visible: d.insuranceShown
                title: qsTr("Insurance")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        visible: liabilityOn.visible
                        text: d.label(qsTr("Liability Eff. Date"), liabilityOn.mandatory)
                        toolTipText: qsTr("Liability Insurance Effective Date")
                    }
                    C.DateField {
                        id: liabilityOn

                        objectName: "liabilityOnDate"
                        Layout.fillWidth: true
                        visible: d.shown("LiabilityEffDate")
                        mandatory: d.required("LiabilityEffDate")
                        bindingTarget: root.truck
                        bindingProperty: "liabilityOnDate"
                    }

                    C.Label {
                        visible: liabilityOff.visible
                        text: d.label(qsTr("Liability Exp. Date"), liabilityOff.mandatory)
                        toolTipText: qsTr("Liability Insurance Expiration Date")
                    }
                    C.HighlightDateField {
                        id: liabilityOff

                        objectName: "liabilityOffDate"
                        Layout.fillWidth: true
                        visible: d.shown("LiabilityExpDate")
                        mandatory: d.required("LiabilityExpDate")
                        model: root.truck
                        colorProperty: "liabilityOffDate"
                    }
                }
            }
        }
    }

    C.Label {
        text: qsTr("Notes")
    }
    C.TextArea {
        objectName: "notes"
        Layout.fillWidth: true
        Layout.minimumHeight: 70
        maximumLength: 1000
        bindingTarget: root.truck
        bindingProperty: "comments"
    }

    Item {
        Layout.fillHeight: true
    }
}
