import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.dialogs 1.0
import tms.enums 1.0
import tms.utils 1.0
import "../../../components" as C
import "../../../components/dialogs" as Dialogs
import "../../../components/table" as Table
import "qrc:///qml/helpers/settlementfiles.js" as SettlementFiles

// A payee's settlements on a record tab: the list (made on the first loadTable()),
// open, delete, view, download and e-mail of the selected settlement. Everything it
// does to data goes through the editor model, which offers settlementsModel,
// viewEnabled, emailFeature, waitForFile, deleteSettlement, viewSettlement,
// downloadSettlement, sendSettlement, updateEmailSentDate, addUrl and addContact
// (and addAttachment where it has one).
ColumnLayout {
    id: root

    required property QtObject model
    // The payee's name as the proposed file names carry it.
    property string ownerName
    // The editor window the opened settlements belong to.
    property var parentWindow: null

    readonly property Item table: settlementsLoader.item
    readonly property var selectedId: table ? table.selectedId : undefined
    readonly property bool rowSelected: selectedId !== undefined && selectedId !== null && selectedId !== ""
    // The row whose invoicing company sends the e-mail.
    readonly property int firstSelectedRow: table ? (table.selection.selectedRows.length > 0
                                                     ? table.selection.selectedRows[0] : table.currentRow) : -1
    readonly property alias emailPage: emailLoader.item

    // Makes the table the first time, then (every time) asks it to load.
    function loadTable() {
        settlementsLoader.active = true
        if (settlementsLoader.item)
            settlementsLoader.item.load()
    }

    // The proposed name of the selected settlement's document, with the date of the
    // list's "Date" column (found in any letter case) when it shows one.
    function fileName() {
        let date
        if (table) {
            const column = table.columnIndex("Date")
            if (column >= 0 && firstSelectedRow >= 0)
                date = table.model.data(table.model.index(firstSelectedRow, column))
        }
        return SettlementFiles.fileName(rowSelected ? String(selectedId) : "", ownerName, date)
    }

    function sendByEmail() {
        const id = String(selectedId)
        // The page may still be in the making in the background: finish it now.
        emailLoader.asynchronous = false
        const page = emailLoader.item
        if (!page)
            return
        page.clearAll()
        const company = root.model.settlementsModel.invoicingCompanyId(firstSelectedRow)
        page.companyId = company > 0 ? String(company) : ""
        root.model.sendSettlement(id)
        emailPopup.open()
    }

    // Tells the editor window about the e-mail pop-up, as its pages do.
    function reportPopup(opened, width, height) {
        let page = root.parent
        while (page && typeof page.reportPopup !== "function")
            page = page.parent
        if (page)
            page.reportPopup(opened, width, height)
    }

    objectName: "settlementsPage"
    spacing: 5

    RowLayout {
        Layout.fillWidth: true
        enabled: root.rowSelected
        spacing: 5

        C.Button {
            objectName: "settlementEdit"
            text: Rights.hasRight(Rights.SettlementEdit) ? qsTr("Edit") : qsTr("View")
            icon.name: "edit"
            rights: Rights.SettlementView
            onClicked: WindowFactory.openEditView("settlements", String(root.selectedId), root.parentWindow)
        }
        C.Button {
            objectName: "settlementDelete"
            text: qsTr("Delete")
            icon.name: "delete"
            rights: Rights.SettlementDelete
            onClicked: {
                deleteDialog.itemId = String(root.selectedId)
                deleteDialog.open()
            }
        }
        C.Label {
            Layout.fillWidth: true
        }
        C.Button {
            objectName: "settlementView"
            text: qsTr("View")
            icon.name: "view"
            rights: Rights.SettlementView
            enabled: root.model.viewEnabled
            onClicked: root.model.viewSettlement(String(root.selectedId), root.fileName())
        }
        C.Button {
            objectName: "settlementDownload"
            text: qsTr("Download")
            icon.name: "export"
            rights: Rights.SettlementView
            onClicked: {
                saveDialog.settlementId = String(root.selectedId)
                saveDialog.fileName = root.fileName()
                saveDialog.open()
            }
        }
        C.Button {
            objectName: "settlementSend"
            text: qsTr("Send via Email")
            icon.name: "send_via_email"
            rights: Rights.SettlementView
            visible: root.model.emailFeature
            onClicked: root.sendByEmail()
        }
    }

    Loader {
        id: settlementsLoader

        objectName: "settlementsLoader"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 300
        active: false

        sourceComponent: Table.TableViewControl {
            objectName: "settlementsTable"
            model: root.model.settlementsModel
            pagerEnabled: true
            onRowDoubleClicked: itemId => WindowFactory.openEditView("settlements", String(itemId), root.parentWindow)
        }
    }

    Dialogs.DeleteDialog {
        id: deleteDialog

        objectName: "settlementDeleteDialog"
        parent: Controls.Overlay.overlay
        onAccepted: root.model.deleteSettlement(itemId)
    }

    FileSaveDialog {
        id: saveDialog

        property string settlementId

        objectName: "settlementSaveDialog"
        title: qsTr("Save Settlement")
        onAccepted: root.model.downloadSettlement(settlementId, fileName)
    }

    // The settlement e-mail: its page is made in the background and kept, cleared
    // before each use.
    C.Popup {
        id: emailPopup

        objectName: "emailPopup"
        parent: Controls.Overlay.overlay
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        modal: true
        focus: true
        width: 870
        height: 570
        onAboutToShow: root.reportPopup(true, 870, 570)
        onAboutToHide: root.reportPopup(false, 0, 0)

        contentItem: Item {
            Loader {
                id: emailLoader

                objectName: "emailLoader"
                anchors.centerIn: parent
                width: 850
                height: 550
                asynchronous: true
                source: "qrc:/qml/pages/messengers/sms/SendEmailPage.qml"
            }
        }

        Binding {
            target: emailLoader.item
            when: emailLoader.item !== null
            property: "subject"
            value: root.table ? "Settlement: " + (root.rowSelected ? String(root.selectedId) : "") : "Settlement"
        }
        Binding {
            target: emailLoader.item
            when: emailLoader.item !== null
            property: "emailType"
            value: EmailConfigType.Settlements
        }
        Binding {
            target: emailLoader.item
            when: emailLoader.item !== null
            property: "waitForFile"
            value: root.model.waitForFile === true
        }

        Connections {
            target: emailLoader.item
            ignoreUnknownSignals: true

            function onEmailSent() {
                if (root.rowSelected)
                    root.model.updateEmailSentDate(String(root.selectedId))
            }
        }
    }

    // The model names the e-mail's recipients and attachments as it gathers them.
    Connections {
        target: root.model
        ignoreUnknownSignals: true

        function onAddAttachment(name, file) {
            if (root.emailPage)
                root.emailPage.addAttachment(name, file)
        }
        function onAddUrl(name, url, size) {
            if (root.emailPage)
                root.emailPage.addUrl(name, url, size)
        }
        function onAddContact(email, name) {
            if (root.emailPage)
                root.emailPage.addContact(email, name)
        }
    }
}
