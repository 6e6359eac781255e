import QtQuick
import QtQuick.Controls as Controls
import tms.validators 1.0 as Validators
import "private" as Private

// The date (or date and time) field: typed input checked and completed by the
// date validator, a clear button and a calendar popup. Its value is `date`. A
// loaded date is shown as it is, also one outside the range, and is never
// rewritten unless the user types or picks a day.
Item {
    id: root

    property date date
    property date defaultDate
    property date selectedDate
    property alias type: validator.type
    property alias displayFormat: validator.formatString
    property alias autoFillYear: validator.autoFillYear
    property alias minimumDate: validator.minimumDate
    property alias maximumDate: validator.maximumDate
    property alias readOnly: field.readOnly
    property alias isReadOnly: field.isReadOnly
    property alias mandatory: field.mandatory
    property alias highlightMandatory: field.highlightMandatory
    property alias toolTipText: field.toolTipText
    property alias text: field.text
    readonly property alias acceptableInput: field.acceptableInput
    property alias modifiedOnReadOnly: field.modifiedOnReadOnly
    property QtObject bindingTarget: null
    property string bindingProperty
    property string isoDateString
    property bool timeZoneChecked: false
    readonly property alias textField: field
    // The calendar popup, null until it first opens.
    readonly property QtObject popup: calendar.popup

    signal popupOpened(bool opened, int newWidth, int newHeight)
    // Return or Enter in the field, told after the typed text has become the date.
    signal accepted()

    function isValid(value) {
        return value instanceof Date && !isNaN(value.getTime())
    }

    function checkAndUpdateTimeZone() {
        if (timeZoneChecked)
            return
        timeZoneChecked = true
        if (new Date(1991, 7, 24).getHours() !== 0)
            Date.timeZoneUpdated()
    }

    // A date-only value handed over as midnight UTC is brought back to local
    // midnight of the same calendar day; date-times are never shifted.
    function fixDate(dt, ignoreFieldType) {
        if (!isValid(dt))
            return dt
        if (!ignoreFieldType && type !== Validators.DateTimeValidator.Date)
            return dt
        checkAndUpdateTimeZone()
        return calendarDay(dt)
    }

    // Local midnight of the day a date stands for (a midnight UTC day is moved
    // back to its own day); no time-zone check, so bindings may call it.
    function calendarDay(dt) {
        if (dt.getHours() === 0 || dt.toTimeString().indexOf("00:00:00") >= 0)
            return dt
        return new Date(dt.getUTCFullYear(), dt.getUTCMonth(), dt.getUTCDate())
    }

    // Opens the calendar, made on its first opening.
    function openCalendar() {
        calendar.open()
    }

    function formatDate() {
        d.showing = true
        if (isValid(date)) {
            const shown = fixDate(date)
            if (type === Validators.DateTimeValidator.Date) {
                field.text = Qt.formatDate(shown, displayFormat)
                isoDateString = Qt.formatDate(shown, "yyyy-MM-dd")
            } else {
                field.text = Qt.formatDateTime(shown, displayFormat)
                isoDateString = Qt.formatDateTime(shown, "yyyy-MM-dd HH:mm:ss")
            }
        } else {
            field.text = ""
            isoDateString = ""
        }
        d.showing = false
        d.edited = false
    }

    function updateDate() {
        const locale = Qt.locale("en_US")
        let parsed = new Date(NaN)
        if (field.text !== "") {
            parsed = type === Validators.DateTimeValidator.Date
                    ? Date.fromLocaleDateString(locale, field.text, displayFormat)
                    : Date.fromLocaleString(locale, field.text, displayFormat)
        }
        if ((isValid(parsed) && isValid(date) && parsed.getTime() === date.getTime())
                || (!isValid(parsed) && !isValid(date)))
            formatDate()
        else
            date = fixDate(parsed)
    }

    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight

    onDateChanged: {
        formatDate()
        binding.give()
    }
    onDisplayFormatChanged: formatDate()
    onTypeChanged: displayFormat = type === Validators.DateTimeValidator.Date ? "M/d/yyyy" : "M/d/yyyy h:mm"
    onFocusChanged: field.forceActiveFocus()

    QtObject {
        id: d

        // The text is being written from `date`, not typed.
        property bool showing: false
        // The user changed the text since it was last written from `date`.
        property bool edited: false
        // The field is being left (focus lost, Return or Enter).
        property bool leaving: false

        // Leaving a loaded value untouched shows it again as loaded, also where
        // the validator's completion (run after this signal) has emptied it.
        function showUntouched() {
            leaving = false
            if (!edited)
                root.formatDate()
        }

        function leave() {
            leaving = true
            Qt.callLater(showUntouched)
        }

        function accept() {
            root.accepted()
        }
    }

    Validators.DateTimeValidator {
        id: validator

        type: Validators.DateTimeValidator.Date
        formatString: "M/d/yyyy"
    }

    TextField {
        id: field

        objectName: "dateText"
        anchors.fill: parent
        validator: validator
        placeholderText: root.visible ? root.displayFormat : ""
        // The validator's completion when the field is left (it runs after the
        // focus has gone, or on Return) counts as no edit.
        onTextEdited: {
            if (activeFocus && !d.leaving)
                d.edited = true
        }
        Keys.onPressed: function(event) {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                d.leave()
                Qt.callLater(d.accept)
            }
        }
        onTextChanged: {
            if (!d.showing && d.edited && acceptableInput)
                root.updateDate()
        }
        onEditingFinished: {
            if (d.edited)
                root.updateDate()
        }
        onActiveFocusChanged: {
            if (!activeFocus)
                d.leave()
        }
    }

    // The clear and calendar buttons are bare icons that act on press and never
    // take the focus: a record page holds many date fields.
    MouseArea {
        id: clearButton

        objectName: "clearButton"
        width: height
        height: field.height
        x: field.width - 1.65 * width
        visible: root.enabled && !root.readOnly && root.isValid(root.date)
        onPressed: {
            field.forceActiveFocus()
            field.clear()
            d.edited = true
            root.updateDate()
        }

        Image {
            anchors.centerIn: parent
            scale: 0.55
            source: "qrc:/images/close.png"
        }
    }

    MouseArea {
        id: calendarButton

        objectName: "calendarButton"
        width: height
        height: field.height
        anchors.right: field.right
        visible: root.enabled && !root.readOnly
        onPressed: {
            field.forceActiveFocus()
            root.openCalendar()
        }

        Image {
            anchors.centerIn: parent
            source: "qrc:/images/calendar.png"
        }
    }

    // The calendar is made on the first opening: a record page holds many date
    // fields and few of them are ever opened.
    LazyPopup {
        id: calendar

        host: root

        Popup {
            id: popup

            x: calendarButton.x + calendarButton.width - 270
            y: -275
            width: 270
            height: 270
            padding: 0
            modal: true
            dim: false
            focus: true
            closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside

            onAboutToShow: selector.active = true
            onOpened: {
                root.popupOpened(true, 270, 270)
                if (selector.status !== Loader.Ready)
                    return
                selector.item.selectedDate = root.isValid(root.date) ? root.date
                                           : root.isValid(root.selectedDate) ? root.selectedDate : new Date()
            }
            onClosed: root.popupOpened(false, 0, 0)

            contentItem: Loader {
                id: selector

                clip: true
                active: false
                sourceComponent: DateSelector {
                    fixDate: function(value) { return root.isValid(value) ? root.calendarDay(value) : value }
                    minimumDate: root.isValid(root.minimumDate) ? root.minimumDate : new Date(1800, 12, 31)
                    maximumDate: root.isValid(root.maximumDate) ? root.maximumDate : new Date(2200, 12, 31)
                    onDateSelected: {
                        popup.close()
                        const picked = new Date(selectedDate)
                        const time = root.isValid(root.date) ? root.date
                                   : root.isValid(root.defaultDate) ? root.defaultDate : null
                        if (time)
                            picked.setHours(time.getHours(), time.getMinutes(), time.getSeconds())
                        root.date = picked
                    }
                }
            }
        }
    }

    Timer {
        interval: 30000
        repeat: true
        running: true
        onTriggered: root.timeZoneChecked = false
    }

    Private.FieldBinding {
        id: binding

        target: root.bindingTarget
        name: root.bindingProperty
        read: function() { return root.date }
        writesBackOnLoad: false
        onReceived: function(value) {
            if (!isEmpty(value) && value instanceof Date)
                root.date = root.fixDate(value)
        }
    }
}
