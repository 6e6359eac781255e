import QtQuick
import tms.utils 1.0
import ".." as C

// A text of the assistant: its Markdown as rich text, with HTML of the answer shown
// as text and no image fetched. Right-click copies the text as written; a click on
// a web link opens it in the browser, any other link opens nothing.
C.LabelCopyable {
    id: root

    property string markdown

    function getTextToCopy() {
        return markdown
    }

    text: AssistantText.toHtml(markdown)
    textFormat: Text.RichText
    color: "black"
    font.pixelSize: 12
    wrapMode: Text.Wrap
    onLinkActivated: function(link) { AssistantText.openLink(link) }
}
