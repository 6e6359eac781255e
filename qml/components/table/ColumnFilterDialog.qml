import QtQuick
import QtQuick.Controls as Controls

// The filter of one column of a table control: its conditions as the model takes
// them (filter) and for people to read (filterLogText).
Controls.Dialog {
    id: root

    property string filterName
    property int filterType: 0
    property int precision: 0
    property bool useJson: false
    property string rowIdName: "id"
    property bool isIdIntType: true
    property string filter
    property string filterLogText

    modal: true
    width: 400
    height: 300
    standardButtons: Controls.Dialog.Ok
}
