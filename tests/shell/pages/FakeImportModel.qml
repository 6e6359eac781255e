import QtQuick
import tms.models 1.0

// An import model as the import window sees it: it records the calls and its
// tests drive its state and signals.
QtObject {
    id: root

    property string viewSource: "qrc:///qml/pages/import/ImportTablePage.qml"
    property bool processing: false
    property bool checkable: true
    property bool valuesChecked: false
    property int progress: -1
    property TableModel tableModel: TableModel {}
    property var calls: []

    signal loaded()
    signal saved()
    signal error(string error)
    signal success(string tableName)
    signal sampleFileLoaded(string fileName)

    function record(text) {
        const list = root.calls.slice()
        list.push(text)
        root.calls = list
    }

    function load(source) { record("load " + source) }
    function loadFromProvider(id) { record("loadFromProvider " + id) }
    function save() { record("save") }
    function terminate() { record("terminate") }
    function downloadSampleFile(tableName) { record("downloadSampleFile " + tableName) }
    function saveSampleFile(fileName) { record("saveSampleFile " + fileName) }
}
