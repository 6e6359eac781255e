import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Tables

// One accident: where, when and who, towing and post-accident testing, injuries,
// damages and the yes/no facts on the General tab; the claims it led to and its
// files, pictures and comments on tabs of their own, once the accident exists.
EditPage {
    id: root

    analyticsName: "Accident"
    // Fits the editor window's smallest size; wider windows widen both columns.
    implicitWidth: 630

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            text: qsTr("Claims")
            iconName: "claim"
            enabled: d.exists
            counter: d.exists ? root.editModel.claimsModel.totalCount : 0
            onClicked: d.show(claimsLoader)
        }
        TabPanelElement {
            text: qsTr("Files")
            iconName: "tab_files"
            enabled: d.exists
            counter: d.exists ? root.editModel.filesModel.totalCount : 0
            onClicked: d.show(filesLoader)
        }
        TabPanelElement {
            text: qsTr("Pictures")
            iconName: "tab_photos"
            enabled: d.exists
            forceSendAnalitycs: true
            counter: d.exists ? root.editModel.photosModel.totalCount : 0
            onClicked: d.show(photosLoader)
        }
        TabPanelElement {
            text: qsTr("Comments")
            iconName: "tab_comments"
            enabled: d.exists
            counter: d.exists ? root.editModel.commentsModel.totalCount : 0
            onClicked: d.show(commentsLoader)
        }
    }

    QtObject {
        id: d

        readonly property bool exists: root.editModel.itemId !== ""
        readonly property QtObject fields: root.editModel.fieldsModel

        function shown(id) {
            return fields.isVisible(id)
        }
        function required(id) {
            return fields.isRequired(id)
        }
        function label(base, mandatory) {
            return mandatory ? base + "*" : base
        }
        // Creates the tab's table on its first click and reloads it on every click.
        function show(loader) {
            loader.active = true
            const view = loader.item
            if (!view)
                return
            if (typeof view.load === "function")
                view.load()
            else
                view.table.load()
        }
        function openClaim(id) {
            if (id === undefined || id === null || id === "")
                return
            const window = WindowFactory.editViewWindow("claims", id, root)
            if (!window)
                return
            window.page.parentAnalyticName = root.analyticsName + "/" + root.tabAnalyticsName
            window.page.saved.connect(root.editModel.claimsModel.select)
            WindowFactory.showWindow(window)
        }
        function emptyIfMissing(value) {
            return value === undefined || value === null ? "" : String(value)
        }
    }

    StackLayout {
        anchors.fill: parent
        anchors.rightMargin: 3
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        ColumnLayout {
            objectName: "generalTab"
            spacing: 10

            RowLayout {
                spacing: 10

                C.Label {
                    text: qsTr("ID")
                }
                C.TextField {
                    objectName: "itemId"
                    Layout.preferredWidth: 195
                    isReadOnly: true
                    readOnly: true
                    text: root.editModel.itemId
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                Controls.GroupBox {
                    id: generalBox

                    objectName: "generalBox"
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.preferredWidth: 340
                    title: qsTr("General")
                    visible: d.shown("FileNumber") || d.shown("3rdPartyFileNumber") || d.shown("Status")
                             || d.shown("DateOfLoss") || d.shown("Location") || d.shown("LocationDescription")
                             || d.shown("ClaimantName") || d.shown("TowingLocation") || d.shown("PadaFacility")
                             || d.shown("InsuranceReported") || d.shown("Injury") || d.shown("DamagesCost")

                    GridLayout {
                        anchors.fill: parent
                        columns: 2
                        columnSpacing: 10
                        rowSpacing: 3

                        C.Label {
                            visible: caseNumber.visible
                            text: d.label(qsTr("File #"), caseNumber.mandatory)
                            toolTipText: qsTr("Accident File number provided by inspector")
                        }
                        C.TextField {
                            id: caseNumber

                            objectName: "caseNumber"
                            Layout.fillWidth: true
                            visible: d.shown("FileNumber")
                            mandatory: d.required("FileNumber")
                            maximumLength: 50
                            bindingTarget: root.editModel
                            bindingProperty: "caseNumber"
                        }

                        C.Label {
                            visible: fileNumber.visible
                            text: d.label(qsTr("3rd Party File #"), fileNumber.mandatory)
                        }
                        C.TextField {
                            id: fileNumber

                            objectName: "fileNumber"
                            Layout.fillWidth: true
                            visible: d.shown("3rdPartyFileNumber")
                            mandatory: d.required("3rdPartyFileNumber")
                            maximumLength: 50
                            bindingTarget: root.editModel
                            bindingProperty: "fileNumber"
                        }

                        C.Label {
                            visible: status.visible
                            text: d.label(qsTr("Status"), status.mandatory)
                        }
                        C.ComboBox {
                            id: status

                            objectName: "status"
                            Layout.fillWidth: true
                            visible: d.shown("Status")
                            mandatory: d.required("Status")
                            model: root.editModel.statusModel
                            textRole: "text"
                            valueRole: "value"
                            bindingTarget: root.editModel
                            bindingProperty: "status"
                        }

                        C.Label {
                            visible: dateOfLost.visible
                            text: d.label(qsTr("Date of Loss"), dateOfLost.mandatory)
                        }
                        C.DateField {
                            id: dateOfLost

                            objectName: "dateOfLost"
                            Layout.fillWidth: true
                            visible: d.shown("DateOfLoss")
                            mandatory: d.required("DateOfLoss")
                            type: Validators.DateTimeValidator.DateTime
                            bindingTarget: root.editModel
                            bindingProperty: "dateOfLost"
                        }

                        C.Label {
                            visible: location.visible
                            text: d.label(qsTr("Location"), location.mandatory)
                            toolTipText: qsTr("Location where the accident occurred")
                        }
                        C.SearchTextField {
                            id: location

                            objectName: "location"
                            Layout.fillWidth: true
                            visible: d.shown("Location")
                            mandatory: d.required("Location")
                            table: "locations"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "locationId"
                        }

                        C.Label {
                            visible: locationDescription.visible
                            text: d.label(qsTr("Location Description"), locationDescription.mandatory)
                            toolTipText: qsTr("Use if there is not the exact location, ie") + " \""
                                         + qsTr("northbound Highway 84") + "\""
                            showFullToolTip: true
                        }
                        C.TextField {
                            id: locationDescription

                            objectName: "locationDescription"
                            Layout.fillWidth: true
                            visible: d.shown("LocationDescription")
                            mandatory: d.required("LocationDescription")
                            maximumLength: 50
                            bindingTarget: root.editModel
                            bindingProperty: "locationDescription"
                        }

                        C.Label {
                            visible: claimant.visible
                            text: d.label(qsTr("Claimant Name"), claimant.mandatory)
                        }
                        C.SearchTextField {
                            id: claimant

                            objectName: "claimant"
                            Layout.fillWidth: true
                            visible: d.shown("ClaimantName")
                            mandatory: d.required("ClaimantName")
                            table: "vendors"
                            field: "name"
                            bindingTarget: root.editModel
                            bindingProperty: "claimantId"
                        }

                        C.Label {
                            objectName: "towingLabel"
                            visible: towingLocation.visible
                            text: d.label(qsTr("Towing Location"), towingLocation.mandatory)
                            toolTipText: qsTr("Select the location from which the vehicle was towed")
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            visible: d.shown("TowingLocation")
                            spacing: 5

                            C.SearchTextField {
                                id: towingLocation

                                objectName: "towingLocation"
                                Layout.fillWidth: true
                                visible: d.shown("TowingLocation")
                                mandatory: towing.checked
                                enabled: mandatory
                                table: "locations"
                                field: "name"
                                bindingTarget: root.editModel
                                bindingProperty: "towingLocationId"
                            }
                            C.CheckBox {
                                id: towing

                                objectName: "towing"
                                text: qsTr("Towing")
                                mandatory: d.required("TowingLocation")
                                enabled: !mandatory
                                bindingTarget: root.editModel
                                bindingProperty: "towing"
                            }
                        }

                        C.Label {
                            objectName: "padaLabel"
                            visible: padaFacility.visible
                            text: d.label(qsTr("PADA Facility"), padaFacility.mandatory)
                            toolTipText: qsTr("Location where the driver was tested in accordance with Post Accident Drugs and Alcohol Policy")
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            visible: d.shown("PadaFacility")
                            spacing: 5

                            C.SearchTextField {
                                id: padaFacility

                                objectName: "padaFacility"
                                Layout.fillWidth: true
                                Layout.maximumWidth: towingLocation.width
                                visible: d.shown("PadaFacility")
                                mandatory: pada.checked
                                enabled: mandatory
                                table: "vendors"
                                field: "name"
                                bindingTarget: root.editModel
                                bindingProperty: "padaCompanyId"
                            }
                            C.CheckBox {
                                id: pada

                                objectName: "pada"
                                text: root.editModel.padaEnabled ? qsTr("PADA") : qsTr("PADA") + "*"
                                toolTipText: qsTr("Post-Accident Drug/Alcohol")
                                mandatory: d.required("PadaFacility")
                                enabled: !mandatory
                                bindingTarget: root.editModel
                                bindingProperty: "pada"
                            }
                        }

                        C.Label {
                            visible: insuranceReported.visible
                            text: d.label(qsTr("Insurance Reported"), insuranceReported.mandatory)
                        }
                        C.DateField {
                            id: insuranceReported

                            objectName: "insuranceReported"
                            Layout.fillWidth: true
                            visible: d.shown("InsuranceReported")
                            mandatory: d.required("InsuranceReported")
                            type: Validators.DateTimeValidator.DateTime
                            bindingTarget: root.editModel
                            bindingProperty: "insuranceReportedDate"
                        }

                        C.CheckBox {
                            id: injury

                            objectName: "injury"
                            visible: d.shown("Injury")
                            text: mandatory ? qsTr("Injury") + "*" : qsTr("Injury")
                            toolTipText: qsTr("Select the type if someone was injured")
                            mandatory: d.required("Injury")
                            enabled: !mandatory
                            bindingTarget: root.editModel
                            bindingProperty: "injury"
                        }
                        C.MultiComboBox {
                            Layout.fillWidth: true
                            visible: injury.visible
                            // The model's flag: it changes after the kinds an untick clears.
                            enabled: root.editModel.injury
                            mandatory: d.required("Injury")
                            model: root.editModel.injuryModel
                        }

                        C.Label {
                            visible: damagesCost.visible
                            text: d.label(qsTr("Damages Cost"), damagesCost.mandatory)
                            toolTipText: qsTr("Cost of incurred Damages")
                        }
                        C.MoneyField {
                            id: damagesCost

                            objectName: "damagesCost"
                            Layout.fillWidth: true
                            visible: d.shown("DamagesCost")
                            mandatory: d.required("DamagesCost")
                            type: Validators.MoneyValidator.Unsigned
                            bindingTarget: root.editModel
                            bindingProperty: "damagesCost"
                        }
                    }
                }

                ColumnLayout {
                    Layout.alignment: Qt.AlignTop
                    Layout.fillWidth: true
                    Layout.preferredWidth: 280
                    spacing: 10

                    GridLayout {
                        objectName: "factsGrid"
                        Layout.topMargin: generalBox.visible && generalBox.label ? generalBox.label.height : 10
                        columns: 2
                        columnSpacing: 5
                        rowSpacing: 0

                        C.CheckBox {
                            objectName: "loses"
                            text: qsTr("Loses")
                            bindingTarget: root.editModel
                            bindingProperty: "loses"
                        }
                        C.CheckBox {
                            objectName: "cargoDamage"
                            text: qsTr("Cargo Damage")
                            bindingTarget: root.editModel
                            bindingProperty: "cargoDamage"
                        }
                        C.CheckBox {
                            objectName: "policeCalled"
                            text: qsTr("Police Called")
                            bindingTarget: root.editModel
                            bindingProperty: "policeCalled"
                        }
                        C.CheckBox {
                            objectName: "citation"
                            text: qsTr("Citation")
                            bindingTarget: root.editModel
                            bindingProperty: "citation"
                        }
                        C.CheckBox {
                            objectName: "witnesses"
                            text: qsTr("Witnesses")
                            bindingTarget: root.editModel
                            bindingProperty: "witnesses"
                        }
                        C.CheckBox {
                            objectName: "otherPassengers"
                            text: qsTr("Other Passengers")
                            bindingTarget: root.editModel
                            bindingProperty: "otherPassengers"
                        }
                        C.CheckBox {
                            objectName: "dotRecordable"
                            text: qsTr("DOT Recordable")
                            bindingTarget: root.editModel
                            bindingProperty: "dotRecordable"
                        }
                    }

                    Controls.GroupBox {
                        objectName: "equipmentBox"
                        Layout.fillWidth: true
                        title: qsTr("Driver & Equipment")
                        visible: d.shown("Company") || d.shown("OrderId") || d.shown("Driver") || d.shown("Truck")
                                 || d.shown("Trailer")

                        GridLayout {
                            anchors.fill: parent
                            columns: 2
                            columnSpacing: 10
                            rowSpacing: 3

                            C.Label {
                                visible: company.visible
                                text: d.label(qsTr("Company"), company.mandatory)
                                toolTipText: qsTr("Select Carrier's Company")
                            }
                            C.SearchTextField {
                                id: company

                                objectName: "company"
                                Layout.fillWidth: true
                                visible: d.shown("Company")
                                mandatory: d.required("Company")
                                table: "companies"
                                field: "name"
                                bindingTarget: root.editModel
                                bindingProperty: "companyId"
                            }

                            C.Label {
                                visible: order.visible
                                text: d.label(qsTr("Order ID"), order.mandatory)
                            }
                            C.ExtraDataSearchTextField {
                                id: order

                                objectName: "order"
                                Layout.fillWidth: true
                                visible: d.shown("OrderId")
                                mandatory: d.required("OrderId")
                                table: "orders"
                                field: "id"
                                extraFields: ["driverId", "truckId", "trailerId", "invoicingCompanyId"]
                                bindingTarget: root.editModel
                                bindingProperty: "orderId"
                                onHandleRelatedFields: {
                                    if (root.editModel.loading || itemId === "")
                                        return
                                    root.editModel.setOrderInfo(d.emptyIfMissing(helper.fieldValue("driverId")),
                                                                d.emptyIfMissing(helper.fieldValue("truckId")),
                                                                d.emptyIfMissing(helper.fieldValue("trailerId")),
                                                                d.emptyIfMissing(helper.fieldValue("invoicingCompanyId")))
                                }
                            }

                            C.Label {
                                visible: driver.visible
                                text: d.label(qsTr("Driver"), driver.mandatory)
                            }
                            C.SearchTextField {
                                id: driver

                                objectName: "driver"
                                Layout.fillWidth: true
                                visible: d.shown("Driver")
                                mandatory: d.required("Driver")
                                table: "drivers"
                                field: "driverFullName"
                                bindingTarget: root.editModel
                                bindingProperty: "driverId"
                            }

                            C.Label {
                                visible: truck.visible
                                text: d.label(qsTr("Truck"), truck.mandatory)
                            }
                            C.SearchTextField {
                                id: truck

                                objectName: "truck"
                                Layout.fillWidth: true
                                visible: d.shown("Truck")
                                mandatory: d.required("Truck")
                                table: "trucks"
                                field: "unitNumber"
                                bindingTarget: root.editModel
                                bindingProperty: "truckId"
                            }

                            C.Label {
                                visible: trailer.visible
                                text: d.label(qsTr("Trailer"), trailer.mandatory)
                            }
                            C.SearchTextField {
                                id: trailer

                                objectName: "trailer"
                                Layout.fillWidth: true
                                visible: d.shown("Trailer")
                                mandatory: d.required("Trailer")
                                table: "trailers"
                                field: "unitNumber"
                                bindingTarget: root.editModel
                                bindingProperty: "trailerId"
                            }
                        }
                    }
                }
            }

            C.Label {
                visible: description.visible
                text: d.label(qsTr("Description"), description.mandatory)
            }
            C.TextArea {
                id: description

                objectName: "description"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 70
                visible: d.shown("Description")
                mandatory: d.required("Description")
                maximumLength: 6000
                bindingTarget: root.editModel
                bindingProperty: "description"
            }
        }

        Loader {
            id: claimsLoader

            active: false
            sourceComponent: ColumnLayout {
                function load() {
                    claimsTable.load()
                }

                spacing: 5

                RowLayout {
                    spacing: 5

                    C.Button {
                        objectName: "addClaim"
                        text: qsTr("Add")
                        icon.name: "add"
                        enabled: !root.readOnly
                        onClicked: claimPicker.open()
                    }
                    C.Button {
                        objectName: "editClaim"
                        text: Rights.hasRight(Rights.ClaimEdit) ? qsTr("Edit") : qsTr("View")
                        icon.name: Rights.hasRight(Rights.ClaimEdit) ? "edit" : "view"
                        rights: Rights.AccidentsView
                        enabled: claimsTable.selectedId !== undefined && claimsTable.selectedId !== ""
                        onClicked: d.openClaim(claimsTable.selectedId)
                    }
                    C.Button {
                        objectName: "removeClaim"
                        text: qsTr("Remove")
                        icon.name: "delete"
                        enabled: !root.readOnly && claimsTable.selectedId !== undefined && claimsTable.selectedId !== ""
                        onClicked: {
                            removeDialog.itemId = String(claimsTable.selectedId)
                            removeDialog.open()
                        }
                    }
                }

                Tables.TableViewControl {
                    id: claimsTable

                    objectName: "claimsTable"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: root.editModel.claimsModel
                    pagerEnabled: true
                    onRowDoubleClicked: function(itemId) { d.openClaim(itemId) }
                }
            }
        }

        Loader {
            id: filesLoader

            active: false
            sourceComponent: Tables.FilesTableView {
                tableModel: root.editModel.filesModel
                rights: Rights.AccidentsView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }

        Loader {
            id: photosLoader

            active: false
            sourceComponent: Tables.PhotosTableView {
                tableModel: root.editModel.photosModel
                rights: Rights.AccidentsView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }

        Loader {
            id: commentsLoader

            active: false
            sourceComponent: Tables.CommentsTableView {
                tableModel: root.editModel.commentsModel
                rights: Rights.AccidentsView
                readOnly: root.readOnly
                onError: function(errorText) { root.editModel.error(errorText, 1) }
            }
        }
    }

    Dialogs.TableDialog {
        id: claimPicker

        objectName: "claimPicker"
        table: "claims"
        field: "caseNumber"
        onIdAccepted: function(id) { root.editModel.addClaim(id) }
    }

    Dialogs.DeleteDialog {
        id: removeDialog

        objectName: "removeClaimDialog"
        sendUpdateAnalyticsAction: true
        onAccepted: root.editModel.deleteClaim(itemId)
    }
}
