import QtQuick
import QtQuick.Controls as Controls
import tms.utils 1.0

// The page after sign-in, titled with the company's name.
Controls.Page {
    id: root

    title: Config.getValue(Config.CompanyName)

    Image {
        objectName: "logo"
        anchors.centerIn: parent
        width: Math.min(300, parent.width - 40)
        source: "qrc:/logo.png"
        fillMode: Image.PreserveAspectFit
    }
}
