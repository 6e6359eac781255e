import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// The trailer page's General tab: the type, unit and plates with the year and
// expiration warnings, the reefer's temperature range and the shop customer on
// the left; the ownership and the latest location on the right; the notes and
// the truck and driver the trailer travels with below. Fields the company may
// hide or require ask the model's field settings by their ids.
ColumnLayout {
    id: root

    required property QtObject trailer
    property bool hideShop: false

    spacing: 10

    QtObject {
        id: d

        readonly property QtObject fields: root.trailer.fieldsModel
        readonly property bool editsLocation: Rights.hasRight(Rights.TrailerEditLocation)
        readonly property bool locationDateSet: !isNaN(root.trailer.locationDate)
        readonly property bool locationSet: root.trailer.locationId !== ""
        // Either half of the location asks for the other.
        readonly property bool locationMandatory: locationDateSet || locationSet
        readonly property bool reefer: root.trailer.type === "R"

        function shown(id) {
            return fields !== null && fields.isVisible(id)
        }
        function required(id) {
            return fields !== null && fields.isRequired(id)
        }
        function label(base, mandatory) {
            return mandatory ? base + "*" : base
        }
        // Server text shown inside rich text stays text.
        function escaped(text) {
            return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                    .replace(/"/g, "&quot;")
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
            bindingTarget: root.trailer
            bindingProperty: "itemId"
        }
        Item {
            Layout.fillWidth: true
        }
        C.CheckBox {
            objectName: "active"
            text: qsTr("Active")
            bindingTarget: root.trailer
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
                        visible: cTypes.visible
                        text: d.label(qsTr("Type"), cTypes.mandatory)
                        toolTipText: qsTr("Trailer type")
                    }
                    C.ComboBox {
                        id: cTypes

                        objectName: "type"
                        Layout.fillWidth: true
                        visible: d.shown("Type")
                        mandatory: d.required("Type")
                        model: root.trailer.typesModel
                        bindingTarget: root.trailer
                        bindingProperty: "type"
                    }

                    C.Label {
                        text: qsTr("Unit Number*")
                        toolTipText: qsTr("Trailer's Unit number")
                    }
                    C.TextField {
                        objectName: "unitNumber"
                        Layout.fillWidth: true
                        mandatory: true
                        noUpper: false
                        trim: true
                        maximumLength: 50
                        bindingTarget: root.trailer
                        bindingProperty: "unitNumber"
                    }

                    C.Label {
                        text: qsTr("Make*")
                        toolTipText: qsTr("Trailer's manufacturer name")
                    }
                    C.TextField {
                        objectName: "make"
                        Layout.fillWidth: true
                        mandatory: true
                        maximumLength: 50
                        bindingTarget: root.trailer
                        bindingProperty: "make"
                    }

                    // The one field a setting that requires it brings back into view.
                    C.Label {
                        visible: eYear.visible
                        text: d.label(qsTr("Year"), eYear.mandatory)
                        toolTipText: qsTr("Year of production")
                    }
                    C.TextField {
                        id: eYear

                        objectName: "year"
                        Layout.fillWidth: true
                        visible: d.shown("Year") || d.required("Year")
                        mandatory: d.required("Year")
                        maximumLength: 4
                        validator: RegularExpressionValidator {
                            regularExpression: /^[12][0-9]{3}$/
                        }
                        bindingTarget: root.trailer
                        bindingProperty: "year"

                        Rectangle {
                            objectName: "yearTint"
                            anchors.fill: parent
                            anchors.margins: 1
                            radius: 4
                            opacity: 0.4
                            color: root.trailer.yearColor !== "" ? root.trailer.yearColor : "transparent"
                            border.color: color
                            visible: root.trailer.yearColor !== ""
                        }
                    }

                    C.Label {
                        text: qsTr("Plate* / State*")
                        toolTipText: qsTr("Trailer's License plate number and state of registration")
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
                            bindingTarget: root.trailer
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
                            bindingTarget: root.trailer
                            bindingProperty: "state"
                        }
                    }

                    C.Label {
                        visible: expiration.visible
                        text: d.label(qsTr("Expiration"), expiration.mandatory)
                        toolTipText: qsTr("Trailer's Licence plate expiration date")
                    }
                    C.HighlightDateField {
                        id: expiration

                        objectName: "expirationDate"
                        Layout.fillWidth: true
                        visible: d.shown("Expiration")
                        mandatory: d.required("Expiration")
                        model: root.trailer
                        colorProperty: "expirationDate"
                    }

                    C.Label {
                        visible: vin.visible
                        text: d.label(qsTr("VIN Number"), vin.mandatory)
                        toolTipText: qsTr("Trailer's VIN number")
                    }
                    C.TextField {
                        id: vin

                        objectName: "vin"
                        Layout.fillWidth: true
                        visible: d.shown("VinNumber")
                        mandatory: d.required("VinNumber")
                        noUpper: false
                        maximumLength: 50
                        bindingTarget: root.trailer
                        bindingProperty: "vin"
                    }

                    C.Label {
                        visible: weight.visible
                        text: d.label(qsTr("Weight"), weight.mandatory)
                        toolTipText: qsTr("Trailer's weight")
                    }
                    C.TextField {
                        id: weight

                        objectName: "weight"
                        Layout.fillWidth: true
                        visible: d.shown("Weight")
                        mandatory: d.required("Weight")
                        validator: Validators.IntValidator {
                            bottom: 0
                        }
                        bindingTarget: root.trailer
                        bindingProperty: "weight"
                    }

                    // Reefers only; hiding the row keeps the two values in the trailer.
                    C.Label {
                        visible: temperatureLayout.visible
                        text: qsTr("Temp Range")
                    }
                    RowLayout {
                        id: temperatureLayout

                        objectName: "temperatureLayout"
                        Layout.fillWidth: true
                        visible: d.reefer
                        spacing: 5

                        C.TextField {
                            objectName: "minTemperature"
                            Layout.fillWidth: true
                            validator: RegularExpressionValidator {
                                regularExpression: /([-]\d{1,3})|\d{0,3}/
                            }
                            bindingTarget: root.trailer
                            bindingProperty: "minTemperature"
                        }
                        C.TextField {
                            objectName: "maxTemperature"
                            Layout.fillWidth: true
                            validator: RegularExpressionValidator {
                                regularExpression: /([-]\d{1,3})|\d{0,3}/
                            }
                            bindingTarget: root.trailer
                            bindingProperty: "maxTemperature"
                        }
                    }
                }
            }

            // Collapses while its only field is hidden, so the column keeps no gap.
            Controls.GroupBox {
                id: gbShop

                readonly property bool hasFields: d.shown("Customer")

                objectName: "shopGroup"
                Layout.fillWidth: true
                Layout.preferredHeight: hasFields ? implicitHeight : 0
                Layout.maximumHeight: hasFields ? -1 : 0
                visible: !root.hideShop
                opacity: hasFields ? 1 : 0
                clip: !hasFields
                title: qsTr("Shop")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        visible: customer.visible
                        text: d.label(qsTr("Customer"), customer.mandatory)
                        toolTipText: qsTr("Customer name. Used for the Shop only")
                    }
                    C.SearchTextField {
                        id: customer

                        objectName: "customer"
                        Layout.fillWidth: true
                        visible: d.shown("Customer")
                        mandatory: !root.hideShop && d.required("Customer")
                        table: "customers"
                        field: "name"
                        bindingTarget: root.trailer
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
                objectName: "ownershipGroup"
                Layout.fillWidth: true
                title: qsTr("Ownership")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        text: qsTr("Owner*")
                        toolTipText: qsTr("Trailer's Owner. Usually, the company the trailer is leased from")
                    }
                    C.SearchTextField {
                        objectName: "owner"
                        Layout.fillWidth: true
                        mandatory: true
                        table: "vendors"
                        field: "name"
                        bindingTarget: root.trailer
                        bindingProperty: "ownerId"
                    }

                    C.Label {
                        visible: lessor.visible
                        text: d.label(qsTr("Lessor"), lessor.mandatory)
                        toolTipText: qsTr("The lessor who rented the trailer")
                    }
                    C.SearchTextField {
                        id: lessor

                        objectName: "lessor"
                        Layout.fillWidth: true
                        visible: d.shown("LessorID")
                        mandatory: d.required("LessorID")
                        table: "vendors"
                        field: "name"
                        bindingTarget: root.trailer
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
                        bindingTarget: root.trailer
                        bindingProperty: "lesseeId"
                    }

                    C.Label {
                        visible: purchaseDate.visible
                        text: d.label(qsTr("Purchase Date"), purchaseDate.mandatory)
                        toolTipText: qsTr("Date when the Trailer was purchased")
                    }
                    C.DateField {
                        id: purchaseDate

                        objectName: "purchaseDate"
                        Layout.fillWidth: true
                        visible: d.shown("PurchaseDate")
                        mandatory: d.required("PurchaseDate")
                        bindingTarget: root.trailer
                        bindingProperty: "purchaseDate"
                    }
                }
            }

            Controls.GroupBox {
                objectName: "locationGroup"
                Layout.fillWidth: true
                title: qsTr("Trailer Location")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        text: d.label(qsTr("Location"), eLocation.mandatory)
                        toolTipText: qsTr("Latest Trailer Location from order movements")
                    }
                    C.SearchTextField {
                        id: eLocation

                        objectName: "location"
                        Layout.fillWidth: true
                        mandatory: d.locationMandatory
                        isReadOnly: d.locationSet && !d.editsLocation
                        table: "locations"
                        field: "name"
                        bindingTarget: root.trailer
                        bindingProperty: "locationId"
                        // Drop-and-hook yards come first in the search list, made with the field.
                        onTableModelChanged: setSort("dropAndHook", Qt.DescendingOrder)
                    }

                    Item {
                        Layout.preferredWidth: 1
                    }
                    C.SearchTextField {
                        id: eFullLocation

                        readonly property bool cut: contentWidth > width - leftPadding - 10

                        objectName: "fullAddress"
                        Layout.fillWidth: true
                        isReadOnly: true
                        table: "locations"
                        field: "fullAddress"
                        toolTipText: cut ? text : ""
                        bindingTarget: root.trailer
                        bindingProperty: "locationId"

                        // Over the text, which would otherwise take the clicks for
                        // selecting; hover still reaches the field for its tool tip.
                        MouseArea {
                            objectName: "fullAddressClicks"
                            anchors.fill: parent
                            z: 1
                            onDoubleClicked: {
                                if (root.trailer.locationId !== "")
                                    WindowFactory.openEditView("locations", root.trailer.locationId)
                            }
                        }
                    }

                    C.Label {
                        text: d.label(qsTr("Location Date"), eLocationDate.mandatory)
                        toolTipText: qsTr("Date of the  Trailer's latest location")
                    }
                    C.DateField {
                        id: eLocationDate

                        objectName: "locationDate"
                        Layout.fillWidth: true
                        type: Validators.DateTimeValidator.DateTime
                        mandatory: d.locationMandatory
                        isReadOnly: d.locationDateSet && !d.editsLocation
                        bindingTarget: root.trailer
                        bindingProperty: "locationDate"
                    }
                }
            }
        }
    }

    C.Label {
        text: qsTr("Notes")
    }
    C.TextArea {
        objectName: "comments"
        Layout.fillWidth: true
        Layout.preferredHeight: 70
        maximumLength: 1000
        bindingTarget: root.trailer
        bindingProperty: "comments"
    }

    RowLayout {
        objectName: "statusLine"
        Layout.fillWidth: true
        visible: root.trailer.truck !== "" || root.trailer.driver !== ""
        spacing: 20

        C.Label {
            objectName: "truckStatus"
            visible: root.trailer.truck !== ""
            textFormat: Text.StyledText
            text: "<b>" + qsTr("Truck: ") + "</b>" + d.escaped(root.trailer.truck)
        }
        C.Label {
            objectName: "driverStatus"
            visible: root.trailer.driver !== ""
            textFormat: Text.StyledText
            text: "<b>" + qsTr("Driver: ") + "</b>" + d.escaped(root.trailer.driver)
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
