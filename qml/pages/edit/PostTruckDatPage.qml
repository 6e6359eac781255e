import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.enums 1.0
import tms.models 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/validators" as FieldValidators

// A truck's capacity posting on the DAT load board: lane, equipment and exposure of a
// new posting; a posted truck keeps its lane and equipment and may be refreshed,
// changed or deleted.
EditPage {
    id: root

    readonly property bool posted: root.editModel.postingId !== ""

    analyticsName: "Post Truck"
    implicitWidth: grid.implicitWidth + 20
    implicitHeight: grid.implicitHeight + 10

    // A whole number of the model: written while the text is acceptable; an emptied
    // field reads "0", which the required-field check refuses.
    component WholeNumberField: C.TextField {
        id: numberField

        property string modelProperty

        function show() {
            text = String(root.editModel[modelProperty])
        }

        mandatory: true
        // Bound for the editor window's edit tracking; the number is written below.
        bindingTarget: root.editModel
        bindingProperty: modelProperty
        bindsText: false
        onTextChanged: {
            if (acceptableInput && text !== "" && root.editModel[modelProperty] !== parseInt(text, 10))
                root.editModel[modelProperty] = parseInt(text, 10)
        }
        onEditingFinished: {
            if (text === "")
                text = "0"
        }
        Component.onCompleted: show()

        Connections {
            target: root.editModel

            function onDataChanged() {
                if (!numberField.activeFocus)
                    numberField.show()
            }
        }
    }

    Connections {
        target: root.editModel

        function onProcessingChanged() {
            refreshButton.buttonEnabled = !root.editModel.processing
        }
        function onDataChanged() {
            refreshButton.buttonEnabled = false
        }
    }

    SuggestionsListFilterModel {
        id: equipmentTypes

        model: root.editModel.equipmentTypeModel
        searchText: equipmentType.text
    }

    Dialogs.QuestionDialog {
        id: deleteDialog

        objectName: "deleteDialog"
        width: 300
        height: 100
        title: qsTr("Do you want to delete the selected truck?")
        onAccepted: root.editModel.deleteTruck()
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        columns: 4
        columnSpacing: 10

        RowLayout {
            Layout.columnSpan: 4
            Layout.alignment: Qt.AlignRight
            visible: root.posted
            spacing: 10

            C.ButtonWithToolTip {
                id: refreshButton

                objectName: "refreshButton"
                buttonWidth: 70
                text: qsTr("Refresh")
                toolTipText: qsTr("Please, save your changes!")
                buttonEnabled: !root.editModel.processing
                onButtonClicked: root.editModel.refresh()
            }
            C.Button {
                objectName: "deleteButton"
                Layout.preferredWidth: 70
                text: qsTr("Delete")
                color: ButtonColors.Red
                enabled: !root.editModel.processing
                onClicked: deleteDialog.open()
            }
        }

        RowLayout {
            objectName: "postedRow"
            Layout.columnSpan: 4
            visible: root.posted
            spacing: 10

            C.Label {
                text: qsTr("Post date")
            }
            C.DateField {
                objectName: "postDate"
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.DateTime
                displayFormat: "M/d/yyyy h:mm"
                readOnly: true
                bindingTarget: root.editModel
                bindingProperty: "postDate"
            }
            C.Label {
                text: qsTr("Update date")
            }
            C.DateField {
                objectName: "updateDate"
                Layout.fillWidth: true
                type: Validators.DateTimeValidator.DateTime
                displayFormat: "M/d/yyyy h:mm"
                readOnly: true
                bindingTarget: root.editModel
                bindingProperty: "updateDate"
            }
            C.CheckBox {
                objectName: "visible"
                text: qsTr("Visible")
                bindingTarget: root.editModel
                bindingProperty: "isExposed"
            }
        }

        Controls.GroupBox {
            Layout.columnSpan: 4
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            title: qsTr("Lane")

            GridLayout {
                anchors.fill: parent
                columns: 4
                columnSpacing: 10

                C.Label {
                    text: qsTr("Origin*")
                }
                C.DynamicSuggestionEditField {
                    objectName: "origin"
                    Layout.fillWidth: true
                    enabled: !root.posted
                    model: root.editModel.originSuggestionModel
                    mandatory: true
                    maximumLength: 50
                    minSearchTextLength: 3
                    clearOnFocusChanged: true
                    validator: FieldValidators.ZipCityStateValidator {}
                    bindingTarget: root.editModel
                    bindingProperty: "origin"
                    onUpdateSuggestion: text => root.editModel.originSuggestionModel.fillSuggestion(text)
                    onTextEdited: (text, index) => root.editModel.fillOriginInfo(index)
                    onInvalidSuggestionClicked: root.editModel.clearOriginInfo()
                }
                C.Label {
                    text: qsTr("Min RpM")
                }
                C.MoneyField {
                    objectName: "minRpM"
                    Layout.maximumWidth: 70
                    type: Validators.MoneyValidator.Unsigned
                    bindingTarget: root.editModel
                    bindingProperty: "minRpM"
                }

                C.Label {
                    text: qsTr("Destination*")
                }
                RowLayout {
                    Layout.columnSpan: 3
                    spacing: 10

                    C.DynamicSuggestionEditField {
                        id: destination

                        objectName: "destination"
                        Layout.fillWidth: true
                        enabled: root.editModel.destinationEditable && !root.posted
                        model: root.editModel.destinationSuggestionModel
                        mandatory: true
                        placeholderText: qsTr("City")
                        maximumLength: 50
                        minSearchTextLength: 3
                        clearOnFocusChanged: true
                        validator: FieldValidators.ZipCityStateValidator {}
                        bindingTarget: root.editModel
                        bindingProperty: "destination"
                        onUpdateSuggestion: text => root.editModel.destinationSuggestionModel.fillSuggestion(text)
                        onTextEdited: (text, index) => root.editModel.fillDestinationInfo(index)
                        onInvalidSuggestionClicked: root.editModel.clearDestinationInfo()
                    }
                    C.MultiComboBox {
                        objectName: "states"
                        Layout.preferredWidth: 120
                        enabled: !root.posted && (destinationZip.zip === "" || destination.text === "")
                        model: root.editModel.statesModel
                    }
                }

                Item {
                    Layout.columnSpan: 2
                }
                C.ZipTextField {
                    id: destinationZip

                    objectName: "destinationZip"
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    enabled: root.editModel.destinationEditable
                    isReadOnly: root.posted
                    placeholderText: qsTr("Zip")
                    // Set on each zip change: a zip that arrives with a load (while the
                    // model works) keeps the destination it came with.
                    loaded: !root.posted
                    bindingTarget: root.editModel
                    bindingProperty: "destinationZip"
                    onZipChanged: loaded = root.editModel.processing
                    onValuesChanged: {
                        if (!loaded)
                            root.editModel.updateDestination(city, state)
                    }
                }
            }
        }

        Controls.GroupBox {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            title: qsTr("Equipment")

            GridLayout {
                anchors.fill: parent
                columns: 2
                columnSpacing: 10

                C.Label {
                    text: qsTr("Equipment Type*")
                }
                RowLayout {
                    spacing: 10

                    C.SuggestionEditField {
                        id: equipmentType

                        objectName: "equipmentType"
                        Layout.fillWidth: true
                        enabled: !root.posted
                        model: equipmentTypes
                        mandatory: true
                        expandEnabled: true
                        bindingTarget: root.editModel
                        bindingProperty: "equipmentType"
                    }
                    C.CheckBox {
                        objectName: "ltl"
                        text: qsTr("LTL")
                        bindingTarget: root.editModel
                        bindingProperty: "ltl"
                    }
                }

                C.Label {
                    text: qsTr("Length*")
                }
                WholeNumberField {
                    objectName: "length"
                    Layout.fillWidth: true
                    modelProperty: "length"
                    validator: Validators.IntValidator {
                        bottom: 1
                        top: 199
                    }
                }

                C.Label {
                    text: qsTr("Weight*")
                }
                WholeNumberField {
                    objectName: "weight"
                    Layout.fillWidth: true
                    modelProperty: "weight"
                    validator: Validators.IntValidator {
                        bottom: 1
                        top: 2147483647
                    }
                }

                C.Label {
                    objectName: "commentsLabel"
                    text: root.editModel.isCommentMandatory ? qsTr("Comments*") : qsTr("Comments")
                }
                C.TextField {
                    objectName: "comments"
                    Layout.fillWidth: true
                    mandatory: root.editModel.isCommentMandatory
                    maximumLength: 70
                    bindingTarget: root.editModel
                    bindingProperty: "comments"
                }
            }
        }

        Controls.GroupBox {
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            title: qsTr("Exposure")

            GridLayout {
                anchors.fill: parent
                columns: 2
                columnSpacing: 10

                C.Label {
                    text: qsTr("Available from")
                }
                C.DateField {
                    objectName: "availableFrom"
                    Layout.fillWidth: true
                    type: Validators.DateTimeValidator.Date
                    displayFormat: "M/d/yyyy"
                    bindingTarget: root.editModel
                    bindingProperty: "availableFrom"
                }

                C.Label {
                    text: qsTr("Available to")
                }
                C.DateField {
                    objectName: "availableTo"
                    Layout.fillWidth: true
                    type: Validators.DateTimeValidator.Date
                    displayFormat: "M/d/yyyy"
                    bindingTarget: root.editModel
                    bindingProperty: "availableTo"
                }
            }
        }

        C.Label {
            text: qsTr("Reference ID")
        }
        C.TextField {
            objectName: "referenceId"
            Layout.fillWidth: true
            maximumLength: 8
            isReadOnly: root.posted
            bindingTarget: root.editModel
            bindingProperty: "referenceId"
        }
        C.Label {
            text: qsTr("Contact via")
        }
        C.ComboBox {
            objectName: "contactVia"
            Layout.fillWidth: true
            model: root.editModel.contactModel
            bindingTarget: root.editModel
            bindingProperty: "contactVia"
        }
    }
}
