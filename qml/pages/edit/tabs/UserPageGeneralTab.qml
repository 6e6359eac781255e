import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../../components" as C

// The user page's General tab: the staff member's record as a form, the sign-in
// account with its type and rights, and the employment and pay settings. The tab
// decides only which fields are required or enabled, fills the address from a
// picked ZIP code and edits the rights in a tree dialog.
GridLayout {
    id: root

    required property QtObject model
    readonly property alias rightsDialog: rightsDialog

    // Shows the Rights field as a missing required field while it is empty.
    function highlightRights() {
        if (rightsField.text === "")
            rightsField.highlightMandatory = true
    }

    columns: 2
    columnSpacing: 23
    rowSpacing: 10

    QtObject {
        id: d

        // City, State, Zip and Country become required together once any of them is set.
        readonly property bool addressRequired: [countryField.text, cityField.text, zipField.zip,
                                                 stateField.text].some(function(text) { return text !== "" })
        readonly property bool systemUserEdit: Rights.hasRight(Rights.SystemUserEdit)
        readonly property bool administrator: root.model.accountType === User.Administrator
        readonly property int method: root.model.paymentMethod

        function label(base, required) {
            return required ? base + "*" : base
        }
    }

    RowLayout {
        Layout.column: 0
        Layout.row: 0
        Layout.fillWidth: true
        // The two columns share the width alike.
        Layout.preferredWidth: 1
        spacing: 10

        C.Label {
            Layout.preferredWidth: 50
            Layout.leftMargin: 12
            text: qsTr("ID")
        }
        C.TextField {
            // The id comes from the server; showing it is no edit of the record.
            property bool ignoreEditTracking: true

            objectName: "id"
            Layout.fillWidth: true
            isReadOnly: true
            bindingTarget: root.model
            bindingProperty: "itemId"
        }
        C.CheckBox {
            objectName: "active"
            text: qsTr("Active")
            toolTipText: qsTr("Activate/Deactivate User")
            bindingTarget: root.model
            bindingProperty: "active"
        }
    }

    Controls.GroupBox {
        objectName: "generalGroup"
        Layout.column: 0
        Layout.row: 1
        Layout.rowSpan: 2
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        title: qsTr("General")

        GridLayout {
            anchors.fill: parent
            columns: 2
            columnSpacing: 10
            rowSpacing: 5

            C.Label {
                text: qsTr("Full Name*")
            }
            C.TextField {
                objectName: "name"
                Layout.fillWidth: true
                mandatory: true
                maximumLength: 100
                bindingTarget: root.model
                bindingProperty: "name"
            }

            C.Label {
                text: qsTr("Title")
            }
            C.TextField {
                objectName: "title"
                Layout.fillWidth: true
                bindingTarget: root.model
                bindingProperty: "title"
            }

            C.Label {
                text: qsTr("Invoicing Company")
            }
            C.SearchTextField {
                objectName: "invoicingCompany"
                Layout.fillWidth: true
                table: "companies"
                field: "name"
                bindingTarget: root.model
                bindingProperty: "invoicingCompanyId"
            }

            C.Label {
                text: qsTr("Address")
            }
            C.TextField {
                objectName: "address"
                Layout.fillWidth: true
                maximumLength: 100
                bindingTarget: root.model
                bindingProperty: "address"
            }

            C.Label {
                objectName: "cityLabel"
                text: d.label(qsTr("City / State"), d.addressRequired)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 5

                C.TextField {
                    id: cityField

                    objectName: "city"
                    Layout.fillWidth: true
                    mandatory: d.addressRequired
                    maximumLength: 50
                    bindingTarget: root.model
                    bindingProperty: "city"
                }
                C.TextField {
                    id: stateField

                    objectName: "state"
                    Layout.preferredWidth: 50
                    Layout.maximumWidth: 50
                    mandatory: d.addressRequired
                    noUpper: false
                    maximumLength: 2
                    validator: RegularExpressionValidator {
                        regularExpression: /[A-Za-z]{2}/
                    }
                    bindingTarget: root.model
                    bindingProperty: "state"
                }
            }

            C.Label {
                objectName: "zipLabel"
                text: d.label(qsTr("Zip"), d.addressRequired)
            }
            C.ZipTextField {
                id: zipField

                objectName: "zip"
                Layout.fillWidth: true
                mandatory: d.addressRequired
                // A ZIP that comes with a loading user keeps the stored city, state and country.
                loaded: !root.model.isNew
                bindingTarget: root.model
                bindingProperty: "zip"
                onZipChanged: loaded = root.model.loading
                onValuesChanged: {
                    if (loaded)
                        return
                    cityField.text = city
                    stateField.text = state
                    countryField.text = country
                }
            }

            C.Label {
                objectName: "countryLabel"
                text: d.label(qsTr("Country"), d.addressRequired)
            }
            C.CountryTextField {
                id: countryField

                objectName: "country"
                Layout.fillWidth: true
                mandatory: d.addressRequired
                bindingTarget: root.model
                bindingProperty: "country"
            }

            C.Label {
                text: qsTr("Phone / Ext.")
                toolTipText: qsTr("User's Phone Number")
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 5

                C.PhoneNumberField {
                    objectName: "phoneNumber"
                    Layout.fillWidth: true
                    bindingTarget: root.model
                    bindingProperty: "phoneNumber"
                }
                C.TextField {
                    objectName: "extention"
                    Layout.maximumWidth: 50
                    maximumLength: 4
                    bindingTarget: root.model
                    bindingProperty: "extention"
                }
            }

            C.Label {
                text: qsTr("Cell")
                toolTipText: qsTr("User's Cell Phone")
            }
            C.PhoneNumberField {
                objectName: "cellPhoneNumber"
                Layout.fillWidth: true
                bindingTarget: root.model
                bindingProperty: "cellPhoneNumber"
            }

            C.Label {
                text: qsTr("Personal Email")
            }
            C.TextField {
                objectName: "personalEmail"
                Layout.fillWidth: true
                noUpper: true
                maximumLength: 100
                validator: Validators.EmailValidator {}
                bindingTarget: root.model
                bindingProperty: "personalEmail"
            }

            C.Label {
                text: qsTr("Gender")
            }
            C.ComboBox {
                objectName: "gender"
                Layout.fillWidth: true
                model: root.model.genderModel
                bindingTarget: root.model
                bindingProperty: "gender"
            }

            C.Label {
                text: qsTr("Birth Date")
            }
            C.DateField {
                objectName: "birthDate"
                Layout.fillWidth: true
                bindingTarget: root.model
                bindingProperty: "birthDate"
            }
        }
    }

    Controls.GroupBox {
        objectName: "systemUserGroup"
        Layout.column: 1
        Layout.row: 1
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop

        label: C.CheckBox {
            objectName: "systemUser"
            x: parent ? parent.leftPadding : 0
            text: qsTr("System User")
            enabled: d.systemUserEdit
            bindingTarget: root.model
            bindingProperty: "systemUser"
        }

        GridLayout {
            objectName: "systemUserContent"
            anchors.fill: parent
            enabled: root.model.isSystemGroupEnabled
            columns: 2
            columnSpacing: 10
            rowSpacing: 5

            C.Label {
                text: d.label(qsTr("Login Email"), emailField.mandatory)
                toolTipText: qsTr("User's email")
            }
            C.TextField {
                id: emailField

                objectName: "email"
                Layout.fillWidth: true
                mandatory: root.model.isSystemGroupEnabled
                noUpper: true
                maximumLength: 100
                rightPadding: height + 4
                validator: Validators.EmailValidator {}
                bindingTarget: root.model
                bindingProperty: "email"

                Image {
                    id: verification

                    readonly property bool verified: root.model.userPasswordCreated
                                                     && root.model.email === root.model.initialEmail

                    objectName: "verificationIcon"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.height
                    height: parent.height
                    fillMode: Image.PreserveAspectFit
                    source: verified ? "qrc:/images/verified.png" : "qrc:/images/unverified.png"

                    HoverHandler {
                        id: verificationHover
                    }
                    Controls.ToolTip.visible: verificationHover.hovered
                    Controls.ToolTip.text: verified
                                           ? qsTr("User email is verified")
                                           : qsTr("User email is not verified. The user will get a prompt to create new password on login")
                }
            }

            C.Label {
                text: qsTr("Type")
            }
            C.ComboBox {
                objectName: "accountType"
                Layout.fillWidth: true
                model: root.model.userType
                bindingTarget: root.model
                bindingProperty: "accountType"
            }

            C.Label {
                text: d.label(qsTr("Rights"), rightsField.mandatory)
                toolTipText: qsTr("Grant/Deny TMS rights and permissions for the User")
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 5

                C.TextField {
                    id: rightsField

                    objectName: "rights"
                    Layout.fillWidth: true
                    isReadOnly: true
                    mandatory: root.model.isSystemGroupEnabled
                    // Tracked as an edit of the record although nobody types into it.
                    modifiedOnReadOnly: true
                    text: d.administrator ? qsTr("Full") : root.model.rightLabel
                    bindingTarget: root.model
                }
                C.Button {
                    objectName: "rightsButton"
                    text: "..."
                    enabled: !d.administrator
                    toolTipText: qsTr("Administrator has no right limits in the TMS")
                    onClicked: rightsDialog.open()
                }
            }

            C.Label {
                text: qsTr("Client Version")
                toolTipText: qsTr("User's TMS Client version")
            }
            C.TextField {
                objectName: "clientVersion"
                Layout.fillWidth: true
                isReadOnly: true
                bindingTarget: root.model
                bindingProperty: "clientVersion"
            }

            C.Label {
                text: qsTr("IP Address")
                toolTipText: qsTr("User's last IP Address connected to the TMS server")
            }
            C.TextField {
                objectName: "ipAddress"
                Layout.fillWidth: true
                isReadOnly: true
                bindingTarget: root.model
                bindingProperty: "ipAddress"
            }

            C.Label {
                text: qsTr("Last Connection Date")
                toolTipText: qsTr("User's Last Connection Date")
            }
            C.DateField {
                objectName: "connectDate"
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.DateTime
                isReadOnly: true
                bindingTarget: root.model
                bindingProperty: "connectDate"
            }

            C.CheckBox {
                objectName: "emailEnabled"
                Layout.columnSpan: 2
                text: qsTr("Email Enabled")
                toolTipText: qsTr("Grant Permission to send Emails from the system")
                bindingTarget: root.model
                bindingProperty: "emailEnabled"
            }
            C.CheckBox {
                objectName: "smsEnabled"
                Layout.columnSpan: 2
                text: qsTr("SMS Enabled")
                toolTipText: qsTr("Grant Permission to send SMS from the system")
                bindingTarget: root.model
                bindingProperty: "smsEnabled"
            }

            C.Label {
                text: qsTr("Express Codes Amount Limit")
                toolTipText: qsTr("The Daily limit of the amount of money that a user can create in Express Codes")
            }
            C.MoneyField {
                objectName: "expressCodesLimit"
                Layout.fillWidth: true
                type: Validators.MoneyValidator.Unsigned
                toolTipText: qsTr("0.00$ - unlimited")
                bindingTarget: root.model
                bindingProperty: "expressCodesLimit"
            }
        }
    }

    Item {
        Layout.column: 1
        Layout.row: 2
        Layout.fillWidth: true
        Layout.preferredWidth: 1
    }

    Controls.GroupBox {
        objectName: "employmentGroup"
        Layout.column: 0
        Layout.row: 3
        Layout.columnSpan: 2
        Layout.fillWidth: true
        Layout.preferredWidth: 2
        title: qsTr("Employment & Financial")

        RowLayout {
            anchors.fill: parent
            spacing: 47

            GridLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                columns: 2
                columnSpacing: 10
                rowSpacing: 5

                C.Label {
                    text: qsTr("SSN")
                }
                C.TextField {
                    objectName: "ssn"
                    Layout.fillWidth: true
                    placeholderText: "000-00-0000"
                    validator: Validators.SsnValidator {}
                    bindingTarget: root.model
                    bindingProperty: "ssn"
                }

                C.Label {
                    text: qsTr("Review Date")
                }
                C.DateField {
                    objectName: "reviewDate"
                    Layout.fillWidth: true
                    bindingTarget: root.model
                    bindingProperty: "reviewDate"
                }

                C.Label {
                    text: qsTr("Tax Form")
                }
                C.ComboBox {
                    objectName: "taxForm"
                    Layout.fillWidth: true
                    model: root.model.taxFormModel
                    bindingTarget: root.model
                    bindingProperty: "taxForm"
                }

                C.Label {
                    text: qsTr("Flat Payment")
                }
                C.MoneyField {
                    objectName: "flatPayment"
                    Layout.fillWidth: true
                    type: Validators.MoneyValidator.Unsigned
                    bindingTarget: root.model
                    bindingProperty: "flatPayment"
                }
            }

            GridLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                columns: 2
                columnSpacing: 10
                rowSpacing: 5

                C.Label {
                    text: qsTr("Hire Date")
                }
                C.DateField {
                    objectName: "hireDate"
                    Layout.fillWidth: true
                    bindingTarget: root.model
                    bindingProperty: "hireDate"
                }

                C.Label {
                    text: qsTr("Termination Date")
                }
                C.DateField {
                    objectName: "terminationDate"
                    Layout.fillWidth: true
                    bindingTarget: root.model
                    bindingProperty: "terminationDate"
                }

                C.Label {
                    text: qsTr("Pay to")
                }
                C.SearchTextField {
                    objectName: "payTo"
                    Layout.fillWidth: true
                    enabled: root.model.taxForm === User.F1099
                    table: "vendors"
                    field: "name"
                    bindingTarget: root.model
                    bindingProperty: "payToId"
                }

                C.Label {
                    text: qsTr("Load")
                }
                RowLayout {
                    objectName: "loadRow"
                    Layout.fillWidth: true
                    enabled: root.model.isLoadEnabled
                    spacing: 5

                    C.ComboBox {
                        objectName: "paymentMethod"
                        Layout.fillWidth: true
                        model: root.model.loadModel
                        toolTipText: root.model.loadDisabilityReason
                        bindingTarget: root.model
                        bindingProperty: "paymentMethod"
                    }
                    C.PercentField {
                        objectName: "paymentPercent"
                        Layout.preferredWidth: 100
                        visible: d.method !== User.Flat
                        enabled: d.method !== User.None && d.method !== User.Margin
                        bindingTarget: visible ? root.model : null
                        bindingProperty: "paymentValue"
                    }
                    C.MoneyField {
                        objectName: "paymentMoney"
                        Layout.preferredWidth: 100
                        visible: d.method === User.Flat
                        decimals: 2
                        max: 999999999999.99
                        bindingTarget: visible ? root.model : null
                        bindingProperty: "paymentValue"
                    }
                }
            }
        }
    }

    C.Label {
        Layout.column: 0
        Layout.row: 4
        Layout.columnSpan: 2
        text: qsTr("Comments")
    }
    C.TextArea {
        objectName: "comments"
        Layout.column: 0
        Layout.row: 5
        Layout.columnSpan: 2
        Layout.fillWidth: true
        Layout.preferredWidth: 2
        Layout.fillHeight: true
        Layout.minimumHeight: 70
        maximumLength: 255
        bindingTarget: root.model
        bindingProperty: "comments"
    }

    Controls.Dialog {
        id: rightsDialog

        // Anything but Ok drops the edits: the tree is rebuilt from the stored rights.
        property bool applied: false

        objectName: "rightsDialog"
        parent: Controls.Overlay.overlay
        anchors.centerIn: parent
        width: 400
        height: 400
        modal: true
        focus: true
        closePolicy: Controls.Popup.CloseOnPressOutside
        padding: 10

        onOpened: applied = false
        // Before the view hides, so that it collapses the restored tree.
        onAboutToHide: {
            if (!applied)
                root.model.userRightsModel.fillRightsTree(root.model.rightLabel)
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 10

            C.UserRightsView {
                id: rightsView

                objectName: "rightsView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: UserRightsTreeFilterModel {
                    model: root.model.userRightsModel
                }
                // The next opening starts collapsed at the top.
                onVisibleChanged: {
                    if (visible)
                        return
                    collapseRecursively()
                    contentY = 0
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 10

                C.Button {
                    objectName: "rightsOk"
                    text: qsTr("Ok")
                    onClicked: {
                        rightsDialog.applied = true
                        root.model.rightLabel = root.model.userRightsModel.rightsHex()
                        rightsDialog.close()
                    }
                }
                C.Button {
                    objectName: "rightsCancel"
                    text: qsTr("Cancel")
                    onClicked: rightsDialog.close()
                }
            }
        }
    }
}
