import QtQuick

// Stands in for the generic editor page inside the record views' popups.
Item {
    id: root

    property string name
    property bool closeOnSave: false
    property string analyticsName
    property string loadedId: "none"
    property bool saveEnabled: false
    property QtObject editModel: QtObject {
        property string foreignKey
        property bool readOnly: false
        property bool scoreVisible: false
        property bool actionDateVisible: false
        property bool popupAlertVisible: false
        property bool documentTypeEnabled: false
        property string fileName
        property var fileData

        function setReadOnly(value) {
            readOnly = value
        }
    }

    signal close()
    signal saved()

    function load(id, enableSave) {
        loadedId = id
        saveEnabled = enableSave === true
    }
}
