import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import QtTest
import tms.test 1.0
import tms.models 1.0
import tms.enums 1.0
import tms.utils 1.0

// A staff user editor made by the edit catalogue against the demo company, tried as
// a new administrator would: the demo coordinator opens with his rights as a tree,
// the shop user "Ann" is created with her type's rights, and the coordinator's own
// attempt to widen his rights is refused with the server's message.
Item {
    id: root

    property QtObject user: null
    property string message: ""

    width: 900
    height: 560

    Rectangle {
        id: page

        anchors.fill: parent
        color: "#f5f7fa"

        RowLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 16

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 300
                spacing: 6

                Text {
                    text: root.user ? root.user.name : ""
                    font.pixelSize: 20
                    font.bold: true
                }
                Text { text: root.user ? "Login: " + root.user.email : "" }
                Text { text: root.user ? "Type: " + root.user.userType.data(root.user.userType.index(Math.max(0, root.user.userType.indexOfValue(root.user.accountType)), 0), Qt.UserRole + 1) : "" }
                Text { text: root.user ? "System user: " + (root.user.systemUser ? "yes" : "no") : "" }
                Text { text: root.user ? "Password set: " + (root.user.userPasswordCreated ? "yes" : "no") : "" }
                Text { text: root.user ? "Rights: " + (root.user.rightLabel === "" ? "(none)" : root.user.rightLabel.length / 2 + " bytes") : "" }
                Text {
                    objectName: "errorText"
                    Layout.preferredWidth: 300
                    wrapMode: Text.Wrap
                    color: "#c0392b"
                    text: root.message
                }
            }

            TreeView {
                id: rightsTree

                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: UserRightsTreeFilterModel {
                    model: root.user ? root.user.userRightsModel : null
                }

                delegate: Controls.TreeViewDelegate {
                    implicitHeight: 22
                    indentation: 16
                    contentItem: Text {
                        text: (model.state === 2 ? "[x] " : model.state === 1 ? "[-] " : "[ ] ") + model.label
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }

    Connections {
        target: root.user
        function onSaved(success) { root.message = success ? "Saved." : root.user.errorText() }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    TestCase {
        name: "UserWalk"
        when: windowShown

        readonly property int userView: 17
        readonly property int userEdit: 19
        readonly property int systemUserEdit: 253

        function userId(email) {
            for (let id = 1; id <= 40; ++id) {
                if (PageStandIn.record("users/" + id).email === email)
                    return String(id)
            }
            return ""
        }

        function open(id) {
            root.message = ""
            root.user = EditFactory.model("users", root)
            verify(root.user !== null)
            const loaded = signalSpy.createObject(root, {target: root.user, signalName: "loaded"})
            root.user.load(id)
            loaded.wait(5000)
            tryCompare(root.user, "loading", false, 5000)
        }

        function save() {
            const saved = signalSpy.createObject(root, {target: root.user, signalName: "saved"})
            root.user.save()
            saved.wait(5000)
            return saved.signalArguments[0][0]
        }

        function show(name) {
            rightsTree.expandRecursively()
            PageScreenshot.waitForRendering(page)
            PageScreenshot.save(page, name)
        }

        function initTestCase() {
            verify(PageStandIn.ready)
        }

        function test_1_coordinatorRights() {
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            const id = userId("dispatcher@northwind.example")
            verify(id !== "")
            open(id)
            compare(root.user.errorText(), "")
            compare(root.user.accountType, User.Dispatcher)
            verify(root.user.systemUser)
            verify(root.user.rightLabel !== "")
            tryVerify(() => rightsTree.rows > 0, 3000)
            show("user-coordinator-rights")
        }

        function test_2_newShopUser() {
            verify(PageStandIn.signInAs("admin@northwind.example", 4, []))
            open("")
            root.user.name = "Ann"
            root.user.email = "ann.walk@northwind.example"
            root.user.systemUser = true
            root.user.accountType = User.ShopUser
            verify(root.user.rightLabel !== "")
            compare(save(), true, root.user.errorText())
            verify(!root.user.isNew)
            const stored = PageStandIn.record("users/" + root.user.itemId)
            compare(stored.type, "ShopUser")
            compare(stored.rights, root.user.rightLabel)
            compare(root.user.userPasswordCreated, false)
            show("user-new-shop-user")
        }

        function test_3_coordinatorCannotWidenHisRights() {
            const id = userId("dispatcher@northwind.example")
            const before = PageStandIn.record("users/" + id)
            verify(PageStandIn.signInAs("dispatcher@northwind.example", User.Dispatcher,
                                        [userView, userEdit, systemUserEdit]))
            open(id)
            compare(root.user.errorText(), "")
            root.user.accountType = User.Manager
            compare(save(), false)
            verify(root.user.errorText().indexOf("you do not hold it") >= 0, root.user.errorText())
            const after = PageStandIn.record("users/" + id)
            compare(after.rights, before.rights)
            compare(after.type, "Dispatcher")
            show("user-coordinator-refused")
        }
    }
}
