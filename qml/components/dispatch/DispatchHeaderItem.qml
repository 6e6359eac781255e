import QtQuick
import QtQuick.Layouts
import tms.utils 1.0
import ".." as C

// The header of one dispatch point of the panel: the expand arrow, the check box,
// the point's name and the miles to the next point, with the row's details below
// it while expanded. The row kinds extend it with their details (`contentItem`).
// The panel hands each row the view's model object of its point (`roles`), its
// position (`rowIndex`), the list model and the panel itself (`panel`: current,
// editModel, listWidth); the row reads its values from the roles and writes every
// change of the user back into them.
Item {
    id: root

    // The view's model object of this point: its roles, read and assigned.
    property var roles: null
    property int rowIndex: -1
    property QtObject dispatchModel: null
    property QtObject panel: null

    property Item contentItem: null
    // The row's arrival and departure block, which names the dates still missing.
    property Item datesBlock: null
    property date plannedDateFrom: roles ? roles.plannedDateFrom : new Date(NaN)
    property date plannedDateTo: roles ? roles.plannedDateTo : new Date(NaN)
    property string address: roles ? roles.address : ""
    property string name: roles ? roles.name : ""
    property real milesToNextStop: roles ? roles.milesToNextStop : 0
    property bool checkable: !planningMode && !!roles && roles.checkable
    property bool expanded: false
    property bool autoChecked: !planningMode && !!roles && roles.autoChecked
    property alias checked: checkBox.checked

    // The values the row kinds share.
    property date actualDateFrom: roles ? roles.actualDateFrom : new Date(NaN)
    property date actualDateTo: roles ? roles.actualDateTo : new Date(NaN)
    property string lateReason: roles ? roles.lateReason : ""
    property string additionalDetails: roles ? roles.additionalDetails : ""
    property string locationId: roles ? roles.locationId : ""
    property bool sendLocationUpdate: !!roles && roles.sendLocationUpdate
    property bool inProgress: !!roles && roles.inProgress
    property bool dateToMandatory: !!roles && !!roles.dateToMandatory
    property bool carrierConnected: !!dispatchModel && dispatchModel.carrierMode
    readonly property bool planningMode: !!dispatchModel && dispatchModel.planningMode
    readonly property bool sendLocationUpdateVisible: !!roles && roles.enableLocationUpdate && checkable
    // An EDI stop whose status was sent already takes a late reason only with an update.
    readonly property bool lateReasonEnabled: !roles || roles.tenderStopId === "" || roles.tenderStopId === "0"
                                              || !roles.ediUpdated || sendLocationUpdate
    readonly property bool truckPullsTrailer: !!dispatchModel && dispatchModel.truckTrailer !== ""
    readonly property bool powerOnly: !!dispatchModel && dispatchModel.powerOnly
    readonly property bool fromSet: isDate(actualDateFrom)
    readonly property bool toSet: isDate(actualDateTo)
    readonly property bool fromEditable: checked && inProgress
    readonly property real listWidth: panel && panel.listWidth !== undefined ? panel.listWidth : 400

    // True for a real date (an empty role gives an invalid one).
    function isDate(value) {
        return value instanceof Date && !isNaN(value.getTime())
    }

    // Two dates, or two empty dates, are the same.
    function sameDate(a, b) {
        if (!isDate(a) || !isDate(b))
            return isDate(a) === isDate(b)
        return a.getTime() === b.getTime()
    }

    // A record id role as a number, 0 when empty or not numeric.
    function numberOf(value) {
        const n = Number(value)
        return Number.isInteger(n) ? n : 0
    }

    // Writes a role of this point; the list model ignores a value equal to the stored one.
    function write(role, value) {
        if (roles)
            roles[role] = value
    }

    // The dates this ticked row still needs, e.g. ["From", "To"].
    function missingDates() {
        return checked && datesBlock ? datesBlock.missing() : []
    }

    function toggleExpanded() {
        if (!checked)
            expanded = !expanded
    }

    width: listWidth - 10
    implicitHeight: 30 + (expanded && contentItem ? contentItem.implicitHeight + 10 : 0)
    height: implicitHeight
    clip: true

    onContentItemChanged: {
        if (!contentItem)
            return
        contentItem.parent = details
        contentItem.x = 0
        contentItem.width = Qt.binding(function() { return details.width })
        contentItem.height = Qt.binding(function() { return contentItem.implicitHeight })
    }
    Component.onCompleted: {
        checkBox.checked = !planningMode && !!roles && roles.checked
        expanded = checkBox.checked
    }

    Connections {
        target: root.roles
        ignoreUnknownSignals: true

        function onCheckedChanged() {
            checkBox.checked = !root.planningMode && root.roles.checked
        }
    }

    Image {
        id: arrow

        objectName: "arrow"
        x: 5
        y: 5
        width: 20
        height: 20
        source: root.checked ? "qrc:/images/arrow.png" : "qrc:/images/arrow_hover.png"
        rotation: root.expanded ? -90 : 0

        Behavior on rotation {
            NumberAnimation { duration: 150 }
        }

        MouseArea {
            objectName: "arrowArea"
            anchors.fill: parent
            enabled: !root.checked
            onClicked: root.toggleExpanded()
        }
    }

    // Under the check box, which takes its own clicks while enabled.
    MouseArea {
        objectName: "headerArea"
        x: title.x
        width: title.width
        height: title.height
        onClicked: {
            if (root.autoChecked)
                return
            if (checkBox.enabled)
                checkBox.checked = !checkBox.checked
            else
                root.expanded = !root.expanded
        }
    }

    RowLayout {
        id: title

        x: arrow.x + arrow.width + 5
        y: 0
        width: root.width - x - 5
        height: 30
        spacing: 5

        C.CheckBox {
            id: checkBox

            objectName: "rowCheck"
            visible: root.checkable || checked
            enabled: root.checkable && !root.autoChecked
            onCheckedChanged: {
                root.expanded = checked
                if (!root.planningMode)
                    root.write("checked", checked)
            }
        }
        C.Label {
            objectName: "rowName"
            Layout.fillWidth: true
            Layout.leftMargin: checkBox.visible ? 0 : checkBox.implicitWidth
            textFormat: Text.PlainText
            text: root.name
            elide: Text.ElideRight
            font.bold: true
        }
        C.Label {
            id: miles

            objectName: "rowMiles"
            color: "#5f6b7a"

            Connections {
                target: root

                function onMilesToNextStopChanged() {
                    miles.text = qsTr("Next Stop: %1 Mi").arg(root.milesToNextStop.toFixed(3))
                }
            }
            Component.onCompleted: {
                if (root.milesToNextStop !== 0)
                    text = qsTr("Next Stop: %1 Mi").arg(root.milesToNextStop.toFixed(3))
            }
        }
    }

    Item {
        id: details

        objectName: "details"
        x: 5
        y: 25
        width: root.width - 10
        height: root.contentItem ? root.contentItem.implicitHeight : 0
        visible: root.expanded
        enabled: root.checkable
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#c3c3c3"
    }
}
