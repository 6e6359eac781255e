import QtQuick

// Stands for the window factory: records the editor windows asked for and the
// windows shown; only the table names in `editors` have an editor.
QtObject {
    id: root

    property var calls: []
    property var editors: ["orders"]

    function record(text) {
        const list = root.calls.slice()
        list.push(text)
        root.calls = list
    }

    function editViewWindow(name, id, parent, parentId, parentProperty) {
        record(["editViewWindow", name, id, parent, parentId, parentProperty].join(" "))
        return root.editors.indexOf(name) >= 0 ? windowComponent.createObject(root, { "name": name, "itemId": id })
                                               : null
    }

    function showWindow(window) {
        record("showWindow " + window.name + " " + window.itemId)
    }

    property Component windowComponent: Component {
        QtObject {
            property string name
            property var itemId
        }
    }
}
