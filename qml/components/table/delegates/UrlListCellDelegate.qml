import QtQuick
import QtQuick.Controls as Controls
import tms.utils 1.0
import "../.." as Components

// The cell of a list of links (the scheduled jobs' items): the server's text with
// its links to tables ("/orders") and records ("/fuel-card-transactions/12"), and
// a view button that opens the table of the job's items. Only links of those two
// forms are kept; everything else the server sends is shown as plain text.
Rectangle {
    id: root

    // The control's parts the cell works with (TableViewControl's delegateHost).
    property QtObject host

    required property int row
    required property int column
    required property var displayValue

    readonly property Item control: host ? host.control : null
    readonly property bool selected: control ? control.selection.selectedRows.indexOf(row) >= 0 : false
    readonly property bool isLastColumn: host ? column === host.header.columns - 1 : false
    readonly property real stretchWidth: control && isLastColumn && !control.stretchLastSection
                                         ? Math.max(0, control.width - host.d.headerWidth) : 0
    readonly property string safeText: d.sanitize(displayValue === undefined || displayValue === null
                                                  ? "" : String(displayValue))

    // "/path" or "/path/<unsigned id>": the only links the cell follows.
    function isFollowedLink(link) {
        return /^\/[A-Za-z0-9_-]+(\/[0-9]+)?$/.test(link)
    }

    // Opens the table or the record a link names; false when nothing opened.
    function openLink(link) {
        if (!isFollowedLink(link))
            return false
        const parts = link.split("/")
        const table = parts[1].replace(/-/g, "_")
        if (!WindowFactory.canViewList(table))
            return false
        if (parts.length === 2) {
            if (typeof WindowFactory.openTable !== "function")
                return false
            WindowFactory.openTable(table)
            return true
        }
        const window = WindowFactory.editViewWindow(table, parts[2], root)
        if (!window)
            return false
        if (typeof WindowFactory.showWindow === "function")
            WindowFactory.showWindow(window)
        return true
    }

    function openItemsTable() {
        const model = control.model
        if (typeof WindowFactory.tableWindow !== "function")
            return
        const window = WindowFactory.tableWindow(model.itemsTable, model.itemsTableFilters)
        if (!window)
            return
        const page = window.page !== undefined && window.page !== null ? window.page : window
        if (page.showScheduledJobs !== undefined)
            page.showScheduledJobs = false
        if (typeof WindowFactory.showWindow === "function")
            WindowFactory.showWindow(window)
    }

    function alternatingColor() {
        if (row % 2 === 1)
            return control && !control.enabled ? "#f6f6f6" : "#e7f5fb"
        return control && !control.enabled ? "#f0f0f0" : "#ffffff"
    }

    function rowColorOf() {
        if (selected)
            return "#0D98DA"
        const rowColor = host ? host.rowColors[row] : undefined
        if (rowColor !== undefined && rowColor !== null && rowColor !== "")
            return rowColor
        return alternatingColor()
    }

    implicitHeight: control ? control.rowsHeight : 30
    color: selected ? "#0D98DA" : alternatingColor()

    QtObject {
        id: d

        function escapeText(text) {
            return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                .replace(/"/g, "&quot;").replace(/'/g, "&#39;")
        }

        // The text with every tag escaped, except anchors whose address is a followed link.
        function sanitize(text) {
            const anchor = /<a\s+href\s*=\s*(["'])([^"'<>]*)\1\s*>([\s\S]*?)<\/a\s*>/gi
            let result = ""
            let last = 0
            let match
            while ((match = anchor.exec(text)) !== null) {
                result += escapeText(text.substring(last, match.index))
                const label = escapeText(match[3].replace(/<[^>]*>/g, ""))
                if (root.isFollowedLink(match[2]))
                    result += "<a href=\"" + match[2] + "\">" + label + "</a>"
                else
                    result += label
                last = anchor.lastIndex
            }
            return result + escapeText(text.substring(last))
        }
    }

    Rectangle {
        id: inner

        x: 12
        y: 5
        width: root.width - root.stretchWidth - 12 - 1
        height: root.height - 10
        color: root.rowColorOf()

        Controls.ScrollView {
            id: scroll

            width: root.width - root.stretchWidth - viewButton.width - 30
            height: parent.height
            clip: true
            Controls.ScrollBar.horizontal.policy: Controls.ScrollBar.AlwaysOff

            Components.HyperLabel {
                id: label

                objectName: "urlListLabel"
                width: scroll.width
                richText: root.safeText
                wrapMode: Text.WrapAnywhere
                fontSizeMode: Text.FixedSize
                elide: Text.ElideNone
                onLinkActivated: function(link) { root.openLink(link) }
                onRichTextChanged: viewButton.enabled = /<a\s[^>]*href\s*=\s*(["'])[^"']*\1/i.test(richText)
                Component.onCompleted: viewButton.enabled = /<a\s[^>]*href\s*=\s*(["'])[^"']*\1/i.test(richText)
            }
        }
    }

    Components.Button {
        id: viewButton

        objectName: "viewItemsButton"
        anchors.right: parent.right
        anchors.rightMargin: 12 + root.stretchWidth
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        highlighted: true
        icon.name: "view"
        onClicked: {
            const control = root.control
            control.selection.select(root.row, Qt.NoModifier)
            if (control.model.selectedJobId === control.selectedId)
                root.openItemsTable()
            else
                control.model.selectedJobId = control.selectedId
        }
    }

    Rectangle {
        x: root.width - root.stretchWidth - 1
        width: 1
        height: root.height
        color: "#EFEFEF"
    }

    Rectangle {
        x: root.width - root.stretchWidth
        width: root.stretchWidth
        height: root.height
        visible: root.stretchWidth > 0
        color: root.rowColorOf()
    }

    Connections {
        target: root.control ? root.control.model : null
        ignoreUnknownSignals: true
        function onSelectedJobIdChanged() {
            if (root.control.currentRow === root.row)
                root.openItemsTable()
        }
    }

    // The current row scrolls itself into view (the first column's cell does it).
    Connections {
        target: root.column === 0 && root.control ? root.control : null
        function onCurrentRowChanged() {
            if (root.control.currentRow !== root.row)
                return
            const view = root.host.contentTable
            const top = root.y - view.contentY
            const bottom = top + root.height
            if (bottom >= view.height)
                view.contentY += bottom - view.height + 5
            else if (top <= 0)
                view.contentY = Math.max(view.originY, view.contentY + top - 5)
        }
    }
}
