import QtQuick
import QtTest
import QtQuick.Controls
import tms.test 1.0
import tms.utils 1.0
import "qrc:/qml/pages" as Pages

// The login page against the stand-in over real HTTP: every road of the sign-in,
// the password reset, the profile dialog and the update prompt.
Item {
    id: root

    width: 850
    height: 700

    Component {
        id: pageComponent

        Pages.LoginPage {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        id: test

        name: "LoginPage"
        when: windowShown

        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text.charAt(i))
        }

        readonly property string admin: "admin@northwind.example"
        readonly property string dispatcher: "dispatcher@northwind.example"
        property var page: null
        property SignalSpy authorized: SignalSpy { signalName: "authorized" }

        function init() {
            verify(TestShell.ready)
            TestShell.clear()
            TestShell.setUpdateRepository("")
            page = createTemporaryObject(pageComponent, root)
            authorized.clear()
            authorized.target = page
            tryCompare(page.loginModel, "status", "Version: 10.26.1", 10000)
            verify(child("loginForm").enabled)
        }

        function child(name, parentItem) {
            const found = findChild(parentItem || page, name)
            verify(found !== null, name)
            return found
        }

        function passwordText() {
            return child("passwordText", child("loginPasswordField"))
        }

        function enterCredentials(email, password) {
            child("emailField").text = email
            passwordText().text = password
        }

        function clickLogin() {
            mouseClick(child("loginButton"))
        }

        function strip() {
            return child("loginNotifier")
        }

        function loginBodies() {
            return TestShell.bodies("auth/login")
        }

        // Roads -----------------------------------------------------------------

        function pickCompany(tenant) {
            const dialog = child("companyDialog")
            tryCompare(dialog, "opened", true, 10000)
            verify(!child("loginForm").enabled)
            const list = child("companyList")
            tryCompare(list, "count", 2)
            for (let i = 0; i < list.count; ++i) {
                list.currentIndex = i
                if (list.currentItem.tenantId === tenant) {
                    mouseClick(list.currentItem)
                    break
                }
            }
            compare(dialog.selectedTenantId, tenant)
            dialog.accept()
        }

        function enterMailedCode(email) {
            const dialog = child("codeDialog")
            tryCompare(dialog, "opened", true, 10000)
            compare(child("codePrompt").text, "Please enter 6-digit verification code sent to " + email)
            tryVerify(function() { return TestShell.lastCode(email) !== "" })
            const field = child("codeField")
            verify(field.activeFocus)
            typeText(TestShell.lastCode(email))
            mouseClick(child("verifyButton"))
            verify(!dialog.visible)
        }

        function createPassword() {
            const dialog = child("createPasswordDialog")
            tryCompare(dialog, "opened", true, 10000)
            const pane = findChild(dialog, "passwordField")
            pane.text = "Brand-new1!"
            findChild(dialog, "passwordConfirmField").text = "Brand-new1!"
            mouseClick(findChild(dialog, "nextButton"))
        }

        function acceptPolicies() {
            const dialog = child("policiesDialog")
            tryCompare(dialog, "opened", true, 10000)
            const ok = child("policiesOkButton")
            verify(!ok.enabled)
            mouseClick(child("policiesBox"))
            verify(ok.enabled)
            mouseClick(ok)
        }

        function test_signIn_data() {
            const version = "Version: 10.26.1"
            return [
                { tag: "wrong password", email: admin, password: "not-it", error: "Invalid login or password.",
                  posts: 1 },
                { tag: "empty fields", email: "", password: "", error: "Please enter login and password!",
                  posts: 0 },
                { tag: "empty password", email: admin, password: "", error: "Please enter login and password!",
                  posts: 0 },
                { tag: "one company, no dialog", email: dispatcher, posts: 2,
                  last: { tenant: "northwind-freight" } },
                { tag: "two companies", email: admin, posts: 2, steps: function() { pickCompany("northwind-logistics") },
                  last: { tenant: "northwind-logistics" } },
                { tag: "mailed code", email: "verify@northwind.example", user: { twoFactor: true }, posts: 3,
                  steps: function() { enterMailedCode("verify@northwind.example") } },
                { tag: "new password", email: "newpassword@northwind.example", user: { mustChangePassword: true },
                  posts: 3, steps: createPassword, last: { password: "Brand-new1!" } },
                { tag: "policies", email: "consent@northwind.example", user: { policiesAccepted: false },
                  posts: 2, steps: acceptPolicies, consents: 1 },
                { tag: "Enter in the password field", email: dispatcher, enter: true, posts: 2 }
            ]
        }

        function test_signIn(data) {
            if (data.user)
                TestShell.saveUser(data.email, data.user)
            enterCredentials(data.email, data.password === undefined ? TestShell.password : data.password)
            if (data.enter) {
                passwordText().forceActiveFocus()
                keyClick(Qt.Key_Return)
            } else {
                clickLogin()
            }
            if (data.steps)
                data.steps()
            if (data.error !== undefined) {
                tryCompare(strip(), "visible", true, 10000)
                compare(strip().text, data.error)
                verify(Qt.colorEqual(findChild(strip(), "messageBackground").color, "#EB5858"))
                compare(page.loginModel.status, "Version: 10.26.1")
                tryCompare(child("loginForm"), "enabled", true)
                compare(authorized.count, 0)
                // The focus rule: a typed e-mail sends the focus to the password.
                if (data.email !== "")
                    tryCompare(child("loginPasswordField"), "textActiveFocus", true)
                else
                    tryCompare(child("emailField"), "activeFocus", true)
            } else {
                authorized.wait(10000)
                compare(authorized.count, 1)
            }
            const bodies = loginBodies()
            compare(bodies.length, data.posts)
            if (data.posts > 0)
                compare(bodies[0].tenant, undefined)
            for (const key in data.last || {})
                compare(bodies[bodies.length - 1][key], data.last[key], key)
            if (data.consents !== undefined)
                compare(TestShell.bodies("users/confirm-policies").length, data.consents)
        }

        function test_wrongCodeSendsNoCodeNext() {
            const email = "verify@northwind.example"
            TestShell.saveUser(email, { twoFactor: true })
            enterCredentials(email, TestShell.password)
            clickLogin()
            const dialog = child("codeDialog")
            tryCompare(dialog, "opened", true, 10000)
            // Letters are refused while typing; five digits keep Verify off.
            typeText("12ab345")
            compare(child("codeField").text, "12345")
            verify(!child("verifyButton").enabled)
            keyClick(Qt.Key_Return)
            verify(dialog.visible)
            const wrong = TestShell.lastCode(email) === "123450" ? "123451" : "123450"
            child("codeField").text = wrong
            mouseClick(child("verifyButton"))
            tryCompare(strip(), "visible", true, 10000)
            compare(strip().text, "The verification code is not valid.")
            tryCompare(child("loginForm"), "enabled", true)

            strip().hideMessage()
            clickLogin()
            tryVerify(function() { return dialog.opened || strip().visible }, 10000)
            compare(strip().visible ? strip().text : "", "")
            // The field is empty again, and the last login request carried no code.
            compare(child("codeField").text, "")
            const bodies = loginBodies()
            verify(bodies.some(function(body) { return body.verificationCode === wrong }))
            compare(bodies[bodies.length - 1].verificationCode, undefined)
            dialog.close()
        }

        function test_companyCancelGivesTheFormBack() {
            enterCredentials(admin, TestShell.password)
            clickLogin()
            const dialog = child("companyDialog")
            tryCompare(dialog, "opened", true, 10000)
            dialog.reject()
            tryCompare(child("loginForm"), "enabled", true)
            compare(page.loginModel.status, "Version: 10.26.1")
            compare(authorized.count, 0)
        }

        function test_resetPassword() {
            const email = "reset@northwind.example"
            TestShell.saveUser(email, {})
            // The form holds another address: the sign-in after the reset is the reset account's.
            child("emailField").text = "dispatcher@northwind.example"
            mouseClick(child("forgotPasswordLabel"))
            const dialog = child("resetPasswordDialog")
            tryCompare(dialog, "opened", true)
            const next = findChild(dialog, "nextButton")
            verify(!next.enabled)
            verify(child("resetEmailField").activeFocus)
            typeText(email)
            verify(next.enabled)
            mouseClick(next)
            tryCompare(dialog.resetModel, "step", 1)
            PageScreenshot.save(root, "reset-password-code")
            verify(child("codeText").text.indexOf("If you still haven\u2019t received the code") >= 0)
            tryVerify(function() { return TestShell.lastCode(email) !== "" }, 10000)
            const code = TestShell.lastCode(email)
            child("resetCodeField").text = code
            mouseClick(next)
            tryCompare(dialog.resetModel, "step", 2, 10000)
            const first = findChild(dialog, "passwordField")
            const second = findChild(dialog, "passwordConfirmField")
            first.text = "Reset-word9!"
            second.text = "Reset-word8!"
            verify(!next.enabled)
            second.text = "Reset-word9!"
            verify(next.enabled)
            mouseClick(next)
            tryVerify(function() { return authorized.count === 1 || strip().visible || child("resetNotifier").visible },
                      10000)
            compare(child("resetNotifier").visible ? child("resetNotifier").text : strip().text, "")
            compare(authorized.count, 1)
            verify(!dialog.visible)

            compare(TestShell.bodies("auth/reset-password"), [{ email: email }])
            compare(TestShell.bodies("auth/reset-password-code-verify"), [{ email: email, verificationCode: code }])
            compare(TestShell.bodies("auth/confirm-reset-password"),
                    [{ email: email, password: "Reset-word9!", verificationCode: code }])
            compare(loginBodies()[0].login, email)
            compare(loginBodies()[0].password, "Reset-word9!")
            compare(child("emailField").text, email)

            // Opened again, it starts on an empty e-mail screen.
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.resetModel.step, 0)
            compare(child("resetEmailField").text, "")
            dialog.reject()
        }

        function test_resetErrorsInTheDialogsStrip() {
            mouseClick(child("forgotPasswordLabel"))
            const dialog = child("resetPasswordDialog")
            tryCompare(dialog, "opened", true)
            child("resetEmailField").text = "nobody@northwind.example"
            mouseClick(findChild(dialog, "nextButton"))
            tryCompare(dialog.resetModel, "step", 1)
            child("resetCodeField").text = "000000"
            mouseClick(findChild(dialog, "nextButton"))
            const dialogStrip = child("resetNotifier")
            tryCompare(dialogStrip, "visible", true, 10000)
            compare(dialogStrip.text, "The verification code is not valid.")
            compare(dialog.resetModel.step, 1)
            verify(!strip().visible)
            // Back returns to an empty e-mail screen; Back there gives up.
            mouseClick(findChild(dialog, "backButton"))
            compare(dialog.resetModel.step, 0)
            compare(child("resetEmailField").text, "")
            mouseClick(findChild(dialog, "backButton"))
            verify(!dialog.visible)
        }

        // Profiles ------------------------------------------------------------------

        function test_profileFields_data() {
            return [
                { tag: "name", field: "profileNameField", text: "Test server_2.b-c", ok: true },
                { tag: "name with a slash", field: "profileNameField", text: "a/b", ok: false },
                { tag: "name of 51", field: "profileNameField", text: new Array(52).join("n"), ok: false },
                { tag: "empty name", field: "profileNameField", text: "", ok: false },
                { tag: "bare host", field: "profileHostField", text: "velquortms.example.com", ok: true },
                { tag: "secure host", field: "profileHostField", text: "https://velquortms.example.com", ok: true },
                { tag: "local port", field: "profileHostField", text: "http://localhost:8080", ok: true },
                { tag: "loopback port", field: "profileHostField", text: "http://127.0.0.1:8081", ok: true },
                { tag: "scheme only", field: "profileHostField", text: "https://", ok: false },
                { tag: "port from 0", field: "profileHostField", text: "http://host:0123", ok: false },
                { tag: "six-digit port", field: "profileHostField", text: "host:123456", ok: false },
                { tag: "other scheme", field: "profileHostField", text: "ftp://host", ok: false },
                { tag: "empty label", field: "profileHostField", text: "http://a..b", ok: false },
                { tag: "path", field: "profileHostField", text: "https://host/api", ok: false },
                { tag: "blank", field: "profileHostField", text: "https://my host", ok: false }
            ]
        }

        function test_profileFields(data) {
            const dialog = child("profileDialog")
            dialog.newProfile = true
            dialog.open()
            tryCompare(dialog, "opened", true)
            child(data.field).text = data.text
            compare(child(data.field).acceptableInput, data.ok)
            dialog.close()
        }

        function test_profileDialog() {
            verify(child("profileRow").visible)
            const tip = child("hostLabel").toolTipText
            compare(tip.split("\n")[0], "Examples:")
            compare(tip.split("\n").length, 6)
            const dialog = child("profileDialog")

            // Add: an empty name, the host started; Save only with an acceptable host.
            dialog.newProfile = true
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(child("profileNameField").text, "")
            compare(child("profileHostField").text, "https://")
            verify(child("profileNameField").activeFocus)
            compare(dialog.standardButtons, Dialog.Cancel)
            typeText("Second")
            child("profileHostField").text = TestShell.host
            compare(dialog.standardButtons, Dialog.Save | Dialog.Cancel)
            dialog.accept()
            compare(page.loginModel.profile, "Second")
            compare(page.loginModel.profileHost, TestShell.host)

            // A name that exists is refused with a message, and the current profile stays.
            page.loginModel.profile = "Default"
            dialog.newProfile = true
            dialog.open()
            tryCompare(dialog, "opened", true)
            child("profileNameField").text = "Second"
            child("profileHostField").text = "https://other.example.com"
            dialog.accept()
            tryCompare(strip(), "visible", true)
            compare(strip().text, "Profile already exists.")
            compare(page.loginModel.profile, "Default")
            page.loginModel.profile = "Second"
            compare(page.loginModel.profileHost, TestShell.host)

            // Edit: the name is read-only, the host takes the focus.
            dialog.newProfile = false
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(child("profileNameField").text, "Second")
            verify(child("profileNameField").readOnly)
            verify(child("profileHostField").activeFocus)
            child("profileHostField").text = ""
            dialog.accept()
            tryCompare(dialog, "visible", false)
            compare(page.loginModel.profileHost, "")

            // "Login" without a host opens the profile dialog; Enter still sends the request.
            enterCredentials(dispatcher, TestShell.password)
            clickLogin()
            tryCompare(dialog, "opened", true)
            compare(dialog.newProfile, false)
            dialog.close()
            tryCompare(dialog, "visible", false)
            strip().hideMessage()
            passwordText().forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(strip(), "visible", true, 10000)
            verify(strip().text !== "" && strip().text !== "Profile already exists.", strip().text)
            compare(authorized.count, 0)

            // Delete asks, then leaves the other profile current.
            const before = page.loginModel.profileModel.rowCount()
            child("deleteProfileDialog").open()
            child("deleteProfileDialog").accept()
            compare(page.loginModel.profileModel.rowCount(), before - 1)
            verify(page.loginModel.profile !== "Second")
        }

        // Update check --------------------------------------------------------------

        function cleanup() {
            TestShell.useManualClock(false)
            TestShell.silentRepository(false)
            tryVerify(function() { return !Updater.processing }, 10000,
                      "the updater is still busy; the silent repository answered "
                      + TestShell.silentConnections() + " connection(s)")
        }

        function test_updatePrompt() {
            TestShell.setUpdateRepository(TestShell.silentRepository(true))
            TestShell.useManualClock(true)
            const model = page.loginModel
            model.checkForUpdates()
            compare(model.status, "Checking for updates...")
            verify(!child("loginForm").enabled)
            compare(TestShell.fireTimer(), 100)
            // No answer within 5 seconds gives the form back; a late answer is ignored.
            compare(TestShell.fireTimer(), 5000)
            compare(model.status, "Version: 10.26.1")
            verify(child("loginForm").enabled)
            model.onNewUpdateAvailable(true)
            verify(!child("updatePrompt").visible)
            verify(!child("updateProgressDialog").visible)
            TestShell.useManualClock(false)

            // An update that needs administrator rights: the prompt; Yes shows why
            // this system cannot do it and gives the form back.
            model.adminUpdateRequired()
            const prompt = child("updatePrompt")
            tryCompare(prompt, "opened", true)
            compare(prompt.title, "Updater")
            prompt.accept()
            tryCompare(strip(), "visible", true)
            verify(strip().text.indexOf("administrator") >= 0, strip().text)
            verify(child("loginForm").enabled)

            // The progress dialog follows the model's updating flag.
            model.updating = true
            tryCompare(child("updateProgressDialog"), "visible", true)
            model.updating = false
            tryCompare(child("updateProgressDialog"), "visible", false)
        }
    }
}
