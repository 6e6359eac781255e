import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.models 1.0
import tms.utils 1.0
import "../../components" as C
import "../../components/dialogs" as Dialogs
import "../../components/table" as Table

// One trailer: its General and Dimensions tabs and nine record tabs beside them
// (inspections, files, comments, charges, recurring charges, maintenance, engine
// hours, claims and accidents). The page shows the trailer's comment alerts and
// lists the trailer's orders and movements from its menu.
EditPage {
    id: root

    analyticsName: "Trailer"
    implicitWidth: 700

    extraMenu: Item {
        function popup() {
            menu.popup()
        }

        Controls.Menu {
            id: menu

            // The holder item has no place in the window: the menu opens over the page.
            parent: root

            objectName: "trailerMenu"

            C.MenuItem {
                objectName: "ordersMenuItem"
                text: qsTr("Orders")
                enabled: !root.editModel.isNew && Rights.hasRight(Rights.OrderView)
                onTriggered: {
                    const window = WindowFactory.tableWindow("orders", root.editModel.ordersFilterModel())
                    if (window)
                        WindowFactory.showWindow(window)
                }
            }
            C.MenuItem {
                objectName: "movementsMenuItem"
                text: qsTr("Movements")
                enabled: !root.editModel.isNew && Rights.hasRight(Rights.MovemenstHistoryReport)
                onTriggered: {
                    const window = WindowFactory.createWindow("reports/MovementHistoryPage")
                    if (!window)
                        return
                    // The report shows this trailer's movements and stays on them.
                    const controller = window.page.controller
                    controller.trailerId = root.editModel.itemId
                    controller.trailerEnabled = false
                    controller.calculate()
                    WindowFactory.showWindow(window)
                }
            }
        }
    }

    tabPanelModel: TabPanelModel {
        TabPanelElement {
            text: qsTr("General")
            iconName: "tab_general"
        }
        TabPanelElement {
            objectName: "dimensionsTab"
            text: qsTr("Dimensions")
            iconName: "tab_cargo_dimensions"
            visible: d.tabShown("Dimensions")
            forceSendAnalitycs: true
        }
        TabPanelElement {
            objectName: "inspectionsTab"
            text: qsTr("Inspections")
            iconName: "pmi"
            visible: d.tabShown("Inspections")
            enabled: d.exists
            counter: root.editModel.inspectionsModel.totalCount
            onClicked: inspections.load()
        }
        TabPanelElement {
            objectName: "filesTab"
            text: qsTr("Files")
            iconName: "tab_files"
            visible: d.tabShown("Files")
            enabled: d.exists
            counter: root.editModel.filesModel.totalCount
            onClicked: d.openPane(filesTableLoader)
        }
        TabPanelElement {
            objectName: "commentsTab"
            text: qsTr("Comments")
            iconName: "tab_comments"
            visible: d.tabShown("Comments")
            enabled: d.exists
            counter: root.editModel.commentsModel.totalCount
            onClicked: d.openPane(commentsTableLoader)
        }
        TabPanelElement {
            objectName: "chargesTab"
            text: qsTr("Charges")
            iconName: "charges"
            visible: Rights.hasRight(Rights.TrailerChargesView)
            enabled: d.exists
            counter: root.editModel.chargesModel.totalCount
            onClicked: {
                charges.load()
                root.editModel.createRecurringCharges()
            }
        }
        TabPanelElement {
            objectName: "recurringChargesTab"
            text: qsTr("Recurring Charges")
            iconName: "deductions"
            visible: Rights.hasRight(Rights.TrailerChargesView)
            enabled: d.exists
            counter: root.editModel.recurringChargesModel.totalCount
            onClicked: recurringCharges.load()
        }
        TabPanelElement {
            objectName: "maintenanceTab"
            text: qsTr("Maintenance")
            iconName: "tab_maintenances"
            visible: Rights.hasRight(Rights.MaintenanceView)
            enabled: d.exists
            counter: root.editModel.maintenanceTableModel.totalCount
            onClicked: maintenance.load()
        }
        TabPanelElement {
            objectName: "engineHoursTab"
            text: qsTr("Engine Hours")
            iconName: "pto"
            visible: d.tabShown("EngineHours")
            enabled: d.exists && d.reefer
            counter: root.editModel.engineHoursTableModel.totalCount
            toolTip: qsTr("Available only for Reefers")
            onEntered: toolTipVisible = true
            onExited: toolTipVisible = false
            onClicked: engineHours.load()
        }
        TabPanelElement {
            objectName: "claimsTab"
            text: qsTr("Claims")
            iconName: "claim"
            visible: d.tabShown("Claims") && Rights.hasRight(Rights.ClaimView)
            enabled: d.exists
            counter: root.editModel.claimsTableModel.totalCount
            onClicked: claims.load()
        }
        TabPanelElement {
            objectName: "accidentsTab"
            text: qsTr("Accidents")
            iconName: "accident"
            visible: d.tabShown("Accidents") && Rights.hasRight(Rights.AccidentsView)
            enabled: d.exists
            counter: root.editModel.accidentsTableModel.totalCount
            onClicked: accidents.load()
        }
    }

    QtObject {
        id: d

        readonly property QtObject tabs: root.editModel.tabsModel
        readonly property bool exists: root.editModel.itemId !== ""
        // The plain reefer only; its variants keep no engine hours.
        readonly property bool reefer: root.editModel.type === "R"
        // The editor windows whose saves already reload their tab.
        property var hookedWindows: []

        function tabShown(id) {
            return tabs !== null && tabs.isVisible(id)
        }

        // A ready-made tab: made on its first click, reloaded on every click.
        function openPane(loader) {
            loader.active = true
            if (loader.item)
                loader.item.table.load()
        }

        // The editor window of a maintenance, claim or accident: free of the trailer
        // window, with the tab as its analytics parent; its saves reload the tab.
        function openWindow(name, id, tab) {
            const window = WindowFactory.editViewWindow(name, id, null)
            if (!window)
                return
            const page = window.page
            if (hookedWindows.indexOf(window) < 0) {
                hookedWindows.push(window)
                page.saved.connect(tab.tableModel.select)
            }
            if (page.editModel)
                page.editModel.trailerId = root.editModel.itemId
            page.parentAnalyticName = root.analyticsName + "/" + root.tabAnalyticsName
            WindowFactory.showWindow(window)
        }
    }

    // Pane N belongs to tab N, also while a tab is hidden.
    StackLayout {
        objectName: "trailerStack"
        width: parent.width
        height: parent.height
        currentIndex: root.tabPanel ? root.tabPanel.currentIndex : 0

        TrailerGeneralTab {
            objectName: "generalTab"
            trailer: root.editModel
            hideShop: Config.getValue(Config.HideShop) === "1"
        }
        TrailerDimensionsTab {
            objectName: "dimensionsPane"
            trailer: root.editModel
        }
        DriverRecordTab {
            id: inspections

            objectName: "inspectionsPane"
            key: "inspections"
            tableModel: root.editModel.inspectionsModel
            sharedDeleteDialog: warningDialog
            canEdit: !root.readOnly
            editRights: Rights.TrailerView
            editIcon: "edit"
            itemName: qsTr("Inspection")
            editorName: "trailer_inspections"
            popupWidth: 420
            popupHeight: 330
            trailingTools: Row {
                spacing: 5

                C.Button {
                    objectName: "inspectionsView"
                    text: qsTr("View")
                    icon.name: "view"
                    rights: Rights.TrailerView
                    enabled: inspections.rowSelected && inspections.fileName() !== "" && root.editModel.viewEnabled
                    onClicked: root.editModel.viewInspection(inspections.selectedId, inspections.fileName())
                }
                C.Button {
                    objectName: "inspectionsDownload"
                    text: qsTr("Download")
                    icon.name: "export"
                    rights: Rights.TrailerView
                    enabled: inspections.rowSelected && inspections.fileName() !== ""
                    onClicked: {
                        saveInspectionDialog.inspectionId = inspections.selectedId
                        saveInspectionDialog.fileName = inspections.fileName()
                        saveInspectionDialog.open()
                    }
                }
            }

            // The file of the selected inspection, empty when it has none.
            function fileName() {
                return table && table.currentRow >= 0 ? root.editModel.inspectionFileName(table.currentRow) : ""
            }

            onAddClicked: openEditor(0)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteInspection(id)
            // The reefer's own service inspection is offered by the trailer's type.
            onEditorLoading: model => {
                model.trailerId = root.editModel.itemId
                model.setTrailerType(root.editModel.type)
            }
        }
        Loader {
            id: filesTableLoader

            objectName: "filesPane"
            active: false

            sourceComponent: Table.FilesTableView {
                objectName: "filesView"
                tableModel: root.editModel.filesModel
                rights: Rights.TrailerView
                readOnly: root.readOnly
                onError: errorText => root.editModel.error(errorText)
            }
        }
        Loader {
            id: commentsTableLoader

            objectName: "commentsPane"
            active: false

            sourceComponent: Table.CommentsTableView {
                objectName: "commentsView"
                tableModel: root.editModel.commentsModel
                actionDateVisible: true
                popupAlertVisible: true
                rights: Rights.TrailerView
                readOnly: root.readOnly
                onError: errorText => root.editModel.error(errorText)
            }
        }
        DriverRecordTab {
            id: charges

            objectName: "chargesPane"
            key: "charges"
            tableModel: root.editModel.chargesModel
            sharedDeleteDialog: warningDialog
            addRights: Rights.TrailerChargesEdit
            canEdit: Rights.hasRight(Rights.TrailerChargesEdit)
            editRights: Rights.TrailerChargesView
            deleteRights: Rights.TrailerChargesDelete
            itemName: qsTr("Trailer Charge")
            editorName: "trailer_charges"
            popupWidth: 600
            popupHeight: 345
            onAddClicked: openEditor(0)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteCharge(id)
            onEditorLoading: model => model.trailerId = root.editModel.itemId
        }
        DriverRecordTab {
            id: recurringCharges

            objectName: "recurringChargesPane"
            key: "recurringCharges"
            tableModel: root.editModel.recurringChargesModel
            sharedDeleteDialog: warningDialog
            addRights: Rights.TrailerChargesEdit
            canEdit: Rights.hasRight(Rights.TrailerChargesEdit)
            editRights: Rights.TrailerChargesView
            deleteRights: Rights.TrailerChargesDelete
            itemName: qsTr("Trailer Recurring Charge")
            editorName: "trailer_recurring_charges"
            popupWidth: 600
            popupHeight: 430
            onAddClicked: openEditor(0)
            onOpenClicked: id => openEditor(id)
            onDeleteConfirmed: id => root.editModel.deleteRecurringCharge(id)
            onEditorLoading: model => model.trailerId = root.editModel.itemId
            // A recurring charge may have made charges: they show unless the user
            // narrowed the charges list down.
            onSaved: {
                const table = charges.table
                if (table && !table.pager.isSearchSet && table.columnsFilterLogText === "")
                    root.editModel.chargesModel.select()
            }
        }
        DriverRecordTab {
            id: maintenance

            objectName: "maintenancePane"
            key: "maintenance"
            tableModel: root.editModel.maintenanceTableModel
            sharedDeleteDialog: warningDialog
            addRights: Rights.MaintenanceAdd
            canEdit: Rights.hasRight(Rights.MaintenanceEdit)
            editRights: Rights.MaintenanceView
            deleteRights: Rights.MaintenanceDelete
            opensOnDoubleClick: Rights.hasRight(Rights.MaintenanceView)
            itemName: qsTr("Maintenance")
            onAddClicked: openMaintenance(0)
            onOpenClicked: id => openMaintenance(id)
            onDeleteConfirmed: id => root.editModel.deleteMaintenance(id)

            function openMaintenance(id) {
                d.openWindow("maintenances", id, maintenance)
            }
        }
        DriverRecordTab {
            id: engineHours

            objectName: "engineHoursPane"
            key: "engineHours"
            tableModel: root.editModel.engineHoursTableModel
            sharedDeleteDialog: warningDialog
            editVisible: false
            opensOnDoubleClick: false
            itemName: qsTr("Engine Hours")
            editorName: "trailer_engine_hours"
            popupWidth: 400
            popupHeight: 200
            // A reading is always new and loads without an id.
            onAddClicked: openEditor(undefined)
            onDeleteConfirmed: id => root.editModel.deleteEngineHours(id)
            onEditorLoading: model => model.trailerId = root.editModel.itemId
        }
        DriverRecordTab {
            id: claims

            objectName: "claimsPane"
            key: "claims"
            tableModel: root.editModel.claimsTableModel
            sharedDeleteDialog: warningDialog
            addRights: Rights.ClaimAdd
            canEdit: Rights.hasRight(Rights.ClaimEdit)
            editRights: Rights.ClaimView
            opensOnDoubleClick: Rights.hasRight(Rights.ClaimView)
            removes: true
            itemName: qsTr("Claim")
            onAddClicked: openClaim(0)
            onOpenClicked: id => openClaim(id)
            onDeleteConfirmed: id => root.editModel.deleteClaim(id)

            function openClaim(id) {
                d.openWindow("claims", id, claims)
            }
        }
        DriverRecordTab {
            id: accidents

            objectName: "accidentsPane"
            key: "accidents"
            tableModel: root.editModel.accidentsTableModel
            sharedDeleteDialog: warningDialog
            addRights: Rights.AccidentsAdd
            canEdit: Rights.hasRight(Rights.AccidentsEdit)
            editRights: Rights.AccidentsView
            opensOnDoubleClick: Rights.hasRight(Rights.AccidentsView)
            removes: true
            itemName: qsTr("Accident")
            onAddClicked: openAccident(0)
            onOpenClicked: id => openAccident(id)
            onDeleteConfirmed: id => root.editModel.deleteAccident(id)

            function openAccident(id) {
                d.openWindow("accidents", id, accidents)
            }
        }
    }

    // The one question of every Delete and Remove button of the tabs.
    Dialogs.DeleteDialog {
        id: warningDialog

        // The tab that asked.
        property Item tab: null

        objectName: "warningDialog"
        // A row gone with a reload while the question was open leaves nothing to act on.
        onAccepted: {
            if (itemId !== "" && tab)
                tab.deleteConfirmed(itemId)
        }
    }

    FileSaveDialog {
        id: saveInspectionDialog

        property string inspectionId

        objectName: "saveInspectionDialog"
        onAccepted: {
            if (inspectionId !== "")
                root.editModel.downloadInspection(inspectionId, fileName)
        }
    }

    Dialogs.MessageDialog {
        id: messageDialog

        objectName: "messageDialog"
        width: 500
        height: 500
        title: qsTr("Trailer Alerts")
        onAboutToShow: root.reportPopup(true, width, height)
        onAboutToHide: root.reportPopup(false, 0, 0)
    }

    Connections {
        target: root.editModel

        function onCommentAlert(message) {
            messageDialog.detailedText = message
            messageDialog.open()
        }
    }
}
