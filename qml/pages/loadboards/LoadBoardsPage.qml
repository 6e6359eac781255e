import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.controllers 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/table" as Tables
import "qrc:/qml/components/validators" as FieldValidators

// The Load Boards window: the search over the company's load boards, the loads
// found with their action cells, a load's details with its route, and the booking
// that ends in a new order.
C.Page {
    id: root

    title: qsTr("Load Boards")
    analyticsName: "Load Boards"
    minimumWidth: 900
    minimumHeight: 600
    preferredWidth: 1200
    preferredHeight: 800

    // The default equipment type arrives before its list does: name it once both are there.
    Component.onCompleted: equipmentType.itemIdChanged()

    LoadBoards {
        id: boards

        objectName: "boards"
        onProcessingChanged: {
            results.stopBusyIndicatorAfterLoad = !boards.processing
            if (boards.processing)
                results.loadingStarted()
            else
                results.loadingFinished()
        }
        onError: errorString => notifier.showError(errorString)
        onMessage: messageString => notifier.showMessage(messageString)
        onViewLoad: loadDialog.open()
        onViewOrder: orderId => {
            const window = WindowFactory.editViewWindow("orders", orderId, root)
            if (!window)
                return
            window.page.parentAnalyticName = "Load Boards"
            WindowFactory.showWindow(window)
        }
        onOpenSuggestLocationDialog: {
            suggestDialog.customerFieldVisible = boards.customerAsked()
            suggestDialog.customerId = 0
            suggestDialog.customerName = ""
            suggestDialog.customerId = boards.getCurrentCustomerId()
            suggestDialog.customerName = boards.getCurrentCustomerName()
            suggestDialog.open()
        }
    }

    QtObject {
        id: d

        readonly property string openedOn: Qt.formatDate(new Date(), "yyyy-MM-dd")
        readonly property bool searchEnabled: boards.originZip !== "" && boards.companyId !== 0 && origin.validInput
                                              && (destination.text === "" || destination.validInput)
                                              && boards.providersModel.displayText !== ""
                                              && equipmentType.itemId !== "" && !boards.bookProcessing

        // Asks the field's suggestion model, never while a search or booking step runs.
        function suggest(model, text) {
            if (!boards.processing)
                model.fillSuggestion(text)
        }
        function selectRow(row) {
            results.selection.select(row)
            results.currentRow = row
        }
        function followResults() {
            if (results.currentRow >= 0)
                buttons.selection.select(results.currentRow)
        }
    }

    // A whole number of the controller; an emptied field reads "0" when editing ends.
    component RadiusField: C.TextField {
        id: radius

        property string modelProperty

        Layout.fillWidth: true
        validator: Validators.IntValidator {
            bottom: 0
            top: 9999
        }
        text: String(boards[modelProperty])
        onTextChanged: {
            if (acceptableInput && text !== "" && boards[modelProperty] !== parseInt(text, 10))
                boards[modelProperty] = parseInt(text, 10)
        }
        onEditingFinished: {
            if (text === "") {
                text = "0"
                boards[modelProperty] = 0
            }
        }
    }

    SuggestionsListFilterModel {
        id: equipmentTypes

        model: boards.equipmentTypeModel
        searchText: equipmentType.text
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 5
        spacing: 5
        enabled: !boards.processing

        RowLayout {
            Layout.fillWidth: true
            spacing: 5

            Controls.GroupBox {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: qsTr("Origin")

                GridLayout {
                    anchors.fill: parent
                    columns: 4
                    columnSpacing: 5

                    C.Label {
                        text: qsTr("Zip*")
                    }
                    C.DynamicSuggestionEditField {
                        id: origin

                        objectName: "origin"
                        Layout.fillWidth: true
                        model: boards.originSuggestionModel
                        maximumLength: 50
                        minSearchTextLength: 3
                        clearOnFocusChanged: true
                        validator: FieldValidators.ZipCityStateValidator {}
                        bindingTarget: boards
                        bindingProperty: "origin"
                        onUpdateSuggestion: text => d.suggest(boards.originSuggestionModel, text)
                        onTextEdited: (text, index) => boards.fillOriginInfo(index)
                        onInvalidSuggestionClicked: boards.clearOriginInfo()
                    }
                    C.Label {
                        text: qsTr("Radius")
                    }
                    RadiusField {
                        objectName: "originRadius"
                        modelProperty: "originRadius"
                        enabled: boards.originZip !== ""
                    }
                    C.Label {
                        text: qsTr("From")
                    }
                    C.DateField {
                        objectName: "originFrom"
                        Layout.fillWidth: true
                        type: Validators.DateTimeValidator.Date
                        displayFormat: "M/d/yyyy"
                        bindingTarget: boards
                        bindingProperty: "originFrom"
                    }
                    C.Label {
                        text: qsTr("To")
                    }
                    C.DateField {
                        objectName: "originTo"
                        Layout.fillWidth: true
                        type: Validators.DateTimeValidator.Date
                        displayFormat: "M/d/yyyy"
                        bindingTarget: boards
                        bindingProperty: "originTo"
                    }
                }
            }

            Controls.GroupBox {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: qsTr("Destination")

                GridLayout {
                    anchors.fill: parent
                    columns: 4
                    columnSpacing: 5

                    C.Label {
                        text: qsTr("Zip")
                    }
                    C.DynamicSuggestionEditField {
                        id: destination

                        objectName: "destination"
                        Layout.fillWidth: true
                        model: boards.destinationSuggestionModel
                        maximumLength: 50
                        minSearchTextLength: 3
                        clearOnFocusChanged: true
                        validator: FieldValidators.ZipCityStateValidator {}
                        bindingTarget: boards
                        bindingProperty: "destination"
                        onUpdateSuggestion: text => d.suggest(boards.destinationSuggestionModel, text)
                        onTextEdited: (text, index) => boards.fillDestinationInfo(index)
                        onInvalidSuggestionClicked: boards.clearDestinationInfo()
                    }
                    C.Label {
                        text: qsTr("Radius")
                    }
                    RadiusField {
                        objectName: "destinationRadius"
                        modelProperty: "destinationRadius"
                        enabled: boards.destinationZip !== ""
                    }
                    C.Label {
                        text: qsTr("From")
                    }
                    C.DateField {
                        objectName: "destinationFrom"
                        Layout.fillWidth: true
                        type: Validators.DateTimeValidator.Date
                        displayFormat: "M/d/yyyy"
                        bindingTarget: boards
                        bindingProperty: "destinationFrom"
                    }
                    C.Label {
                        text: qsTr("To")
                    }
                    C.DateField {
                        objectName: "destinationTo"
                        Layout.fillWidth: true
                        type: Validators.DateTimeValidator.Date
                        displayFormat: "M/d/yyyy"
                        bindingTarget: boards
                        bindingProperty: "destinationTo"
                    }
                }
            }

            GridLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                columns: 2
                columnSpacing: 5

                C.Label {
                    text: qsTr("Company*")
                }
                C.ComboBox {
                    objectName: "company"
                    Layout.fillWidth: true
                    mandatory: true
                    model: boards.companyModel
                    bindingTarget: boards
                    bindingProperty: "companyId"
                    onCountChanged: {
                        if (count > 0)
                            currentIndex = 0
                    }
                }
                C.Label {
                    text: qsTr("Load Boards*")
                }
                C.MultiComboBox {
                    objectName: "providers"
                    Layout.fillWidth: true
                    model: boards.providersModel
                }
                C.Label {
                    text: qsTr("Equipment Type*")
                }
                C.SuggestionEditField {
                    id: equipmentType

                    objectName: "equipmentType"
                    Layout.fillWidth: true
                    mandatory: true
                    expandEnabled: true
                    model: equipmentTypes
                    bindingTarget: boards
                    bindingProperty: "equipmentType"
                }
                C.Button {
                    objectName: "searchButton"
                    Layout.columnSpan: 2
                    Layout.alignment: Qt.AlignRight
                    text: qsTr("Search")
                    icon.name: "search"
                    color: ButtonColors.Green
                    enabled: d.searchEnabled
                    onClicked: {
                        Tracker.customScreenTriggered("Load Boards", "Load Boards", "loadboards_search")
                        boards.search()
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: "#c3c3c3"
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Tables.TableViewControl {
                id: results

                // The pager's refresh searches again, without the analytics event.
                function load() {
                    boards.search()
                }

                objectName: "resultsTable"
                anchors.fill: parent
                anchors.rightMargin: buttons.width
                model: boards.loadBoardsModel
                rowsHeight: 40
                columnsFilterEnable: false
                columnsEnabled: false
                pagerEnabled: true
                refreshEnabled: d.searchEnabled
                customAnalyticsAction: true
                exportFileName: "Load Boards List " + d.openedOn
                verticalScrollBarPolicy: Controls.ScrollBar.AlwaysOff
                onCurrentRowChanged: d.followResults()
                onLoadingFinished: d.followResults()
                onError: errorString => notifier.showError(errorString)
            }

            Tables.TableViewControl {
                id: buttons

                objectName: "actionsTable"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.bottomMargin: results.pager.height
                width: 180
                model: boards.buttonsModel
                rowsHeight: 40
                columnsFilterEnable: false
                columnsEnabled: false
                customAnalyticsAction: true
                enabled: !boards.processing
                delegateEnabled: !boards.bookProcessing
                horizontalScrollBarPolicy: Controls.ScrollBar.AlwaysOff
                contentTable.syncView: results.contentTable
                contentTable.syncDirection: Qt.Vertical
                onLoadingFinished: d.followResults()
                onView: row => {
                    d.selectRow(row)
                    boards.view(row)
                }
                onBook: row => {
                    d.selectRow(row)
                    boards.book(row)
                }
                onCancel: boards.cancelBooking()
            }
        }
    }

    Dialogs.LoadBoardDialog {
        id: loadDialog

        objectName: "loadDialog"
        model: boards.loadBoard
        onBookLoad: {
            boards.book(Math.max(results.currentRow, 0))
            close()
        }
    }

    Dialogs.LoadBoardsSuggestedLocationsDialog {
        id: suggestDialog

        objectName: "suggestDialog"
        model: boards.suggestLocationsModel
        onAccepted: {
            boards.acceptSuggestions(customerId)
            close()
        }
    }

    C.MessageNotifier {
        id: notifier

        objectName: "pageNotifier"
    }
}
