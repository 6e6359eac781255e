import QtQuick
import QtQuick.Controls as Controls

// A busy indicator that spins once the work it stands for has gone on for `delay`
// milliseconds, until the work ends: a quick load shows nothing, so it neither
// flashes nor keeps the window drawing frames for its animation.
Controls.BusyIndicator {
    id: root

    // Whether the work is going on.
    property bool busy: false
    property int delay: 250

    running: busy && d.passed

    onBusyChanged: {
        if (!busy)
            d.passed = false
    }

    Timer {
        id: d

        // The current work has lasted the delay.
        property bool passed: false

        interval: root.delay
        running: root.busy
        onTriggered: passed = true
    }
}
