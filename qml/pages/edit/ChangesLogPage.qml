import QtQuick
import QtQuick.Layouts
import QtWebEngine
import tms.utils 1.0
import tms.validators 1.0 as Validators
import "../../components" as C

// One change-log entry: when, where, who and what, and the record's states before
// and after side by side. The states reach the comparison page as the bodies of
// script strings the model has escaped, so they are always shown as text.
EditPage {
    id: root

    analyticsName: "Changes Log"
    implicitWidth: 600
    implicitHeight: grid.implicitHeight + 20

    Connections {
        target: root.editModel

        function onLoaded() {
            if (diffView.loadProgress === 100)
                d.compare()
            else
                d.comparePending = true
        }
    }

    QtObject {
        id: d

        property bool comparePending: false

        function compare() {
            comparePending = false
            diffView.runJavaScript("diffUsingJS(\"" + root.editModel.before + "\", \"" + root.editModel.after + "\")")
        }
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
        columns: 4
        columnSpacing: 10

        C.Label {
            text: qsTr("ID")
        }
        C.TextField {
            objectName: "id"
            Layout.fillWidth: true
            readOnly: true
            text: root.editModel.itemId
        }
        C.Label {
            text: qsTr("Date")
        }
        C.DateField {
            objectName: "date"
            Layout.fillWidth: true
            type: Validators.DateTimeValidator.DateTime
            bindingTarget: root.editModel
            bindingProperty: "date"
        }

        C.Label {
            text: qsTr("Table")
        }
        C.TextField {
            objectName: "table"
            Layout.fillWidth: true
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "table"
        }
        C.Label {
            text: qsTr("Item ID")
        }
        C.TextField {
            objectName: "itemID"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "itemID"
        }

        C.Label {
            text: qsTr("User")
        }
        C.TextField {
            objectName: "user"
            Layout.fillWidth: true
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "user"
        }
        C.Label {
            text: qsTr("Action")
        }
        C.TextField {
            objectName: "action"
            Layout.fillWidth: true
            bindingTarget: root.editModel
            bindingProperty: "action"
        }

        C.Label {
            visible: Rights.userId === 0
            text: qsTr("User Email")
        }
        C.TextField {
            objectName: "userEmail"
            Layout.fillWidth: true
            visible: Rights.userId === 0
            noUpper: true
            bindingTarget: root.editModel
            bindingProperty: "userEmail"
        }
        Item {
            Layout.columnSpan: 2
            visible: Rights.userId === 0
        }

        WebEngineView {
            id: diffView

            objectName: "diffView"
            Layout.columnSpan: 4
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 300
            url: "qrc:/3rdparty/jsdifflib/diffview.html"

            onLoadingChanged: function(request) {
                if (request.status === WebEngineView.LoadSucceededStatus && d.comparePending)
                    d.compare()
            }
            onContextMenuRequested: function(request) {
                if (request.selectedText === "")
                    request.accepted = true
            }
        }
    }
}
