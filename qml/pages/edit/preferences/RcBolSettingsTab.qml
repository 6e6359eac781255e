import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.validators 1.0 as Validators
import "../../../components"

// What the rate confirmations print for the whole company ("RC") and what the
// bills of lading print for one invoicing company ("BOL"): mailing address,
// contacts, and the confirmation's instructions and agreement.
Item {
    id: root

    required property QtObject editModel
    readonly property alias bolCompanyRow: bolCompanyRow

    objectName: "rcBolTab"
    implicitWidth: groups.implicitWidth
    implicitHeight: groups.implicitHeight

    RowLayout {
        id: groups

        // Each group's share of the row.
        readonly property real columnWidth: 360

        width: root.width
        spacing: 10

        Controls.GroupBox {
            objectName: "rcGroup"
            title: qsTr("RC")
            Layout.fillWidth: true
            Layout.preferredWidth: groups.columnWidth
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                anchors.fill: parent
                spacing: 10

                Controls.GroupBox {
                    title: qsTr("Mailing Address")
                    Layout.fillWidth: true

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10

                        Label {
                            text: qsTr("Company Name")
                        }
                        TextField {
                            objectName: "rcCompanyName"
                            bindingTarget: root.editModel
                            bindingProperty: "rcCompanyName"
                            Layout.fillWidth: true
                        }
                        Label {
                            text: qsTr("Company Address")
                        }
                        TextField {
                            objectName: "rcCompanyAddress"
                            bindingTarget: root.editModel
                            bindingProperty: "rcCompanyAddress"
                            Layout.fillWidth: true
                        }
                        Label {
                            text: qsTr("City / State")
                        }
                        CityStateRow {
                            id: rcCityState

                            editModel: root.editModel
                            prefix: "rc"
                            Layout.fillWidth: true
                        }
                        Label {
                            text: qsTr("Zip")
                        }
                        LoadedZipField {
                            objectName: "rcZip"
                            cityState: rcCityState
                            bindingTarget: root.editModel
                            bindingProperty: "rcZip"
                            Layout.fillWidth: true
                        }
                    }
                }

                Controls.GroupBox {
                    title: qsTr("Contacts")
                    Layout.fillWidth: true

                    ContactsGrid {
                        anchors.fill: parent
                        editModel: root.editModel
                        prefix: "rc"
                    }
                }

                Label {
                    text: qsTr("Instructions")
                }
                TextArea {
                    objectName: "rcInstructions"
                    bindingTarget: root.editModel
                    bindingProperty: "rcInstructions"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 300
                }
                Label {
                    text: qsTr("Agreement")
                }
                TextArea {
                    objectName: "rcAgreement"
                    bindingTarget: root.editModel
                    bindingProperty: "rcAgreement"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 300
                }
            }
        }

        Controls.GroupBox {
            objectName: "bolGroup"
            title: qsTr("BOL")
            Layout.fillWidth: true
            Layout.preferredWidth: groups.columnWidth
            Layout.alignment: Qt.AlignTop

            ColumnLayout {
                anchors.fill: parent
                spacing: 10

                InvoicingCompanyRow {
                    id: bolCompanyRow

                    editModel: root.editModel
                    bindingProperty: "bolInvoicingCompany"
                    Layout.fillWidth: true
                    onFill: {
                        const zipBefore = root.editModel.bolZip
                        root.editModel.fillCurrentBolValues()
                        // Another company's stored zip is looked up again: its city and state stay.
                        if (root.editModel.bolZip !== zipBefore)
                            bolZip.loaded = true
                    }
                }
                Label {
                    objectName: "bolNote"
                    text: "\n" + qsTr("By default, company profile data will be used.")
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                }

                Controls.GroupBox {
                    title: qsTr("Mailing Address")
                    Layout.fillWidth: true

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10

                        Label {
                            text: qsTr("Company Address")
                        }
                        TextField {
                            objectName: "bolCompanyAddress"
                            bindingTarget: root.editModel
                            bindingProperty: "bolCompanyAddress"
                            Layout.fillWidth: true
                        }
                        Label {
                            text: qsTr("City / State")
                        }
                        CityStateRow {
                            id: bolCityState

                            editModel: root.editModel
                            prefix: "bol"
                            Layout.fillWidth: true
                        }
                        Label {
                            text: qsTr("Zip")
                        }
                        LoadedZipField {
                            id: bolZip

                            objectName: "bolZip"
                            cityState: bolCityState
                            bindingTarget: root.editModel
                            bindingProperty: "bolZip"
                            Layout.fillWidth: true
                        }
                    }
                }

                Controls.GroupBox {
                    title: qsTr("Contacts")
                    Layout.fillWidth: true

                    ContactsGrid {
                        anchors.fill: parent
                        editModel: root.editModel
                        prefix: "bol"
                    }
                }
            }
        }
    }

    // A city field that fills the row and a 50 pixel state field of two capitals,
    // bound to "<prefix>City" and "<prefix>State".
    component CityStateRow: RowLayout {
        id: row

        required property QtObject editModel
        required property string prefix
        readonly property alias cityField: city
        readonly property alias stateField: state

        spacing: 6

        TextField {
            id: city

            objectName: row.prefix + "City"
            bindingTarget: row.editModel
            bindingProperty: row.prefix + "City"
            Layout.fillWidth: true
        }
        TextField {
            id: state

            objectName: row.prefix + "State"
            validator: RegularExpressionValidator {
                regularExpression: /[A-Z]{2}/
            }
            bindingTarget: row.editModel
            bindingProperty: row.prefix + "State"
            Layout.preferredWidth: 50
            Layout.maximumWidth: 50
        }
    }

    // The zip field of a group. Its first report is the look-up of the zip the
    // model brought and only ends that state; a zip the user picks fills city and state.
    component LoadedZipField: ZipTextField {
        id: zip

        required property Item cityState

        loaded: true
        onValuesChanged: {
            if (loaded) {
                loaded = false
                return
            }
            cityState.cityField.text = city
            cityState.stateField.text = state
        }

        // A zip typed by the user is no longer the loaded one, also when none was loaded.
        Connections {
            target: zip.textField

            function onTextEdited() {
                zip.loaded = false
            }
        }
    }

    // Phone, fax and e-mail, bound to "<prefix>PhoneNumber", "<prefix>FaxNumber" and "<prefix>Email".
    component ContactsGrid: GridLayout {
        id: contacts

        required property QtObject editModel
        required property string prefix

        columns: 2
        columnSpacing: 10

        Label {
            text: qsTr("Phone Number")
        }
        PhoneNumberField {
            objectName: contacts.prefix + "PhoneNumber"
            bindingTarget: contacts.editModel
            bindingProperty: contacts.prefix + "PhoneNumber"
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("Fax Number")
        }
        PhoneNumberField {
            objectName: contacts.prefix + "FaxNumber"
            bindingTarget: contacts.editModel
            bindingProperty: contacts.prefix + "FaxNumber"
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("Email")
        }
        TextField {
            objectName: contacts.prefix + "Email"
            noUpper: true
            validator: Validators.EmailValidator {}
            bindingTarget: contacts.editModel
            bindingProperty: contacts.prefix + "Email"
            Layout.fillWidth: true
        }
    }
}
