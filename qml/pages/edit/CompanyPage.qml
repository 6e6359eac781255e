import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components"
import "../../components/table" as Table
import "../../components/validators" as FieldValidators

// The editor of one invoicing company: its profile, registration and bank data,
// its documents by document type and, once saved, its files.
EditPage {
    id: root

    readonly property Item filesView: filesLoader.item
    readonly property Item documentsView: documentsLoader.item

    // Creates the files view on the first click and reselects its list on every click.
    function activateFiles() {
        filesLoader.active = true
        if (filesLoader.item)
            filesLoader.item.table.load()
    }

    // Creates the documents view on the first click and reloads it on every click.
    function activateDocuments() {
        documentsLoader.active = true
        if (documentsLoader.item)
            documentsLoader.item.load()
    }

    analyticsName: "Company"
    implicitWidth: groups.implicitWidth + 20

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "documentsTab"
            text: qsTr("Documents")
            iconName: "tab_files"
            toolTip: qsTr("This tab is available for Invoicing Companies only")
            forceSendAnalitycs: true
            visible: Rights.hasRight(Rights.CompanyFilesView)
            onClicked: root.activateDocuments()
            onEntered: {
                if (!enabled)
                    toolTipVisible = true
            }
            onExited: toolTipVisible = false
        }
        TabPanelElement {
            objectName: "filesTab"
            text: qsTr("Files")
            iconName: "tab_files"
            visible: Rights.hasRight(Rights.CompanyFilesView)
            enabled: root.editModel.itemId !== ""
            counter: root.editModel.filesModel.totalCount
            onClicked: root.activateFiles()
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        ColumnLayout {
            spacing: 10

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                Label {
                    text: qsTr("ID")
                }
                TextField {
                    objectName: "idField"
                    text: root.editModel.itemId
                    isReadOnly: true
                    Layout.preferredWidth: 198
                }
                CheckBox {
                    objectName: "active"
                    text: qsTr("Active")
                    bindingTarget: root.editModel
                    bindingProperty: "active"
                }
            }

            RowLayout {
                id: groups

                spacing: 10
                Layout.fillWidth: true

                Controls.GroupBox {
                    title: qsTr("Profile")
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10

                        Label {
                            text: qsTr("Business Type")
                        }
                        ComboBox {
                            objectName: "businessType"
                            model: root.editModel.businessTypeModel
                            bindingTarget: root.editModel
                            bindingProperty: "businessType"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Company Name")
                            toolTipText: qsTr("The name of Company")
                        }
                        TextField {
                            objectName: "companyName"
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "companyName"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("First Name")
                            toolTipText: qsTr("Company's contractor first name")
                        }
                        TextField {
                            objectName: "firstName"
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "firstName"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Last Name")
                            toolTipText: qsTr("Company's contractor last name")
                        }
                        TextField {
                            objectName: "lastName"
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "lastName"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Address*")
                        }
                        TextField {
                            objectName: "address"
                            mandatory: true
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "address"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("City*/State*")
                        }
                        RowLayout {
                            spacing: 5
                            Layout.fillWidth: true

                            TextField {
                                id: cityField

                                objectName: "city"
                                mandatory: true
                                maximumLength: 50
                                validator: FieldValidators.CityValidator {}
                                bindingTarget: root.editModel
                                bindingProperty: "city"
                                Layout.fillWidth: true
                            }
                            TextField {
                                id: stateField

                                objectName: "state"
                                mandatory: true
                                maximumLength: 2
                                noUpper: false
                                validator: RegularExpressionValidator {
                                    regularExpression: /[A-Z]{2}/i
                                }
                                bindingTarget: root.editModel
                                bindingProperty: "state"
                                Layout.maximumWidth: 50
                            }
                        }

                        Label {
                            text: qsTr("Zip*")
                        }
                        ZipTextField {
                            objectName: "zip"
                            mandatory: true
                            maximumLength: 10
                            loaded: !root.editModel.isNew
                            bindingTarget: root.editModel
                            bindingProperty: "zip"
                            Layout.fillWidth: true
                            onZipChanged: loaded = root.editModel.loading
                            onValuesChanged: {
                                if (loaded)
                                    return
                                cityField.text = city
                                stateField.text = state
                                countryField.text = country
                            }
                        }

                        Label {
                            text: qsTr("Country*")
                        }
                        TextField {
                            id: countryField

                            objectName: "country"
                            mandatory: true
                            maximumLength: 45
                            bindingTarget: root.editModel
                            bindingProperty: "country"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Phone")
                        }
                        PhoneNumberField {
                            objectName: "phoneNumber"
                            bindingTarget: root.editModel
                            bindingProperty: "phoneNumber"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 198
                        }

                        Label {
                            text: qsTr("Fax Number")
                        }
                        PhoneNumberField {
                            objectName: "faxNumber"
                            bindingTarget: root.editModel
                            bindingProperty: "faxNumber"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Email")
                        }
                        TextField {
                            objectName: "email"
                            noUpper: true
                            validator: Validators.EmailValidator {}
                            bindingTarget: root.editModel
                            bindingProperty: "email"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("USDOT")
                            toolTipText: qsTr("Company USDOT number. Up to 9 digits.")
                        }
                        TextField {
                            objectName: "usdot"
                            validator: RegularExpressionValidator {
                                regularExpression: /[0-9]{3,9}/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "usdot"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("USDOT PIN")
                            toolTipText: qsTr("Company USDOT PIN in the following format: NLNNLLNL, where N=a number and L=a letter")
                        }
                        TextField {
                            objectName: "usdotPin"
                            noUpper: false
                            validator: RegularExpressionValidator {
                                regularExpression: /[0-9][a-zA-Z][0-9]{2}[a-zA-Z]{2}[0-9][a-zA-Z]/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "usdotPin"
                            Layout.fillWidth: true
                        }

                        Label {
                            objectName: "macropointLabel"
                            text: qsTr("Macropoint Carrier ID")
                            visible: root.editModel.macropointCarrierIdVisible
                        }
                        TextField {
                            objectName: "macropointCarrierId"
                            noUpper: true
                            visible: root.editModel.macropointCarrierIdVisible
                            bindingTarget: root.editModel
                            bindingProperty: "macropointCarrierId"
                            Layout.fillWidth: true
                        }
                    }
                }

                Controls.GroupBox {
                    title: qsTr("Registration")
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10

                        Label {
                            text: qsTr("Legal Name*")
                            toolTipText: qsTr("The legal name of Company")
                        }
                        TextField {
                            objectName: "name"
                            mandatory: true
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "name"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Tax ID") + (taxIdField.mandatory ? "*" : "")
                            toolTipText: qsTr("Contractor's SSN, EIN, ITIN, ATIN or PTIN in one of the following formats: XX-XXXXXXX or XXX-XX-XXXX")
                            enabled: taxIdField.mandatory
                        }
                        TextField {
                            id: taxIdField

                            objectName: "taxID"
                            mandatory: true
                            enabled: mandatory
                            validator: RegularExpressionValidator {
                                regularExpression: /^([-]*\d[-]*){1,9}$/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "taxID"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("MC Number")
                            toolTipText: qsTr("Contractor's MC Number")
                        }
                        TextField {
                            objectName: "mcNumber"
                            validator: RegularExpressionValidator {
                                regularExpression: /[0-9]{3,8}/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "mcNumber"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Bank Name")
                            toolTipText: qsTr("Bank Name used for NACHA file")
                        }
                        TextField {
                            objectName: "bankName"
                            maximumLength: 100
                            bindingTarget: root.editModel
                            bindingProperty: "bankName"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Bank Number")
                            toolTipText: qsTr("Bank Number used for NACHA file, provided by the bank")
                        }
                        TextField {
                            objectName: "bankNumber"
                            maximumLength: 9
                            toolTipText: qsTr("IMMEDIATE DESTINATION field on the NACHA file")
                            bindingTarget: root.editModel
                            bindingProperty: "bankNumber"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Originator Identifier")
                            toolTipText: qsTr("Originator Identifier used for NACHA file, provided by the bank")
                        }
                        TextField {
                            objectName: "originatorIdentifier"
                            toolTipText: qsTr("COMPANY IDENTIFICATION field on the NACHA file")
                            validator: RegularExpressionValidator {
                                regularExpression: /\d{10}$/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "originatorIdentifier"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Account Number")
                            toolTipText: qsTr("Account Number used for NACHA file")
                        }
                        TextField {
                            objectName: "accountNumber"
                            maximumLength: 100
                            validator: RegularExpressionValidator {
                                regularExpression: /([A-Za-z0-9] ?){1,34}$/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "accountNumber"
                            Layout.fillWidth: true
                        }

                        Label {
                            text: qsTr("Routing")
                            toolTipText: qsTr("Bank Routing Number used for NACHA file, provided by the bank")
                        }
                        TextField {
                            objectName: "routing"
                            validator: RegularExpressionValidator {
                                regularExpression: /\d{9}$/
                            }
                            bindingTarget: root.editModel
                            bindingProperty: "routing"
                            Layout.fillWidth: true
                        }
                    }
                }
            }

            Label {
                text: qsTr("Comment")
            }
            TextArea {
                objectName: "comments"
                maximumLength: 255
                bindingTarget: root.editModel
                bindingProperty: "comments"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 70
            }
        }

        Loader {
            id: documentsLoader

            objectName: "documentsLoader"
            active: false

            sourceComponent: DocumentTab {
                objectName: "documentsView"
                model: root.editModel.documentsModel
                editRight: Rights.CompanyFilesEdit
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText) }
            }
        }

        Loader {
            id: filesLoader

            objectName: "filesLoader"
            active: false

            sourceComponent: Table.FilesTableView {
                objectName: "filesView"
                tableModel: root.editModel.filesModel
                rights: Rights.CompanyView
                readOnly: root.readOnly
                addButtonEnabled: Rights.hasRight(Rights.CompanyFilesEdit)
                editButtonEnabled: Rights.hasRight(Rights.CompanyFilesEdit)
                deleteButtonEnabled: Rights.hasRight(Rights.CompanyFilesEdit)
                hightEditPage: 230
                extraPropertiesForEditPage: ({"documentTypeEnabled": true})
                onError: function(errorText) { root.editModel.error(errorText) }
            }
        }
    }
}
