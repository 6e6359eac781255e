import QtQuick
import QtQuick.Layouts
import "../" as Components

// The pager under a table, in the least form the record views use: the page
// shown and the steps to the previous and next page of the table's model.
Item {
    id: root

    property Item table: null
    property bool columnsEnabled: true
    property bool searchEnabled: false
    property bool exportEnabled: false
    property bool isHttpModel: true
    readonly property QtObject model: table ? table.model : null
    readonly property int pageCount: model && model.limitCount > 0 ? Math.max(1, Math.ceil(table.count / model.limitCount)) : 1

    signal filterClicked()
    signal exportFiles(string directory)

    implicitHeight: 34

    function goTo(page) {
        if (!model || page < 1 || page > pageCount || page === model.page)
            return
        model.page = page
        table.load()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 5

        Item {
            Layout.fillWidth: true
        }

        Components.Button {
            objectName: "previousPage"
            text: "<"
            enabled: root.model !== null && root.model.page > 1
            onClicked: root.goTo(root.model.page - 1)
        }

        Components.Label {
            objectName: "pageText"
            text: root.model ? qsTr("Page %1 of %2").arg(root.model.page).arg(root.pageCount) : ""
        }

        Components.Button {
            objectName: "nextPage"
            text: ">"
            enabled: root.model !== null && root.model.page < root.pageCount
            onClicked: root.goTo(root.model.page + 1)
        }
    }
}
