import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import tms.models 1.0
import "qrc:/qml/components" as C
import "qrc:/qml/components/smartreport" as Smart

// A conversation with the report assistant: requests typed or picked from its
// suggestions, answers in Markdown, one conversation for as long as the window is open.
ReportPage {
    id: root

    title: qsTr("Beta - Smart Report")
    analyticsName: "Smart Report"
    controller: SmartReportModel {
        onError: function(errorString) { root.notifier.showError(errorString) }
    }

    function send(text) {
        root.controller.sendRequest(text)
        input.forceActiveFocus()
    }

    Component.onCompleted: input.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Smart.PromptSuggestions {
            objectName: "startSuggestions"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 10
            visible: count > 0 && conversation.count === 0
            model: root.controller.promptSuggestions
            onPromptClicked: function(prompt) { root.send(prompt) }
        }

        // Keeps the input at the bottom while there is nothing above it.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: conversation.count === 0 && root.controller.promptSuggestions.length === 0
        }

        ListView {
            id: conversation

            objectName: "conversation"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 5
            Layout.rightMargin: 5
            Layout.topMargin: 5
            visible: count > 0
            displayMarginBeginning: 5
            displayMarginEnd: 5
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: 10
            model: root.controller
            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            onCountChanged: {
                if (contentHeight > height)
                    Qt.callLater(function() { conversation.contentY = conversation.contentHeight - conversation.height })
            }

            delegate: Item {
                id: message

                required property int index
                required property string role
                required property string content
                readonly property bool mine: role === "user"
                readonly property bool waiting: mine && index === conversation.count - 1
                                                && root.controller.calculating
                readonly property real textLimit: conversation.width - 24 - (waiting ? 40 : 0)

                objectName: "message_" + index
                width: Math.max(conversation.width, bubble.width) - 20
                height: bubble.height

                Controls.BusyIndicator {
                    objectName: "waitIndicator"
                    anchors.right: bubble.left
                    anchors.rightMargin: 5
                    anchors.verticalCenter: bubble.verticalCenter
                    height: 15
                    width: running ? 15 : 0
                    running: message.waiting
                    visible: running
                }

                Rectangle {
                    id: bubble

                    objectName: "bubble"
                    x: message.mine ? conversation.width - width - 5 : 5
                    width: Math.min(label.implicitWidth + 24, message.textLimit)
                    height: label.height + 24
                    radius: 10
                    color: message.mine ? "lightblue" : message.role === "error" ? "#EB5858" : "#E1EDED"

                    Smart.AssistantLabel {
                        id: label

                        objectName: "messageText"
                        x: 12
                        y: 12
                        width: bubble.width - 24
                        horizontalAlignment: Text.AlignLeft
                        markdown: message.content
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 5
            spacing: 5

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 80
                border.width: 1
                border.color: "lightblue"
                radius: 5

                Controls.ScrollView {
                    anchors.fill: parent
                    anchors.margins: 5
                    Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff

                    C.TextArea {
                        id: input

                        objectName: "requestInput"
                        placeholderText: qsTr("Enter your report request using natural language")
                        wrapMode: TextEdit.Wrap
                        maximumLength: 3000
                        font.pixelSize: 16
                        inputMethodHints: Qt.ImhNoPredictiveText
                        background: Rectangle { color: "white" }
                        Keys.onPressed: function(event) {
                            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                    && !(event.modifiers & Qt.ShiftModifier) && sendButton.enabled) {
                                sendButton.clicked()
                                event.accepted = true
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true

                C.Button {
                    id: promptsButton

                    objectName: "promptsButton"
                    text: qsTr("Prompts")
                    icon.name: "claim"
                    enabled: !root.controller.calculating && conversation.count > 0
                    onClicked: promptsPopup.open()

                    C.Popup {
                        id: promptsPopup

                        objectName: "promptsPopup"
                        width: 300
                        height: 300
                        y: -height
                        padding: 0
                        clip: true
                        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutsideParent

                        Smart.PromptSuggestions {
                            objectName: "popupSuggestions"
                            anchors.fill: parent
                            model: root.controller.promptSuggestions
                            Controls.ScrollBar.vertical: Controls.ScrollBar {}
                            onPromptClicked: function(prompt) {
                                promptsPopup.close()
                                root.send(prompt)
                            }
                        }
                    }
                }

                Item { Layout.fillWidth: true }

                Text {
                    objectName: "notice"
                    text: qsTr("AI can make mistakes. Double-check important info.\n Analysis of large datasets may be based on partial data.")
                    font.italic: true
                    font.family: "Segoe UI"
                    horizontalAlignment: Text.AlignHCenter
                }

                Item { Layout.fillWidth: true }

                C.Button {
                    id: sendButton

                    objectName: "sendButton"
                    Layout.preferredWidth: 100
                    text: qsTr("Send")
                    icon.name: "send"
                    enabled: !root.controller.calculating && input.text !== ""
                    onClicked: {
                        const text = input.text
                        input.clear()
                        root.send(text)
                    }
                }

                C.Label {
                    objectName: "counter"
                    text: input.length + "/" + input.maximumLength
                }
            }
        }
    }
}
