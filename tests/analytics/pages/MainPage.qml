import QtQml
QtObject {
    property bool visible: true
    property string analyticsName: "Main"
    property QtObject button: QtObject { property bool visible: true }
}
