import QtQuick
import QtQuick.Controls as Controls

// The stops of a tender in route order; the route they make goes to the map.
ListView {
    id: root

    property Item webMap: null

    spacing: 10
    clip: true
    keyNavigationEnabled: true

    Controls.ScrollBar.vertical: Controls.ScrollBar {}

    Connections {
        target: root.model

        function onStartRoutesChanging() {
            if (root.webMap)
                root.webMap.clear()
        }
        function onAddRoute(routes) {
            if (!root.webMap)
                return
            for (const location of routes) {
                if (location !== null && location !== undefined)
                    root.webMap.addLocation(location, 2)
            }
        }
        function onRoutesChanged() {
            if (root.webMap)
                root.webMap.calculate()
        }
    }

    delegate: TenderStopDelegate {
        required property var model

        width: root.width
        title: model.name
        location: model.location === undefined || model.location === null ? "" : String(model.location)
        addreess: model.address
        dateFrom: model.dateFrom
        dateTo: model.dateTo
    }
}
