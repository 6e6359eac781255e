import QtQuick
import QtQuick.Layouts
import tms.utils 1.0

// A tick box with the sentence that links to the service's terms and privacy
// policy; a link opens in the web browser and leaves the tick alone.
RowLayout {
    id: root

    property alias accepted: box.checked

    spacing: 5

    QtObject {
        id: d

        // Read once: the addresses are settings of the build.
        readonly property string terms: Config.getTermsAndConditionsUrl()
        readonly property string privacy: Config.getPrivacyPolicyUrl()
        readonly property string sentence: {
            if (terms !== "" && privacy !== "")
                return qsTr("I have read and agree to the <a href='%1'>Terms and Conditions</a> & <a href='%2'>Privacy Policy</a>")
                    .arg(terms).arg(privacy)
            if (terms !== "")
                return qsTr("I have read and agree to the <a href='%1'>Terms and Conditions</a>").arg(terms)
            if (privacy !== "")
                return qsTr("I have read and agree to the <a href='%1'>Privacy Policy</a>").arg(privacy)
            return ""
        }
    }

    CheckBox {
        id: box

        objectName: "policiesBox"
    }

    HyperLabel {
        objectName: "policiesText"
        Layout.fillWidth: true
        richText: d.sentence
        onLinkActivated: function(link) { Qt.openUrlExternally(link) }
    }
}
