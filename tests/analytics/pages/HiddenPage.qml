import QtQml
QtObject {
    property bool visible: false
    property string analyticsName: "Hidden"
}
