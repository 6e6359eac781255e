import QtQml
QtObject {
    property bool visible: true
    property string analyticsName: ""
}
