import QtQuick
import QtQuick.Controls as Controls
import "../../pages/edit/preferences" as Preferences

// The company's EDI provider accounts above its EDI partnerships: each list adds,
// edits and deletes its records at once through its editor in a popup, and is
// asked again after every popup and every delete.
Item {
    id: root

    // The preferences model, which deletes the records.
    property QtObject editModel: null
    property QtObject ediProvidersModel: null
    property QtObject ediPartnershipsModel: null
    readonly property alias providersList: providersList
    readonly property alias partnershipsList: partnershipsList
    readonly property alias providersPopup: providersPopup
    readonly property alias partnershipsPopup: partnershipsPopup

    implicitWidth: Math.max(providersGroup.implicitWidth, partnershipsGroup.implicitWidth)
    implicitHeight: providersGroup.implicitHeight + partnershipsGroup.implicitHeight + column.spacing + 5

    Column {
        id: column

        // The two boxes share the height; the lower one keeps 5 pixels below it.
        readonly property real groupHeight: Math.max(0, (root.height - spacing - 5) / 2)

        anchors.fill: parent
        spacing: 5

        Controls.GroupBox {
            id: providersGroup

            objectName: "providersGroup"
            width: column.width
            height: column.groupHeight
            title: qsTr("Providers")

            Preferences.ProviderAccountsTab {
                id: providersList

                anchors.fill: parent
                editModel: root.editModel
                listModel: root.ediProvidersModel
                popup: providersPopup
                deleteOperation: "deleteEdiApiKey"
            }
        }

        Controls.GroupBox {
            id: partnershipsGroup

            objectName: "partnershipsGroup"
            width: column.width
            height: column.groupHeight
            title: qsTr("Partnerships")

            Preferences.ProviderAccountsTab {
                id: partnershipsList

                anchors.fill: parent
                editModel: root.editModel
                listModel: root.ediPartnershipsModel
                popup: partnershipsPopup
                deleteOperation: "deleteEdiPartnership"
            }
        }
    }

    Preferences.ProviderEditorPopup {
        id: providersPopup

        objectName: "ediProvidersPopup"
        loader.objectName: "ediProvidersLoader"
        editorName: "edi_providers"
        editorWidth: 400
        editorHeight: 250
        closeOnSave: true
        listModel: root.ediProvidersModel
    }

    Preferences.ProviderEditorPopup {
        id: partnershipsPopup

        objectName: "ediPartnershipsPopup"
        loader.objectName: "ediPartnershipsLoader"
        editorName: "edi_partnerships"
        editorWidth: 400
        editorHeight: 250
        closeOnSave: true
        listModel: root.ediPartnershipsModel
    }
}
