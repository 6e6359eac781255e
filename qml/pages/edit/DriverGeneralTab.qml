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

// The driver page's General tab: profile, settlements and groups on the left; the
// flags, the photo, employment and safety on the right; the notes, the truck's
// hours of service and what the driver is assigned to across the bottom. Fields
// the company may hide or require ask the model's field settings by their ids.
ColumnLayout {
    id: root

    required property QtObject driver
    property bool readOnly: false
    readonly property bool hasPhoto: driver.hasPhoto

    // Server text put into rich text: its markup characters stay text.
    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
            .replace(/"/g, "&quot;").replace(/'/g, "&#39;")
    }

    // "<first name> <last name>" as the two name fields show them.
    function fullName() {
        return firstNameField.text + " " + lastNameField.text
    }

    spacing: 10

    QtObject {
        id: d

        readonly property QtObject fields: root.driver.fieldsModel
        readonly property bool financialView: Rights.hasRight(Rights.DriverFinancialDataView)
        readonly property bool financialEdit: financialView && Rights.hasRight(Rights.DriverFinancialDataEdit)
        // What the rights and the field settings show. The boxes follow these rules,
        // never their fields' visible, which reads false while a box is hidden.
        readonly property bool ssnShown: financialView
        readonly property bool taxFormShown: financialView && shown("TaxForm")
        readonly property bool groupsShown: shown("Group")
        readonly property bool employmentShown: ssnShown || taxFormShown || shown("HireDate") || shown("ReviewDate")
                                                || shown("TerminationDate") || shown("FirstCDLIssuanceDate")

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
        Layout.fillWidth: true
        spacing: 10

        ColumnLayout {
            objectName: "leftColumn"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                C.Label {
                    text: qsTr("ID")
                }
                C.TextField {
                    objectName: "id"
                    Layout.fillWidth: true
                    isReadOnly: !root.driver.isNew
                    validator: RegularExpressionValidator {
                        regularExpression: /[1-9][0-9]{0,9}/
                    }
                    bindingTarget: root.driver
                    bindingProperty: "itemId"
                }
            }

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
                        text: qsTr("Type*")
                        toolTipText: qsTr("Type of the Driver")
                    }
                    C.ComboBox {
                        id: typeBox

                        objectName: "type"
                        Layout.fillWidth: true
                        mandatory: true
                        model: root.driver.typeModel
                        toolTipText: qsTr("Type of the Driver")
                        bindingTarget: root.driver
                        bindingProperty: "type"
                        // A company driver or a lease-purchase has no owner-operator to pay.
                        onActivated: {
                            if (actualValue === Driver.Type.Company || actualValue === Driver.Type.Lease) {
                                root.driver.payToOwner = ""
                                root.driver.payToOwnerValue = 0
                            }
                        }
                    }

                    C.Label {
                        text: qsTr("First Name*")
                    }
                    C.TextField {
                        id: firstNameField

                        objectName: "firstName"
                        Layout.fillWidth: true
                        mandatory: true
                        maximumLength: 25
                        bindingTarget: root.driver
                        bindingProperty: "firstName"
                    }

                    C.Label {
                        text: qsTr("Last Name*")
                    }
                    C.TextField {
                        id: lastNameField

                        objectName: "lastName"
                        Layout.fillWidth: true
                        mandatory: true
                        maximumLength: 25
                        bindingTarget: root.driver
                        bindingProperty: "lastName"
                    }

                    C.Label {
                        visible: address.visible
                        text: d.label(qsTr("Address"), address.mandatory)
                    }
                    C.TextField {
                        id: address

                        objectName: "address"
                        Layout.fillWidth: true
                        visible: d.shown("Address")
                        mandatory: d.required("Address")
                        maximumLength: 100
                        bindingTarget: root.driver
                        bindingProperty: "address"
                    }

                    C.Label {
                        visible: address.visible
                        text: d.label(qsTr("City / State"), address.mandatory)
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: address.visible
                        spacing: 5

                        C.TextField {
                            id: cityField

                            objectName: "city"
                            Layout.fillWidth: true
                            mandatory: address.mandatory
                            maximumLength: 50
                            bindingTarget: root.driver
                            bindingProperty: "city"
                        }
                        C.TextField {
                            id: stateField

                            objectName: "state"
                            Layout.preferredWidth: 50
                            Layout.maximumWidth: 50
                            mandatory: address.mandatory
                            noUpper: false
                            maximumLength: 2
                            validator: RegularExpressionValidator {
                                regularExpression: /[A-Za-z]{2}/
                            }
                            bindingTarget: root.driver
                            bindingProperty: "state"
                        }
                    }

                    C.Label {
                        visible: address.visible
                        text: d.label(qsTr("Zip"), address.mandatory)
                    }
                    C.ZipTextField {
                        objectName: "zip"
                        Layout.fillWidth: true
                        visible: address.visible
                        mandatory: address.mandatory
                        // A zip that comes with the record keeps its city, state and country.
                        loaded: !root.driver.isNew
                        bindingTarget: root.driver
                        bindingProperty: "zip"
                        onZipChanged: loaded = root.driver.loading
                        onValuesChanged: {
                            if (loaded)
                                return
                            cityField.text = city
                            stateField.text = state
                            countryField.text = country
                        }
                    }

                    C.Label {
                        visible: address.visible
                        text: d.label(qsTr("Country"), address.mandatory)
                    }
                    C.CountryTextField {
                        id: countryField

                        objectName: "country"
                        Layout.fillWidth: true
                        visible: address.visible
                        mandatory: address.mandatory
                        bindingTarget: root.driver
                        bindingProperty: "country"
                    }

                    C.Label {
                        text: qsTr("Phone*")
                    }
                    C.PhoneNumberField {
                        objectName: "phone"
                        Layout.fillWidth: true
                        mandatory: true
                        maximumLength: 50
                        bindingTarget: root.driver
                        bindingProperty: "phone"
                    }

                    C.Label {
                        text: d.label(qsTr("Email"), email.mandatory)
                    }
                    C.TextField {
                        id: email

                        objectName: "email"
                        Layout.fillWidth: true
                        mandatory: d.required("Email")
                        noUpper: true
                        maximumLength: 100
                        validator: Validators.EmailValidator {}
                        bindingTarget: root.driver
                        bindingProperty: "email"
                    }

                    C.Label {
                        visible: gender.visible
                        text: d.label(qsTr("Gender"), gender.mandatory)
                    }
                    C.ComboBox {
                        id: gender

                        objectName: "gender"
                        Layout.fillWidth: true
                        visible: d.shown("Gender")
                        mandatory: d.required("Gender")
                        model: root.driver.genderModel
                        bindingTarget: root.driver
                        bindingProperty: "gender"
                    }

                    C.Label {
                        visible: birthDate.visible
                        text: d.label(qsTr("Birth Date"), birthDate.mandatory)
                    }
                    C.DateField {
                        id: birthDate

                        objectName: "birthDate"
                        Layout.fillWidth: true
                        visible: d.shown("BirthDate")
                        mandatory: d.required("BirthDate")
                        bindingTarget: root.driver
                        bindingProperty: "birthDate"
                    }

                    C.Label {
                        visible: company.visible
                        text: d.label(qsTr("Company"), company.mandatory)
                        toolTipText: qsTr("Company where the Driver is assigned to")
                    }
                    C.SearchTextField {
                        id: company

                        objectName: "company"
                        Layout.fillWidth: true
                        visible: d.shown("Company")
                        mandatory: d.required("Company")
                        table: "companies"
                        field: "name"
                        toolTipText: qsTr("Company where the Driver is assigned to")
                        bindingTarget: root.driver
                        bindingProperty: "companyId"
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
                        field: "Name"
                        filterModel: TableFilterModel {
                            TableFilterColumn {
                                name: "Type"
                                operation: "="
                                value: User.Dispatcher
                            }
                            TableFilterColumn {
                                name: "systemUser"
                                operation: "="
                                value: true
                            }
                        }
                        toolTipText: qsTr("Coordinator assigned to the Truck")
                        bindingTarget: root.driver
                        bindingProperty: "dispatcherId"
                    }
                }
            }

            DriverSettlementsGroup {
                Layout.fillWidth: true
                driver: root.driver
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
                        text: qsTr("Default Driver Group")
                        toolTipText: qsTr("If multiple Groups assigned to the Driver, the default group will be the one were the associated color is shown")
                    }
                    C.ComboBox {
                        id: mainGroup

                        objectName: "mainGroup"
                        Layout.fillWidth: true
                        visible: count > 1 && d.groupsShown
                        model: root.driver.mainGroupModel
                        bindingTarget: root.driver
                        bindingProperty: "mainGroup"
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
                        visible: d.groupsShown
                        model: root.driver.groupModel
                        toolTipText: qsTr("A Group assigned to the Driver")
                        onDisplayTextChanged: root.driver.fillMainGroups()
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

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    spacing: 0

                    C.CheckBox {
                        objectName: "active"
                        text: qsTr("Active")
                        bindingTarget: root.driver
                        bindingProperty: "active"
                    }
                    C.CheckBox {
                        objectName: "freezePayable"
                        text: qsTr("Freeze payable")
                        toolTipText: qsTr("If selected, the user can't create settlements for the Driver")
                        bindingTarget: root.driver
                        bindingProperty: "freezePayable"
                    }
                    C.CheckBox {
                        objectName: "sendTargetCost"
                        text: qsTr("Send Gross Pay")
                        toolTipText: qsTr("If enabled, gross pay amount will be included in an order dispatch text message/email, and visible in the driver app")
                        bindingTarget: root.driver
                        bindingProperty: "sendTargetCost"
                    }
                    C.CheckBox {
                        objectName: "eligibleForRehire"
                        text: qsTr("Eligible for Rehire")
                        toolTipText: qsTr("Informs the  user that the terminated Driver is Eligible for rehire in the future")
                        bindingTarget: root.driver
                        bindingProperty: "eligibleForRehire"
                    }
                    C.CheckBox {
                        objectName: "advance"
                        visible: d.shown("Advance")
                        text: qsTr("Allow Checks")
                        toolTipText: qsTr("Allow to create Express Codes for this driver")
                        bindingTarget: root.driver
                        bindingProperty: "advance"
                    }
                    C.CheckBox {
                        objectName: "showSettlementsInApp"
                        text: qsTr("Settlements in App")
                        toolTipText: qsTr("If enabled, settlements sent to the driver's email will be visible in the app as well")
                        bindingTarget: root.driver
                        bindingProperty: "showSettlementsInApp"
                    }
                }

                Item {
                    id: photoColumn

                    objectName: "photoColumn"
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 166
                    Layout.preferredHeight: 166
                    enabled: !root.driver.isNew && !root.readOnly

                    Image {
                        objectName: "photoPlaceholder"
                        anchors.fill: parent
                        visible: !root.hasPhoto
                        source: "qrc:/images/photo.png"
                        sourceSize: Qt.size(166, 166)
                        opacity: photoColumn.enabled ? 1 : 0.5
                    }
                    ImageItem {
                        objectName: "photo"
                        anchors.centerIn: parent
                        width: 166
                        height: 166
                        visible: root.hasPhoto
                        usePredefinedSize: false
                        maxWidth: 166
                        maxHeight: 166
                        imageSource: root.driver.driverPhoto
                    }
                    MouseArea {
                        objectName: "photoArea"
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        cursorShape: root.hasPhoto ? Qt.ArrowCursor : Qt.PointingHandCursor
                        onClicked: function(mouse) {
                            if (!root.hasPhoto || mouse.button === Qt.RightButton)
                                photoMenu.popup()
                        }
                    }

                    Controls.Menu {
                        id: photoMenu

                        objectName: "photoMenu"

                        C.MenuItem {
                            objectName: "uploadPhoto"
                            text: qsTr("Upload Photo")
                            onTriggered: photoDialog.open()
                        }
                        C.MenuItem {
                            objectName: "deletePhoto"
                            // A hidden entry of a menu keeps its place unless it gives it up.
                            height: visible ? implicitHeight : 0
                            visible: root.hasPhoto
                            text: qsTr("Delete Photo")
                            onTriggered: root.driver.removePhoto()
                        }
                    }

                    FileOpenDialog {
                        id: photoDialog

                        objectName: "photoDialog"
                        nameFilters: [qsTr("Images (*.jpg *.jpeg *.png)")]
                        onAccepted: root.driver.addPhoto(fileName)
                    }
                }
            }

            Controls.GroupBox {
                objectName: "employmentGroup"
                Layout.fillWidth: true
                visible: d.employmentShown
                title: qsTr("Employment")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        visible: ssn.visible
                        text: d.label(qsTr("SSN"), ssn.mandatory)
                        toolTipText: qsTr("Driver's Social Security Number")
                    }
                    C.TextField {
                        id: ssn

                        objectName: "ssn"
                        Layout.fillWidth: true
                        visible: d.ssnShown
                        mandatory: d.financialEdit && d.required("SSN")
                        isReadOnly: !d.financialEdit
                        placeholderText: "000-00-0000"
                        validator: Validators.SsnValidator {}
                        toolTipText: qsTr("Driver's Social Security Number")
                        bindingTarget: root.driver
                        bindingProperty: "ssn"
                    }

                    C.Label {
                        visible: taxForm.visible
                        text: d.label(qsTr("Tax Form"), taxForm.mandatory)
                    }
                    C.ComboBox {
                        id: taxForm

                        objectName: "taxForm"
                        Layout.fillWidth: true
                        visible: d.taxFormShown
                        mandatory: d.financialEdit && d.required("TaxForm")
                        isReadOnly: !d.financialEdit
                        model: root.driver.taxFormModel
                        bindingTarget: root.driver
                        bindingProperty: "taxForm"
                    }

                    C.Label {
                        visible: hireDate.visible
                        text: d.label(qsTr("Hire Date"), hireDate.mandatory)
                    }
                    C.DateField {
                        id: hireDate

                        objectName: "hireDate"
                        Layout.fillWidth: true
                        visible: d.shown("HireDate")
                        mandatory: d.required("HireDate")
                        bindingTarget: root.driver
                        bindingProperty: "hireDate"
                    }

                    C.Label {
                        visible: reviewDate.visible
                        text: d.label(qsTr("Review Date"), reviewDate.mandatory)
                        toolTipText: qsTr("Planned Driver's performance review date")
                    }
                    C.HighlightDateField {
                        id: reviewDate

                        objectName: "reviewDate"
                        Layout.fillWidth: true
                        visible: d.shown("ReviewDate")
                        mandatory: d.required("ReviewDate")
                        model: root.driver
                        colorProperty: "reviewDate"
                        toolTipText: qsTr("Planned Driver's performance review date")
                    }

                    C.Label {
                        visible: terminationDate.visible
                        text: d.label(qsTr("Termination Date"), terminationDate.mandatory)
                        toolTipText: qsTr("Date of driver's contract termination")
                    }
                    C.DateField {
                        id: terminationDate

                        objectName: "terminationDate"
                        Layout.fillWidth: true
                        visible: d.shown("TerminationDate")
                        mandatory: d.required("TerminationDate")
                        toolTipText: qsTr("Date of driver's contract termination")
                        bindingTarget: root.driver
                        bindingProperty: "terminationDate"
                    }

                    C.Label {
                        visible: firstCdlIssuanceDate.visible
                        text: d.label(qsTr("First CDL Issuance Date"), firstCdlIssuanceDate.mandatory)
                        toolTipText: qsTr("The Date at which TMS starts to calculate Driver experience")
                    }
                    C.DateField {
                        id: firstCdlIssuanceDate

                        objectName: "firstCdlIssuanceDate"
                        Layout.fillWidth: true
                        visible: d.shown("FirstCDLIssuanceDate")
                        mandatory: d.required("FirstCDLIssuanceDate")
                        toolTipText: qsTr("The Date at which TMS starts to calculate Driver experience")
                        bindingTarget: root.driver
                        bindingProperty: "firstCdlIssuanceDate"
                    }
                }
            }

            Controls.GroupBox {
                objectName: "safetyGroup"
                Layout.fillWidth: true
                title: qsTr("Safety")

                GridLayout {
                    anchors.fill: parent
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 5

                    C.Label {
                        text: qsTr("License Number / State*")
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 5

                        C.TextField {
                            objectName: "licenseNumber"
                            Layout.fillWidth: true
                            mandatory: true
                            noUpper: false
                            noSpace: true
                            maximumLength: 20
                            bindingTarget: root.driver
                            bindingProperty: "licenseNumber"
                        }
                        C.TextField {
                            objectName: "licenseState"
                            Layout.preferredWidth: 50
                            Layout.maximumWidth: 50
                            mandatory: true
                            noUpper: false
                            maximumLength: 2
                            validator: RegularExpressionValidator {
                                regularExpression: /[A-Za-z]{2}/
                            }
                            bindingTarget: root.driver
                            bindingProperty: "licenseState"
                        }
                    }

                    C.Label {
                        visible: licenseExpDate.visible
                        text: d.label(qsTr("License Expiration"), licenseExpDate.mandatory)
                        toolTipText: qsTr("The day that the Driver's license expires")
                    }
                    C.HighlightDateField {
                        id: licenseExpDate

                        objectName: "licenseExpDate"
                        Layout.fillWidth: true
                        visible: d.shown("LicenseExpiration")
                        mandatory: d.required("LicenseExpiration")
                        isReadOnly: root.driver.licenseExpDateReadOnly
                        model: root.driver
                        colorProperty: "licenseExpDate"
                        toolTipText: qsTr("The day that the Driver's license expires")
                    }

                    C.Label {
                        visible: cdlClassifications.visible
                        text: d.label(qsTr("CDL Classifications"), cdlClassifications.mandatory)
                        toolTipText: qsTr("Commercial Driver's Licence Classifications")
                    }
                    C.MultiComboBox {
                        id: cdlClassifications

                        objectName: "cdlClassifications"
                        Layout.fillWidth: true
                        visible: d.shown("CdlClassifications")
                        mandatory: d.required("CdlClassifications")
                        model: root.driver.cdlClassificationModel
                        toolTipText: qsTr("Commercial Driver's Licence Classifications")
                    }

                    C.Label {
                        visible: cdlEndorsements.visible
                        text: d.label(qsTr("CDL Endorsements"), cdlEndorsements.mandatory)
                        toolTipText: qsTr("Commercial Driver's Licence Endorsements")
                    }
                    C.MultiComboBox {
                        id: cdlEndorsements

                        objectName: "cdlEndorsements"
                        Layout.fillWidth: true
                        visible: d.shown("CdlEndorsements")
                        mandatory: d.required("CdlEndorsements")
                        model: root.driver.licenseTypeModel
                        toolTipText: qsTr("Commercial Driver's Licence Endorsements")
                    }

                    C.Label {
                        visible: restrictions.visible
                        text: d.label(qsTr("Restrictions"), restrictions.mandatory)
                        toolTipText: qsTr("Driver's Licence Restrictions")
                    }
                    C.MultiComboBox {
                        id: restrictions

                        objectName: "restrictions"
                        Layout.fillWidth: true
                        visible: d.shown("Restrictions")
                        mandatory: d.required("Restrictions")
                        model: root.driver.licenseRestrictionsModel
                        toolTipText: qsTr("Driver's Licence Restrictions")
                    }

                    C.Label {
                        Layout.maximumWidth: 100
                        visible: emergencyContact.visible
                        wrapMode: Text.WordWrap
                        text: d.label(qsTr("Emergency Contact/Relation"), emergencyContact.mandatory)
                        toolTipText: qsTr("Contact Names in the case of emergency")
                    }
                    C.TextField {
                        id: emergencyContact

                        objectName: "emergencyContact"
                        Layout.fillWidth: true
                        visible: d.shown("Emergency")
                        mandatory: d.required("Emergency")
                        maximumLength: 100
                        toolTipText: qsTr("Contact Names in the case of emergency")
                        bindingTarget: root.driver
                        bindingProperty: "emergencyContact"
                    }

                    C.Label {
                        visible: emergencyPhone.visible
                        text: d.label(qsTr("Emergency Phone"), emergencyPhone.mandatory)
                        toolTipText: qsTr("Contact phone numbers in the case of emergency")
                    }
                    C.PhoneNumberField {
                        id: emergencyPhone

                        objectName: "emergencyPhone"
                        Layout.fillWidth: true
                        visible: d.shown("EmergencyPhone")
                        mandatory: d.required("EmergencyPhone")
                        maximumLength: 50
                        toolTipText: qsTr("Contact phone numbers in the case of emergency")
                        bindingTarget: root.driver
                        bindingProperty: "emergencyPhone"
                    }

                    C.Label {
                        visible: medicalCardExpDate.visible
                        text: d.label(qsTr("Medical Card Expiration Date"), medicalCardExpDate.mandatory)
                    }
                    C.HighlightDateField {
                        id: medicalCardExpDate

                        objectName: "medicalCardExpDate"
                        Layout.fillWidth: true
                        visible: d.shown("MedicalCardExpiration")
                        mandatory: d.required("MedicalCardExpiration")
                        isReadOnly: root.driver.medicalCardExpDateReadOnly
                        model: root.driver
                        colorProperty: "medicalCardExpDate"
                    }

                    C.Label {
                        visible: preemploymentVerificationDate.visible
                        text: d.label(qsTr("Pre-employment Verification Date"), preemploymentVerificationDate.mandatory)
                        toolTipText: qsTr("The Date at which Pre-employment Verification was done")
                    }
                    C.DateField {
                        id: preemploymentVerificationDate

                        objectName: "preemploymentVerificationDate"
                        Layout.fillWidth: true
                        visible: d.shown("PreemploymentVerification")
                        mandatory: d.required("PreemploymentVerification")
                        toolTipText: qsTr("The Date at which Pre-employment Verification was done")
                        bindingTarget: root.driver
                        bindingProperty: "preemploymentVerificationDate"
                    }

                    C.Label {
                        visible: lastMvrDate.visible
                        text: d.label(qsTr("Last MVR Date"), lastMvrDate.mandatory)
                        toolTipText: qsTr("The Date at which the Pre-employment Motor Vehicle Record check was done")
                    }
                    C.HighlightDateField {
                        id: lastMvrDate

                        objectName: "lastMvrDate"
                        Layout.fillWidth: true
                        visible: d.shown("LastMvrDate")
                        mandatory: d.required("LastMvrDate")
                        isReadOnly: root.driver.lastMVRDateReadOnly
                        model: root.driver
                        colorProperty: "lastMvrDate"
                        toolTipText: qsTr("The Date at which the Pre-employment Motor Vehicle Record check was done")
                    }

                    C.Label {
                        visible: lastCQDate.visible
                        text: d.label(qsTr("Last Clearinghouse Query Date"), lastCQDate.mandatory)
                        toolTipText: qsTr("The Last Date for which a Clearinghouse Query Date was done")
                    }
                    C.HighlightDateField {
                        id: lastCQDate

                        objectName: "lastCQDate"
                        Layout.fillWidth: true
                        visible: d.shown("LastCQDate")
                        mandatory: d.required("LastCQDate")
                        isReadOnly: root.driver.lastCQDateReadOnly
                        model: root.driver
                        colorProperty: "lastCQDate"
                        toolTipText: qsTr("The Last Date for which a Clearinghouse Query Date was done")
                    }

                    C.Label {
                        visible: lastDrugTestDate.visible
                        text: d.label(qsTr("Last Drug Test Date"), lastDrugTestDate.mandatory)
                        toolTipText: qsTr("The last date this driver had a drug test done")
                    }
                    C.DateField {
                        id: lastDrugTestDate

                        objectName: "lastDrugTestDate"
                        Layout.fillWidth: true
                        visible: d.shown("LastDrugTestDate")
                        mandatory: d.required("LastDrugTestDate")
                        isReadOnly: root.driver.lastDrugTestDateReadOnly
                        toolTipText: qsTr("The last date this driver had a drug test done")
                        bindingTarget: root.driver
                        bindingProperty: "lastDrugTestDate"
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
        bindingTarget: root.driver
        bindingProperty: "comments"
    }

    // Pushes the hours of service and the assignment to the bottom of the tab.
    Item {
        Layout.fillHeight: true
    }

    C.EldLogStatus {
        objectName: "eldLogStatus"
        Layout.fillWidth: true
        visible: eldLog !== null
        eldLog: root.driver.eldLogModel.eldLog
        visibleLocation: true
    }

    RowLayout {
        objectName: "assignmentFooter"
        Layout.fillWidth: true
        visible: root.driver.truck !== "" || root.driver.trailer !== "" || root.driver.coordinator !== ""
        spacing: 20

        C.Label {
            objectName: "footerTruck"
            visible: root.driver.truck !== ""
            textFormat: Text.RichText
            text: "<b>" + qsTr("Truck: ") + "</b>" + root.escaped(root.driver.truck)
        }
        C.Label {
            objectName: "footerTrailer"
            visible: root.driver.trailer !== ""
            textFormat: Text.RichText
            text: "<b>" + qsTr("Trailer: ") + "</b>" + root.escaped(root.driver.trailer)
        }
        C.Label {
            objectName: "footerCoordinator"
            visible: root.driver.coordinator !== ""
            textFormat: Text.RichText
            text: "<b>" + qsTr("Coordinator: ") + "</b>" + root.escaped(root.driver.coordinator)
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
