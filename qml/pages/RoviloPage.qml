import QtQuick
import QtWebEngine
import tms.models 1.0
import "qrc:/qml/components" as C

// The ELD provider's GPS tracking application for one account, at the trucks
// overview or at one truck, signed in with the account's access data when the
// application asks for it. The access data is handed over, never shown.
C.Page {
    id: root

    property string login
    property string password
    property string host
    property string unitId
    // Clear the web view's HTTP cache before loading (another account than last time).
    property bool clearCache: false

    readonly property alias model: roviloModel
    readonly property alias view: view
    readonly property alias startTimer: startTimer

    title: qsTr("ELD")
    analyticsName: "ELD"
    minimumWidth: 700
    minimumHeight: 600
    preferredWidth: 1000
    preferredHeight: 700

    Component.onCompleted: {
        if (root.clearCache)
            view.profile.clearHttpCache()
        // The wait keeps the cache clearing from breaking the first load.
        startTimer.start()
    }

    RoviloModel {
        id: roviloModel

        // A page still loading has no form yet: its script waits for the load to end.
        onRunScript: function(script) {
            if (view.loading)
                d.pendingScripts = d.pendingScripts.concat([script])
            else
                view.runJavaScript(script)
        }
    }

    QtObject {
        id: d

        property var pendingScripts: []
    }

    Timer {
        id: startTimer

        interval: 500
        repeat: false
        onTriggered: {
            roviloModel.setCredentials(root.login, root.password, root.unitId, root.host)
            view.url = roviloModel.urlPath
        }
    }

    WebEngineView {
        id: view

        objectName: "roviloView"
        anchors.fill: parent
        onUrlChanged: {
            d.pendingScripts = []
            roviloModel.login(view.url)
        }
        onLoadingChanged: function(request) {
            if (request.status !== WebEngineView.LoadSucceededStatus)
                return
            const scripts = d.pendingScripts
            d.pendingScripts = []
            for (const script of scripts)
                view.runJavaScript(script)
        }
    }
}
