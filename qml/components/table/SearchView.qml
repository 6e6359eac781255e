import QtQuick

// The search bar of a table control: one column, one condition. Its filter is the
// condition as the model takes it, filterLogText the same for people to read.
Item {
    id: root

    property var model
    property bool useJson: false
    property string rowIdName: "id"
    property bool isIdIntType: true
    property string searchName
    property string initialSearchName
    property string searchText
    property string filter
    property string filterLogText

    implicitHeight: 30
}
