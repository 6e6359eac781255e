import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.enums 1.0
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0
import Qt.labs.platform as Platform
import "qrc:/qml/components" as C
import "qrc:/qml/components/dialogs" as Dialogs
import "qrc:/qml/components/table" as T

// The IFTA Report: miles and fuel of each truck in each state for a quarter or a
// custom period, from the service's data or from an uploaded ELD export. The
// window stays open while a report is computed unless the user ends it.
ReportPage {
    id: root

    readonly property bool processing: controller.progress >= 0
    // The four quarters before the current one, the latest first, then "Custom".
    property var periods: []
    readonly property bool fileRequired: controller.hasActiveSamsaraProvider ? controller.periodRequiresFile
                                                                            : controller.providerRequiresFile
    readonly property bool validDates: dateFrom.isValid(dateFrom.date) && dateTo.isValid(dateTo.date)
                                       && dateFrom.acceptableInput && dateTo.acceptableInput

    // The quarter holding `day` three months back, and so on back for four quarters.
    function quarters(day) {
        const list = []
        let year = day.getFullYear()
        let month = day.getMonth()
        for (let i = 0; i < 4; ++i) {
            month -= 3
            if (month < 0) {
                month += 12
                year -= 1
            }
            const quarter = Math.floor(month / 3)
            list.push({text: year + " Q" + (quarter + 1),
                       from: new Date(year, quarter * 3, 1), to: new Date(year, quarter * 3 + 3, 0)})
        }
        list.push({text: qsTr("Custom")})
        return list
    }

    function today() {
        return dateTo.calendarDay(DateHelper.currentServerDate())
    }

    function choosePeriod(index) {
        const entry = root.periods[index]
        if (entry === undefined)
            return
        if (entry.from !== undefined) {
            dateFrom.date = entry.from
            dateTo.date = entry.to
        } else {
            const day = root.today()
            dateTo.date = day
            dateFrom.date = new Date(day.getFullYear(), day.getMonth(), day.getDate() - 15)
        }
        dateFrom.enabled = entry.from === undefined
        dateTo.enabled = entry.from === undefined
    }

    function nameFilters(provider) {
        switch (provider) {
        case EldProvider.Samsara:
        case EldProvider.ELD:
            return [qsTr("CSV File (*.csv)")]
        case EldProvider.TrackEnsure:
        case EldProvider.AlfaELD:
        case EldProvider.SwiftELD:
            return [qsTr("XLS File (*.xls)")]
        }
        return []
    }

    // Shows the table of the current truck, or none; a table the controller has
    // replaced is never kept.
    function showCurrentTruck() {
        const row = trucks.list.currentIndex
        if (row < 0 || row >= controller.rowCount()) {
            truckTable.model = null
            return
        }
        truckTable.model = controller.truckModel(String(controller.data(controller.index(row, 0),
                                                                         ListMenuItemsModel.IdRole)))
    }

    // A required file that is missing is asked for, and nothing is sent.
    function readyToCalculate() {
        if (root.fileRequired && controller.fileName === "") {
            fileField.highlightMandatory = true
            warningDialog.detailedText = qsTr("Please select file to import miles!")
            warningDialog.open()
            return false
        }
        return true
    }

    title: qsTr("IFTA Report")
    analyticsName: "IFTA Report"
    controller: IFTATrucksListModel {
        onError: function(errorString) { root.notifier.showError(errorString) }
        onFinished: {
            const text = errorText()
            if (text !== "") {
                warningDialog.detailedText = text
                warningDialog.open()
            }
        }
        onModelReset: {
            trucks.list.currentIndex = rowCount() > 0 ? 0 : -1
            root.showCurrentTruck()
        }
        onProgressChanged: root.showCurrentTruck()
    }

    onClosing: function(close) {
        if (!root.processing)
            return
        close.accepted = false
        closeDialog.open()
    }

    Component.onCompleted: {
        root.periods = root.quarters(root.today())
        period.currentIndex = 0
        root.choosePeriod(0)
    }

    RowLayout {
        anchors.fill: parent
        spacing: 5

        ReportControlsPanel {
            ReportSideSwitch {
                objectName: "dateBasis"
                switchObjectName: "dateBasisSwitch"
                leftText: qsTr("By Pickup Date")
                rightText: qsTr("By Delivery Date")
                checked: true
                onSwitched: function(on) { root.controller.calculateByDeliveryDate = on }
            }

            ReportCaption {
                text: qsTr("Period")
            }

            C.ComboBox {
                id: period

                objectName: "period"
                Layout.fillWidth: true
                model: root.periods
                textRole: "text"
                onCurrentIndexChanged: root.choosePeriod(currentIndex)
            }

            ReportCaption {
                text: qsTr("Company")
            }

            ReportCompanyBox {
                controller: root.controller
                model: root.controller.companiesModel
            }

            ReportCaption {
                text: qsTr("Import Miles")
            }

            C.ComboBox {
                objectName: "provider"
                Layout.fillWidth: true
                Layout.preferredWidth: 50
                model: root.controller.eldProvidersModel
                bindingTarget: root.controller
                bindingProperty: "provider"
            }

            C.CheckBox {
                objectName: "includeUnidentifiedMiles"
                visible: root.controller.provider === EldProvider.ELD
                text: "Include Unidentified Miles"
                palette.windowText: "white"
                bindingTarget: root.controller
                bindingProperty: "includeUnidentifiedMiles"
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 5
                rowSpacing: 5

                ReportCaption {
                    Layout.fillWidth: true
                    text: qsTr("Date From*")
                }

                ReportCaption {
                    Layout.fillWidth: true
                    text: qsTr("Date To*")
                }

                C.DateField {
                    id: dateFrom

                    objectName: "dateFrom"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 50
                    type: DateTimeValidator.Date
                    mandatory: true
                    onDateChanged: root.controller.dateFrom = date
                }

                C.DateField {
                    id: dateTo

                    objectName: "dateTo"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 50
                    type: DateTimeValidator.Date
                    mandatory: true
                    onDateChanged: root.controller.dateTo = date
                }
            }

            ReportCaption {
                visible: root.fileRequired
                text: qsTr("File*")
            }

            RowLayout {
                objectName: "fileRow"
                Layout.fillWidth: true
                visible: root.fileRequired

                C.TextField {
                    id: fileField

                    objectName: "fileName"
                    Layout.fillWidth: true
                    isReadOnly: true
                    noUpper: true
                    mandatory: root.fileRequired
                    bindingTarget: root.controller
                    bindingProperty: "fileName"
                }

                C.Button {
                    objectName: "chooseFile"
                    icon.name: "upload"
                    onClicked: {
                        fileDialog.nameFilters = root.nameFilters(root.controller.provider)
                        fileDialog.open()
                    }
                }

                FileOpenDialog {
                    id: fileDialog

                    objectName: "fileDialog"
                    title: qsTr("Open file")
                    folder: Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation)
                    onAccepted: root.controller.fileName = fileDialog.fileName
                }
            }

            ReportCaption {
                text: qsTr("States")
            }

            C.MultiComboBox {
                objectName: "states"
                Layout.fillWidth: true
                Layout.preferredWidth: 50
                model: root.controller.statesModel
            }

            ReportSelectionList {
                id: trucks

                controller: root.controller
                page: root
                caption: qsTr("Trucks")
                clickSelects: true
                highlightCurrent: true
                dialogTitle: qsTr("Select Truck")
                dialogTable: "trucks"
                dialogField: "unitNumber"
                entries: [
                    C.MenuItem {
                        objectName: "addTruck"
                        text: qsTr("Truck")
                        onTriggered: trucks.openDialog()
                    },
                    C.MenuItem {
                        objectName: "addAll"
                        text: qsTr("All")
                        onTriggered: root.controller.addAll()
                    },
                    C.MenuItem {
                        objectName: "addAllForPeriod"
                        text: qsTr("All (for period)")
                        onTriggered: root.controller.addAllForPeriod()
                    }
                ]
                onPicked: function(id, text, fieldValue) {
                    root.controller.addItem(id, fieldValue("unitNumber"))
                }

                Connections {
                    target: trucks.list

                    function onCurrentIndexChanged() { root.showCurrentTruck() }
                }
            }

            ReportTypeSwitch {
                controller: root.controller
            }

            ReportButtonRow {
                page: root
                fileName: qsTr("IFTA Report")
                calculateEnabled: trucks.list.count > 0 && root.validDates
                exportAllowed: stateTotalsTable.rowCount > 0
                startAllowed: function() { return root.readyToCalculate() }
                onCalculateRequested: root.controller.select()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 5

            T.TableViewControl {
                id: truckTable

                objectName: "truckTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 300
                visible: root.controller.fullReport
                customAnalyticsAction: true
            }

            T.TableViewControl {
                id: stateTotalsTable

                objectName: "stateTotalsTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: 100
                visible: !root.controller.fullReport
                customAnalyticsAction: true
                model: root.controller.iftaTotalModel
            }

            T.TableViewControl {
                objectName: "fleetTotalsTable"
                Layout.fillWidth: true
                Layout.maximumHeight: 65
                Layout.preferredHeight: 65
                Layout.alignment: Qt.AlignBottom
                customAnalyticsAction: true
                model: root.controller.totalModel
            }

            ReportProgressBar {
                controller: root.controller
            }
        }
    }

    Dialogs.MessageDialog {
        id: warningDialog

        objectName: "warningDialog"
        parent: root
        title: qsTr("Finished with errors")
        textFormat: TextEdit.RichText
    }

    Controls.Dialog {
        id: closeDialog

        objectName: "closeDialog"
        parent: root
        anchors.centerIn: parent
        modal: true
        width: 300
        title: qsTr("Terminating Process")
        standardButtons: Controls.Dialog.Ok | Controls.Dialog.Cancel
        onAccepted: root.forceClose()

        C.Label {
            width: closeDialog.availableWidth
            wrapMode: Text.WordWrap
            text: qsTr("Do you want to terminate process?")
        }
    }
}
