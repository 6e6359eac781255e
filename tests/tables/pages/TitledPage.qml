import QtQuick

// A page document around a table control: what the control's usage events name.
Item {
    property string analyticsName: "DriversList"
    property string title: ""
}
