import QtQuick
import QtQuick.Layouts

// The left panel of a report page: the report's fields top to bottom.
Rectangle {
    id: root

    default property alias content: column.data
    readonly property color textColor: "#FEFEFE"

    Layout.preferredWidth: 290
    Layout.fillHeight: true
    color: "#374486"

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 10
        spacing: 5
    }
}
