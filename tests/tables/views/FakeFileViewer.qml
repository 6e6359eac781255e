import QtQuick
import QtQuick.Controls

// Stands in for the file viewer popup: counts what it is asked to show.
Popup {
    objectName: "fakeViewer"
    property bool enableEditing: false
    property QtObject viewerController: QtObject {
        property bool isPhoto: false
        property string path
        property var idList: []
        property int currentIndex: -1
    }
    property int views: 0
    property string shownName

    signal error(string text)

    function viewFile(name) {
        ++views
        shownName = name === undefined ? "" : name
    }
}
