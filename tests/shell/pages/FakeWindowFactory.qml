import QtQuick

// Stands for the window factory: records what the pages ask of it and hands
// back fake windows whose page records switchToChannel and its settings.
QtObject {
    id: root

    property var calls: []
    property bool giveWindows: true
    property var allowed: ({})      // table name -> false to deny a right
    property var lastWindow: null

    function record(text) {
        const list = root.calls.slice()
        list.push(text)
        root.calls = list
    }

    function makeWindow(name) {
        root.lastWindow = windowComponent.createObject(root, {"name": name})
        return root.lastWindow
    }

    function reset() {
        root.calls = []
        root.giveWindows = true
        root.allowed = {}
    }

    function canView(name) { return root.allowed[name] !== false }
    function canViewList(name) { return root.allowed[name] !== false }
    function openTable(name) { record("openTable " + name) }
    function openEditView(name, id) { record("openEditView " + name + " " + id) }
    function editViewWindow(name, id) {
        record("editViewWindow " + name + " " + id)
        return root.giveWindows ? makeWindow(name) : null
    }
    function createWindow(name, properties) {
        record("createWindow " + name + (properties ? " " + JSON.stringify(properties) : ""))
        return root.giveWindows ? makeWindow(name) : null
    }
    function tableWindow(name, filterModel) {
        record("tableWindow " + name)
        return root.giveWindows ? makeWindow(name) : null
    }
    function showWindow(window) { record("showWindow " + window.name) }

    property Component windowComponent: Component {
        QtObject {
            property string name
            property QtObject page: QtObject {
                property var channel
                property bool showColumnLines: false
                property int rowsHeight: 0
                property string title
                property QtObject tableModel: QtObject {
                    property string itemsTable
                }
                function switchToChannel(value) { channel = value }
            }
        }
    }
}
