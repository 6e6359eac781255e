import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.utils 1.0
import ".." as C

// Picks one record of a table through a look-up field; OK is offered once the
// chosen record's values have arrived, and hands back its id and text.
Controls.Dialog {
    id: root

    property alias table: searchField.table
    property alias field: searchField.field
    property alias path: searchField.path
    property string defaultItemId: "0"
    property alias filterModel: searchField.filterModel
    property alias extraFields: searchField.extraFields
    property alias helper: searchField.helper
    property alias itemId: searchField.itemId
    property alias message: messageLabel.text
    property alias textFieldVisible: searchField.visible
    // A record was chosen and its field values have not arrived yet.
    readonly property bool dataRetrieving: d.retrieving
    // What a dialog built on this one shows below the look-up field.
    property alias extraContent: extra.data
    // The height the dialog needs to show all its rows above its buttons.
    readonly property real neededHeight: layout.implicitHeight + topPadding + bottomPadding
                                         + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                                         + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0)

    signal handleRelatedFields()
    signal fieldValuesChanged()
    signal idAccepted(string id, string text)

    // Centred over the window; its parent stays the page it lies in, whose
    // analytics name the field reports.
    anchors.centerIn: Controls.Overlay.overlay
    modal: true
    width: 300
    height: 170
    title: qsTr("Select...")
    standardButtons: searchField.itemId !== "" && !d.retrieving ? Controls.Dialog.Ok | Controls.Dialog.Cancel
                                                               : Controls.Dialog.Cancel

    onAboutToShow: {
        const analyticsName = WindowFactory.getParentAnalyticsName(root.parent)
        if (analyticsName !== undefined)
            searchField.parentAnalyticName = analyticsName
        searchField.itemId = defaultItemId
        searchField.forceActiveFocus()
    }
    onAccepted: {
        if (searchField.itemId !== "")
            idAccepted(searchField.itemId, searchField.text)
    }

    QtObject {
        id: d

        property bool retrieving: false
    }

    // At the top edge, over the content.
    C.MessageNotifier {
        id: notifier

        objectName: "tableDialogNotifier"
    }

    ColumnLayout {
        id: layout

        anchors.fill: parent
        spacing: 10

        C.Label {
            id: messageLabel

            objectName: "tableDialogMessage"
            Layout.fillWidth: true
            visible: text !== ""
            wrapMode: Text.WordWrap
        }

        C.ExtraDataSearchTextField {
            id: searchField

            objectName: "tableDialogField"
            Layout.fillWidth: true
            onItemIdChanged: d.retrieving = itemId !== ""
            onFieldValuesChanged: {
                root.fieldValuesChanged()
                d.retrieving = false
            }
            onHandleRelatedFields: root.handleRelatedFields()
            onAccepted: {
                if (searchField.itemId !== "")
                    root.accept()
            }
            onError: function(error) { notifier.showError(error) }
        }

        ColumnLayout {
            id: extra

            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: children.length > 0
            spacing: 10
        }
    }
}
