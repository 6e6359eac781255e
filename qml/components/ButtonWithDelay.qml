import QtQuick

// A button that pauses for interval ms after each click, then follows enabledWhen.
Button {
    id: root

    property bool enabledWhen: true
    property int interval: 1000
    // The pause after a click (tests end it themselves).
    readonly property alias pauseTimer: pause

    onEnabledWhenChanged: enabled = enabledWhen
    onClicked: {
        enabled = false
        pause.start()
    }

    Timer {
        id: pause

        interval: root.interval
        onTriggered: {
            if (root.enabledWhen)
                root.enabled = Qt.binding(function() { return root.enabledWhen })
        }
    }
}
